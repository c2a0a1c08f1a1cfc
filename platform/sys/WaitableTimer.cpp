// WaitableTimer.cpp: timers whose state is worked out from the clock whenever it is looked at.
#include "platform/sys/WaitableTimer.h"

#include <limits>

#include "platform/sys/KernelObject_private.h"
#include "platform/sys/NamedObject_private.h"
#include "platform/sys/Trace_private.h"

namespace zplatform::sys::detail {
namespace {

// Implements waitable timers without a thread or callback of their own: a timer only stores its
// due time and period, and works out whether it has fired when a wait looks at it.
// SetWaitableTimer stores the due time on the ClockNow scale and wakes the waiters, which learn
// from WakeTime when to look again. The timer's changing state is shared between threads and
// guarded by WaitMutex().
class TimerObject : public KernelObject {
 public:
  explicit TimerObject(bool manual) : manual_(manual) {}
  bool IsWaitable() const override { return true; }
  bool IsSignalled(DWORD) override {
    Update();
    return signalled_;
  }
  // A successful wait uses up the signal of an automatic timer; a manual one stays signalled until
  // it is set again.
  bool Acquire(DWORD) override {
    if (!manual_) signalled_ = false;
    return false;
  }
  std::optional<int64_t> WakeTime() const override {
    if (!active_) return std::nullopt;
    return due_;
  }
  void Set(int64_t due, int64_t period) {
    due_ = due;
    period_ = period;
    active_ = true;
    signalled_ = false;
  }
  // Keeps signalled_, so a signal already recorded can still satisfy a wait.
  void Cancel() { active_ = false; }

 private:
  void Update() {
    const int64_t now = ClockNow();
    if (!active_ || now < due_) return;
    signalled_ = true;
    // Skips to the first due time after now, so missed periods merge into one signal. Due 100,
    // period 30, now 170: (70 / 30 + 1) * 30 = 90, next due 190.
    if (period_ > 0) due_ += ((now - due_) / period_ + 1) * period_;
    else active_ = false;
  }
  // Guarded by WaitMutex().
  const bool manual_;
  bool active_ = false;
  bool signalled_ = false;
  int64_t due_ = 0;     // clock time, 100 ns
  int64_t period_ = 0;  // 100 ns
};

}  // namespace
}  // namespace zplatform::sys::detail

using namespace zplatform::sys::detail;

HANDLE CreateWaitableTimerW(LPSECURITY_ATTRIBUTES, BOOL bManualReset, LPCWSTR lpTimerName) {
  ZSYS_TRACE("CreateWaitableTimer(manual %d, %ls)", bManualReset, lpTimerName ? lpTimerName : L"(none)");
  return CreateNamed<TimerObject>(lpTimerName, [&](const std::wstring&, bool* = nullptr) {
    return std::make_shared<TimerObject>(bManualReset != FALSE);
  });
}

HANDLE OpenWaitableTimerW(DWORD, BOOL, LPCWSTR lpTimerName) { return OpenNamed<TimerObject>(lpTimerName); }

BOOL SetWaitableTimer(HANDLE hTimer, const LARGE_INTEGER* lpDueTime, LONG lPeriod, PTIMERAPCROUTINE pfnCompletionRoutine,
                      LPVOID, BOOL) {
  auto timer = LookupHandleAs<TimerObject>(hTimer);
  if (!timer) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!lpDueTime || lPeriod < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (pfnCompletionRoutine) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  {
    std::lock_guard<std::mutex> lock(WaitMutex());
    const int64_t now = ClockNow();
    // Negative means relative, otherwise an absolute system time. The smallest int64_t has no
    // positive counterpart, so it is replaced by the largest value.
    const int64_t d = lpDueTime->QuadPart;
    // A due time further off than the clock can count is never reached.
    const int64_t ahead = d < 0 ? (d == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -d)
                                : d - ClockSystemTime();
    // A time already past is due at once.
    int64_t due = now;
    if (ahead > 0) due = ahead > std::numeric_limits<int64_t>::max() - now ? std::numeric_limits<int64_t>::max() : now + ahead;
    // Milliseconds to 100 ns units: 250 becomes 2500000. A period of 0 fires once.
    timer->Set(due, static_cast<int64_t>(lPeriod) * 10000);
  }
  WakeWaiters();  // waiters on this timer recompute when to wake
  return TRUE;
}

BOOL CancelWaitableTimer(HANDLE hTimer) {
  auto timer = LookupHandleAs<TimerObject>(hTimer);
  if (!timer) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(WaitMutex());
  // Nobody needs waking, as this only takes a future signal away.
  timer->Cancel();
  return TRUE;
}
