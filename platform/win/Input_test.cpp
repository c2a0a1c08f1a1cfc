// Input_test.cpp: mouse and keyboard through SendInput: hit testing, capture, leave, double
// clicks, focus, key state, characters and accelerators.
#include <gtest/gtest.h>

#include <time.h>

#include <chrono>
#include <thread>

#include "platform/sys/testing/TestClock.h"
#include "platform/win/testing/MessageJournal.h"
#include "platform/win/WinUser.h"
#include "platform/win/Screen.h"
#include "platform/win/testing/DesktopHooks.h"
#include "platform/win/testing/WinFixture.h"

using namespace zplatform::win::testing;

namespace {

using MouseInput = WinTest;
using KeyboardInput = WinTest;
using Focus = WinTest;

// Feeds simulated mouse and keyboard input to the fixture's windows and checks which messages
// reach which window, in what order and with what parameters. A typical test makes its windows,
// pumps so that the messages of their creation are gone, starts the journal for the windows of
// interest, injects input, pumps again and compares what the journal holds. Injected input is only
// queued, so a check on messages needs the pump before the journal stops. Hover and double-click
// times run on the test clock, which the tests move by hand. The helper below cuts a journal down
// to the messages a test is about, in their original order.
std::vector<MessageJournalEntry> Only(const std::vector<MessageJournalEntry>& all, std::vector<UINT> keep) {
  std::vector<MessageJournalEntry> out;
  for (auto& e : all)
    if (std::find(keep.begin(), keep.end(), e.message) != keep.end()) out.push_back(e);
  return out;
}

TEST_F(MouseInput, ClickReachesTheDeepestChildInClientCoordinates) {
  HWND top = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {100, 100, 400, 300});
  HWND panel = MakeWindow(WS_CHILD | WS_VISIBLE, top, {10, 10, 210, 110}, 1);
  HWND button = MakeWindow(WS_CHILD | WS_VISIBLE, panel, {20, 20, 70, 50}, 3005);
  Pump();
  StartMessageJournalForTesting({button});
  // The panel starts at screen 110,110 and the button 20,20 inside it, at 130,130, so a press at
  // screen 135,135 is 5,5 in the button's client area.
  MouseButton(135, 135, true);
  Pump();
  auto got = StopMessageJournalForTesting();
  // The mouse was elsewhere, so one press yields both a move and a button message, each with its
  // own WM_SETCURSOR before it. The question whether to activate comes ahead of them all.
  EXPECT_TRUE(MatchesSequence(got, {{WM_MOUSEACTIVATE, false, true}, {WM_SETCURSOR}, {WM_MOUSEMOVE, true},
                                    {WM_SETCURSOR}, {WM_LBUTTONDOWN, true, false, true, MK_LBUTTON}}));
  // An assertion that stops the test, because back() on an empty vector is undefined.
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back().lParam, MAKELPARAM(5, 5));
  EXPECT_EQ(WindowFromPoint(POINT{135, 135}), button);
  // This point is inside the top window but left of and above the panel, which starts at 110,110.
  EXPECT_EQ(WindowFromPoint(POINT{105, 105}), top);
  EXPECT_EQ(WindowFromPoint(POINT{5, 5}), nullptr);
  // Lets the button go so that the test does not end with it held down.
  MouseButton(135, 135, false);
  Pump();
}

TEST_F(MouseInput, CaptureTakesMovesOutsideAndReleaseTellsTheWindow) {
  HWND a = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100});
  HWND b = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {200, 0, 300, 100});
  Pump();
  SetCapture(a);
  StartMessageJournalForTesting({a, b});
  // The point lies over b, yet a holds the capture. As a starts at 0,0, the client position 250,10
  // equals the screen position and lies beyond a's width of 100.
  MouseMove(250, 10);
  Pump();
  // No pump follows, so WM_CAPTURECHANGED has to reach the window during this very call to be in
  // the journal.
  ReleaseCapture();
  auto got = StopMessageJournalForTesting();
  ASSERT_TRUE(MatchesSequence(got, {{WM_MOUSEMOVE, true}, {WM_CAPTURECHANGED}}));
  EXPECT_EQ(got[0].hwnd, a);
  EXPECT_EQ(got[0].lParam, MAKELPARAM(250, 10));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MouseInput, DisabledWindowsGetNoMouse) {
  HWND top = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100});
  HWND c = MakeWindow(WS_CHILD | WS_VISIBLE | WS_DISABLED, top, {0, 0, 50, 50}, 1);
  Pump();
  StartMessageJournalForTesting({c});
  // The click is inside the disabled child, which covers 0,0 to 50,50. Only the child is
  // journalled, so the test says nothing about who gets the click instead.
  Click(10, 10);
  Pump();
  EXPECT_TRUE(Only(StopMessageJournalForTesting(), {WM_LBUTTONDOWN, WM_LBUTTONUP}).empty());
}

