// KernelObject_private.h: the kernel-object base, the handle table and the wait lock.
// Every waitable object keeps its state under the one wait lock, so a wait on several objects
// sees them all at one instant; every change of state wakes all waiters (WakeWaiters).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeinfo>

#include "platform/sys/ClockWait.h"
#include "platform/sys/KernelObject.h"

namespace zplatform::sys::detail {

class KernelObject {
 public:
  virtual ~KernelObject() = default;
  // Waitable objects override the three calls below; they run with the wait lock held.
  virtual bool IsWaitable() const { return false; }
  // Would a wait by thread tid be satisfied now?
  virtual bool IsSignalled(DWORD /*tid*/) { return false; }
  // The wait chose this object: consume its signal (auto reset, mutex ownership). True when
  // the object is an abandoned mutex.
  virtual bool Acquire(DWORD /*tid*/) { return false; }
  // A probe in IsSignalled that took something (a file lock) which Acquire did not keep.
  virtual void Unprobe() {}
  // Clock time (100 ns) at which time alone may signal the object (timers).
  virtual std::optional<int64_t> WakeTime() const { return std::nullopt; }
  // True when another process may signal the object without waking us (named mutexes).
  virtual bool NeedsPolling() const { return false; }
};

// --- the handle table ---
// Adds obj and returns its new handle, or nullptr (ERROR_NOT_ENOUGH_MEMORY) when full.
HANDLE InsertHandle(std::shared_ptr<KernelObject> obj);
// The object of h, or nullptr when h is unknown.
std::shared_ptr<KernelObject> LookupHandle(HANDLE h);
template <typename T>
std::shared_ptr<T> LookupHandleAs(HANDLE h) {
  return std::dynamic_pointer_cast<T>(LookupHandle(h));
}

// --- the wait lock ---
std::mutex& WaitMutex();
void WakeWaiters();  // call with or without the wait lock held
// Waits on the wait condition until woken or until the clock reaches wakeAt (if given).
// poll: also return after a few real milliseconds (objects other processes may signal).
void WaitForChange(std::unique_lock<std::mutex>& lock, std::optional<int64_t> wakeAt, bool poll);

// Wakes the waiters whenever fd becomes readable (inotify and the like), so objects over such
// descriptors need no polling. Unwatch before closing fd.
void WatchDescriptor(int fd);
void UnwatchDescriptor(int fd);

// --- named objects of this process ---
// Name as the namespace keeps it: "Global\" and "Local\" prefixes removed.
std::wstring NormaliseObjectName(const wchar_t* name);

// The current thread's cooperative stop points (suspension, termination), called by waits and
// Sleep without the wait lock held.
void ThreadCheckpoint();
// True when the current thread has a suspension or termination waiting for its next stop point.
bool ThreadStopPending();

}  // namespace zplatform::sys::detail

namespace zplatform::sys::detail {
// The process's named kernel objects, guarded by NamedObjectsMutex(). Callers hold it across
// the find-then-create step so that two creators of one name agree on who created it.
std::mutex& NamedObjectsMutex();
std::shared_ptr<KernelObject> FindNamedObject(const std::wstring& name);
void RegisterNamedObject(const std::wstring& name, const std::shared_ptr<KernelObject>& obj);

// --- the clock seam (real by default; a test clock on request) ---
int64_t ClockNow();          // monotonic, 100 ns units
int64_t ClockSystemTime();   // FILETIME of now, 100 ns units since 1601
}  // namespace zplatform::sys::detail

namespace zplatform::sys {
// Number of open handles, for leak checks in tests.
size_t OpenHandleCount();
}  // namespace zplatform::sys
