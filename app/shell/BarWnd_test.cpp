// BarWnd_test.cpp: the bars appear on the second mouse move, hide after 5 s by a six-step fade
// on the test clock, follow the frame's size, and keep the button states set while absent.
#include "app/shell/BarWnd.h"

#include <gtest/gtest.h>

#include "platform/base/testing/TempDir.h"
#include "platform/gdi/Gdi.h"
#include "platform/sys/Clock.h"
#include "app/shell/testing/FrameFixture.h"
#include "platform/sys/testing/TestClock.h"
#include "platform/win/testing/WinFixture.h"

using zplatform::base::testing::TempDir;
using zplatform::base::testing::WriteFileBytes;
using zplatform::win::testing::Pump;

namespace {

// Drives a real frame window through synthetic mouse, key, size and command messages and checks
// how its two bars appear, fade, scale and remember button states. The fixture writes a small
// Title.xml and Tool.xml into a temporary folder, points the frame's skin path there and lets the
// tests move time forward by hand. Each test creates the frame at a chosen size, brings the bars
// with two different mouse positions, then advances the clock or sends a message. Posted messages
// and due timers take effect once the queue is pumped, so checks on them come after a pump.
std::string Button(const std::string& name, int x, int y) {
  return "<Control type=\"Button\"><Name>" + name + "</Name><PositionInfo><RelateCorner>upper-left</RelateCorner><XPos>" +
         std::to_string(x) + "</XPos><YPos>" + std::to_string(y) +
         "</YPos><Width>40</Width><Height>40</Height></PositionInfo><UpBMPFile>1</UpBMPFile>"
         "<DownBMPFile>1</DownBMPFile><FocusBMPFile>1</FocusBMPFile><DisableBMPFile>1</DisableBMPFile></Control>";
}

// A frame over the bars: solid skin images for every id, "tip<id>" tooltips, and the bar
// messages it posted to itself.
class TestFrame : public CBarWnd {
 public:
  using CBarWnd::m_nBarAlpha;
  using CBarWnd::m_nFadeTimer;
  using CBarWnd::m_nHideTimer;
  // An empty image text yields null, so an element without an image gets no bitmap. Otherwise each
  // call makes a new 4 by 4 bitmap that belongs to the caller.
  HBITMAP LoadSkinImage(const CString& text) override {
    return text.IsEmpty() ? nullptr : CreateBitmap(4, 4, 1, 32, nullptr);
  }
  void GetButtonText(UINT id, CString* text) override { text->Format(L"tip%u", id); }
  std::vector<UINT> posted;

 protected:
  // Records the message before the base class handles it. The bars' messages are posted, so the
  // list stays empty until a pump: 1581 stands for the bars having appeared, 1582 for their
  // removal.
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    if (m == 1581 || m == 1582) posted.push_back(m);
    return CBarWnd::WindowProc(m, w, l);
  }
};

// Members are built in declaration order, so the clock guard has set up the test clock before the
// frame exists and can start a timer. They are destroyed in reverse, which keeps the style folder
// in place until the frame is gone.
struct BarWndTest : zplatform::win::testing::WinTest {
  struct ClockGuard {
    ClockGuard() { zanti::shell::testing::ResumeTestClock(); }
  } clock;
  TempDir dir{"bars"};
  TestFrame frame;

