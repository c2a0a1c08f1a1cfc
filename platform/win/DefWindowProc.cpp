// DefWindowProc.cpp: the default handling of window messages, and CallWindowProc.
#include "platform/win/WinUser.h"

#include <algorithm>
#include <cstring>

#include "platform/win/Window_private.h"

using namespace zplatform::win::detail;

namespace {

// A null text is stored as an empty string. The result is FALSE only when the window is not found.
LRESULT OnSetText(HWND hwnd, LPCWSTR text) {
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) return FALSE;
  w->text = text ? text : L"";
  ScreenChangedLocked();
  return TRUE;
}

// max counts the terminator too. For the text "Hello" and max 4, n is min(5, 3) = 3, so "Hel" and
// a 0 are written and 3 is returned. A max of 0 has to be turned away first, since max - 1 would
// wrap to a huge count.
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

// WM_MOVE and WM_SIZE come from here, so a window procedure that keeps WM_WINDOWPOSCHANGED to
// itself gets neither from this change. Each is left out when its SWP_NOCLIENT flag says that part
// did not change.
void OnWindowPosChanged(HWND hwnd, const WINDOWPOS* pos) {
  if (!pos) return;
  if (!(pos->flags & SWP_NOCLIENTMOVE)) SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(pos->x, pos->y));
  if (!(pos->flags & SWP_NOCLIENTSIZE)) {
    DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    // Maximized is tested first, so it wins if both style bits are set.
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

// Moves (HTCAPTION) or sizes (an edge or corner) the window with the mouse until the left
// button is released, as DefWindowProc does for a press on the frame. Sizing asks WM_SIZING.
void TrackSizeMove(HWND hwnd, WPARAM hit) {
  // One row for each edge or corner: the hit code, the matching WM_SIZING code, and which sides of
  // the rectangle follow the mouse.
  static const struct { WPARAM hit; int edge; bool l, t, r, b; } kEdges[] = {
      {HTLEFT, WMSZ_LEFT, true, false, false, false},           {HTRIGHT, WMSZ_RIGHT, false, false, true, false},
      {HTTOP, WMSZ_TOP, false, true, false, false},             {HTBOTTOM, WMSZ_BOTTOM, false, false, false, true},
      {HTTOPLEFT, WMSZ_TOPLEFT, true, true, false, false},      {HTTOPRIGHT, WMSZ_TOPRIGHT, false, true, true, false},
      {HTBOTTOMLEFT, WMSZ_BOTTOMLEFT, true, false, false, true}, {HTBOTTOMRIGHT, WMSZ_BOTTOMRIGHT, false, false, true, true}};
  const bool move = hit == HTCAPTION;
  const auto* edge = std::find_if(std::begin(kEdges), std::end(kEdges), [&](auto& e) { return e.hit == hit; });
  // Any other part of the frame starts nothing. Past this point edge is valid whenever move is
  // false.
  if (!move && edge == std::end(kEdges)) return;
  if (GetKeyState(VK_LBUTTON) >= 0) return;  // not pressed as of the message being handled
  const DWORD pos = GetMessagePos();  // where the press happened, not where the mouse is now
  const POINT start{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
  RECT r0{};
  GetWindowRect(hwnd, &r0);
  HWND parent = GetAncestor(hwnd, GA_PARENT);
  // No path returns between here and WM_EXITSIZEMOVE, so the two messages stay paired.
  SendMessageW(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  SetCapture(hwnd);
  MSG msg;
  // The loop also ends when the capture goes to another window or is released by a handler, and
  // when GetMessageW returns 0 for WM_QUIT or fails. It reads messages for all windows of the
  // thread, so they go on working during the drag.
  while (GetCapture() == hwnd && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_LBUTTONUP) break;
    if (msg.message != WM_MOUSEMOVE || msg.hwnd != hwnd) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      continue;
    }
    // msg.pt is in screen coordinates, like start. The message's lParam is relative to the client
    // area, which itself moves during the drag.
    const POINT now = msg.pt;
    const LONG dx = now.x - start.x;
    const LONG dy = now.y - start.y;
    // Each step begins again from the rectangle at the press and adds the whole distance, so
    // rounding or limits set by a handler do not add up. With a press at x = 100 and the mouse now
    // at 130, HTRIGHT gives right = r0.right + 30.
    RECT r = r0;
    if (move) {
      OffsetRect(&r, dx, dy);
    } else {
      if (edge->l) r.left += dx;
      if (edge->t) r.top += dy;
      if (edge->r) r.right += dx;
      if (edge->b) r.bottom += dy;
      // The handler gets a pointer to r and may change it, for example to keep a minimum size. The
      // changed rectangle is the one applied below.
      SendMessageW(hwnd, WM_SIZING, static_cast<WPARAM>(edge->edge), reinterpret_cast<LPARAM>(&r));
    }
    // SetWindowPos places a child in its parent's client coordinates, while r is on the screen.
    // The rectangle is mapped as two points, its top-left and bottom-right corners.
    if (parent) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Checked first, so that a capture another window has taken meanwhile is not released.
  if (GetCapture() == hwnd) ReleaseCapture();
  SendMessageW(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

// WM_PRINT: the background and client through the window's own messages, then each visible
// child into a DC of its own part of the surface.
void OnPrint(HWND hwnd, HDC dc, DWORD flags) {
  if ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(hwnd)) return;
  if (flags & PRF_ERASEBKGND) SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  if (flags & PRF_CLIENT) SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), static_cast<LPARAM>(flags));
  if (!(flags & PRF_CHILDREN)) return;
  for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    // Looks at the child's own style bit and not at IsWindowVisible, which would also be false for
    // each child of a hidden parent.
    if (!(GetWindowLongW(c, GWL_STYLE) & WS_VISIBLE)) continue;
    HDC cdc = zplatform::win::detail::AcquireWindowDc(c, nullptr);
    // The flags go down unchanged, so a child that leaves WM_PRINT to the default handling prints
    // its own children in the same way.
    SendMessageW(c, WM_PRINT, reinterpret_cast<WPARAM>(cdc), static_cast<LPARAM>(flags));
    if (cdc) zplatform::win::detail::ReleaseWindowDc(cdc);
  }
}

