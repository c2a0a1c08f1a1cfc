// Paint_private.h: the paint state of a window and the paint cycle's helpers (Paint.cpp,
// SurfaceDc.cpp).
// Part of the window model (Window_private.h); only platform/win's .cpp files include it.
// Threads: everything here is guarded by State::mu unless said otherwise.
#pragma once

#include "platform/win/WinUser.h"

namespace zplatform::win::detail {

struct WindowRec;

struct WindowPaintPart {
  // painting, in client coordinates
  bool hasUpdate = false;
  RECT update{};
  bool erase = false;
  bool internalPaint = false;
};

// Paint helpers, Paint.cpp.
void InvalidateLocked(WindowRec& w, const RECT* rect, bool erase, bool children);
bool FindPaintWindowLocked(DWORD threadId, HWND filter, HWND* out);

// Device contexts over a window's part of its top-level surface, clipped to what of the window
// is visible (and to `clipClient`, in client coordinates, when given). SurfaceDc.cpp.
HDC AcquireWindowDc(HWND hwnd, const RECT* clipClient);
void ReleaseWindowDc(HDC hdc);

}  // namespace zplatform::win::detail
