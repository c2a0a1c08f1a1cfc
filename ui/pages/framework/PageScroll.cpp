// PageScroll.cpp: the page base's scroll rows and their animation, the vertical placing of
// controls by their descriptions, and the page scroll bars.
#include "ui/pages/framework/PageScroll.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "app/config/MorlConfigure.h"
#include "app/skin/UiCtrlList.h"
#include "engine/control/MorlControl.h"
#include "platform/sys/Environment.h"
#include "platform/win/Wnd.h"
#include "ui/controls/MorlScrollCtrl.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/VideoWnd.h"

namespace {

// Scrolls rows of controls through a vertical band, places controls relative to each other and
// runs the page's two scroll bars. Positions are kept in design units in the control descriptions,
// and ScaleRect converts them whenever a window is moved or repainted. Rows are added first, then
// SetScrollAreaBottom closes the band and shows the rows that fit. A scroll call merely picks an
// anchor row and a direction and starts the timer; OnScrollTimer does the moving, step by step,
// until the anchor's top meets the band's top.
constexpr int kScrollStep = 45;
// The timer is stopped and set anew on each tick, so this is the pause between steps.
constexpr UINT kScrollPeriodMs = 30;
constexpr UINT kPageScrollBarId = 3729;
constexpr int kPlaceGap = 10;

CRect DesignRectOf(const UiCtrlDesc& desc) {
  return CRect(desc.x, desc.y, desc.x + desc.width, desc.y + desc.height);
}

bool IsShown(const CWnd* wnd) { return wnd != nullptr && wnd->GetSafeHwnd() != nullptr && wnd->IsWindowVisible(); }

// Accepts a control that is null or has no window yet, so rows can be shown or hidden before their
// windows exist.
void ShowCtrlWnd(CWnd* wnd, int cmdShow) {
  if (wnd != nullptr && wnd->GetSafeHwnd() != nullptr) wnd->ShowWindow(cmdShow);
}

}  // namespace

// --- PageScrollRow ---

void PageScrollRow::Show(int cmdShow) const {
  // A main row and its companions are shown or hidden together.
  ShowCtrlWnd(pCtrl, cmdShow);
  for (const PageScrollRow* companion : companions) ShowCtrlWnd(companion->pCtrl, cmdShow);
}

// --- CMorlPage: scroll rows ---

void CMorlPage::AddScrollRow(UINT id, const std::vector<UINT>& companions) {
  auto makeRow = [this](UINT ctrlId, PageScrollRow* parent) {
    auto row = std::make_unique<PageScrollRow>();
    row->pCtrl = GetCtrl(ctrlId);
    row->pParent = parent;
    row->nDescIndex = m_pCtrlList ? m_pCtrlList->FindCtrlIndex(static_cast<int>(ctrlId)) : -1;
    if (const UiCtrlDesc* desc = m_pCtrlList ? m_pCtrlList->GetAt(row->nDescIndex) : nullptr) {
      row->rcDesign = DesignRectOf(*desc);
    }
    row->rcCurrent = row->rcDesign;
    PageScrollRow* raw = row.get();
    // The store owns the rows. Since it holds pointers, the raw pointer returned stays valid when
    // the vector grows.
    m_ScrollRowStore.push_back(std::move(row));
    return raw;
  };
  PageScrollRow* main = makeRow(id, nullptr);
  // m_ScrollRows lists what moves, companions included; m_MainScrollRows lists what is counted,
  // anchored and tested against the band.
  m_ScrollRows.push_back(main);
  m_MainScrollRows.push_back(main);
  for (UINT companionId : companions) {
    PageScrollRow* companion = makeRow(companionId, main);
    main->companions.push_back(companion);
    // The main row's rectangle grows to cover its companions: 100 to 140 joined with 90 to 150
    // becomes 90 to 150. The group therefore counts as visible only when it fits as a whole.
    main->rcCurrent.UnionRect(&main->rcCurrent, &companion->rcDesign);
    // The main control listed as its own companion must move once per step, not twice.
    if (companionId != id) m_ScrollRows.push_back(companion);
  }
  const CRect& r = main->rcCurrent;
  // A row with a negative edge is still added but does not widen the band.
  if (r.left < 0 || r.top < 0 || r.right < 0 || r.bottom < 0) return;
  // The band grows with the rows on three sides; its bottom comes from SetScrollAreaBottom.
  m_rcScrollArea.left = std::min(m_rcScrollArea.left, r.left);
  m_rcScrollArea.right = std::max(m_rcScrollArea.right, r.right);
  m_rcScrollArea.top = std::min(m_rcScrollArea.top, r.top);
}

