// MorlPageHook_test.cpp: the page's message hook as one table, leaving 3D mode, the device
// rectangles of message 1570 and the timers the page runs on the frame (test clock).
#include "platform/sys/testing/TestClock.h"
#include "ui/pages/framework/MorlPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/program/RecProgInfo.h"
#include "platform/sys/Clock.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/controls/MessageBox.h"
#include "ui/controls/MorlPopupMenu.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageHarness.h"

namespace {

using zanti::pages::testing::PageHarness;

// Gives access to the test frame's own members, such as the message box pointer. The cast holds
// only while the harness builds its frame as a TestFrame.
zanti::shell::testing::TestFrame& TestFrameOf(PageHarness& harness) {
  return static_cast<zanti::shell::testing::TestFrame&>(harness.Frame());
}

// A page that notes the virtuals the hook calls, and opens the state the hook changes.
class HookPage : public CMorlPage {
 public:
  using CMorlPage::CMorlPage;
  using CMorlPage::m_b3DMode;
  using CMorlPage::m_DeviceVideoRects;
  using CMorlPage::m_nCountdownSeconds;
  using CMorlPage::m_nCountdownTimer;
  int OnPopupMenuCommand(UINT id) override { return Note("menu " + std::to_string(id)), 0; }
  void OnCtrlChanged(UINT& id) override { Note("ctrl " + std::to_string(id)); }
  void UpdateButtonStates() override { Note("buttons"); }
  void HideOverlays() override { Note("hide"); }
  void RestoreOverlays() override { Note("restore"); }
  // Returns the notes since the last call, joined by spaces in call order, and empties the list,
  // so each check sees only its own calls.
  std::string Take() {
    std::string all;
    for (const std::string& e : events_) all += (all.empty() ? "" : " ") + e;
    events_.clear();
    return all;
  }

