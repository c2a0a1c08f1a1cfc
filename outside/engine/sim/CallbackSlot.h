// CallbackSlot.h: one registration of an engine callback under the registration rule: once a
// removal (or a new registration) returns on a thread other than the callback's, no call of
// the old registration runs or will run; from inside the callback a removal only marks it
// removed. Calls run with no lock held, so the callback may call back into the engine.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/base/WinTypes.h"

namespace zoutside::engine {

template <typename Proc>
class CallbackSlot {
 public:
  // A null proc removes the registration.
  void Set(Proc proc, void* context, LONG argument) {
    std::unique_lock lock(mutex_);
    proc_ = proc;
    context_ = context;
    argument_ = argument;
    if (inCall_ && callThread_ != std::this_thread::get_id()) done_.wait(lock, [&] { return !inCall_; });
  }
  bool Registered() const {
    std::lock_guard lock(mutex_);
    return proc_ != nullptr;
  }
  // Runs f(proc, context, argument) when registered; false when not (then f did not run).
  template <typename F>
  bool Call(F f) {
    std::unique_lock lock(mutex_);
    if (!proc_ || inCall_) return false;
    const Proc proc = proc_;
    void* const context = context_;
    const LONG argument = argument_;
    inCall_ = true;
    callThread_ = std::this_thread::get_id();
    lock.unlock();
    f(proc, context, argument);
    lock.lock();
    inCall_ = false;
    done_.notify_all();
    return proc_ != nullptr;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable done_;
  Proc proc_ = nullptr;           // guarded by mutex_
  void* context_ = nullptr;       // guarded by mutex_
  LONG argument_ = 0;             // guarded by mutex_
  bool inCall_ = false;           // guarded by mutex_
  std::thread::id callThread_;    // guarded by mutex_
};

}  // namespace zoutside::engine
