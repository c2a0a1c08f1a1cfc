// TabbedPage_test.cpp: the tabbed page base over the two-tab layout of the generated skin: the
// bar and each tab's controls, tab switching from the bar, rebuilding on re-activation and the
// bar's place per aspect class.
#include "ui/pages/framework/TabbedPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/win/TabCtrl.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/controls/TabBar.h"
#include "ui/pages/framework/testing/PageHarness.h"

namespace {

using zanti::pages::testing::PageHarness;

constexpr int kTabbedPage = 174;  // tabs 100 and 101
constexpr UINT kFirstTabCtrl = 4192, kSecondTabCtrl = 4186;

class CTestTabbedPage : public CMorlTabbedPage {
 public:
  using CMorlTabbedPage::CMorlTabbedPage;
  void OnTabSelected(int tabId) override { selected.push_back(tabId); }
  std::vector<int> selected;
};

class TabbedPageTest : public zplatform::win::testing::WinTest {
 protected:
  void Start(int aspect) {
    harness_ = std::make_unique<PageHarness>(aspect);
    page_ = std::make_unique<CTestTabbedPage>(&kTabbedPage, &harness_->Linker());
    ASSERT_TRUE(page_->Activated());
  }
  void TearDown() override {
    if (page_) page_->Deactivated();
    page_.reset();
    harness_.reset();
    WinTest::TearDown();
  }
  bool Visible(UINT id) {
    CWnd* wnd = harness_->Frame().GetDlgItem(static_cast<int>(id));
    return wnd != nullptr && (wnd->GetStyle() & WS_VISIBLE) != 0;
  }
  void ClickTab(int index) {
    page_->GetTabBar()->SetCurSel(index);
    NMHDR header{page_->GetTabBar()->GetSafeHwnd(), CMorlTabbedPage::kTabBarId, static_cast<UINT>(TCN_SELCHANGE)};
    LRESULT result = -1;
    EXPECT_FALSE(page_->PreWindowProc(WM_NOTIFY, CMorlTabbedPage::kTabBarId, reinterpret_cast<LPARAM>(&header), &result));
  }
  std::unique_ptr<PageHarness> harness_;
  std::unique_ptr<CTestTabbedPage> page_;
};

TEST_F(TabbedPageTest, ActivationBuildsTheBarAndShowsTheFirstTab) {
  Start(2);
  ASSERT_NE(page_->GetTabBar(), nullptr);
  EXPECT_EQ(page_->GetTabBar()->GetItemCount(), 2);
  ASSERT_EQ(page_->GetTabCtrls().size(), 2u);
  EXPECT_EQ(page_->GetTabCtrls()[0].nTabId, 100);
  EXPECT_EQ(page_->GetTabCtrls()[1].nTabId, 101);
  EXPECT_EQ(page_->selected, (std::vector<int>{100}));
  EXPECT_TRUE(Visible(kFirstTabCtrl));
  EXPECT_FALSE(Visible(kSecondTabCtrl));
  EXPECT_NE(harness_->Frame().GetDlgItem(static_cast<int>(CMorlTabbedPage::kTabBarId)), nullptr);
}

TEST_F(TabbedPageTest, SelectingTheSecondTabHidesTheFirstTabsControls) {
  Start(2);
  ClickTab(1);
  EXPECT_EQ(page_->selected, (std::vector<int>{100, 101}));
  EXPECT_EQ(page_->GetCurrentTab(), 1);
  EXPECT_EQ(page_->GetPreviousTab(), 0);
  EXPECT_FALSE(Visible(kFirstTabCtrl));
  EXPECT_TRUE(Visible(kSecondTabCtrl));
  for (const PageCtrlEntry& ctrl : page_->GetTabCtrls()[0].table)
    EXPECT_FALSE(ctrl.pWnd->GetStyle() & WS_VISIBLE) << ctrl.pWnd->GetDlgCtrlID();
}

TEST_F(TabbedPageTest, ReactivationRebuildsTheBarAndShowsItsSelection) {
  Start(2);
  ClickTab(1);
  page_->Deactivated();
  EXPECT_EQ(page_->GetTabBar(), nullptr);
  EXPECT_TRUE(page_->GetTabCtrls().empty());
  EXPECT_EQ(harness_->Frame().GetDlgItem(static_cast<int>(kSecondTabCtrl)), nullptr);
  ASSERT_TRUE(page_->Activated());
  EXPECT_EQ(page_->GetCurrentTab(), 0);  // a new bar selects its first tab
  EXPECT_TRUE(Visible(kFirstTabCtrl));
  EXPECT_EQ(page_->GetTabCtrls().size(), 2u);
}

struct BarCase {
  int aspect;
  RECT rect;
};

const BarCase kBarCases[] = {
    {0, {400, 250, 1200, 300}}, {1, {400, 234, 1200, 284}}, {2, {400, 176, 1200, 226}}, {3, {400, 195, 1200, 245}},
};

TEST_F(TabbedPageTest, TheBarLiesWhereTheAspectClassPutsIt) {
  for (const BarCase& c : kBarCases) {
    SCOPED_TRACE(c.aspect);
    Start(c.aspect);
    EXPECT_EQ(page_->GetTabBarRect(), CRect(c.rect));
    TearDown();
  }
}

struct TabRowCase {
  UINT id;
  std::vector<UINT> companions;
  int tabId;
  int left, top, right;  // the band the row gives, from the descriptions of that tab
};

TEST_F(TabbedPageTest, ATabScrollRowTakesItsPlaceFromItsTabsDescriptions) {
  const TabRowCase cases[] = {
      {kFirstTabCtrl, {6303}, 100, 380, 302, 620},
      {kSecondTabCtrl, {4187}, 101, 60, 302, 680},
      {3844, {}, 999, 700, 633, 900},  // no such tab: the page's own controls
  };
  Start(2);
  for (const TabRowCase& c : cases) {
    SCOPED_TRACE(c.id);
    page_->ClearScrollRows();
    page_->AddTabScrollRow(c.id, c.companions, c.tabId);
    const CRect& band = page_->GetScrollArea();
    EXPECT_EQ(band.left, c.left);
    EXPECT_EQ(band.top, c.top);
    EXPECT_EQ(band.right, c.right);
  }
}

TEST_F(TabbedPageTest, TheScrollButtonsMoveTheTabsRows) {
  Start(2);
  page_->ClearScrollRows();
  for (UINT id : {kFirstTabCtrl, 4189u, 4190u, 4191u, 4198u}) page_->AddTabScrollRow(id, {}, 100);
  page_->SetScrollAreaBottom(340);  // two rows fit
  EXPECT_TRUE(page_->OnBtnClicked(3880));
  EXPECT_FALSE(page_->IsScrolling()) << "nothing above the first row";
  EXPECT_TRUE(page_->OnBtnClicked(3881));
  EXPECT_TRUE(page_->IsScrolling());
}

}  // namespace
