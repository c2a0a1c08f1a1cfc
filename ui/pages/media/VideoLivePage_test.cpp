// VideoLivePage_test.cpp: the video page's slider values, its small-view layout in the
// multi-device view (swap, move mode, stored places), the stop button and a removed main view.
#include "ui/pages/media/VideoLivePage.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/config/CommandIds.h"
#include "engine/core/AppMessages.h"
#include "platform/base/Utf.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/media/testing/RealPages.h"

namespace {

using zanti::pages::testing::PageHarness;
using zanti::shell::testing::TestFrame;

// Checks the video page from outside: first the slider values worked out from seconds, then the
// page itself on a test frame. OpenMulti builds the multi-device view and hands back the page; the
// tests then change the frame's view list or current index directly and drive the page by keys,
// commands and messages. Results are read from ViewRects, whose indexes match the frame's
// m_VideoWnds. The mouse tests need real child windows, because there the view handles the drag
// and leaves kViewDropped in the frame's queue, and the page takes over the new place when
// PreWindowProc gets that message.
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
    // For a refused duration the output is not looked at, so the zeros in those two rows are only
    // fillers.
    if (!c.valid) continue;
    EXPECT_EQ(values.range, c.range) << c.duration;
    // 59.95 lies within a tenth of 60 and counts as 60, while 59.85 does not and stays 59. The
    // thumb is also held between 0 and the range: 12.0 of 10.0 gives 10, and -3.0 gives 0.
    EXPECT_EQ(values.position, c.thumb) << c.position;
  }
}

