// TabbedPage.h: CMorlTabbedPage, a page whose controls are split over the tabs of a tab bar.
#pragma once

#include <memory>
#include <vector>

#include "ui/pages/framework/MorlPage.h"

class CTabBar;
class CUiTabCtrlList;

// The controls made for one tab, in the form of the page's own control table.
struct TabCtrlEntry {
  int nTabId = -1;
  PageCtrlTable table;
};

// CMorlTabbedPage: builds a skinned tab bar (control 10000) and each tab's controls from the
// page's tab descriptions on every activation and frees them on deactivation; only the
// selected tab's controls show. The previous and current tab indexes survive deactivation.
// Tabs are placed on the bar in file order, so a tab's bar index is its index in the tab
// list whatever its id. Owned by the page linker; UI thread only.
class CMorlTabbedPage : public CMorlPage {
 public:
  static constexpr UINT kTabBarId = 10000;

  CMorlTabbedPage(const int* pageId, CPageLinker* linker);
  ~CMorlTabbedPage() override;

  // Up and Down run the base handling over the current tab's controls.
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  // Draws nothing: the tab controls capture the page behind them in Draw.
  void DrawBackground(CDC* dc, const CRect& rect) override;
  void Draw(CDC* dc, const CRect& rect) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnMove(int x, int y) override;
  // WM_NOTIFY goes to OnNotify and is not consumed; the rest to the base hook.
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;
  // TCN_SELCHANGE from the bar selects the bar's tab; others go to the base.
  void OnNotify(NMHDR* header) override;
  void OnScrollTimer() override;

  // Shows the tab at index (hiding every other tab's controls) and tells OnTabSelected.
  virtual void SelectTab(int index);
  // Default nothing: the derived page's hook, with the id of the tab now shown.
  virtual void OnTabSelected(int tabId);

  void SetCurrentTab(int index) {
    m_nPrevTab = m_nCurTab;
    m_nCurTab = index;
  }
  int GetCurrentTab() const { return m_nCurTab; }
  int GetPreviousTab() const { return m_nPrevTab; }
  CTabBar* GetTabBar() const { return m_pTabBar.get(); }
  const std::vector<TabCtrlEntry>& GetTabCtrls() const { return m_TabCtrls; }
  const CRect& GetTabBarRect() const { return m_rcTabBar; }

 protected:
  CRect m_rcTabBar;
  std::unique_ptr<CTabBar> m_pTabBar;
  std::vector<TabCtrlEntry> m_TabCtrls;
  std::unique_ptr<CUiTabCtrlList> m_pTabList;
  int m_nPrevTab = 0;
  int m_nCurTab = 0;

 private:
  // The current tab's description list, null when there is none.
  CUiCtrlList* CurrentTabList() const;
  void DestroyTabCtrls();
  void LayoutTabCtrls();
  void PlaceTabBar();
  // Runs fn with the page's control list replaced by list (nothing replaced for null).
  template <typename Fn>
  auto WithCtrlList(CUiCtrlList* list, Fn fn);
};
