// Window.cpp: window classes, creation and destruction, the window tree, z-order, geometry,
// window longs, texts, visibility and enabling.
#include "platform/win/WinUser.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/base/CString.h"
#include "platform/win/ScreenBackend.h"
#include "platform/win/WinTrace_private.h"
#include "platform/win/Window_private.h"

using namespace zplatform::win::detail;

namespace zplatform::win::detail {

State& S() {
  static State* s = new State();  // outlives every thread that may still post at exit
  return *s;
}

WindowRec* FindLocked(HWND hwnd) {
  auto& s = S();
  auto it = s.windows.find(FromHwnd(hwnd));
  return it == s.windows.end() ? nullptr : it->second.get();
}

HWND TopLevelOfLocked(HWND hwnd) {
  WindowRec* w = FindLocked(hwnd);
  while (w && w->parent) w = FindLocked(w->parent);
  return w ? w->hwnd : nullptr;
}

bool IsVisibleLocked(const WindowRec& w) {
  const WindowRec* p = &w;
  while (p) {
    if (!(p->style & WS_VISIBLE)) return false;
    p = p->parent ? FindLocked(p->parent) : nullptr;
  }
  return true;
}

bool IsEnabledTreeLocked(const WindowRec& w) {
  const WindowRec* p = &w;
  while (p) {
    if (p->style & WS_DISABLED) return false;
    p = p->parent ? FindLocked(p->parent) : nullptr;
  }
  return true;
}

POINT ClientOriginLocked(const WindowRec& w) {
  POINT pt{w.rect.left, w.rect.top};
  const WindowRec* p = w.parent ? FindLocked(w.parent) : nullptr;
  while (p) {
    pt.x += p->rect.left;
    pt.y += p->rect.top;
    p = p->parent ? FindLocked(p->parent) : nullptr;
  }
  return pt;
}

std::vector<HWND>& SiblingsLocked(const WindowRec& w) {
  if (w.parent) return FindLocked(w.parent)->children;
  return S().topLevels;
}

RECT ScreenRectLocked() {
  SIZE sz = ScreenSize();
  return RECT{0, 0, sz.cx, sz.cy};
}

namespace {
CreateHook g_createHook = nullptr;

std::wstring Upper(LPCWSTR s) {
  std::wstring r(s ? s : L"");
  for (auto& c : r) c = zplatform::base::detail::ToUpper(c);
  return r;
}

bool IsAtom(LPCWSTR name) { return reinterpret_cast<uintptr_t>(name) < 0x10000; }

std::shared_ptr<ClassRec> FindClassLocked(LPCWSTR name) {
  auto& s = S();
  if (!name) return nullptr;
  if (IsAtom(name)) {
    ATOM atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(name));
    for (auto& [k, c] : s.classes)
      if (c->atom == atom) return c;
    return nullptr;
  }
  auto it = s.classes.find(Upper(name));
  return it == s.classes.end() ? nullptr : it->second;
}

void Unlink(WindowRec& w) {
  auto& sib = SiblingsLocked(w);
  sib.erase(std::remove(sib.begin(), sib.end(), w.hwnd), sib.end());
}

bool IsTopmost(HWND h) {
  WindowRec* w = FindLocked(h);
  return w && (w->exStyle & WS_EX_TOPMOST);
}

// Places the window among its siblings; top-level windows keep topmost ones above the rest.
void LinkLocked(WindowRec& w, HWND after) {
  auto& sib = SiblingsLocked(w);
  sib.erase(std::remove(sib.begin(), sib.end(), w.hwnd), sib.end());
  const bool top = !w.parent;
  auto firstNonTopmost = [&] {
    return std::find_if(sib.begin(), sib.end(), [](HWND h) { return !IsTopmost(h); });
  };
  if (after == HWND_TOP || after == HWND_TOPMOST) {
    sib.insert(top && !(w.exStyle & WS_EX_TOPMOST) ? firstNonTopmost() : sib.begin(), w.hwnd);
  } else if (after == HWND_BOTTOM) {
    if (top && (w.exStyle & WS_EX_TOPMOST)) sib.insert(firstNonTopmost(), w.hwnd);
    else sib.push_back(w.hwnd);
  } else if (after == HWND_NOTOPMOST) {
    sib.insert(firstNonTopmost(), w.hwnd);
  } else {
    auto it = std::find(sib.begin(), sib.end(), after);
    if (it == sib.end()) sib.insert(sib.begin(), w.hwnd);
    else sib.insert(it + 1, w.hwnd);
  }
}

LRESULT Send(HWND h, UINT m, WPARAM wp, LPARAM lp) { return SendMessageW(h, m, wp, lp); }

void CollectTree(HWND h, std::vector<HWND>& out) {
  WindowRec* w = FindLocked(h);
  if (!w) return;
  out.push_back(h);
  for (HWND c : w->children) CollectTree(c, out);
}

}  // namespace

