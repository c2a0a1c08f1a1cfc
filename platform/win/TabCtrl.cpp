// TabCtrl.cpp: the "SysTabControl32" class: items, fixed or measured tab sizes, selection by
// click with TCN_SELCHANGING / TCN_SELCHANGE to the parent, WM_NOTIFY sent to the control passed
// on to its parent, and the up-down child that scrolls tabs that do not fit.
#include "platform/win/TabCtrl.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/CommCtrl.h"
#include "platform/win/SystemClass_private.h"
#include "platform/win/WinTrace_private.h"

namespace {

// Implements the tab control as a window procedure over a TabState whose pointer sits in the
// window's extra bytes. Messages change the state, then Changed or InvalidateRect brings the view
// up to date. Painting, hit testing and item rectangles all take their geometry from Layout, which
// is computed anew each time, so they agree with one another. The up-down child keeps no state and
// only sends WM_HSCROLL back, which moves the first shown tab. CTabCtrl is a thin wrapper that
// sends the same messages.
struct Tab {
  std::wstring text;
  LPARAM param = 0;
};

// The control's state, owned by its window (extra bytes) from WM_NCCREATE to WM_NCDESTROY.
struct TabState {
  std::vector<Tab> tabs;
  // Index into tabs, or -1 for none. Inserting and deleting adjust it so that it stays on the same
  // tab.
  int selection = -1;
  int first = 0;  // first tab shown while they are scrolled
  // The size set by TCM_SETITEMSIZE. A zero width or height means none was given, and the measured
  // width or the default height is used.
  SIZE itemSize{0, 0};
  HWND upDown = nullptr;
};

// Null before WM_NCCREATE and after WM_NCDESTROY.
TabState* StateOf(HWND h) { return reinterpret_cast<TabState*>(GetWindowLongPtrW(h, 0)); }

bool Fixed(HWND h) { return (GetWindowLongW(h, GWL_STYLE) & TCS_FIXEDWIDTH) != 0; }

// A set width is exact with TCS_FIXEDWIDTH and a minimum without it. For example, text 40 wide
// gives 52 with the padding, and a set width of 60 raises that to 60.
int TabWidth(HWND h, const TabState& s, const Tab& t) {
  if (Fixed(h) && s.itemSize.cx > 0) return s.itemSize.cx;
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SIZE ext{0, 0};
  GetTextExtentPoint32W(dc, t.text.c_str(), static_cast<int>(t.text.size()), &ext);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  return std::max<int>(s.itemSize.cx, ext.cx + 12);
}

int TabHeight(const TabState& s) { return s.itemSize.cy > 0 ? s.itemSize.cy : 20; }

// Item rectangles of every tab, the scrolled-out ones to the left of 0.
std::vector<RECT> Layout(HWND h, const TabState& s) {
  std::vector<RECT> out;
  int x = 0;
  for (size_t i = 0; i < s.tabs.size(); ++i) {
    const int w = TabWidth(h, s, s.tabs[i]);
    out.push_back(RECT{x, 0, x + w, TabHeight(s)});
    x += w;
  }
  // Moves the first shown tab to x = 0. With widths 50, 60 and 70 and first = 1 the shift is 50,
  // and the tabs lie at -50 to 0, 0 to 60 and 60 to 130.
  const int shift = s.first < static_cast<int>(out.size()) && s.first > 0 ? out[static_cast<size_t>(s.first)].left : 0;
  for (RECT& r : out) OffsetRect(&r, -shift, 0);
  return out;
}

// Shows the up-down child when the tabs are wider than the control, hides it otherwise.
void UpdateUpDown(HWND h, TabState& s) {
  RECT client{};
  GetClientRect(h, &client);
  const std::vector<RECT> rects = Layout(h, s);
  // Measured from the first tab's left edge to the last one's right, so scrolling does not change
  // it: in the example at Layout it is 130 - (-50) = 180.
  const int total = rects.empty() ? 0 : static_cast<int>(rects.back().right - rects.front().left);
  const bool needed = total > client.right || s.first > 0;
  if (needed && !s.upDown) {
    const int hgt = TabHeight(s);
    // Two square halves at the right end of the tab row: with a tab height of 20 and a client
    // width of 200 the child starts at 160 and is 40 wide.
    s.upDown = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE, client.right - 2 * hgt, 0, 2 * hgt, hgt, h,
                               nullptr, nullptr, nullptr);
  } else if (!needed && s.upDown && (GetWindowLongW(s.upDown, GWL_STYLE) & WS_VISIBLE)) {
    ShowWindow(s.upDown, SW_HIDE);
  }
}

