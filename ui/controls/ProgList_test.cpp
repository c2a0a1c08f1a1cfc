// ProgList_test.cpp: parts, keys, clicks, icons and drawing of the programme list.
#include "ui/controls/ProgList.h"

#include <gtest/gtest.h>

#include "platform/gdi/testing/GoldenImage.h"
#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"
#include "platform/win/CommCtrl.h"
#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::Pump;

namespace {

// Builds a plain-mode list inside a parent that records its messages. Each test calls Make first,
// then drives the list by messages or simulated mouse input and reads back its state, the recorded
// notifications or a printed bitmap.
struct ProgFixture : zplatform::win::testing::WinTest {
  TestParent parent{{0, 0, 640, 400}};
  CProgList list{FALSE};
  // Plain mode: row body 200 x 30 (pitch 55), button columns 40 wide.
  void Make(int rows) {
    list.SetImage(9, SolidBitmap(200, 30, RGB(230, 230, 230)));
    list.SetImage(10, SolidBitmap(200, 30, RGB(255, 255, 255)));
    // Each group and look has its own colour, so a wrong image index shows up in the golden
    // picture.
    for (int g : {11, 15, 19})
      for (int i = 0; i < 4; ++i) list.SetImage(g + i, SolidBitmap(40, 30, RGB(40 * i, g * 5, 100)));
    list.SetControlSize(400, 220);
    list.SetColumnCount(1);
    ASSERT_TRUE(list.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {0, 0, 400, 220}, &parent, 4200));
    // U+2588 is the full block, which gives large solid areas of text colour to look for.
    for (int i = 0; i < rows; ++i) list.InsertItemEx(i, L"\x2588\x2588\x2588\x2588", 0);
    Pump();
  }
  // Leaves out LVN_ITEMCHANGED, which every move of the focus row sends, so tests can compare just
  // clicks and focus changes.
  std::vector<UINT> Codes() const {
    std::vector<UINT> c;
    for (const auto& n : parent.Of(WM_NOTIFY))
      if (n.code != LVN_ITEMCHANGED) c.push_back(n.code);
    return c;
  }
};

using ProgList = ProgFixture;

TEST_F(ProgList, PartsComeFromTheImageWidthsWithFiveUnitGaps) {
  Make(3);
  struct Row {
    // The edges of each part: 200 to 204 is the first gap and already counts as part 1, whose
    // column ends at 205 + 40 = 245. 399 lies beyond the last column and gives 4.
    int x, part;
  } rows[] = {{0, 0}, {199, 0}, {200, 1}, {204, 1}, {205, 1}, {244, 1}, {245, 2}, {289, 2}, {290, 3}, {399, 4}};
  for (const Row& r : rows) EXPECT_EQ(list.PartAtWindowX(r.x), r.part) << r.x;
}

TEST_F(ProgList, KeysMoveRowAndPartAndPassTheEndsOn) {
  Make(3);
  list.SetFocus();
  EXPECT_EQ(list.GetFocusItem(), 0);
  EXPECT_EQ(list.GetFocusPart(), 0);
  list.SendMessage(WM_KEYDOWN, VK_UP, 0);  // row 0: swallowed
  list.SendMessage(WM_KEYDOWN, VK_LEFT, 0);  // part 0: posted
  for (int i = 0; i < 4; ++i) list.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(list.GetFocusPart(), 4);
  list.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);  // part 4: posted
  list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);  // last row: posted
  EXPECT_EQ(list.GetFocusItem(), 2);
  // Keys passed on are posted, not sent, so they reach the parent only once the queue is pumped.
  // The swallowed VK_UP must not be among them.
  Pump();
  auto posted = parent.Of(WM_KEYDOWN);
  ASSERT_EQ(posted.size(), 3u);
  EXPECT_EQ(posted[0].wParam, static_cast<WPARAM>(VK_LEFT));
  EXPECT_EQ(posted[1].wParam, static_cast<WPARAM>(VK_RIGHT));
  EXPECT_EQ(posted[2].wParam, static_cast<WPARAM>(VK_DOWN));
}

