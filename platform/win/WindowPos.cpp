// WindowPos.cpp: enabling, visibility, placement, geometry and z-order of windows.
#include "platform/win/WinUser.h"

#include <algorithm>
#include <cstring>

#include "platform/win/ScreenBackend.h"
#include "platform/win/WinTrace_private.h"
#include "platform/win/Window_private.h"

using namespace zplatform::win::detail;

// --- enabling and visibility ---

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  // Both results are carried out of the locked block, since the focus calls and the message below
  // must run without S().mu.
  bool wasDisabled = false;
  bool changed = false;
  {
    std::lock_guard lk(S().mu);
    WindowRec* w = FindLocked(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    wasDisabled = (w->style & WS_DISABLED) != 0;
    // True when the state flips: disabled (true) with enable true, or enabled (false) with enable
    // false. Repeating the current state sends no WM_ENABLE.
    changed = wasDisabled == static_cast<bool>(enable);
    if (enable) w->style &= ~static_cast<DWORD>(WS_DISABLED);
    else w->style |= WS_DISABLED;
  }
  if (changed) {
    if (!enable) {
      HWND f = GetFocus();
      // Focus anywhere inside the window is dropped too, as a child of a disabled window should
      // not go on taking keys. This happens before WM_ENABLE goes out.
      if (f && (f == hwnd || IsChild(hwnd, f))) SetFocus(nullptr);
      if (GetCapture() == hwnd) ReleaseCapture();
    }
    SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  }
  // This is the earlier state, not success: FALSE means the window was enabled, or that the handle
  // was bad.
  return wasDisabled ? TRUE : FALSE;
}

// Looks at the window's own bit only; a child of a disabled parent still counts as enabled here.
BOOL IsWindowEnabled(HWND hwnd) {
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  return w && IsVisibleLocked(*w) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & WS_MAXIMIZE) ? TRUE : FALSE; }
BOOL IsIconic(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & WS_MINIMIZE) ? TRUE : FALSE; }

