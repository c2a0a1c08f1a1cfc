// MorlScrollCtrl_test.cpp: thumb size, auto-repeat, drag messages and drawing of the skinned
// scroll bar.
#include "ui/controls/MorlScrollCtrl.h"

#include <gtest/gtest.h>

#include "platform/gdi/testing/GoldenImage.h"
#include "platform/sys/Clock.h"
#include "platform/win/CommCtrl.h"
#include "platform/win/testing/MessageJournal.h"
#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::MatchesSequence;
using zplatform::win::testing::Pump;

namespace {

struct ScrollFixture : zplatform::win::testing::WinTest {
  TestParent parent{{0, 0, 200, 500}};
  CMorlScrollCtrl bar{nullptr};
  void Make(int maximum, int line = 10) {
    bar.SetControlSize(25, 500);
    bar.SetImage(0, SolidBitmap(25, 50, RGB(0, 0, 160)));
    bar.SetImage(4, SolidBitmap(25, 50, RGB(0, 160, 0)));
    ASSERT_TRUE(bar.Create(WS_VISIBLE | WS_TABSTOP, {0, 0, 25, 500}, &parent, 3729));
    bar.SetRange(0, maximum);
    bar.SetLineSize(line);
    Pump();
  }
  std::vector<MessageJournalEntry> Scrolls() {
    std::vector<MessageJournalEntry> kept;
    for (const auto& e : StopMessageJournalForTesting())
      if (e.message == WM_VSCROLL) kept.push_back(e);
    return kept;
  }
};

using ScrollBar = ScrollFixture;

TEST_F(ScrollBar, ThumbHeightIsTrackSquaredOverMaximumAtLeast15) {
  Make(1000);
  EXPECT_EQ(bar.GetTrackRect(), CRect(0, 50, 25, 450));
  EXPECT_EQ(bar.GetThumbRect(), CRect(0, 50, 25, 210));
  bar.SetRange(0, 20000);
  EXPECT_EQ(bar.GetThumbRect().Height(), 15);
  bar.SetRange(0, 0);  // not valid: the thumb fills the track rather than dividing by zero
  EXPECT_EQ(bar.GetThumbRect().Height(), 400);
}

TEST_F(ScrollBar, HoldingTheDownArrowRepeatsUntilTheBottomOfTheTravel) {
  Make(1000);
  zplatform::win::testing::MouseButton(12, 470, true);
  Pump();
  EXPECT_EQ(bar.GetThumbRect().top, 60);
  Tick(240);
  EXPECT_EQ(bar.GetThumbRect().top, 60);
  Tick(10);  // 250 ms: the repeat starts
  Tick(100);
  EXPECT_EQ(bar.GetThumbRect().top, 70);
  Tick(100);
  EXPECT_EQ(bar.GetThumbRect().top, 80);
  for (int i = 0; i < 40; ++i) Tick(100);
  EXPECT_EQ(bar.GetThumbRect().top, 290);  // travel bottom: 450 - 160
  zplatform::win::testing::MouseButton(12, 470, false);
  Pump();
  Tick(300);
  EXPECT_EQ(bar.GetThumbRect().top, 290);
}

TEST_F(ScrollBar, DraggingPostsEachStepAndTheReleasePosition) {
  Make(1000);
  StartMessageJournalForTesting({parent.m_hWnd});
  zplatform::win::testing::MouseButton(12, 100, true);
  Pump();
  for (int y : {110, 122, 130}) {
    zplatform::win::testing::MouseMove(12, y);
    Pump();
  }
  zplatform::win::testing::MouseButton(12, 130, false);
  Pump();
  auto j = Scrolls();
  ASSERT_TRUE(MatchesSequence(j,
                              {{WM_VSCROLL, true, false, true, SB_THUMBTRACK},
                               {WM_VSCROLL, true, false, true, SB_THUMBTRACK},
                               {WM_VSCROLL, true, false, true, SB_THUMBTRACK},
                               {WM_VSCROLL, true, true, true, SB_THUMBTRACK},  // the release's own move: 0
                               {WM_VSCROLL, true, false, true, SB_THUMBPOSITION}},
                              parent.m_hWnd));
  EXPECT_EQ(j[0].lParam, 10);
  EXPECT_EQ(j[1].lParam, 12);
  EXPECT_EQ(j[2].lParam, 8);
  EXPECT_EQ(j.back().lParam, 130);
  EXPECT_EQ(bar.GetThumbRect().top, 80);
}

TEST_F(ScrollBar, PageReleasedWhereItWasPressedIsDrawnUnpressedAndArrowClicksPostNothing) {
  Make(1000);
  StartMessageJournalForTesting({parent.m_hWnd});
  zplatform::win::testing::MouseButton(12, 400, true);
  Pump();
  EXPECT_EQ(bar.GetThumbRect().top, 100);
  EXPECT_TRUE(bar.GetState() & 16);
  zplatform::win::testing::MouseButton(12, 400, false);
  Pump();
  EXPECT_FALSE(bar.GetState() & 16);
  zplatform::win::testing::Click(12, 20);
  Pump();
  EXPECT_TRUE(Scrolls().empty());
  HBITMAP bmp = PrintControl(&bar);
  EXPECT_EQ(PixelOf(bmp, 12, 400), RGB(0x80, 0x80, 0x80));
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(bmp, Golden("scrollbar.png"), 0), "");
  ::DeleteObject(bmp);
}

}  // namespace
