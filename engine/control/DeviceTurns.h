// DeviceTurns.h: one caller at a time per device of the control object, in the order asked.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include "platform/sys/ThreadSafety.h"

namespace zanti::control {

// DeviceTurns: owned by CMorlControl; used from any thread. A turn on a device is held by one
// thread at a time and is re-entrant on that thread. Work announced for a device (a tune that a
// worker runs later) goes before every turn taken without an announcement, so a state change
// asked after a tune finds the tune done. All state is guarded by mutex_. The announced work
// must not wait for the thread that takes a plain turn (it must not send to the interface thread).
class DeviceTurns {
 public:
  // An announcement; destroying it unused withdraws it, so dropped work blocks nobody.
  class Ticket {
   public:
    ~Ticket();
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;
    int Index() const { return index_; }

   private:
    friend class DeviceTurns;
    Ticket(DeviceTurns* turns, int index) : turns_(turns), index_(index) {}
    DeviceTurns* turns_;  // outlives its tickets
    int index_;
    bool used_ = false;  // guarded by turns_->mutex_
  };

  // The turn while it lives.
  class Hold {
   public:
    Hold(Hold&& other) noexcept : turns_(other.turns_), index_(other.index_) { other.turns_ = nullptr; }
    Hold& operator=(Hold&&) = delete;
    ~Hold();

   private:
    friend class DeviceTurns;
    Hold(DeviceTurns* turns, int index) : turns_(turns), index_(index) {}
    DeviceTurns* turns_;
    int index_;
  };

  DeviceTurns() = default;
  // Every ticket and hold must be gone.
  ~DeviceTurns() = default;
  DeviceTurns(const DeviceTurns&) = delete;
  DeviceTurns& operator=(const DeviceTurns&) = delete;

  std::shared_ptr<Ticket> Announce(int index);
  // Waits until no announced work is pending on index and no other thread holds it.
  Hold Take(int index);
  // The announced work's turn: waits for another holder only; the ticket is used up. A ticket
  // used before takes a plain turn.
  Hold Take(Ticket& ticket);

 private:
  struct Device {
    std::thread::id holder;
    int depth = 0;
    int announced = 0;
  };
  void Withdraw(Ticket& ticket);
  void Release(int index);

  zplatform::sys::Mutex mutex_;
  std::condition_variable changed_;
  std::map<int, Device> devices_ GUARDED_BY(mutex_);
};

}  // namespace zanti::control
