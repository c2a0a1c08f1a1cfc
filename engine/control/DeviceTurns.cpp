// DeviceTurns.cpp: the per-device turns and announcements of the control object.
#include "engine/control/DeviceTurns.h"

namespace zanti::control {

// Each device index has a holder thread, a depth and a count of pending announcements, all under
// one mutex. Announce raises the count; taking the turn with the ticket, or destroying it unused,
// lowers it. Destroying a Hold lowers the depth, and waiters then check their conditions again.
DeviceTurns::Ticket::~Ticket() { turns_->Withdraw(*this); }

DeviceTurns::Hold::~Hold() {
  if (turns_) turns_->Release(index_);
}

std::shared_ptr<DeviceTurns::Ticket> DeviceTurns::Announce(int index) {
  zplatform::sys::MutexLock lock(mutex_);
  ++devices_[index].announced;
  return std::shared_ptr<Ticket>(new Ticket(this, index));
}

DeviceTurns::Hold DeviceTurns::Take(int index) {
  const std::thread::id me = std::this_thread::get_id();
  zplatform::sys::MutexLock lock(mutex_);
  Device& device = devices_[index];
  // Re-entry ignores pending announcements: that work needs depth 0, so waiting for it here would
  // deadlock the holder.
  if (device.depth > 0 && device.holder == me) {
    ++device.depth;
    return Hold(this, index);
  }
  changed_.wait(lock.Native(), [&]() REQUIRES(mutex_) { return device.depth == 0 && device.announced == 0; });
  device.holder = me;
  device.depth = 1;
  return Hold(this, index);
}

DeviceTurns::Hold DeviceTurns::Take(Ticket& ticket) {
  const std::thread::id me = std::this_thread::get_id();
  zplatform::sys::MutexLock lock(mutex_);
  if (ticket.used_) {
    // The plain Take locks mutex_ itself, so it must be free first.
    lock.unlock();
    return Take(ticket.index_);
  }
  Device& device = devices_[ticket.index_];
  if (!(device.depth > 0 && device.holder == me)) {
    changed_.wait(lock.Native(), [&]() REQUIRES(mutex_) { return device.depth == 0; });
    device.holder = me;
  }
  ++device.depth;
  ticket.used_ = true;
  // No wake-up is needed: depth is above 0, so plain takers stay blocked until Release notifies.
  --device.announced;
  return Hold(this, ticket.index_);
}

void DeviceTurns::Withdraw(Ticket& ticket) {
  {
    zplatform::sys::MutexLock lock(mutex_);
    if (ticket.used_) return;
    ticket.used_ = true;
    --devices_[ticket.index_].announced;
  }
  changed_.notify_all();
}

void DeviceTurns::Release(int index) {
  {
    zplatform::sys::MutexLock lock(mutex_);
    Device& device = devices_[index];
    if (--device.depth == 0) device.holder = std::thread::id();
  }
  // Waiters for different devices share changed_, so all are woken and recheck.
  changed_.notify_all();
}

}  // namespace zanti::control
