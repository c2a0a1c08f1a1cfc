// EffectList_test.cpp: row metrics, drawing, hover, keys, scrolling, editing and sorting of the
// list base.
#include "ui/controls/EffectList.h"

#include <gtest/gtest.h>

#include "platform/gdi/testing/GoldenImage.h"
#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"
#include "platform/win/CommCtrl.h"
#include "platform/win/testing/MessageJournal.h"
#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::Pump;

namespace {

class TestList : public CEffectList {
 public:
  TestList() : CEffectList(FALSE) {}
};

struct ListFixture : zplatform::win::testing::WinTest {
  TestParent parent{{0, 0, 640, 400}};
  // Declared before the list, which is given the bare pointer, so the font is destroyed after it.
  std::unique_ptr<CFont> font = MakeFont(-16);  // pitch 41
  TestList list;
  void Make(int rows, bool header = false, CSize design = {300, 205}, RECT r = {0, 0, 300, 205}) {
    // The header flag, font and size come first because the page size is worked out from all
    // three; the columns come before the rows because a row takes its text count from them.
    list.ShowHeader(header);
    list.SetControlFont(font.get());
    list.SetControlSize(design);
    list.SetColumnCount(2);
    list.SetColumn(0, L"Name", 180);
    list.SetColumn(1, L"Size", 120);
    ASSERT_TRUE(list.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, &parent, 4100));
    for (int i = 0; i < rows; ++i) {
      CString name;
      name.Format(L"Row %d", i);
      list.InsertItem(i, name);
      // Name and data both carry the original index, so a row can be recognised after it has
      // moved.
      list.SetItem(i, static_cast<DWORD_PTR>(i));
    }
    Pump();
  }
};

using EffectList = ListFixture;

TEST_F(EffectList, RowPitchComesFromTheFontAndThePageCountsAMoreThanHalfRow) {
  struct Row {
    int fontHeight, designHeight;
    bool header;
    unsigned pitch;
    int page;
  } rows[] = {{-5, 100, false, 30, 3},  {-15, 100, false, 40, 2}, {-13, 100, false, 38, 3},
              {-16, 205, false, 41, 5}, {-16, 205, true, 41, 4},  {-40, 200, false, 66, 3}};
  // These lists get no window: the metrics depend on font, size and header alone. At height -15
  // the rest of 20 is exactly half the pitch of 40 and does not count. The header takes one row
  // off the page, 5 becoming 4.
  for (const Row& r : rows) {
    TestList l;
    auto f = MakeFont(r.fontHeight);
    l.ShowHeader(r.header);
    l.SetControlFont(f.get());
    l.SetControlSize(300, r.designHeight);
    EXPECT_EQ(l.GetRowPitch(), r.pitch) << r.fontHeight;
    EXPECT_EQ(l.GetPageSize(), r.page) << r.fontHeight << " " << r.designHeight;
  }
  TestList l;
  auto f = MakeFont(-40);
  l.SetControlFont(f.get());
  // The cell is 40 + 20, without the gap of 6 that the pitch includes.
  EXPECT_EQ(l.GetCellHeight(), 60u);
}

TEST_F(EffectList, ColoursSetBeforeCreateHoldAndRowsPastTheEndAreStripes) {
  list.SetBkColor(1, RGB(250, 250, 250));
  list.SetBkColor(2, RGB(220, 220, 240));
  list.SetBackgroundColor(RGB(20, 20, 20));
  Make(2, true);
  list.SetCurSel(1);
  EXPECT_EQ(list.GetBkColor(1), RGB(250, 250, 250));
  HBITMAP bmp = PrintControl(&list);
  // The outer 5 pixels belong to no cell and show the plain background. The other samples use x 7,
  // inside the cells but left of the texts, which start at 10.
  EXPECT_EQ(PixelOf(bmp, 1, 1), RGB(20, 20, 20));
  EXPECT_EQ(PixelOf(bmp, 7, 7), 0x888888u);            // header
  // The header moves the first row to 5 + 41 = 46, so row 1 starts at 87, which is 5 + 82.
  EXPECT_EQ(PixelOf(bmp, 7, 5 + 82 + 2), 0xF36200u);   // row 1, selected
  EXPECT_EQ(PixelOf(bmp, 7, 5 + 123 + 2), RGB(250, 250, 250));  // index 2: an empty even stripe
  EXPECT_EQ(PixelOf(bmp, 7, 5 + 164 + 2), RGB(220, 220, 240));  // index 3: odd
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(bmp, Golden("effect_list.png"), 0), "");
  ::DeleteObject(bmp);
}

