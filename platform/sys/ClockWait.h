// ClockWait.h: how waits kept outside this folder (the window layer's message waits) follow the
// tick count's clock source: they learn when it moves and count as blocked while they sleep.
// Threads: any thread. Listeners run with no lock of this folder held, so they may take their
// own locks; a BlockedWaitScope may be made while the caller holds its own lock.
#pragma once

namespace zplatform::sys {
class ClockSource;
}

namespace zplatform::sys {

// True while a stepped clock source (ClockSource.h) is in use.
bool ClockIsVirtual();

// Called after the clock source is switched or moves. Listeners stay for the
// life of the process.
using ClockListener = void (*)();
void AddClockListener(ClockListener listener);

}  // namespace zplatform::sys

namespace zplatform::sys::detail {

// Tells the clock source the calling thread waits while it lives.
class BlockedWaitScope {
 public:
  BlockedWaitScope();
  ~BlockedWaitScope();
  BlockedWaitScope(const BlockedWaitScope&) = delete;
  BlockedWaitScope& operator=(const BlockedWaitScope&) = delete;

 private:
  ClockSource* source_ = nullptr;
};

}  // namespace zplatform::sys::detail