class VideoLivePageTest : public zplatform::win::testing::WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    harness_ = std::make_unique<PageHarness>(2);
    zanti::pages::testing::UseRealPages<CVideoLivePage>(*harness_);
    // The places an earlier test (or run) of this process kept in the user folder.
    CString user;
    harness_->Config().GetUserPath(user);
    std::error_code ignored;
    // With an error code the call does not throw, and a file that does not exist is no error, so
    // the first run passes here too. A leftover file would replace the default places that the
    // layout test expects.
    std::filesystem::remove(std::filesystem::path(zplatform::base::WideToUtf8(user.GetString())) / "VideoPos.dat", ignored);
  }
  // Goes through harness_, so it can be used only between SetUp and the reset in TearDown.
  TestFrame& Frame() { return static_cast<TestFrame&>(harness_->Frame()); }
  // Three playing devices in the multi-device view, the first current, then the page.
  // windows: the views get their windows, so the page places them and the mouse can drag them.
  CVideoLivePage& OpenMulti(bool windows = false) {
    for (int i = 0; i < 3; ++i) {
      CVideoWnd* view = harness_->AddView(video_state::kPlayback);
      if (windows) {
        EXPECT_TRUE(view->CreateEx(0, nullptr, L"VideoWindow", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &Frame(),
                                   static_cast<UINT>(5000 + i)));
      }
    }
    // The multi-device flag and the current index are set before the page opens, since the page
    // chooses its layout from the frame's state when it becomes current.
    Frame().m_bMultiView = TRUE;
    Frame().m_nCurrentIndex = 0;
    // Page 21 is opened first so that ActivatePreviousPage has a page to return to.
    EXPECT_TRUE(harness_->Linker().ActivatePage(21, 0));
    EXPECT_TRUE(harness_->Linker().ActivatePage(CVideoLivePage::kPageId, 0));
    auto* page = dynamic_cast<CVideoLivePage*>(harness_->Linker().GetActivePage());
    // An ASSERT would not compile here: it returns without a value, and this function returns a
    // reference.
    EXPECT_NE(page, nullptr);
    return *page;
  }
  void TearDown() override {
    // The flag is cleared while the frame still exists; after the reset Frame() would have no
    // harness to ask.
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
  // The small views are stacked from the lower right corner upwards, the last one lowest. For a
  // main view of 1280 by 720 a third is 426 by 240, so view 2 gets (854, 480, 1280, 720) and view
  // 1, one step higher, (854, 240, 1280, 480).
  EXPECT_EQ(page.ViewRects()[2], CRect(w - w / 3, h - h / 3, w, h));
  const CRect small = page.ViewRects()[1];
  EXPECT_EQ(small, CRect(w - w / 3, h - 2 * (h / 3), w, h - h / 3));

  Frame().m_nCurrentIndex = 1;
  EXPECT_TRUE(page.OnKeyDown(VK_RETURN, 1, 0));
  // The two views trade rectangles exactly, and the former main view takes over the small place
  // rather than a newly computed one.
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
  // The view already touches the right edge, so five steps to the right change nothing. The one
  // step up then moves it by 10, which shows that the blocked steps were not saved up.
  for (int i = 0; i < 5; ++i) page.OnKeyDown(VK_RIGHT, 1, 0);
  page.OnKeyDown(VK_UP, 1, 0);
  EXPECT_EQ(page.ViewRects()[2], CRect(before.left, before.top - 10, before.right, before.bottom - 10));
  page.OnKeyDown(VK_SPACE, 1, 0);
  EXPECT_EQ(page.GetAdjustMode(), CVideoLivePage::kNoAdjust);
  const CRect moved = page.ViewRects()[2];

  Frame().m_nCurrentIndex = 0;
  // The path is copied out before the page is left, and the page is asked for again afterwards, so
  // nothing below depends on the old reference.
  const std::string file = zplatform::base::WideToUtf8(page.GetPosFile().GetString());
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
  // After the erase the former second view has index 0. The list and the index must both be
  // changed before the message is delivered, because the page works from the frame's current
  // state.
  Frame().m_nCurrentIndex = 0;
  LRESULT result = 0;
  EXPECT_TRUE(page.PreWindowProc(zanti::msg::kDeviceChanged, 0, 0, &result));
  ASSERT_EQ(page.ViewRects().size(), 2u);
  EXPECT_EQ(page.ViewRects()[0], main);
  // Once erased from the frame's list the view belongs to this test, which destroys the window
  // first and then the object.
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

TEST_F(VideoLivePageTest, ASmallViewIsDraggedByMouseAndKeepsItsNewPlace) {
  CVideoLivePage& page = OpenMulti(true);
  std::vector<CVideoWnd*> views = Frame().m_VideoWnds;
  ASSERT_EQ(views.size(), 3u);
  EXPECT_EQ((std::vector<int>{views[0]->m_bFloating, views[1]->m_bFloating, views[2]->m_bFloating}),
            (std::vector<int>{0, 1, 1}));  // the main view stays put
  const CRect before = page.ViewRects()[2];
  CRect window;
  views[2]->GetWindowRect(&window);
  views[2]->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  // Mouse positions are relative to the view's client area and may be negative: (10, 10) to (-30,
  // -20) is 40 to the left and 30 up. The release repeats that position and must not move the view
  // a second time.
  views[2]->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10 - 40, 10 - 30));
  views[2]->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10 - 40, 10 - 30));
  CRect moved;
  views[2]->GetWindowRect(&moved);
  EXPECT_EQ(moved, CRect(window.left - 40, window.top - 30, window.right - 40, window.bottom - 30));
  MSG msg;
  // The drop waits in the frame's queue, and no message loop runs here. The test therefore takes
  // it out, filtered to this one message, and hands it to the page itself.
  ASSERT_TRUE(PeekMessageW(&msg, Frame().GetSafeHwnd(), zanti::msg::kViewDropped, zanti::msg::kViewDropped, PM_REMOVE));
  LRESULT result = 0;
  EXPECT_TRUE(page.PreWindowProc(msg.message, msg.wParam, msg.lParam, &result));
  EXPECT_LT(page.ViewRects()[2].left, before.left);
  EXPECT_LT(page.ViewRects()[2].top, before.top);

  // The main view does not move; after the page nothing is draggable.
  views[0]->GetWindowRect(&window);
  views[0]->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  views[0]->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 50));
  views[0]->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, 50));
  views[0]->GetWindowRect(&moved);
  EXPECT_EQ(moved, window);
  const CRect dropped = page.ViewRects()[2];
  ASSERT_TRUE(harness_->Linker().ActivatePreviousPage());
  EXPECT_EQ(views[2]->m_bFloating, 0);
  // The dropped place is the one the next visit shows ("VideoPos.dat").
  ASSERT_TRUE(harness_->Linker().ActivatePage(CVideoLivePage::kPageId, 0));
  auto* again = dynamic_cast<CVideoLivePage*>(harness_->Linker().GetActivePage());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->ViewRects()[2], dropped);
}

