// TerminationSignal_test.cpp: SIGTERM and SIGINT reach the target window as its message, also
// when they come before a window was given.
#include "platform/win/TerminationSignal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>

#include "platform/win/testing/WinHarness.h"

using namespace zplatform::win::testing;

namespace {

// Dispatches this thread's messages until `done` or ten seconds (the watcher posts from its thread).
template <typename Done>
bool PumpUntil(Done done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < until) {
    MSG m;
    if (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
  }
  return done();
}

constexpr UINT kEnd = WM_APP + 7;

// Counts kEnd and notes the last signal number it carried.
HWND CountingWindow(int* ends, LPARAM* last) {
  return MakeWindow(WS_POPUP, nullptr, {0, 0, 100, 100}, 0, 0, [ends, last](HWND, UINT m, WPARAM, LPARAM l, LRESULT* r) {
    if (m != kEnd) return false;
    ++*ends;
    *last = l;
    *r = 0;
    return true;
  });
}

TEST(PostMessageOnTerminationSignal, EachSignalReachesTheTargetWindow) {
  int ends = 0;
  LPARAM last = 0;
  HWND h = CountingWindow(&ends, &last);
  zplatform::win::PostMessageOnTerminationSignal(h, kEnd);
  int expected = 0;
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    ASSERT_EQ(kill(getpid(), sig), 0);
    ++expected;
    EXPECT_TRUE(PumpUntil([&] { return ends == expected; }));
    EXPECT_EQ(last, sig);
  }
  zplatform::win::PostMessageOnTerminationSignal(nullptr, 0);
  DestroyWindow(h);
}

TEST(PostMessageOnTerminationSignal, ASignalBeforeTheWindowReachesItOnceGiven) {
  zplatform::win::PostMessageOnTerminationSignal(nullptr, 0);
  ASSERT_EQ(kill(getpid(), SIGTERM), 0);
  int ends = 0;
  LPARAM last = 0;
  HWND h = CountingWindow(&ends, &last);
  zplatform::win::PostMessageOnTerminationSignal(h, kEnd);
  EXPECT_TRUE(PumpUntil([&] { return ends == 1; }));
  Pump();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(last, SIGTERM);
  zplatform::win::PostMessageOnTerminationSignal(nullptr, 0);
  DestroyWindow(h);
}

}  // namespace