// For changes that can alter the tabs' total width; a mere change of selection only invalidates.
void Changed(HWND h, TabState& s) {
  UpdateUpDown(h, s);
  InvalidateRect(h, nullptr, TRUE);
}

// Sent, not posted, so hdr can live on the stack and the parent's answer comes back to the caller.
// Without a parent the answer is 0, which the click handler takes as consent.
LRESULT Notify(HWND h, UINT code) {
  HWND parent = GetParent(h);
  if (!parent) return 0;
  NMHDR hdr{h, static_cast<UINT_PTR>(GetDlgCtrlID(h)), code};
  return SendMessageW(parent, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID(h)), reinterpret_cast<LPARAM>(&hdr));
}

int HitTest(HWND h, const TabState& s, TCHITTESTINFO* info) {
  if (!info) return -1;
  const std::vector<RECT> rects = Layout(h, s);
  // Starts at the first shown tab, so the ones scrolled out to the left are never hit.
  for (size_t i = static_cast<size_t>(std::max(0, s.first)); i < rects.size(); ++i) {
    if (PtInRect(&rects[i], info->pt)) {
      info->flags = TCHT_ONITEM;
      return static_cast<int>(i);
    }
  }
  info->flags = TCHT_NOWHERE;
  return -1;
}

void Paint(HWND h, TabState& s) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(h, &ps);
  RECT client{};
  GetClientRect(h, &client);
  HBRUSH back = CreateSolidBrush(RGB(240, 240, 240));
  FillRect(dc, &client, back);
  DeleteObject(back);
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  const std::vector<RECT> rects = Layout(h, s);
  for (size_t i = 0; i < rects.size(); ++i) {
    RECT r = rects[i];
    // A tab scrolled out ends at or left of 0 and has nothing to draw.
    if (r.right <= 0) continue;
    HBRUSH face = CreateSolidBrush(static_cast<int>(i) == s.selection ? RGB(255, 255, 255) : RGB(212, 212, 212));
    FillRect(dc, &r, face);
    DeleteObject(face);
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    DrawTextW(dc, s.tabs[i].text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  SelectObject(dc, oldFont);
  EndPaint(h, &ps);
}

LRESULT GetItem(const TabState& s, int index, TCITEMW* tab) {
  if (!tab || index < 0 || index >= static_cast<int>(s.tabs.size())) return FALSE;
  const Tab& t = s.tabs[static_cast<size_t>(index)];
  if ((tab->mask & TCIF_TEXT) && tab->pszText && tab->cchTextMax > 0) {
    // One place is kept for the terminator: with cchTextMax of 4, "Video" is returned as "Vid".
    const size_t n = std::min(t.text.size(), static_cast<size_t>(tab->cchTextMax - 1));
    std::copy_n(t.text.c_str(), n, tab->pszText);
    tab->pszText[n] = 0;
  }
  if (tab->mask & TCIF_PARAM) tab->lParam = t.param;
  return TRUE;
}

LRESULT CALLBACK TabProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  // The state is created here, as WM_NCCREATE comes before the messages that need it.
  if (m == WM_NCCREATE) SetWindowLongPtrW(h, 0, reinterpret_cast<LONG_PTR>(new TabState));
  TabState* s = StateOf(h);
  // Some messages arrive outside the state's life, such as WM_GETMINMAXINFO before WM_NCCREATE,
  // and get the default handling.
  if (!s) return DefWindowProcW(h, m, wp, lp);
  if (m >= TCM_FIRST && m < TCM_FIRST + 0x100)
    WIN_TRACE("tab control %p: TCM %#x(%#lx, %#lx)", static_cast<void*>(h), m - TCM_FIRST, static_cast<unsigned long>(wp),
              static_cast<unsigned long>(lp));
  switch (m) {
    case WM_NCDESTROY:
      // The slot is cleared before the delete, so a later message finds null and not a freed
      // state.
      SetWindowLongPtrW(h, 0, 0);
      delete s;
      return DefWindowProcW(h, m, wp, lp);
    case TCM_GETITEMCOUNT:
      return static_cast<LRESULT>(s->tabs.size());
    case TCM_INSERTITEMW: {
      auto* tab = reinterpret_cast<const TCITEMW*>(lp);
      if (!tab) return -1;
      // Positions out of range are clamped rather than refused: with three tabs, 9 appends at 3
      // and -1 inserts at 0. The position actually used is returned.
      const int at = std::clamp(static_cast<int>(wp), 0, static_cast<int>(s->tabs.size()));
      Tab t;
      if ((tab->mask & TCIF_TEXT) && tab->pszText) t.text = tab->pszText;
      if (tab->mask & TCIF_PARAM) t.param = tab->lParam;
      s->tabs.insert(s->tabs.begin() + at, t);
      // With nothing selected, tab 0 becomes the selection, wherever the new tab went. Otherwise
      // the index moves up when the new tab lands at or before it: selection 1 and an insert at 0
      // give 2.
      if (s->selection < 0) s->selection = 0;
      else if (s->selection >= at && s->tabs.size() > 1) ++s->selection;
      Changed(h, *s);
      return at;
    }
    case TCM_SETITEMW: {
      auto* tab = reinterpret_cast<const TCITEMW*>(lp);
      const int i = static_cast<int>(wp);
      if (!tab || i < 0 || i >= static_cast<int>(s->tabs.size())) return FALSE;
      if ((tab->mask & TCIF_TEXT) && tab->pszText) s->tabs[static_cast<size_t>(i)].text = tab->pszText;
      if (tab->mask & TCIF_PARAM) s->tabs[static_cast<size_t>(i)].param = tab->lParam;
      Changed(h, *s);
      return TRUE;
    }
    case TCM_GETITEMW:
      return GetItem(*s, static_cast<int>(wp), reinterpret_cast<TCITEMW*>(lp));
    case TCM_DELETEITEM: {
      const int i = static_cast<int>(wp);
      if (i < 0 || i >= static_cast<int>(s->tabs.size())) return FALSE;
      s->tabs.erase(s->tabs.begin() + i);
      // Deleting the selected tab leaves none selected and does not pick a neighbour. Deleting one
      // before it moves the index down by one.
      if (s->selection == i) s->selection = -1;
      else if (s->selection > i) --s->selection;
      // Keeps first on an existing tab, or at 0 when none are left; Layout would otherwise drop
      // the shift.
      s->first = std::min(s->first, std::max(0, static_cast<int>(s->tabs.size()) - 1));
      Changed(h, *s);
      return TRUE;
    }
    case TCM_DELETEALLITEMS:
      s->tabs.clear();
      s->selection = -1;
      s->first = 0;
      Changed(h, *s);
      return TRUE;
    case TCM_GETITEMRECT: {
      auto* out = reinterpret_cast<RECT*>(lp);
      const int i = static_cast<int>(wp);
      if (!out || i < 0 || i >= static_cast<int>(s->tabs.size())) return FALSE;
      *out = Layout(h, *s)[static_cast<size_t>(i)];
      return TRUE;
    }
    case TCM_GETCURSEL:
      return s->selection;
    // Answers the previous selection, or -1 for an index out of range, which changes nothing. The
    // parent is not notified; only a click does that.
    case TCM_SETCURSEL: {
      const int i = static_cast<int>(wp);
      if (i < 0 || i >= static_cast<int>(s->tabs.size())) return -1;
      const int old = s->selection;
      s->selection = i;
      InvalidateRect(h, nullptr, TRUE);
      return old;
    }
    case TCM_HITTEST:
      return HitTest(h, *s, reinterpret_cast<TCHITTESTINFO*>(lp));
    case TCM_SETITEMSIZE: {
      // Packed the way the size came in, width in the low word, so that CTabCtrl::SetItemSize can
      // unpack it.
      const LRESULT old = MAKELPARAM(s->itemSize.cx, s->itemSize.cy);
      s->itemSize = SIZE{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
      Changed(h, *s);
      return old;
    }
    case WM_SIZE:
      UpdateUpDown(h, *s);
      return 0;
    case WM_HSCROLL:  // from the up-down child: one tab left or right
      if (reinterpret_cast<HWND>(lp) == s->upDown) {
        const int last = std::max(0, static_cast<int>(s->tabs.size()) - 1);
        // Stops at both ends: with three tabs first stays within 0 to 2, so the last tab can be
        // scrolled to the left edge.
        s->first = std::clamp(s->first + (LOWORD(wp) == SB_LINERIGHT ? 1 : -1), 0, last);
        InvalidateRect(h, nullptr, TRUE);
      }
      return 0;
    case WM_LBUTTONDOWN: {
      TCHITTESTINFO info{{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, 0};
      const int i = HitTest(h, *s, &info);
      // A click on the selected tab sends nothing. A nonzero answer to TCN_SELCHANGING keeps the
      // old selection, and TCN_SELCHANGE follows only after the index has changed, so the parent
      // reads the new one.
      if (i >= 0 && i != s->selection && !Notify(h, TCN_SELCHANGING)) {
        s->selection = i;
        InvalidateRect(h, nullptr, TRUE);
        Notify(h, TCN_SELCHANGE);
      }
      return 0;
    }
    case WM_NOTIFY:  // what the control is told is its parent's business
      if (HWND parent = GetParent(h)) return SendMessageW(parent, WM_NOTIFY, wp, lp);
      return 0;
    case WM_PAINT:
      Paint(h, *s);
      return 0;
    case WM_ERASEBKGND:
      // Paint fills the whole client area itself; reporting the erase as done avoids flicker.
      return TRUE;
    default:
      return DefWindowProcW(h, m, wp, lp);
  }
}

// The up-down child: its left half scrolls the tabs back, its right half on.
LRESULT CALLBACK UpDownProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_LBUTTONDOWN: {
      RECT r{};
      GetClientRect(h, &r);
      // In a child 40 wide, x = 15 scrolls back and x = 20 scrolls on.
      const WORD code = GET_X_LPARAM(lp) < r.right / 2 ? SB_LINELEFT : SB_LINERIGHT;
      // The child's own handle goes in lParam, by which TabProc recognises the sender.
      if (HWND parent = GetParent(h)) SendMessageW(parent, WM_HSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(h));
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(h, &ps);
      RECT r{};
      GetClientRect(h, &r);
      FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
      RECT half{r.left, r.top, r.right / 2, r.bottom};
      FrameRect(dc, &half, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
      OffsetRect(&half, r.right / 2, 0);
      FrameRect(dc, &half, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
      EndPaint(h, &ps);
      return 0;
    }
    default:
      return DefWindowProcW(h, m, wp, lp);
  }
}

// A static object registers both classes during static initialization. The tab class asks for one
// pointer of extra bytes, the slot StateOf reads; the up-down class needs none.
struct Registration {
  Registration() {
    zplatform::win::detail::RegisterSystemClass(WC_TABCONTROLW, TabProc, sizeof(LONG_PTR));
    zplatform::win::detail::RegisterSystemClass(UPDOWN_CLASSW, UpDownProc, 0);
  }
} g_registration;

}  // namespace

// --- CTabCtrl ---

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // WS_CHILD is added whatever style the caller passes.
  return CWnd::Create(WC_TABCONTROLW, nullptr, style | WS_CHILD, rect, parent, id);
}

