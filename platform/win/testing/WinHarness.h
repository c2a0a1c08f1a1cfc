// WinHarness.h: small helpers for the window layer's tests: a window class whose procedure
// tests can replace per window, a pump that drains the queue, and message-sequence tables
// compared against the message journal.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"
#include "platform/win/testing/MessageJournal.h"
#include "platform/win/WinUser.h"

namespace zplatform::win::testing {

// Returns true when it handled the message and set *result.
using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT* result)>;

// The test class "ZTestWnd" (CS_DBLCLKS); windows of it call their handler, else DefWindowProc.
HWND MakeWindow(DWORD style, HWND parent, RECT r, int id = 0, DWORD exStyle = 0, Handler handler = nullptr);
void SetHandler(HWND hwnd, Handler handler);

// Switches the tick count to its test clock, once for the whole test program: virtual time
// then only moves by AdvanceTestClockForTesting (or Sleep), and never goes back.
void UseTestClock();

// Takes and dispatches every message waiting on this thread (paint and due timers too).
void Pump();

struct Expect {
  UINT message;
  bool posted = false;
  bool optional = false;
  bool checkWParam = false;
  WPARAM wParam = 0;
};

// Compares the journal (messages of one window when `hwnd` is given) with the table.
::testing::AssertionResult MatchesSequence(const std::vector<MessageJournalEntry>& got, const std::vector<Expect>& want,
                                           HWND hwnd = nullptr);

// Screen-pixel mouse input through SendInput.
void MouseMove(int x, int y);
void MouseButton(int x, int y, bool down, bool right = false);
void Key(UINT vk, bool down);
void Click(int x, int y);

}  // namespace zplatform::win::testing
