// Engine.h: the engine of the process: the air it receives, the test script, the journal, the
// engine thread and the poster, and the table of live objects for leak checks.
// One per process (Get); every member is safe from any thread.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "outside/engine/air/Air.h"
#include "outside/engine/core/Journal.h"
#include "outside/engine/core/Poster.h"
#include "outside/engine/core/Scheduler.h"
#include "outside/engine/core/Script.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {

// What every engine object tells the live table.
class LiveObject {
 public:
  const GateTag& Tag() const { return tag_; }
  virtual ULONG RefCount() const = 0;
  // Graphs queue the event (and post its notice); other objects answer false.
  virtual bool QueueGraphEvent(LONG, LONG, LONG) { return false; }

 protected:
  LiveObject(ObjectKind kind, int entry);
  virtual ~LiveObject();
  GateTag tag_;
};

struct LiveInfo {
  GateTag tag;
  ULONG refs;
};

struct AnalogTunerState;
struct DigitalTunerState;

// The state of an entry that outlives the objects over it: a graph torn down and built again
// over the same entry finds its tuner as it left it.
struct EntryState {
  int latency = -1;  // -1: the air's value
  std::shared_ptr<AnalogTunerState> analogTuner;  // made by the first analog graph built over the entry
  std::shared_ptr<DigitalTunerState> digitalTuner;  // made by the first digital graph
};

// Seconds since 1970 UTC by the system clock (the test clock under a harness).
ZOUTSIDE_API long long NowSeconds();

class ZOUTSIDE_API Engine {
 public:
  static Engine& Get();

  // The air now received; a new air resets every entry's state.
  std::shared_ptr<const Air> CurrentAir() const;
  void SetAir(Air air);
  // Plugs entry (its index in the air) in or pulls it out, keeping every entry's state, and
  // announces the device interface's arrival or removal to the windows registered for it, from
  // the scheduler. False (nothing announced) for a bad index or an entry already so. Objects
  // made before keep the air they were made in; a build over an unplugged entry's filters fails.
  bool PlugEntry(int entry, bool plugged);
  // An entry's lasting state, for the objects of that entry; null for a bad index.
  // Guarded by the engine's lock while f runs: f must not call back into the engine.
  template <typename F>
  void WithEntryState(int entry, F f) {
    zplatform::sys::MutexLock lock(mutex_);
    if (entry >= 0 && entry < static_cast<int>(entries_.size())) f(entries_[entry]);
  }

  Script& script() { return script_; }
  Journal& journal() { return journal_; }
  Scheduler& scheduler() { return scheduler_; }
  Poster& poster() { return poster_; }

  std::vector<LiveInfo> LiveObjects() const;
  // Queues an event on every live graph the selector matches; the number of graphs.
  size_t QueueGraphEvent(const Selector& selector, LONG code, LONG param1, LONG param2);

 private:
  friend class LiveObject;
  Engine();
  int Register(LiveObject* object);
  void Unregister(LiveObject* object);

  mutable zplatform::sys::Mutex mutex_;
  std::shared_ptr<const Air> air_ GUARDED_BY(mutex_);
  std::vector<EntryState> entries_ GUARDED_BY(mutex_);
  std::map<int, LiveObject*> live_ GUARDED_BY(mutex_);
  int nextObject_ GUARDED_BY(mutex_) = 1;
  Script script_;
  Journal journal_;
  Scheduler scheduler_;
  Poster poster_;
};

}  // namespace zoutside::engine
