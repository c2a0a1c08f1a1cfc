// Clock.cpp: the clock source behind every time-based call of this folder, and the real clock.
#include "platform/sys/Clock.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <thread>

#include "platform/sys/ClockSource.h"
#include "platform/sys/KernelObject_private.h"

namespace zplatform::sys::detail {
namespace {

// Seconds between 1601-01-01 and 1970-01-01.
constexpr int64_t kEpochDelta100ns = 11644473600LL * 10000000LL;

const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

class RealClock final : public ClockSource {
 public:
  int64_t Now() override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - kProcessStart)
               .count() / 100;
  }
  int64_t SystemTime() override {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::system_clock::now().time_since_epoch()).count();
    return ns / 100 + kEpochDelta100ns;
  }
  bool Stepped() const override { return false; }
  void Pass(DWORD) override {}
};

RealClock& Real() {
  static auto* clock = new RealClock;  // never destroyed: threads may read the time at exit
  return *clock;
}

std::atomic<ClockSource*> g_source{nullptr};

constexpr int kMaxListeners = 8;
std::atomic<ClockListener> g_listeners[kMaxListeners];
std::atomic<int> g_listenerCount{0};

ClockSource& Source() {
  ClockSource* s = g_source.load(std::memory_order_acquire);
  return s ? *s : Real();
}

// Waiters of this folder are woken too; listeners run after, with no lock held.
void ClockMoved() {
  WakeWaiters();
  const int n = std::min(g_listenerCount.load(), kMaxListeners);
  for (int i = 0; i < n; ++i)
    if (ClockListener l = g_listeners[i].load()) l();
}

}  // namespace

int64_t ClockNow() { return Source().Now(); }

int64_t ClockSystemTime() { return Source().SystemTime(); }

}  // namespace zplatform::sys::detail

namespace zplatform::sys {

using namespace detail;  // the file's own helpers

bool ClockIsVirtual() { return Source().Stepped(); }

void AddClockListener(ClockListener listener) {
  const int i = g_listenerCount.fetch_add(1);
  if (i >= kMaxListeners) {
    std::fprintf(stderr, "zanti sys: too many clock listeners\n");
    std::abort();
  }
  g_listeners[i].store(listener);
}

}  // namespace zplatform::sys

using namespace zplatform::sys;
using namespace zplatform::sys::detail;
using zplatform::sys::ClockSource;

DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

ULONGLONG GetTickCount64() { return static_cast<ULONGLONG>(ClockNow() / 10000); }

BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount) {
  if (!lpPerformanceCount) {
    SetLastError(ERROR_NOACCESS);
    return FALSE;
  }
  lpPerformanceCount->QuadPart = ClockNow();
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency) {
  if (!lpFrequency) {
    SetLastError(ERROR_NOACCESS);
    return FALSE;
  }
  lpFrequency->QuadPart = 10000000;
  return TRUE;
}

void Sleep(DWORD dwMilliseconds) {
  ThreadCheckpoint();
  ClockSource& source = Source();
  if (source.Stepped() && dwMilliseconds != INFINITE) {
    if (dwMilliseconds != 0) source.Pass(dwMilliseconds);
    std::this_thread::yield();
  } else if (dwMilliseconds == 0) {
    std::this_thread::yield();
  } else {
    // Sleeping on the wait condition lets SuspendThread and TerminateThread reach the thread.
    std::unique_lock<std::mutex> lock(WaitMutex());
    std::optional<int64_t> deadline;
    if (dwMilliseconds != INFINITE) deadline = ClockNow() + static_cast<int64_t>(dwMilliseconds) * 10000;
    while ((!deadline || ClockNow() < *deadline) && !ThreadStopPending()) WaitForChange(lock, deadline, false);
  }
  ThreadCheckpoint();
}

namespace zplatform::sys {

ClockSource& CurrentClockSource() { return Source(); }

void SetClockSource(ClockSource* source) {
  {
    std::lock_guard<std::mutex> lock(WaitMutex());
    g_source.store(source, std::memory_order_release);
  }
  ClockMoved();
}

void HoldWaits(const std::function<void()>& change) {
  std::lock_guard<std::mutex> lock(WaitMutex());
  change();
}

void ClockSourceMoved() { ClockMoved(); }

}  // namespace zplatform::sys
