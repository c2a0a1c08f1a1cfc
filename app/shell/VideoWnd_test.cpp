// VideoWnd_test.cpp: the device video window on the headless screen over the simulated engine:
// the renderer's window and destination for each aspect mode and view flag, the stand-in
// pictures, the selection frame, activation, input forwarding, state flags and snapshots.
#include "app/config/RegistryPaths.h"
#include "platform/sys/testing/TestClock.h"
#include "ui/pages/framework/VideoWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/config/MorlConfigure.h"
#include "app/shell/testing/FakeDvd.h"
#include "app/shell/testing/ViewHarness.h"
#include "outside/engine/boundary/Guids.h"
#include "platform/gdi/testing/GoldenImage.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryHives.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/OsdWnd.h"

namespace {

using zanti::shell::testing::CaptureWindow;
using zanti::shell::testing::PixelOf;
using zanti::shell::testing::SolidBitmap;
using zanti::shell::testing::ViewFrame;
using zplatform::win::testing::Pump;

class VideoWndTest : public zanti::shell::testing::ViewTest {
 protected:
  void TearDown() override {
    ViewTest::TearDown();
    zplatform::registry::ResetHives();
  }
  // A view of device 0 made current and windowed at rect.
  CVideoWnd* Windowed(const RECT& rect, int state = video_state::kPreview) {
    CVideoWnd* view = frame_.AddView(0);
    frame_.SetCurrentIndex(frame_.GetVideoWindowCount() - 1);
    view->m_nState = state;
    frame_.CreateVideoWindow(&rect);
    return view;
  }
  // The same with the engine's preview running in it.
  CVideoWnd* Previewing(const RECT& rect) {
    CVideoWnd* view = Windowed(rect);
    EXPECT_EQ(control_->StartPreview(0, &rect, TRUE), 1);
    return view;
  }
  // Application messages the frame received so far (after dispatching what waits), taken.
  std::vector<MSG> FramePosts() {
    Pump();
    std::vector<MSG> out;
    out.swap(frame_.received);
    return out;
  }
};

TEST(VideoWndAspect, RectanglesOfTheFourModes) {
  // Mode 1 at 1280x720: 720 * 4 / 3 = 960 wide, and (1280 - 960) / 2 = 160 on each side. Mode 2 at
  // 640x480: 640 * 9 / 16 = 360 high, 60 above and below. Mode 2 at 1280x600: 600 * 16 / 9 gives
  // 1066, so 107 to 1173. An unknown mode such as 9 fills the view like mode 0.
  const struct {
    int width, height, mode;
    RECT want;
    LONG keep;
  } rows[] = {
      {1000, 750, 1, {0, 0, 1000, 750}, 0},   // t = 1000 is not below W: full width
      {1280, 720, 1, {160, 0, 1120, 720}, 0}, // centred, 960 wide
      {640, 480, 2, {0, 60, 640, 420}, 0},    // letterboxed 16:9
      {1280, 600, 2, {107, 0, 1173, 600}, 0}, // pillarboxed 16:9
      {640, 480, 3, {0, 0, 640, 480}, 1},
      {640, 480, 0, {0, 0, 640, 480}, 0},
      {640, 480, 9, {0, 0, 640, 480}, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.width << "x" << row.height << " mode " << row.mode);
    // Starts at a value no row expects, so a mode that leaves keep unwritten fails instead of
    // passing by luck.
    LONG keep = -1;
    const CRect r = CVideoWnd::AspectRect(row.width, row.height, row.mode, &keep);
    EXPECT_TRUE(EqualRect(&r, &row.want)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    EXPECT_EQ(keep, row.keep);
  }
}

TEST_F(VideoWndTest, TheRendererFillsTheViewAndGetsTheAspectRectangleOfEachMode) {
  CVideoWnd* view = Previewing(RECT{0, 0, 1280, 720});
  HWND renderer = nullptr;
  ASSERT_EQ(control_->GetVideoWindow(0, &renderer), 1);
  ASSERT_NE(renderer, nullptr);
  // A 1280x720 view is exactly 16:9, so mode 2 has no bars here and its destination equals that of
  // mode 0. Mode 3 also fills the view and differs only in the renderer's own aspect mode, which
  // becomes 1.
  const struct {
    int mode;
    const char* aspect;
    const char* destination;
  } rows[] = {
      {0, "SetAspectMode(0)", "SetDestination(0, 0, 1280, 720)"},
      {1, "SetAspectMode(0)", "SetDestination(160, 0, 1120, 720)"},
      {2, "SetAspectMode(0)", "SetDestination(0, 0, 1280, 720)"},
      {3, "SetAspectMode(1)", "SetDestination(0, 0, 1280, 720)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.mode);
    // The log of engine calls only grows. Its length before the change marks where this row's
    // calls begin, and the last call of each kind is the one that counts.
    const size_t before = h_.Texts().size();
    EXPECT_EQ(frame_.SetAspectRatioMode(row.mode), row.mode);
    view->UpdateVideoPosition();
    EXPECT_EQ(CallsSince(before, "SetAspectMode").back(), row.aspect);
    EXPECT_EQ(CallsSince(before, "SetDestination").back(), row.destination);
    RECT r{};
    GetWindowRect(renderer, &r);
    // Two points are mapped at once, which moves the whole rectangle from screen to view
    // coordinates. It must cover the view in every mode: only the destination inside the
    // renderer's window changes.
    MapWindowPoints(nullptr, view->m_hWnd, reinterpret_cast<LPPOINT>(&r), 2);
    const RECT whole{0, 0, 1280, 720};
    EXPECT_TRUE(EqualRect(&r, &whole)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

TEST_F(VideoWndTest, TheRendererWindowTakesTheRectangleTheViewFlagsAllow) {
  // The inset takes 5 from every side: 640x480 becomes 5, 5, 635, 475. A blocked or radio view
  // gets an empty rectangle, so no video shows; the password or the skip flag brings the full one
  // back.
  const struct {
    const char* what;
    bool multi, statusText, unlocked, parentalSkip, noVideo;
    const char* rect;
  } rows[] = {
      {"plain video", false, false, false, false, false, "SetWindowRect(0, 0, 640, 480)"},
      {"multi-device view: inset by 5", true, false, false, false, false, "SetWindowRect(5, 5, 635, 475)"},
      {"parental block", false, true, false, false, false, "SetWindowRect(0, 0, 0, 0)"},
      {"parental block after the password", false, true, true, false, false, "SetWindowRect(0, 0, 640, 480)"},
      {"parental block skipped by a recording", false, true, false, true, false, "SetWindowRect(0, 0, 640, 480)"},
      {"radio in the multi-device view", true, false, false, false, true, "SetWindowRect(0, 0, 0, 0)"},
  };
  CVideoWnd* view = Previewing(RECT{0, 0, 640, 480});
  // The rows share one view, so each row writes all five flags; one left over from the row before
  // would change the result.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    frame_.SetMultiViewForTesting(row.multi);
    frame_.SetParentalUnlockedForTesting(row.unlocked);
    view->m_bStatusText = row.statusText;
    view->m_bParentalSkip = row.parentalSkip;
    view->m_bNoVideo = row.noVideo;
    const size_t before = h_.Texts().size();
    view->UpdateVideoPosition();
    const std::vector<std::string> rects = CallsSince(before, "SetWindowRect");
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects.back(), row.rect);
  }
}

TEST_F(VideoWndTest, ABlankViewHandsNothingToTheEngine) {
  CVideoWnd* view = Windowed(RECT{0, 0, 320, 240}, video_state::kBlank);
  const size_t before = h_.Texts().size();
  // The view still works out its own video rectangle, but the log of engine calls must not grow by
  // a single entry.
  view->UpdateVideoPosition();
  const RECT whole{0, 0, 320, 240};
  EXPECT_TRUE(EqualRect(&view->m_rcVideo, &whole));
  EXPECT_EQ(h_.Texts().size(), before);
}

TEST(VideoWndState, FlagCodesSetTheirBits) {
  // Codes 4 to 8 and 10 bring bit 2 along, and code 10 also sets bit 5. Codes 2, 3 and 9 set just
  // their own bit.
  const struct {
    int code;
    std::vector<int> bits;
  } rows[] = {
      {2, {2}}, {3, {3}}, {9, {9}}, {4, {2, 4}}, {5, {2, 5}}, {6, {2, 6}}, {7, {2, 7}}, {8, {2, 8}}, {10, {2, 5, 10}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.code);
    CVideoWnd view(0, nullptr, nullptr, -1);
    view.SetStateFlag(row.code, TRUE);
    for (int bit = 0; bit <= 10; ++bit) {
      const bool want = std::find(row.bits.begin(), row.bits.end(), bit) != row.bits.end();
      EXPECT_EQ(view.TestStateFlag(bit) != FALSE, want) << "bit " << bit;
    }
    // Switching a code off also takes the bits it brought along: code 10 off clears 2, 5 and 10
    // together.
    view.SetStateFlag(row.code, FALSE);
    for (int bit = 0; bit <= 10; ++bit) EXPECT_FALSE(view.TestStateFlag(bit)) << "bit " << bit;
  }
}

TEST(VideoWndState, CodeOneAndUnknownCodesClearEveryBitWhateverOnSays) {
  for (int code : {1, 0, 11, -3}) {
    SCOPED_TRACE(code);
    CVideoWnd view(0, nullptr, nullptr, -1);
    // Codes 4 and 3 leave bits 2, 3 and 4 set, so there is something to clear when the tested code
    // arrives, even though it is passed with TRUE.
    view.SetStateFlag(4, TRUE);
    view.SetStateFlag(3, TRUE);
    view.SetStateFlag(code, TRUE);
    for (int bit = 0; bit <= 10; ++bit) EXPECT_FALSE(view.TestStateFlag(bit));
  }
}

TEST(VideoWndStateDeathTest, ABitPastTheLastIsAProgrammingError) {
  // Bits 0 to 10 are valid, so 11 is the first one past the end. EXPECT_DEATH runs the call in a
  // child process, and the test program itself goes on.
  CVideoWnd view(0, nullptr, nullptr, -1);
  EXPECT_DEATH(view.TestStateFlag(11), "");
}

// --- stand-in pictures ---

class StandInTest : public VideoWndTest {
 protected:
  void SetUp() override {
    VideoWndTest::SetUp();
    pictures_.scrambled = SolidBitmap(8, 8, RGB(200, 0, 0));
    pictures_.noProgram = SolidBitmap(8, 8, RGB(0, 0, 200));
    // The views are handed the address of pictures_, so a test can still fill in the animation
    // frames after this call and before its view paints.
    CVideoWnd::SetSharedPictures(&pictures_);
  }
  // The base teardown runs first, and the bitmaps are deleted only after it, so they are not taken
  // away ahead of it. Animation frames a test put into pictures_ are freed here too; the test must
  // not delete them itself.
  void TearDown() override {
    VideoWndTest::TearDown();
    for (HBITMAP b : pictures_.animation) DeleteObject(b);
    DeleteObject(pictures_.scrambled);
    DeleteObject(pictures_.noProgram);
  }
  // Paints the view through the real cycle and answers the composed screen of it.
  HBITMAP Shown(CVideoWnd* view) {
    view->Invalidate(FALSE);
    Pump();
    return CaptureWindow(view->m_hWnd);
  }
  VideoWndPictures pictures_;
};

TEST_F(StandInTest, ARadioViewWithoutAnimationFramesIsBlackAndStartsNoAnimation) {
  CVideoWnd* view = Windowed(RECT{0, 0, 160, 120});
  view->m_bNoVideo = 1;
  HBITMAP shown = Shown(view);
  EXPECT_EQ(PixelOf(shown, 80, 60), RGB(0, 0, 0));
  DeleteObject(shown);
  EXPECT_EQ(view->m_nAnimTimer, 0u);
}

TEST_F(StandInTest, OneAnimationFrameIsStretchedAndNotAnimated) {
  pictures_.animation = {SolidBitmap(4, 4, RGB(0, 160, 0))};
  CVideoWnd* view = Windowed(RECT{0, 0, 160, 120});
  view->m_bNoVideo = 1;
  HBITMAP shown = Shown(view);
  EXPECT_EQ(PixelOf(shown, 80, 60), RGB(0, 160, 0));
  // The frame is only 4x4, so the right colour in the last pixel, 159, 119, shows that it was
  // stretched over the whole view and not just drawn in a corner.
  EXPECT_EQ(PixelOf(shown, 159, 119), RGB(0, 160, 0));
  DeleteObject(shown);
  EXPECT_EQ(view->m_nAnimTimer, 0u);
}

TEST_F(StandInTest, TwoAnimationFramesBlendTowardsTheNextEveryQuarterSecond) {
  pictures_.animation = {SolidBitmap(4, 4, RGB(0, 0, 0)), SolidBitmap(4, 4, RGB(250, 250, 250))};
  CVideoWnd* view = Windowed(RECT{0, 0, 160, 120});
  view->m_bNoVideo = 1;
  HBITMAP shown = Shown(view);
  EXPECT_EQ(PixelOf(shown, 80, 60), RGB(0, 0, 0)) << "the next frame starts fully transparent";
  DeleteObject(shown);
  ASSERT_NE(view->m_nAnimTimer, 0u);
  AdvanceTestClockForTesting(250);
  Pump();
  // The alpha is the share of the current frame and falls by 25 a tick, from 255 to 230. The next
  // frame then weighs 25 of 255, which puts the grey at 25 * 250 / 255, about 24; the tolerance of
  // 2 allows for rounding in the blend.
  EXPECT_EQ(view->m_nAnimAlpha, 230);
  shown = CaptureWindow(view->m_hWnd);
  EXPECT_NEAR(GetRValue(PixelOf(shown, 80, 60)), 25 * 250 / 255, 2);  // NOLINT(bugprone-integer-division): whole levels
  DeleteObject(shown);
  // Ten more ticks make eleven. After the tenth the alpha is 255 - 250 = 5; the eleventh would
  // pass 0, so the frames move on and the alpha is back at 255.
  for (int i = 0; i < 10; ++i) {
    AdvanceTestClockForTesting(250);
    Pump();
  }
  EXPECT_EQ(view->m_nAnimAlpha, 255);
  EXPECT_EQ(view->m_posAnimCur, 1) << "the next frame became the current one";
  EXPECT_EQ(view->m_posAnimNext, 0) << "wrapping to the first";

  view->m_bNoVideo = 0;
  // Only the flag was changed, so a paint has to follow before the timer is looked at. The
  // captured picture is not needed and is deleted at once.
  DeleteObject(Shown(view));
  EXPECT_EQ(view->m_nAnimTimer, 0u) << "video again: the animation stops";
  view->m_bNoVideo = 1;
  DeleteObject(Shown(view));
  EXPECT_NE(view->m_nAnimTimer, 0u) << "radio again: it starts over";
  // The animation stopped while frame 1 was current, so 0 shows that it begins afresh and does not
  // resume.
  EXPECT_EQ(view->m_posAnimCur, 0);
}

TEST_F(StandInTest, ScrambledAndNoProgrammePicturesFillTheView) {
  const struct {
    const char* what;
    int scrambled, noProgram;
    COLORREF want;
  } rows[] = {
      {"scrambled", 1, 0, RGB(200, 0, 0)},
      {"no programme", 0, 1, RGB(0, 0, 200)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    CVideoWnd* view = Windowed(RECT{0, 0, 160, 120});
    view->m_bScrambled = row.scrambled;
    view->m_bNoProgram = row.noProgram;
    HBITMAP shown = Shown(view);
    // One pixel in from two opposite corners, so a picture drawn at its own 8x8 size would fail
    // the second check.
    EXPECT_EQ(PixelOf(shown, 1, 1), row.want);
    EXPECT_EQ(PixelOf(shown, 158, 118), row.want);
    DeleteObject(shown);
  }
}

TEST_F(StandInTest, TheParentalBlockTextReplacesEveryPicture) {
  CVideoWnd* view = Windowed(RECT{0, 0, 480, 270});
  // The scrambled flag is set as well, so the test shows that the block text wins over a picture
  // that would otherwise be drawn.
  view->m_bScrambled = 1;
  view->m_bStatusText = 1;
  view->m_strStatusText = L"This programme is blocked by parental control";
  HBITMAP shown = Shown(view);
  EXPECT_EQ(PixelOf(shown, 2, 2), RGB(0, 0, 0)) << "black, not the scrambled picture";
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(shown, zanti::shell::testing::Golden("status_text.png"), 48), "");
  DeleteObject(shown);
}

TEST_F(StandInTest, TheSelectedViewOfTheMultiDeviceViewIsFramedUntilTheHighlightEnds) {
  frame_.SetMultiViewForTesting(true);
  CVideoWnd* view = Windowed(RECT{0, 0, 160, 120});
  // Radio without animation frames paints black, which gives the frame colour a plain ground.
  // Columns 0 to 4 belong to the frame and column 5 is already the picture.
  view->m_bNoVideo = 1;
  view->Highlight(1);
  HBITMAP shown = Shown(view);
  EXPECT_EQ(PixelOf(shown, 0, 0), CVideoWnd::kMarkedFrame);
  EXPECT_EQ(PixelOf(shown, 4, 60), CVideoWnd::kMarkedFrame) << "five pixels wide";
  EXPECT_EQ(PixelOf(shown, 5, 60), RGB(0, 0, 0));
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(shown, zanti::shell::testing::Golden("selection_frame.png"), 8),
            "");
  DeleteObject(shown);
  // By 3000 ms both the highlight timer and the one that ends it are gone. The pixels are checked
  // only after Highlight(0), which takes the mark away.
  AdvanceTestClockForTesting(3000);
  Pump();
  EXPECT_EQ(view->m_nHighlightTimer, 0u);
  EXPECT_EQ(view->m_nHighlightEndTimer, 0u);
  view->Highlight(0);
  shown = Shown(view);
  EXPECT_EQ(PixelOf(shown, 0, 0), RGB(0, 0, 0));
  DeleteObject(shown);
}

// --- activation and input ---

TEST_F(VideoWndTest, ActivateMakesTheViewCurrentUnmarksTheOldOneAndTellsTheFrame) {
  CVideoWnd* first = Windowed(RECT{0, 0, 320, 240});
  CVideoWnd* second = Windowed(RECT{320, 0, 640, 240});
  // Creating the second view made it the current one. Going back to index 0 gives Activate a real
  // change to make and an old view to unmark.
  frame_.SetCurrentIndex(0);
  first->Highlight(1);
  // Drops the messages of the set-up, or the count of exactly one post below would not hold.
  FramePosts();
  second->Activate();
  EXPECT_EQ(frame_.GetCurrentIndex(), 1);
  EXPECT_EQ(frame_.GetCurrentVideoWindow(), second);
  EXPECT_EQ(first->m_crFrame, 0u);
  EXPECT_EQ(first->m_nHighlightTimer, 0u);
  EXPECT_EQ(second->m_crFrame, CVideoWnd::kMarkedFrame);
  const std::vector<MSG> posts = FramePosts();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].message, zanti::msg::kViewRefresh);
}

TEST_F(VideoWndTest, KeysGoToTheFrameUnchangedAndMousePointsInItsCoordinates) {
  CVideoWnd* view = Windowed(RECT{100, 50, 420, 290});
  FramePosts();
  // The view sits at 100, 50 in the frame, so the point 10, 20 becomes 110, 70. A key's lParam
  // holds a repeat count and flags, not a point: shifted the same way, 0x00010001 would turn into
  // the point 101, 51.
  const struct {
    UINT message;
    WPARAM wParam;
    LPARAM lParam, want;
  } rows[] = {
      {WM_KEYDOWN, VK_LEFT, 0x00010001, 0x00010001},
      {WM_SYSKEYUP, VK_F4, 0x20000001, 0x20000001},
      {WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(10, 20), MAKELPARAM(110, 70)},
      {WM_LBUTTONUP, 0, MAKELPARAM(0, 0), MAKELPARAM(100, 50)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    SendMessageW(view->m_hWnd, row.message, row.wParam, row.lParam);
    // The forwarded message is taken from the frame's queue with a filter on its own number before
    // anything dispatches it, so other waiting messages stay out of the count.
    const std::vector<MSG> posts = [&] {
      std::vector<MSG> out;
      MSG msg;
      while (PeekMessageW(&msg, frame_.m_hWnd, row.message, row.message, PM_REMOVE)) out.push_back(msg);
      return out;
    }();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].wParam, row.wParam);
    EXPECT_EQ(posts[0].lParam, row.want);
  }
}

