// Window.cpp: creation and destruction of windows, the window tree, window longs and texts.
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

// The function-local static is built on the first call, and C++ runs that step once even when
// several threads arrive together. The handle table, the top-level list, the classes and the mutex
// mu are all reached through the returned object.
State& S() {
  static State* s = new State();  // outlives every thread that may still post at exit
  return *s;
}

// The entries live in the table until erased with S().mu held, so the pointers stay good as
// long as the caller holds it.
WindowRec* FindLocked(HWND hwnd) {
  auto e = S().windows.Find(zplatform::base::HandleValue(hwnd));
  return e ? e->local.get() : nullptr;
}

// A table entry with a local record is never reported here, so a handle resolves either through
// FindLocked or through this function, not both. The pointer leads into the entry, so copy the
// struct before releasing mu, as IsWindow does.
const RemoteWindow* FindRemoteLocked(HWND hwnd) {
  auto e = S().windows.Find(zplatform::base::HandleValue(hwnd));
  return e && !e->local ? &e->remote : nullptr;
}

std::vector<WindowRec*> AllWindowsLocked() {
  std::vector<WindowRec*> all;
  for (auto& [value, e] : S().windows.Entries())
    if (e->local) all.push_back(e->local.get());
  return all;
}

// Follows parent links only, never owner links. A handle without a local record gives null.
HWND TopLevelOfLocked(HWND hwnd) {
  WindowRec* w = FindLocked(hwnd);
  while (w && w->parent) w = FindLocked(w->parent);
  return w ? w->hwnd : nullptr;
}

// The style bit must be set on the window and on every ancestor, so a child whose own bit is set
// still counts as hidden under a hidden parent. Owners play no part.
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

// Each rect is stored relative to the parent, so the origins are summed up the chain. A child at
// (10,20) in a top-level window at (100,50) yields (110,70).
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

// Returns the live list, so edits through the reference change the z-order, with the front element
// topmost. A window with a parent needs that parent to be in the table still, because the lookup
// result is used without a test.
std::vector<HWND>& SiblingsLocked(const WindowRec& w) {
  if (w.parent) return FindLocked(w.parent)->children;
  return S().topLevels;
}

RECT ScreenRectLocked() {
  SIZE sz = ScreenSize();
  return RECT{0, 0, sz.cx, sz.cy};
}

std::wstring UpperName(LPCWSTR s) {
  std::wstring r(s ? s : L"");
  for (auto& c : r) c = zplatform::base::ToUpper(c);
  return r;
}

// Win32 lets a small integer stand in for a class name pointer. Null also passes this test, so
// callers that treat null differently must check for it themselves.
bool IsAtom(LPCWSTR name) { return reinterpret_cast<uintptr_t>(name) < 0x10000; }

// Atoms are found by scanning the classes, names by an upper-cased key, which makes names
// case-insensitive. The shared pointer keeps the class record alive for the caller.
std::shared_ptr<ClassRec> FindClassLocked(LPCWSTR name) {
  auto& s = S();
  if (!name) return nullptr;
  if (IsAtom(name)) {
    ATOM atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(name));
    for (auto& [k, c] : s.classes)
      if (c->atom == atom) return c;
    return nullptr;
  }
  auto it = s.classes.find(UpperName(name));
  return it == s.classes.end() ? nullptr : it->second;
}

namespace {
CreateHook g_createHook = nullptr;

// Finds the list through w.parent, so it must run before that field is changed.
void Unlink(WindowRec& w) {
  auto& sib = SiblingsLocked(w);
  sib.erase(std::remove(sib.begin(), sib.end(), w.hwnd), sib.end());
}

}  // namespace

bool IsTopmost(HWND h) {
  WindowRec* w = FindLocked(h);
  return w && (w->exStyle & WS_EX_TOPMOST);
}

