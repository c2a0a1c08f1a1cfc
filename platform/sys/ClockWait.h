// ClockWait.h: how waits kept outside this folder (the window layer's message waits) follow the
// tick count's test clock: they learn when it moves and count as blocked while they sleep.
// Threads: any thread. Listeners run with no lock of this folder held, so they may take their
// own locks; a BlockedWaitScope may be made while the caller holds its own lock.
#pragma once

namespace zplatform::sys::detail {

// True while UseTestClockForTesting's virtual time runs.
bool ClockIsVirtual();

// Called after the test clock is switched on, moved or switched off. Listeners stay for the
// life of the process.
using ClockListener = void (*)();
void AddClockListener(ClockListener listener);

// Counts the calling thread as blocked for WaitForBlockedThreadsForTesting while it lives.
class BlockedWaitScope {
 public:
  BlockedWaitScope();
  ~BlockedWaitScope();
  BlockedWaitScope(const BlockedWaitScope&) = delete;
  BlockedWaitScope& operator=(const BlockedWaitScope&) = delete;
};

}  // namespace zplatform::sys::detail
