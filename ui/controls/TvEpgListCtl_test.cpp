// TvEpgListCtl_test.cpp: the guide grid's time steps and paging, its cells against real time
// spans, the arrow moves, the notifications and its picture.
#include "ui/controls/TvEpgListCtl.h"

#include <gtest/gtest.h>

#include "platform/gdi/testing/GoldenImage.h"
#include "platform/win/testing/MessageJournal.h"
#include "ui/controls/testing/ControlHarness.h"
#include "ui/controls/testing/TvEpgListCtlTestPeer.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::MatchesSequence;
using zplatform::win::testing::Pump;

namespace {

// Drives a guide grid in a test window and checks its start time, first row, cells, current item
// and messages to the parent. A test fills rows through AddRow, calls Make to create the grid over
// them, acts through Navigate, keys or mouse messages, then reads the grid, the parent's notices
// or the message journal. The paging test refills its rows after Make, and the colour test needs
// no window.
constexpr UINT kGridId = 4100;

CTime At(int hour, int minute, int day = 10) { return CTime(2026, 3, day, hour, minute, 0); }

// A channel's events from (start hour, start minute, length in minutes, title).
struct Event {
  int hour, minute, minutes;
  const wchar_t* title;
  int day = 10;
};

// Keep the member order. Destruction runs in reverse: the grid goes first, then the font and rows
// it was given, then the lists that rows reach through plain pointers, and the parent last.
struct GridTest : zplatform::win::testing::WinTest {
  TestParent parent{{0, 0, 1280, 720}};
  std::vector<std::unique_ptr<CEpgList>> lists;
  CEpgCtrlDataList rows;
  std::unique_ptr<CFont> font = MakeFont(-16);
  CTvEpgListCtl grid;

  void AddRow(const std::vector<Event>& events, bool withList = true) {
    auto row = std::make_unique<CEpgCtrlData>();
    row->m_strName.Format(L"Channel %d", static_cast<int>(rows.size()) + 1);
    row->m_nValue = static_cast<int>(rows.size());
    if (withList) {
      auto list = std::make_unique<CEpgList>();
      int id = 1;
      for (const Event& e : events) {
        CEpgEntry entry;
        entry.m_nEventId = id++;
        entry.m_strTitle = e.title;
        entry.m_tStart = At(e.hour, e.minute, e.day).GetTime();
        // The end is counted in seconds from the start, so an event may cross midnight: 23:00 on
        // day 9 with 120 minutes ends at 01:00 on day 10.
        entry.m_tEnd = entry.m_tStart + 60LL * e.minutes;
        list->AddEntry(entry);
      }
      row->m_pEpgList = list.get();
      lists.push_back(std::move(list));
    }
    rows.push_back(std::move(row));
  }
  // A design of 1156 x 540: 240 units an hour past the name column, 60 units a band.
  void Make(CTime start) {
    grid.SetControlSize(1156, 540);
    grid.SetControlFont(font.get());
    grid.SetChannelList(&rows);
    grid.SetStartTime(start);
    // The window has the design's own size, so units equal pixels in the expected rectangles and
    // mouse positions. (1156 - 196) / 240 shows 4 hours; 540 / 60 gives 9 bands, one above the
    // first row and 8 for channels.
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, {0, 0, 1156, 540}, &parent, kGridId));
    Pump();
  }
  void Press(UINT vk) {
    grid.SendMessage(WM_KEYDOWN, vk, 1);
    // A repeat count of 1 with the previous-state and transition bits set, as Windows sends for a
    // release.
    grid.SendMessage(WM_KEYUP, vk, 0xC0000001);
    Pump();
  }
  CString Current() const {
    const CTvEpgOnScrItem* item = grid.GetCurrentItem();
    return item && item->m_pEvent ? item->m_pEvent->m_strTitle : CString(L"(none)");
  }
};

// Kind 0 steps an hour back, kind 2 an hour forward. From 22:45 one step gives 23:45; the next
// would pass midnight and gives 23:30, earlier than where it stood.
TEST_F(GridTest, HourStepsStopAtTheDaysEdges) {
  struct Case {
    CTime start;
    std::vector<int> kinds;
    CTime expected;
  } cases[] = {
      {At(0, 20), {0}, At(0, 0)},       {At(0, 20), {0, 0}, At(0, 0)}, {At(5, 20), {0}, At(4, 20)},
      {At(23, 10), {2}, At(23, 30)},    {At(22, 45), {2}, At(23, 45)}, {At(22, 45), {2, 2}, At(23, 30)},
  };
  Make(At(12, 0));
  for (const Case& c : cases) {
    grid.SetStartTime(c.start);
    for (int k : c.kinds) grid.Navigate(k);
    EXPECT_EQ(grid.GetStartTime().GetTime(), c.expected.GetTime()) << c.start.Format(L"%H:%M").GetString();
  }
}