// Places the window among its siblings; top-level windows keep topmost ones above the rest.
void LinkLocked(WindowRec& w, HWND after) {
  auto& sib = SiblingsLocked(w);
  // Taking the handle out first lets the same function serve new and already linked windows
  // without leaving a duplicate.
  sib.erase(std::remove(sib.begin(), sib.end(), w.hwnd), sib.end());
  const bool top = !w.parent;
  // Relies on topmost windows forming the front run of the list. It is a lambda because the
  // position has to be computed on the list as it is at the insert.
  auto firstNonTopmost = [&] {
    return std::find_if(sib.begin(), sib.end(), [](HWND h) { return !IsTopmost(h); });
  };
  if (after == HWND_TOP || after == HWND_TOPMOST) {
    // With top-level windows [T1, T2, A], where T1 and T2 are topmost, a plain window N gives [T1,
    // T2, N, A], while a topmost one goes in front of T1. Children go straight to the front.
    sib.insert(top && !(w.exStyle & WS_EX_TOPMOST) ? firstNonTopmost() : sib.begin(), w.hwnd);
  } else if (after == HWND_BOTTOM) {
    // A topmost window sent to the bottom stops at the end of the topmost run and stays above the
    // plain windows.
    if (top && (w.exStyle & WS_EX_TOPMOST)) sib.insert(firstNonTopmost(), w.hwnd);
    else sib.push_back(w.hwnd);
  } else if (after == HWND_NOTOPMOST) {
    sib.insert(firstNonTopmost(), w.hwnd);
  } else {
    // Here `after` is a real window, and the new place is directly behind it. If it is not a
    // sibling, the window goes to the front.
    auto it = std::find(sib.begin(), sib.end(), after);
    if (it == sib.end()) sib.insert(sib.begin(), w.hwnd);
    else sib.insert(it + 1, w.hwnd);
  }
}

namespace {
LRESULT Send(HWND h, UINT m, WPARAM wp, LPARAM lp) { return SendMessageW(h, m, wp, lp); }

// Lists a parent before its descendants. DestroyWindow depends on this order: read forwards it
// gives parents first, read backwards children first.
void CollectTree(HWND h, std::vector<HWND>& out) {
  WindowRec* w = FindLocked(h);
  if (!w) return;
  out.push_back(h);
  for (HWND c : w->children) CollectTree(c, out);
}

}  // namespace

void SetCreateHook(CreateHook hook) { g_createHook = hook; }

}  // namespace zplatform::win::detail

