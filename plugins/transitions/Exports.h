// Exports.h: the seven functions the library exports by name (C calling convention).
// Effect handles are opaque pointers to objects the library made.
#pragma once

#include "platform/gdi/Gdi.h"

#define TRANSIVO_EXPORT extern "C" __attribute__((visibility("default")))

TRANSIVO_EXPORT int GetEffectNum();
// Copies the name with its terminating zero and answers 1; 0 for an index not offered or a
// buffer too small for the whole name (the buffer is then left untouched).
TRANSIVO_EXPORT int GetEffectName(int index, char* buffer, int size);
TRANSIVO_EXPORT int GetTransitionTime(UINT index);
TRANSIVO_EXPORT void* CreateEffect(int index);
TRANSIVO_EXPORT void DestroyEffect(void* effect);
TRANSIVO_EXPORT int DrawEffect(void* effect, HDC target, const RECT* area, HDC work, HBITMAP oldBitmap,
                               HBITMAP newBitmap);
TRANSIVO_EXPORT int DrawEffectEx(void* effect, HDC target, const RECT* area, HDC work, HBITMAP oldBitmap,
                                 const RECT* oldSource, const RECT* oldDest, HBITMAP newBitmap,
                                 const RECT* newSource, const RECT* newDest);
