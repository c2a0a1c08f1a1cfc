// Sync_private.h: the event, mutex and semaphore objects behind Sync.h.
// All state is guarded by the wait lock (WaitMutex()).
#pragma once

#include <memory>
#include <string>

#include "platform/sys/KernelObject_private.h"
#include "platform/sys/ProcessLock_private.h"

namespace zplatform::sys::detail {

class EventObject : public KernelObject {
 public:
  EventObject(bool manualReset, bool signalled) : manual_(manualReset), signalled_(signalled) {}
  bool IsWaitable() const override { return true; }
  bool IsSignalled(DWORD) override { return signalled_; }
  bool Acquire(DWORD) override {
    if (!manual_) signalled_ = false;
    return false;
  }
  void Set() { signalled_ = true; }
  void Reset() { signalled_ = false; }

 private:
  const bool manual_;
  bool signalled_;  // guarded by WaitMutex()
};

class MutexObject : public KernelObject, public std::enable_shared_from_this<MutexObject> {
 public:
  // processLock: the cross-process half of a named mutex, or nullptr.
  explicit MutexObject(std::unique_ptr<ProcessLock> processLock) : processLock_(std::move(processLock)) {}
  bool IsWaitable() const override { return true; }
  bool IsSignalled(DWORD tid) override;
  bool Acquire(DWORD tid) override;
  void Unprobe() override;
  bool NeedsPolling() const override { return processLock_ != nullptr; }
  bool Release(DWORD tid);  // false when tid does not own it
  void Abandon(DWORD tid);  // the owning thread ended

 private:
  // Guarded by WaitMutex().
  DWORD owner_ = 0;
  int count_ = 0;
  bool abandoned_ = false;
  bool probed_ = false;  // the process lock is held but nobody owns the mutex yet
  std::unique_ptr<ProcessLock> processLock_;
};

class SemaphoreObject : public KernelObject {
 public:
  SemaphoreObject(LONG count, LONG maximum) : count_(count), max_(maximum) {}
  bool IsWaitable() const override { return true; }
  bool IsSignalled(DWORD) override { return count_ > 0; }
  bool Acquire(DWORD) override {
    --count_;
    return false;
  }
  bool Release(LONG n, LONG* previous);

 private:
  LONG count_;  // guarded by WaitMutex()
  const LONG max_;
};

// Releases, as abandoned, every mutex the calling thread still owns (thread end).
void AbandonMutexesOfCurrentThread();

}  // namespace zplatform::sys::detail