BOOL ShowWindow(HWND hwnd, int cmdShow) {
  DWORD pid = 0;
  DWORD remote = 0;
  // A window of another process has no WindowRec here, so it must branch off before FindLocked
  // would reject the handle.
  if (RemoteOf(hwnd, &pid, &remote)) return ShowRemote(pid, remote, cmdShow, false) ? TRUE : FALSE;
  WIN_TRACE("ShowWindow(%#x, %d)", static_cast<unsigned>(FromHwnd(hwnd)), cmdShow);
  bool wasVisible = false;
  bool child = false;
  RECT target{};
  bool resize = false;
  DWORD setStyle = 0;
  DWORD clearStyle = 0;
  {
    std::lock_guard lk(S().mu);
    WindowRec* w = FindLocked(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    wasVisible = (w->style & WS_VISIBLE) != 0;
    child = w->parent != nullptr;
    // A child maximizes to its parent's size at origin 0,0, because its rect is in the parent's
    // client coordinates; a top level takes the screen.
    RECT area = child ? RECT{0, 0, FindLocked(w->parent)->rect.right - FindLocked(w->parent)->rect.left,
                             FindLocked(w->parent)->rect.bottom - FindLocked(w->parent)->rect.top}
                      : ScreenRectLocked();
    switch (cmdShow) {
      case SW_SHOWMAXIMIZED:
        // Saved only on the first maximize. A second one would otherwise store the maximized
        // rectangle, and a restore would have nowhere to go back to.
        if (!(w->style & WS_MAXIMIZE)) w->normal.rcNormalPosition = w->rect;
        target = area;
        resize = true;
        setStyle = WS_MAXIMIZE;
        clearStyle = WS_MINIMIZE;
        break;
      case SW_SHOWNORMAL:
      case SW_RESTORE:
        if (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) {
          // Minimizing only sets a style bit and leaves rect alone, so a size has to be brought
          // back only after a maximize.
          if (w->style & WS_MAXIMIZE) {
            target = w->normal.rcNormalPosition;
            resize = true;
          }
          clearStyle = WS_MAXIMIZE | WS_MINIMIZE;
        }
        break;
      case SW_MINIMIZE:
      case SW_SHOWMINIMIZED:
      case SW_SHOWMINNOACTIVE:
        setStyle = WS_MINIMIZE;
        break;
      default:
        break;
    }
    w->style = (w->style | setStyle) & ~clearStyle;
  }
  const bool show = cmdShow != SW_HIDE;
  // Children are never activated, nor are windows shown by SW_SHOWNA or the minimizing commands.
  const bool activate = !child && (cmdShow == SW_SHOW || cmdShow == SW_SHOWNORMAL || cmdShow == SW_RESTORE ||
                                   cmdShow == SW_SHOWMAXIMIZED || cmdShow == SW_SHOWDEFAULT);
  // wasVisible is the window's own WS_VISIBLE bit, so showing a child under a hidden parent still
  // sends WM_SHOWWINDOW. The bit itself changes later, in SetWindowPos.
  if (show != wasVisible) SendMessageW(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  UINT flags = SWP_NOZORDER | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | (activate ? 0 : SWP_NOACTIVATE);
  if (resize)
    SetWindowPos(hwnd, nullptr, target.left, target.top, target.right - target.left, target.bottom - target.top,
                 flags | SWP_FRAMECHANGED);
  else
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, flags | SWP_NOMOVE | SWP_NOSIZE);
  if (resize || setStyle == WS_MINIMIZE || clearStyle) {
    RECT r{};
    GetClientRect(hwnd, &r);
    WPARAM kind = (setStyle == WS_MAXIMIZE) ? SIZE_MAXIMIZED : (setStyle == WS_MINIMIZE ? SIZE_MINIMIZED : SIZE_RESTORED);
    // Sent only when a maximize or minimize bit was set or cleared by the command; a plain SW_SHOW
    // ends without this message.
    if (setStyle || clearStyle) SendMessageW(hwnd, WM_SIZE, kind, MAKELPARAM(r.right, r.bottom));
  }
  return wasVisible ? TRUE : FALSE;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* wp) {
  if (!wp) return FALSE;
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *wp = WINDOWPLACEMENT{};
  wp->length = sizeof(WINDOWPLACEMENT);
  // The order decides: a hidden window reports SW_HIDE even if maximized, and one with both size
  // bits reports minimized.
  wp->showCmd = !(w->style & WS_VISIBLE) ? SW_HIDE
                : (w->style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                          : SW_SHOWNORMAL;
  // While maximized, rect is the filled area, so the saved rectangle is given: a window at
  // {10,10,110,60} still reports right 110.
  wp->rcNormalPosition = (w->style & WS_MAXIMIZE) ? w->normal.rcNormalPosition : w->rect;
  wp->ptMinPosition = POINT{-1, -1};
  wp->ptMaxPosition = POINT{-1, -1};
  return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* wp) {
  // The length must match exactly, so a caller has to fill it in before the call.
  if (!wp || wp->length != sizeof(WINDOWPLACEMENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const RECT& r = wp->rcNormalPosition;
  {
    std::lock_guard lk(S().mu);
    WindowRec* w = FindLocked(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    w->normal.rcNormalPosition = r;
  }
  // A maximized window stays where it is and gets the new rectangle when restored. Others move
  // now, before ShowWindow, because a maximize there saves the current rect as the normal one.
  if (!(GetWindowLongW(hwnd, GWL_STYLE) & WS_MAXIMIZE))
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(hwnd, static_cast<int>(wp->showCmd));
  return TRUE;
}

// --- geometry ---

namespace {
// The window's rectangle in screen coordinates, or in client ones (origin 0,0); the desktop
// window is the screen.
BOOL WindowRectIn(HWND hwnd, LPRECT rect, bool client) {
  if (!rect) return FALSE;
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) {
    // The desktop has no record in the table, so it is recognised only after the lookup has
    // failed.
    if (hwnd == GetDesktopWindow()) {
      *rect = ScreenRectLocked();
      return TRUE;
    }
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Window and client area have the same size in this model, so only the origin differs. A 50x50
  // leaf whose origin is 125,86 gives {125,86,175,136} on screen and {0,0,50,50} as client.
  POINT o = client ? POINT{0, 0} : ClientOriginLocked(*w);
  *rect = RECT{o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
  return TRUE;
}
}  // namespace

BOOL GetWindowRect(HWND hwnd, LPRECT rect) { return WindowRectIn(hwnd, rect, false); }

BOOL GetClientRect(HWND hwnd, LPRECT rect) { return WindowRectIn(hwnd, rect, true); }

// Keeps z-order and activation; repaint only decides whether SetWindowPos invalidates anything.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  WIN_TRACE("SetWindowPos(%#x, %#x, %d,%d %dx%d, %#x)", static_cast<unsigned>(FromHwnd(hwnd)), static_cast<unsigned>(FromHwnd(insertAfter)), x, y, cx, cy, flags);
  auto& s = S();
  WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
  {
    std::lock_guard lk(s.mu);
    WindowRec* w = FindLocked(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    // The unused arguments are replaced by the current values, so that handlers of
    // WM_WINDOWPOSCHANGING see the real rectangle and the code below needs no special case.
    if (flags & SWP_NOMOVE) {
      pos.x = w->rect.left;
      pos.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
      pos.cx = w->rect.right - w->rect.left;
      pos.cy = w->rect.bottom - w->rect.top;
    }
  }
  // Sent without the lock. The handler gets pos itself, and the x, y, cx and cy it leaves there
  // are the ones applied below.
  if (!(flags & SWP_NOSENDCHANGING)) SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  bool activate = false;
  {
    std::lock_guard lk(s.mu);
    // Looked up again because the handler may have destroyed the window; the earlier pointer must
    // not be used past the unlock.
    WindowRec* w = FindLocked(hwnd);
    if (!w) return FALSE;
    const RECT old = w->rect;
    const bool wasVisible = IsVisibleLocked(*w);
    // A negative size becomes zero, so right and bottom are never less than left and top: x 10
    // with cx -5 gives left 10, right 10.
    RECT now{pos.x, pos.y, pos.x + std::max(pos.cx, 0), pos.y + std::max(pos.cy, 0)};
    const bool sized = (now.right - now.left) != (old.right - old.left) || (now.bottom - now.top) != (old.bottom - old.top);
    const bool moved = now.left != old.left || now.top != old.top;
    w->rect = now;
    // These flags tell the WM_WINDOWPOSCHANGED handler what stayed the same, so that WM_MOVE and
    // WM_SIZE follow only real changes.
    if (!sized) pos.flags |= SWP_NOCLIENTSIZE;
    if (!moved) pos.flags |= SWP_NOCLIENTMOVE;
    if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    // Applied after the show flag, so hiding wins if a caller passes both.
    if (flags & SWP_HIDEWINDOW) w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    if (!(flags & SWP_NOZORDER)) {
      // The topmost bit is settled before LinkLocked places the window, since topmost windows are
      // kept above the rest. Children never get the bit.
      if (!w->parent && insertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
      if (!w->parent && insertAfter == HWND_NOTOPMOST) w->exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
      LinkLocked(*w, insertAfter);
    }
    const bool visible = IsVisibleLocked(*w);
    if (!(flags & SWP_NOREDRAW)) {
      WindowRec* p = w->parent ? FindLocked(w->parent) : nullptr;
      if (p && (wasVisible || visible) && (moved || sized || wasVisible != visible || !(flags & SWP_NOZORDER))) {
        // The parent repaints the area the window left as well as the one it now covers; both
        // rectangles are already in its client coordinates.
        InvalidateLocked(*p, &old, true, true);
        if (visible) InvalidateLocked(*p, &now, true, true);
      }
      const UINT clsStyle = w->cls->wc.style;
      if (visible && (wasVisible != visible || (sized && (clsStyle & (CS_HREDRAW | CS_VREDRAW))) ||
                      (flags & SWP_FRAMECHANGED) || (sized && !p)))
        InvalidateLocked(*w, nullptr, true, true);
      else if (visible && sized) {
        RECT all{0, 0, now.right - now.left, now.bottom - now.top};
        InvalidateLocked(*w, &all, true, true);
      }
    }
    if (!w->parent && visible != wasVisible && !visible) {
      if (s.active == hwnd) s.active = nullptr;
    }
    // Only a top level going from hidden to visible is activated; moving or raising one that is
    // already shown leaves activation alone.
    activate = !w->parent && visible && !wasVisible && !(flags & SWP_NOACTIVATE) && !(w->exStyle & WS_EX_NOACTIVATE);
    ScreenChangedLocked();
  }
  SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  if (flags & SWP_HIDEWINDOW) {
    HWND f = GetFocus();
    // For a top level GA_PARENT is null, so the focus is cleared; a hidden child hands it to its
    // parent.
    if (f && (f == hwnd || IsChild(hwnd, f))) SetFocus(GetAncestor(hwnd, GA_PARENT));
  }
  // Comes last, so activation messages follow WM_WINDOWPOSCHANGED and run without the lock.
  if (activate) SetActiveWindow(hwnd);
  return TRUE;
}

// A hidden local window is raised but stays hidden, as no show flag is passed; a topmost window
// still stays above it.
BOOL BringWindowToTop(HWND hwnd) {
  DWORD pid = 0;
  DWORD remote = 0;
  if (RemoteOf(hwnd, &pid, &remote)) return ShowRemote(pid, remote, SW_SHOWNA, false) ? TRUE : FALSE;
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

namespace {
// Moves a point by the window's client origin: +1 from client to screen, -1 back.
BOOL ShiftByClientOrigin(HWND hwnd, LPPOINT pt, int sign) {
  if (!pt) return FALSE;
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // With a client origin of 125,86, sign +1 turns (1,2) into (126,88) and sign -1 turns it back.
  POINT o = ClientOriginLocked(*w);
  pt->x += sign * o.x;
  pt->y += sign * o.y;
  return TRUE;
}
}  // namespace

BOOL ClientToScreen(HWND hwnd, LPPOINT pt) { return ShiftByClientOrigin(hwnd, pt, 1); }

BOOL ScreenToClient(HWND hwnd, LPPOINT pt) { return ShiftByClientOrigin(hwnd, pt, -1); }

// Returns the offset added, horizontal in the low word and vertical in the high word.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  std::lock_guard lk(S().mu);
  // A null handle stands for the screen, whose origin is 0,0. Both handles are resolved before a
  // point is written, so a bad one leaves the array untouched.
  POINT a{0, 0};
  POINT b{0, 0};
  if (from) {
    WindowRec* w = FindLocked(from);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    a = ClientOriginLocked(*w);
  }
  if (to) {
    WindowRec* w = FindLocked(to);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    b = ClientOriginLocked(*w);
  }
  // From an origin of 125,86 to one of 100,50 the offset is 25,36, so (10,10) becomes (35,46).
  LONG dx = a.x - b.x;
  LONG dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // Each half keeps 16 bits: an offset of -5 is stored as 0xFFFB and must be read back as a signed
  // short. Zero can also mean that both origins coincide.
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

HWND ChildWindowFromPoint(HWND parent, POINT pt) {
  std::lock_guard lk(S().mu);
  WindowRec* p = FindLocked(parent);
  if (!p) return nullptr;
  // pt is in the parent's client coordinates; a point outside gives null, while one inside that
  // hits no child gives the parent.
  if (pt.x < 0 || pt.y < 0 || pt.x >= p->rect.right - p->rect.left || pt.y >= p->rect.bottom - p->rect.top)
    return nullptr;
  // Children are stored topmost first, so the first hit is the front one. Hidden and disabled
  // children count too, and grandchildren are not searched.
  for (HWND c : p->children) {
    const RECT& r = FindLocked(c)->rect;
    if (pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom) return c;
  }
  return parent;
}

int GetSystemMetrics(int index) {
  SIZE sz = ScreenSize();
  switch (index) {
    case SM_CXSCREEN: return sz.cx;
    case SM_CYSCREEN: return sz.cy;
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
  }
  return 0;
}
