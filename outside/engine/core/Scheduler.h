// Scheduler.h: the engine thread, which runs everything the engine originates (events, posted
// messages, callbacks, file growth). Automatic in normal runs; under a test's manual pump a
// task runs only when the test asks, still on the engine thread (the test waits), in due-time
// then posting order. Times are tick-count milliseconds, so the test clock drives them.
// Tasks run without any scheduler lock held and may post further tasks.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "outside/engine/boundary/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {

class ZOUTSIDE_API Scheduler {
 public:
  Scheduler();
  // Ends the engine thread; tasks not yet run are dropped.
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs task on the engine thread delayMs after now. owner (may be null) lets Cancel drop the
  // tasks of an object that goes away.
  void Post(ULONGLONG delayMs, std::function<void()> task, const void* owner = nullptr);
  // Drops every pending task of owner; a task of owner already running finishes first unless
  // the caller is that task.
  void Cancel(const void* owner);

  // --- manual pump ---
  void SetManual(bool manual);
  // Runs the earliest task already due; false when none is.
  bool RunNext();
  // Runs due tasks until none is left or limit ran; the number run.
  size_t RunUntilIdle(size_t limit = 10000);
  // Sleeps to each due time within ms (on a stepped clock source, moves it there) and runs what
  // falls due there, then to the end of the span.
  void RunFor(DWORD ms);
  size_t Pending() const;
  void DropAll();
  bool OnEngineThread() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  struct Task {
    ULONGLONG due;
    unsigned long long order;
    std::function<void()> run;
    const void* owner;
  };
  void Loop();
  // Wakes every live scheduler's thread (the test clock was switched or moved).
  static void ClockMoved();
  // Index of the earliest task due by limit, or -1; caller holds mutex_.
  int EarliestDueBy(ULONGLONG limit) const REQUIRES(mutex_);
  // Hands one task to the engine thread and waits for it; caller holds lock.
  void RunOnEngine(zplatform::sys::MutexLock& lock, size_t index) REQUIRES(mutex_);

  mutable zplatform::sys::Mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<Task> tasks_ GUARDED_BY(mutex_);
  unsigned long long nextOrder_ GUARDED_BY(mutex_) = 0;
  bool manual_ GUARDED_BY(mutex_) = false;
  std::function<void()> handed_ GUARDED_BY(mutex_);  // the manual pump's task for the thread
  bool handedDone_ GUARDED_BY(mutex_) = true;
  const void* runningOwner_ GUARDED_BY(mutex_) = nullptr;
  bool stop_ GUARDED_BY(mutex_) = false;
  std::thread thread_;
};

}  // namespace zoutside::engine
