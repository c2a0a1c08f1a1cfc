// Clock.cpp: the real clock and the test clock behind every time-based call of this folder.
#include "platform/sys/Clock.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <thread>

#include "platform/sys/KernelObject_private.h"

namespace zplatform::sys::detail {
namespace {

// Seconds between 1601-01-01 and 1970-01-01.
constexpr int64_t kEpochDelta100ns = 11644473600LL * 10000000LL;

const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

std::atomic<bool> g_virtual{false};
std::atomic<int64_t> g_virtualNow{0};      // monotonic, 100 ns
std::atomic<int64_t> g_virtualSystem0{0};  // system time at virtual monotonic 0

constexpr int kMaxListeners = 8;
std::atomic<ClockListener> g_listeners[kMaxListeners];
std::atomic<int> g_listenerCount{0};

// Waiters of this folder are woken too; listeners run after, with no lock held.
void ClockMoved() {
  WakeWaiters();
  const int n = std::min(g_listenerCount.load(), kMaxListeners);
  for (int i = 0; i < n; ++i)
    if (ClockListener l = g_listeners[i].load()) l();
}

}  // namespace

int64_t ClockNow() {
  if (g_virtual.load(std::memory_order_acquire)) return g_virtualNow.load();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - kProcessStart)
             .count() / 100;
}

int64_t ClockSystemTime() {
  if (g_virtual.load(std::memory_order_acquire)) return g_virtualSystem0.load() + g_virtualNow.load();
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::system_clock::now().time_since_epoch()).count();
  return ns / 100 + kEpochDelta100ns;
}

bool ClockIsVirtual() { return g_virtual.load(std::memory_order_acquire); }

void AddClockListener(ClockListener listener) {
  const int i = g_listenerCount.fetch_add(1);
  if (i >= kMaxListeners) {
    std::fprintf(stderr, "zanti sys: too many clock listeners\n");
    std::abort();
  }
  g_listeners[i].store(listener);
}

}  // namespace zplatform::sys::detail

using namespace zplatform::sys::detail;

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
  if (ClockIsVirtual() && dwMilliseconds != INFINITE) {
    if (dwMilliseconds != 0) AdvanceTestClockForTesting(dwMilliseconds);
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

void UseTestClockForTesting(const FILETIME& systemTime) {
  const int64_t sys = (static_cast<int64_t>(systemTime.dwHighDateTime) << 32) | systemTime.dwLowDateTime;
  {
    std::lock_guard<std::mutex> lock(WaitMutex());
    g_virtualNow = 0;
    g_virtualSystem0 = sys;
    g_virtual.store(true, std::memory_order_release);
  }
  ClockMoved();
}

void AdvanceTestClockForTesting(DWORD milliseconds) {
  {
    std::lock_guard<std::mutex> lock(WaitMutex());
    g_virtualNow += static_cast<int64_t>(milliseconds) * 10000;
  }
  ClockMoved();
}

void UseRealClockForTesting() {
  {
    std::lock_guard<std::mutex> lock(WaitMutex());
    g_virtual.store(false, std::memory_order_release);
  }
  ClockMoved();
}

BOOL WaitForBlockedThreadsForTesting(DWORD count) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < until) {
    {
      std::lock_guard<std::mutex> lock(WaitMutex());
      if (BlockedThreadCount() >= count) return TRUE;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return FALSE;
}