TEST_F(MouseInput, LeaveIsPostedOnceWhenTracked) {
  HWND a = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100});
  MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {200, 0, 300, 100});
  Pump();
  // Puts the mouse inside the window before the tracking is armed, so that the later move is a
  // real departure.
  MouseMove(10, 10);
  Pump();
  TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, a, HOVER_DEFAULT};
  ASSERT_TRUE(TrackMouseEvent(&tme));
  StartMessageJournalForTesting({a});
  MouseMove(250, 10);
  // A second move outside must not report again: the first departure uses up the request.
  MouseMove(260, 10);
  Pump();
  EXPECT_EQ(Only(StopMessageJournalForTesting(), {WM_MOUSELEAVE}).size(), 1u);
  // A structure size that does not fit is refused, even though the other fields are still valid.
  tme.cbSize = 3;
  EXPECT_FALSE(TrackMouseEvent(&tme));
}

// Each case arms a hover of 400 ms, lets 300 ms pass, perhaps moves, then lets 150 ms more pass.
// At 450 ms a mouse that stayed near its place has rested long enough. One that moved far at 300
// ms starts its rest anew and is due only at about 700 ms.
TEST_F(MouseInput, HoverComesOnceAfterTheMouseRests) {
  HWND a = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100});
  MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {200, 0, 300, 100});
  struct Case {
    const char* name;
    int moveTo;  // after arming: 0 stay, 1 a little (still resting), 2 far inside, 3 out
    size_t hovers;
  } cases[] = {{"resting", 0, 1}, {"jitter", 1, 1}, {"moved on", 2, 0}, {"left", 3, 0}};
  for (auto& c : cases) {
    // Brings the mouse back to the same start, as the case before may have left it elsewhere in
    // the window or outside.
    MouseMove(10, 10);
    Pump();
    TRACKMOUSEEVENT tme{sizeof tme, TME_HOVER, a, 400};
    ASSERT_TRUE(TrackMouseEvent(&tme));
    StartMessageJournalForTesting({a});
    AdvanceTestClockForTesting(300);
    if (c.moveTo == 1) MouseMove(11, 11);
    if (c.moveTo == 2) MouseMove(60, 60);
    if (c.moveTo == 3) MouseMove(250, 10);
    // Takes the move before the clock goes on, so that the new rest is counted from 300 ms and not
    // from 450 ms.
    Pump();
    AdvanceTestClockForTesting(150);
    Pump();
    auto got = Only(StopMessageJournalForTesting(), {WM_MOUSEHOVER});
    EXPECT_EQ(got.size(), c.hovers) << c.name;
    if (!got.empty()) {
      // The notice carries the place where the mouse is resting, so after the jitter it is 11,11
      // and not the place of the arming.
      EXPECT_EQ(got[0].lParam, MAKELPARAM(c.moveTo == 1 ? 11 : 10, c.moveTo == 1 ? 11 : 10));
    }
    // Goes far past the restarted hover time, so that a notice still pending in any case shows up
    // in the second journal.
    AdvanceTestClockForTesting(1000);
    StartMessageJournalForTesting({a});
    Pump();
    // Once per arming; a mouse that moved on rests again and gets its one notice now.
    EXPECT_EQ(Only(StopMessageJournalForTesting(), {WM_MOUSEHOVER}).size(), c.moveTo == 2 ? 1u : 0u) << c.name;
  }
}