 private:
  void Note(const std::string& e) { events_.push_back(e); }
  std::vector<std::string> events_;
};

class PageHookTest : public zplatform::win::testing::WinTest {};

// One message sent to a fresh page: the state before it, and the return value, the calls and the
// 3D flag expected after it.
struct HookCase {
  const char* name;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  int mode3D;  // the page's 3D flag before
  int views;   // device views of the frame
  bool consumed;
  const char* calls;  // what the page's virtuals saw
  int mode3DAfter;
};

// Messages of the program stand here as plain numbers, so a changed constant in the hook makes its
// row fail. The draw and measure rows pass a null lParam, which the hook must not read through.
// BN_CLICKED is 0, so in the control command row only the non-zero lParam tells it from a menu
// choice. In the control changed row the high word 9 must not reach the id. The rows that leave 3D
// expect no calls, as the overlays are restored by a posted message.
const HookCase kHookCases[] = {
    {"draw item of a menu", WM_DRAWITEM, 0, 0, 0, 0, false, "", 0},
    {"measure item of a menu", WM_MEASUREITEM, 0, 0, 0, 0, false, "", 0},
    {"Esc in 3D", WM_KEYDOWN, VK_ESCAPE, 0, 1, 0, true, "", 0},
    {"Esc in 2D", WM_KEYDOWN, VK_ESCAPE, 0, 0, 0, false, "", 0},
    {"another key in 3D", WM_KEYDOWN, VK_SPACE, 0, 1, 0, false, "", 1},
    {"menu choice", WM_COMMAND, 32800, 0, 0, 0, false, "menu 32800", 0},
    {"control command", WM_COMMAND, MAKEWPARAM(3005, BN_CLICKED), 77, 0, 0, false, "", 0},
    {"double click in 3D", WM_LBUTTONDBLCLK, 0, 0, 1, 0, true, "", 0},
    {"double click in 2D", WM_LBUTTONDBLCLK, 0, 0, 0, 0, false, "", 0},
    {"control changed", 1125, MAKEWPARAM(3150, 9), 0, 0, 0, false, "ctrl 3150", 0},
    {"remote Enter in 3D", 1226, VK_RETURN, 0, 1, 0, true, "", 0},
    {"remote Enter in 2D", 1226, VK_RETURN, 0, 0, 0, false, "", 0},
    {"refresh buttons", 1560, 0, 0, 0, 0, true, "buttons", 0},
    {"snapshot count", 1566, 3, 0, 0, 0, false, "", 0},
    {"device went, views left", 1570, 0, 0, 0, 1, true, "buttons", 0},
    {"device came", 1570, 1, 0, 0, 1, true, "buttons", 0},
    {"other device notice", 1570, 2, 0, 0, 1, true, "", 0},
    {"video layout", 1580, 0, 0, 0, 0, false, "buttons", 0},
    {"logos", 1581, 0, 0, 0, 0, false, "", 0},
    {"countdown", 1589, 0, 5, 0, 0, true, "", 0},
    {"hide overlays", 1595, 0, 0, 0, 0, false, "hide", 0},
    {"restore overlays", 1596, 0, 0, 0, 0, false, "restore", 0},
    {"any other", 1234, 0, 0, 1, 0, false, "", 1},
};

TEST_F(PageHookTest, MessageTable) {
  for (const HookCase& c : kHookCases) {
    SCOPED_TRACE(c.name);
    // A new harness and page for each row, so no view, flag or queued message carries over to the
    // next.
    PageHarness harness(2);
    for (int i = 0; i < c.views; ++i) harness.AddView(2);
    HookPage page(1, &harness.Linker());
    page.m_b3DMode = c.mode3D;
    // 42 is a value the hook never writes, so it shows whether the result was left alone.
    LRESULT result = 42;
    EXPECT_EQ(page.PreWindowProc(c.message, c.wParam, c.lParam, &result) != FALSE, c.consumed);
    EXPECT_EQ(result, c.consumed ? 0 : 42);
    EXPECT_EQ(page.Take(), c.calls);
    EXPECT_EQ(page.m_b3DMode, c.mode3DAfter);
    // Delivers what the hook posted, such as the message that ends 3D mode, while the page and the
    // frame still exist. The calls were already read above.
    harness.Pump();
  }
}

TEST_F(PageHookTest, MenuItemsAreDrawnByThePopupMenuOfTheirHandle) {
  PageHarness harness(2);
  HookPage page(1, &harness.Linker());
  CMorlPopupMenu menu(nullptr);
  ASSERT_TRUE(menu.CreatePopupMenu());
  ASSERT_TRUE(menu.AppendMenu(MF_STRING, 32800, L"Item", nullptr));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap canvas;
  // A 32-bit bitmap gives the memory DC real colour pixels; a new memory DC starts with a single
  // monochrome pixel.
  canvas.CreateBitmap(120, 24, 1, 32, nullptr);
  CBitmap* old = dc.SelectObject(&canvas);
  dc.FillSolidRect(0, 0, 120, 24, RGB(1, 2, 3));
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_MENU;
  dis.itemID = 32800;
  dis.itemAction = ODA_DRAWENTIRE;
  // The hook finds the menu by this handle, so it has to be the real one and not just the pointer
  // in itemData.
  dis.hwndItem = reinterpret_cast<HWND>(menu.GetSafeHmenu());
  dis.hDC = dc.GetSafeHdc();
  dis.rcItem = CRect(0, 0, 120, 24);
  dis.itemData = reinterpret_cast<ULONG_PTR>(&menu);
  LRESULT result = 42;
  // The item is drawn, yet the message is still passed on.
  EXPECT_FALSE(page.PreWindowProc(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis), &result));
  // The menu painted its item over the fill.
  int painted = 0;
  // Samples every fourth pixel along the middle row, 30 in all. One that differs from the fill is
  // enough, so the test does not depend on the skin's colours or the font.
  for (int x = 0; x < 120; x += 4) painted += dc.GetPixel(x, 12) != RGB(1, 2, 3) ? 1 : 0;
  EXPECT_GT(painted, 0);
  // A bitmap cannot be deleted while it is selected into a DC, and canvas is destroyed before dc.
  dc.SelectObject(old);
}

TEST_F(PageHookTest, LeavingThreeDModeRestoresOverlaysOnceAndClearsTheFrameFlag) {
  PageHarness harness(2);
  HookPage page(1, &harness.Linker());
  page.m_b3DMode = 1;
  // Set by hand, so that the 0 expected below can only come from the page's last step in leaving
  // 3D mode.
  harness.Frame().m_b3DFullScreen = 1;
  LRESULT result = 0;
  EXPECT_TRUE(page.PreWindowProc(WM_KEYDOWN, VK_ESCAPE, 0, &result));
  EXPECT_EQ(harness.Frame().m_b3DFullScreen, 0);
  // The second Esc is not the hook's: 3D mode is left exactly once.
  EXPECT_FALSE(page.PreWindowProc(WM_KEYDOWN, VK_ESCAPE, 0, &result));
  MSG msg;
  // The filter takes only message 1596 from the frame's queue. It is counted here and never
  // dispatched, so the overlays are not really restored.
  int restores = 0;
  while (PeekMessageW(&msg, harness.Frame().GetSafeHwnd(), 1596, 1596, PM_REMOVE)) ++restores;
  EXPECT_EQ(restores, 1);
}