void SetCreateHook(CreateHook hook) { g_createHook = hook; }

}  // namespace zplatform::win::detail

// --- classes ---

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto& s = S();
  std::lock_guard lk(s.mu);
  std::wstring key = Upper(wc->lpszClassName);
  if (s.classes.count(key)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto c = std::make_shared<ClassRec>();
  c->name = wc->lpszClassName;
  c->wc = *wc;
  c->wc.lpszClassName = nullptr;
  c->wc.lpszMenuName = nullptr;
  c->atom = s.nextAtom++;
  s.classes[key] = c;
  return c->atom;
}

ATOM RegisterClassW(const WNDCLASSW* wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WNDCLASSEXW ex{sizeof(WNDCLASSEXW), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra, wc->hInstance,
                 wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName, nullptr};
  return RegisterClassExW(&ex);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
  auto& s = S();
  std::lock_guard lk(s.mu);
  auto c = FindClassLocked(className);
  if (!c) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  for (auto& [h, w] : s.windows)
    if (w->cls == c) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return FALSE;
    }
  s.classes.erase(Upper(c->name.c_str()));
  return TRUE;
}

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR className, WNDCLASSEXW* wc) {
  std::lock_guard lk(S().mu);
  auto c = FindClassLocked(className);
  if (!c || !wc) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *wc = c->wc;
  wc->cbSize = sizeof(WNDCLASSEXW);
  wc->lpszClassName = className;
  return TRUE;
}

BOOL GetClassInfoW(HINSTANCE inst, LPCWSTR className, WNDCLASSW* wc) {
  WNDCLASSEXW ex{};
  if (!wc || !GetClassInfoExW(inst, className, &ex)) return FALSE;
  *wc = WNDCLASSW{ex.style, ex.lpfnWndProc, ex.cbClsExtra, ex.cbWndExtra, ex.hInstance, ex.hIcon, ex.hCursor,
                  ex.hbrBackground, nullptr, className};
  return TRUE;
}

