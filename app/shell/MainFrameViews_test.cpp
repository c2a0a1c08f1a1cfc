// MainFrameViews_test.cpp: the frame's device views: accessors in and out of range, the aspect
// cycle, the renderer choice, the layered-OSD rule, play-list edits, and the creation and
// placement of the video windows.
#include <gtest/gtest.h>

#include <vector>

#include "app/shell/MainFrame.h"
#include "app/shell/testing/ViewHarness.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/VideoWnd.h"

namespace {

using zanti::shell::testing::ViewFrame;

// The base fixture supplies frame_, control_ and the call log h_. Views are added per test, so
// each test starts from the views it names.
class FrameViewsTest : public zanti::shell::testing::ViewTest {
 protected:
  // Two views: device 0 previewing a digital source, and device 0's picture-in-picture view.
  void TwoViews() {
    // Both views sit on device 0 on purpose: code that mixes up a view's index with its device
    // number, or finds a view by device, fails in the tests below.
    CVideoWnd* a = frame_.AddView(0);
    a->m_nState = video_state::kPreview;
    a->m_nSourceKind = 5;
    CVideoWnd* b = frame_.AddView(0);
    b->m_nState = video_state::kPip;
    b->m_nSourceKind = 1;
  }
};

TEST_F(FrameViewsTest, AccessorsByIndexAnswerTheirDefaultsOutOfRange) {
  TwoViews();
  // The view column is needed because a missing view answers device 0, the same as the two real
  // views; only the pointer tells them apart.
  const struct {
    int index;
    bool view;
    int device, state;
  } rows[] = {
      {0, true, 0, video_state::kPreview},
      {1, true, 0, video_state::kPip},
      {2, false, 0, 0},
      {-1, false, 0, 0},
      {1 << 30, false, 0, 0},
  };
  // Index 2 is the first one past the two views, and 1 << 30 checks that a large index is compared
  // rather than used.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.index);
    EXPECT_EQ(frame_.GetVideoWindowAt(row.index) != nullptr, row.view);
    EXPECT_EQ(frame_.GetDeviceIdAt(row.index), row.device);
    EXPECT_EQ(frame_.GetDeviceStateAt(row.index), row.state);
  }
  // Asked only with a valid index, because GetSourceKindAt throws for others.
  EXPECT_EQ(frame_.GetSourceKindAt(1), 1);
}

TEST_F(FrameViewsTest, WithoutACurrentViewTheCurrentAccessorsAnswerBlankAndNoDevice) {
  TwoViews();
  // One index below the range and one just past it; both leave no current view.
  for (int current : {-1, 2}) {
    SCOPED_TRACE(current);
    frame_.SetCurrentIndex(current);
    EXPECT_EQ(frame_.GetCurrentVideoWindow(), nullptr);
    EXPECT_EQ(frame_.GetCurrentDeviceState(), video_state::kBlank);
  }
  // Only -1 is tried for the device number: with 2, GetCurrentDeviceId would go through
  // CurrentView and abort the test run.
  frame_.SetCurrentIndex(-1);
  EXPECT_EQ(frame_.GetCurrentDeviceId(), -1);
}

TEST_F(FrameViewsTest, TheCurrentViewsProgrammeIdKeepsThePreviousOne) {
  TwoViews();
  frame_.SetCurrentIndex(1);
  // Two calls are needed: the first moves the initial 0 into the previous id, the second moves 7
  // there.
  frame_.SetCurrentProgramId(7);
  frame_.SetCurrentProgramId(9);
  EXPECT_EQ(frame_.GetCurrentProgramId(), 9);
  EXPECT_EQ(frame_.GetVideoWindowAt(1)->m_nPrevProgramUid, 7);
  // The other view shares the device but keeps its own programme id.
  EXPECT_EQ(frame_.GetVideoWindowAt(0)->m_nProgramUid, 0);
  EXPECT_EQ(frame_.GetCurrentSourceKind(), 1);
}

TEST_F(FrameViewsTest, SelectingAViewOutsideTheVectorChangesNothing) {
  TwoViews();
  frame_.SetCurrentIndex(0);
  // The stranger has the same device number as the listed views, so a match by device instead of
  // by pointer would be caught here.
  CVideoWnd stranger(0, control_, frame_.GetPageHost(), -1);
  frame_.SelectVideoWindow(&stranger);
  EXPECT_EQ(frame_.GetCurrentIndex(), 0);
  frame_.SelectVideoWindow(frame_.GetVideoWindowAt(1));
  EXPECT_EQ(frame_.GetCurrentIndex(), 1);
}

