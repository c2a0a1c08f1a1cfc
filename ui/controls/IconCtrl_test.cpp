// IconCtrl_test.cpp: the breathing icon and the loading indicator.
#include "ui/controls/IconCtrl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "platform/gdi/testing/GoldenImage.h"
#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"
#include "platform/win/WinApp.h"
#include "ui/controls/LoadingWnd.h"
#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::Pump;

namespace {

using Indicator = zplatform::win::testing::WinTest;

// A premultiplied 32-bit square: colour c at alpha a inside (inset..size-inset), clear outside.
CBitmap* AlphaSquare(int size, int inset, COLORREF c, BYTE a) {
  void* bits = nullptr;
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  HBITMAP h = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* px = static_cast<uint32_t*>(bits);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      bool in = x >= inset && x < size - inset && y >= inset && y < size - inset;
      uint32_t r = GetRValue(c) * a / 255, g = GetGValue(c) * a / 255, b = GetBValue(c) * a / 255;
      px[y * size + x] = in ? (static_cast<uint32_t>(a) << 24 | r << 16 | g << 8 | b) : 0;
    }
  auto* bmp = new CBitmap;
  bmp->Attach(h);
  return bmp;
}

TEST_F(Indicator, IconBreathesBetweenItsDesignSizeAndTwelveUnitsLess) {
  TestParent parent;
  CIconCtrl icon;
  icon.SetControlSize(40, 40);
  icon.SetImage(0, SolidBitmap(40, 40, RGB(0, 0, 200)));
  ASSERT_TRUE(icon.Create(WS_VISIBLE, {0, 0, 40, 40}, &parent, 1));
  icon.StartAnimation();
  std::vector<int> insets;
  for (int i = 0; i < 13; ++i) {
    Tick(60);
    insets.push_back(std::abs(icon.GetPhase()));
  }
  EXPECT_EQ(insets, (std::vector<int>{1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1, 0, 1}));
  HBITMAP bmp = PrintControl(&icon);
  EXPECT_EQ(PixelOf(bmp, 1, 1), RGB(0, 0, 200));
  EXPECT_NE(PixelOf(bmp, 0, 0), RGB(0, 0, 200));
  ::DeleteObject(bmp);
}

// A frame stand-in that paints itself in one colour.
class PaintedParent : public TestParent {
 public:
  COLORREF colour = RGB(200, 0, 0);
  void OnPaint() override {
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(&r, colour);
  }
};

TEST_F(Indicator, LoadingGlowStaysBetween25And125AndTurnsOncePer32Ticks) {
  PaintedParent parent;
  CLoadingWnd w;
  w.SetControlSize(60, 60);
  ASSERT_TRUE(w.Create(WS_VISIBLE | WS_DISABLED, {10, 10, 70, 70}, &parent, 3030));
  std::vector<int> glow;
  for (int i = 0; i < 24; ++i) {
    Tick(30);
    glow.push_back(std::abs(w.GetPulse()));
  }
  EXPECT_EQ(glow, (std::vector<int>{35, 45, 55, 65, 75, 85, 95, 105, 115, 125, 125, 115, 105, 95, 85, 75, 65, 55, 45,
                                    35, 25, 25, 35, 45}));
  for (int i = 0; i < 7; ++i) Tick(30);
  EXPECT_GT(w.GetAngle(), 6.0f);
  Tick(30);
  EXPECT_EQ(w.GetAngle(), 0.0f);
}

TEST_F(Indicator, LoadingKeepsThePictureBehindItFromItsFirstErase) {
  PaintedParent parent;
  Pump();
  CLoadingWnd w;
  w.SetControlSize(60, 60);
  w.SetImage(2, AlphaSquare(60, 25, RGB(255, 255, 255), 255));  // a small white base square
  w.SetImage(3, AlphaSquare(60, 0, RGB(0, 0, 0), 0));
  ASSERT_TRUE(w.Create(WS_VISIBLE | WS_DISABLED, {10, 10, 70, 70}, &parent, 3030));
  Pump();
  parent.colour = RGB(0, 0, 200);
  parent.Invalidate(TRUE);
  Pump();
  HBITMAP shot = CaptureScreenRect({10, 10, 70, 70});
  EXPECT_EQ(PixelOf(shot, 2, 2), RGB(200, 0, 0));
  EXPECT_NE(PixelOf(shot, 30, 30), RGB(200, 0, 0));
  ::DeleteObject(shot);
  HBITMAP around = CaptureScreenRect({0, 0, 8, 8});
  EXPECT_EQ(PixelOf(around, 2, 2), RGB(0, 0, 200));
  ::DeleteObject(around);
}