LONG CTabCtrl::InsertItem(int item, LPCWSTR text) {
  TCITEMW tab{};
  tab.mask = TCIF_TEXT;
  // TCITEMW has a non-const text pointer because it also serves for reading items. TabProc only
  // copies from it on insertion, so the caller's text is not written to.
  tab.pszText = const_cast<LPWSTR>(text ? text : L"");
  return InsertItem(item, &tab);
}

LONG CTabCtrl::InsertItem(int item, TCITEMW* tab) {
  // A negative index survives the trip through WPARAM, as TabProc casts it back to int before
  // checking or clamping it.
  return static_cast<LONG>(SendMessage(TCM_INSERTITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(tab)));
}

BOOL CTabCtrl::GetItem(int item, TCITEMW* tab) const {
  return static_cast<BOOL>(SendMessage(TCM_GETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(tab)));
}

BOOL CTabCtrl::DeleteItem(int item) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(item))); }
BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
int CTabCtrl::GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }

BOOL CTabCtrl::GetItemRect(int item, LPRECT rect) const {
  return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(rect)));
}

int CTabCtrl::GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
int CTabCtrl::SetCurSel(int item) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(item))); }

int CTabCtrl::HitTest(TCHITTESTINFO* info) const {
  return static_cast<int>(SendMessage(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}

CSize CTabCtrl::SetItemSize(CSize size) {
  const auto old = static_cast<DWORD>(SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy)));
  // Each half comes back as an unsigned 16-bit value, the size in force before the call.
  return CSize(LOWORD(old), HIWORD(old));
}

void CTabCtrl::DrawItem(LPDRAWITEMSTRUCT) {}
