// MotorAnimateWnd_test.cpp: the dish animation's frames up to the first gap, the loop at 50 ms,
// the scale per aspect class, the reset on destruction, and frames drawn at their own size
// with and without a still picture.
#include "ui/pages/satellite/MotorAnimateWnd.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/config/ImageHelpers.h"
#include "platform/base/testing/TempDir.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"
#include "platform/win/testing/ScreenCapture.h"
#include "platform/win/testing/WinFixture.h"
#include "platform/win/testing/WinHarness.h"
#include "ui/pages/framework/testing/PageHarness.h"

namespace {

using zplatform::base::testing::TempDir;
using zplatform::win::testing::CaptureScreenRect;
using zplatform::win::testing::PixelOf;
using zplatform::win::testing::Pump;

// Runs the dish animation on solid-colour PNGs written to a temporary folder. Make loads the
// frames and creates a visible window on the harness frame, and Tick moves the test clock and
// pumps messages so that timers fire without real waiting. Loading is judged by the counts and
// sizes, the loop by the frame number, and drawing by pixels captured from the screen.
void WritePng(const TempDir& dir, const char* name, int width, int height, COLORREF colour) {
  Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppARGB);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour)));
  ASSERT_TRUE(SaveImageAs(&bitmap, dir.Wide(name), 4, nullptr));
}

class MotorAnimateWndTest : public zplatform::win::testing::WinTest {
 protected:
  // The clock alone delivers nothing; the pump hands the due timer message to the window.
  void Tick(DWORD ms) {
    AdvanceTestClockForTesting(ms);
    Pump();
  }
  // A window over the folder, created visible at (0, 0, size, size) on the frame.
  std::unique_ptr<CMotorAnimateWnd> Make(const TempDir& dir, int aspect, int size) {
    auto wnd = std::make_unique<CMotorAnimateWnd>(dir.Wide());
    EXPECT_TRUE(wnd->LoadFrames());
    // Set before Create, because the window picks its scale while it is being created.
    wnd->SetAspectClass(aspect);
    EXPECT_TRUE(wnd->Create(nullptr, L"Turning", WS_CHILD | WS_VISIBLE, CRect(0, 0, size, size), &harness_.Frame(), 0));
    return wnd;
  }
  zanti::pages::testing::PageHarness harness_{0};
};

TEST_F(MotorAnimateWndTest, FramesUpToTheFirstGapAndTheStillPicture) {
  struct Row {
    std::vector<const char*> frames;
    bool still;
    int count;
    SIZE size;
  } rows[] = {{{"0.png", "1.png", "3.png"}, true, 2, {20, 10}}, {{"1.png"}, true, 0, {20, 10}},
              {{"0.png", "1.png"}, false, 2, {8, 6}},         {{}, false, 0, {0, 0}}};
  for (const Row& r : rows) {
    TempDir dir("motor");
    for (const char* f : r.frames) WritePng(dir, f, 8, 6, RGB(200, 0, 0));
    if (r.still) WritePng(dir, "ReceiverStop.png", 20, 10, RGB(0, 0, 200));
    // No window is created: loading and measuring work on the object alone.
    CMotorAnimateWnd wnd(dir.Wide());
    EXPECT_TRUE(wnd.LoadFrames());
    EXPECT_EQ(wnd.GetFrameCount(), r.count);
    EXPECT_EQ(wnd.HasStill(), r.still);
    EXPECT_EQ(wnd.GetImageSize().cx, r.size.cx);
    EXPECT_EQ(wnd.GetImageSize().cy, r.size.cy);
  }
}

TEST_F(MotorAnimateWndTest, LoopsEveryFiftyMillisecondsAndResetsWhenDestroyed) {
  TempDir dir("motor");
  // Twelve names, so that the two-digit ones show frames following by number.
  const char* names[] = {"0.png", "1.png", "2.png", "3.png", "4.png", "5.png", "6.png", "7.png", "8.png", "9.png", "10.png", "11.png"};
  for (const char* n : names) WritePng(dir, n, 4, 4, RGB(0, 200, 0));
  auto wnd = Make(dir, 0, 40);
  ASSERT_EQ(wnd->GetFrameCount(), 12);
  wnd->StartAnimation();
  ASSERT_TRUE(wnd->IsRunning());
  Tick(50);
  EXPECT_EQ(wnd->GetCurrentFrame(), 1);
  // From frame 1, ten ticks reach frame 11 and the eleventh wraps to 0.
  for (int i = 0; i < 11; ++i) Tick(50);
  EXPECT_EQ(wnd->GetCurrentFrame(), 0);
  Tick(50);
  Tick(50);
  wnd->StopAnimation();
  EXPECT_FALSE(wnd->IsRunning());
  // Four periods pass without a step, and the frame reached before the stop is kept.
  Tick(200);
  EXPECT_EQ(wnd->GetCurrentFrame(), 2);
  wnd->StartAnimation();
  // Destroyed while running: the timer must end and the frame return to 0. The C++ object outlives
  // its window, so it can still be asked.
  wnd->DestroyWindow();
  EXPECT_FALSE(wnd->IsRunning());
  EXPECT_EQ(wnd->GetCurrentFrame(), 0);
}

TEST_F(MotorAnimateWndTest, ScalePerAspectClass) {
  TempDir dir("motor");
  struct Row {
    int aspect;
    // Class 7 is unknown and keeps the initial scale of 1.
    float scale;
  } rows[] = {{0, 1.0f}, {1, 0.9375f}, {2, 0.703125f}, {3, 0.78125f}, {7, 1.0f}};
  // Each row needs a new window, as the scale is chosen at creation. Exact comparison works
  // because both sides use the same literals.
  for (const Row& r : rows) EXPECT_EQ(Make(dir, r.aspect, 40)->GetScale(), r.scale) << r.aspect;
}

TEST_F(MotorAnimateWndTest, FramesAreDrawnFromTheirOwnSize) {
  for (bool still : {false, true}) {
    SCOPED_TRACE(still);
    TempDir dir("motor");
    WritePng(dir, "0.png", 10, 10, RGB(220, 0, 0));
    // Size and colour both differ from the frame. Were the 30 x 30 size used to draw the 10 x 10
    // frame, the point at 37 would be taken from about pixel 27, outside the frame.
    if (still) WritePng(dir, "ReceiverStop.png", 30, 30, RGB(0, 0, 220));
    auto wnd = Make(dir, 0, 40);
    // A mirrored frame that was not shifted back would fall outside the window and miss the
    // sampled points.
    wnd->SetMirror(true);
    wnd->StartAnimation();
    wnd->Invalidate(FALSE);
    wnd->UpdateWindow();
    Pump();
    HBITMAP shot = CaptureScreenRect({0, 0, 40, 40});
    ASSERT_NE(shot, nullptr);
    for (POINT p : {POINT{2, 2}, POINT{37, 37}, POINT{20, 5}}) EXPECT_EQ(PixelOf(shot, p.x, p.y), RGB(220, 0, 0)) << p.x << "," << p.y;
    DeleteObject(shot);
    wnd->StopAnimation();
    wnd->UpdateWindow();
    Pump();
    shot = CaptureScreenRect({0, 0, 40, 40});
    // Without a still picture a stopped window paints nothing, so there is no colour to expect.
    if (still) {
      EXPECT_EQ(PixelOf(shot, 37, 37), RGB(0, 0, 220));
    }
    DeleteObject(shot);
  }
}

}  // namespace