TEST_F(FrameViewsTest, TheAspectModeIsStoredOrSteppedOn) {
  // Rows with -1, 7 and 4 are out of range and step on from the stored mode, as 1 to 2 or 3 round
  // to 0. Rows with 2, 0 and 3 are stored as given.
  const struct {
    int before, given, after;
  } rows[] = {
      {3, -1, 0}, {3, 7, 0}, {3, 2, 2}, {0, 0, 0}, {1, 4, 2}, {2, 3, 3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.before << " given " << row.given);
    // The starting value is always within 0 to 3, so this call stores it and does not step.
    frame_.SetAspectRatioMode(row.before);
    EXPECT_EQ(frame_.SetAspectRatioMode(row.given), row.after);
    EXPECT_EQ(frame_.GetAspectRatioMode(), row.after);
  }
}

TEST_F(FrameViewsTest, EveryRunningViewAppliesTheNewAspectModeAndBlankOnesDoNot) {
  frame_.AddView(0)->m_nState = video_state::kBlank;
  CVideoWnd* running = frame_.AddView(0);
  running->m_nState = video_state::kPreview;
  // Mode 1 fits a 4:3 picture into this area: 720 high gives 960 wide, and (1280 - 960) / 2 = 160
  // leaves the picture between 160 and 1120.
  running->m_rcVideo = CRect(0, 0, 1280, 720);
  ASSERT_EQ(control_->StartPreview(0, nullptr, TRUE), 1);
  // Only calls logged after this point are compared, so those made by StartPreview do not count.
  // The blank view shares the device, and a call on its behalf would show up as a second entry.
  const size_t before = h_.Texts().size();
  frame_.SetAspectRatioMode(1);
  EXPECT_EQ(CallsSince(before, "SetDestination"), (std::vector<std::string>{"SetDestination(160, 0, 1120, 720)"}))
      << "one running view";
}

TEST_F(FrameViewsTest, TheRendererCodeIsStoredReadFromTheMachineOrLeftAlone) {
  // 5 and -1 lie outside both the stored codes and the 0 that reads the configuration, so the
  // earlier 2 must survive.
  const struct {
    int before, given, after;
  } rows[] = {
      {1, 2, 2}, {2, 4, 4}, {2, 5, 2}, {2, -1, 2}, {1, 0, 3},  // no configuration: 3
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.given);
    frame_.SetVideoRender(row.before);
    frame_.SetVideoRender(row.given);
    EXPECT_EQ(frame_.GetVideoRender(), row.after);
  }
}

TEST_F(FrameViewsTest, OnScreenDisplaysAreNeverLayeredWithRendererOneOrForAMissingView) {
  TwoViews();
  // Renderer 1 decides before the engine is asked, for the preview and the picture-in-picture view
  // alike.
  frame_.SetVideoRender(1);
  EXPECT_FALSE(frame_.IsOsdUnavailable(0));
  EXPECT_FALSE(frame_.IsOsdUnavailable(1));
  // With renderer 3 the first rule no longer applies, so the FALSE answers here come from the
  // missing view alone.
  frame_.SetVideoRender(3);
  EXPECT_FALSE(frame_.IsOsdUnavailable(2));
  EXPECT_FALSE(frame_.IsOsdUnavailable(-1));
}

TEST_F(FrameViewsTest, APlayingViewReportsNoAudioChannelChoice) {
  TwoViews();
  frame_.SetCurrentIndex(0);
  frame_.GetVideoWindowAt(0)->m_nState = video_state::kPlayback;
  // The starting 99 shows that the call really wrote -2.
  LONG channel = 99;
  EXPECT_EQ(frame_.GetAudioChannel(&channel), 1);
  EXPECT_EQ(channel, -2);
}

