// LoadingWindow_test.cpp: the "Loading" indicator is shared by nested shows, lives on its own
// thread as a disabled child of the frame, and is centred and scaled in the frame's client area.
#include "app/shell/LoadingWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/skin/ResHolder.h"
#include "platform/sys/Thread.h"
#include "platform/win/testing/WinFixture.h"

namespace {

// The default skin drawn beside the programs, for the indicator's four pictures.
std::unique_ptr<CResHolder> DefaultSkin() {
  auto res = std::make_unique<CResHolder>(CString(ZANTI_BIN_DIR "/Res/Default"), L"Res.xml", 1033, 2);
  // Null here makes SetUp's ASSERT_NE fatal, so no test body runs against a skin without its
  // pictures.
  if (!res->Init()) return nullptr;
  return res;
}

// The skin and the frame are members while the indicators are locals of the test bodies. Each
// indicator is therefore destroyed, and its thread ended, before the two objects it points at go.
class LoadingIndicatorTest : public zplatform::win::testing::WinTest {
 protected:
  void SetUp() override {
    skin_ = DefaultSkin();
    ASSERT_NE(nullptr, skin_);
  }
  void MakeFrame(int width, int height) {
    // A popup without caption or border has a client area of the full window size, so the width
    // and height given here are the ones the indicator scales from.
    ASSERT_TRUE(frame_.CreateEx(0, nullptr, L"Frame", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr));
  }
  std::function<CResHolder*()> Skin() {
    return [this] { return skin_.get(); };
  }
  std::unique_ptr<CResHolder> skin_;
  CWnd frame_;
};

TEST_F(LoadingIndicatorTest, NestedShowsShareOneIndicatorGoneOnlyAfterTheOuterHide) {
  MakeFrame(640, 480);
  CLoadingIndicator indicator(&frame_, Skin(), CSize(640, 480));
  indicator.ShowLoading(true);
  HWND shown = indicator.GetLoadingWindow();
  ASSERT_NE(nullptr, shown);
  EXPECT_EQ(frame_.GetSafeHwnd(), ::GetParent(shown));
  EXPECT_EQ(3030, ::GetDlgCtrlID(shown));
  EXPECT_FALSE(::IsWindowEnabled(shown));  // never takes input
  EXPECT_TRUE(::IsWindowVisible(shown));
  // A window belongs to the thread that created it, so a different id proves that the creation ran
  // on the indicator's own thread.
  EXPECT_NE(::GetCurrentThreadId(), ::GetWindowThreadProcessId(shown, nullptr));

  // The count goes from 1 to 2, so this call returns before it starts a thread. The hide that
  // follows takes it back to 1 and posts no end message.
  indicator.ShowLoading(true);
  EXPECT_EQ(shown, indicator.GetLoadingWindow());
  indicator.ShowLoading(false);
  EXPECT_EQ(shown, indicator.GetLoadingWindow());
  EXPECT_TRUE(::IsWindow(shown));
  indicator.ShowLoading(false);
  // The last hide returns only once the indicator thread has destroyed the window.
  EXPECT_EQ(nullptr, indicator.GetLoadingWindow());
  EXPECT_FALSE(::IsWindow(shown));
  EXPECT_EQ(0, indicator.GetShowCount());

  indicator.ShowLoading(true);  // each showing has a window of its own
  EXPECT_NE(nullptr, indicator.GetLoadingWindow());
  indicator.ShowLoading(false);
  EXPECT_EQ(nullptr, indicator.GetLoadingWindow());
}

// The last of the four pictures, 2358 + 3 = 2361, gives the indicator its design size. Width and
// height scale separately, so a client of 1280 x 480 against a design of 640 x 480 doubles the
// width and leaves the height as it is.
TEST_F(LoadingIndicatorTest, IsCentredAndScaledFromTheLastPicture) {
  BITMAP last{};
  HBITMAP image = skin_->LoadAlphaImageById(2361);
  ASSERT_NE(nullptr, image);
  ::GetObjectW(image, sizeof last, &last);
  ::DeleteObject(image);

  struct Case {
    int clientW, clientH;  // the design space is 640 x 480
    int expectW, expectH;
  };
  const Case cases[] = {
      {640, 480, last.bmWidth, last.bmHeight},
      {1280, 960, 2 * last.bmWidth, 2 * last.bmHeight},
      {1280, 480, 2 * last.bmWidth, last.bmHeight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clientW);
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"Frame", WS_POPUP | WS_VISIBLE, 0, 0, c.clientW, c.clientH, nullptr, nullptr));
    CLoadingIndicator indicator(&frame, Skin(), CSize(640, 480));
    indicator.ShowLoading(true);
    HWND shown = indicator.GetLoadingWindow();
    ASSERT_NE(nullptr, shown);
    CRect rect;
    ::GetWindowRect(shown, &rect);
    // GetWindowRect answers in screen coordinates, while the centring is worked out in the frame's
    // client area.
    frame.ScreenToClient(&rect);
    EXPECT_EQ(c.expectW, rect.Width());
    EXPECT_EQ(c.expectH, rect.Height());
    EXPECT_EQ((c.clientW - c.expectW) / 2, rect.left);
    EXPECT_EQ((c.clientH - c.expectH) / 2, rect.top);
    indicator.ShowLoading(false);
  }
}

TEST_F(LoadingIndicatorTest, AnExtraHideLeavesTheNextShowWithoutIndicator) {
  MakeFrame(320, 240);
  CLoadingIndicator indicator(&frame_, Skin(), CSize(640, 480));
  // The count goes from 0 to -1. The show after it brings it to 0 rather than 1, so no thread
  // starts, and the last hide ends at -1 again.
  indicator.ShowLoading(false);
  EXPECT_EQ(-1, indicator.GetShowCount());
  indicator.ShowLoading(true);
  EXPECT_EQ(nullptr, indicator.GetLoadingWindow());
  indicator.ShowLoading(false);
  EXPECT_EQ(-1, indicator.GetShowCount());
}

TEST_F(LoadingIndicatorTest, AFrameGoingAwayWithTheIndicatorShownEndsItsThread) {
  MakeFrame(320, 240);
  HWND shown = nullptr;
  {
    // Leaving this scope without a hide runs the destructor, which sets the count to 1 and hides
    // once, waiting until the thread has destroyed the window.
    CLoadingIndicator indicator(&frame_, Skin(), CSize(640, 480));
    indicator.ShowLoading(true);
    shown = indicator.GetLoadingWindow();
    ASSERT_NE(nullptr, shown);
  }
  EXPECT_FALSE(::IsWindow(shown));
}

TEST_F(LoadingIndicatorTest, WithoutTheSizingPictureTheOperationRunsWithoutIndicator) {
  MakeFrame(320, 240);
  // A null skin leaves the design size at 0 x 0, so the thread gives up before creating a window.
  // It still sets the event, and the show returns.
  CLoadingIndicator indicator(&frame_, [] { return static_cast<CResHolder*>(nullptr); }, CSize(640, 480));
  indicator.ShowLoading(true);
  EXPECT_EQ(nullptr, indicator.GetLoadingWindow());
  EXPECT_EQ(1, indicator.GetShowCount());
  // The show was counted although nothing appeared, so it still needs its hide, which finds no
  // window and waits for no thread.
  indicator.ShowLoading(false);
  EXPECT_EQ(0, indicator.GetShowCount());
}

}  // namespace