// A hover that is due but filtered out must not make a filtered GetMessage wait in a busy loop.
TEST_F(MouseInput, DueHoverOutsideTheFilterLetsGetMessageSleep) {
  HWND a = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100});
  MouseMove(10, 10);
  Pump();
  TRACKMOUSEEVENT tme{sizeof tme, TME_HOVER, a, 100};
  ASSERT_TRUE(TrackMouseEvent(&tme));
  // The hover was due after 100 ms, so it is overdue before the wait below begins.
  AdvanceTestClockForTesting(200);
  // The function returns the id of the thread that made the window, here the test's own thread, to
  // which the other thread then posts.
  const DWORD me = GetWindowThreadProcessId(a, nullptr);
  std::thread poster([me] {
    // Posts only once the test thread is blocked in its wait. An earlier post would let
    // GetMessageW return at once and measure nothing.
    ASSERT_TRUE(WaitForBlockedThreadsForTesting(1));
    // Real time, as what is measured is the processor time the wait takes meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    PostThreadMessageW(me, WM_USER + 7, 0, 0);
  });
  timespec t0{};
  timespec t1{};
  // This clock counts the processor time of the calling thread alone. A thread that sleeps through
  // the 300 ms uses next to none, while one that spins uses close to 300 ms and breaks the limit
  // of 150.
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
  MSG m{};
  EXPECT_TRUE(GetMessageW(&m, nullptr, WM_USER + 7, WM_USER + 7));
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
  // Joined before the checks, since destroying a thread object that is still joinable ends the
  // process.
  poster.join();
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 7));
  const double cpuMs = (t1.tv_sec - t0.tv_sec) * 1e3 + (t1.tv_nsec - t0.tv_nsec) / 1e6;
  EXPECT_LT(cpuMs, 150.0);
  Pump();  // the hover itself still comes
}

TEST_F(MouseInput, DoubleClickNeedsTheClassStyleAndTheTime) {
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100});
  Pump();
  struct Case {
    DWORD gapMs;
    UINT second;
  } cases[] = {{100, WM_LBUTTONDBLCLK}, {600, WM_LBUTTONDOWN}};
  // A gap of 100 ms makes the second press a double click, and 600 ms makes it an ordinary press.
  // In both cases the second click is one pixel off, which must not matter.
  for (auto& c : cases) {
    // Keeps the first click of a case from pairing with the last click of the case before.
    AdvanceTestClockForTesting(1000);
    StartMessageJournalForTesting({h});
    Click(10, 10);
    AdvanceTestClockForTesting(c.gapMs);
    Click(11, 10);
    Pump();
    auto downs = Only(StopMessageJournalForTesting(), {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[1].message, c.second) << c.gapMs;
  }
}

TEST_F(MouseInput, ColourKeyedPixelsLetTheMouseThrough) {
  HWND below = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100});
  HWND osd = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100}, 0, WS_EX_LAYERED);
  // Until its attributes are set, the layered window takes the mouse like any other window on top.
  EXPECT_EQ(WindowFromPoint(POINT{10, 10}), osd);
  ASSERT_TRUE(SetLayeredWindowAttributes(osd, RGB(0, 0, 0), 255, LWA_COLORKEY));  // its surface is black
  EXPECT_EQ(WindowFromPoint(POINT{10, 10}), below);
  // The lower window was made without WS_EX_LAYERED, so setting layered attributes on it must
  // fail.
  EXPECT_FALSE(SetLayeredWindowAttributes(below, 0, 255, LWA_ALPHA));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(MouseInput, WheelGoesToTheFocusWithItsSignedDelta) {
  HWND a = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100});
  HWND b = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {200, 0, 300, 100});
  Pump();
  SetFocus(a);
  // The pointer is over b while a has the focus, which separates a wheel that follows the focus
  // from one that follows the pointer.
  MouseMove(250, 50);
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = MOUSEEVENTF_WHEEL;
  // The field is unsigned, so a turn towards the user is stored as its two's complement. The
  // receiver gets the sign back by reading the high word of wParam as a signed 16-bit number.
  in.mi.mouseData = static_cast<DWORD>(-WHEEL_DELTA);
  StartMessageJournalForTesting({a, b});
  SendInput(1, &in, sizeof in);
  Pump();
  auto wheel = Only(StopMessageJournalForTesting(), {WM_MOUSEWHEEL});
  ASSERT_EQ(wheel.size(), 1u);
  EXPECT_EQ(wheel[0].hwnd, a);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheel[0].wParam), -WHEEL_DELTA);
  // The position is in screen coordinates. In b's client coordinates it would be 50,50.
  EXPECT_EQ(wheel[0].lParam, MAKELPARAM(250, 50));
}