// One device notice: kind 0 removes a rectangle, kind 1 inserts one. The row gives the list size
// before and after and the calls expected.
struct RectCase {
  const char* name;
  int before;  // per-device rectangles before
  int views;
  WPARAM kind;
  LPARAM index;
  int after;
  const char* calls;
};

// The rows cover both ends of the index range. Removal ignores an index outside the list, whereas
// insertion clamps it: 5 in a list of one gives a second entry at position 1. An empty list stays
// empty when a device comes. In the row without views the calls are empty, because the main page
// is activated instead of the buttons being updated.
const RectCase kRectCases[] = {
    {"removes the one at the index", 3, 2, 0, 1, 2, "buttons"},
    {"an index past the list removes nothing", 2, 2, 0, 2, 2, "buttons"},
    {"a negative index removes nothing", 2, 2, 0, -1, 2, "buttons"},
    {"no view left: the home page instead of the buttons", 1, 0, 0, 0, 0, ""},
    {"a new device gets a copy of the design rectangle", 1, 1, 1, 1, 2, "buttons"},
    {"an insert past the end appends", 1, 1, 1, 5, 2, "buttons"},
    {"no rectangles: nothing inserted", 0, 1, 1, 0, 0, "buttons"},
};

TEST_F(PageHookTest, DeviceNoticesKeepOneRectanglePerDevice) {
  for (const RectCase& c : kRectCases) {
    SCOPED_TRACE(c.name);
    PageHarness harness(2);
    for (int i = 0; i < c.views; ++i) harness.AddView(2);
    HookPage page(1, &harness.Linker());
    // The left edge equals the index, so the rectangles differ from each other.
    for (int i = 0; i < c.before; ++i) page.m_DeviceVideoRects.emplace_back(i, 0, i + 10, 10);
    LRESULT result = 1;
    EXPECT_TRUE(page.PreWindowProc(1570, c.kind, c.index, &result));
    EXPECT_EQ(static_cast<int>(page.m_DeviceVideoRects.size()), c.after);
    EXPECT_EQ(page.Take(), c.calls);
    if (c.kind == 1 && c.after > c.before) {
      // Repeats the clamping on the list after the insert: for index 5 and two entries, the new
      // one is expected at 1. The insert rows use no negative index, so the cast is harmless.
      const size_t at = std::min(static_cast<size_t>(c.index), page.m_DeviceVideoRects.size() - 1);
      EXPECT_EQ(page.m_DeviceVideoRects[at], page.GetDesignVideoRect());
    }
  }
}

TEST_F(PageHookTest, AFileMessageFromAWindowThatIsNoViewIsIgnored) {
  PageHarness harness(2);
  HookPage page(1, &harness.Linker());
  // A plain CWnd, not a CVideoWnd: the hook may compare its address but must not use it as a view.
  CWnd stranger;
  LRESULT result = 1;
  // Not one of the frame's views: consumed, and nothing reaches the pointer.
  EXPECT_TRUE(page.PreWindowProc(1568, reinterpret_cast<WPARAM>(&stranger), MAKELPARAM(0, 1), &result));
  EXPECT_TRUE(page.PreWindowProc(1569, reinterpret_cast<WPARAM>(&stranger), 0, &result));
  // A null view is consumed in the same way.
  EXPECT_TRUE(page.PreWindowProc(1569, 0, 0, &result));
  EXPECT_EQ(result, 0);
}

