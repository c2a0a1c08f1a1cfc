// DefWindowProc.cpp: the default handling of window messages, and CallWindowProc.
#include "platform/win/WinUser.h"

#include <algorithm>
#include <cstring>

#include "platform/win/Window_private.h"

using namespace zplatform::win::detail;

namespace {

LRESULT OnSetText(HWND hwnd, LPCWSTR text) {
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) return FALSE;
  w->text = text ? text : L"";
  ScreenChangedLocked();
  return TRUE;
}

LRESULT OnGetText(HWND hwnd, WPARAM max, LPWSTR out) {
  if (!out || max == 0) return 0;
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) return 0;
  size_t n = std::min(w->text.size(), static_cast<size_t>(max) - 1);
  std::wmemcpy(out, w->text.c_str(), n);
  out[n] = 0;
  return static_cast<LRESULT>(n);
}

LRESULT OnGetTextLength(HWND hwnd) {
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  return w ? static_cast<LRESULT>(w->text.size()) : 0;
}

void OnWindowPosChanged(HWND hwnd, const WINDOWPOS* pos) {
  if (!pos) return;
  if (!(pos->flags & SWP_NOCLIENTMOVE)) SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(pos->x, pos->y));
  if (!(pos->flags & SWP_NOCLIENTSIZE)) {
    DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    WPARAM kind = (style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : (style & WS_MINIMIZE) ? SIZE_MINIMIZED : SIZE_RESTORED;
    SendMessageW(hwnd, WM_SIZE, kind, MAKELPARAM(pos->cx, pos->cy));
  }
}

// Fills with the class brush; 0 (not erased) for a class without one.
LRESULT OnEraseBackground(HWND hwnd, HDC dc) {
  HBRUSH brush = reinterpret_cast<HBRUSH>(GetClassLongPtrW(hwnd, GCLP_HBRBACKGROUND));
  if (!brush || !dc) return 0;
  RECT r{};
  GetClientRect(hwnd, &r);
  FillRect(dc, &r, brush);
  return 1;
}

HWND ParentOf(HWND hwnd) {
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  return w ? w->parent : nullptr;
}

}  // namespace

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCREATE:
      return TRUE;
    case WM_SETTEXT:
      return OnSetText(hwnd, reinterpret_cast<LPCWSTR>(lParam));
    case WM_GETTEXT:
      return OnGetText(hwnd, wParam, reinterpret_cast<LPWSTR>(lParam));
    case WM_GETTEXTLENGTH:
      return OnGetTextLength(hwnd);
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_WINDOWPOSCHANGED:
      OnWindowPosChanged(hwnd, reinterpret_cast<const WINDOWPOS*>(lParam));
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(hwnd)) {
        HWND f = GetFocus();
        if (f != hwnd && !IsChild(hwnd, f)) SetFocus(hwnd);
      }
      return 0;
    case WM_MOUSEACTIVATE:
      if (HWND p = ParentOf(hwnd)) {
        LRESULT r = SendMessageW(p, WM_MOUSEACTIVATE, wParam, lParam);
        if (r) return r;
      }
      return MA_ACTIVATE;
    case WM_SETCURSOR:
      if (HWND p = ParentOf(hwnd)) return SendMessageW(p, WM_SETCURSOR, wParam, lParam);
      return FALSE;
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
      if (HWND p = ParentOf(hwnd)) return SendMessageW(p, msg, wParam, lParam);
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4 && (lParam & (1 << 29))) PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageW(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_NCHITTEST:
      return HTCLIENT;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ERASEBKGND:
      return OnEraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_PRINTCLIENT:
      return 0;
  }
  return 0;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  return proc(hwnd, msg, wParam, lParam);
}
