// FadeList_test.cpp: the fade after a sort: its steps, direction and end.
#include "ui/controls/FadeList.h"

#include <gtest/gtest.h>

#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"
#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::Pump;

namespace {

using FadeList = zplatform::win::testing::WinTest;

int Ascending(DWORD_PTR a, DWORD_PTR b) { return a < b; }

struct Fixture {
  TestParent parent{{0, 0, 640, 500}};
  CFont font;
  CFadeList list;
  Fixture() {
    LOGFONTW lf{};
    lf.lfHeight = -16;
    wcscpy(lf.lfFaceName, L"Arial");
    font.CreateFontIndirect(&lf);
    list.SetControlFont(&font);
    list.SetControlSize(300, 450);
    list.SetColumnCount(1);
    list.SetColumn(0, L"", 290);
    list.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, {0, 0, 300, 450}, &parent, 1);
    for (int i = 0; i < 20; ++i) {
      list.InsertItem(i, L"x");
      list.SetItem(i, static_cast<DWORD_PTR>(20 - i));
    }
    Pump();
  }
};

TEST_F(FadeList, FadeOfA450HighListRunsEightTicksDownwards) {
  Fixture f;
  f.list.SortItems(&Ascending, 1);
  ASSERT_TRUE(f.list.IsFading());
  std::vector<int> offsets;
  while (f.list.IsFading() && offsets.size() < 20) {
    AdvanceTestClockForTesting(30);
    Pump();
    offsets.push_back(f.list.GetFadeOffset());
  }
  EXPECT_EQ(offsets, (std::vector<int>{15, 25, 30, 35, 40, 45, 50, 0}));
  EXPECT_EQ(f.list.GetItem(0), 1u);
}

TEST_F(FadeList, NegativeDirectionSlidesUpAndASecondSortReplacesTheFade) {
  Fixture f;
  f.list.SortItems(&Ascending, -1);
  AdvanceTestClockForTesting(30);
  Pump();
  EXPECT_EQ(f.list.GetFadeOffset(), -15);
  f.list.SortItems(&Ascending, -1);
  EXPECT_EQ(f.list.GetFadeOffset(), 0);
  AdvanceTestClockForTesting(30);
  Pump();
  EXPECT_EQ(f.list.GetFadeOffset(), -15);
  HBITMAP bmp = PrintControl(&f.list);  // drawn mid-fade without fault
  ::DeleteObject(bmp);
}

TEST_F(FadeList, SortWithoutAWindowDoesNotFade) {
  CFadeList list;
  list.InsertItem(0, L"b");
  list.SetItem(0, 2);
  list.InsertItem(1, L"a");
  list.SetItem(1, 1);
  list.SortItems(&Ascending, 1);
  EXPECT_FALSE(list.IsFading());
  EXPECT_EQ(list.GetItem(0), 1u);
}

}  // namespace
