// TvTimeshiftPage_test.cpp: the time-shift page on a frame with one simulated card: where stop
// returns to, the slider going with the page.
#include "ui/pages/tv/TvTimeshiftPage.h"

#include <gtest/gtest.h>

#include "app/config/CommandIds.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageEngine.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"
#include "ui/pages/tv/TvPages.h"

namespace {

// Drives a real CTvTimeshiftPage inside the page harness: the maker installed here builds page 4
// for real and hands other page ids to the harness's test maker.
class TvTimeshiftPageTest : public zanti::pages::testing::PageEngineTest {
 protected:
  void SetUp() override {
    PageEngineTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // setup would carry on.
    if (HasFatalFailure()) return;
    PageMaker others = zanti::pages::testing::TestPageMaker(&harness.Journal(), false);
    // The lambda holds its own copy of others, since the linker calls it after SetUp has returned.
    CPageLinkerTestPeer::SetPageMaker(harness.Linker(), [others](const PageClassSpec& spec, CPageLinker* linker) {
      if (spec.nPageId == CTvTimeshiftPage::kPageId) return std::unique_ptr<CMorlPage>(std::make_unique<CTvTimeshiftPage>(linker));
      return others(spec, linker);
    });
    ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
  }
  void TearDown() override {
    // Leaves page 4 while the harness still stands, even if a test stopped early on a failed
    // assertion.
    harness.Linker().ActivatePage(1, 0);
    PageEngineTest::TearDown();
  }
};

TEST_F(TvTimeshiftPageTest, StopReturnsToTheLivePageOrToTeletext) {
  const struct {
    int teletext;
    int page;
  } cases[] = {{0, 3}, {1, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.teletext);
    CVideoWnd* view = harness.AddView(4);
    view->m_nTeletextMode = c.teletext;
    ASSERT_TRUE(harness.Linker().ActivatePage(CTvTimeshiftPage::kPageId, 0));
    auto* page = dynamic_cast<CTvTimeshiftPage*>(harness.Linker().GetActivePage());
    ASSERT_NE(page, nullptr);
    // Leaving drops the page; its slider window must go with it.
    const HWND slider = page->GetSlider() != nullptr ? page->GetSlider()->GetSafeHwnd() : nullptr;
    // Treat page as dangling from here on; only the window handle copied beforehand is used.
    page->OnBtnClicked(zanti::ids::kBtnStop);
    EXPECT_EQ(harness.Linker().GetActivePageId(), c.page);
    // Passes trivially if no slider existed before the stop.
    EXPECT_FALSE(slider != nullptr && ::IsWindow(slider)) << "leaving takes the slider away";
    ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
  }
}

}  // namespace
