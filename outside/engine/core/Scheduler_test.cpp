// Scheduler_test.cpp: the engine thread, automatic and under the manual pump.
#include "outside/engine/core/Scheduler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"

namespace zoutside::engine {
namespace {

// The test clock for the manual cases, put back afterwards.
class ManualPump : public ::testing::Test {
 protected:
  void SetUp() override {
    UseTestClockForTesting(FILETIME{0, 0x01dc0000});
    s.SetManual(true);
  }
  void TearDown() override { UseRealClockForTesting(); }
  Scheduler s;
};

TEST_F(ManualPump, RunsInDueTimeThenPostingOrderOnTheEngineThread) {
  std::string order;
  std::thread::id ran;
  s.Post(300, [&] { order += 'c'; });
  s.Post(100, [&] { order += 'a'; });
  s.Post(100, [&] {
    order += 'b';
    ran = std::this_thread::get_id();
  });
  s.Post(400, [&] { order += 'x'; });
  EXPECT_FALSE(s.RunNext()) << "nothing is due yet";
  const ULONGLONG start = GetTickCount64();
  s.RunFor(300);
  EXPECT_EQ(order, "abc");
  EXPECT_EQ(GetTickCount64() - start, 300u);
  EXPECT_NE(ran, std::this_thread::get_id());
  EXPECT_EQ(s.Pending(), 1u);
}

TEST_F(ManualPump, TasksMayPostAndCancelDropsAnOwnersTasks) {
  int runs = 0;
  const int owner = 0;
  s.Post(0, [&] {
    ++runs;
    s.Post(0, [&] { ++runs; });
  });
  s.Post(0, [&] { runs += 100; }, &owner);
  s.Cancel(&owner);
  EXPECT_EQ(s.RunUntilIdle(), 2u);
  EXPECT_EQ(runs, 2);
}

TEST(AutomaticScheduler, RunsDueTasksOnItsOwn) {
  Scheduler s;
  std::promise<std::thread::id> ran;
  s.Post(0, [&] { ran.set_value(std::this_thread::get_id()); });
  auto done = ran.get_future();
  ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_NE(done.get(), std::this_thread::get_id());
}

// On the real clock the thread sleeps until the next due time; a test clock switched on and
// moved past a far task still gets it run.
TEST(AutomaticScheduler, AFarTaskRunsWhenTheTestClockPassesItsDueTime) {
  std::promise<void> ran;
  Scheduler s;
  s.Post(600000, [&] { ran.set_value(); });
  // Read after the post, which reads the tick count itself: a tick between the two is no miss.
  const ULONGLONG due = GetTickCount64() + 600000;
  auto done = ran.get_future();
  EXPECT_EQ(done.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  UseTestClockForTesting(FILETIME{0, 0x01dc0000});
  AdvanceTestClockForTesting(static_cast<DWORD>(due));
  EXPECT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  UseRealClockForTesting();
}

TEST(AutomaticScheduler, APostWakesAThreadAsleepUntilALaterTask) {
  std::promise<void> ran;
  Scheduler s;
  s.Post(600000, [] {});
  s.Post(0, [&] { ran.set_value(); });
  EXPECT_EQ(ran.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

}  // namespace
}  // namespace zoutside::engine
