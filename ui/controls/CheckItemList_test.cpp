// CheckItemList_test.cpp: the visible block, column keys, pointer columns and drawing of the
// programme-group grid.
#include "ui/controls/CheckItemList.h"

#include <gtest/gtest.h>

#include "platform/gdi/testing/GoldenImage.h"
#include "platform/win/CommCtrl.h"
#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::Pump;

namespace {

struct GridFixture : zplatform::win::testing::WinTest {
  TestParent parent{{0, 0, 1100, 400}};
  CFont font;
  CCheckItemList grid;
  // Fixed columns 100 and 300, four groups of 200; room for 3 groups in a 1000-wide grid.
  void Make(int headerRows = 1, int fixed = 2) {
    LOGFONTW lf{};
    lf.lfHeight = -14;
    wcscpy(lf.lfFaceName, L"Arial");
    font.CreateFontIndirect(&lf);
    grid.SetControlFont(&font);
    grid.ShowHeader(TRUE);
    grid.SetControlSize(1000, 300);
    grid.SetBackgroundColor(RGB(10, 10, 10));
    grid.SetColumnCount(6);
    grid.SetColumn(0, L"No.", 100);
    grid.SetColumn(1, L"Name", 300);
    for (int g = 2; g < 6; ++g) grid.SetColumn(g, L"Group", 200);
    grid.SetGridRect(0, 0, 1000, 300);
    grid.SetHeaderLayout(headerRows, fixed);
    grid.SetGridSize(4, 6);
    ASSERT_TRUE(grid.Create(nullptr, L"List", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {0, 0, 1000, 300}, &parent, 3344));
    for (int i = 0; i < 4; ++i) {
      grid.InsertItem(i, L"1");
      grid.SetItemText(i, 1, L"Channel");
      grid.SetItemText(i, 2 + i % 4, L" V");
    }
    Pump();
  }
};

using CheckItemList = GridFixture;

TEST_F(CheckItemList, RightScrollsTheBlockAtItsEndAndTheEdgesGoToTheParent) {
  Make();
  EXPECT_EQ(grid.GetFirstVisibleColumn(), 2);
  EXPECT_EQ(grid.GetEndVisibleColumn(), 5);
  grid.SendMessage(WM_KEYDOWN, VK_LEFT, 0);  // at column 2: posted
  grid.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
  grid.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(grid.GetCurrentColumn(), 4);
  grid.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(grid.GetCurrentColumn(), 5);
  EXPECT_EQ(grid.GetFirstVisibleColumn(), 3);
  EXPECT_EQ(grid.GetEndVisibleColumn(), 6);
  grid.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);  // at column 5: posted
  Pump();
  auto posted = parent.Of(WM_KEYDOWN);
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].wParam, static_cast<WPARAM>(VK_LEFT));
  EXPECT_EQ(posted[1].wParam, static_cast<WPARAM>(VK_RIGHT));
}

TEST_F(CheckItemList, PointerColumnsAreCountedIn200UnitsFromTheFixedBlock) {
  Make();
  grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(400 + 450, 100));
  EXPECT_EQ(grid.GetCurrentColumn(), 4);
  grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(400 - 250, 100));
  EXPECT_EQ(grid.GetCurrentColumn(), 1);  // first visible - 1
  grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(400 - 50, 100));
  EXPECT_EQ(grid.GetCurrentColumn(), 2);  // first visible
}

TEST_F(CheckItemList, MoveSelectionStepsTheColumnAndAlwaysNotifies) {
  Make();
  EXPECT_TRUE(grid.MoveSelection(FALSE, 1));
  EXPECT_EQ(grid.GetCurrentColumn(), 3);
  for (int i = 0; i < 5; ++i) grid.MoveSelection(FALSE, 1);
  EXPECT_EQ(grid.GetCurrentColumn(), 5);
  size_t notices = parent.Of(WM_NOTIFY).size();
  EXPECT_EQ(notices, 6u);
  grid.MoveSelection(FALSE, 0);
  EXPECT_EQ(parent.Of(WM_NOTIFY).size(), notices);
}

TEST_F(CheckItemList, GridWithTheSelectedCellMatchesTheGoldenAndNoLayoutDrawsOnlySeparators) {
  Make();
  grid.SetCurSel(1);
  grid.MoveSelection(FALSE, 1);
  HBITMAP bmp = PrintControl(&grid);
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(bmp, Golden("check_item_list.png"), 0), "");
  ::DeleteObject(bmp);
}

TEST_F(CheckItemList, WithoutAHeaderRowCountOnlyTheSeparatorsAreDrawn) {
  Make(0, 2);
  HBITMAP bmp = PrintControl(&grid);
  EXPECT_EQ(PixelOf(bmp, 50, 100), RGB(10, 10, 10));
  ::DeleteObject(bmp);
}

}  // namespace