// --- on-screen-display windows ---

TEST_F(VideoWndTest, TheMarkIsMadeSwappedFlashedAndRemovedHandingBackTheBitmapsItHeld) {
  CVideoWnd* view = Windowed(RECT{0, 0, 1280, 720});
  view->UpdateVideoPosition();
  HBITMAP a = SolidBitmap(40, 30, RGB(1, 2, 3));
  HBITMAP b = SolidBitmap(40, 30, RGB(4, 5, 6));
  HBITMAP c = SolidBitmap(40, 30, RGB(7, 8, 9));
  // Each call hands back the bitmap the mark no longer uses, and the caller deletes it. Here a
  // comes back when b goes in, b when c goes in, and c when the mark is removed.
  EXPECT_EQ(view->ShowMark(TRUE, a, FALSE), nullptr) << "a new mark returns nothing";
  ASSERT_NE(view->m_pMarkWnd, nullptr);
  // The handle is kept apart because m_pMarkWnd is null after the removal, while IsWindow still
  // needs something to ask about.
  HWND mark = view->m_pMarkWnd->m_hWnd;
  WCHAR name[32] = {};
  GetWindowTextW(mark, name, 32);
  EXPECT_STREQ(name, L"OSD MARK");
  EXPECT_TRUE(IsWindowVisible(mark));
  // The 40x30 mark ends at 50, 40 in design units. Across, 1280 over 1280 changes nothing; down,
  // 10 * 720 / 1024 gives 7 and 40 * 720 / 1024 gives 28.
  RECT r{};
  GetWindowRect(mark, &r);
  MapWindowPoints(nullptr, view->m_hWnd, reinterpret_cast<LPPOINT>(&r), 2);
  // (10, 10, w + 10, h + 10) in design units, 1280 x 1024 for the frame's 5:4 class, over 1280 x 720.
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{10, 7, 50, 28}));

  EXPECT_EQ(view->ShowMark(TRUE, b, FALSE), a) << "a swap returns the bitmap held before";
  DeleteObject(a);
  EXPECT_EQ(view->ShowMark(TRUE, c, TRUE), b);
  DeleteObject(b);
  ASSERT_NE(view->m_nMarkTimer, 0u) << "flashing runs timer 5";
  AdvanceTestClockForTesting(1000);
  Pump();
  EXPECT_FALSE(IsWindowVisible(mark));
  AdvanceTestClockForTesting(1000);
  Pump();
  EXPECT_TRUE(IsWindowVisible(mark));

  EXPECT_EQ(view->ShowMark(FALSE, nullptr, FALSE), c) << "removing returns the bitmap the mark held";
  DeleteObject(c);
  EXPECT_EQ(view->m_pMarkWnd, nullptr);
  EXPECT_FALSE(IsWindow(mark));
  EXPECT_EQ(view->m_nMarkTimer, 0u);
  HBITMAP d = SolidBitmap(4, 4, RGB(0, 0, 0));
  EXPECT_EQ(view->ShowMark(FALSE, d, FALSE), d) << "without a mark the given bitmap comes back";
  DeleteObject(d);
}