  BarWndTest() {
    // The order of the elements matters: the tests reach them by index, with "Close" at 2 and the
    // lower-case "close" at 3.
    WriteFileBytes(dir.path() / "Title.xml", "<Style MinHeight=\"30\"><Controls>" + Button("Max", 900, 0) +
                                                 Button("Restore", 940, 0) + Button("Close", 960, 0) +
                                                 Button("close", 10, 0) + "</Controls></Style>");
    WriteFileBytes(dir.path() / "Tool.xml", "<Style MinWidth=\"800\" MinHeight=\"100\"><Controls>" +
                                                Button("Play", 100, 10) + Button("Stop", 200, 10) +
                                                "</Controls></Style>");
    frame.m_strSkinPath = dir.Wide();
    // The cursor display count outlives a single test, and a test that hides the cursor can leave
    // it negative. Counting up to at least 0 gives each test a visible cursor to start from.
    while (ShowCursor(TRUE) < 0) {
    }
  }
  // The window goes while the TestFrame is still whole, so messages sent during destruction reach
  // its overrides.
  ~BarWndTest() override {
    if (frame.GetSafeHwnd()) frame.DestroyWindow();
  }
  void Create(int width, int height) {
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"Frame", WS_POPUP | WS_VISIBLE | WS_THICKFRAME,
                               CRect(0, 0, width, height), nullptr, 0));
  }
  // Sent, not posted, so the handler has finished when this returns. The position is in client
  // coordinates.
  void Move(int x, int y) { frame.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
  // Pumps at once: a move the window layer makes up for the real cursor, as windows appear
  // under it, then lands at the same virtual time.
  void BringBars() {
    Move(10, 10);
    Move(20, 20);
    Pump();
  }
  // Moving the clock makes timers due; the pump then delivers them to the frame.
  void Advance(DWORD ms) {
    AdvanceTestClockForTesting(ms);
    Pump();
  }
  // The result stays 0 when the window is not layered, because the query then fails. A 0 therefore
  // means fully transparent only where the layered style is known to be set.
  static BYTE Alpha(CWnd* bar) {
    BYTE alpha = 0;
    COLORREF key = 0;
    DWORD flags = 0;
    GetLayeredWindowAttributes(bar->GetSafeHwnd(), &key, &alpha, &flags);
    return alpha;
  }
  static CRect ScreenRect(CWnd* wnd) {
    CRect rc;
    wnd->GetWindowRect(&rc);
    return rc;
  }
};

TEST_F(BarWndTest, TheFirstMoveOnlyRecordsAndASecondOneBringsBothBars) {
  Create(1000, 600);
  Move(10, 10);
  EXPECT_EQ(frame.GetTitleBar(), nullptr);
  Move(10, 10);  // the same position is no movement
  EXPECT_EQ(frame.GetTitleBar(), nullptr);
  Move(20, 20);
  ASSERT_NE(frame.GetTitleBar(), nullptr);
  ASSERT_NE(frame.GetFunctionBar(), nullptr);
  EXPECT_EQ(frame.m_nHideTimer, 1001u);
  EXPECT_EQ(frame.m_nBarAlpha, 100);
  Pump();
  EXPECT_EQ(frame.posted, (std::vector<UINT>{1581}));
  // Names are matched exactly: "close" gets no button, "Close" does.
  EXPECT_NE(frame.GetTitleBar()->GetDlgItem(3001), nullptr);
  EXPECT_EQ(frame.GetTitleBar()->GetStyle()->m_Buttons[3]->m_nCtrlId, -1);
  EXPECT_EQ(frame.GetTitleBar()->GetStyle()->m_Buttons[2]->m_strTooltip, CString(L"tip3001"));
}

TEST_F(BarWndTest, TheFullScreen3DModeKeepsTheBarsAwayUnlessOverridden) {
  Create(1000, 600);
  frame.m_b3DFullScreen = 1;
  BringBars();
  EXPECT_EQ(frame.GetTitleBar(), nullptr);
  frame.m_bBarsOverride = 1;
  BringBars();  // the moves in 3D mode were not recorded either
  EXPECT_NE(frame.GetTitleBar(), nullptr);
}

TEST_F(BarWndTest, WithoutActivityTheBarsFadeInSixStepsAndAreGone) {
  Create(1000, 600);
  BringBars();
  // One millisecond short of the 5000 ms delay, so the fade must not have begun; the next
  // millisecond starts it.
  Advance(4999);
  EXPECT_EQ(frame.m_nFadeTimer, 0u);
  Advance(1);
  ASSERT_EQ(frame.m_nFadeTimer, 1002u);
  EXPECT_EQ(frame.m_nHideTimer, 0u);
  EXPECT_TRUE(frame.GetTitleBar()->GetExStyle() & WS_EX_LAYERED);
  // Each step takes 20 percent off, and the percentage is applied to 255: 80 percent gives 204, 60
  // gives 153, down to 0. At 0 the windows still exist, and it is the sixth tick that removes
  // them.
  for (BYTE expected : {204, 153, 102, 51, 0}) {
    Advance(50);
    ASSERT_NE(frame.GetFunctionBar(), nullptr);
    EXPECT_EQ(Alpha(frame.GetFunctionBar()), expected);
    EXPECT_EQ(Alpha(frame.GetTitleBar()), expected);
  }
  Advance(50);
  EXPECT_EQ(frame.GetTitleBar(), nullptr);
  EXPECT_EQ(frame.GetFunctionBar(), nullptr);
  EXPECT_EQ(frame.m_nFadeTimer, 0u);
  Pump();
  EXPECT_EQ(frame.posted, (std::vector<UINT>{1581, 1582}));
}

