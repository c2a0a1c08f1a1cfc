// CfgColorPage_test.cpp: the colour page base over the colour layout of the generated skin:
// focus moves between the slider column, the button row and the video, the ids it keeps from
// the base page, and the values kept within the device's ranges.
#include "ui/pages/framework/CfgColorPage.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/framework/testing/PageProbe.h"

namespace {

using zanti::pages::testing::PageHarness;

// Checks where the focus lands for a key, which ids reach the base page and how values are
// clamped. A focus case starts a page in a device state, focuses one control, sends the key and
// compares the id that then has the focus. The subclass opens the edge ids and ranges, which the
// tested class keeps protected.
constexpr int kColorPage = 45;
constexpr UINT kCheck = 3567;  // the colour pages' top and bottom control
constexpr UINT kVideo = zanti::pages::testing::kVideoId;
constexpr UINT kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

class CTestColorPage : public CCfgColorPage {
 public:
  using CCfgColorPage::CCfgColorPage;
  void SetEdges(int top, int bottom) {
    m_nTopCtrlId = top;
    m_nBottomCtrlId = bottom;
  }
  void SetRange(int index, int min, int max) {
    m_Range[index].nMin = min;
    m_Range[index].nMax = max;
  }
};

class CfgColorPageTest : public zanti::pages::testing::VideoPageTest<CTestColorPage> {
 protected:
  void Start(int state) {
    StartPage(kColorPage, state);
    if (page_) page_->SetEdges(kCheck, kCheck);
  }
};

struct FocusCase {
  const char* name;
  int state;
  UINT from, key, to;
};

// The first four rows form pairs that differ in the device state: Up from 3318 reaches the video
// under kPreview but wraps to 3320 under kBlank.
const FocusCase kFocusCases[] = {
    {"UpFromTheRowStartGoesToThePicture", video_state::kPreview, 3318, kUp, kVideo},
    {"UpFromTheRowStartWithoutPictureWraps", video_state::kBlank, 3318, kUp, 3320},
    {"DownFromTheRowEndGoesToThePicture", video_state::kPreview, 3320, kDown, kVideo},
    {"DownFromTheRowEndWithoutPictureWraps", video_state::kBlank, 3320, kDown, 3318},
    {"UpOnTheVideo", video_state::kPreview, kVideo, kUp, 3320},
    {"DownOnTheVideo", video_state::kPreview, kVideo, kDown, 3318},
    {"UpOnTheTopKeepsTheSameCheckBox", video_state::kPreview, kCheck, kUp, kCheck},
    {"DownOnTheBottomKeepsTheSameCheckBox", video_state::kPreview, kCheck, kDown, kCheck},
    {"LeftOnTheVideoGoesToTheRow", video_state::kPreview, kVideo, kLeft, 3318},
    {"RightFromTheRowGoesToTheTop", video_state::kPreview, 3319, kRight, kCheck},
    {"LeftFromASliderGoesToTheRow", video_state::kPreview, 3326, kLeft, 3318},
};

TEST_F(CfgColorPageTest, ArrowsMoveTheFocusByTheTable) {
  for (const FocusCase& c : kFocusCases) {
    SCOPED_TRACE(c.name);
    Start(c.state);
    Window(c.from)->SetFocus();
    // If the starting control never took the focus, the check after the key would prove nothing.
    ASSERT_EQ(FocusId(), c.from);
    EXPECT_TRUE(page_->OnKeyDown(c.key, 1, 0));
    EXPECT_EQ(FocusId(), c.to);
    // The fixture is reused, so the page of this case is taken down before the next Start. The
    // framework calls TearDown again after the test, so it has to stand a repeated call.
    TearDown();
  }
}

TEST_F(CfgColorPageTest, SliderButtonsAndTheCopyCommandNeverReachTheBase) {
  Start(video_state::kPreview);
  for (UINT id : {3318u, 3319u, 3320u, 3331u, 3335u, 3336u, 3340u}) EXPECT_TRUE(page_->OnBtnClicked(id)) << id;
  // A plain base page supplies the expected answers, so the test holds whatever the base returns
  // for these ids.
  CMorlPage plain(kColorPage, nullptr);
  // 3317 and 3321 border the button row, 3326 is a slider, and 3341 follows the last step-down
  // button.
  for (UINT id : {3317u, 3321u, 3326u, 3341u}) EXPECT_EQ(page_->OnBtnClicked(id), plain.OnBtnClicked(id)) << id;
  EXPECT_TRUE(page_->OnCommand(32815));
  EXPECT_EQ(page_->OnCommand(32816), plain.OnCommand(32816));
}

TEST_F(CfgColorPageTest, ValuesAreKeptWithinTheDeviceRange) {
  Start(video_state::kPreview);
  page_->SetRange(1, -10, 10);
  EXPECT_EQ(page_->ClampToRange(1, 50), 10);
  EXPECT_EQ(page_->ClampToRange(1, -50), -10);
  EXPECT_EQ(page_->ClampToRange(1, 3), 3);
  page_->SetRange(2, 5, 0);  // a device that reported no usable range
  EXPECT_EQ(page_->ClampToRange(2, 7), 7);
  // Index 9 is past the five controls, so no range is looked up.
  EXPECT_EQ(page_->ClampToRange(9, 7), 7);
}

}  // namespace
