// TabBar_test.cpp: scaling, hidden scroll arrows, clicks and notices, and drawing of the tab bar.
#include "ui/controls/TabBar.h"

#include <gtest/gtest.h>

#include "platform/gdi/testing/GoldenImage.h"
#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::Pump;

namespace {

struct TabBarFixture : zplatform::win::testing::WinTest {
  TestParent parent{{0, 0, 1280, 300}};
  CTabBar bar{nullptr};
  // An 800 x 40 design bar in a window of the given size at (10, 10).
  void Make(int width, int height, int tabs) {
    bar.SetBarRect({0, 0, 800, 40});
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | TCS_FIXEDWIDTH, {10, 10, 10 + width, 10 + height}, &parent, 10000));
    const wchar_t* names[] = {L"General", L"Video", L"Audio", L"Record", L"Network", L"Remote"};
    for (int i = 0; i < tabs; ++i) bar.InsertItem(i, names[i % 6]);
    Pump();
  }
};

using TabBar = TabBarFixture;

TEST_F(TabBar, TabsAreAQuarterOfTheBarScaledToTheWindow) {
  Make(1000, 60, 3);
  CRect r;
  ASSERT_TRUE(bar.GetItemRect(1, &r));
  EXPECT_EQ(r.Width(), 250);
  EXPECT_EQ(r.Height(), 60);
  LOGFONTW lf{};
  ASSERT_NE(bar.GetTabFont(), nullptr);
  bar.GetTabFont()->GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, -(240 * 96 + 360) / 720);  // 24 points: 16 times 1.5
}

TEST_F(TabBar, MoreTabsThanFitNeverShowTheScrollArrows) {
  Make(800, 40, 6);
  Pump();
  for (CWnd* child = bar.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
    EXPECT_FALSE(child->IsWindowVisible());
}

TEST_F(TabBar, AClickOnATabSelectsAndNotifiesAgainForTheSelectedOne) {
  Make(800, 40, 3);
  struct Case {
    int x;
    int selection;
    size_t notices;
  } cases[] = {{10 + 250, 1, 1}, {10 + 250, 1, 2}, {10 + 50, 0, 3}, {10 + 700, 0, 3}};  // beside the last: nothing
  for (const Case& c : cases) {
    zplatform::win::testing::Click(c.x, 30);
    Pump();
    Tick(1000);  // the next click is not the second of a double click
    EXPECT_EQ(bar.GetCurSel(), c.selection) << c.x;
    const auto codes = parent.NotifyCodes();
    EXPECT_EQ(codes.size(), c.notices) << c.x;
    for (UINT code : codes) EXPECT_EQ(code, TCN_SELCHANGE);
  }
  ASSERT_FALSE(parent.Of(WM_NOTIFY).empty());
  EXPECT_EQ(parent.Of(WM_NOTIFY)[0].wParam, 10000u);
}

TEST_F(TabBar, PaintedOverTheCapturedBackgroundMatchesTheGolden) {
  Make(800, 40, 3);
  bar.SetCurSel(1);
  std::unique_ptr<CBitmap> page(SolidBitmap(800, 40, RGB(30, 60, 120)));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(page.get());
  CRect area(0, 0, 800, 40);
  BOOL force = TRUE;
  bar.CaptureBackground(&dc, &area, &force);
  dc.SelectObject(old);
  ASSERT_NE(bar.GetBackground(), nullptr);
  Pump();
  HBITMAP shot = CaptureScreenRect({10, 10, 810, 50});
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(shot, Golden("tab_bar.png"), 0), "");
  EXPECT_EQ(PixelOf(shot, 300, 30), RGB(30, 60, 120));  // the selected tab shows the page
  EXPECT_EQ(PixelOf(shot, 200, 20), 0x64FFFFu);  // the selected tab's left edge
  ::DeleteObject(shot);
}

}  // namespace
