// IconList_test.cpp: columns, captions, keys, page scrolling, clicks and the pulse of the icon
// lists.
#include "ui/controls/IconList.h"

#include <gtest/gtest.h>

#include "platform/gdi/testing/GoldenImage.h"
#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"
#include "platform/win/CommCtrl.h"
#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::Pump;

namespace {

TEST(IconListLayout, ColumnsCountExactFitsOnlyForTheFont) {
  auto f = MakeFont(-10);
  CIconList a;
  a.SetIconSize(100, 80);
  a.SetControlSize(500, 400);
  a.SetControlFont(f.get());
  EXPECT_EQ(a.GetColumns(), 4);
  CIconList b;
  b.SetIconSize(100, 80);
  b.SetControlSize(540, 400);
  b.SetControlFont(f.get());
  EXPECT_EQ(b.GetColumns(), 5);
  b.SetControlSize(540, 400);
  EXPECT_EQ(b.GetColumns(), 4);
}

TEST(IconListLayout, SelectedCaptionIsCutIntoTwelveCharacterPieces) {
  auto pieces = CIconList::SplitCaption(L"abcdefghijklmnopqrstuvwxyz0123");
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].GetLength(), 12);
  EXPECT_EQ(pieces[1].GetLength(), 12);
  EXPECT_EQ(pieces[2], CString(L"yz0123"));
}

struct IconFixture : zplatform::win::testing::WinTest {
  TestParent parent{{0, 0, 640, 480}};
  std::unique_ptr<CFont> font = MakeFont(-10);  // cell 30 + 80 = 110, pitch 121
  void Make(CIconList& list, int rows, CSize design = {500, 250}) {
    list.SetImage(0, SolidBitmap(100, 80, RGB(0, 90, 180)));
    list.SetImage(1, SolidBitmap(100, 80, RGB(200, 120, 0)));
    list.SetControlFont(font.get());
    list.SetControlSize(design);
    list.SetColumnCount(1);
    ASSERT_TRUE(list.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(CPoint(0, 0), design), &parent, 3600));
    for (int i = 0; i < rows; ++i) {
      CString name;
      name.Format(L"File %d", i);
      list.InsertItem(i, name);
      list.SetItemImage(i, 0, 1);
    }
    Pump();
  }
};

using IconList = IconFixture;

TEST_F(IconList, KeysMoveInTwoDimensionsAndScrollALineAtTheBottom) {
  CIconList list;
  Make(list, 10);  // 4 columns, page 8
  ASSERT_EQ(list.GetColumns(), 4);
  list.SetCurSel(3);
  list.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);  // last cell of its line: posted
  EXPECT_EQ(list.GetCurSel(), 3);
  list.SetCurSel(7);
  list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);  // last visible line, more below: one line down
  EXPECT_EQ(list.GetTopIndex(), 4);
  EXPECT_EQ(list.GetCurSel(), 9);  // clamped to the last row
  list.SendMessage(WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(list.GetCurSel(), 5);
  Pump();
  EXPECT_EQ(parent.Of(WM_KEYDOWN).size(), 1u);
}

TEST_F(IconList, ScrollMovesByPagesWithASlide) {
  CIconList list;
  Make(list, 12);  // page 8
  EXPECT_TRUE(list.Scroll(1));
  EXPECT_EQ(list.GetTopIndex(), 8);
  EXPECT_TRUE(list.IsSliding());
  EXPECT_FALSE(list.Scroll(1));  // past the end: nothing
  EXPECT_EQ(list.GetTopIndex(), 8);
  for (int i = 0; i < 10; ++i) Tick(30);
  EXPECT_FALSE(list.IsSliding());
  CIconList other;
  Make(other, 12);
  other.SetCurSel(7);
  other.SendMessage(WM_KEYDOWN, VK_DOWN, 0);  // top row 4
  ASSERT_EQ(other.GetTopIndex(), 4);
  EXPECT_TRUE(other.Scroll(-1));  // 4 - 8 < 0: to the top
  EXPECT_EQ(other.GetTopIndex(), 0);
  EXPECT_FALSE(other.Scroll(-1));  // already there
}

TEST_F(IconList, PressOnOneCellReleasedOverAnotherSendsNoClick) {
  CIconList list;
  Make(list, 6);
  zplatform::win::testing::MouseMove(50, 40);
  Pump();
  EXPECT_EQ(list.GetCurSel(), 0);
  zplatform::win::testing::MouseButton(50, 40, true);
  zplatform::win::testing::MouseMove(170, 40);  // captured: the selection stays
  zplatform::win::testing::MouseButton(170, 40, false);
  Pump();
  for (const auto& n : parent.Of(WM_NOTIFY)) EXPECT_NE(n.code, static_cast<UINT>(NM_CLICK));
  AdvanceTestClockForTesting(1000);
  zplatform::win::testing::Click(50, 40);
  Pump();
  EXPECT_EQ(parent.Of(WM_NOTIFY).back().code, static_cast<UINT>(NM_CLICK));
}

TEST_F(IconList, FadeIconListPulsesOnlyWithAFocusRow) {
  CFadeIconList empty;
  Make(empty, 0);
  empty.SetFocus();
  EXPECT_FALSE(empty.IsPulsing());
  CFadeIconList list;
  Make(list, 3);
  list.SetFocus();
  ASSERT_TRUE(list.IsPulsing());
  std::vector<int> shown;
  for (int i = 0; i < 17; ++i) {
    Tick(40);
    shown.push_back(std::abs(list.GetPulse()));
  }
  EXPECT_EQ(shown.front(), 255);
  EXPECT_EQ(shown[15], 105);
  EXPECT_EQ(shown[16], 100);
  parent.SetFocus();
  EXPECT_FALSE(list.IsPulsing());
  EXPECT_EQ(list.GetPulse(), 255);
}

TEST_F(IconList, GridWithASelectedCellMatchesTheGolden) {
  CPicIconList list;
  Make(list, 6);
  list.SetCurSel(1);
  HBITMAP bmp = PrintControl(&list);
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(bmp, Golden("icon_list.png"), 0), "");
  ::DeleteObject(bmp);
}

TEST_F(IconList, ALineWhoseCaptionWouldBeCutIsNotDrawn) {
  // 220 high: the second line's picture (121 to 201) would fit, its caption (to 231) not.
  CIconList list;
  Make(list, 8, {500, 220});
  HBITMAP bmp = PrintControl(&list);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), bmp);
  EXPECT_EQ(::GetPixel(dc.GetSafeHdc(), 60, 40), RGB(0, 90, 180));  // the first line is drawn
  EXPECT_NE(::GetPixel(dc.GetSafeHdc(), 60, 160), RGB(0, 90, 180));
  ::SelectObject(dc.GetSafeHdc(), old);
  ::DeleteObject(bmp);
}

}  // namespace
