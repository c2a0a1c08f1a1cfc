// DeviceTurns_test.cpp: the per-device turns: announced work first, dropped announcements, one
// holder at a time, re-entry on the holding thread.
#include "engine/control/DeviceTurns.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace {

using zanti::control::DeviceTurns;
using namespace std::chrono_literals;

// These tests run Take on second threads and use short timeouts to show that a caller is blocked,
// then free it and check that it finishes. They cover announced work going before a plain turn, a
// withdrawn ticket, and exclusion with re-entry. The order in which locals are destroyed matters:
// holds go first, then the ticket, then the turns object.
TEST(DeviceTurns, APlainTurnWaitsForTheAnnouncedWorkOfItsDeviceOnly) {
  DeviceTurns turns;
  std::vector<int> order;
  std::mutex orderLock;
  auto ticket = turns.Announce(0);
  std::thread other([&] {
    const auto hold = turns.Take(1);  // another device: not held up
    std::lock_guard<std::mutex> lock(orderLock);
    order.push_back(1);
  });
  other.join();
  auto later = std::async(std::launch::async, [&] {
    const auto hold = turns.Take(0);
    std::lock_guard<std::mutex> lock(orderLock);
    order.push_back(2);
  });
  EXPECT_EQ(later.wait_for(50ms), std::future_status::timeout) << "the state change waits for the tune";
  {
    // The inner block ends this hold; otherwise later.get() would wait forever for device 0.
    const auto hold = turns.Take(*ticket);
    std::lock_guard<std::mutex> lock(orderLock);
    order.push_back(3);
  }
  later.get();
  EXPECT_EQ(order, (std::vector<int>{1, 3, 2}));
}

TEST(DeviceTurns, ADroppedAnnouncementHoldsNobodyUp) {
  DeviceTurns turns;
  auto ticket = turns.Announce(0);
  auto later = std::async(std::launch::async, [&] { const auto hold = turns.Take(0); });
  EXPECT_EQ(later.wait_for(50ms), std::future_status::timeout);
  // This is the only reference, so the ticket is destroyed here and its withdrawal wakes the
  // waiter.
  ticket.reset();
  EXPECT_EQ(later.wait_for(5s), std::future_status::ready);
}

TEST(DeviceTurns, OneHolderAtATimeAndReentryOnTheHolder) {
  DeviceTurns turns;
  std::atomic<int> inside{0};
  std::atomic<int> most{0};
  std::vector<std::thread> callers;
  for (int i = 0; i < 4; ++i) {
    callers.emplace_back([&] {
      for (int n = 0; n < 50; ++n) {
        const auto outer = turns.Take(0);
        const auto inner = turns.Take(0);  // the holder takes it again without waiting
        const int now = ++inside;
        // Compare and store are separate steps, which is enough while turns exclude each other:
        // inside then goes from 0 to 1 and back.
        if (now > most) most = now;
        --inside;
      }
    });
  }
  for (auto& caller : callers) caller.join();
  EXPECT_EQ(most.load(), 1);
  auto ticket = turns.Announce(0);
  const auto hold = turns.Take(*ticket);
  const auto again = turns.Take(*ticket);  // a used ticket is a plain turn, re-entered here
}

}  // namespace