TEST_F(ProgList, EnterOnAButtonPartClicksWithoutChangingTheSelection) {
  Make(3);
  list.SetFocus();
  list.SendMessage(WM_KEYUP, VK_RETURN, 0);  // part 0: row 0 chosen
  EXPECT_EQ(list.GetCurSel(), 0);
  list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  list.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
  // The focus is now on row 1, part 1, so Enter clicks but the selection stays on row 0.
  list.SendMessage(WM_KEYUP, VK_RETURN, 0);
  EXPECT_EQ(list.GetCurSel(), 0);
  EXPECT_EQ(Codes(), (std::vector<UINT>{NM_SETFOCUS, NM_CLICK, NM_CLICK}));
}

TEST_F(ProgList, ReleaseOverAnotherPartSendsNoClick) {
  Make(3);
  zplatform::win::testing::MouseMove(100, 70);  // row 1, part 0
  Pump();
  // The first move only changes the row; a second one at a different point is needed to choose
  // part 0. The same point again would be ignored.
  zplatform::win::testing::MouseMove(101, 70);
  Pump();
  EXPECT_EQ(list.GetFocusItem(), 1);
  EXPECT_EQ(list.GetFocusPart(), 0);
  zplatform::win::testing::MouseButton(101, 70, true);
  Pump();
  EXPECT_EQ(list.GetCurSel(), 1);
  EXPECT_EQ(list.GetPartLook(), 1);
  // x = 220 falls in 200 to 244, part 1, while the press was on part 0. The look returns to 2 but
  // no NM_CLICK follows.
  zplatform::win::testing::MouseButton(220, 70, false);  // part 1
  Pump();
  EXPECT_EQ(list.GetPartLook(), 2);
  EXPECT_TRUE(Codes().empty());
  // Time passes so that the next press counts as a new click; a double click would send NM_DBLCLK
  // instead.
  AdvanceTestClockForTesting(1000);
  zplatform::win::testing::Click(101, 70);
  Pump();
  EXPECT_EQ(Codes(), std::vector<UINT>{NM_CLICK});
}

TEST_F(ProgList, IconColumnIsTheWidestIconPlusFive) {
  CProgList checks(TRUE);
  EXPECT_EQ(checks.GetIconColumnWidth(), 0);
  std::vector<CBitmap*> icons{SolidBitmap(32, 8, 0), SolidBitmap(48, 8, 0)};
  checks.SetIconMap(&icons);
  EXPECT_EQ(checks.GetIconColumnWidth(), 53);
  EXPECT_EQ(checks.SetIconMap(nullptr), &icons);
  EXPECT_EQ(checks.GetIconColumnWidth(), 0);
  // The list only borrows the bitmaps, so the test frees them after the map has been taken away.
  for (CBitmap* b : icons) delete b;
}

TEST_F(ProgList, FocusRowIsHighlightedAndDrawnInTheFocusColour) {
  // The focus row takes its text colour from kCaptionFocus, so this green must not appear in the
  // golden picture.
  list.SetSelectedTextColor(RGB(0, 255, 0));
  Make(5);
  list.SetFocus();
  list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  list.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
  HBITMAP bmp = PrintControl(&list);
  bool focusColour = false;
  for (int x = 0; x < 200; ++x)
    for (int y = 55; y < 85; ++y) focusColour |= PixelOf(bmp, x, y) == RGB(0x00, 0x62, 0xF3);
  EXPECT_TRUE(focusColour);
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(bmp, Golden("prog_list.png"), 0), "");
  ::DeleteObject(bmp);
}

// A name longer than its row ends in an ellipsis inside the row's text rectangle (10 to 195 of
// the 200-unit body): no glyph runs on to its end, where only the low dots stand.
TEST_F(ProgList, ANameLongerThanItsRowEndsInAnEllipsisInsideTheRow) {
  Make(0);
  list.InsertItemEx(0, CString(L'\x2588', 40), 0);
  Pump();
  HBITMAP bmp = PrintControl(&list);
  int inkAtTheEnd = 0, ink = 0;
  for (int y = 5; y < 25; ++y)
    for (int x = 10; x < 200; ++x) {
      // Anything that differs from the ordinary body colour counts as ink.
      if (PixelOf(bmp, x, y) == RGB(230, 230, 230)) continue;
      ++ink;
      if (x >= 188 && y < 13) ++inkAtTheEnd;
    }
  // Guards against a pass on an empty row, where the next check would hold with no text drawn at
  // all.
  EXPECT_GT(ink, 100);
  EXPECT_EQ(inkAtTheEnd, 0);
  ::DeleteObject(bmp);
}

}  // namespace
