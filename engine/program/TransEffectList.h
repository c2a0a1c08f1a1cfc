// TransEffectList.h: the transition effects of the plug-in libraries in the effects folder,
// and the effect in use.
// CTransEffectList is owned by the picture pages and used on the user-interface thread. It
// lists every effect of every plug-in that offers the listing entry points, and for the effect
// in use keeps that one library loaded until the item is released. A relative folder is taken
// from the program's own folder (never the current folder); plug-ins are "*.so" files.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

namespace ZANTITV::PROGRAM {

// One running transition of a plug-in. Destroying it destroys the plug-in's effect; an item made
// by CTransEffectList holds its own reference to the library, so it may outlive the list or the
// list's next item.
class CEffectItem {
 public:
  using DestroyEffectFn = void (*)(void* effect);
  using DrawEffectExFn = int (*)(void* effect, HDC target, const RECT* area, HDC work, HBITMAP oldBitmap,
                                 const RECT* oldSource, const RECT* oldDest, HBITMAP newBitmap,
                                 const RECT* newSource, const RECT* newDest);

  CEffectItem(void* effect, DestroyEffectFn destroy, DrawEffectExFn drawEx)
      : m_pEffect(effect), m_pfnDestroy(destroy), m_pfnDrawEx(drawEx) {}
  virtual ~CEffectItem();
  CEffectItem(const CEffectItem&) = delete;
  CEffectItem& operator=(const CEffectItem&) = delete;

  // Draws the next step: 1 while the transition goes on, 0 once it has finished.
  int Draw(HDC target, const RECT* area, HDC work, HBITMAP oldBitmap, const RECT* oldSource, const RECT* oldDest,
           HBITMAP newBitmap, const RECT* newSource, const RECT* newDest);

 private:
  friend class CTransEffectList;
  void* m_pEffect;
  DestroyEffectFn m_pfnDestroy;
  DrawEffectExFn m_pfnDrawEx;
  HMODULE m_hLibrary = nullptr;  // owned reference, freed after the effect is destroyed
};

class CTransEffectList {
 public:
  CTransEffectList() = default;
  virtual ~CTransEffectList();
  CTransEffectList(const CTransEffectList&) = delete;
  CTransEffectList& operator=(const CTransEffectList&) = delete;

  // Adds the effects of every plug-in of `folder` (no clearing first). Libraries that cannot
  // be loaded or lack an entry point are skipped silently, and so are files or folders that
  // another user could have written (IsTrustedModuleFile).
  void LoadEffects(const CString& folder);
  void Clear();
  int GetCount() const { return static_cast<int>(m_Effects.size()); }
  // The index must be below GetCount().
  CString GetEffectName(int index) const;
  int GetTransitionTime(int index) const;

  // Loads the entry's library again and starts its effect; null when the library, the effect or
  // an entry point is missing. The item keeps the library loaded until it is destroyed.
  std::unique_ptr<CEffectItem> CreateEffectItem(int index);
  // Destroys the item's effect, then releases the library of the effect in use.
  void ReleaseEffectItem(std::unique_ptr<CEffectItem> item);

 private:
  struct Entry {
    CString path;
    int index = 0;
    CString name;
    int transitionTime = 0;
  };
  void ReleaseLibrary();

  std::vector<Entry> m_Effects;
  HMODULE m_hLibrary = nullptr;  // the library of the effect in use
};

}  // namespace ZANTITV::PROGRAM
