// ClockSource.h: where the tick count, the system time, the waits with time-outs, the waitable
// timers and Sleep of this library take their time from. The real clock is the one source a
// normal run uses; another source may be installed before any object that measures time is in
// use (a simulation, a replay). A stepped source's time moves only when the source says so.
// Threads: any thread.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/base/WinTypes.h"

namespace zplatform::sys {

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  // Monotonic time, 100 ns units.
  virtual int64_t Now() = 0;
  // FILETIME of now: 100 ns units since 1601 (UTC).
  virtual int64_t SystemTime() = 0;
  // False for a clock that runs on its own; true when time moves only by the source's own steps
  // (then waits wait to be woken instead of timing out).
  virtual bool Stepped() const = 0;
  // A finite, non-zero Sleep on a stepped source: the source moves on by milliseconds.
  virtual void Pass(DWORD milliseconds) = 0;
  // A thread starts and ends a wait of this library (or one kept outside it, ClockWait.h); both
  // are called with the wait lock held (see HoldWaits), each pair on one source.
  virtual void WaitStarts() {}
  virtual void WaitEnds() {}
};

// The source in use, never null.
ClockSource& CurrentClockSource();
// Installs source (nullptr: the real clock) and wakes every wait to measure against it. The
// source must outlive its use.
void SetClockSource(ClockSource* source);
// Runs change while no wait can start, end or read the time (the wait lock held): how a stepped
// source moves its time atomically for every waiter. change must not wait itself.
void HoldWaits(const std::function<void()>& change);
// Wakes every wait and clock listener after the source's time moved.
void ClockSourceMoved();

}  // namespace zplatform::sys
