// MenuBase_test.cpp: the arrow keys of the settings menu pages over a layout of the generated
// skin, with a device view in preview, audio-only, or no device running.
#include "ui/pages/framework/MenuBase.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/framework/testing/PageProbe.h"

namespace {

using zanti::pages::testing::PageHarness;

constexpr int kMenuPage = 2;  // a column of buttons, a combo box and one more button
using zanti::pages::testing::kVideoId;
constexpr UINT kVideo = kVideoId;
constexpr UINT kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

class MenuBaseTest : public zanti::pages::testing::VideoPageTest<CMenuBase> {
 protected:
  void Start(int state, BYTE noVideo) {
    StartPage(kMenuPage, state, noVideo);
    if (HasFatalFailure()) return;
    CWnd* frame = &harness_->Frame();
    first_ = frame->GetNextDlgTabItem(nullptr, FALSE)->GetDlgCtrlID();
    // The last control before the video window in the tab order.
    last_ = frame->GetNextDlgTabItem(view_, TRUE)->GetDlgCtrlID();
    second_ = frame->GetNextDlgTabItem(page_->GetCtrl(static_cast<UINT>(first_)), FALSE)->GetDlgCtrlID();
  }
  int first_ = 0, second_ = 0, last_ = 0;
};

TEST_F(MenuBaseTest, ArrowsStepTheTabOrderAroundTheVideoInPreview) {
  Start(video_state::kPreview, 0);
  ASSERT_NE(first_, last_);
  struct Case {
    const char* name;
    UINT from;  // kVideo: the video window; 1, 2, 3: the first, second and last control
    UINT key;
    UINT to;
  };
  const Case cases[] = {
      {"DownGoesToTheNextControl", 1, kDown, 2},
      {"UpFromTheFirstWrapsPastTheVideo", 1, kUp, 3},
      {"DownFromTheLastWrapsPastTheVideo", 3, kDown, 1},
      {"UpOnTheVideoDoesNothing", kVideo, kUp, kVideo},
      {"DownOnTheVideoDoesNothing", kVideo, kDown, kVideo},
      {"RightOnTheVideoGoesToTheFirstControlAfterIt", kVideo, kRight, 1},
      {"LeftOnTheVideoLikewise", kVideo, kLeft, 1},
      {"LeftFromAControlFocusesTheVideo", 2, kLeft, kVideo},
  };
  auto id = [this](UINT which) -> UINT {
    const int ids[] = {0, first_, second_, last_};
    return which == kVideo ? kVideo : static_cast<UINT>(ids[which]);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window(id(c.from))->SetFocus();
    ASSERT_EQ(FocusId(), id(c.from));
    EXPECT_TRUE(page_->OnKeyDown(c.key, 1, 0));
    EXPECT_EQ(FocusId(), id(c.to));
  }
}

TEST_F(MenuBaseTest, AnAudioOnlyViewNeverTakesTheFocus) {
  Start(video_state::kPreview, 1);
  Window(static_cast<UINT>(second_))->SetFocus();
  page_->OnKeyDown(kRight, 1, 0);
  EXPECT_EQ(FocusId(), static_cast<UINT>(second_));
}

TEST_F(MenuBaseTest, WithTheDeviceBlankTheBaseHandlesTheArrows) {
  Start(video_state::kBlank, 0);
  Window(static_cast<UINT>(first_))->SetFocus();
  EXPECT_EQ(page_->OnKeyDown(kLeft, 1, 0), CMorlPage(kMenuPage, nullptr).OnKeyDown(kLeft, 1, 0));
}

}  // namespace
