// Input.cpp: the process's input state and the path every input event takes: key state,
// focus, activation, capture, hit testing, mouse tracking and leave, double clicks, SendInput.
#include "platform/win/WinUser.h"

#include <algorithm>
#include <cstdlib>

#include "platform/win/KeyboardHook_private.h"
#include "platform/win/ScreenBackend.h"
#include "platform/win/WinTrace_private.h"
#include "platform/win/Window_private.h"

using namespace zplatform::win;
using namespace zplatform::win::detail;

namespace {

constexpr UINT kDoubleClickMs = 500;

bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// A layered window lets the mouse through where its colour key or zero alpha shows.
bool SeeThroughAt(WindowRec& w, POINT local) {
  if (!(w.exStyle & WS_EX_LAYERED)) return false;
  Surface& sf = EnsureSurfaceLocked(w);
  if (local.x >= sf.width || local.y >= sf.height) return false;
  std::lock_guard hold(sf.lock);
  uint32_t p = sf.Bits()[static_cast<size_t>(local.y) * static_cast<size_t>(sf.width) + static_cast<size_t>(local.x)];
  if (w.perPixelAlpha) return (p >> 24) == 0;
  if (w.layeredSet && (w.layeredFlags & LWA_COLORKEY))
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF) == (w.colorKey & 0xFFFFFF);
  return false;
}

bool InRegion(const WindowRec& w, POINT local) { return !w.region || PtInRegion(w.region, local.x, local.y); }

HWND DeepestChildLocked(HWND h, POINT client) {
  WindowRec* w = FindLocked(h);
  for (HWND c : w->children) {
    WindowRec* cw = FindLocked(c);
    if (!(cw->style & WS_VISIBLE) || (cw->exStyle & WS_EX_TRANSPARENT) || !Contains(cw->rect, client)) continue;
    POINT local{client.x - cw->rect.left, client.y - cw->rect.top};
    if (!InRegion(*cw, local)) continue;
    return DeepestChildLocked(c, local);
  }
  return h;
}

HWND HitTestLocked(POINT pt) {
  for (HWND h : S().topLevels) {
    WindowRec* w = FindLocked(h);
    if (!(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE) || (w->exStyle & WS_EX_TRANSPARENT)) continue;
    if (!Contains(w->rect, pt)) continue;
    POINT local{pt.x - w->rect.left, pt.y - w->rect.top};
    if (!InRegion(*w, local) || SeeThroughAt(*w, local)) continue;
    return DeepestChildLocked(h, local);
  }
  return nullptr;
}

}  // namespace

WPARAM zplatform::win::detail::MouseKeysLocked() {
  const BYTE* k = S().keys;
  WPARAM mk = 0;
  if (k[VK_LBUTTON] & 0x80) mk |= MK_LBUTTON;
  if (k[VK_RBUTTON] & 0x80) mk |= MK_RBUTTON;
  if (k[VK_MBUTTON] & 0x80) mk |= MK_MBUTTON;
  if (k[VK_XBUTTON1] & 0x80) mk |= MK_XBUTTON1;
  if (k[VK_XBUTTON2] & 0x80) mk |= MK_XBUTTON2;
  if (k[VK_SHIFT] & 0x80) mk |= MK_SHIFT;
  if (k[VK_CONTROL] & 0x80) mk |= MK_CONTROL;
  return mk;
}

