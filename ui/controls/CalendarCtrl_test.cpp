// CalendarCtrl_test.cpp: the month calendar's cells, keys, choices across a daylight-saving
// change, month steps and pulse, and the week calendar's flags, in a fixed time zone.
#include "ui/controls/CalendarCtrl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/gdi/testing/GoldenImage.h"
#include "platform/win/testing/MessageJournal.h"
#include "ui/controls/ControlMessages.h"
#include "ui/controls/testing/ControlHarness.h"
#include "ui/controls/testing/RenderSheet.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::Pump;

namespace {

// Drives both calendars with real window messages and reads the outcome from the focus cell,
// m_Date, the weekday flags and the messages recorded by the parent. One fixture template serves
// the month and the week calendar: SetUp fixes the time zone, then Make fills the settings and the
// image table before it creates the window. Keys and results reach the parent by posting, so a
// test pumps the queue before it counts them. Slides and pulses advance through Tick.
constexpr UINT kId = 3427;

// Cells 60 x 40 with a gap of 2 under a 30-high header: a 434 x 272 control at (10, 10),
// column c from x = 62c, row r from y = 32 + 40r. Central European time.
template <typename Calendar>
struct CalendarFixture : zplatform::win::testing::WinTest {
  TestParent parent{{0, 0, 640, 400}};
  Calendar calendar;
  std::unique_ptr<CFont> font = MakeFont(18);
  void SetUp() override {
    WinTest::SetUp();
    // The rule puts local time one hour ahead of UTC, with summer time from the last Sunday of
    // March to the last Sunday of October; in 2026 these are 29 March and 25 October. It must be
    // in force before Make builds the first CTime.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
  }
  void TearDown() override {
    WinTest::TearDown();
    unsetenv("TZ");
    tzset();
  }
  void Make(int year, int month, int day) {
    // Seven columns of 60 + 2 make 434, and 30 + 2 + 6 rows of 40 make 272, so a month that
    // touches six weeks still fits.
    calendar.SetControlSize(434, 272);
    // Four distinct colours let a single pixel show which cell image was drawn; the drawing tests
    // look for entry 2.
    const COLORREF cells[4] = {RGB(220, 220, 220), RGB(200, 60, 60), RGB(60, 120, 200), RGB(90, 90, 90)};
    for (int i = 0; i < 4; ++i) calendar.SetImage(i, SolidBitmap(60, 40, cells[i]));
    // The loop ends at the table's own size, so the same code fills the table of either calendar.
    for (int i = 4; i < calendar.GetImageCount(); ++i) calendar.SetImage(i, SolidBitmap(60, 30, RGB(40, 40, 40 + 15 * i)));
    calendar.m_crCellText[0] = RGB(0, 0, 0);
    calendar.m_crCellText[2] = RGB(255, 255, 255);
    calendar.m_crDayName = RGB(255, 255, 255);
    calendar.m_crDayNameFlagged = RGB(255, 255, 0);
    calendar.m_Date = CTime(year, month, day, 12, 0, 0);
    calendar.SetControlFont(font.get());
    calendar.SetHeaderFont(font.get());
    // The rectangle is exactly as large as the design size, so the scale is 1 and Cell can use
    // design distances as window pixels. A failed assertion leaves Make but not the calling test.
    ASSERT_TRUE(calendar.Create(L"Calendar", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {10, 10, 444, 282}, &parent, kId));
    Pump();
  }
  // The window point at the middle of column c (0-6), grid row r.
  static CPoint Cell(int c, int r) { return CPoint(10 + 62 * c + 30, 10 + 32 + 40 * r + 20); }
  size_t Results() { return parent.Of(WM_CONTROL_RESULT).size(); }
  std::vector<UINT> PostedKeys(std::function<void()> act) {
    StartMessageJournalForTesting({parent.m_hWnd});
    act();
    // Posted keys wait in the queue until it is pumped; stopping the journal before that could
    // miss them.
    Pump();
    std::vector<UINT> keys;
    for (const auto& e : StopMessageJournalForTesting())
      if (e.message == WM_KEYDOWN) keys.push_back(static_cast<UINT>(e.wParam));
    return keys;
  }
};

using MonthCalendar = CalendarFixture<CCalendarCtrl>;
using WeekCalendar = CalendarFixture<CWeekCalendarCtrl>;

TEST_F(MonthCalendar, TheFocusStartsOnTheDateInTheWeekdayColumnOfTheFirst) {
  // The cell is the day plus the blank cells before the 1st. August 2026 starts on a Saturday, so
  // 6 + 31 gives 37; October starts on a Thursday, so 4 + 31 gives 35.
  struct Case {
    int year, month, day, cell;
  } cases[] = {{2026, 2, 1, 1}, {2026, 8, 1, 7}, {2026, 8, 31, 37}, {2026, 10, 31, 35}};
  Make(2026, 2, 1);
  for (const Case& c : cases) {
    calendar.m_Date = CTime(c.year, c.month, c.day, 12, 0, 0);
    // Setting the focus on a window that already has it sends no WM_SETFOCUS, so the parent takes
    // it first and every case is a fresh focus change that reads the new m_Date.
    parent.SetFocus();
    calendar.SetFocus();
    EXPECT_EQ(calendar.GetFocusCell(), c.cell) << c.month << "/" << c.day;
  }
}

TEST_F(MonthCalendar, ArrowsStopAtTheEdgesAndPassTheKeyToTheParent) {
  Make(2026, 10, 4);  // October 2026 starts on a Thursday and ends on a Saturday
  calendar.SetFocus();
  ASSERT_EQ(calendar.GetFocusCell(), 8);  // the 4th, a Sunday
  // Days fill cells 5 to 35. Up from 9 would reach 2, before the 1st, and Down from 30 would reach
  // 37, after the 31st; both are refused although the grid has such cells. Left from 8 is refused
  // because 8 is in the first column.
  struct Case {
    UINT vk;
    int after;
    bool passed;
  } cases[] = {{VK_LEFT, 8, true},  {VK_RIGHT, 9, false}, {VK_UP, 9, true},     {VK_DOWN, 16, false},
               {VK_DOWN, 23, false}, {VK_DOWN, 30, false}, {VK_DOWN, 30, true}, {VK_RIGHT, 31, false}};
  for (const Case& c : cases) {
    auto keys = PostedKeys([&] { calendar.SendMessage(WM_KEYDOWN, c.vk, 1); });
    EXPECT_EQ(calendar.GetFocusCell(), c.after) << c.vk;
    EXPECT_EQ(keys == std::vector<UINT>{c.vk}, c.passed) << c.vk;
  }
  calendar.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
  calendar.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
  calendar.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
  calendar.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);  // cell 35, the 31st, a Saturday
  EXPECT_EQ(PostedKeys([&] { calendar.SendMessage(WM_KEYDOWN, VK_RIGHT, 1); }), std::vector<UINT>{VK_RIGHT});
}