// The lock is dropped on return, so callers send to the parent without holding it. The receiving
// window may need the same lock, as OnGetText does.
HWND ParentOf(HWND hwnd) {
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  return w ? w->parent : nullptr;
}

// Validates what needs painting, so an unhandled WM_PAINT does not come again.
void OnPaint(HWND hwnd) {
  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  EndPaint(hwnd, &ps);
}

// An activated window takes the focus unless it or a child of it has it already; coming back
// to the program, the window that had the focus gets it again.
void OnActivate(HWND hwnd) {
  if (IsIconic(hwnd)) return;
  HWND f = GetFocus();
  HWND want = zplatform::win::detail::TakeFocusToRestore(hwnd);
  // IsChild covers descendants at any depth, so a window whose inner edit field has the focus
  // leaves it there.
  if (f != hwnd && !IsChild(hwnd, f)) SetFocus(want);
}

// The application command of a key: the media and browser keys.
short AppCommandOfKey(WPARAM vk) {
  static const std::pair<WPARAM, short> kKeys[] = {
      {VK_BROWSER_BACK, APPCOMMAND_BROWSER_BACKWARD}, {VK_BROWSER_FORWARD, APPCOMMAND_BROWSER_FORWARD},
      {VK_BROWSER_REFRESH, APPCOMMAND_BROWSER_REFRESH}, {VK_BROWSER_STOP, APPCOMMAND_BROWSER_STOP},
      {VK_BROWSER_SEARCH, APPCOMMAND_BROWSER_SEARCH}, {VK_BROWSER_FAVORITES, APPCOMMAND_BROWSER_FAVORITES},
      {VK_BROWSER_HOME, APPCOMMAND_BROWSER_HOME},     {VK_VOLUME_MUTE, APPCOMMAND_VOLUME_MUTE},
      {VK_VOLUME_DOWN, APPCOMMAND_VOLUME_DOWN},       {VK_VOLUME_UP, APPCOMMAND_VOLUME_UP},
      {VK_MEDIA_NEXT_TRACK, APPCOMMAND_MEDIA_NEXTTRACK}, {VK_MEDIA_PREV_TRACK, APPCOMMAND_MEDIA_PREVIOUSTRACK},
      {VK_MEDIA_STOP, APPCOMMAND_MEDIA_STOP},         {VK_MEDIA_PLAY_PAUSE, APPCOMMAND_MEDIA_PLAY_PAUSE}};
  for (auto [key, cmd] : kKeys)
    if (key == vk) return cmd;
  // 0 means no command, which is how WM_KEYDOWN passes over ordinary keys.
  return 0;
}

// A key message carries the key code in wParam and no MK_ flags, so they are built from the key
// state. The X button messages bring their own.
WORD MouseKeysNow() {
  WORD mk = 0;
  if (GetKeyState(VK_SHIFT) < 0) mk |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) mk |= MK_CONTROL;
  return mk;
}

// The low word of lParam holds the MK_ flags, the high word the command combined with the device
// bits. wParam names the window where it began, and stays the same while parents are asked in
// turn.
void SendAppCommand(HWND hwnd, short cmd, WORD device, WORD keys) {
  SendMessageW(hwnd, WM_APPCOMMAND, reinterpret_cast<WPARAM>(hwnd),
               MAKELPARAM(keys, static_cast<WORD>(static_cast<WORD>(cmd) | device)));
}

// Keys that ask for a context menu: Shift+F10 and the Menu key, at no position (-1).
void OnKeyForContextMenu(HWND hwnd, UINT msg, WPARAM vk) {
  // F10 is a system key, so its press arrives as WM_SYSKEYDOWN. The Menu key acts on release
  // instead.
  const bool shiftF10 = msg == WM_SYSKEYDOWN && vk == VK_F10 && GetKeyState(VK_SHIFT) < 0;
  const bool apps = msg == WM_KEYUP && vk == VK_APPS;
  if (shiftF10 || apps) SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), static_cast<LPARAM>(-1));
}