int GetClassNameW(HWND hwnd, LPWSTR name, int maxCount) {
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w || !name || maxCount <= 0) {
    SetLastError(w ? ERROR_INSUFFICIENT_BUFFER : ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  int n = std::min<int>(static_cast<int>(w->cls->name.size()), maxCount - 1);
  std::wmemcpy(name, w->cls->name.c_str(), static_cast<size_t>(n));
  name[n] = 0;
  return n;
}

ULONG_PTR GetClassLongPtrW(HWND hwnd, int index) {
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  switch (index) {
    case GCL_STYLE: return w->cls->wc.style;
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(w->cls->wc.hbrBackground);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(w->cls->wc.hCursor);
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(w->cls->wc.lpfnWndProc);
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

// A class change reaches every window of the class, as the class is shared.
ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  auto& wc = w->cls->wc;
  ULONG_PTR old = 0;
  switch (index) {
    case GCL_STYLE: old = wc.style; wc.style = static_cast<UINT>(value); break;
    case GCLP_HBRBACKGROUND: old = reinterpret_cast<ULONG_PTR>(wc.hbrBackground); wc.hbrBackground = reinterpret_cast<HBRUSH>(value); break;
    case GCLP_HCURSOR: old = reinterpret_cast<ULONG_PTR>(wc.hCursor); wc.hCursor = reinterpret_cast<HCURSOR>(value); break;
    case GCLP_WNDPROC: old = reinterpret_cast<ULONG_PTR>(wc.lpfnWndProc); wc.lpfnWndProc = reinterpret_cast<WNDPROC>(value); break;
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
  return old;
}

DWORD GetClassLongW(HWND hwnd, int index) { return static_cast<DWORD>(GetClassLongPtrW(hwnd, index)); }
DWORD SetClassLongW(HWND hwnd, int index, LONG value) { return static_cast<DWORD>(SetClassLongPtrW(hwnd, index, value)); }

// --- creation and destruction ---

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam) {
  WIN_TRACE("CreateWindowEx(ex %#x, style %#x, %d,%d %dx%d, parent %#x)", exStyle, style, x, y, width, height, static_cast<unsigned>(FromHwnd(parent)));
  auto& s = S();
  HWND hwnd = nullptr;
  bool topLevel = false;
  {
    std::lock_guard lk(s.mu);
    auto cls = FindClassLocked(className);
    if (!cls) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    WindowRec* p = parent ? FindLocked(parent) : nullptr;
    if (parent && !p) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    if ((style & WS_CHILD) && !p) {
      SetLastError(ERROR_TLW_WITH_WSCHILD);
      return nullptr;
    }
    auto w = std::make_unique<WindowRec>();
    w->hwnd = ToHwnd(s.nextHandle);
    s.nextHandle += 2;
    w->cls = cls;
    w->text = windowName ? windowName : L"";
    w->style = style & ~static_cast<DWORD>(WS_VISIBLE);
    w->exStyle = exStyle;
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) {
      RECT scr = ScreenRectLocked();
      width = scr.right;
      height = scr.bottom;
    }
    w->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    w->proc = cls->wc.lpfnWndProc;
    w->instance = hInstance;
    w->extra.assign(static_cast<size_t>(std::max(cls->wc.cbWndExtra, 0) + 7) / 8, 0);
    w->queue = CurrentQueueLocked();
    w->threadId = w->queue->threadId;
    if (style & WS_CHILD) {
      w->parent = parent;
      w->id = reinterpret_cast<LONG_PTR>(hMenu);
    } else {
      w->owner = parent ? TopLevelOfLocked(parent) : nullptr;
      topLevel = true;
      w->surface = std::make_shared<Surface>();
    }
    hwnd = w->hwnd;
    WindowRec& ref = *w;
    s.windows[FromHwnd(hwnd)] = std::move(w);
    LinkLocked(ref, ref.parent ? HWND_BOTTOM : HWND_TOP);
  }
  if (topLevel) StartRemoteServer();
  if (g_createHook) g_createHook(hwnd);
  CREATESTRUCTW cs{lpParam, hInstance, hMenu, parent, height, width, y, x, static_cast<LONG>(style), windowName,
                   className, exStyle};
  // A window that refuses creation is destroyed again and the call fails.
  auto fail = [&] {
    DestroyWindow(hwnd);
    return static_cast<HWND>(nullptr);
  };
  if (!Send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) return fail();
  if (!IsWindow(hwnd)) return nullptr;
  if (Send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) return fail();
  if (!IsWindow(hwnd)) return nullptr;
  RECT r{};
  GetClientRect(hwnd, &r);
  Send(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.right, r.bottom));
  {
    std::unique_lock lk(s.mu);
    WindowRec* w = FindLocked(hwnd);
    if (!w) return nullptr;
    POINT org{w->rect.left, w->rect.top};
    lk.unlock();
    Send(hwnd, WM_MOVE, 0, MAKELPARAM(org.x, org.y));
  }
  if (style & WS_VISIBLE) {
    if (style & WS_MAXIMIZE) ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    else ShowWindow(hwnd, SW_SHOW);
  }
  return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
  WIN_TRACE("DestroyWindow(%#x)", static_cast<unsigned>(FromHwnd(hwnd)));
  auto& s = S();
  std::vector<HWND> tree;
  std::vector<HWND> owned;
  {
    std::lock_guard lk(s.mu);
    WindowRec* w = FindLocked(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    if (w->threadId != CurrentThreadId()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    if (w->destroying) return TRUE;
    for (HWND t : s.topLevels) {
      WindowRec* o = FindLocked(t);
      if (o && o->owner == hwnd && !o->destroying) owned.push_back(t);
    }
  }
  for (HWND o : owned) DestroyWindow(o);
  {
    std::lock_guard lk(s.mu);
    WindowRec* w = FindLocked(hwnd);
    if (!w || w->destroying) return TRUE;
    CollectTree(hwnd, tree);
    for (HWND h : tree) FindLocked(h)->destroying = true;
  }
  if (IsWindowVisible(hwnd))
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  {
    std::lock_guard lk(s.mu);
    for (HWND h : tree) ForgetWindowInputLocked(h);
  }
  for (HWND h : tree) Send(h, WM_DESTROY, 0, 0);
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) Send(*it, WM_NCDESTROY, 0, 0);
  {
    std::lock_guard lk(s.mu);
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
      WindowRec* w = FindLocked(*it);
      if (!w) continue;
      auto& q = *w->queue;
      std::erase_if(q.posted, [&](const MSG& m) { return m.hwnd == *it; });
      std::erase_if(q.input, [&](const InputMsg& m) { return m.msg.hwnd == *it; });
      std::erase_if(q.timers, [&](const Timer& t) { return t.hwnd == *it; });
      Unlink(*w);
      if (w->region) DeleteObject(w->region);
      s.windows.erase(FromHwnd(*it));
    }
    ScreenChangedLocked();
  }
  return TRUE;
}

