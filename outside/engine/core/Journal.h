// Journal.h: the record of every call into the engine's objects, their lives and the order
// slips the hardware object sees. Off in normal runs; a harness switches it on. Any thread;
// guarded inside.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "outside/engine/boundary/Gate.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {

struct ZOUTSIDE_API JournalEntry {
  enum Type { kCall, kLife, kViolation } type = kCall;
  unsigned long long sequence = 0;
  ULONGLONG time = 0;         // engine (tick-count) time, ms
  unsigned long long thread = 0;
  GateTag tag;
  IID iid{};
  IID declared{};             // kCall: the form that declares the method, when not iid; else null
  int position = 0;
  std::string iface;          // kCall: interface name
  std::string method;         // kCall: method name
  std::string args;           // kCall: arguments after the call; kLife/kViolation: the text
  HRESULT result = S_OK;
  bool skipped = false;       // the script failed the call without running it

  // "IGraphControl.8 SetOwner(0x2a, -1, 0x42000000) = S_OK", "life: +AnalogGraph#3 entry 0",
  // "violation: ...".
  std::string Text() const;
};

ZOUTSIDE_API std::string ResultText(HRESULT hr);

class ZOUTSIDE_API Journal {
 public:
  void SetEnabled(bool on);
  bool Enabled() const;
  void Add(JournalEntry entry);
  void Note(JournalEntry::Type type, const GateTag& tag, std::string text);
  std::vector<JournalEntry> Entries() const;
  void Clear();

 private:
  mutable zplatform::sys::Mutex mutex_;
  bool enabled_ GUARDED_BY(mutex_) = false;
  unsigned long long next_ GUARDED_BY(mutex_) = 1;
  std::vector<JournalEntry> entries_ GUARDED_BY(mutex_);
};

}  // namespace zoutside::engine