void CMorlPage::ClearScrollRows() {
  // A running animation would step rows that are gone.
  if (m_nScrollTimer != 0) KillTimer(PAGE_TIMER_SCROLL);
  m_nScrollTimer = 0;
  m_nScrollStep = 0;
  // These lists point into the store, so they are emptied before it is.
  m_ScrollRows.clear();
  m_MainScrollRows.clear();
  m_ScrollRowStore.clear();
  m_nScrollAnchor = -1;
  m_pScrollFocusRow = nullptr;
  ResetScrollRows();
}

void CMorlPage::SetScrollAreaBottom(int bottom) {
  m_rcScrollArea.bottom = bottom;
  // Row 0 is a starting value; UpdateScrollRows moves it on to the last row that fits.
  m_nScrollAnchor = m_MainScrollRows.empty() ? -1 : 0;
  UpdateScrollRows();
}

void CMorlPage::UpdateScrollRows() {
  for (size_t i = 0; i < m_MainScrollRows.size(); ++i) {
    const PageScrollRow* row = m_MainScrollRows[i];
    // A row that is only partly inside is hidden: in a band from 100 to 400, a row from 380 to 420
    // does not show.
    if (row->rcCurrent.top < m_rcScrollArea.top || row->rcCurrent.bottom > m_rcScrollArea.bottom) {
      row->Show(SW_HIDE);
    } else {
      row->Show(SW_SHOW);
      // Overwritten by each later row that fits, so the anchor ends as the last visible one. If
      // none fits, it stays as it was.
      m_nScrollAnchor = static_cast<int>(i);
    }
  }
}

void CMorlPage::ScrollDown(BOOL notWhileScrolling) {
  // With the flag set, a request during a running animation is dropped; without it, the animation
  // gets a new target.
  if (m_nScrollTimer != 0 && notWhileScrolling) return;
  if (m_MainScrollRows.empty() || m_nScrollAnchor < 0) return;
  const int count = static_cast<int>(m_MainScrollRows.size());
  int target = m_nScrollAnchor;
  for (int i = m_nScrollAnchor + 1; i < count; ++i) {
    // The target is the first row after the anchor that sticks out below, and it is brought to the
    // band's top. In a band from 100 to 300 with rows of 60 at 100, 160, 220 and 280, the anchor
    // is the third row; the fourth ends at 340 and becomes the target, so everything moves up by
    // 180.
    if (m_MainScrollRows[static_cast<size_t>(i)]->rcCurrent.bottom > m_rcScrollArea.bottom) {
      target = i;
      break;
    }
  }
  // No later row sticks out below, so there is nothing to scroll to.
  if (target == m_nScrollAnchor) return;
  m_nScrollAnchor = target;
  m_nScrollStep = -kScrollStep;
  m_nScrollTimer = static_cast<UINT>(SetTimer(PAGE_TIMER_SCROLL, kScrollPeriodMs));
}

void CMorlPage::ScrollUp(BOOL notWhileScrolling) {
  if (m_nScrollTimer != 0 && notWhileScrolling) return;
  if (m_MainScrollRows.empty() || m_nScrollAnchor < 0) return;
  int target = m_nScrollAnchor;
  for (int i = m_nScrollAnchor - 1; i >= 0; --i) {
    // Walking back from the anchor passes the visible rows and stops at the nearest one above the
    // band, which is then brought to the band's top.
    if (m_MainScrollRows[static_cast<size_t>(i)]->rcCurrent.top < m_rcScrollArea.top) {
      target = i;
      break;
    }
  }
  if (target == m_nScrollAnchor) return;
  m_nScrollAnchor = target;
  m_nScrollStep = kScrollStep;
  m_nScrollTimer = static_cast<UINT>(SetTimer(PAGE_TIMER_SCROLL, kScrollPeriodMs));
}

BOOL CMorlPage::ScrollToFirstRow() {
  // FALSE means that nothing needs to move: there are no rows, or the first is already at or below
  // the band's top.
  if (m_MainScrollRows.empty() || m_MainScrollRows.front()->rcCurrent.top >= m_rcScrollArea.top) return FALSE;
  // The animation steps until its anchor row reaches the band's top, however far that is.
  if (m_nScrollTimer != 0) KillTimer(PAGE_TIMER_SCROLL);
  m_nScrollAnchor = 0;
  m_nScrollStep = kScrollStep;
  m_nScrollTimer = static_cast<UINT>(SetTimer(PAGE_TIMER_SCROLL, kScrollPeriodMs));
  return TRUE;
}