void zplatform::win::detail::DestroyThreadWindows() {
  std::vector<HWND> roots;
  {
    std::lock_guard lk(S().mu);
    const DWORD me = CurrentThreadId();
    for (auto& [h, w] : S().windows) {
      if (w->threadId != me || w->destroying) continue;
      WindowRec* p = w->parent ? FindLocked(w->parent) : nullptr;
      if (!p || p->threadId != me) roots.push_back(w->hwnd);
    }
  }
  for (HWND h : roots)
    if (IsWindow(h)) DestroyWindow(h);
}

BOOL IsWindow(HWND hwnd) {
  std::unique_lock lk(S().mu);
  if (FindLocked(hwnd)) return TRUE;
  auto it = S().remotes.find(FromHwnd(hwnd));
  if (it == S().remotes.end()) return FALSE;
  auto [pid, remote] = it->second;
  lk.unlock();
  return IsRemoteAlive(pid, remote) ? TRUE : FALSE;
}

// --- tree ---

BOOL IsChild(HWND parent, HWND hwnd) {
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  while (w && w->parent) {
    if (w->parent == parent) return TRUE;
    w = FindLocked(w->parent);
  }
  return FALSE;
}

HWND GetParent(HWND hwnd) {
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (w->parent) return w->parent;
  return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) return nullptr;
  if (flags == GA_PARENT) return w->parent;
  HWND root = TopLevelOfLocked(hwnd);
  if (flags == GA_ROOTOWNER) {
    WindowRec* r = FindLocked(root);
    while (r && r->owner) r = FindLocked(r->owner);
    return r ? r->hwnd : nullptr;
  }
  return root;
}