TEST_F(Focus, SetFocusSendsKillThenSetWithTheOtherWindow) {
  HWND top = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100});
  HWND a = MakeWindow(WS_CHILD | WS_VISIBLE, top, {0, 0, 10, 10}, 1);
  HWND b = MakeWindow(WS_CHILD | WS_VISIBLE, top, {20, 0, 30, 10}, 2);
  SetFocus(a);
  StartMessageJournalForTesting({a, b});
  // SetFocus returns the window that had the focus before. Both notices are sent within the call,
  // so no pump is needed.
  EXPECT_EQ(SetFocus(b), a);
  auto got = StopMessageJournalForTesting();
  // Each side is told about the other: the loser's wParam names the window that gains the focus,
  // and the gainer's names the one that lost it.
  ASSERT_TRUE(MatchesSequence(got, {{WM_KILLFOCUS, false, false, true, reinterpret_cast<WPARAM>(b)},
                                    {WM_SETFOCUS, false, false, true, reinterpret_cast<WPARAM>(a)}}));
  EXPECT_EQ(got[0].hwnd, a);
  EXPECT_EQ(GetFocus(), b);
  ShowWindow(b, SW_HIDE);  // a hidden focus window hands the focus to its parent
  EXPECT_EQ(GetFocus(), top);
  // The focus sits on the top level now, and disabling it leaves no parent to hand the focus to.
  EnableWindow(top, FALSE);
  EXPECT_EQ(GetFocus(), nullptr);
}

// WM_MOUSEACTIVATE's answer decides whether the click activates, and whether it arrives.
TEST_F(Focus, MouseActivateAnswerActivatesAndEatsTheClick) {
  struct Case {
    LRESULT answer;
    bool activates;
    bool arrives;
  } cases[] = {{MA_ACTIVATE, true, true},
               {MA_ACTIVATEANDEAT, true, false},
               {MA_NOACTIVATE, false, true},
               {MA_NOACTIVATEANDEAT, false, false}};
  for (const Case& c : cases) {
    HWND other = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {200, 0, 300, 100});
    // Showing this window activates it, so the other one is made active again below. Otherwise the
    // click would have nothing to activate.
    HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100}, 0, 0,
                        [answer = c.answer](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
                          if (m != WM_MOUSEACTIVATE) return false;
                          *r = answer;
                          return true;
                        });
    SetActiveWindow(other);
    Pump();
    StartMessageJournalForTesting({h});
    Click(10, 10);
    Pump();
    auto got = Only(StopMessageJournalForTesting(), {WM_ACTIVATE, WM_LBUTTONDOWN});
    EXPECT_EQ(GetActiveWindow() == h, c.activates) << c.answer;
    bool activated = false;
    bool arrived = false;
    for (auto& e : got) {
      // The low word of wParam says how the window was activated; WA_CLICKACTIVE is told apart
      // from the plain WA_ACTIVE that a call gives.
      if (e.message == WM_ACTIVATE && LOWORD(e.wParam) == WA_CLICKACTIVE) activated = true;
      if (e.message == WM_LBUTTONDOWN) arrived = true;
    }
    EXPECT_EQ(activated, c.activates) << c.answer;  // and told it was by a click
    EXPECT_EQ(arrived, c.arrives) << c.answer;
    DestroyWindow(h);
    DestroyWindow(other);
    // Sets the next click well apart in time. A quick second press may arrive as WM_LBUTTONDBLCLK,
    // which the filter above drops.
    AdvanceTestClockForTesting(1000);
  }
}