void CMorlPage::SetScrollFocusRow(UINT id) {
  m_pScrollFocusRow = nullptr;
  for (PageScrollRow* row : m_ScrollRows) {
    // Companions can be chosen too. An id that is not found leaves no row waiting for the focus.
    if (row->pCtrl != nullptr && static_cast<UINT>(row->pCtrl->GetDlgCtrlID()) == id) m_pScrollFocusRow = row;
  }
}

void CMorlPage::OnScrollTimer() {
  KillTimer(PAGE_TIMER_SCROLL);
  // Zero marks the animation as idle; it becomes nonzero again at the end if another step is
  // needed.
  m_nScrollTimer = 0;
  if (m_nScrollAnchor < 0 || m_nScrollAnchor >= static_cast<int>(m_MainScrollRows.size()) || m_nScrollStep == 0) return;
  const PageScrollRow* target = m_MainScrollRows[static_cast<size_t>(m_nScrollAnchor)];
  const int areaTop = m_rcScrollArea.top;
  const int areaBottom = m_rcScrollArea.bottom;
  int step = m_nScrollStep;
  bool last = false;
  // The last step is cut so that the anchor lands exactly on the band's top. With the top at 100
  // and the anchor at 40, a step of 45 gives 85; another would reach 130, so it becomes 15 and
  // ends the animation.
  if ((step < 0 && target->rcCurrent.top + step <= areaTop) || (step > 0 && target->rcCurrent.top + step >= areaTop)) {
    step = areaTop - target->rcCurrent.top;
    last = true;
  }
  CWnd* frame = GetFrameWnd();
  auto moveRow = [&](PageScrollRow* row) {
    UiCtrlDesc* desc = m_pCtrlList ? m_pCtrlList->GetAt(row->nDescIndex) : nullptr;
    CRect scaled;
    if (desc != nullptr && frame != nullptr && frame->GetSafeHwnd() != nullptr) {
      ScaleRect(DesignRectOf(*desc), scaled);
      // Marks the old place for repainting, so it has to come before the description moves.
      frame->InvalidateRect(&scaled, TRUE);
    }
    // The row's rectangle moves even without a description, so the main rows keep their distances.
    row->rcCurrent.top += step;
    row->rcCurrent.bottom += step;
    if (desc == nullptr) return;
    desc->y += step;
    const CRect now = DesignRectOf(*desc);
    // Both rectangles must fit: the row's, which for a main row covers its companions, and the
    // control's own.
    const bool visible = row->rcCurrent.top >= areaTop && row->rcCurrent.bottom <= areaBottom && now.top >= areaTop &&
                         now.bottom <= areaBottom;
    CWnd* wnd = row->pCtrl;
    if (wnd == nullptr || wnd->GetSafeHwnd() == nullptr) return;
    ScaleRect(now, scaled);
    if (visible) {
      wnd->MoveWindow(&scaled, TRUE);
      if (!wnd->IsWindowVisible()) wnd->ShowWindow(SW_SHOW);
    } else {
      // Hidden before it is moved, so it is not drawn outside the band; a control coming into view
      // is moved first and then shown.
      if (wnd->IsWindowVisible()) wnd->ShowWindow(SW_HIDE);
      wnd->MoveWindow(&scaled, TRUE);
    }
  };
  // Rows moving up go first from the top, rows moving down from the bottom, so none crosses another.
  if (step < 0) {
    for (PageScrollRow* row : m_ScrollRows) moveRow(row);
  } else {
    for (auto it = m_ScrollRows.rbegin(); it != m_ScrollRows.rend(); ++it) moveRow(*it);
  }
  // Also moves the anchor from the row now at the top to the last one that fits, from which the
  // next ScrollDown searches.
  if (last) UpdateScrollRows();
  // The focus waits until the control is visible, possibly over several ticks, and is then given
  // once.
  if (m_pScrollFocusRow != nullptr && IsShown(m_pScrollFocusRow->pCtrl)) {
    m_pScrollFocusRow->pCtrl->SetFocus();
    m_pScrollFocusRow = nullptr;
  }
  if (frame != nullptr && frame->GetSafeHwnd() != nullptr) {
    CRect scaled;
    ScaleRect(m_rcScrollArea, scaled);
    frame->InvalidateRect(&scaled, TRUE);
  }
  // After the last step the timer stays off and m_nScrollTimer stays 0.
  if (!last) m_nScrollTimer = static_cast<UINT>(SetTimer(PAGE_TIMER_SCROLL, kScrollPeriodMs));
}

