// EntryBinding.h: how a graph's tuner finds its entry: the air it was built in, the entry and
// its card, and the entry's lasting tuner state (kept in the engine's entry state, made by the
// first graph built over the entry). Bound once at build, read from any thread.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "outside/engine/air/Air.h"
#include "outside/engine/core/Engine.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {

template <typename State>
class EntryBinding {
 public:
  struct Bound {
    std::shared_ptr<const Air> air;
    const AirEntry* entry = nullptr;
    const AirCard* card = nullptr;
    std::shared_ptr<State> state;  // null before Bind

    // The carriers of one kind of the card's reception, or null.
    const std::vector<AirCarrier>* Band(const char* kind) const {
      auto it = air->receptions.find(card->reception);
      if (it == air->receptions.end()) return nullptr;
      auto band = it->second.byKind.find(kind);
      return band == it->second.byKind.end() ? nullptr : &band->second;
    }
  };

  // slot names the entry state's member; init(state, entry) sets up a state made here.
  template <typename Init>
  void Bind(std::shared_ptr<const Air> air, int entry, std::shared_ptr<State> EntryState::*slot, Init init) {
    const auto entries = air->Entries();
    if (entry < 0 || entry >= static_cast<int>(entries.size())) return;
    Bound bound{air, entries[entry].entry, entries[entry].card, nullptr};
    Engine::Get().WithEntryState(entry, [&](EntryState& s) {
      if (!(s.*slot)) {
        s.*slot = std::make_shared<State>();
        init(*(s.*slot), *bound.entry);
      }
      bound.state = s.*slot;
    });
    zplatform::sys::MutexLock lock(mutex_);
    bound_ = std::move(bound);
  }

  Bound Get() const {
    zplatform::sys::MutexLock lock(mutex_);
    return bound_;
  }

 private:
  mutable zplatform::sys::Mutex mutex_;
  Bound bound_ GUARDED_BY(mutex_);
};

}  // namespace zoutside::engine
