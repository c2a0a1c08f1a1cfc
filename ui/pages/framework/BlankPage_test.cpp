// BlankPage_test.cpp: the full-video page base: the bars go without fading only while the page
// is current, and the video takes the whole frame when a device runs.
#include "ui/pages/framework/BlankPage.h"

#include <gtest/gtest.h>

#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageHarness.h"

namespace {

using zanti::pages::testing::PageHarness;

// Takes a page through activation and deactivation on a harness frame, comparing the frame's fade
// flag after both calls and the video rectangle in between. The table varies the starting flag and
// the device state, and a second test calls deactivation on its own. A small subclass opens the
// protected rectangle to the checks.
class CTestBlankPage : public CBlankPage {
 public:
  using CBlankPage::CBlankPage;
  const CRect& VideoRect() const { return m_rcVideo; }
};

class BlankPageTest : public zplatform::win::testing::WinTest {};

struct FadeCase {
  BOOL fadeBefore;
  int state;
  bool fullVideo;
};

const FadeCase kFadeCases[] = {
    {1, video_state::kPreview, true},
    {0, video_state::kPreview, true},
    {1, video_state::kBlank, false},
};

TEST_F(BlankPageTest, BarsGoAtOnceOnlyWhileThePageIsCurrent) {
  for (const FadeCase& c : kFadeCases) {
    SCOPED_TRACE(c.state);
    PageHarness harness(2);
    harness.AddView(c.state);
    harness.Frame().m_bFadeBars = c.fadeBefore;
    CTestBlankPage page(kLivePage, &harness.Linker());
    EXPECT_TRUE(page.Activated());
    EXPECT_EQ(harness.Frame().m_bFadeBars, 0);
    CRect client;
    harness.Frame().GetClientRect(&client);
    EXPECT_EQ(page.VideoRect() == client, c.fullVideo);
    page.Deactivated();
    // The row that starts with 0 would fail if deactivation simply switched fading on.
    EXPECT_EQ(harness.Frame().m_bFadeBars, c.fadeBefore);
  }
}

TEST_F(BlankPageTest, ADeactivationWithoutActivationLeavesTheFrameAlone) {
  PageHarness harness(2);
  // The saved flag starts as 1, so a restore without a prior save would turn this 0 into 1.
  harness.Frame().m_bFadeBars = 0;
  CTestBlankPage page(kLivePage, &harness.Linker());
  page.Deactivated();
  EXPECT_EQ(harness.Frame().m_bFadeBars, 0);
}

}  // namespace