BOOL CMorlPage::GetScrollPosText(HWND wnd, CString& text) const {
  for (const PageScrollRow* row : m_ScrollRows) {
    if (row->pCtrl == nullptr || row->pCtrl->GetSafeHwnd() != wnd) continue;
    // A companion reports the position of its main row, so each control of the second of seven
    // rows gives "2 / 7".
    const PageScrollRow* main = row->pParent != nullptr ? row->pParent : row;
    const auto it = std::find(m_MainScrollRows.begin(), m_MainScrollRows.end(), main);
    if (it == m_MainScrollRows.end()) return FALSE;
    text.Format(L"%d / %d", static_cast<int>(it - m_MainScrollRows.begin()) + 1,
                static_cast<int>(m_MainScrollRows.size()));
    return TRUE;
  }
  return FALSE;
}

// --- CMorlPage: placing controls by their descriptions ---

BOOL CMorlPage::StackCtrls(const std::vector<UINT>& ids, int gap, BOOL visibleOnly) {
  if (!m_pCtrlList) return FALSE;
  bool any = false;
  int top = 0;
  for (UINT id : ids) {
    UiCtrlDesc* taken = nullptr;
    for (int i = 0; i < m_pCtrlList->GetCount() && taken == nullptr; ++i) {
      UiCtrlDesc* desc = m_pCtrlList->GetAt(i);
      if (desc->id != static_cast<int>(id)) continue;
      CWnd* wnd = GetCtrl(id);
      // A control without a window, or a hidden one when visibleOnly is set, is passed over and
      // leaves no hole in the stack.
      if (wnd == nullptr || (visibleOnly && !wnd->IsWindowVisible())) continue;
      taken = desc;
    }
    if (taken == nullptr) continue;
    // The first control found keeps its place and the others follow: at y 50 with height 30 and a
    // gap of 5, the next goes to 85. Only descriptions change here; no window is moved.
    if (any) taken->y = top;
    top = taken->y + taken->height + gap;
    any = true;
  }
  return any ? TRUE : FALSE;
}

BOOL CMorlPage::CopyCtrlTop(UINT id, UINT sourceId, BOOL move) {
  UiCtrlDesc* desc = m_pCtrlList ? m_pCtrlList->GetAt(m_pCtrlList->FindCtrlIndex(static_cast<int>(id))) : nullptr;
  const UiCtrlDesc* source =
      m_pCtrlList ? m_pCtrlList->GetAt(m_pCtrlList->FindCtrlIndex(static_cast<int>(sourceId))) : nullptr;
  // TRUE is returned here as well, so the result does not tell whether anything was copied.
  if (desc == nullptr || source == nullptr) return TRUE;
  desc->y = source->y;
  CWnd* wnd = GetCtrl(id);
  // The description has changed in any case; the window follows only when asked to and when it is
  // shown.
  if (move && IsShown(wnd)) {
    CRect scaled;
    ScaleRect(DesignRectOf(*desc), scaled);
    wnd->MoveWindow(&scaled, TRUE);
  }
  return TRUE;
}

BOOL CMorlPage::PlaceCtrlBelow(UINT id, UINT above, BOOL show, int& top) {
  CWnd* wnd = GetCtrl(id);
  UiCtrlDesc* desc = m_pCtrlList ? m_pCtrlList->GetAt(m_pCtrlList->FindCtrlIndex(static_cast<int>(id))) : nullptr;
  if (wnd == nullptr || desc == nullptr) return FALSE;
  // top links a series of calls: 0 on the first one takes the start from the control above, and
  // later calls continue where the previous one ended.
  if (top != 0) {
    desc->y = top;
  } else {
    const UiCtrlDesc* over =
        m_pCtrlList->GetAt(m_pCtrlList->FindCtrlIndex(static_cast<int>(above)));
    CWnd* overWnd = GetCtrl(above);
    if (over == nullptr) {
      top = desc->y;
    } else if (IsShown(overWnd)) {
      // With the upper control at 100 and 40 high, top becomes 150. A shown control 30 high then
      // moves it on to 190 for the next call.
      top = over->y + over->height + kPlaceGap;
    } else {
      // The upper control is hidden, so this one takes over its place.
      top = over->y;
    }
    desc->y = top;
  }
  if (show) {
    desc->visible = 1;
    wnd->ShowWindow(SW_SHOW);
    top += desc->height + kPlaceGap;
  } else {
    // A hidden control gets a position too but does not advance top, so the next control closes
    // the gap.
    desc->visible = 0;
    wnd->ShowWindow(SW_HIDE);
  }
  CRect scaled;
  ScaleRect(DesignRectOf(*desc), scaled);
  wnd->MoveWindow(&scaled, TRUE);
  return TRUE;
}