TEST_F(Focus, ActivationMovesBetweenTopLevelWindows) {
  HWND a = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100});
  HWND b = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {200, 0, 300, 100});
  HWND osd = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {400, 0, 500, 100}, 0, WS_EX_NOACTIVATE);
  // The popup was shown last, but WS_EX_NOACTIVATE keeps it from taking the activation on being
  // shown, so b still has it.
  EXPECT_EQ(GetActiveWindow(), b);
  Pump();
  Click(10, 10);
  Pump();
  EXPECT_EQ(GetActiveWindow(), a);
  Click(450, 10);
  Pump();
  EXPECT_EQ(GetActiveWindow(), a);  // a no-activate popup keeps the activation where it was
  (void)osd;
}

TEST_F(KeyboardInput, KeysBecomeMessagesAndCharacters) {
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100});
  SetFocus(h);
  Pump();
  struct Case {
    std::vector<UINT> held;
    UINT vk;
    UINT downMsg;
    WPARAM ch;  // 0: no character
    UINT charMsg;
  } cases[] = {
      {{}, 'A', WM_KEYDOWN, L'a', WM_CHAR},
      {{VK_SHIFT}, 'A', WM_KEYDOWN, L'A', WM_CHAR},
      {{VK_SHIFT}, '1', WM_KEYDOWN, L'!', WM_CHAR},
      {{}, VK_RETURN, WM_KEYDOWN, L'\r', WM_CHAR},
      {{}, VK_LEFT, WM_KEYDOWN, 0, 0},
      {{VK_CONTROL}, 'C', WM_KEYDOWN, 3, WM_CHAR},
      {{VK_MENU}, 'P', WM_SYSKEYDOWN, L'p', WM_SYSCHAR},
      {{}, VK_OEM_COMMA, WM_KEYDOWN, L',', WM_CHAR},
  };
  for (auto& c : cases) {
    for (UINT k : c.held) Key(k, true);
    // Takes the modifiers' own key messages before the journal starts, so that only the tested key
    // is counted.
    Pump();
    StartMessageJournalForTesting({h});
    Key(c.vk, true);
    Key(c.vk, false);
    Pump();
    // Queued but not pumped here. The next case's first pump takes these releases before its
    // journal starts, so they add nothing to the counts.
    for (UINT k : c.held) Key(k, false);
    auto got = Only(StopMessageJournalForTesting(), {WM_KEYDOWN, WM_SYSKEYDOWN, WM_CHAR, WM_SYSCHAR, WM_KEYUP, WM_SYSKEYUP});
    // The press and the release must both be there before the entries are indexed.
    ASSERT_GE(got.size(), 2u) << c.vk;
    EXPECT_EQ(got[0].message, c.downMsg) << c.vk;
    EXPECT_EQ(got[0].wParam, c.vk);
    // Bit 30 says that the key was already down and bit 31 that it is being released. A first
    // press has neither, and a release has both.
    EXPECT_EQ(got[0].lParam & 0xC0000000, 0) << "first press";
    if (c.ch) {
      ASSERT_EQ(got.size(), 3u) << c.vk;
      EXPECT_EQ(got[1].message, c.charMsg) << c.vk;
      EXPECT_EQ(got[1].wParam, c.ch) << c.vk;
    } else {
      // A key without a character, such as the left arrow, gives just its press and release.
      EXPECT_EQ(got.size(), 2u) << c.vk;
    }
    EXPECT_EQ(static_cast<DWORD>(got.back().lParam) & 0xC0000000u, 0xC0000000u) << "release";
  }
}

