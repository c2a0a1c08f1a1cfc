// Scheduler.cpp: the engine thread and the manual pump.
#include "outside/engine/core/Scheduler.h"

#include <algorithm>
#include <chrono>

#include "platform/sys/Clock.h"
#include "platform/sys/ClockWait.h"

namespace zoutside::engine {

namespace {

// The live schedulers, which learn when the test clock is switched or moved: an engine thread
// asleep until a real due time looks again at once.
std::mutex& LiveMutex() {
  static std::mutex m;
  return m;
}
std::vector<Scheduler*>& Live() {
  static std::vector<Scheduler*> live;
  return live;
}

}  // namespace

void Scheduler::ClockMoved() {
  std::lock_guard live(LiveMutex());
  for (Scheduler* s : Live()) {
    zplatform::sys::MutexLock lock(s->mutex_);
    s->wake_.notify_all();
  }
}

Scheduler::Scheduler() : thread_([this] { Loop(); }) {
  static const bool listening = [] {
    zplatform::sys::AddClockListener(&Scheduler::ClockMoved);
    return true;
  }();
  (void)listening;
  std::lock_guard live(LiveMutex());
  Live().push_back(this);
}

Scheduler::~Scheduler() {
  {
    std::lock_guard live(LiveMutex());
    std::erase(Live(), this);
  }
  {
    zplatform::sys::MutexLock lock(mutex_);
    stop_ = true;
    wake_.notify_all();
  }
  thread_.join();
}

void Scheduler::Post(ULONGLONG delayMs, std::function<void()> task, const void* owner) {
  const ULONGLONG due = GetTickCount64() + delayMs;
  zplatform::sys::MutexLock lock(mutex_);
  tasks_.push_back({due, nextOrder_++, std::move(task), owner});
  wake_.notify_all();
}

void Scheduler::Cancel(const void* owner) {
  zplatform::sys::MutexLock lock(mutex_);
  std::erase_if(tasks_, [owner](const Task& t) { return t.owner == owner; });
  if (!OnEngineThread()) done_.wait(lock.Native(), [&]() REQUIRES(mutex_) { return runningOwner_ != owner; });
}

void Scheduler::SetManual(bool manual) {
  zplatform::sys::MutexLock lock(mutex_);
  manual_ = manual;
  wake_.notify_all();
}

int Scheduler::EarliestDueBy(ULONGLONG limit) const {
  int best = -1;
  for (size_t i = 0; i < tasks_.size(); ++i) {
    const Task& t = tasks_[i];
    if (t.due > limit) continue;
    if (best < 0 || t.due < tasks_[best].due || (t.due == tasks_[best].due && t.order < tasks_[best].order))
      best = static_cast<int>(i);
  }
  return best;
}

void Scheduler::RunOnEngine(zplatform::sys::MutexLock& lock, size_t index) {
  Task task = std::move(tasks_[index]);
  tasks_.erase(tasks_.begin() + static_cast<long>(index));
  if (OnEngineThread()) {
    // A task that pumps: run inline, it already is the engine thread.
    {
      zplatform::sys::MutexUnlock unlocked(lock, mutex_);
      task.run();
    }
    return;
  }
  handed_ = [run = std::move(task.run)] { run(); };
  runningOwner_ = task.owner;
  handedDone_ = false;
  wake_.notify_all();
  done_.wait(lock.Native(), [&]() REQUIRES(mutex_) { return handedDone_; });
}

bool Scheduler::RunNext() {
  zplatform::sys::MutexLock lock(mutex_);
  const int i = EarliestDueBy(GetTickCount64());
  if (i < 0) return false;
  RunOnEngine(lock, static_cast<size_t>(i));
  return true;
}

size_t Scheduler::RunUntilIdle(size_t limit) {
  size_t ran = 0;
  while (ran < limit && RunNext()) ++ran;
  return ran;
}

void Scheduler::RunFor(DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  for (;;) {
    zplatform::sys::MutexLock lock(mutex_);
    const int i = EarliestDueBy(end);
    if (i < 0) break;
    const ULONGLONG due = tasks_[i].due;
    const ULONGLONG now = GetTickCount64();
    if (due > now) {
      lock.unlock();
      Sleep(static_cast<DWORD>(due - now));  // on a stepped clock, moves it on
      continue;
    }
    RunOnEngine(lock, static_cast<size_t>(i));
  }
  const ULONGLONG now = GetTickCount64();
  if (end > now) Sleep(static_cast<DWORD>(end - now));
}

size_t Scheduler::Pending() const {
  zplatform::sys::MutexLock lock(mutex_);
  return tasks_.size();
}

void Scheduler::DropAll() {
  zplatform::sys::MutexLock lock(mutex_);
  tasks_.clear();
}

void Scheduler::Loop() {
  zplatform::sys::MutexLock lock(mutex_);
  while (!stop_) {
    if (handed_) {
      std::function<void()> run = std::move(handed_);
      handed_ = nullptr;
      lock.unlock();
      run();
      lock.lock();
      handedDone_ = true;
      runningOwner_ = nullptr;
      done_.notify_all();
      continue;
    }
    if (!manual_) {
      const int i = EarliestDueBy(GetTickCount64());
      if (i >= 0) {
        Task task = std::move(tasks_[i]);
        tasks_.erase(tasks_.begin() + i);
        runningOwner_ = task.owner;
        lock.unlock();
        task.run();
        lock.lock();
        runningOwner_ = nullptr;
        done_.notify_all();
        continue;
      }
    }
    if (zplatform::sys::ClockIsVirtual()) {
      // Due times follow the tick count, which a test clock may move at any moment: look again
      // at least every 20 ms.
      wake_.wait_for(lock.Native(), std::chrono::milliseconds(20));
      continue;
    }
    // On the real clock the thread sleeps until the next task falls due; a post, the manual
    // pump, the end and a switch of the clock wake it sooner.
    const int next = manual_ ? -1 : EarliestDueBy(~0ULL);
    if (next < 0) {
      wake_.wait(lock.Native());
    } else {
      const ULONGLONG now = GetTickCount64();
      const ULONGLONG due = tasks_[static_cast<size_t>(next)].due;
      if (due > now) wake_.wait_for(lock.Native(), std::chrono::milliseconds(due - now));
    }
  }
}

}  // namespace zoutside::engine