void CMorlPage::PlaceCtrlRelative(UINT id, UINT reference, int dx, int dy) {
  if (!m_pCtrlList) return;
  UiCtrlDesc* desc = m_pCtrlList->GetAt(m_pCtrlList->FindCtrlIndex(static_cast<int>(id)));
  const UiCtrlDesc* ref = m_pCtrlList->GetAt(m_pCtrlList->FindCtrlIndex(static_cast<int>(reference)));
  if (desc == nullptr || ref == nullptr) return;
  desc->x = ref->x + dx;
  desc->y = ref->y + dy;
  // The window is moved whether or not it is visible, unlike in CopyCtrlTop.
  if (CWnd* wnd = GetCtrl(id)) {
    CRect scaled;
    ScaleRect(DesignRectOf(*desc), scaled);
    wnd->MoveWindow(&scaled, TRUE);
  }
}

// --- CMorlPage: page scroll bars ---

CMorlScrollCtrl* CMorlPage::GetPageScrollBar(int style) const {
  // The page keeps ownership; the result is null for another style or a bar that has not been
  // enabled yet.
  return style == 1 ? m_pPageScroll1.get() : style == 2 ? m_pPageScroll2.get() : nullptr;
}

BOOL CMorlPage::EnablePageScrollBar(int style, BOOL show) {
  if (style != 1 && style != 2) {
    CString line;
    line.Format(L"[Error][%s] Not handle style = %d\n", L"CMorlPage::EnablePageScrollBar", style);
    OutputDebugStringW(line);
    return FALSE;
  }
  std::unique_ptr<CMorlScrollCtrl>& bar = style == 1 ? m_pPageScroll1 : m_pPageScroll2;
  if (!bar) bar = std::make_unique<CMorlScrollCtrl>(GetResHolder());
  CWnd* frame = GetFrameWnd();
  // The bar object can exist before the frame has a window. The call still returns TRUE then, and
  // a later one creates the bar's window.
  if (bar->GetSafeHwnd() == nullptr && frame != nullptr && frame->GetSafeHwnd() != nullptr) {
    bar->LoadImages();
    // The control is told its size in design units, while the window is created with the scaled
    // rectangle.
    bar->SetControlSize(m_rcPageScroll.Width(), m_rcPageScroll.Height());
    CRect scaled;
    ScaleRect(m_rcPageScroll, scaled);
    bar->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, scaled, frame, kPageScrollBarId);
  }
  if (bar->GetSafeHwnd() != nullptr) bar->ShowWindow(show ? SW_SHOW : SW_HIDE);
  return TRUE;
}

BOOL CMorlPage::SetScrollBarRange(const std::vector<UINT>& ids) {
  // Starts inside out, so the first described control replaces all four edges; if it stays that
  // way, no control was found.
  CRect all(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
  if (m_pCtrlList) {
    for (UINT id : ids) {
      const UiCtrlDesc* desc = m_pCtrlList->GetAt(m_pCtrlList->FindCtrlIndex(static_cast<int>(id)));
      if (desc == nullptr) continue;
      const CRect r = DesignRectOf(*desc);
      all.SetRect(std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                  std::max(all.bottom, r.bottom));
    }
  }
  if (all.left > all.right) return TRUE;  // none of the controls is described
  if (m_pPageScroll1) {
    // The range runs from the bar's top to the lowest control: a bottom of 900 and a bar top of
    // 150 give 750, with a line size of 7. If both bars exist, only this one is set.
    const int maximum = all.bottom - m_rcPageScroll.top;
    m_pPageScroll1->SetRange(0, maximum);
    m_pPageScroll1->SetLineSize(maximum / 100);
  } else if (m_pPageScroll2) {
    const int maximum = all.right - m_rcPageScroll.left;
    m_pPageScroll2->SetRange(0, maximum);
    m_pPageScroll2->SetLineSize(maximum / 100);
  }
  return TRUE;
}