// A layered mark (no on-screen display of the engine for the device) is a popup of its own: on
// the full-video pages, where the bars come over the video, each flash puts it back right under
// the title bar; elsewhere only a view that is not current moves it, under that view.
TEST_F(VideoWndTest, AFlashingLayeredMarkStaysUnderTheTitleBarOnlyOnTheFullVideoPages) {
  // The failure is scripted before the view is made, so the device already lacks its on-screen
  // display when the frame is asked about it.
  h_.Script(zoutside::engine::testing::Dev(0).Digital(), IID_IOsdSetting, 15).Fail(E_FAIL);
  CVideoWnd* view = Windowed(RECT{0, 0, 1280, 720});
  ASSERT_TRUE(frame_.IsOsdUnavailable(0)) << "the device gives no on-screen display: layered";
  // The title bar is built from the skin folder, so a minimal Title.xml has to be there before
  // CreateTitleBar runs.
  ASSERT_TRUE(folder_.Write("Title.xml", "<Style MinHeight=\"30\"><Controls></Controls></Style>"));
  frame_.m_strSkinPath = folder_.Wide();
  CRect window, client;
  frame_.GetWindowRect(&window);
  frame_.GetClientRect(&client);
  ASSERT_TRUE(frame_.CreateTitleBar(window, client));
  HWND title = frame_.GetTitleBar()->m_hWnd;
  HBITMAP image = SolidBitmap(40, 30, RGB(1, 2, 3));
  EXPECT_EQ(view->ShowMark(TRUE, image, TRUE), nullptr);
  ASSERT_NE(view->m_pMarkWnd, nullptr);
  HWND mark = view->m_pMarkWnd->m_hWnd;
  ASSERT_TRUE(GetWindowLongW(mark, GWL_EXSTYLE) & WS_EX_LAYERED);

  // Page 4 with a view that is not current still expects the mark under the title bar, so on these
  // pages the flag makes no difference. On page 1 neither value of the flag puts it there.
  const struct {
    int page;
    int notCurrent;
    bool underTitle;
  } rows[] = {{3, 0, true}, {4, 1, true}, {22, 0, true}, {1, 0, false}, {1, 1, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "page " << row.page << ", not current " << row.notCurrent);
    ASSERT_NE(frame_.ActivatePageForTesting(row.page), nullptr);
    view->m_bNotCurrent = row.notCurrent;
    // Sent to the bottom and hidden before every tick, so the place and visibility checked
    // afterwards are the work of this flash and not left over from the row before.
    SetWindowPos(mark, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(mark, SW_HIDE);
    AdvanceTestClockForTesting(1000);
    Pump();
    ASSERT_TRUE(IsWindowVisible(mark)) << "a hidden mark comes back at the flash";
    EXPECT_EQ(GetWindow(title, GW_HWNDNEXT) == mark, row.underTitle);
  }
  DeleteObject(view->ShowMark(FALSE, nullptr, FALSE));
  frame_.DestroyBars();
}

// --- DVD menu under the mouse ---

// A half-size view over a 720 x 576 menu picture: view point (x, y) is picture point (2x, 2y).
// The pointer over a button selects it with the hand cursor; a click then activates it.
TEST_F(VideoWndTest, TheDvdMenuButtonUnderThePointerIsSelectedAndAClickActivatesIt) {
  CVideoWnd* view = Windowed(RECT{0, 0, 360, 288}, video_state::kDvd);
  view->UpdateVideoPosition();
  zanti::shell::testing::FakeDvd dvd;
  dvd.buttons = {RECT{100, 200, 300, 280}, RECT{420, 200, 620, 280}};
  view->m_pDvdInfo = &dvd;
  view->m_pDvdControl = &dvd;
  const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND), arrow = LoadCursorW(nullptr, IDC_ARROW);
  // Doubled, 75, 120 is 150, 240 inside the left button, and 180, 120 is 360, 240 in the gap from
  // 300 to 420. The point 310, 140 is 620, 280, the right button's very corner, which counts as a
  // hit. At 75, 141 the picture row is 282, just past 280.
  const struct {
    const char* what;
    int x, y;
    bool hot;
  } moves[] = {{"over the left button", 75, 120, true}, {"between the buttons", 180, 120, false},
               {"over the right button's corner", 310, 140, true}, {"below them", 75, 141, false}};
  for (const auto& move : moves) {
    SCOPED_TRACE(move.what);
    dvd.selected.clear();
    // Clearing the cursor first means the arrow or hand found afterwards was set by this move.
    SetCursor(nullptr);
    SendMessageW(view->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(move.x, move.y));
    EXPECT_EQ(view->m_bDvdButtonHot, move.hot ? 1 : 0);
    EXPECT_EQ(GetCursor(), move.hot ? hand : arrow);
    if (move.hot) {
      ASSERT_EQ(dvd.selected.size(), 1u);
      EXPECT_EQ(dvd.selected[0].x, move.x * 2);
      EXPECT_EQ(dvd.selected[0].y, move.y * 2);
    } else {
      EXPECT_TRUE(dvd.selected.empty());
    }
    // The count of activations runs on through all the moves, so only the difference counts. Press
    // and release together must activate once, and not at all away from the buttons.
    const int before = dvd.activations;
    SendMessageW(view->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(move.x, move.y));
    SendMessageW(view->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(move.x, move.y));
    EXPECT_EQ(dvd.activations - before, move.hot ? 1 : 0);
  }

  // Without a menu, or outside DVD playback, the pointer selects nothing.
  SendMessageW(view->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(75, 120));
  // The button must be hot first, or finding it cold after the menu has gone would prove nothing.
  ASSERT_EQ(view->m_bDvdButtonHot, 1);
  dvd.buttons.clear();
  SendMessageW(view->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(76, 120));
  EXPECT_EQ(view->m_bDvdButtonHot, 0) << "the menu went";
  dvd.buttons = {RECT{100, 200, 300, 280}};
  view->m_nState = video_state::kPreview;
  dvd.selected.clear();
  SendMessageW(view->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(75, 120));
  EXPECT_TRUE(dvd.selected.empty());
  EXPECT_EQ(view->m_bDvdButtonHot, 0);
  // The fake lives on this test's stack and is gone before TearDown runs, so the view must not
  // keep pointers to it.
  view->m_pDvdInfo = nullptr;
  view->m_pDvdControl = nullptr;
}