// --- creation and destruction ---

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam) {
  WIN_TRACE("CreateWindowEx(ex %#x, style %#x, %d,%d %dx%d, parent %#x)", exStyle, style, x, y, width, height, static_cast<unsigned>(FromHwnd(parent)));
  auto& s = S();
  HWND hwnd = nullptr;
  bool topLevel = false;
  {
    // The record is checked, filled and linked under one lock, so other threads see either no
    // window or a linked one. Messages go out only after this block, since window procedures call
    // back into functions that take mu.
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
    w->cls = cls;
    w->text = windowName ? windowName : L"";
    // The visible bit is held back until the end, where ShowWindow does the showing after the
    // creation messages have been handled.
    w->style = style & ~static_cast<DWORD>(WS_VISIBLE);
    w->exStyle = exStyle;
    // A default x discards the given y as well, and a default width below likewise replaces the
    // height with that of the screen.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) {
      RECT scr = ScreenRectLocked();
      width = scr.right;
      height = scr.bottom;
    }
    // Negative sizes are clamped to zero, so right and bottom never lie before left and top.
    w->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    w->proc = cls->wc.lpfnWndProc;
    w->instance = hInstance;
    // The extra bytes are kept in 8-byte slots, rounded up and zeroed. A cbWndExtra of 12 gives
    // (12 + 7) / 8 = 2 slots, which is 16 bytes; a negative value gives none.
    w->extra.assign(static_cast<size_t>(std::max(cls->wc.cbWndExtra, 0) + 7) / 8, 0);
    w->queue = CurrentQueueLocked();
    w->threadId = w->queue->threadId;
    // For a child, the menu argument carries the control id. For other windows the parent argument
    // names an owner, which is raised to its top-level window, and the window gets a surface of
    // its own.
    if (style & WS_CHILD) {
      w->parent = parent;
      w->id = reinterpret_cast<LONG_PTR>(hMenu);
    } else {
      w->owner = parent ? TopLevelOfLocked(parent) : nullptr;
      topLevel = true;
      w->surface = std::make_shared<Surface>();
    }
    // Taken before the unique_ptr is moved into the entry. The record itself stays at the same
    // address, so the reference holds for the lines below.
    WindowRec& ref = *w;
    auto entry = std::make_shared<WindowHandleEntry>();
    entry->local = std::move(w);
    const uint32_t value = s.windows.Insert(std::move(entry));
    if (!value) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    hwnd = ref.hwnd = ToHwnd(value);
    // Children are appended, so siblings are stacked, and visited by the Tab key, in the order
    // they were created. A top-level window opens in front of its peers.
    LinkLocked(ref, ref.parent ? HWND_BOTTOM : HWND_TOP);
  }
  if (topLevel) StartRemoteServer();
  if (g_createHook) g_createHook(hwnd);
  // Position and size are passed with defaults already resolved, while the style is the caller's
  // own and still includes WS_VISIBLE.
  CREATESTRUCTW cs{lpParam, hInstance, hMenu, parent, height, width, y, x, static_cast<LONG>(style), windowName,
                   className, exStyle};
  // A window that refuses creation is destroyed again and the call fails.
  auto fail = [&] {
    DestroyWindow(hwnd);
    return static_cast<HWND>(nullptr);
  };
  // WM_NCCREATE refuses with 0 and WM_CREATE with -1. A handler may also destroy the window
  // itself, hence the IsWindow test after each of them.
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
    // The origin is copied out so that the lock can be dropped before the window procedure runs.
    lk.unlock();
    Send(hwnd, WM_MOVE, 0, MAKELPARAM(org.x, org.y));
  }
  if (style & WS_VISIBLE) {
    if (style & WS_MAXIMIZE) ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    else ShowWindow(hwnd, SW_SHOW);
  }
  return hwnd;
}

// Works in stages: owned windows first, then the whole tree is marked, hidden, sent its messages
// and finally erased. The records stay in the table until the last stage, so handlers can still
// query their windows.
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
    // Only the thread that created a window may destroy it.
    if (w->threadId != CurrentThreadId()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    // A handler that calls DestroyWindow again while the first call is running gets success, and
    // the teardown is not started twice.
    if (w->destroying) return TRUE;
    for (HWND t : s.topLevels) {
      WindowRec* o = FindLocked(t);
      if (o && o->owner == hwnd && !o->destroying) owned.push_back(t);
    }
  }
  for (HWND o : owned) DestroyWindow(o);
  {
    // Destroying the owned windows ran foreign handlers with the lock released, so this window may
    // be gone or already on its way out and is looked up afresh.
    std::lock_guard lk(s.mu);
    WindowRec* w = FindLocked(hwnd);
    if (!w || w->destroying) return TRUE;
    CollectTree(hwnd, tree);
    for (HWND h : tree) FindLocked(h)->destroying = true;
  }
  if (IsWindowVisible(hwnd))
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Children made or moved in while the messages go out are destroyed too, so no window is
  // left under a parent that is gone.
  for (std::vector<HWND> fresh = tree; !fresh.empty();) {
    {
      std::lock_guard lk(s.mu);
      for (HWND h : fresh) ForgetWindowInputLocked(h);
    }
    // For a parent P with child C, WM_DESTROY goes to P then C, and WM_NCDESTROY to C then P.
    for (HWND h : fresh) Send(h, WM_DESTROY, 0, 0);
    for (auto it = fresh.rbegin(); it != fresh.rend(); ++it) Send(*it, WM_NCDESTROY, 0, 0);
    std::lock_guard lk(s.mu);
    std::vector<HWND> now;
    CollectTree(hwnd, now);
    fresh.clear();
    // Only windows not seen in an earlier round are marked and sent messages. The loop ends when a
    // round finds no new ones.
    for (HWND h : now)
      if (std::find(tree.begin(), tree.end(), h) == tree.end()) {
        FindLocked(h)->destroying = true;
        fresh.push_back(h);
      }
    tree.insert(tree.end(), fresh.begin(), fresh.end());
  }
  {
    std::lock_guard lk(s.mu);
    // Children are erased before their parents, because unlinking a child needs the parent's
    // record to find the sibling list.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) EraseWindowLocked(*it, true);
    ScreenChangedLocked();
  }
  return TRUE;
}

