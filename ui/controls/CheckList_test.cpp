// CheckList_test.cpp: looks, toggling and notices of the check list.
#include "ui/controls/CheckList.h"

#include <gtest/gtest.h>

#include "platform/gdi/testing/GoldenImage.h"
#include "platform/sys/Clock.h"
#include "platform/win/CommCtrl.h"
#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::Pump;

namespace {

struct CheckListFixture : zplatform::win::testing::WinTest {
  TestParent parent{{0, 0, 640, 400}};
  CCheckList list;
  // Rows 40 high with a 15-unit gap (pitch 55).
  void Make(int rows) {
    for (int i = 0; i < 8; ++i) list.SetImage(i, SolidBitmap(10, 40, RGB(30 * i, 100, i < 4 ? 200 : 50)));
    list.m_crLookText[0] = list.m_crLookText[1] = 0x282828;
    list.m_crLookText[2] = 0xF36200;
    list.SetControlSize(300, 220);
    list.SetColumnCount(1);
    ASSERT_TRUE(list.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {0, 0, 300, 220}, &parent, 3500));
    for (int i = 0; i < rows; ++i) {
      list.InsertItem(i, L"Device");
      list.SetCheck(i, i == 0 ? 1 : 0);
    }
    Pump();
  }
};

using CheckList = CheckListFixture;

TEST_F(CheckList, ClickOnACheckedRowEndsUncheckedAndHot) {
  Make(3);
  zplatform::win::testing::MouseMove(50, 20);
  Pump();
  EXPECT_EQ(list.GetCurSel(), 0);
  EXPECT_EQ(list.GetState(0), 2);
  zplatform::win::testing::MouseButton(50, 20, true);
  Pump();
  EXPECT_EQ(list.GetState(0), 1);
  zplatform::win::testing::MouseButton(50, 20, false);
  Pump();
  EXPECT_EQ(list.GetState(0), 6);
  EXPECT_FALSE(list.GetCheck(0));
  EXPECT_EQ(parent.NotifyCodes().back(), static_cast<UINT>(NM_CLICK));
}

TEST_F(CheckList, DraggingOutAndReleasingOutsideLeavesTheRowHotAndUnchanged) {
  Make(3);
  zplatform::win::testing::MouseMove(50, 75);
  Pump();
  zplatform::win::testing::MouseButton(50, 75, true);
  Pump();
  zplatform::win::testing::MouseMove(500, 300);
  Pump();
  EXPECT_EQ(list.GetState(1), 6);
  zplatform::win::testing::MouseButton(500, 300, false);
  Pump();
  EXPECT_EQ(list.GetState(1), 6);
  EXPECT_TRUE(list.GetCheck(1) == FALSE);
  for (UINT c : parent.NotifyCodes()) EXPECT_NE(c, static_cast<UINT>(NM_CLICK));
}

TEST_F(CheckList, TheGapUnderARowClearsTheSelectionAndEveryMoveNotifies) {
  Make(3);
  zplatform::win::testing::MouseMove(50, 20);
  Pump();
  zplatform::win::testing::MouseMove(51, 20);  // the same row: still a notice
  Pump();
  zplatform::win::testing::MouseMove(51, 47);  // in the gap (40..55)
  Pump();
  EXPECT_EQ(list.GetCurSel(), -1);
  EXPECT_EQ(list.GetState(0), 0);
  EXPECT_EQ(parent.NotifyCodes(), (std::vector<UINT>{LVN_ITEMCHANGED, LVN_ITEMCHANGED, LVN_ITEMCHANGED}));
}

TEST_F(CheckList, EnterPressesOnceRepeatsGoToTheParentAndTheReleaseToggles) {
  Make(3);
  list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);  // no selection: posted
  list.SetCurSel(1);
  list.SendMessage(WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_EQ(list.GetState(1), 5);
  list.SendMessage(WM_KEYDOWN, VK_RETURN, 0x40000001);
  list.SendMessage(WM_KEYUP, VK_RETURN, 0xC0000001);
  EXPECT_EQ(list.GetState(1), 2);  // checked, hot
  list.SendMessage(WM_KEYUP, VK_RETURN, 0xC0000001);  // not pressed: toggles all the same
  EXPECT_EQ(list.GetState(1), 6);
  Pump();
  auto posted = parent.Of(WM_KEYDOWN);
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[1].wParam, static_cast<WPARAM>(VK_RETURN));
}

TEST_F(CheckList, EmptyListPassesEveryKeyAndStripesUseImageSeven) {
  Make(0);
  list.SendMessage(WM_KEYDOWN, VK_UP, 0);
  list.SendMessage(WM_KEYUP, VK_RETURN, 0);
  Pump();
  EXPECT_EQ(parent.Of(WM_KEYDOWN).size() + parent.Of(WM_KEYUP).size(), 2u);
  HBITMAP bmp = PrintControl(&list);
  EXPECT_EQ(PixelOf(bmp, 100, 20), RGB(210, 100, 50));
  ::DeleteObject(bmp);
}

TEST_F(CheckList, RowsInTheirStatesMatchTheGolden) {
  Make(3);
  list.SetCurSel(1);
  list.SendMessage(WM_KEYDOWN, VK_RETURN, 1);  // row 1 pressed
  HBITMAP bmp = PrintControl(&list);
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(bmp, Golden("check_list.png"), 0), "");
  ::DeleteObject(bmp);
}

}  // namespace