namespace {

void SetKeyLocked(UINT vk, bool down) {
  BYTE& k = S().keys[vk & 0xFF];
  if (down && !(k & 0x80)) k ^= 0x01;
  k = down ? static_cast<BYTE>(k | 0x80) : static_cast<BYTE>(k & ~0x80);
}

// Keeps the generic shift, control and alt keys in step with their left and right forms.
UINT GenericKeyLocked(UINT vk, bool down) {
  UINT generic = 0;
  switch (vk) {
    case VK_LSHIFT: case VK_RSHIFT: generic = VK_SHIFT; break;
    case VK_LCONTROL: case VK_RCONTROL: generic = VK_CONTROL; break;
    case VK_LMENU: case VK_RMENU: generic = VK_MENU; break;
    default: return vk;
  }
  SetKeyLocked(vk, down);
  const BYTE* k = S().keys;
  bool any = generic == VK_SHIFT ? ((k[VK_LSHIFT] | k[VK_RSHIFT]) & 0x80)
             : generic == VK_CONTROL ? ((k[VK_LCONTROL] | k[VK_RCONTROL]) & 0x80)
                                     : ((k[VK_LMENU] | k[VK_RMENU]) & 0x80);
  SetKeyLocked(generic, any);
  return generic;
}

// xButton: XBUTTON1 or XBUTTON2 in the high word of wParam, as the X button messages carry it.
void PostMouseLocked(WindowRec* w, UINT msg, POINT screen, WORD xButton = 0) {
  POINT o = ClientOriginLocked(*w);
  LPARAM lp = MAKELPARAM(screen.x - o.x, screen.y - o.y);
  auto& in = w->queue->input;
  // Consecutive moves to one window merge, as only the latest position matters.
  if (msg == WM_MOUSEMOVE && !in.empty() && in.back().msg.message == WM_MOUSEMOVE && in.back().msg.hwnd == w->hwnd) {
    in.back().msg.lParam = lp;
    in.back().msg.wParam = MouseKeysLocked();
    std::copy(std::begin(S().keys), std::end(S().keys), in.back().keys.begin());
    return;
  }
  PostLocked(w, msg, MAKEWPARAM(MouseKeysLocked(), xButton), lp, true);
}

void HoverLocked(HWND target) {
  auto& s = S();
  if (WindowRec* h = FindLocked(s.hover); h && h->trackHover) {
    if (s.hover != target) {
      h->trackHover = false;  // leaving cancels hover tracking
    } else if (std::abs(s.cursor.x - h->hoverPt.x) > 2 || std::abs(s.cursor.y - h->hoverPt.y) > 2) {
      h->hoverPt = s.cursor;  // moving on starts the rest again
      h->hoverDue = NowMs() + h->hoverTime;
    }
  }
  if (s.hover == target) return;
  if (WindowRec* old = FindLocked(s.hover); old && old->trackLeave) {
    old->trackLeave = false;
    PostLocked(old, WM_MOUSELEAVE, 0, 0, true);
  }
  s.hover = target;
}

// Wheels go to the focus window (else the one under the mouse), as on Windows.
void WheelLocked(const InputEvent& e, WindowRec* under) {
  auto& s = S();
  WindowRec* f = FindLocked(s.focus) ? FindLocked(s.focus) : under;
  if (!f || !IsEnabledTreeLocked(*f)) return;
  const UINT msg = e.kind == InputKind::HWheel ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL;
  PostLocked(f, msg, MAKEWPARAM(MouseKeysLocked(), static_cast<WORD>(static_cast<short>(e.wheel))),
             MAKELPARAM(s.cursor.x, s.cursor.y), true);
}

void MouseLocked(const InputEvent& e) {
  auto& s = S();
  if (e.kind == InputKind::MouseLeave) {
    if (!s.capture) HoverLocked(nullptr);  // WM_MOUSELEAVE for a tracking window; no move
    return;
  }
  s.cursor = POINT{std::clamp(e.x, 0, static_cast<int>(ScreenSize().cx) - 1), std::clamp(e.y, 0, static_cast<int>(ScreenSize().cy) - 1)};
  static const UINT kVk[5] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, VK_XBUTTON1, VK_XBUTTON2};
  static const UINT kDown[5] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN, WM_XBUTTONDOWN, WM_XBUTTONDOWN};
  static const UINT kUp[5] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP, WM_XBUTTONUP, WM_XBUTTONUP};
  static const UINT kDbl[5] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK, WM_XBUTTONDBLCLK, WM_XBUTTONDBLCLK};
  const int b = std::clamp(e.button, 0, 4);
  const WORD xButton = b == 3 ? XBUTTON1 : b == 4 ? XBUTTON2 : 0;
  if (e.kind == InputKind::MouseDown) SetKeyLocked(kVk[b], true);
  if (e.kind == InputKind::MouseUp) SetKeyLocked(kVk[b], false);

  HWND hit = HitTestLocked(s.cursor);
  HoverLocked(hit);
  HWND target = s.capture ? s.capture : hit;
  WindowRec* w = FindLocked(target);
  if (e.kind == InputKind::Wheel || e.kind == InputKind::HWheel) {
    WheelLocked(e, w);
    return;
  }
  if (!w || (!s.capture && !IsEnabledTreeLocked(*w))) return;
  UINT msg = WM_MOUSEMOVE;
  if (e.kind == InputKind::MouseDown) {
    msg = kDown[b];
    const UINT click = msg | (static_cast<UINT>(b) << 16);  // the two X buttons share one message
    const uint64_t now = NowMs();
    if ((w->cls->wc.style & CS_DBLCLKS) && s.lastClickWnd == target && s.lastClickMsg == click &&
        now - s.lastClickTime <= kDoubleClickMs && std::abs(s.cursor.x - s.lastClickPt.x) <= 2 &&
        std::abs(s.cursor.y - s.lastClickPt.y) <= 2) {
      msg = kDbl[b];
      s.lastClickWnd = nullptr;
    } else {
      s.lastClickWnd = target;
      s.lastClickMsg = click;
      s.lastClickTime = now;
      s.lastClickPt = s.cursor;
    }
  } else if (e.kind == InputKind::MouseUp) {
    msg = kUp[b];
  }
  PostMouseLocked(w, msg, s.cursor, xButton);
}