TEST_F(Indicator, LoadingLayersTurnAroundTheCentre) {
  PaintedParent parent;
  parent.colour = RGB(0, 0, 0);
  Pump();
  CLoadingWnd w;
  w.SetControlSize(60, 60);
  w.SetImage(3, AlphaSquare(60, 20, RGB(255, 255, 255), 255));
  ASSERT_TRUE(w.Create(WS_VISIBLE | WS_DISABLED, {0, 0, 60, 60}, &parent, 3030));
  for (int i = 0; i < 4; ++i) Tick(30);  // 0.8 radians
  w.UpdateWindow();
  HBITMAP shot = CaptureScreenRect({0, 0, 60, 60});
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(shot, Golden("loading_turned.png"), 0), "");
  EXPECT_EQ(PixelOf(shot, 30, 30), RGB(100, 100, 100));  // alpha 100 of white over black
  ::DeleteObject(shot);
}

// The frame's loading thread as the shell runs it: it creates, pumps and destroys the
// indicator, a child of a window of another thread.
class IndicatorThread : public CWinUIThread {
 public:
  DECLARE_DYNCREATE(IndicatorThread)
  static std::atomic<HWND> frame;
  static std::atomic<CLoadingWnd*> made;
  BOOL InitInstance() override {
    auto* w = new CLoadingWnd;
    w->SetControlSize(60, 60);
    w->Create(WS_CHILD | WS_VISIBLE | WS_DISABLED, CRect(10, 10, 70, 70), CWnd::FromHandle(frame), 3030);
    m_pMainWnd = w;
    made = w;
    return TRUE;
  }
};
IMPLEMENT_DYNCREATE(IndicatorThread, CObject)
std::atomic<HWND> IndicatorThread::frame{nullptr};
std::atomic<CLoadingWnd*> IndicatorThread::made{nullptr};

TEST_F(Indicator, LoadingKeepsTurningOnItsOwnThreadWhileTheFrameIsBusy) {
  PaintedParent frame;
  IndicatorThread::frame = frame.m_hWnd;
  IndicatorThread::made = nullptr;
  CWinThread* t = AfxBeginThread(RUNTIME_CLASS(IndicatorThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_TRUE(t);
  t->m_bAutoDelete = FALSE;
  t->ResumeThread();
  while (!IndicatorThread::made) std::this_thread::yield();
  CLoadingWnd* w = IndicatorThread::made;
  ASSERT_TRUE(WaitForBlockedThreadsForTesting(1));
  ::SendMessageW(w->m_hWnd, WM_NULL, 0, 0);
  const int before = w->GetPulse();
  // The frame's thread pumps nothing here: only the indicator's own thread runs its timer.
  AdvanceTestClockForTesting(30);
  // Until the indicator's thread has taken its tick; each read follows a send that thread
  // answered, so it sees that thread's writes.
  auto pulse = [w] {
    ::SendMessageW(w->m_hWnd, WM_NULL, 0, 0);
    return w->GetPulse();
  };
  for (int spins = 0; spins < 100000 && pulse() == before; ++spins) std::this_thread::yield();
  EXPECT_NE(pulse(), before);
  EXPECT_GT(w->GetAngle(), 0.0f);
  ::PostThreadMessageW(t->m_nThreadID, WM_QUIT, 0, 0);
  EXPECT_EQ(::WaitForSingleObject(t->m_hThread, 5000), WAIT_OBJECT_0);
  EXPECT_FALSE(w->m_hWnd && ::IsWindow(w->m_hWnd));
  delete w;
  delete t;
}

}  // namespace