// Pending messages, input and timers are purged so that nothing is delivered to the dead handle.
// Removing the table entry must come last, as the steps before it still use the record. The record
// owns its region, which is freed here.
void zplatform::win::detail::EraseWindowLocked(HWND hwnd, bool unlink) {
  WindowRec* w = FindLocked(hwnd);
  if (!w) return;
  auto& q = *w->queue;
  std::erase_if(q.posted, [&](const MSG& m) { return m.hwnd == hwnd; });
  std::erase_if(q.input, [&](const InputMsg& m) { return m.msg.hwnd == hwnd; });
  std::erase_if(q.timers, [&](const Timer& t) { return t.hwnd == hwnd; });
  if (unlink) Unlink(*w);
  if (w->region) DeleteObject(w->region);
  S().windows.Remove(zplatform::base::HandleValue(hwnd));
}

// Collects just the topmost windows of this thread in each tree, as DestroyWindow takes the
// descendants along. Destroying one root can remove another that it owns, hence the IsWindow test
// before each call.
void zplatform::win::detail::DestroyThreadWindows() {
  std::vector<HWND> roots;
  {
    std::lock_guard lk(S().mu);
    const DWORD me = CurrentThreadId();
    for (WindowRec* w : AllWindowsLocked()) {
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
  const RemoteWindow* r = FindRemoteLocked(hwnd);
  if (!r) return FALSE;
  // Copied so that the lock can be released before the other process is asked; the pointer is good
  // only while mu is held.
  const RemoteWindow remote = *r;
  lk.unlock();
  return IsRemoteAlive(remote.pid, remote.hwnd) ? TRUE : FALSE;
}

// --- tree ---

BOOL IsChild(HWND parent, HWND hwnd) {
  // Matches at any depth, but a window is not its own child and owner links do not count.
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
  // An owner is reported only for a WS_POPUP window; other top-level windows give null even if
  // they have one.
  return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) return nullptr;
  if (flags == GA_PARENT) return w->parent;
  HWND root = TopLevelOfLocked(hwnd);
  // Climbs from the root through owner links. Any flag other than GA_PARENT and GA_ROOTOWNER is
  // answered with the plain root.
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
    // Walks up from the new parent. Meeting the child on the way, or at once when both are the
    // same window, would close a loop that the parent walks in this file could never leave.
    for (WindowRec* a = p; a; a = a->parent ? FindLocked(a->parent) : nullptr)
      if (a == w) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
    // The old parent must repaint the area the child covered. This comes before the relinking,
    // while w->parent and the rect still refer to it.
    if (w->parent) {
      if (WindowRec* op = FindLocked(w->parent)) InvalidateLocked(*op, &w->rect, true, true);
    }
    old = w->parent;
    Unlink(*w);
    w->parent = newParent;
    // A window with a parent has neither owner nor surface, and one that becomes top-level needs a
    // surface. The style bits are left for the caller to change.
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
  // Null is also the result for a window that was top-level before, so it does not by itself mean
  // failure.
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

// Searches direct children only; if several share the id, the frontmost wins.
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
    // A container is replaced by its contents and is not a stop itself.
    if (w->exStyle & WS_EX_CONTROLPARENT) TabOrder(c, out);
    else out.push_back(c);
  }
}