TEST_F(MonthCalendar, EnterAfterTheAutumnChangeChoosesTheDayOfTheCell) {
  // Counting 30 times 24 hours from midnight on the 1st would end at 23:00 on the 30th, because
  // the night of the 25th has an extra hour. The expected 31 therefore needs calendar arithmetic.
  Make(2026, 10, 31);
  calendar.SetFocus();
  ASSERT_EQ(calendar.GetFocusCell(), 35);
  // Enter acts on key release, whereas the arrows act on key press.
  calendar.SendMessage(WM_KEYUP, VK_RETURN, 1);
  Pump();
  EXPECT_EQ(calendar.m_Date.GetDay(), 31);
  EXPECT_EQ(calendar.m_Date.GetMonth(), 10);
  EXPECT_EQ(calendar.m_Date.GetHour(), 0);
  ASSERT_EQ(Results(), 1u);
  EXPECT_EQ(parent.Of(WM_CONTROL_RESULT)[0].wParam, kId);
}

TEST_F(MonthCalendar, AClickChoosesOnlyWhenReleasedOverThePressedCell) {
  Make(2026, 3, 10);  // March 2026 starts on a Sunday; the 29th follows the spring change
  // Row 4, column 0 is cell 4 * 7 + 1 = 29, and with no blank cells before the 1st that is also
  // the day.
  zplatform::win::testing::MouseMove(Cell(0, 4).x, Cell(0, 4).y);
  Pump();
  EXPECT_EQ(calendar.GetFocusCell(), 29);
  zplatform::win::testing::MouseButton(Cell(0, 4).x, Cell(0, 4).y, true);
  Pump();
  zplatform::win::testing::MouseButton(Cell(1, 4).x, Cell(1, 4).y, false);
  Pump();
  EXPECT_EQ(Results(), 0u);
  EXPECT_EQ(calendar.m_Date.GetDay(), 10);
  Tick(1000);
  zplatform::win::testing::Click(Cell(1, 4).x, Cell(1, 4).y);
  Pump();
  EXPECT_EQ(Results(), 1u);
  EXPECT_EQ(calendar.m_Date.GetDay(), 30);
  // A day chosen by click carries hour 2, one chosen by Enter carries hour 0.
  EXPECT_EQ(calendar.m_Date.GetHour(), 2);
}

TEST_F(MonthCalendar, MonthStepsWrapTheYearAndEndWithTheFirstSelected) {
  Make(2026, 12, 15);
  calendar.StepMonth(1);
  EXPECT_TRUE(calendar.IsSliding());
  // Ten ticks are enough for a whole slide to run out and stop its timer.
  for (int i = 0; i < 10; ++i) Tick(30);
  EXPECT_FALSE(calendar.IsSliding());
  EXPECT_EQ(calendar.m_Date.GetYear(), 2027);
  EXPECT_EQ(calendar.m_Date.GetMonth(), 1);
  EXPECT_EQ(calendar.m_Date.GetDay(), 1);
  calendar.StepMonth(-1);
  calendar.StepMonth(-1);  // the first slide ends at once: December, then November
  // The second slide is still running, so m_Date holds the month that the first one reached;
  // November appears once the ticks below finish the slide.
  EXPECT_EQ(calendar.m_Date.GetMonth(), 12);
  for (int i = 0; i < 10; ++i) Tick(30);
  EXPECT_EQ(calendar.m_Date.GetYear(), 2026);
  EXPECT_EQ(calendar.m_Date.GetMonth(), 11);
}

