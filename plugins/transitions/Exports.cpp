// Exports.cpp: the exported entry points over the effect table.
#include "plugins/transitions/Exports.h"

#include <cstring>
#include <new>

#include "plugins/transitions/EffectTable.h"

using zanti::transitions::EffectCount;
using zanti::transitions::FindEffect;

// Lets a C caller reach the effect table by index and effect objects through untyped handles. Each
// index lookup goes through FindEffect, and a null entry becomes the failure value 0, -1 or a null
// handle. A handle from CreateEffect is passed to the draw calls, which hand back the step's
// result, and is given up in DestroyEffect.
int GetEffectNum() { return EffectCount(); }

int GetEffectName(int index, char* buffer, int size) {
  const auto* e = FindEffect(index);
  if (!e || !buffer || size <= 0) return 0;
  size_t len = std::strlen(e->name);
  // The terminating zero counts too: a name of 4 characters needs a size of at least 5.
  if (len + 1 > static_cast<size_t>(size)) return 0;
  std::memcpy(buffer, e->name, len + 1);
  return 1;
}

int GetTransitionTime(UINT index) {
  // An index above 0x7FFFFFFF has no int value, so it gets -1 without a lookup.
  const auto* e = index <= 0x7FFFFFFFu ? FindEffect(static_cast<int>(index)) : nullptr;
  return e ? e->transitionTime : -1;
}

void* CreateEffect(int index) {
  const auto* e = FindEffect(index);
  if (!e) return nullptr;
  try {
    // release() passes ownership to the caller, so the object lives until DestroyEffect deletes
    // it.
    return e->make().release();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void DestroyEffect(void* effect) { delete static_cast<CTransEffect*>(effect); }

int DrawEffect(void* effect, HDC target, const RECT* area, HDC work, HBITMAP oldBitmap, HBITMAP newBitmap) {
  if (!effect) return 0;
  return static_cast<CTransEffect*>(effect)->Draw(target, area, work, oldBitmap, newBitmap);
}

int DrawEffectEx(void* effect, HDC target, const RECT* area, HDC work, HBITMAP oldBitmap, const RECT* oldSource,
                 const RECT* oldDest, HBITMAP newBitmap, const RECT* newSource, const RECT* newDest) {
  if (!effect) return 0;
  return static_cast<CTransEffect*>(effect)->DrawEx(target, area, work, oldBitmap, oldSource, oldDest, newBitmap,
                                                    newSource, newDest);
}
