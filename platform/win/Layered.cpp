// Layered.cpp: layered windows (colour key and constant alpha) and AnimateWindow.
#include "platform/win/WinUser.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/win/Window_private.h"

using namespace zplatform::win::detail;

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags) {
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

namespace {

// Asks the window and its children to draw themselves into the backing surface.
void PrintTree(HWND hwnd) {
  std::vector<HWND> kids;
  {
    std::lock_guard lk(S().mu);
    WindowRec* w = FindLocked(hwnd);
    if (!w) return;
    kids = w->children;
  }
  HDC dc = AcquireWindowDc(hwnd, nullptr);
  SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
  if (dc) ReleaseWindowDc(dc);
  for (HWND c : kids)
    if (GetWindowLongW(c, GWL_STYLE) & WS_VISIBLE) PrintTree(c);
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
  const bool hide = (flags & AW_HIDE) != 0;
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (((flags & AW_BLEND) && (flags & AW_CENTER)) || static_cast<bool>(IsWindowVisible(hwnd)) != hide) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!hide) {
    SetFrame(hwnd, (flags & AW_BLEND) ? 0 : 255, (flags & AW_CENTER) ? 0 : 1000);
    ShowWindow(hwnd, (flags & AW_ACTIVATE) ? SW_SHOW : SW_SHOWNA);
    ValidateRect(hwnd, nullptr);
    PrintTree(hwnd);
  }
  const int steps = std::max(1, static_cast<int>(time / 10));
  const bool timed = ScreenIsShown();
  for (int i = 1; i <= steps; ++i) {
    int f = hide ? (steps - i) * 1000 / steps : i * 1000 / steps;
    SetFrame(hwnd, (flags & AW_BLEND) ? f * 255 / 1000 : 255, (flags & AW_CENTER) ? f : 1000);
    if (timed) {
      if (IsMainThread()) PumpScreen();
      std::this_thread::sleep_for(std::chrono::milliseconds(time / static_cast<DWORD>(steps)));
    }
  }
  if (hide) ShowWindow(hwnd, SW_HIDE);
  SetFrame(hwnd, 255, 1000);
  return TRUE;
}