// --- snapshots ---

class SnapshotTest : public VideoWndTest {
 protected:
  void SetUp() override {
    VideoWndTest::SetUp();
    // An installed product key, as the installer leaves it, in this test program's own hives.
    zplatform::registry::ResetHives();
    zplatform::registry::OpenMachineHiveForInstall(zplatform::registry::MachineHivePath());
    HKEY product = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, zanti::config::keys::kProduct, 0, nullptr,
                              0, KEY_ALL_ACCESS, nullptr, &product, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(product);
    // The hives are reset once the product key is made and its handle closed, so Init opens them
    // anew and finds the key there.
    zplatform::registry::ResetHives();
    auto configure = std::make_unique<CMorlConfigure>();
    // The frame takes ownership in the move below; this plain pointer lets the tests go on
    // changing settings and must not be deleted.
    configure_ = configure.get();
    ASSERT_TRUE(configure_->Init());
    configure_->SetSnapshotPath(shots_.path().wstring().c_str());
    configure_->SetSnapshotTimes(1);
    configure_->SetSnapshotIntervals(100);
    frame_.SetConfigureForTesting(std::move(configure));
  }
  size_t Files() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(shots_.path()),
                                             std::filesystem::directory_iterator()));
  }
  zplatform::base::testing::TempDir shots_{"shots"};
  CMorlConfigure* configure_ = nullptr;
};

