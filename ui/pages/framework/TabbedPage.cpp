// TabbedPage.cpp: the tabbed page base.
#include "ui/pages/framework/TabbedPage.h"

#include "app/skin/ResHolder.h"
#include "app/skin/UiCtrlList.h"
#include "platform/win/TabCtrl.h"
#include "ui/controls/CommonControl.h"
#include "ui/controls/TabBar.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageLinker.h"

namespace {

constexpr UINT kUp = 38, kDown = 40;
constexpr UINT kScrollUpButton = 3880, kScrollDownButton = 3881;

// By aspect class 0 (5:4), 1 (4:3), 2 (16:9), 3 (16:10).
constexpr RECT kTabBarRects[4] = {{400, 250, 1200, 300}, {400, 234, 1200, 284}, {400, 176, 1200, 226}, {400, 195, 1200, 245}};

CRect DescRect(const UiCtrlDesc& d) { return CRect(d.x, d.y, d.x + d.width, d.y + d.height); }

}  // namespace

CMorlTabbedPage::CMorlTabbedPage(const int* pageId, CPageLinker* linker) : CMorlPage(*pageId, linker) {
  m_rcTabBar = kTabBarRects[zanti::pages::PageAspectIndex(*this)];
}

CMorlTabbedPage::~CMorlTabbedPage() { DestroyTabCtrls(); }

template <typename Fn>
auto CMorlTabbedPage::WithCtrlList(CUiCtrlList* list, Fn fn) {
  if (list == nullptr) return fn();
  // The tab list stays the tab descriptions'; the page's own goes back afterwards.
  std::unique_ptr<CUiCtrlList> own = std::move(m_pCtrlList);
  m_pCtrlList.reset(list);
  struct Restore {
    CMorlTabbedPage* page;
    std::unique_ptr<CUiCtrlList>& own;
    ~Restore() {
      static_cast<void>(page->m_pCtrlList.release());  // borrowed: the tab descriptions own it
      page->m_pCtrlList = std::move(own);
    }
  } restore{this, own};
  return fn();
}

CUiCtrlList* CMorlTabbedPage::CurrentTabList() const {
  return m_pTabList ? m_pTabList->GetTabCtrlList(m_nCurTab) : nullptr;
}

CUiCtrlList* CMorlTabbedPage::TabListById(int tabId) const {
  if (!m_pTabList) return nullptr;
  for (int i = 0; i < m_pTabList->GetCount(); ++i)
    if (const UiTabDesc* tab = m_pTabList->GetAt(i); tab != nullptr && tab->id == tabId) return m_pTabList->GetTabCtrlList(i);
  return nullptr;
}

BOOL CMorlTabbedPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  CResHolder* res = GetResHolder();
  if (!m_pTabList) m_pTabList = std::make_unique<CUiTabCtrlList>();
  if (res != nullptr) res->LoadPageTabs(m_nPageId, m_bWizardStep != 0, m_pTabList.get());
  DestroyTabCtrls();
  if (!m_pTabBar) {
    m_pTabBar = std::make_unique<CTabBar>(res);
    m_rcTabBar = kTabBarRects[zanti::pages::PageAspectIndex(*this)];
    m_pTabBar->SetBarRect(m_rcTabBar);
    CRect window;
    ScaleRect(m_rcTabBar, window);
    m_pTabBar->Create(WS_CHILD | WS_VISIBLE | TCS_FIXEDWIDTH, window, GetFrameWnd(), kTabBarId);
    for (int i = 0; i < m_pTabList->GetCount(); ++i) {
      const UiTabDesc* tab = m_pTabList->GetAt(i);
      TabCtrlEntry entry;
      entry.nTabId = tab->id;
      CreateCtrls(m_pTabList->GetTabCtrlList(i), entry.table);
      m_TabCtrls.push_back(std::move(entry));
      CString caption;
      if (res != nullptr) res->LoadStrById(tab->captionId, &caption);
      if (m_pTabBar->GetSafeHwnd() != nullptr) m_pTabBar->InsertItem(i, caption);
    }
  }
  const int selected = m_pTabBar->GetSafeHwnd() != nullptr ? m_pTabBar->GetCurSel() : -1;
  SelectTab(selected >= 0 ? selected : 0);
  return TRUE;
}

void CMorlTabbedPage::Deactivated() {
  if (m_pTabBar) {
    if (m_pTabBar->GetSafeHwnd() != nullptr) m_pTabBar->DestroyWindow();
    m_pTabBar.reset();
  }
  DestroyTabCtrls();
  m_pTabList.reset();
  CMorlPage::Deactivated();
}

void CMorlTabbedPage::DestroyTabCtrls() {
  for (TabCtrlEntry& tab : m_TabCtrls)
    for (PageCtrlEntry& ctrl : tab.table) {
      if (ctrl.pWnd && ctrl.pWnd->GetSafeHwnd() != nullptr) ctrl.pWnd->DestroyWindow();
      ctrl.pWnd.reset();
    }
  m_TabCtrls.clear();
}

