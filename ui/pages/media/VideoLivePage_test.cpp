// VideoLivePage_test.cpp: the video page's slider values, its small-view layout in the
// multi-device view (swap, move mode, stored places), the stop button and a removed main view.
#include "ui/pages/media/VideoLivePage.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/config/CommandIds.h"
#include "engine/core/AppMessages.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/media/testing/RealPages.h"

namespace {

using zanti::pages::testing::PageHarness;
using zanti::shell::testing::TestFrame;

TEST(VideoSliderValues, WholeSecondsFromATenthBelow) {
  const struct {
    double duration, position;
    bool valid;
    int range, thumb;
  } cases[] = {
      {3725.6, 59.95, true, 3725, 60}, {3725.6, 59.85, true, 3725, 59}, {10.0, 12.0, true, 10, 10},
      {1.0, -3.0, true, 1, 0},         {0.0, 1.0, false, 0, 0},          {-5.0, 1.0, false, 0, 0},
  };
  for (const auto& c : cases) {
    zanti::pages::SliderValues values;
    EXPECT_EQ(zanti::pages::SliderValuesOf(c.duration, c.position, &values), c.valid) << c.duration;
    if (!c.valid) continue;
    EXPECT_EQ(values.range, c.range) << c.duration;
    EXPECT_EQ(values.position, c.thumb) << c.position;
  }
}

class VideoLivePageTest : public zplatform::win::testing::WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    harness_ = std::make_unique<PageHarness>(2);
    zanti::pages::testing::UseRealPages<CVideoLivePage>(*harness_);
  }
  TestFrame& Frame() { return static_cast<TestFrame&>(harness_->Frame()); }
  // Three playing devices in the multi-device view, the first current, then the page.
  CVideoLivePage& OpenMulti() {
    for (int i = 0; i < 3; ++i) harness_->AddView(video_state::kPlayback);
    Frame().m_bMultiView = TRUE;
    Frame().m_nCurrentIndex = 0;
    EXPECT_TRUE(harness_->Linker().ActivatePage(21, 0));
    EXPECT_TRUE(harness_->Linker().ActivatePage(CVideoLivePage::kPageId, 0));
    auto* page = dynamic_cast<CVideoLivePage*>(harness_->Linker().GetActivePage());
    EXPECT_NE(page, nullptr);
    return *page;
  }
  void TearDown() override {
    Frame().m_bMultiView = FALSE;
    harness_.reset();
    WinTest::TearDown();
  }
  std::unique_ptr<PageHarness> harness_;
};

TEST_F(VideoLivePageTest, TheSmallViewsTakeTheLowerRightThirdsAndEnterSwapsWithTheMainView) {
  CVideoLivePage& page = OpenMulti();
  const CRect main = page.GetMainRect();
  ASSERT_EQ(page.ViewRects().size(), 3u);
  EXPECT_TRUE(page.IsSmallViewLayout());
  const int w = main.Width(), h = main.Height();
  EXPECT_EQ(page.ViewRects()[0], main);
  EXPECT_EQ(page.ViewRects()[2], CRect(w - w / 3, h - h / 3, w, h));
  const CRect small = page.ViewRects()[1];
  EXPECT_EQ(small, CRect(w - w / 3, h - 2 * (h / 3), w, h - h / 3));

  Frame().m_nCurrentIndex = 1;
  EXPECT_TRUE(page.OnKeyDown(VK_RETURN, 1, 0));
  EXPECT_EQ(page.ViewRects()[1], main);
  EXPECT_EQ(page.ViewRects()[0], small);
}

TEST_F(VideoLivePageTest, MoveModeStopsAtTheEdgeAndThePlacesComeBackOnTheNextVisit) {
  CVideoLivePage& page = OpenMulti();
  ASSERT_FALSE(page.GetPosFile().IsEmpty());
  // The main view takes no move mode.
  page.OnCommand(zanti::ids::kCmdMoveView);
  EXPECT_EQ(page.GetAdjustMode(), CVideoLivePage::kNoAdjust);

  Frame().m_nCurrentIndex = 2;
  page.OnCommand(zanti::ids::kCmdMoveView);
  ASSERT_EQ(page.GetAdjustMode(), CVideoLivePage::kMoveAdjust);
  const CRect before = page.ViewRects()[2];
  for (int i = 0; i < 5; ++i) page.OnKeyDown(VK_RIGHT, 1, 0);
  page.OnKeyDown(VK_UP, 1, 0);
  EXPECT_EQ(page.ViewRects()[2], CRect(before.left, before.top - 10, before.right, before.bottom - 10));
  page.OnKeyDown(VK_SPACE, 1, 0);
  EXPECT_EQ(page.GetAdjustMode(), CVideoLivePage::kNoAdjust);
  const CRect moved = page.ViewRects()[2];

  Frame().m_nCurrentIndex = 0;
  const std::string file = zplatform::base::detail::WideToUtf8(page.GetPosFile().GetString());
  ASSERT_TRUE(harness_->Linker().ActivatePreviousPage());
  EXPECT_TRUE(std::filesystem::exists(file)) << file;
  ASSERT_TRUE(harness_->Linker().ActivatePage(CVideoLivePage::kPageId, 0));
  auto* again = dynamic_cast<CVideoLivePage*>(harness_->Linker().GetActivePage());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->ViewRects()[2], moved);
}

TEST_F(VideoLivePageTest, RemovingTheMainViewsDeviceMakesTheCurrentViewTheMainOne) {
  CVideoLivePage& page = OpenMulti();
  const CRect main = page.GetMainRect();
  // The frame took the first view away and made the second current.
  CVideoWnd* gone = Frame().m_VideoWnds.front();
  Frame().m_VideoWnds.erase(Frame().m_VideoWnds.begin());
  Frame().m_nCurrentIndex = 0;
  LRESULT result = 0;
  EXPECT_TRUE(page.PreWindowProc(zanti::msg::kDeviceChanged, 0, 0, &result));
  ASSERT_EQ(page.ViewRects().size(), 2u);
  EXPECT_EQ(page.ViewRects()[0], main);
  gone->DestroyWindow();
  delete gone;
}

TEST_F(VideoLivePageTest, StopDuringPlaybackGoesBackToThePreviousPage) {
  harness_->AddView(video_state::kPlayback);
  ASSERT_TRUE(harness_->Linker().ActivatePage(21, 0));
  ASSERT_TRUE(harness_->Linker().ActivatePage(CVideoLivePage::kPageId, 0));
  CMorlPage* page = harness_->Linker().GetActivePage();
  ASSERT_NE(page, nullptr);
  // Without a playing engine device there is no slider: the page works without it.
  EXPECT_EQ(static_cast<CVideoLivePage*>(page)->GetSlider(), nullptr);
  EXPECT_TRUE(page->OnBtnClicked(zanti::ids::kBtnStop));
  EXPECT_EQ(harness_->Linker().GetActivePageId(), 21);
}

}  // namespace