void KeyLocked(const InputEvent& e) {
  auto& s = S();
  const bool down = e.kind == InputKind::KeyDown;
  const bool wasDown = (s.keys[e.vk & 0xFF] & 0x80) != 0;
  const UINT vk = e.vk & 0xFF;
  const UINT generic = GenericKeyLocked(vk, down);  // messages carry VK_SHIFT, not VK_LSHIFT
  SetKeyLocked(vk, down);
  WindowRec* w = FindLocked(s.focus) ? FindLocked(s.focus) : FindLocked(s.active);
  if (!w) return;
  const bool alt = (s.keys[VK_MENU] & 0x80) != 0;
  const bool ctrl = (s.keys[VK_CONTROL] & 0x80) != 0;
  // Ctrl+Alt (AltGr) types characters: ordinary key messages, as on Windows.
  const bool sys = (alt && !ctrl) || vk == VK_F10 || (generic == VK_MENU && !ctrl);
  UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  UINT scan = e.scan ? e.scan : MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
  DWORD lp = 1u | ((scan & 0xFF) << 16) | (e.extended ? (1u << 24) : 0) | (alt ? (1u << 29) : 0) |
             ((wasDown || !down) ? (1u << 30) : 0) | (down ? 0 : (1u << 31));
  PostLocked(w, msg, generic, static_cast<LPARAM>(lp), true);
  if (down && e.desktopKey) {
    InputMsg& in = w->queue->input.back();
    in.desktopKey = true;
    in.text = e.text;
  }
}

}  // namespace