HWND SetParent(HWND child, HWND newParent) {
  WIN_TRACE("SetParent(%#x, %#x)", static_cast<unsigned>(FromHwnd(child)), static_cast<unsigned>(FromHwnd(newParent)));
  auto& s = S();
  HWND old = nullptr;
  {
    std::lock_guard lk(s.mu);
    WindowRec* w = FindLocked(child);
    WindowRec* p = newParent ? FindLocked(newParent) : nullptr;
    if (!w || (newParent && !p)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    for (WindowRec* a = p; a; a = a->parent ? FindLocked(a->parent) : nullptr)
      if (a == w) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
    if (w->parent) {
      if (WindowRec* op = FindLocked(w->parent)) InvalidateLocked(*op, &w->rect, true, true);
    }
    old = w->parent;
    Unlink(*w);
    w->parent = newParent;
    if (newParent) {
      w->owner = nullptr;
      w->surface.reset();
    } else if (!w->surface) {
      w->surface = std::make_shared<Surface>();
    }
    LinkLocked(*w, HWND_TOP);
    InvalidateLocked(*w, nullptr, true, true);
    ScreenChangedLocked();
  }
  return old;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (cmd == GW_OWNER) return w->parent ? nullptr : w->owner;
  auto& sib = SiblingsLocked(*w);
  auto it = std::find(sib.begin(), sib.end(), hwnd);
  switch (cmd) {
    case GW_HWNDFIRST: return sib.front();
    case GW_HWNDLAST: return sib.back();
    case GW_HWNDNEXT: return (it == sib.end() || it + 1 == sib.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == sib.begin() || it == sib.end()) ? nullptr : *(it - 1);
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

HWND GetTopWindow(HWND hwnd) {
  if (!hwnd) {
    std::lock_guard lk(S().mu);
    return S().topLevels.empty() ? nullptr : S().topLevels.front();
  }
  return GetWindow(hwnd, GW_CHILD);
}

// The screen itself; it has no record, so calls on it fail as on a window of another process.
HWND GetDesktopWindow() { return ToHwnd(0x10000); }

HWND GetDlgItem(HWND parent, int id) {
  std::lock_guard lk(S().mu);
  WindowRec* p = FindLocked(parent);
  if (!p) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  for (HWND c : p->children)
    if (FindLocked(c)->id == id) return c;
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return w->parent ? static_cast<int>(w->id) : 0;
}

namespace {
// Descendants in tab order: z-order, entering children that hold controls of their own.
void TabOrder(HWND parent, std::vector<HWND>& out) {
  WindowRec* p = FindLocked(parent);
  if (!p) return;
  for (HWND c : p->children) {
    WindowRec* w = FindLocked(c);
    if (w->exStyle & WS_EX_CONTROLPARENT) TabOrder(c, out);
    else out.push_back(c);
  }
}

HWND NextItem(HWND dialog, HWND control, BOOL previous, bool (*eligible)(const WindowRec&)) {
  std::lock_guard lk(S().mu);
  if (!FindLocked(dialog)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  std::vector<HWND> order;
  TabOrder(dialog, order);
  if (order.empty()) return nullptr;
  if (previous) std::reverse(order.begin(), order.end());
  auto start = std::find(order.begin(), order.end(), control);
  size_t n = order.size();
  size_t i0 = start == order.end() ? n - 1 : static_cast<size_t>(start - order.begin());
  for (size_t k = 1; k <= n; ++k) {
    HWND h = order[(i0 + k) % n];
    WindowRec* w = FindLocked(h);
    if (eligible(*w) && IsVisibleLocked(*w) && IsEnabledTreeLocked(*w)) return h;
  }
  return control;
}
}  // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  return NextItem(dialog, control, previous, [](const WindowRec& w) { return (w.style & WS_TABSTOP) != 0; });
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  return NextItem(dialog, control, previous, [](const WindowRec&) { return true; });
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> all;
  {
    std::lock_guard lk(S().mu);
    WindowRec* p = FindLocked(parent);
    if (!p) return FALSE;
    for (HWND c : p->children) CollectTree(c, all);
  }
  for (HWND h : all)
    if (IsWindow(h) && !proc(h, lParam)) break;
  return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> all;
  {
    std::lock_guard lk(S().mu);
    all = S().topLevels;
  }
  for (HWND h : all)
    if (IsWindow(h) && !proc(h, lParam)) break;
  return TRUE;
}

HWND zplatform::win::detail::FindLocalWindow(LPCWSTR className, LPCWSTR windowName) {
  std::lock_guard lk(S().mu);
  std::shared_ptr<ClassRec> cls;
  if (className) {
    cls = FindClassLocked(className);
    if (!cls) return nullptr;
  }
  for (HWND h : S().topLevels) {
    WindowRec* w = FindLocked(h);
    if (w->destroying) continue;
    if (cls && w->cls != cls) continue;
    if (windowName && w->text != windowName) continue;
    return h;
  }
  return nullptr;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
  WIN_TRACE("FindWindow(%ls, %ls)", IsAtom(className) ? L"#atom" : (className ? className : L"*"), windowName ? windowName : L"*");
  if (HWND h = FindLocalWindow(className, windowName)) return h;
  if (className && IsAtom(className)) return nullptr;
  return FindRemoteWindow(className, windowName);
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  std::lock_guard lk(S().mu);
  if (WindowRec* w = FindLocked(hwnd)) {
    if (processId) *processId = static_cast<DWORD>(getpid());
    return w->threadId;
  }
  auto it = S().remotes.find(FromHwnd(hwnd));
  if (it != S().remotes.end()) {
    if (processId) *processId = it->second.first;
    return it->second.first;
  }
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return 0;
}

// --- window longs ---

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  switch (index) {
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    case GWLP_ID: return w->id;
    case GWLP_USERDATA: return w->userData;
  }
  if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size() * sizeof(LONG_PTR)) {
    LONG_PTR v = 0;
    std::memcpy(&v, reinterpret_cast<const char*>(w->extra.data()) + index, sizeof v);
    return v;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  auto& s = S();
  std::lock_guard lk(s.mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  LONG_PTR old = 0;
  switch (index) {
    case GWL_STYLE:
      old = static_cast<LONG>(w->style);
      w->style = static_cast<DWORD>(value);
      ScreenChangedLocked();
      return old;
    case GWL_EXSTYLE:
      old = static_cast<LONG>(w->exStyle);
      w->exStyle = static_cast<DWORD>(value);
      if (!(w->exStyle & WS_EX_LAYERED)) w->layeredSet = false;
      ScreenChangedLocked();
      return old;
    case GWLP_WNDPROC:
      old = reinterpret_cast<LONG_PTR>(w->proc);
      w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(w->instance);
      w->instance = reinterpret_cast<HINSTANCE>(value);
      return old;
    case GWLP_HWNDPARENT:
      old = reinterpret_cast<LONG_PTR>(w->owner);
      if (!w->parent) w->owner = reinterpret_cast<HWND>(value);
      return old;
    case GWLP_ID:
      old = w->id;
      w->id = value;
      return old;
    case GWLP_USERDATA:
      old = w->userData;
      w->userData = value;
      return old;
  }
  if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size() * sizeof(LONG_PTR)) {
    char* p = reinterpret_cast<char*>(w->extra.data()) + index;
    std::memcpy(&old, p, sizeof old);
    std::memcpy(p, &value, sizeof value);
    return old;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

LONG GetWindowLongW(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtrW(hwnd, index)); }
LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
  LONG_PTR v = value;
  if (index == GWL_STYLE || index == GWL_EXSTYLE) v = static_cast<LONG_PTR>(static_cast<DWORD>(value));
  return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, v));
}