// Kind 3 pages forward: from row 8, 8 + 8 = 16 is taken with 16 or 17 rows, but with 15 rows the
// grid stays at 8. Kind 1 pages back, as from 16 to 8.
TEST_F(GridTest, PagesMoveByEightRowsWithinTheList) {
  struct Case {
    int rowCount, first, kind, expected;
  } cases[] = {{16, 5, 1, 0}, {16, 13, 1, 0}, {16, 16, 1, 8}, {16, 8, 3, 16}, {17, 8, 3, 16}, {15, 8, 3, 8}};
  Make(At(12, 0));
  for (const Case& c : cases) {
    // Make has already given the grid the address of rows, so refilling the same container changes
    // the list under it.
    rows.clear();
    for (int i = 0; i < c.rowCount; ++i) AddRow({});
    CTvEpgListCtlTestPeer::SetFirstRow(grid, c.first);
    grid.Navigate(c.kind);
    EXPECT_EQ(grid.GetFirstRow(), c.expected) << c.rowCount << " " << c.first << " " << c.kind;
  }
}

// The grid starts at 22:00, so Film (21:00 to 23:00) is cut to one hour of 240 units, less 5 at
// either side. Late show ended at 01:00 and gets no cell; Today, added second, is expected at
// event index 0.
TEST_F(GridTest, CellsFollowTheEventsTimeSpans) {
  AddRow({{21, 0, 120, L"Film"}, {23, 0, 30, L"News"}});
  AddRow({{23, 0, 120, L"Late show", 9}, {20, 0, 150, L"Today"}});  // the first started yesterday
  Make(At(22, 0));
  const auto& cells = grid.GetCells();
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0]->m_rcCell, CRect(196 + 5, 60, 196 + 240 - 5, 120)) << "a running event starts at the column";
  EXPECT_EQ(cells[1]->m_rcCell, CRect(196 + 240 + 5, 60, 196 + 360 - 5, 120));
  EXPECT_EQ(cells[2]->m_pEvent->m_strTitle, L"Today");
  EXPECT_EQ(cells[2]->m_nRow, 2);
  EXPECT_EQ(cells[2]->m_nEventIndex, 0);
}