TEST_F(PageHookTest, RecordedFileMessagesMarkTheFileAndKeepItWhenNoBoxCanAsk) {
  PageHarness harness(2);
  CVideoWnd* view = harness.AddView(5);
  view->m_pRecProgInfo = new CRecProgInfo;
  // File 0 starts out as faulty and file 1 as good, so the two messages below take different
  // branches. The play list has the same order as the record, since one index serves both.
  view->m_pRecProgInfo->m_Files = {CRecFileState(L"/rec/a.ts", FALSE), CRecFileState(L"/rec/b.ts", TRUE)};
  view->m_PlayList = {L"/rec/a.ts", L"/rec/b.ts"};
  HookPage page(1, &harness.Linker());
  LRESULT result = 1;
  // A faulty file that plays again is marked good, and nothing else happens.
  EXPECT_TRUE(page.PreWindowProc(1568, reinterpret_cast<WPARAM>(view), MAKELPARAM(0, 1), &result));
  EXPECT_EQ(view->m_pRecProgInfo->m_Files[0].m_bState, TRUE);
  // Another box is open, so nobody can be asked about the failed file: it stays in the record.
  CMessageBox other(&harness.Res());
  // With this pointer set, the frame counts as having a box open, and the question returns no
  // answer.
  TestFrameOf(harness).m_pMessageBox = &other;
  EXPECT_TRUE(page.PreWindowProc(1568, reinterpret_cast<WPARAM>(view), MAKELPARAM(1, 0), &result));
  // The box is a local that is destroyed before the harness, so the frame must not keep its
  // address.
  TestFrameOf(harness).m_pMessageBox = nullptr;
  ASSERT_EQ(view->m_pRecProgInfo->m_Files.size(), 2u);
  EXPECT_EQ(view->m_pRecProgInfo->m_Files[1].m_bState, TRUE);
  EXPECT_EQ(view->m_PlayList.size(), 2u);
  // An index past the record touches nothing.
  EXPECT_TRUE(page.PreWindowProc(1568, reinterpret_cast<WPARAM>(view), MAKELPARAM(7, 0), &result));
  EXPECT_EQ(view->m_pRecProgInfo->m_Files.size(), 2u);
}

// The open box of the frame, noting the commands it receives.
class ProbeBox : public CMessageBox {
 public:
  using CMessageBox::CMessageBox;
  using CMessageBox::m_strText;
  std::vector<WPARAM> commands;

 protected:
  // Notes the command first and then passes it on, so the box still handles it as usual.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) commands.push_back(wParam);
    return CMessageBox::WindowProc(message, wParam, lParam);
  }
};

// Advances the test clock by ms and hands each due page timer of the frame to the page.
void RunTimers(PageHarness& harness, CMorlPage& page, DWORD ms) {
  // The clock moves first, since a timer is due only once its time has passed. The ticks are taken
  // from the queue and given straight to the page instead of being dispatched to the frame.
  AdvanceTestClockForTesting(ms);
  MSG msg;
  while (PeekMessageW(&msg, harness.Frame().GetSafeHwnd(), WM_TIMER, WM_TIMER, PM_REMOVE)) page.OnTimer(msg.wParam);
}

TEST_F(PageHookTest, CountdownWritesTheRemainingSecondsAndClosesTheBoxAtTheThirdTick) {
  PageHarness harness(2);
  HookPage page(1, &harness.Linker());
  ProbeBox box(&harness.Res());
  box.SetControlSize(200, 100);
  // The box needs a real window: the page writes its text and posts the closing command only when
  // the handle exists.
  ASSERT_TRUE(
      box.Create(L"", L"", WS_CHILD | WS_VISIBLE, 0, CRect(0, 0, 200, 100), &harness.Frame(), 3024, nullptr, FALSE));
  TestFrameOf(harness).m_pMessageBox = &box;
  LRESULT result = 1;
  ASSERT_TRUE(page.PreWindowProc(1589, 0, 3, &result));
  // The start value 3 is never shown, because the page lowers the count before it writes.
  const wchar_t* texts[] = {L"Remain Time...2 sec", L"Remain Time...1 sec", L"Remain Time...0 sec"};
  for (int tick = 0; tick < 3; ++tick) {
    SCOPED_TRACE(tick);
    // At 999 ms the tick is not due and the text of the previous one must still stand; one more
    // millisecond brings it.
    RunTimers(harness, page, 999);
    EXPECT_EQ(box.m_strText, CString(tick == 0 ? L"" : texts[tick - 1]));
    RunTimers(harness, page, 1);
    EXPECT_EQ(box.m_strText, CString(texts[tick]));
    // The closing command is posted, so it reaches the box only when the queue is pumped. It must
    // come at the third tick and not before.
    harness.Pump();
    EXPECT_EQ(box.commands.size(), tick == 2 ? 1u : 0u);
  }
  EXPECT_EQ(page.m_nCountdownTimer, 0u);
  EXPECT_EQ(box.commands, std::vector<WPARAM>{1});
  // The frame outlives the box, so it has to let go of the pointer here.
  TestFrameOf(harness).m_pMessageBox = nullptr;
}