void CMorlTabbedPage::SelectTab(int index) {
  SetCurrentTab(index);
  const UiTabDesc* shown = m_pTabList ? m_pTabList->GetAt(index) : nullptr;
  OnTabSelected(shown != nullptr ? shown->id : -1);
  for (size_t t = 0; t < m_TabCtrls.size(); ++t) {
    const CUiCtrlList* list = m_pTabList ? m_pTabList->GetTabCtrlList(static_cast<int>(t)) : nullptr;
    for (PageCtrlEntry& ctrl : m_TabCtrls[t].table) {
      if (!ctrl.pWnd || ctrl.pWnd->GetSafeHwnd() == nullptr) continue;
      const UiCtrlDesc* desc = list != nullptr ? list->GetAt(list->FindCtrlIndex(ctrl.pWnd->GetDlgCtrlID())) : nullptr;
      const bool show = static_cast<int>(t) == index && desc != nullptr && desc->visible != 0;
      ctrl.pWnd->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
  }
  LayoutTabCtrls();
  if (CWnd* frame = GetFrameWnd(); frame != nullptr && frame->GetSafeHwnd() != nullptr) frame->Invalidate(FALSE);
}

void CMorlTabbedPage::OnTabSelected(int) {}

void CMorlTabbedPage::LayoutTabCtrls() {
  const CUiCtrlList* list = CurrentTabList();
  if (list == nullptr || m_nCurTab < 0 || m_nCurTab >= static_cast<int>(m_TabCtrls.size())) return;
  for (PageCtrlEntry& ctrl : m_TabCtrls[static_cast<size_t>(m_nCurTab)].table) {
    if (!ctrl.pWnd || ctrl.pWnd->GetSafeHwnd() == nullptr) continue;
    const UiCtrlDesc* desc = list->GetAt(list->FindCtrlIndex(ctrl.pWnd->GetDlgCtrlID()));
    if (desc == nullptr) continue;
    CRect window;
    ScaleRect(DescRect(*desc), window);
    ctrl.pWnd->MoveWindow(&window, TRUE);
    ctrl.pWnd->Invalidate(FALSE);
  }
}

void CMorlTabbedPage::PlaceTabBar() {
  if (!m_pTabBar || m_pTabBar->GetSafeHwnd() == nullptr) return;
  CRect window;
  ScaleRect(m_rcTabBar, window);
  m_pTabBar->MoveWindow(&window, TRUE);
  m_pTabBar->Invalidate(FALSE);
}

void CMorlTabbedPage::OnSize(UINT type, int cx, int cy) {
  CMorlPage::OnSize(type, cx, cy);
  PlaceTabBar();
  LayoutTabCtrls();
}

void CMorlTabbedPage::OnMove(int x, int y) {
  CMorlPage::OnMove(x, y);
  PlaceTabBar();
  LayoutTabCtrls();
}

void CMorlTabbedPage::DrawBackground(CDC*, const CRect&) {}

void CMorlTabbedPage::Draw(CDC* dc, const CRect& rect) {
  CRect meet;
  if (m_pTabBar && m_pTabBar->GetSafeHwnd() != nullptr && meet.IntersectRect(&rect, &m_rcTabBar)) {
    BOOL force = TRUE;
    m_pTabBar->CaptureBackground(dc, &m_rcTabBar, &force);
  }
  const CUiCtrlList* list = CurrentTabList();
  if (list == nullptr || m_nCurTab < 0 || m_nCurTab >= static_cast<int>(m_TabCtrls.size())) return;
  for (PageCtrlEntry& ctrl : m_TabCtrls[static_cast<size_t>(m_nCurTab)].table) {
    auto* control = dynamic_cast<CCommonControl*>(ctrl.pWnd.get());
    if (control == nullptr || control->GetSafeHwnd() == nullptr) continue;
    const UiCtrlDesc* desc = list->GetAt(list->FindCtrlIndex(control->GetDlgCtrlID()));
    const CRect area = desc != nullptr ? DescRect(*desc) : CRect();
    if (desc == nullptr || !meet.IntersectRect(&rect, &area)) continue;
    const CPoint at(area.left, area.top);
    control->CaptureBackground(dc, &at);
    control->Invalidate(FALSE);
  }
}

BOOL CMorlTabbedPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_NOTIFY) {
    if (lParam != 0) OnNotify(reinterpret_cast<NMHDR*>(lParam));
    return FALSE;
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

void CMorlTabbedPage::OnNotify(NMHDR* header) {
  if (header != nullptr && header->idFrom == kTabBarId && header->code == static_cast<UINT>(TCN_SELCHANGE)) {
    if (m_pTabBar && m_pTabBar->GetSafeHwnd() != nullptr) {
      const int selected = m_pTabBar->GetCurSel();
      if (selected >= 0) SelectTab(selected);
      m_pTabBar->Invalidate(FALSE);
    }
    return;
  }
  CMorlPage::OnNotify(header);
}

BOOL CMorlTabbedPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == kUp || key == kDown)
    return WithCtrlList(CurrentTabList(), [&] { return CMorlPage::OnKeyDown(key, repeat, flags); });
  return CMorlPage::OnKeyDown(key, repeat, flags);
}

BOOL CMorlTabbedPage::OnBtnClicked(UINT id) {
  switch (id) {
    case kScrollUpButton: ScrollUp(TRUE); return TRUE;
    case kScrollDownButton: ScrollDown(TRUE); return TRUE;
    default: return CMorlPage::OnBtnClicked(id);
  }
}

void CMorlTabbedPage::AddTabScrollRow(UINT id, const std::vector<UINT>& companions, int tabId) {
  WithCtrlList(TabListById(tabId), [&] { AddScrollRow(id, companions); });
}

void CMorlTabbedPage::OnScrollTimer() {
  WithCtrlList(CurrentTabList(), [&] { CMorlPage::OnScrollTimer(); });
}
