// TestClock.cpp: the test clock, installed through the platform's clock source seam when a test
// program starts: the real time until a test switches to virtual time, and in both the count of
// threads waiting.
#include "platform/sys/testing/TestClock.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/sys/ClockSource.h"

namespace {

class TestClock final : public zplatform::sys::ClockSource {
 public:
  explicit TestClock(ClockSource& real) : real_(real) {}

  // Each with the waits held, so no waiter sees the time half switched or moved.
  void StartVirtual(int64_t system0) {
    now_ = 0;
    system0_ = system0;
    virtual_.store(true, std::memory_order_release);
  }
  void StopVirtual() { virtual_.store(false, std::memory_order_release); }
  void SetSystem(int64_t system) { system0_ = system - now_.load(); }
  void Advance(DWORD milliseconds) { now_ += static_cast<int64_t>(milliseconds) * 10000; }
  long Blocked() const { return blocked_.load(); }

  int64_t Now() override { return Stepped() ? now_.load() : real_.Now(); }
  int64_t SystemTime() override { return Stepped() ? system0_.load() + now_.load() : real_.SystemTime(); }
  bool Stepped() const override { return virtual_.load(std::memory_order_acquire); }
  void Pass(DWORD milliseconds) override { AdvanceTestClockForTesting(milliseconds); }
  void WaitStarts() override { ++blocked_; }
  void WaitEnds() override { --blocked_; }

 private:
  ClockSource& real_;
  std::atomic<bool> virtual_{false};
  std::atomic<int64_t> now_{0};      // virtual monotonic time, 100 ns
  std::atomic<int64_t> system0_{0};  // system time at virtual monotonic 0
  std::atomic<long> blocked_{0};     // threads waiting, changed with the waits held
};

TestClock& Clock() {
  // Never destroyed: threads may read the time at exit.
  static auto* clock = new TestClock(zplatform::sys::CurrentClockSource());
  return *clock;
}

// Installed before main, so every wait of the test program is counted.
[[maybe_unused]] const bool g_installed = [] {
  zplatform::sys::SetClockSource(&Clock());
  return true;
}();

}  // namespace

void UseTestClockForTesting(const FILETIME& systemTime) {
  const int64_t sys = (static_cast<int64_t>(systemTime.dwHighDateTime) << 32) | systemTime.dwLowDateTime;
  zplatform::sys::HoldWaits([&] { Clock().StartVirtual(sys); });
  zplatform::sys::ClockSourceMoved();
}

void AdvanceTestClockForTesting(DWORD milliseconds) {
  zplatform::sys::HoldWaits([&] { Clock().Advance(milliseconds); });
  zplatform::sys::ClockSourceMoved();
}

void SetTestSystemTimeForTesting(const FILETIME& systemTime) {
  const int64_t sys = (static_cast<int64_t>(systemTime.dwHighDateTime) << 32) | systemTime.dwLowDateTime;
  zplatform::sys::HoldWaits([&] { Clock().SetSystem(sys); });
  zplatform::sys::ClockSourceMoved();
}

void UseRealClockForTesting() {
  zplatform::sys::HoldWaits([&] { Clock().StopVirtual(); });
  zplatform::sys::ClockSourceMoved();
}

BOOL WaitForBlockedThreadsForTesting(DWORD count) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < until) {
    bool enough = false;
    // Read with the waits held: a thread counted is then inside its wait, not about to enter it.
    zplatform::sys::HoldWaits([&] { enough = Clock().Blocked() >= static_cast<long>(count); });
    if (enough) return TRUE;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return FALSE;
}
