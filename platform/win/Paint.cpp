// Paint.cpp: invalidation, the update region of each window and the paint cycle.
// The update region is kept as its bounding rectangle, which is what rcPaint reports anyway.
#include "platform/win/WinUser.h"

#include <algorithm>
#include <functional>

#include "platform/win/WinTrace_private.h"
#include "platform/win/Window_private.h"

using namespace zplatform::win::detail;

namespace {

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Rectangles that do not meet give an inverted result, so callers must test it with Empty:
// {0,0,10,10} and {20,0,30,10} give left 20 and right 10.
RECT Intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Both must be non-empty: an all-zero rectangle would pull the result to the origin, hence
// InvalidateLocked's check of hasUpdate first.
RECT Union(const RECT& a, const RECT& b) {
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

RECT ClientOf(const WindowRec& w) { return RECT{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top}; }

bool IsSelfOrDescendantLocked(HWND h, HWND ancestor) {
  for (WindowRec* w = FindLocked(h); w; w = w->parent ? FindLocked(w->parent) : nullptr)
    if (w->hwnd == ancestor) return true;
  return false;
}

// Depth first, a window before its children. A hidden window cuts off its whole subtree, while a
// visible one that fails the other tests, such as the thread or the filter, is still searched
// below.
bool FindIn(HWND h, DWORD threadId, HWND filter, HWND* out) {
  WindowRec* w = FindLocked(h);
  if (!w || !(w->style & WS_VISIBLE)) return false;
  if ((w->hasUpdate || w->internalPaint) && !w->updatedLayered && w->threadId == threadId &&
      (!filter || IsSelfOrDescendantLocked(h, filter))) {
    *out = h;
    return true;
  }
  for (HWND c : w->children)
    if (FindIn(c, threadId, filter, out)) return true;
  return false;
}

// What remains must be one rectangle, so only a band across the full width or height at an edge is
// cut off: {0,0,100,100} less {0,0,100,40} leaves {0,40,100,100}. A corner or a hole changes
// nothing, and those pixels are painted again. Null also drops a pending internal paint; a
// rectangle does not.
void ValidateLocked(WindowRec& w, const RECT* rect) {
  if (!rect) {
    w.hasUpdate = false;
    w.erase = false;
    w.internalPaint = false;
    return;
  }
  if (!w.hasUpdate) return;
  RECT r = *rect;
  RECT& u = w.update;
  if (r.left <= u.left && r.right >= u.right) {
    if (r.top <= u.top && r.bottom >= u.bottom) {
      w.hasUpdate = false;
      w.erase = false;
      return;
    }
    if (r.top <= u.top && r.bottom > u.top) u.top = r.bottom;
    else if (r.bottom >= u.bottom && r.top < u.bottom) u.bottom = r.top;
  } else if (r.top <= u.top && r.bottom >= u.bottom) {
    if (r.left <= u.left && r.right > u.left) u.left = r.right;
    else if (r.right >= u.right && r.left < u.right) u.right = r.left;
  }
  if (Empty(u)) w.hasUpdate = false;
}

bool ChildrenByDefault(const WindowRec& w) { return !(w.style & WS_CLIPCHILDREN); }

// Sends WM_PAINT now to the window and, when asked, to its descendants that need it.
void PaintNow(HWND hwnd, bool children) {
  bool need = false;
  std::vector<HWND> kids;
  {
    // The state is copied and the lock let go before the send, because the handler needs it in
    // BeginPaint, perhaps on another thread. Each window is looked up afresh, since an earlier
    // handler may have destroyed it.
    std::lock_guard lk(S().mu);
    WindowRec* w = FindLocked(hwnd);
    if (!w || !IsVisibleLocked(*w)) return;
    need = w->hasUpdate || w->internalPaint;
    if (children) kids = w->children;
  }
  if (need) SendMessageW(hwnd, WM_PAINT, 0, 0);
  for (HWND c : kids) PaintNow(c, true);
}

}  // namespace

namespace zplatform::win::detail {

// Call with the state lock held; rect is in client coordinates and null means the whole client
// area. Visibility is not checked here, so a hidden window keeps its update until it is shown and
// FindIn can pick it.
void InvalidateLocked(WindowRec& w, const RECT* rect, bool erase, bool children) {
  RECT client = ClientOf(w);
  RECT r = rect ? Intersect(*rect, client) : client;
  if (Empty(r)) return;
  w.update = w.hasUpdate ? Union(w.update, r) : r;
  w.hasUpdate = true;
  w.erase = w.erase || erase;
  WakeLocked(*w.queue);
  if (!children) return;
  for (HWND c : w.children) {
    WindowRec* cw = FindLocked(c);
    RECT in = Intersect(r, cw->rect);
    if (Empty(in)) continue;
    // Child rectangles are in the parent's client coordinates: {0,0,20,20} against a child at
    // {10,10,30,30} meets in {10,10,20,20}, which is {0,0,10,10} to the child.
    RECT local{in.left - cw->rect.left, in.top - cw->rect.top, in.right - cw->rect.left, in.bottom - cw->rect.top};
    // Each level decides by its own style, so a WS_CLIPCHILDREN child is invalidated but its
    // children are not.
    InvalidateLocked(*cw, &local, erase, ChildrenByDefault(*cw));
  }
}

bool FindPaintWindowLocked(DWORD threadId, HWND filter, HWND* out) {
  for (HWND h : S().topLevels)
    if (FindIn(h, threadId, filter, out)) return true;
  return false;
}

}  // namespace zplatform::win::detail

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) { return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE); }

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (rect) *rect = w->hasUpdate ? w->update : RECT{0, 0, 0, 0};
  return w->hasUpdate ? TRUE : FALSE;
}

