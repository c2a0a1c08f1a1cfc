// ZantiThread_test.cpp: start and stop, one-shot event checks and the timed wait on the test clock.
#include "engine/core/ZantiThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"

namespace {

using ZANTITV::THREAD::ZantiThread;

// Waits once for the given time and records what the checks answered.
class Waiter : public ZantiThread {
 public:
  explicit Waiter(int ms) : ms_(ms) {}
  ~Waiter() override { Stop(); }
  void Run() override {
    entered = true;
    result = WaitMilliseconds(ms_);
    secondStopCheck = IsStopRequested();
    wakeSeen = IsWakeSignalled();
    returned = true;
  }
  std::atomic<bool> entered{false};
  std::atomic<int> result{-1};
  std::atomic<bool> secondStopCheck{true};
  std::atomic<bool> wakeSeen{false};
  std::atomic<bool> returned{false};

 private:
  int ms_;
};

// Spins (really, not on the test clock) until the flag is set; false after 10 s.
bool AwaitFlag(const std::atomic<bool>& flag) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!flag) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

// Once the work is inside its wait, the only blocked thread is the worker in that wait.
bool AwaitWorkerWaiting(const Waiter& w) { return AwaitFlag(w.entered) && WaitForBlockedThreadsForTesting(1); }

class ZantiThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FILETIME start{};
    start.dwHighDateTime = 0x01DC0000;
    UseTestClockForTesting(start);
  }
  void TearDown() override { UseRealClockForTesting(); }
};

TEST_F(ZantiThreadTest, StopWithoutStartReturnsAtOnce) {
  Waiter w(1000);
  EXPECT_TRUE(w.Stop());
  EXPECT_TRUE(w.IsFinished());
  EXPECT_TRUE(w.IsStopRequested());
  EXPECT_FALSE(w.IsWakeSignalled());
}

TEST_F(ZantiThreadTest, WaitReachesItsTime) {
  Waiter w(2000);
  ASSERT_TRUE(w.Start());
  ASSERT_TRUE(AwaitWorkerWaiting(w));
  AdvanceTestClockForTesting(1999);
  ASSERT_TRUE(WaitForBlockedThreadsForTesting(1));
  EXPECT_FALSE(w.returned);
  AdvanceTestClockForTesting(1);
  ASSERT_TRUE(AwaitFlag(w.returned));
  EXPECT_EQ(0, w.result);
  EXPECT_TRUE(w.Stop());
}

TEST_F(ZantiThreadTest, StopEndsTheWaitAndIsSeenOnce) {
  Waiter w(60000);
  ASSERT_TRUE(w.Start());
  ASSERT_TRUE(AwaitWorkerWaiting(w));
  EXPECT_FALSE(w.Start());  // a second start while running changes nothing
  std::atomic<bool> stopped{false};
  std::thread owner([&] {
    w.Stop();
    stopped = true;
  });
  // The stop request is looked at within the next 500 ms slice.
  ASSERT_TRUE(WaitForBlockedThreadsForTesting(2));
  AdvanceTestClockForTesting(500);
  owner.join();
  EXPECT_TRUE(stopped);
  EXPECT_EQ(1, w.result);
  EXPECT_FALSE(w.secondStopCheck);
  EXPECT_TRUE(w.wakeSeen);
}

TEST_F(ZantiThreadTest, StopRightAfterStartWaitsForTheWork) {
  for (int round = 0; round < 3; ++round) {
    Waiter w(0);
    ASSERT_TRUE(w.Start());
    EXPECT_TRUE(w.Stop());
    EXPECT_TRUE(w.returned) << round;
  }
}

TEST_F(ZantiThreadTest, CanStartAgainAfterStop) {
  Waiter w(0);
  ASSERT_TRUE(w.Start());
  w.Stop();
  w.returned = false;
  ASSERT_TRUE(w.Start());
  w.Stop();
  EXPECT_TRUE(w.returned);
  EXPECT_EQ(0, w.result);
}

}  // namespace