TEST_F(MonthCalendar, ThePulseFallsJumpsAndRisesWhileFocused) {
  Make(2026, 5, 5);
  calendar.SetFocus();
  std::vector<int> seen;
  for (int i = 0; i < 8; ++i) {
    Tick(100);
    seen.push_back(std::abs(calendar.GetPulse()));
  }
  // The level drops by 10 per tick; after 205 a full step would give 195, but it lands on 200 and
  // then climbs by 10. GetPulse can be negative, hence the absolute values.
  EXPECT_EQ(seen, (std::vector<int>{255, 245, 235, 225, 215, 205, 200, 210}));
  parent.SetFocus();
  EXPECT_EQ(calendar.GetFocusCell(), -1);
  // With the focus gone the pulse must stand still, so another tick leaves 210.
  Tick(100);
  EXPECT_EQ(std::abs(calendar.GetPulse()), 210);
}

TEST_F(MonthCalendar, DrawnMonthMatchesTheGolden) {
  Make(2026, 8, 12);
  HBITMAP shot = PrintControl(&calendar);
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(shot, Golden("calendar_month.png"), 0), "");
  // August has 6 blank cells, so the 12th is cell 18: row 2, column 3. The point lies 2 pixels
  // inside that cell's corner, away from the number.
  EXPECT_EQ(PixelOf(shot, 3 * 62 + 2, 32 + 2 * 40 + 2), RGB(60, 120, 200));  // the 12th, selected
  ::DeleteObject(shot);
}

TEST_F(WeekCalendar, ClicksAndSpaceToggleWeekdaysAndOnlyEnterNotifies) {
  Make(2026, 10, 1);
  calendar.SetFocus();
  // Unlike the month calendar, this one selects no column on gaining the focus.
  EXPECT_EQ(calendar.GetFocusCell(), -1);
  zplatform::win::testing::MouseMove(Cell(2, 1).x, Cell(2, 1).y);
  Pump();
  zplatform::win::testing::Click(Cell(2, 1).x, Cell(2, 1).y);
  Pump();
  EXPECT_TRUE(calendar.m_bWeekDays[2]);
  EXPECT_EQ(Results(), 0u);
  // The arrow moves from Tuesday (2) to Wednesday (3) on key press; Space toggles the flag on
  // release.
  calendar.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
  calendar.SendMessage(WM_KEYUP, VK_SPACE, 1);
  EXPECT_TRUE(calendar.m_bWeekDays[3]);
  calendar.SendMessage(WM_KEYUP, VK_RETURN, 1);
  Pump();
  EXPECT_EQ(Results(), 1u);
}

TEST_F(WeekCalendar, PositionsBeyondTheSevenColumnsAndNoFocusTouchNoFlag) {
  Make(2026, 10, 1);
  parent.MoveWindow(0, 0, 640, 400);
  calendar.MoveWindow(10, 10, 600, 272);  // wider than seven columns
  Pump();
  calendar.SetFocus();
  calendar.SendMessage(WM_KEYUP, VK_SPACE, 1);  // no focus column
  // Design x 7.5 * 62 = 465, stretched by 600 / 434, is window x 642. That is also outside the
  // 600-wide window, so the mouse messages are sent straight to the control.
  const int beyond = static_cast<int>(7.5 * 62 * 600 / 434.0);
  calendar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(beyond, 100));
  EXPECT_EQ(calendar.GetFocusCell(), -1);
  calendar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(beyond, 100));
  calendar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(beyond, 100));
  for (bool flag : calendar.m_bWeekDays) EXPECT_FALSE(flag);
  // Both presses share one journal, so a single posted key shows that the first was used and the
  // second passed on.
  EXPECT_EQ(PostedKeys([&] {
              calendar.SendMessage(WM_KEYDOWN, VK_LEFT, 1);  // brings the focus to Sunday
              calendar.SendMessage(WM_KEYDOWN, VK_LEFT, 1);  // refused there
            }),
            std::vector<UINT>{VK_LEFT});
  EXPECT_EQ(calendar.GetFocusCell(), 0);
}

TEST_F(WeekCalendar, DrawnWeekdaysMatchTheGolden) {
  Make(2026, 10, 1);
  calendar.m_bWeekDays[1] = true;
  calendar.m_bWeekDays[5] = true;
  HBITMAP shot = PrintControl(&calendar);
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(shot, Golden("calendar_week.png"), 0), "");
  EXPECT_EQ(PixelOf(shot, 62 + 2, 32 + 40 + 2), RGB(60, 120, 200));  // Monday flagged: the 5th, after the first Saturday
  EXPECT_EQ(PixelOf(shot, 62 + 2, 32 + 2), 0xFFFFFFu);                // so row 0 of Monday is empty
  ::DeleteObject(shot);
}

}  // namespace