TEST_F(SnapshotTest, AnUnknownFormatTakesNoSnapshotAndPostsNothing) {
  configure_->SetSnapshotFormat(5);
  CVideoWnd* view = Previewing(RECT{0, 0, 320, 240});
  FramePosts();
  view->StartSnapshots();
  EXPECT_EQ(Files(), 0u);
  for (const MSG& m : FramePosts()) EXPECT_NE(m.message, zanti::msg::kSnapshotsLeft);
}

TEST_F(SnapshotTest, ASeriesFasterThanASecondKeepsEveryPicture) {
  configure_->SetSnapshotFormat(4);
  configure_->SetSnapshotTimes(3);
  CVideoWnd* view = Previewing(RECT{0, 0, 320, 240});
  FramePosts();
  view->StartSnapshots();
  // The interval is 100 ms, so each turn lets one picture fall due. All three are taken within 300
  // ms, where names made from whole seconds can coincide.
  for (int i = 0; i < 3; ++i) {
    AdvanceTestClockForTesting(100);
    Pump();
  }
  EXPECT_EQ(Files(), 3u) << "one-second names must not overwrite each other";
  EXPECT_EQ(view->m_nSnapshotTimer, 0u);
  std::vector<WPARAM> left;
  for (const MSG& m : FramePosts())
    if (m.message == zanti::msg::kSnapshotsLeft) left.push_back(m.wParam);
  // Each picture posts how many are still to come, so a series of three counts down 2, 1, 0.
  EXPECT_EQ(left, (std::vector<WPARAM>{2, 1, 0}));
}

}  // namespace
