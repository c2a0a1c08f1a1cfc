// Layered.cpp: layered windows (colour key and constant alpha) and AnimateWindow.
#include "platform/win/WinUser.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/gdi/GdiSurface.h"
#include "platform/win/WinTrace_private.h"
#include "platform/win/Window_private.h"

using namespace zplatform::win::detail;

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags) {
  WIN_TRACE("SetLayeredWindowAttributes(%#x, %#x, %u, %#x)", static_cast<unsigned>(FromHwnd(hwnd)), key, alpha, flags);
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (!(w->exStyle & WS_EX_LAYERED) || w->parent) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  w->layeredSet = true;
  w->perPixelAlpha = false;
  w->updatedLayered = false;
  w->colorKey = key;
  w->alpha = alpha;
  w->layeredFlags = flags & (LWA_COLORKEY | LWA_ALPHA);
  ScreenChangedLocked();
  return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags) {
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w || !(w->exStyle & WS_EX_LAYERED) || !w->layeredSet) {
    SetLastError(w ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (key) *key = w->colorKey;
  if (alpha) *alpha = w->alpha;
  if (flags) *flags = w->layeredFlags;
  return TRUE;
}

BOOL UpdateLayeredWindow(HWND hwnd, HDC, POINT* dstPt, SIZE* size, HDC src, POINT* srcPt, COLORREF key,
                         BLENDFUNCTION* blend, DWORD flags) {
  WIN_TRACE("UpdateLayeredWindow(%#x, flags %#x)", static_cast<unsigned>(FromHwnd(hwnd)), flags);
  {
    std::lock_guard lk(S().mu);
    WindowRec* w = FindLocked(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    if (!(w->exStyle & WS_EX_LAYERED) || w->parent || (flags & ~static_cast<DWORD>(ULW_COLORKEY | ULW_ALPHA | ULW_OPAQUE))) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
  }
  if (dstPt || size) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    int x = dstPt ? dstPt->x : r.left;
    int y = dstPt ? dstPt->y : r.top;
    int cx = size ? size->cx : r.right - r.left;
    int cy = size ? size->cy : r.bottom - r.top;
    SetWindowPos(hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  }
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) return FALSE;
  Surface& sf = EnsureSurfaceLocked(*w);
  if (src) {
    zplatform::gdi::PixelSurface in{};
    POINT origin{};
    if (!zplatform::gdi::GetDCSurface(src, &in, &origin)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    std::lock_guard hold(sf.lock);
    const int sx0 = origin.x + (srcPt ? srcPt->x : 0);
    const int sy0 = origin.y + (srcPt ? srcPt->y : 0);
    for (int y = 0; y < sf.height; ++y) {
      const int sy = sy0 + y;
      if (sy < 0 || sy >= in.height) continue;
      const auto* row = reinterpret_cast<const uint32_t*>(in.bits + static_cast<ptrdiff_t>(sy) * in.stride);
      for (int x = 0; x < sf.width; ++x) {
        const int sx = sx0 + x;
        if (sx < 0 || sx >= in.width) continue;
        sf.Bits()[static_cast<size_t>(y) * static_cast<size_t>(sf.width) + static_cast<size_t>(x)] = row[sx];
      }
    }
  }
  w->layeredSet = true;
  w->updatedLayered = true;
  w->perPixelAlpha = (flags & ULW_ALPHA) != 0;
  w->colorKey = key;
  w->alpha = blend ? blend->SourceConstantAlpha : 255;
  w->layeredFlags = LWA_ALPHA | ((flags & ULW_COLORKEY) ? LWA_COLORKEY : 0);
  w->hasUpdate = false;
  w->erase = false;
  ScreenChangedLocked();
  return TRUE;
}

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
  WIN_TRACE("SetWindowRgn(%#x, %p, %d)", static_cast<unsigned>(FromHwnd(hwnd)), static_cast<void*>(region), redraw);
  HRGN old = nullptr;
  {
    std::lock_guard lk(S().mu);
    WindowRec* w = FindLocked(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    old = w->region;
    w->region = region;
    ScreenChangedLocked();
  }
  if (old && old != region) DeleteObject(old);
  if (redraw) {
    HWND parent = GetAncestor(hwnd, GA_PARENT);
    RECT r{};
    GetWindowRect(hwnd, &r);
    if (parent) {
      MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
      InvalidateRect(parent, &r, TRUE);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region) {
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w || !w->region || !region) return ERROR;
  return CombineRgn(region, w->region, nullptr, RGN_COPY);
}

namespace {

// Asks the window (and, through DefWindowProc, its children) to draw itself into the backing
// surface, as the frames are made from it.
void PrintTree(HWND hwnd) {
  HDC dc = AcquireWindowDc(hwnd, nullptr);
  SendMessageW(hwnd, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
  if (dc) ReleaseWindowDc(dc);
}

void SetFrame(HWND hwnd, int alpha, int scale) {
  std::lock_guard lk(S().mu);
  if (WindowRec* w = FindLocked(hwnd)) {
    w->animAlpha = alpha;
    w->animScale = scale;
    ScreenChangedLocked();
  }
}

}  // namespace

// Frames are timed only where a display shows them; off-screen they follow one another at once
// and the window ends in the same state.
BOOL AnimateWindow(HWND hwnd, DWORD time, DWORD flags) {
  WIN_TRACE("AnimateWindow(%#x, %u, %#x)", static_cast<unsigned>(FromHwnd(hwnd)), time, flags);
  const bool hide = (flags & AW_HIDE) != 0;
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (((flags & AW_BLEND) && (flags & AW_CENTER)) || static_cast<bool>(IsWindowVisible(hwnd)) != hide) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // On the main thread the screen comes up first, so that a window shown before anything else
  // animates too.
  const bool timed = IsMainThread() ? ScreenNeedsPump() : ScreenIsShown();
  if (!hide) {
    SetFrame(hwnd, (flags & AW_BLEND) ? 0 : 255, (flags & AW_CENTER) ? 0 : 1000);
    ShowWindow(hwnd, (flags & AW_ACTIVATE) ? SW_SHOW : SW_SHOWNA);
    ValidateRect(hwnd, nullptr);
    PrintTree(hwnd);
  }
  const int steps = std::max(1, static_cast<int>(time / 10));
  // Each frame is due at its share of `time` from the start, so that presenting the frames does
  // not lengthen the animation.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 1; i <= steps; ++i) {
    int f = hide ? (steps - i) * 1000 / steps : i * 1000 / steps;
    SetFrame(hwnd, (flags & AW_BLEND) ? f * 255 / 1000 : 255, (flags & AW_CENTER) ? f : 1000);
    if (timed) {
      if (IsMainThread()) PumpScreen();
      std::this_thread::sleep_until(start + std::chrono::milliseconds(time) * i / steps);
    }
  }
  if (hide) ShowWindow(hwnd, SW_HIDE);
  SetFrame(hwnd, 255, 1000);
  return TRUE;
}