TEST_F(EffectList, HoverOverTheHeaderClearsTheSelectionOrSelectsTheRowAboveWhenScrolled) {
  Make(10, true);
  list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(50, 50));  // 50 / 41 = 1, less the header: row 0
  EXPECT_EQ(list.GetCurSel(), 0);
  // 10 / 41 is 0, and less the header that is -1: no selection.
  list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(50, 10));
  EXPECT_EQ(list.GetCurSel(), -1);
  list.Scroll(3);
  // The x differs from the last move by one pixel, because the list ignores a move to the same
  // point. With top 3 the result is 3 + 0 - 1 = 2.
  list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(51, 10));
  EXPECT_EQ(list.GetCurSel(), 2);
  list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(51, 10));  // the same point: nothing
  // Three notices for four moves.
  EXPECT_EQ(parent.NotifyCodes(), (std::vector<UINT>{LVN_ITEMCHANGED, LVN_ITEMCHANGED, LVN_ITEMCHANGED}));
}

TEST_F(EffectList, ArrowKeysMoveTheSelectionScrollAtThePageEndAndPassTheEndsOn) {
  Make(7);  // page 5
  list.SendMessage(WM_KEYDOWN, VK_UP, 0);  // no selection: posted
  list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(list.GetCurSel(), 0);
  // Together with the first key this makes five key-downs, which end on row 4, the last one of the
  // page.
  for (int i = 0; i < 4; ++i) list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(list.GetCurSel(), 4);
  EXPECT_EQ(list.GetTopIndex(), 0);
  list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);  // on the last visible row: one row of scroll
  EXPECT_EQ(list.GetTopIndex(), 1);
  list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);  // on the last row: posted
  EXPECT_EQ(list.GetCurSel(), 6);
  list.SendMessage(WM_KEYUP, VK_RETURN, 0);
  // Keys that the list does not use are posted, so they reach the parent's record during this
  // pump; the notices are sent and are there already.
  Pump();
  auto posted = parent.Of(WM_KEYDOWN);
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].wParam, static_cast<WPARAM>(VK_UP));
  EXPECT_EQ(posted[1].wParam, static_cast<WPARAM>(VK_DOWN));
  EXPECT_EQ(parent.NotifyCodes().back(), static_cast<UINT>(NM_CLICK));
}

TEST_F(EffectList, WheelScrollsWholeNotchesAndAShortListStaysAtTheTop) {
  Make(12);
  list.Scroll(5);
  EXPECT_EQ(list.GetTopIndex(), 5);
  // Half a notch divides to 0 rows.
  list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0);
  EXPECT_EQ(list.GetTopIndex(), 5);
  list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 240), 0);
  EXPECT_EQ(list.GetTopIndex(), 3);
  // The cast keeps the negative delta in the high word, from which it is read back as a signed
  // short. It asks for 10 rows down from 3, and the limit stops it at 7.
  list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-1200)), 0);
  EXPECT_EQ(list.GetTopIndex(), 7);  // count 12 - page 5
  TestList shortList;
  shortList.SetControlFont(font.get());
  shortList.SetControlSize(300, 205);
  shortList.InsertItem(0, L"a");
  shortList.Scroll(3);
  // One row less a page of 5 would be -4; the lower limit makes it 0.
  EXPECT_EQ(shortList.GetTopIndex(), 0);
}