namespace zplatform::win {

void ProcessInput(const InputEvent& e) {
  if ((e.kind == InputKind::KeyDown || e.kind == InputKind::KeyUp) && KeyboardHooksSwallow(e)) return;
  auto& s = S();
  if (e.kind == InputKind::AppActive || e.kind == InputKind::AppInactive) {
    if (e.kind == InputKind::AppActive && e.byClick) {
      std::unique_lock lk(s.mu);
      WindowRec* w = FindLocked(TopLevelOfLocked(HitTestLocked(POINT{e.x, e.y})));
      // The click itself activates (WM_MOUSEACTIVATE, then WA_CLICKACTIVE) when it is taken.
      if (w && !(w->exStyle & WS_EX_NOACTIVATE)) return;
    }
    SetApplicationActive(e.kind == InputKind::AppActive);
    return;
  }
  if (e.kind == InputKind::Minimized || e.kind == InputKind::Restored) {
    SetScreenMinimized(e.kind == InputKind::Minimized);
    return;
  }
  std::lock_guard lk(s.mu);
  switch (e.kind) {
    case InputKind::MouseMove:
    case InputKind::MouseDown:
    case InputKind::MouseUp:
    case InputKind::Wheel:
    case InputKind::HWheel:
    case InputKind::MouseLeave:
      MouseLocked(e);
      break;
    case InputKind::KeyDown:
    case InputKind::KeyUp:
      KeyLocked(e);
      break;
    case InputKind::Char: {
      WindowRec* w = FindLocked(s.focus) ? FindLocked(s.focus) : FindLocked(s.active);
      if (w) PostLocked(w, WM_CHAR, static_cast<WPARAM>(e.ch), 1, true);
      break;
    }
    case InputKind::AppActive:
    case InputKind::AppInactive:
    case InputKind::Minimized:
    case InputKind::Restored:
      break;
    case InputKind::Quit: {
      // The close goes to the program's own window: the active one's root owner, else the first
      // shown top-level window that no other owns (not a box or bar that happens to be first).
      WindowRec* w = FindLocked(s.active);
      while (w && w->owner && FindLocked(w->owner)) w = FindLocked(w->owner);
      for (auto it = s.topLevels.begin(); !w && it != s.topLevels.end(); ++it) {
        WindowRec* top = FindLocked(*it);
        if (top && !top->owner && (top->style & WS_VISIBLE)) w = top;
      }
      if (w) PostLocked(w, WM_CLOSE, 0, 0, false);
      break;
    }
  }
}

}  // namespace zplatform::win

namespace zplatform::win::detail {

namespace {
void SendActivateApp(BOOL active) {
  std::vector<HWND> tops;
  {
    std::lock_guard lk(S().mu);
    tops = S().topLevels;
  }
  for (HWND h : tops)
    if (IsWindow(h)) SendMessageW(h, WM_ACTIVATEAPP, static_cast<WPARAM>(active), 0);
}
}  // namespace

// Deactivation tells the active window, every top-level window, and takes the focus away;
// activation tells them all and gives the activation (and with it the focus) back.
void SetApplicationActive(bool active) {
  HWND restore = nullptr;
  {
    std::lock_guard lk(S().mu);
    if (S().appActive == active) return;
    S().appActive = active;
    if (!active) {
      S().lastActive = S().active;
      S().lastFocus = S().focus;
    } else {
      restore = S().lastActive;
    }
  }
  if (!active) {
    SendActivateApp(FALSE);
    HWND old = nullptr;
    HWND oldFocus = nullptr;
    {
      std::lock_guard lk(S().mu);
      old = S().active;
      S().active = nullptr;
      oldFocus = S().focus;
      S().focus = nullptr;
    }
    if (old && IsWindow(old)) SendMessageW(old, WM_ACTIVATE, WA_INACTIVE, 0);
    if (oldFocus && IsWindow(oldFocus)) SendMessageW(oldFocus, WM_KILLFOCUS, 0, 0);
    return;
  }
  SendActivateApp(TRUE);
  if (restore && IsWindow(restore)) ActivateWindow(restore, WA_ACTIVE);
}

HWND TakeFocusToRestore(HWND top) {
  std::lock_guard lk(S().mu);
  HWND f = S().lastFocus;
  S().lastFocus = nullptr;
  if (f && FindLocked(f) && TopLevelOfLocked(f) == top) return f;
  return top;
}

// Done when the window's own thread takes the message, as Windows does inside GetMessage.
bool OnInputRetrieved(const MSG& msg) {
  const bool button = msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN || msg.message == WM_MBUTTONDOWN ||
                      msg.message == WM_XBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK ||
                      msg.message == WM_RBUTTONDBLCLK || msg.message == WM_MBUTTONDBLCLK || msg.message == WM_XBUTTONDBLCLK;
  if (msg.message != WM_MOUSEMOVE && !button) return false;
  HWND top = nullptr;
  bool captured = false;
  bool activate = false;
  {
    std::lock_guard lk(S().mu);
    WindowRec* w = FindLocked(msg.hwnd);
    if (!w) return false;
    top = TopLevelOfLocked(msg.hwnd);
    captured = S().capture != nullptr;
    WindowRec* t = FindLocked(top);
    activate = button && top != S().active && t && !(t->exStyle & WS_EX_NOACTIVATE);
  }
  bool eat = false;
  if (activate) {
    LRESULT r = SendMessageW(msg.hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top), MAKELPARAM(HTCLIENT, msg.message));
    if (r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT) ActivateWindow(top, WA_CLICKACTIVE);
    eat = r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT;
  }
  if (!captured) SendMessageW(msg.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(msg.hwnd), MAKELPARAM(HTCLIENT, msg.message));
  return eat;
}