// Without RDW_INVALIDATE it paints only what is already owed, descendants included, whatever
// WS_CLIPCHILDREN says.
BOOL UpdateWindow(HWND hwnd) { return RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }

// A region argument counts as the whole window: regions belong to the drawing layer.
BOOL RedrawWindow(HWND hwnd, const RECT* update, HRGN region, UINT flags) {
  WIN_TRACE("RedrawWindow(%#x, %#x)", static_cast<unsigned>(FromHwnd(hwnd)), flags);
  if (region) WIN_WARN_ONCE("RedrawWindow takes a region as the whole window");
  std::vector<HWND> targets;
  {
    std::lock_guard lk(S().mu);
    if (!hwnd) {
      targets = S().topLevels;
    } else {
      if (!FindLocked(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
      }
      targets.push_back(hwnd);
    }
    if (region) update = nullptr;
    for (HWND h : targets) {
      WindowRec& w = *FindLocked(h);
      const bool children = (flags & RDW_ALLCHILDREN) ? true : (flags & RDW_NOCHILDREN) ? false : ChildrenByDefault(w);
      if (flags & RDW_INVALIDATE) InvalidateLocked(w, update, (flags & RDW_ERASE) != 0, children);
      if (flags & RDW_INTERNALPAINT) {
        w.internalPaint = true;
        WakeLocked(*w.queue);
      }
      if (flags & RDW_VALIDATE) {
        // A std::function so that it can call itself. Children are validated whole even when the
        // parent gets a rectangle, and the choice made for the top window holds for the entire
        // subtree.
        std::function<void(WindowRec&, const RECT*)> validate = [&](WindowRec& x, const RECT* r) {
          ValidateLocked(x, r);
          if (flags & RDW_NOERASE) x.erase = false;
          if (!children) return;
          for (HWND c : x.children) validate(*FindLocked(c), nullptr);
        };
        validate(w, update);
      }
      if (flags & RDW_NOINTERNALPAINT) w.internalPaint = false;
    }
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
    for (HWND h : targets) PaintNow(h, (flags & RDW_ALLCHILDREN) != 0);
  return TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  if (!ps) return nullptr;
  *ps = PAINTSTRUCT{};
  RECT paint{};
  bool erase = false;
  {
    std::lock_guard lk(S().mu);
    WindowRec* w = FindLocked(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    paint = w->hasUpdate ? w->update : RECT{0, 0, 0, 0};
    erase = w->erase;
    // Cleared before anything is drawn or sent, so an invalidation made during painting survives
    // and brings another WM_PAINT. For an internal paint alone the rectangle is {0,0,0,0}.
    w->hasUpdate = false;
    w->erase = false;
    w->internalPaint = false;
  }
  HideCaret(hwnd);
  ps->rcPaint = paint;
  ps->hdc = AcquireWindowDc(hwnd, &paint);
  ps->fErase = TRUE;
  if (erase) ps->fErase = SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ps->hdc), 0) ? FALSE : TRUE;
  return ps->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (!ps) return FALSE;
  if (ps->hdc) ReleaseWindowDc(ps->hdc);
  ShowCaret(hwnd);  // the DC's release told the screen what was drawn
  return TRUE;
}
