// EffectSlider_test.cpp: the progress bar's animation, the slider's drag notifications and the
// time slider's layout and captions.
#include "ui/controls/EffectSlider.h"

#include <gtest/gtest.h>

#include "platform/gdi/testing/GoldenImage.h"
#include "platform/sys/Clock.h"
#include "platform/win/CommCtrl.h"
#include "platform/win/testing/MessageJournal.h"
#include "ui/controls/EffectProgress.h"
#include "ui/controls/TimeSlider.h"
#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::Expect;
using zplatform::win::testing::MatchesSequence;
using zplatform::win::testing::Pump;

namespace {

using Slider = zplatform::win::testing::WinTest;

TEST_F(Slider, ProgressTextureMovesFivePerTickAndWrapsAndThePulseCycles) {
  TestParent parent;
  CEffectProgress p;
  p.SetControlSize(120, 40);
  p.SetImage(0, SolidBitmap(120, 40, RGB(50, 50, 50)));
  p.SetImage(1, SolidBitmap(12, 20, RGB(255, 255, 0)));
  ASSERT_TRUE(p.Create(WS_VISIBLE, {0, 0, 120, 40}, &parent, 1));
  p.StartAnimation();
  std::vector<int> offsets, alphas;
  for (int i = 0; i < 7; ++i) {
    Tick(100);
    offsets.push_back(p.GetTexOffset());
    alphas.push_back(p.GetPulseAlpha());
  }
  EXPECT_EQ(offsets, (std::vector<int>{5, 10, 3, 8, 1, 6, 11}));
  EXPECT_EQ(alphas, (std::vector<int>{230, 205, 180, 155, 130, 155, 180}));
  p.StopAnimation();
  Tick(100);
  EXPECT_EQ(p.GetTexOffset(), 11);
}

TEST_F(Slider, ProgressBarAtHalfMatchesTheGoldenAndAnEmptyRangeDrawsNoBar) {
  TestParent parent;
  CEffectProgress p;
  p.SetControlSize(120, 40);
  p.SetImage(0, SolidBitmap(120, 40, RGB(50, 50, 50)));
  p.SetImage(1, SolidBitmap(12, 20, RGB(255, 255, 0)));
  ASSERT_TRUE(p.Create(WS_VISIBLE, {0, 0, 240, 80}, &parent, 1));
  p.SetPos(50);
  HBITMAP bmp = PrintControl(&p);
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(bmp, Golden("progress_half.png"), 0), "");
  ::DeleteObject(bmp);
  p.SetRange(5, 5);
  bmp = PrintControl(&p);
  EXPECT_EQ(PixelOf(bmp, 30, 40), RGB(50, 50, 50));
  ::DeleteObject(bmp);
}

struct SliderFixture : zplatform::win::testing::WinTest {
  TestParent parent{{0, 0, 400, 100}};
  CEffectSlider slider{nullptr};
  void Make() {
    slider.SetControlSize(210, 20);
    slider.SetImage(0, SolidBitmap(220, 10, RGB(0, 200, 0)));
    slider.SetImage(1, SolidBitmap(220, 10, RGB(90, 90, 90)));
    slider.SetImage(2, SolidBitmap(10, 20, RGB(255, 255, 255)));
    ASSERT_TRUE(slider.Create(WS_VISIBLE, {0, 0, 210, 20}, &parent, 9));
    slider.SetRange(0, 200, FALSE);
    slider.SetPos(100);
    Pump();
  }
  std::vector<MessageJournalEntry> Scrolls() {
    std::vector<MessageJournalEntry> kept;
    for (const auto& e : StopMessageJournalForTesting())
      if (e.message == WM_HSCROLL) kept.push_back(e);
    return kept;
  }
};

using SliderDrag = SliderFixture;

TEST_F(SliderDrag, DragEndingWhereItStartedSendsNoThumbTrack) {
  Make();
  CRect thumb = slider.GetThumbRect();
  EXPECT_EQ(thumb.left, 100);
  StartMessageJournalForTesting({parent.m_hWnd});
  zplatform::win::testing::MouseButton(thumb.left + 3, 10, true);
  Pump();
  zplatform::win::testing::MouseMove(thumb.left + 3, 10);
  Pump();
  zplatform::win::testing::MouseButton(thumb.left + 3, 10, false);
  Pump();
  EXPECT_TRUE(MatchesSequence(Scrolls(),
                              {{WM_HSCROLL, false, false, true, MAKEWPARAM(SB_THUMBPOSITION, 100)},
                               {WM_HSCROLL, false, false, true, MAKEWPARAM(SB_ENDSCROLL, 0)}},
                              parent.m_hWnd));
}