void ForgetWindowInputLocked(HWND hwnd) {
  auto& s = S();
  if (s.focus == hwnd) s.focus = nullptr;
  if (s.active == hwnd) s.active = nullptr;
  if (s.capture == hwnd) s.capture = nullptr;
  if (s.hover == hwnd) s.hover = nullptr;
  if (s.lastClickWnd == hwnd) s.lastClickWnd = nullptr;
  if (s.caret.hwnd == hwnd) s.caret = Caret{};
}

}  // namespace zplatform::win::detail

// --- focus and activation ---

HWND SetFocus(HWND hwnd) {
  WIN_TRACE("SetFocus(%#x)", static_cast<unsigned>(FromHwnd(hwnd)));
  auto& s = S();
  HWND top = nullptr;
  {
    std::lock_guard lk(s.mu);
    if (hwnd && !FindLocked(hwnd)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    if (s.focus == hwnd) return hwnd;
    top = hwnd ? TopLevelOfLocked(hwnd) : nullptr;
  }
  if (top && GetActiveWindow() != top) SetActiveWindow(top);
  HWND old = nullptr;
  {
    std::lock_guard lk(s.mu);
    if (hwnd && !FindLocked(hwnd)) return nullptr;
    old = s.focus;
    if (old == hwnd) return old;
    s.focus = hwnd;
  }
  if (old && IsWindow(old)) SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (hwnd && GetFocus() == hwnd) SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() {
  std::lock_guard lk(S().mu);
  return S().focus;
}

HWND zplatform::win::detail::ActivateWindow(HWND hwnd, WORD how) {
  WIN_TRACE("SetActiveWindow(%#x, %u)", static_cast<unsigned>(FromHwnd(hwnd)), how);
  auto& s = S();
  HWND old = nullptr;
  {
    std::lock_guard lk(s.mu);
    if (hwnd) {
      if (!FindLocked(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
      }
      hwnd = TopLevelOfLocked(hwnd);
    }
    old = s.active;
    if (old == hwnd) return old;
    s.active = hwnd;
    if (!hwnd) s.focus = nullptr;
  }
  bool firstActivation = false;
  {
    std::lock_guard lk(s.mu);
    firstActivation = hwnd && !s.appActive;
    if (firstActivation) s.appActive = true;
  }
  if (firstActivation) SendActivateApp(TRUE);
  if (old && IsWindow(old)) SendMessageW(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
  if (hwnd && GetActiveWindow() == hwnd) SendMessageW(hwnd, WM_ACTIVATE, how, reinterpret_cast<LPARAM>(old));
  return old;
}

HWND SetActiveWindow(HWND hwnd) { return ActivateWindow(hwnd, WA_ACTIVE); }

HWND GetActiveWindow() {
  std::lock_guard lk(S().mu);
  return S().active;
}

BOOL SetForegroundWindow(HWND hwnd) {
  DWORD pid = 0;
  DWORD remote = 0;
  if (RemoteOf(hwnd, &pid, &remote)) return ShowRemote(pid, remote, SW_SHOW, true) ? TRUE : FALSE;
  if (!IsWindow(hwnd)) return FALSE;
  SetActiveWindow(hwnd);
  return TRUE;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

// One input state serves the whole process, so these always succeed.
BOOL AllowSetForegroundWindow(DWORD) { return TRUE; }
BOOL AttachThreadInput(DWORD, DWORD, BOOL) { return TRUE; }

// --- capture and tracking ---

HWND SetCapture(HWND hwnd) {
  WIN_TRACE("SetCapture(%#x)", static_cast<unsigned>(FromHwnd(hwnd)));
  HWND old = nullptr;
  {
    std::lock_guard lk(S().mu);
    if (!FindLocked(hwnd)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    old = S().capture;
    S().capture = hwnd;
  }
  if (old && old != hwnd && IsWindow(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}

BOOL ReleaseCapture() {
  HWND old = nullptr;
  {
    std::lock_guard lk(S().mu);
    old = S().capture;
    S().capture = nullptr;
  }
  if (old && IsWindow(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  std::lock_guard lk(S().mu);
  return S().capture;
}

// Hover: WM_MOUSEHOVER once the mouse rests (within SM_CXHOVER pixels) for the hover time.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT tme) {
  if (!tme || tme->cbSize != sizeof(TRACKMOUSEEVENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(tme->hwndTrack);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (tme->dwFlags & TME_CANCEL) {
    if (tme->dwFlags & TME_LEAVE) w->trackLeave = false;
    if (tme->dwFlags & TME_HOVER) w->trackHover = false;
    return TRUE;
  }
  const bool over = S().hover == tme->hwndTrack;
  if (tme->dwFlags & TME_LEAVE) {
    if (over) w->trackLeave = true;
    else PostLocked(w, WM_MOUSELEAVE, 0, 0, true);  // the mouse is already elsewhere
  }
  if ((tme->dwFlags & TME_HOVER) && over) {
    w->trackHover = true;
    w->hoverTime = tme->dwHoverTime == HOVER_DEFAULT ? 400 : tme->dwHoverTime;
    w->hoverPt = S().cursor;
    w->hoverDue = NowMs() + w->hoverTime;
    auto& hv = w->queue->hovers;
    if (std::find(hv.begin(), hv.end(), w->hwnd) == hv.end()) hv.push_back(w->hwnd);
    WakeLocked(*w->queue);
  }
  return TRUE;
}

BOOL GetCursorPos(LPPOINT pt) {
  if (!pt) return FALSE;
  std::lock_guard lk(S().mu);
  *pt = S().cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  InputEvent e;
  e.kind = InputKind::MouseMove;
  e.x = x;
  e.y = y;
  ProcessInput(e);
  return TRUE;
}

UINT GetDoubleClickTime() { return kDoubleClickMs; }

// --- key state ---

SHORT GetKeyState(int vk) {
  std::lock_guard lk(S().mu);
  BYTE k = S().syncedKeys[vk & 0xFF];
  return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

SHORT GetAsyncKeyState(int vk) {
  std::lock_guard lk(S().mu);
  return static_cast<SHORT>((S().keys[vk & 0xFF] & 0x80) ? 0x8000 : 0);
}

BOOL GetKeyboardState(PBYTE keyState) {
  if (!keyState) return FALSE;
  std::lock_guard lk(S().mu);
  std::copy(std::begin(S().syncedKeys), std::end(S().syncedKeys), keyState);
  return TRUE;
}

// --- synthesised input ---

UINT SendInput(UINT count, LPINPUT inputs, int size) {
  WIN_TRACE("SendInput(%u)", count);
  if (!inputs || size != static_cast<int>(sizeof(INPUT))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  SIZE scr = ScreenSize();
  for (UINT i = 0; i < count; ++i) {
    const INPUT& in = inputs[i];
    InputEvent e;
    if (in.type == INPUT_KEYBOARD) {
      const bool up = (in.ki.dwFlags & KEYEVENTF_KEYUP) != 0;
      if (in.ki.dwFlags & KEYEVENTF_UNICODE) {
        if (up) continue;
        e.kind = InputKind::Char;
        e.ch = static_cast<wchar_t>(in.ki.wScan);
      } else {
        e.injected = true;
        e.kind = up ? InputKind::KeyUp : InputKind::KeyDown;
        e.vk = in.ki.wVk;
        e.scan = in.ki.wScan;
        e.extended = (in.ki.dwFlags & KEYEVENTF_EXTENDEDKEY) != 0;
      }
      ProcessInput(e);
      continue;
    }
    if (in.type != INPUT_MOUSE) continue;
    POINT cur{};
    GetCursorPos(&cur);
    const MOUSEINPUT& mi = in.mi;
    if (mi.dwFlags & MOUSEEVENTF_ABSOLUTE) {
      e.x = static_cast<int>((static_cast<int64_t>(mi.dx) * scr.cx) / 65536);
      e.y = static_cast<int>((static_cast<int64_t>(mi.dy) * scr.cy) / 65536);
    } else if (mi.dwFlags & MOUSEEVENTF_MOVE) {
      e.x = cur.x + mi.dx;
      e.y = cur.y + mi.dy;
    } else {
      e.x = cur.x;
      e.y = cur.y;
    }
    if (mi.dwFlags & (MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE)) {
      e.kind = InputKind::MouseMove;
      ProcessInput(e);
    }
    static const struct { DWORD flag; InputKind kind; int button; } kButtons[] = {
        {MOUSEEVENTF_LEFTDOWN, InputKind::MouseDown, 0},   {MOUSEEVENTF_LEFTUP, InputKind::MouseUp, 0},
        {MOUSEEVENTF_RIGHTDOWN, InputKind::MouseDown, 1},  {MOUSEEVENTF_RIGHTUP, InputKind::MouseUp, 1},
        {MOUSEEVENTF_MIDDLEDOWN, InputKind::MouseDown, 2}, {MOUSEEVENTF_MIDDLEUP, InputKind::MouseUp, 2}};
    for (auto& b : kButtons) {
      if (!(mi.dwFlags & b.flag)) continue;
      e.kind = b.kind;
      e.button = b.button;
      ProcessInput(e);
    }
    // The X buttons name themselves in mouseData.
    for (DWORD flag : {static_cast<DWORD>(MOUSEEVENTF_XDOWN), static_cast<DWORD>(MOUSEEVENTF_XUP)}) {
      if (!(mi.dwFlags & flag)) continue;
      e.kind = flag == MOUSEEVENTF_XDOWN ? InputKind::MouseDown : InputKind::MouseUp;
      e.button = (mi.mouseData & XBUTTON2) ? 4 : 3;
      ProcessInput(e);
    }
    for (DWORD flag : {static_cast<DWORD>(MOUSEEVENTF_WHEEL), static_cast<DWORD>(MOUSEEVENTF_HWHEEL)}) {
      if (!(mi.dwFlags & flag)) continue;
      e.kind = flag == MOUSEEVENTF_WHEEL ? InputKind::Wheel : InputKind::HWheel;
      e.wheel = static_cast<int>(static_cast<int32_t>(mi.mouseData));
      ProcessInput(e);
    }
  }
  return count;
}

void keybd_event(BYTE vk, BYTE scan, DWORD flags, ULONG_PTR extraInfo) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki = KEYBDINPUT{vk, scan, flags, 0, extraInfo};
  SendInput(1, &in, sizeof in);
}

void mouse_event(DWORD flags, DWORD dx, DWORD dy, DWORD data, ULONG_PTR extraInfo) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi = MOUSEINPUT{static_cast<LONG>(dx), static_cast<LONG>(dy), data, flags, 0, extraInfo};
  SendInput(1, &in, sizeof in);
}

HWND WindowFromPoint(POINT pt) {
  std::lock_guard lk(S().mu);
  return HitTestLocked(pt);
}