TEST_F(FrameViewsTest, PlayListEditsOfTheCurrentView) {
  TwoViews();
  frame_.SetCurrentIndex(0);
  const std::vector<CString> files = {L"a.mpg", L"b.mpg", L"c.mpg"};
  frame_.SetPlaybackList(&files);
  EXPECT_EQ(frame_.GetPlaybackList(), files);
  // 3 is the size of the list, the smallest index that must be refused.
  frame_.RemovePlaybackItem(3);
  EXPECT_EQ(frame_.GetPlaybackList().size(), 3u) << "an index equal to the size changes nothing";
  frame_.RemovePlaybackItem(-1);
  EXPECT_EQ(frame_.GetPlaybackList().size(), 3u);
  // Shuffle is switched on before the removal so that the rebuilt order can be examined.
  frame_.SetShuffleForTesting(TRUE);
  frame_.RemovePlaybackItem(1);
  EXPECT_EQ(frame_.GetPlaybackList(), (std::vector<CString>{L"a.mpg", L"c.mpg"}));
  CVideoWnd* view = frame_.GetCurrentVideoWindow();
  // The shuffled order may come out either way round, so it is sorted before comparing. What
  // counts is that it holds 0 and 1 once each and no longer 2.
  std::vector<int> order = view->m_ShuffleOrder;
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order, (std::vector<int>{0, 1})) << "a new order over the remaining entries";
  EXPECT_EQ(view->m_nShufflePos, 0);
  // A non-zero index makes the reset by the null list visible.
  view->m_nPlayIndex = 1;
  frame_.SetPlaybackList(nullptr);
  EXPECT_TRUE(frame_.GetPlaybackList().empty());
  EXPECT_EQ(frame_.GetPlaybackIndex(), 0);
}

TEST_F(FrameViewsTest, VideoWindowsAreChildrenNumberedByTheirIndexAndHandedToTheEngineByKind) {
  TwoViews();
  const struct {
    int index;
    bool severalRunning;
  } rows[] = {{0, false}, {1, true}};
  // The first row creates the device view's window at the top of the order, the second the
  // picture-in-picture window at the bottom.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.index);
    frame_.SetCurrentIndex(row.index);
    frame_.SetSeveralRunningForTesting(row.severalRunning);
    const RECT r{10, 20, 330, 260};
    frame_.CreateVideoWindow(&r);
    CVideoWnd* view = frame_.GetVideoWindowAt(row.index);
    ASSERT_NE(view->m_hWnd, nullptr);
    // The child id is 5000 plus the view's index, not its device number, which is 0 for both.
    EXPECT_EQ(GetDlgCtrlID(view->m_hWnd), 5000 + row.index);
    EXPECT_EQ(GetParent(view->m_hWnd), frame_.m_hWnd);
    const DWORD style = static_cast<DWORD>(GetWindowLongW(view->m_hWnd, GWL_STYLE));
    const DWORD want = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP;
    // The style is masked because only the requested bits matter here.
    EXPECT_EQ(style & want, want);
    WCHAR name[32] = {};
    GetClassNameW(view->m_hWnd, name, 32);
    EXPECT_STREQ(name, L"VideoWindow");
    const HWND end = GetWindow(frame_.m_hWnd, row.severalRunning ? GW_CHILD : GW_CHILD);
    if (row.severalRunning)
      EXPECT_EQ(GetWindow(end, GW_HWNDLAST), view->m_hWnd) << "at the bottom";
    else
      EXPECT_EQ(end, view->m_hWnd) << "at the top";
  }
  // The second view is in the picture-in-picture state and goes through another engine call, so
  // device 0 must still hold the first view's window.
  EXPECT_EQ(control_->Record(0)->m_hVideoWnd, frame_.GetVideoWindowAt(0)->m_hWnd) << "the device view's window";
}

TEST_F(FrameViewsTest, AnAudioOnlyViewOutsideTheMultiDeviceViewLosesItsVideoRectangle) {
  TwoViews();
  frame_.SetCurrentIndex(0);
  const RECT r{0, 0, 320, 240};
  frame_.CreateVideoWindow(&r);
  CVideoWnd* view = frame_.GetVideoWindowAt(0);
  view->m_rcVideo = CRect(0, 0, 320, 240);
  // Set after the window exists at 320 wide, so the test can tell an emptied rectangle from a
  // moved window.
  view->m_bNoVideo = 1;
  const RECT moved{40, 40, 200, 160};
  frame_.PlaceVideoWindow(0, &moved);
  EXPECT_TRUE(view->m_rcVideo.IsRectEmpty());
  RECT now{};
  GetWindowRect(view->m_hWnd, &now);
  EXPECT_EQ(now.right - now.left, 320) << "not moved";

  // The same call now takes the other branch: the window gets the new width, 200 - 40 = 160,
  // although the view still has no video.
  frame_.SetMultiViewForTesting(true);
  frame_.PlaceVideoWindow(0, &moved);
  GetWindowRect(view->m_hWnd, &now);
  EXPECT_EQ(now.right - now.left, 160) << "the multi-device view places every view";
}

}  // namespace