TEST_F(SliderDrag, DraggingPastTheEndsGivesMaximumAndMinimumAndIgnoresSetPos) {
  Make();
  CRect thumb = slider.GetThumbRect();
  StartMessageJournalForTesting({parent.m_hWnd});
  zplatform::win::testing::MouseButton(thumb.left + 3, 10, true);
  Pump();
  zplatform::win::testing::MouseMove(150, 10);  // inside: value = 200 x (150 - 5) / 200 = 145
  Pump();
  slider.SetPos(10);  // a playback update while dragging
  EXPECT_EQ(slider.GetPos(), 145);
  zplatform::win::testing::MouseMove(390, 10);
  Pump();
  zplatform::win::testing::MouseMove(395, 10);  // already at the end: nothing
  Pump();
  zplatform::win::testing::MouseMove(-20, 10);
  Pump();
  zplatform::win::testing::MouseButton(-20, 10, false);
  Pump();
  EXPECT_TRUE(MatchesSequence(Scrolls(),
                              {{WM_HSCROLL, false, false, true, MAKEWPARAM(SB_THUMBTRACK, 145)},
                               {WM_HSCROLL, false, false, true, MAKEWPARAM(SB_THUMBTRACK, 200)},
                               {WM_HSCROLL, false, false, true, MAKEWPARAM(SB_THUMBTRACK, 0)},
                               {WM_HSCROLL, false, false, true, MAKEWPARAM(SB_THUMBPOSITION, 0)},
                               {WM_HSCROLL, false, false, true, MAKEWPARAM(SB_ENDSCROLL, 0)}},
                              parent.m_hWnd));
  EXPECT_EQ(slider.GetThumbRect().left, 0);
  slider.SetPos(200);
  EXPECT_EQ(slider.GetThumbRect().left, 200);
}

TEST_F(SliderDrag, ClickOnTheTrackJumpsThereAndTheSliderMatchesTheGolden) {
  Make();
  zplatform::win::testing::MouseButton(55, 10, true);
  Pump();
  EXPECT_EQ(slider.GetPos(), 50);
  zplatform::win::testing::MouseButton(55, 10, false);
  Pump();
  HBITMAP bmp = PrintControl(&slider);
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(bmp, Golden("slider_50.png"), 0), "");
  ::DeleteObject(bmp);
}

TEST_F(Slider, TimeSliderMeasuresTheThumbFromTheMinimumAndShowsElapsedMinutes) {
  TestParent parent;
  CTimeSlider t(nullptr, TRUE);
  t.SetControlSize(300, 60);
  t.SetImage(0, SolidBitmap(200, 8, RGB(0, 160, 0)));
  t.SetImage(1, SolidBitmap(200, 8, RGB(60, 60, 60)));
  t.SetImage(2, SolidBitmap(8, 24, RGB(255, 255, 255)));
  t.SetImage(3, SolidBitmap(300, 24, RGB(180, 180, 200)));
  ASSERT_TRUE(t.Create(WS_VISIBLE, {0, 0, 300, 60}, &parent, 9));
  WCHAR name[32] = {};
  ::GetClassNameW(t.m_hWnd, name, 32);
  EXPECT_STREQ(name, L"Slider Window");
  t.SetRange(1000, 2000, FALSE);
  t.SetPos(1000);
  EXPECT_EQ(t.GetBandRect(), CRect(0, 36, 300, 60));
  EXPECT_EQ(t.GetTrackRect(), CRect(50, 44, 250, 52));
  EXPECT_EQ(t.GetThumbRect().left, 50);
  t.SetPos(1500);
  EXPECT_EQ(t.GetThumbRect().left, 150);
  t.SetEndTime(CTime(2026, 3, 1, 0, 12, 34));
  t.SetCurrentTime(CTime(2026, 3, 1, 0, 6, 17), false);
  HBITMAP bmp = PrintControl(&t);
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(bmp, Golden("time_slider_elapsed.png"), 0), "");
  ::DeleteObject(bmp);
}

}  // namespace