TEST_F(BarWndTest, AMoveDuringTheFadeMakesTheBarsOpaqueAndRestartsTheDelay) {
  Create(1000, 600);
  BringBars();
  Advance(5000 + 50 * 2);
  Move(40, 40);
  EXPECT_EQ(frame.m_nFadeTimer, 0u);
  EXPECT_EQ(frame.m_nBarAlpha, 100);
  EXPECT_FALSE(frame.GetTitleBar()->GetExStyle() & WS_EX_LAYERED);
  // The delay counts from the move at (40, 40), not from when the bars first appeared, so 4999 ms
  // later nothing may have started.
  Advance(4999);
  EXPECT_EQ(frame.m_nFadeTimer, 0u);
  Advance(1);
  EXPECT_EQ(frame.m_nFadeTimer, 1002u);
}

TEST_F(BarWndTest, WithoutFadingTheBarsGoAtOnceAndTheCursorIsHidden) {
  Create(1000, 600);
  frame.m_bFadeBars = 0;
  BringBars();
  Advance(5000);
  EXPECT_EQ(frame.GetTitleBar(), nullptr);
  EXPECT_EQ(frame.GetFunctionBar(), nullptr);
  EXPECT_EQ(frame.m_nFadeTimer, 0u);
  // ShowCursor returns the count after adding one, so a result below 1 means it was below 0 before
  // this call. The call also takes back one step of the hiding.
  EXPECT_LT(ShowCursor(TRUE), 1);  // the count was negative
}

TEST_F(BarWndTest, AKeyRemovesTheBarsWithoutAFade) {
  Create(1000, 600);
  BringBars();
  frame.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(frame.GetTitleBar(), nullptr);
  EXPECT_EQ(frame.GetFunctionBar(), nullptr);
  EXPECT_EQ(frame.m_nHideTimer, 0u);
}

TEST_F(BarWndTest, TheFunctionBarScalesByTheClientShapeAndShrinksWhenNarrow) {
  // The bar's design size is 800 by 100, and it sits at the lower left. At 1600 by 800 the factor
  // is 1.25 / 1.7778 = 0.703, giving 563 by 70 and a top of 730. At 500 by 400 the factor is 500 /
  // 800 = 0.625, giving 500 by 63 and a top of 337.
  struct Case {
    int width, height;
    CRect expected;  // screen rectangle of the function bar
  } cases[] = {
      {1000, 800, CRect(0, 700, 800, 800)},   // 5:4 keeps the design size
      {1600, 800, CRect(0, 730, 563, 800)},   // wider than 16:9: scaled by 1.25 / (16/9)
      {500, 400, CRect(0, 337, 500, 400)},    // narrower than the minimum: shrunk in proportion
  };
  for (const Case& c : cases) {
    if (frame.GetSafeHwnd()) frame.DestroyWindow();
    frame.m_strSkinPath = dir.Wide();
    Create(c.width, c.height);
    BringBars();
    ASSERT_NE(frame.GetFunctionBar(), nullptr) << c.width;
    EXPECT_EQ(ScreenRect(frame.GetFunctionBar()), c.expected) << c.width << "x" << c.height;
    EXPECT_EQ(ScreenRect(frame.GetTitleBar()), CRect(0, 0, c.width, 30)) << c.width;
    frame.DestroyBars();
    Move(1, 1);  // leaves the last position, so the next case starts fresh
  }
}