TEST_F(KeyboardInput, KeyStateAndToggles) {
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 10, 10});
  SetFocus(h);
  Key(VK_LSHIFT, true);
  // A negative value means that the key is down. The asynchronous state changes as soon as the
  // input is injected, while GetKeyState follows the messages the thread has taken.
  EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);  // not until the key's message is taken
  MSG m{};
  ASSERT_TRUE(PeekMessageW(&m, h, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
  // The message names the general Shift key although the left one was pressed; the key state below
  // still knows both.
  EXPECT_EQ(m.wParam, static_cast<WPARAM>(VK_SHIFT));
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  EXPECT_LT(GetKeyState(VK_LSHIFT), 0);
  Key(VK_LSHIFT, false);
  Pump();
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  // The low bit is the toggle, which flips once for a whole press and release.
  const SHORT before = GetKeyState(VK_CAPITAL) & 1;
  Key(VK_CAPITAL, true);
  Key(VK_CAPITAL, false);
  Pump();
  EXPECT_NE(GetKeyState(VK_CAPITAL) & 1, before);
  // A second press and release puts Caps Lock back to where it was.
  Key(VK_CAPITAL, true);
  Key(VK_CAPITAL, false);
  Pump();
  MouseButton(5, 5, true);
  EXPECT_LT(GetAsyncKeyState(VK_LBUTTON), 0);
  Pump();
  EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
  MouseButton(5, 5, false);
  Pump();
  EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
}

TEST_F(KeyboardInput, AcceleratorsMatchModifiersExactly) {
  static int command = 0;
  // The handler notes the command and returns false to leave the message unhandled. The command
  // variable is static, so the lambda can use it without a capture.
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 10, 10}, 0, 0, [](HWND, UINT m, WPARAM w, LPARAM, LRESULT*) {
    if (m == WM_COMMAND) command = LOWORD(w);
    return false;
  });
  SetFocus(h);
  ACCEL table[] = {{FVIRTKEY | FALT, 'P', 32795}, {FVIRTKEY, VK_F4, 32773}, {FVIRTKEY | FCONTROL, 'S', 32801}};
  HACCEL acc = CreateAcceleratorTableW(table, 3);
  ASSERT_TRUE(acc);
  // Shift+F4 must give nothing although F4 alone is in the table, and P without Alt must give
  // nothing either: a surplus modifier fails as much as a missing one.
  struct Case {
    std::vector<UINT> held;
    UINT vk;
    int command;
  } cases[] = {{{VK_MENU}, 'P', 32795}, {{}, 'P', 0}, {{}, VK_F4, 32773}, {{VK_SHIFT}, VK_F4, 0}, {{VK_CONTROL}, 'S', 32801}};
  for (auto& c : cases) {
    command = 0;
    for (UINT k : c.held) Key(k, true);
    Key(c.vk, true);
    MSG m;
    int translated = 0;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      // A message that became a command is finished: it is neither translated to a character nor
      // dispatched.
      if (TranslateAcceleratorW(h, acc, &m)) {
        ++translated;
        continue;
      }
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
    Key(c.vk, false);
    for (UINT k : c.held) Key(k, false);
    Pump();
    EXPECT_EQ(command, c.command) << c.vk;
    // One keystroke gives one command. The modifier's own press passes through the same loop and
    // must not match.
    EXPECT_EQ(translated, c.command ? 1 : 0) << c.vk;
  }
  EXPECT_TRUE(DestroyAcceleratorTable(acc));
  MSG m{h, WM_KEYDOWN, VK_F4, 0, 0, {}};
  // The handle is gone, so even a key that was in the table finds nothing.
  EXPECT_EQ(TranslateAcceleratorW(h, acc, &m), 0);
}

TEST_F(KeyboardInput, AcceleratorResourcesLoadAsNewTables) {
  ACCEL table[] = {{FVIRTKEY | FALT, 'P', 32795}};
  zplatform::win::RegisterAcceleratorResource(128, table, 1);
  HACCEL a = LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(128));
  HACCEL b = LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(128));
  ASSERT_TRUE(a);
  // Two loads of one resource give two handles, and each table is destroyed on its own below.
  EXPECT_NE(a, b);
  // Clears the error so that the one read below comes from the failed load.
  SetLastError(0);
  EXPECT_EQ(LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(129)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_TRUE(DestroyAcceleratorTable(a));
  EXPECT_TRUE(DestroyAcceleratorTable(b));
}

TEST_F(KeyboardInput, UnicodeInputArrivesAsACharacter) {
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 10, 10});
  SetFocus(h);
  Pump();
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  // With KEYEVENTF_UNICODE the scan code field carries the character itself and no virtual key is
  // needed.
  in.ki.wScan = 0x00E9;
  in.ki.dwFlags = KEYEVENTF_UNICODE;
  StartMessageJournalForTesting({h});
  SendInput(1, &in, sizeof in);
  Pump();
  auto got = Only(StopMessageJournalForTesting(), {WM_CHAR});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].wParam, 0xE9u);
  // A wrong structure size makes SendInput insert nothing and return 0.
  EXPECT_EQ(SendInput(1, &in, 3), 0u);
}

}  // namespace