TEST_F(PageHookTest, CountdownStopsWhenNoBoxIsOpen) {
  PageHarness harness(2);
  HookPage page(1, &harness.Linker());
  LRESULT result = 1;
  ASSERT_TRUE(page.PreWindowProc(1589, 0, 3, &result));
  EXPECT_NE(page.m_nCountdownTimer, 0u);
  RunTimers(harness, page, 1000);
  EXPECT_EQ(page.m_nCountdownTimer, 0u);
  // Still 3: the missing box is noticed before the count is lowered.
  EXPECT_EQ(page.m_nCountdownSeconds, 3);
  // Three more seconds pass without a change, which shows that the timer itself was ended.
  RunTimers(harness, page, 3000);
  EXPECT_EQ(page.m_nCountdownSeconds, 3);
}

TEST_F(PageHookTest, BackgroundTimersRepaintTheBandAndTheAreaBelowIt) {
  PageHarness harness(2);
  HookPage page(1, &harness.Linker());
  page.InitLayout();
  page.UpdateScale(1280, 720);
  struct Case {
    UINT_PTR timer;
    // At 1280 by 720 the band covers rows 0 to 151 and the other area the rest. The page has not
    // been painted yet, so each timer repaints its area in whole.
    CRect dirty;
  } cases[] = {{PAGE_TIMER_BACKGROUND, CRect(0, 0, 1280, 151)}, {PAGE_TIMER_CLOCK, CRect(0, 151, 1280, 720)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    // Empties the update region, so that what is read below comes from this timer alone.
    harness.Frame().ValidateRect(nullptr);
    page.OnTimer(c.timer);
    CRect update;
    EXPECT_TRUE(::GetUpdateRect(harness.Frame().GetSafeHwnd(), &update, FALSE));
    EXPECT_EQ(update, c.dirty) << update.left << "," << update.top << "," << update.right << "," << update.bottom;
  }
}

}  // namespace

// Once painted, the band is repainted only when its look changed, and the area below it in
// whole only when its look changed, else only the strip when the clock's text moved on.
TEST_F(PageHookTest, SettledBackgroundTimersRepaintOnlyWhatChanged) {
  // The cases build on each other: the page keeps what earlier ones switched, and it is painted
  // anew before each change, so a case is measured against the look just before it. Switching the
  // time off alters the look of the lower area, not just its text, and so repaints all of it
  // instead of the strip.
  PageHarness harness(2);
  HookPage page(1, &harness.Linker());
  page.InitLayout();
  page.UpdateScale(1280, 720);
  page.EnableBackground(TRUE);
  page.ShowDate(TRUE);
  page.ShowTime(TRUE);
  // Empty, which is what GetUpdateRect gives when nothing is waiting to be repainted.
  const CRect none;
  const CRect band(0, 0, 1280, 151), lower(0, 151, 1280, 720), strip(0, 151, 1280, 176);  // the strip holds the clock
  struct Case {
    const char* name;
    std::function<void()> change;
    UINT_PTR timer;
    CRect dirty;
  } cases[] = {
      {"band unchanged", [] {}, PAGE_TIMER_BACKGROUND, none},
      {"title band switched on", [&] { page.ShowTitleBar(TRUE); }, PAGE_TIMER_BACKGROUND, band},
      {"clock within its second", [] {}, PAGE_TIMER_CLOCK, none},
      {"clock a second on", [] { AdvanceTestClockForTesting(1000); }, PAGE_TIMER_CLOCK, strip},
      {"date alone", [&] { page.ShowTime(FALSE); }, PAGE_TIMER_CLOCK, lower},
      {"alternate background", [&] { page.SetAlternateBackground(TRUE); }, PAGE_TIMER_CLOCK, lower},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // Painting records the look and the clock text that the timer compares with. The inner block
      // releases the DC before the update region is cleared.
      CClientDC dc(&harness.Frame());
      page.DrawPage(&dc, CRect(0, 0, 1280, 720));
    }
    harness.Frame().ValidateRect(nullptr);
    c.change();
    page.OnTimer(c.timer);
    CRect update;
    ::GetUpdateRect(harness.Frame().GetSafeHwnd(), &update, FALSE);
    // The return value of GetUpdateRect is not checked here, as it is FALSE in the cases that
    // expect no repaint.
    EXPECT_EQ(update, c.dirty) << update.left << "," << update.top << "," << update.right << "," << update.bottom;
  }
  page.EnableBackground(FALSE);
}
