// Script.h: what tests make the engine answer: results per (object, IID, position), interfaces
// withheld, classes whose creation fails. Empty in normal runs. Any thread; guarded inside.
#pragma once

#include <algorithm>
#include <mutex>
#include <vector>

#include "outside/engine/boundary/Gate.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {

// Which objects a rule applies to: an entry (-1 any) or, with several entries (a card's),
// any of those in entries; and an object kind (kNone any).
struct Selector {
  int entry = -1;
  ObjectKind kind = ObjectKind::kNone;
  std::vector<int> entries;
  bool Matches(const GateTag& tag) const {
    const bool entryFits = entries.empty() ? (entry < 0 || entry == tag.entry)
                                           : std::find(entries.begin(), entries.end(), tag.entry) != entries.end();
    return entryFits && (kind == ObjectKind::kNone || kind == tag.kind);
  }
};

struct ScriptRule {
  Selector selector;
  IID iid{};
  int position = 0;
  // Each call takes the next code; a code below 0 skips the implementation (outputs stay
  // untouched), any other runs it and replaces its result. kFail/kOverride force the choice.
  enum Mode { kFail, kOverride, kBySign } mode = kBySign;
  std::vector<HRESULT> codes;
  int remaining = -1;  // calls left, -1 for every call; a sequence ends after its last code
};

class ZOUTSIDE_API Script {
 public:
  void Add(ScriptRule rule);
  void Withhold(Selector selector, const IID& iid);
  void FailCreation(const CLSID& clsid, HRESULT code);
  void Clear();

  // The first live rule that matches, used up by one call; a rule names the interface held
  // (iid) or the form that declares the method (declared).
  detail::ScriptVerdict Consult(const GateTag& tag, const IID& iid, const IID& declared, int position);
  bool IsWithheld(const GateTag& tag, const IID& iid) const;
  // S_OK, or the failure a scripted class creation answers.
  HRESULT CreationResult(const CLSID& clsid) const;

 private:
  struct Withheld {
    Selector selector;
    IID iid;
  };
  struct FailedClass {
    CLSID clsid;
    HRESULT code;
  };
  mutable zplatform::sys::Mutex mutex_;
  std::vector<ScriptRule> rules_ GUARDED_BY(mutex_);
  std::vector<Withheld> withheld_ GUARDED_BY(mutex_);
  std::vector<FailedClass> failed_ GUARDED_BY(mutex_);
};

}  // namespace zoutside::engine