namespace {

using SizeMove = WinTest;

// Each window is 200 by 100 and is dragged by 20,10. The caption drag shifts all four edges. The
// corner drag moves only the right and bottom edges to 320 and 210, and the handler then stretches
// the height of 110 to 150, so the bottom ends at 250.
TEST_F(SizeMove, DraggingTheCaptionMovesAndACornerSizesThroughWmSizing) {
  struct Case {
    WPARAM hit;
    RECT want;
  } cases[] = {{HTCAPTION, {120, 110, 320, 210}}, {HTBOTTOMRIGHT, {100, 100, 320, 250}}};
  for (auto& c : cases) {
    HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {100, 100, 300, 200});
    SetHandler(h, [&](HWND w, UINT m, WPARAM, LPARAM l, LRESULT* r) {
      if (m == WM_LBUTTONDOWN) {
        // The move and the release are queued before the drag starts, because the SendMessageW
        // below does not return until the drag is over. Without a queued release the drag would
        // have no end.
        MouseMove(170, 160);
        MouseButton(170, 160, false);
        // Starts the drag as if the press had been on the part of the frame that the hit code
        // names. The wanted shift counts from the press at 150,150, although lParam is 0 here.
        SendMessageW(w, WM_NCLBUTTONDOWN, c.hit, 0);
        *r = 0;
        return true;
      }
      if (m == WM_SIZING) {  // keeps a minimum height of 150
        // For WM_SIZING, lParam points to the proposed screen rectangle, and changing it in place
        // changes the size the window gets.
        auto* rc = reinterpret_cast<RECT*>(l);
        if (rc->bottom - rc->top < 150) rc->bottom = rc->top + 150;
        *r = TRUE;
        return true;
      }
      return false;
    });
    Pump();
    MouseButton(150, 150, true);
    Pump();
    RECT got{};
    GetWindowRect(h, &got);
    EXPECT_EQ(got.left, c.want.left) << c.hit;
    EXPECT_EQ(got.top, c.want.top) << c.hit;
    EXPECT_EQ(got.right, c.want.right) << c.hit;
    EXPECT_EQ(got.bottom, c.want.bottom) << c.hit;
    EXPECT_EQ(GetCapture(), nullptr);
    // Destroyed within the iteration, as its handler refers to the loop variable c.
    DestroyWindow(h);
  }
}

}  // namespace

namespace {

using AppActivation = WinTest;

TEST_F(AppActivation, LosingAndRegainingTheScreenTellsEveryTopLevelWindow) {
  HWND a = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 10, 10});
  HWND b = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {20, 0, 30, 10});
  SetActiveWindow(a);
  StartMessageJournalForTesting({a, b});
  SetScreenFocusForTesting(FALSE);
  // While the application is in the background it has no active window, but a is remembered and
  // gets the activation back.
  EXPECT_EQ(GetActiveWindow(), nullptr);
  SetScreenFocusForTesting(TRUE);
  EXPECT_EQ(GetActiveWindow(), a);
  auto got = Only(StopMessageJournalForTesting(), {WM_ACTIVATEAPP, WM_ACTIVATE});
  std::vector<std::tuple<HWND, UINT, WPARAM>> seq;
  // The low word is enough: the high word of WM_ACTIVATE's wParam only says whether the window is
  // minimized.
  for (auto& e : got) seq.emplace_back(e.hwnd, e.message, LOWORD(e.wParam));
  // Both windows hear that the application changed, but only a also loses and regains its own
  // activation. WM_ACTIVATEAPP comes first in either direction.
  std::vector<std::tuple<HWND, UINT, WPARAM>> want = {
      {b, WM_ACTIVATEAPP, FALSE}, {a, WM_ACTIVATEAPP, FALSE}, {a, WM_ACTIVATE, WA_INACTIVE},
      {b, WM_ACTIVATEAPP, TRUE},  {a, WM_ACTIVATEAPP, TRUE},  {a, WM_ACTIVATE, WA_ACTIVE}};
  EXPECT_EQ(seq, want);
}

}  // namespace