TEST_F(EffectList, InsertingAndDeletingKeepSelectionAndFocusOnTheirRows) {
  Make(5);
  EXPECT_EQ(list.InsertItem(99, L"last"), 5);
  list.SetCurSel(2);
  list.SetFocusItem(3);
  // The new row goes in above both indexes, so each moves down by one: 2 to 3 and 3 to 4.
  EXPECT_EQ(list.InsertItem(1, L"new"), 1);
  EXPECT_EQ(list.GetCurSel(), 3);
  EXPECT_EQ(list.GetFocusItem(), 4);
  EXPECT_EQ(list.GetItemText(3, 0), CString(L"Row 2"));
  list.DeleteItem(3);  // the selected row
  EXPECT_EQ(list.GetCurSel(), -1);
  // The focus row stood at 4, behind the deleted row, and moves up with its text.
  EXPECT_EQ(list.GetFocusItem(), 3);
  list.DeleteItem(3);  // the focus row: the index stays, on the following row
  EXPECT_EQ(list.GetFocusItem(), 3);
  EXPECT_EQ(list.GetItemText(3, 0), CString(L"Row 4"));
  // Removes the appended row and then the focus row, which now has no row behind it to pass the
  // focus to.
  list.DeleteItem(4);
  list.DeleteItem(3);
  EXPECT_EQ(list.GetFocusItem(), 2);  // clamped to the new last row
}

int Descending(DWORD_PTR a, DWORD_PTR b) { return a > b; }
int Always(DWORD_PTR, DWORD_PTR) { return 1; }

TEST_F(EffectList, SortingOrdersByTheCallersCompareAndByTextDescending) {
  Make(6);
  // The -1 is not seen by the compare function; it goes to the two sort hooks.
  list.SortItems(&Descending, -1);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(list.GetItem(i), static_cast<DWORD_PTR>(5 - i));
  list.SortItemsBy(0, 1);
  EXPECT_EQ(list.GetItemText(0, 0), CString(L"Row 5"));
  list.SortItems(&Always, 1);  // not an order at all: the rows are all still there
  EXPECT_EQ(list.GetItemCount(), 6);
  // A pointer-sized value survives as it is.
  auto big = static_cast<DWORD_PTR>(0x123456789ABCull);
  // The value needs more than 32 bits, so storing it in an int on the way would change it.
  list.SetItem(0, big);
  EXPECT_EQ(list.GetItem(0), big);
}

TEST_F(EffectList, ClicksInsideNotifyAndFocusChangesReportTheFocusRow) {
  Make(5);
  zplatform::win::testing::Click(40, 60);
  Pump();
  list.SetFocus();
  Pump();
  // The click at y 60 selected row 1 (60 / 41 is 1) as the pointer arrived there, and the focus
  // takes over the selected row.
  EXPECT_EQ(list.GetFocusItem(), 1);
  parent.SetFocus();
  EXPECT_EQ(list.GetFocusItem(), -1);
  // Past the double-click time, so the next press arrives as an ordinary one and does not add
  // NM_DBLCLK to the codes.
  AdvanceTestClockForTesting(1000);  // no double click
  zplatform::win::testing::MouseButton(40, 60, true);
  // Outside the 300 by 205 list; the capture taken by the press still brings the release to it,
  // and it must stay silent.
  zplatform::win::testing::MouseButton(500, 300, false);  // released outside: no click
  Pump();
  std::vector<UINT> codes;
  // Hover notices depend on the rows the pointer passes over, so they are left out of the
  // comparison.
  for (UINT c : parent.NotifyCodes())
    if (c != LVN_ITEMCHANGED) codes.push_back(c);
  EXPECT_EQ(codes, (std::vector<UINT>{NM_CLICK, NM_SETFOCUS, NM_KILLFOCUS}));
}

}  // namespace
