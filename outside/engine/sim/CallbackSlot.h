// CallbackSlot.h: one registration of an engine callback under the registration rule: once a
// removal (or a new registration) returns on a thread other than the callback's, no call of
// the old registration runs or will run; from inside the callback a removal only marks it
// removed. Calls run with no lock held, so the callback may call back into the engine.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/base/WinTypes.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {

template <typename Proc>
class CallbackSlot {
 public:
  // A null proc removes the registration.
  void Set(Proc proc, void* context, LONG argument) {
    zplatform::sys::MutexLock lock(mutex_);
    proc_ = proc;
    context_ = context;
    argument_ = argument;
    if (inCall_ && callThread_ != std::this_thread::get_id())
      done_.wait(lock.Native(), [&]() REQUIRES(mutex_) { return !inCall_; });
  }
  bool Registered() const {
    zplatform::sys::MutexLock lock(mutex_);
    return proc_ != nullptr;
  }
  // Runs f(proc, context, argument) when registered; false when not (then f did not run).
  template <typename F>
  bool Call(F f) {
    zplatform::sys::MutexLock lock(mutex_);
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
  mutable zplatform::sys::Mutex mutex_;
  std::condition_variable done_;
  Proc proc_ GUARDED_BY(mutex_) = nullptr;
  void* context_ GUARDED_BY(mutex_) = nullptr;
  LONG argument_ GUARDED_BY(mutex_) = 0;
  bool inCall_ GUARDED_BY(mutex_) = false;
  std::thread::id callThread_ GUARDED_BY(mutex_);
};

}  // namespace zoutside::engine