// Before ended at 11:00 and Ended at 11:30, so the search has to pass the whole first row and one
// event of the second to reach Lunch.
TEST_F(GridTest, EnterWithoutACurrentItemSelectsOnPressAndNotifiesOnRelease) {
  AddRow({{10, 0, 60, L"Before"}});  // over before the start time
  AddRow({{10, 30, 60, L"Ended"}, {12, 30, 60, L"Lunch"}});
  Make(At(12, 0));
  StartMessageJournalForTesting({parent.m_hWnd});
  grid.SendMessage(WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_EQ(Current(), L"Lunch");
  grid.SendMessage(WM_KEYUP, VK_RETURN, 0xC0000001);
  Pump();
  std::vector<MessageJournalEntry> j;
  for (const auto& e : StopMessageJournalForTesting())
    if (e.message == WM_COMMAND || e.message == WM_KEYDOWN) j.push_back(e);
  EXPECT_TRUE(MatchesSequence(j, {{WM_COMMAND, false, false, true, MAKEWPARAM(kGridId, 0)}}));
  ASSERT_EQ(j.size(), 1u);
  EXPECT_EQ(j[0].lParam, reinterpret_cast<LPARAM>(grid.m_hWnd));
}

TEST_F(GridTest, ArrowsMoveAlongAndAcrossRows) {
  AddRow({{12, 0, 60, L"A1"}, {13, 0, 60, L"A2"}, {14, 0, 60, L"A3"}});
  AddRow({}, true);  // no events today: passed over
  AddRow({{11, 30, 120, L"C1"}, {13, 30, 60, L"C2"}});
  Make(At(12, 0));
  // The start time is checked after every press because a move may shift the grid and leave the
  // current item alone. The last step leaves C2 at 13:30, a time inside A2 (13:00 to 14:00), so Up
  // lands there and not on A3.
  struct Step {
    UINT vk;
    const wchar_t* current;
    int startHour, startMinute;
  } steps[] = {
      {VK_RIGHT, L"A1", 12, 0},   // the first key selects
      {VK_RIGHT, L"A2", 12, 0},
      {VK_DOWN, L"A2", 11, 30},   // C1 spans 13:00 but began before the grid: only the grid moves
      {VK_DOWN, L"C1", 11, 30},   {VK_LEFT, L"C1", 11, 30},  // nothing left of the first
      {VK_RIGHT, L"C2", 11, 30},  {VK_UP, L"A2", 11, 30},
  };
  for (const Step& s : steps) {
    Press(s.vk);
    EXPECT_EQ(Current(), s.current) << s.vk;
    EXPECT_EQ(grid.GetStartTime().GetTime(), At(s.startHour, s.startMinute).GetTime()) << s.vk;
  }
}

TEST_F(GridTest, AMoveThatCannotHappenGoesToTheParentOnce) {
  AddRow({{12, 0, 60, L"A1"}});
  AddRow({{12, 0, 60, L"B1"}});
  Make(At(12, 0));
  Press(VK_DOWN);  // selects A1
  Press(VK_DOWN);
  ASSERT_EQ(Current(), L"B1");
  parent.notices.clear();
  StartMessageJournalForTesting({parent.m_hWnd});
  Press(VK_DOWN);
  std::vector<MessageJournalEntry> j;
  // Releases are kept beside presses, so a WM_KEYUP passed on to the parent would show up in the
  // journal too.
  for (const auto& e : StopMessageJournalForTesting())
    if (e.message == WM_KEYDOWN || e.message == WM_KEYUP) j.push_back(e);
  EXPECT_TRUE(MatchesSequence(j, {{WM_KEYDOWN, true, false, true, VK_DOWN}}));
  EXPECT_EQ(Current(), L"B1");
}

TEST_F(GridTest, ClicksChooseACellAndADoubleClickNotifies) {
  AddRow({{12, 0, 60, L"A1"}, {13, 0, 60, L"A2"}});
  Make(At(12, 0));
  // x = 500 is (500 - 196) / 240 hours past 12:00, about 13:16, inside A2; x = 250 is about 12:13,
  // inside A1. y = 90 lies in the first channel's band, 60 to 120.
  grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(500, 90));
  grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(500, 90));
  EXPECT_EQ(Current(), L"A2");
  EXPECT_TRUE(parent.Of(WM_COMMAND).empty());
  grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(250, 90));
  EXPECT_EQ(Current(), L"A1");
  EXPECT_EQ(parent.Of(WM_COMMAND).size(), 1u);
}

// The valid indexes are 0 to 3. A refused index must leave the other entries at their white
// default.
TEST_F(GridTest, ItemColoursOutsideTheFourAreRefused) {
  grid.SetItemColor(1, RGB(1, 2, 3));
  grid.SetItemColor(4, RGB(9, 9, 9));
  grid.SetItemColor(-1, RGB(9, 9, 9));
  EXPECT_EQ(grid.GetItemColor(1), RGB(1, 2, 3));
  for (int i : {0, 2, 3}) EXPECT_EQ(grid.GetItemColor(i), RGB(255, 255, 255));
}

TEST_F(GridTest, PictureWithACurrentCell) {
  AddRow({{11, 0, 90, L"Morning magazine"}, {12, 30, 30, L"News"}, {13, 0, 120, L"Afternoon film"}});
  AddRow({{12, 0, 45, L"Cartoons"}, {12, 45, 75, L"Quiz"}});
  // This row has no event list at all, unlike AddRow({}), which attaches an empty one.
  AddRow({}, false);
  AddRow({{10, 0, 300, L"Sport live"}});
  Make(At(12, 0));
  for (int i = 0; i < 3; ++i) Press(VK_RIGHT);  // the first press selects the first event
  ASSERT_EQ(Current(), L"Afternoon film");
  HBITMAP shot = PrintControl(&grid);
  EXPECT_EQ(PixelOf(shot, 100, 30), RGB(136, 136, 136));
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(shot, Golden("guide_grid.png"), 2), "");
  ::DeleteObject(shot);
}

}  // namespace