// The next eligible window after `control` in tab order, wrapping; with `inGroup` only inside the
// control's group (from the nearest WS_GROUP window at or before it to the next one).
HWND NextItem(HWND dialog, HWND control, BOOL previous, bool (*eligible)(const WindowRec&), bool inGroup = false) {
  std::lock_guard lk(S().mu);
  if (!FindLocked(dialog)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  std::vector<HWND> order;
  TabOrder(dialog, order);
  if (inGroup) {
    // With order [A, B, C, D], where A and D carry WS_GROUP, and control C, the search runs back
    // to A and stops before D, leaving [A, B, C]. A control outside the order leaves the list
    // whole.
    auto at = std::find(order.begin(), order.end(), control);
    if (at != order.end()) {
      auto grouped = [](HWND h) { return (FindLocked(h)->style & WS_GROUP) != 0; };
      auto first = at;
      while (first != order.begin() && !grouped(*first)) --first;
      auto end = at + 1;
      while (end != order.end() && !grouped(*end)) ++end;
      order = std::vector<HWND>(first, end);
    }
  }
  if (order.empty()) return nullptr;
  // Reversing the list lets one forward search serve both directions.
  if (previous) std::reverse(order.begin(), order.end());
  auto start = std::find(order.begin(), order.end(), control);
  size_t n = order.size();
  // An unknown or null control counts as the last position, so the search starts at index 0. With
  // n = 3 and i0 = 2 the indexes tried are 0, 1, 2; the starting control comes last.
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
  return NextItem(dialog, control, previous, [](const WindowRec&) { return true; }, true);
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> all;
  {
    std::lock_guard lk(S().mu);
    WindowRec* p = FindLocked(parent);
    if (!p) return FALSE;
    // Handles are gathered first so the callback runs without the lock and may create or destroy
    // windows. Those destroyed meanwhile are skipped.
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

// A null argument matches anything. Titles must match exactly, including case, and the frontmost
// match wins; windows being destroyed are passed over.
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
  // An atom is looked up among this process's classes only, so just real names go on to the remote
  // search.
  if (className && IsAtom(className)) return nullptr;
  return FindRemoteWindow(className, windowName);
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  std::lock_guard lk(S().mu);
  if (WindowRec* w = FindLocked(hwnd)) {
    if (processId) *processId = static_cast<DWORD>(getpid());
    return w->threadId;
  }
  if (const RemoteWindow* r = FindRemoteLocked(hwnd)) {
    if (processId) *processId = r->pid;
    return r->threadId;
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
    // Going through LONG sign-extends the 32-bit style, so 0x80000000 comes back as -2147483648.
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    case GWLP_ID: return w->id;
    case GWLP_USERDATA: return w->userData;
  }
  // The index is a byte offset and the full 8 bytes must fit: with 16 extra bytes, 8 is accepted
  // and 9 is refused. It need not be aligned, which is why memcpy is used.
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
      // Dropping the layered style also forgets that layering was set up, so adding the bit again
      // does not revive the old state.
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
      // Changes the owner of a top-level window only; a child keeps its parent, which SetParent is
      // there to change.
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
  // Styles are bit masks, so they are widened without sign extension, while values for other
  // indexes keep their sign.
  if (index == GWL_STYLE || index == GWL_EXSTYLE) v = static_cast<LONG_PTR>(static_cast<DWORD>(value));
  return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, v));
}

// --- texts ---

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The text travels as a message, so the window procedure decides what is stored. Null is sent as
  // an empty string.
  return Send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L"")) ? TRUE : FALSE;
}

int GetWindowTextW(HWND hwnd, LPWSTR text, int maxCount) {
  if (!text || maxCount <= 0) return 0;
  // Terminated up front, so the caller has an empty string even if the handle turns out to be
  // invalid.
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