// As Windows does: redrawing off hides the window without telling anyone.
void OnSetRedraw(HWND hwnd, bool on) {
  const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(on ? (style | WS_VISIBLE) : (style & ~static_cast<DWORD>(WS_VISIBLE))));
}

}  // namespace

// Messages passed to the parent go through its own window procedure, which may answer or call this
// function again, so they climb one level at a time until answered or out of parents.
LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCREATE:
      // A result of 0 here would make the creation of the window fail.
      return TRUE;
    case WM_SETTEXT:
      return OnSetText(hwnd, reinterpret_cast<LPCWSTR>(lParam));
    case WM_GETTEXT:
      return OnGetText(hwnd, wParam, reinterpret_cast<LPWSTR>(lParam));
    case WM_GETTEXTLENGTH:
      return OnGetTextLength(hwnd);
    case WM_PAINT:
      OnPaint(hwnd);
      return 0;
    case WM_CLOSE:
      // Closing means destroying by default. A window that wants to ask first or only hide must
      // handle WM_CLOSE itself.
      DestroyWindow(hwnd);
      return 0;
    case WM_WINDOWPOSCHANGED:
      OnWindowPosChanged(hwnd, reinterpret_cast<const WINDOWPOS*>(lParam));
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) OnActivate(hwnd);
      return 0;
    case WM_MOUSEACTIVATE:
      if (HWND p = ParentOf(hwnd)) {
        LRESULT r = SendMessageW(p, WM_MOUSEACTIVATE, wParam, lParam);
        // A parent's nonzero answer decides. With 0 or no parent the window is activated.
        if (r) return r;
      }
      return MA_ACTIVATE;
    case WM_SETCURSOR:
      if (HWND p = ParentOf(hwnd)) return SendMessageW(p, WM_SETCURSOR, wParam, lParam);
      return FALSE;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_CONTEXTMENU:
      // The position in these messages is in screen coordinates, so lParam suits the parent
      // unchanged.
      if (HWND p = ParentOf(hwnd)) return SendMessageW(p, msg, wParam, lParam);
      return 0;
    case WM_APPCOMMAND:
      if (HWND p = ParentOf(hwnd)) return SendMessageW(p, msg, wParam, lParam);
      return 0;
    case WM_RBUTTONUP: {
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // The button message has client coordinates, but WM_CONTEXTMENU carries a screen position.
      ClientToScreen(hwnd, &pt);
      SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(pt.x, pt.y));
      return 0;
    }
    case WM_XBUTTONUP:
      // The command goes to the window itself first, and only its default handling passes it to
      // the parent.
      SendAppCommand(hwnd, GET_XBUTTON_WPARAM(wParam) == XBUTTON1 ? APPCOMMAND_BROWSER_BACKWARD : APPCOMMAND_BROWSER_FORWARD,
                     FAPPCOMMAND_MOUSE, GET_KEYSTATE_WPARAM(wParam));
      return TRUE;
    case WM_XBUTTONDOWN:
    case WM_XBUTTONDBLCLK:
      return TRUE;
    case WM_KEYDOWN:
      if (short cmd = AppCommandOfKey(wParam)) SendAppCommand(hwnd, cmd, FAPPCOMMAND_KEY, MouseKeysNow());
      return 0;
    case WM_KEYUP:
      OnKeyForContextMenu(hwnd, msg, wParam);
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+F4 closes the top-level window, also when a child of it has the focus.
      if (wParam == VK_F4 && (lParam & (1 << 29))) PostMessageW(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
      OnKeyForContextMenu(hwnd, msg, wParam);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of wParam are reserved for the system and masked off: 0xF063 becomes
      // 0xF060, SC_CLOSE. Alt+F4 arrives here too, so it ends in the same WM_CLOSE.
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageW(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_SETREDRAW:
      OnSetRedraw(hwnd, wParam != 0);
      return 0;
    case WM_NCHITTEST:
      // The whole window counts as client area. A window with a drawn caption or border answers
      // WM_NCHITTEST itself, with HTCAPTION or an edge code, to be moved or sized through
      // TrackSizeMove.
      return HTCLIENT;
    case WM_NCLBUTTONDOWN:
      // Does not return until the drag is over.
      TrackSizeMove(hwnd, wParam);
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ERASEBKGND:
      return OnEraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_PRINT:
      OnPrint(hwnd, reinterpret_cast<HDC>(wParam), static_cast<DWORD>(lParam));
      return 0;
    case WM_PRINTCLIENT:
      return 0;
  }
  return 0;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Without a procedure the result is 0. Otherwise the call is direct, on the calling thread.
  if (!proc) return 0;
  return proc(hwnd, msg, wParam, lParam);
}