// --- texts ---

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return Send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L"")) ? TRUE : FALSE;
}

int GetWindowTextW(HWND hwnd, LPWSTR text, int maxCount) {
  if (!text || maxCount <= 0) return 0;
  text[0] = 0;
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return static_cast<int>(Send(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLengthW(HWND hwnd) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return static_cast<int>(Send(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// --- enabling and visibility ---

BOOL EnableWindow(HWND hwnd, BOOL enable) {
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
    changed = wasDisabled == static_cast<bool>(enable);
    if (enable) w->style &= ~static_cast<DWORD>(WS_DISABLED);
    else w->style |= WS_DISABLED;
  }
  if (changed) {
    if (!enable) {
      HWND f = GetFocus();
      if (f && (f == hwnd || IsChild(hwnd, f))) SetFocus(nullptr);
      if (GetCapture() == hwnd) ReleaseCapture();
    }
    Send(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  }
  return wasDisabled ? TRUE : FALSE;
}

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
    RECT area = child ? RECT{0, 0, FindLocked(w->parent)->rect.right - FindLocked(w->parent)->rect.left,
                             FindLocked(w->parent)->rect.bottom - FindLocked(w->parent)->rect.top}
                      : ScreenRectLocked();
    switch (cmdShow) {
      case SW_SHOWMAXIMIZED:
        if (!(w->style & WS_MAXIMIZE)) w->normal.rcNormalPosition = w->rect;
        target = area;
        resize = true;
        setStyle = WS_MAXIMIZE;
        clearStyle = WS_MINIMIZE;
        break;
      case SW_SHOWNORMAL:
      case SW_RESTORE:
        if (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) {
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
  const bool activate = !child && (cmdShow == SW_SHOW || cmdShow == SW_SHOWNORMAL || cmdShow == SW_RESTORE ||
                                   cmdShow == SW_SHOWMAXIMIZED || cmdShow == SW_SHOWDEFAULT);
  if (show != wasVisible) Send(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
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
    if (setStyle || clearStyle) Send(hwnd, WM_SIZE, kind, MAKELPARAM(r.right, r.bottom));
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
  wp->showCmd = !(w->style & WS_VISIBLE) ? SW_HIDE
                : (w->style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                          : SW_SHOWNORMAL;
  wp->rcNormalPosition = (w->style & WS_MAXIMIZE) ? w->normal.rcNormalPosition : w->rect;
  wp->ptMinPosition = POINT{-1, -1};
  wp->ptMaxPosition = POINT{-1, -1};
  return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* wp) {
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
  if (!(GetWindowLongW(hwnd, GWL_STYLE) & WS_MAXIMIZE))
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(hwnd, static_cast<int>(wp->showCmd));
  return TRUE;
}

// --- geometry ---

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) {
    if (hwnd == GetDesktopWindow()) {
      *rect = ScreenRectLocked();
      return TRUE;
    }
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  POINT o = ClientOriginLocked(*w);
  *rect = RECT{o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) {
    if (hwnd == GetDesktopWindow()) {
      *rect = ScreenRectLocked();
      return TRUE;
    }
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *rect = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  return TRUE;
}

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
    if (flags & SWP_NOMOVE) {
      pos.x = w->rect.left;
      pos.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
      pos.cx = w->rect.right - w->rect.left;
      pos.cy = w->rect.bottom - w->rect.top;
    }
  }
  if (!(flags & SWP_NOSENDCHANGING)) Send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  bool activate = false;
  {
    std::lock_guard lk(s.mu);
    WindowRec* w = FindLocked(hwnd);
    if (!w) return FALSE;
    const RECT old = w->rect;
    const bool wasVisible = IsVisibleLocked(*w);
    RECT now{pos.x, pos.y, pos.x + std::max(pos.cx, 0), pos.y + std::max(pos.cy, 0)};
    const bool sized = (now.right - now.left) != (old.right - old.left) || (now.bottom - now.top) != (old.bottom - old.top);
    const bool moved = now.left != old.left || now.top != old.top;
    w->rect = now;
    if (!sized) pos.flags |= SWP_NOCLIENTSIZE;
    if (!moved) pos.flags |= SWP_NOCLIENTMOVE;
    if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    if (!(flags & SWP_NOZORDER)) {
      if (!w->parent && insertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
      if (!w->parent && insertAfter == HWND_NOTOPMOST) w->exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
      LinkLocked(*w, insertAfter);
    }
    const bool visible = IsVisibleLocked(*w);
    if (!(flags & SWP_NOREDRAW)) {
      WindowRec* p = w->parent ? FindLocked(w->parent) : nullptr;
      if (p && (wasVisible || visible) && (moved || sized || wasVisible != visible || !(flags & SWP_NOZORDER))) {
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
    activate = !w->parent && visible && !wasVisible && !(flags & SWP_NOACTIVATE) && !(w->exStyle & WS_EX_NOACTIVATE);
    ScreenChangedLocked();
  }
  Send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  if (flags & SWP_HIDEWINDOW) {
    HWND f = GetFocus();
    if (f && (f == hwnd || IsChild(hwnd, f))) SetFocus(GetAncestor(hwnd, GA_PARENT));
  }
  if (activate) SetActiveWindow(hwnd);
  return TRUE;
}

BOOL BringWindowToTop(HWND hwnd) {
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL ClientToScreen(HWND hwnd, LPPOINT pt) {
  if (!pt) return FALSE;
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  POINT o = ClientOriginLocked(*w);
  pt->x += o.x;
  pt->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT pt) {
  if (!pt) return FALSE;
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  POINT o = ClientOriginLocked(*w);
  pt->x -= o.x;
  pt->y -= o.y;
  return TRUE;
}

// Returns the offset added, horizontal in the low word and vertical in the high word.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  std::lock_guard lk(S().mu);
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
  LONG dx = a.x - b.x;
  LONG dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

HWND ChildWindowFromPoint(HWND parent, POINT pt) {
  std::lock_guard lk(S().mu);
  WindowRec* p = FindLocked(parent);
  if (!p) return nullptr;
  if (pt.x < 0 || pt.y < 0 || pt.x >= p->rect.right - p->rect.left || pt.y >= p->rect.bottom - p->rect.top)
    return nullptr;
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