TEST_F(BarWndTest, ButtonStatesStartWithRestoreHiddenAndFollowMaximiseWhileAbsent) {
  EXPECT_EQ(frame.GetTitleButtonState(3004), 0);
  EXPECT_EQ(frame.GetTitleButtonState(3000), 3);
  EXPECT_EQ(frame.GetToolButtonState(3034), 3);
  for (int unlisted : {3030, 3031, 3000}) EXPECT_EQ(frame.GetToolButtonState(unlisted), 0) << unlisted;

  Create(1000, 600);
  // The size message is sent by hand while no bar exists, so just the remembered states change:
  // Max goes from 3 to 0 and Restore from 0 to 3.
  frame.SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(1000, 600));
  EXPECT_EQ(frame.GetTitleButtonState(3000), 0);
  EXPECT_EQ(frame.GetTitleButtonState(3004), 3);
  BringBars();
  ASSERT_NE(frame.GetTitleBar(), nullptr);
  EXPECT_FALSE(frame.GetTitleBar()->GetDlgItem(3000)->IsWindowVisible());
  EXPECT_FALSE(frame.GetTitleBar()->GetDlgItem(3000)->IsWindowEnabled());
  EXPECT_TRUE(frame.GetTitleBar()->GetDlgItem(3004)->IsWindowVisible());
  // With the title bar present, the same kind of message must also reach the live buttons.
  frame.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(1000, 600));
  EXPECT_TRUE(frame.GetTitleBar()->GetDlgItem(3000)->IsWindowVisible());
  EXPECT_FALSE(frame.GetTitleBar()->GetDlgItem(3004)->IsWindowVisible());
}

TEST_F(BarWndTest, AStateForAnUnlistedIdIsKeptOnlyWhenTheBarShowsThatButton) {
  // Id 3040 is not in the list and there is no bar that could show it, so the state is refused. Id
  // 3009 is listed, so its state is kept for the bar built later.
  EXPECT_FALSE(frame.SetToolButtonState(3040, 1));
  EXPECT_EQ(frame.GetToolButtonState(3040), 0);
  EXPECT_TRUE(frame.SetToolButtonState(3009, 1));  // shown, disabled
  Create(1000, 600);
  BringBars();
  CWnd* play = frame.GetFunctionBar()->GetDlgItem(3009);
  ASSERT_NE(play, nullptr);
  EXPECT_TRUE(play->IsWindowVisible());
  EXPECT_FALSE(play->IsWindowEnabled());
  EXPECT_TRUE(frame.SetToolButtonState(3009, 3));
  EXPECT_TRUE(play->IsWindowEnabled());
}

TEST_F(BarWndTest, AMissingStyleFileLeavesThatBarAbsentAndTheOtherShown) {
  std::filesystem::remove(dir.path() / "Title.xml");
  Create(1000, 600);
  BringBars();
  EXPECT_EQ(frame.GetTitleBar(), nullptr);
  EXPECT_NE(frame.GetFunctionBar(), nullptr);
}

TEST_F(BarWndTest, TheCloseButtonRemovesTheBarsSilentlyAndAsksTheFrameToClose) {
  Create(1000, 600);
  BringBars();
  Pump();
  // Forgets the 1581 from the bars' appearance, so whatever is recorded afterwards comes from the
  // close button.
  frame.posted.clear();
  frame.SendMessage(WM_COMMAND, 3001, 0);
  EXPECT_EQ(frame.GetTitleBar(), nullptr);
  MSG msg{};
  // Taking WM_CLOSE out of the queue proves it was posted and keeps the following pump from
  // closing the frame.
  EXPECT_TRUE(PeekMessage(&msg, frame.GetSafeHwnd(), WM_CLOSE, WM_CLOSE, PM_REMOVE));
  Pump();
  EXPECT_TRUE(frame.posted.empty());
}

TEST_F(BarWndTest, MaximiseDropsTheSizingBorderAndRestoreBringsItBack) {
  Create(1000, 600);
  frame.SendMessage(WM_COMMAND, 3000, 0);
  EXPECT_FALSE(frame.GetStyle() & WS_THICKFRAME);
  EXPECT_TRUE(frame.IsZoomed());
  frame.SendMessage(WM_COMMAND, 3004, 0);
  EXPECT_TRUE(frame.GetStyle() & WS_THICKFRAME);
  EXPECT_FALSE(frame.IsZoomed());
}

}  // namespace
