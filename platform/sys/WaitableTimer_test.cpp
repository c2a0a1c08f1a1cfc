// WaitableTimer_test.cpp: conformance of waitable timers, on the test clock.
#include "platform/sys/WaitableTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>

#include "platform/sys/Clock.h"
#include "platform/sys/Time.h"
#include "platform/sys/testing/TestClock.h"

namespace {

class WaitableTimerTest : public ::testing::Test {
 protected:
  void SetUp() override { UseTestClockForTesting(FILETIME{0, 0x01DC0000}); }
  void TearDown() override { UseRealClockForTesting(); }
};

LARGE_INTEGER Relative(LONGLONG ms) {
  LARGE_INTEGER li;
  li.QuadPart = -ms * 10000;
  return li;
}

TEST_F(WaitableTimerTest, RelativeOneShotFiresOnceAtItsTime) {
  HANDLE t = CreateWaitableTimerW(nullptr, TRUE, nullptr);
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_TIMEOUT);  // inactive
  LARGE_INTEGER due = Relative(100);
  ASSERT_TRUE(SetWaitableTimer(t, &due, 0, nullptr, nullptr, FALSE));
  AdvanceTestClockForTesting(99);
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_TIMEOUT);
  AdvanceTestClockForTesting(1);
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_OBJECT_0);  // manual reset stays signalled
  ASSERT_TRUE(SetWaitableTimer(t, &due, 0, nullptr, nullptr, FALSE));
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_TIMEOUT);  // setting clears the state
  CloseHandle(t);
}

TEST_F(WaitableTimerTest, AbsoluteDueTimeFromSystemTime) {
  HANDLE t = CreateWaitableTimerW(nullptr, TRUE, L"ZantiTestTimerAbs");
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER u;
  u.u.LowPart = now.dwLowDateTime;
  u.u.HighPart = now.dwHighDateTime;
  LARGE_INTEGER due;
  due.QuadPart = static_cast<LONGLONG>(u.QuadPart) + 2000 * 10000LL;
  ASSERT_TRUE(SetWaitableTimer(t, &due, 0, nullptr, nullptr, FALSE));
  std::atomic<DWORD> result{0};
  std::thread waiter([&] {
    DWORD r;
    while ((r = WaitForSingleObject(t, 500)) == WAIT_TIMEOUT) {}  // the worker's 500 ms steps
    result = r;
  });
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(WaitForBlockedThreadsForTesting(1));
    AdvanceTestClockForTesting(500);
  }
  waiter.join();
  EXPECT_EQ(result.load(), WAIT_OBJECT_0);
  CloseHandle(t);
}

TEST_F(WaitableTimerTest, PeriodicAutoResetGivesOneSignalPerWait) {
  HANDLE t = CreateWaitableTimerW(nullptr, FALSE, nullptr);
  LARGE_INTEGER due = Relative(10);
  ASSERT_TRUE(SetWaitableTimer(t, &due, 50, nullptr, nullptr, FALSE));
  AdvanceTestClockForTesting(10);
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_TIMEOUT);
  AdvanceTestClockForTesting(50);
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_OBJECT_0);
  AdvanceTestClockForTesting(500);  // ten periods missed: still one signal
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_TIMEOUT);
  EXPECT_TRUE(CancelWaitableTimer(t));
  AdvanceTestClockForTesting(500);
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_TIMEOUT);
  CloseHandle(t);
}

TEST_F(WaitableTimerTest, FarDueTimesNeverWrapIntoThePast) {
  HANDLE t = CreateWaitableTimerW(nullptr, TRUE, nullptr);
  for (LONGLONG far : {std::numeric_limits<LONGLONG>::min(), std::numeric_limits<LONGLONG>::max()}) {
    LARGE_INTEGER due;
    due.QuadPart = far;
    ASSERT_TRUE(SetWaitableTimer(t, &due, 0, nullptr, nullptr, FALSE));
    AdvanceTestClockForTesting(1000);
    EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_TIMEOUT) << far;
  }
  CloseHandle(t);
}

TEST(WaitableTimer, WaitBesideAFarTimerEndsOnTheOtherObject) {
  HANDLE handles[2] = {CreateWaitableTimerW(nullptr, TRUE, nullptr), CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  LARGE_INTEGER due;
  due.QuadPart = -std::numeric_limits<LONGLONG>::max();
  ASSERT_TRUE(SetWaitableTimer(handles[0], &due, 0, nullptr, nullptr, FALSE));
  std::thread setter([&] { SetEvent(handles[1]); });
  EXPECT_EQ(WaitForMultipleObjects(2, handles, FALSE, INFINITE), WAIT_OBJECT_0 + 1);
  setter.join();
  CloseHandle(handles[0]);
  CloseHandle(handles[1]);
}

TEST_F(WaitableTimerTest, NamedTimerIsSharedAndBadCallsFail) {
  HANDLE a = CreateWaitableTimerW(nullptr, TRUE, L"ZantiTestTimerShared");
  HANDLE b = CreateWaitableTimerW(nullptr, TRUE, L"ZantiTestTimerShared");
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  LARGE_INTEGER due = Relative(1);
  SetWaitableTimer(a, &due, 0, nullptr, nullptr, FALSE);
  AdvanceTestClockForTesting(1);
  EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_OBJECT_0);
  EXPECT_FALSE(SetWaitableTimer(a, &due, 0, reinterpret_cast<PTIMERAPCROUTINE>(1), nullptr, FALSE));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_FALSE(SetWaitableTimer(a, nullptr, 0, nullptr, nullptr, FALSE));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  CloseHandle(a);
  CloseHandle(b);
  EXPECT_FALSE(SetWaitableTimer(a, &due, 0, nullptr, nullptr, FALSE));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(CancelWaitableTimer(b));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

}  // namespace