TEST_F(VideoLivePageTest, ADraggedViewStaysInsideTheFrameAndTheDragEndsWithTheButton) {
  OpenMulti(true);
  CVideoWnd* view = Frame().m_VideoWnds[2];  // the lower right small view, flush with both edges
  CRect window, now;
  view->GetWindowRect(&window);
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10 + 200, 10 + 100));
  view->GetWindowRect(&now);
  EXPECT_EQ(now, window) << "no part of it leaves the frame";
  // The two axes are limited separately: the 50 to the left are taken in full, while the 100
  // downwards are cut to 0 at the bottom edge.
  view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10 - 50, 10 + 100));
  view->GetWindowRect(&now);
  EXPECT_EQ(now, CRect(window.left - 50, window.top, window.right - 50, window.bottom)) << "it slides along the edge";
  // A move without the button (it came up elsewhere) ends the drag there: the view is dropped.
  view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10 - 100, 10));
  view->GetWindowRect(&now);
  EXPECT_EQ(now.left, window.left - 50);
  MSG msg;
  EXPECT_TRUE(PeekMessageW(&msg, Frame().GetSafeHwnd(), zanti::msg::kViewDropped, zanti::msg::kViewDropped, PM_REMOVE));
  EXPECT_EQ(GetCapture(), nullptr);
  // The button flag alone must not start a drag again; that takes a new press.
  view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10 - 100, 10));
  view->GetWindowRect(&now);
  EXPECT_EQ(now.left, window.left - 50) << "no drag after it ended";
}

TEST_F(VideoLivePageTest, ASmallViewIsSizedAtItsBorderKeepingItsShapeAndStayingInside) {
  OpenMulti(true);
  CVideoWnd* view = Frame().m_VideoWnds[1];
  CRect window, now;
  view->GetWindowRect(&window);
  const int w = window.Width(), h = window.Height();
  // Two pixels inside the lower right corner, so the press lands on the border and sizes the view
  // instead of moving it.
  const LPARAM corner = MAKELPARAM(w - 2, h - 2);
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, corner);
  view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(w - 2 - 40, h - 2 - 10));
  view->GetWindowRect(&now);
  EXPECT_EQ(now.TopLeft(), window.TopLeft()) << "sizing keeps the top left corner";
  EXPECT_EQ(now.Width(), w - 40);
  // The height follows from the width, not from the mouse's 10 pixels upwards. A window of 426 by
  // 240 becomes 386 wide and 386 * 240 / 426 = 217 high, not 230.
  EXPECT_EQ(now.Height(), (w - 40) * h / w) << "the picture keeps its shape";
  // Far past the frame: the view grows only as far as the frame lets it, never smaller than the border.
  view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(w + 5000, h + 5000));
  view->GetWindowRect(&now);
  CRect client;
  Frame().GetClientRect(&client);
  // GetWindowRect answers in screen coordinates, so the client area is converted before the two
  // are compared.
  Frame().ClientToScreen(&client);
  EXPECT_LE(now.right, client.right);
  EXPECT_LE(now.bottom, client.bottom);
  EXPECT_EQ(now.Width(), w) << "back to the frame's right edge, where it stood flush";
  view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-5000, -5000));
  view->GetWindowRect(&now);
  EXPECT_GE(now.Width(), 16);
  view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(0, 0));
  MSG msg;
  EXPECT_TRUE(PeekMessageW(&msg, Frame().GetSafeHwnd(), zanti::msg::kViewDropped, zanti::msg::kViewDropped, PM_REMOVE));
}

}  // namespace
