// JournalEmitter.h: the emitter that sends nothing and writes each key to the process's IR
// journal, for machines without a transmitter and for tests. Thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "outside/services/irblaster/IrEmitter.h"

namespace zoutside::irblaster {

struct JournalEntry {
  uint64_t tick;  // GetTickCount64 when it was emitted
  IrKey key;
};

// The process's journal keeps the newest kJournalEntries keys.
inline constexpr size_t kJournalEntries = 1024;
std::vector<JournalEntry> IrJournal();
void ClearIrJournal();

class CJournalEmitter : public IrEmitter {
 public:
  bool Emit(const IrKey& key) override;
};

}  // namespace zoutside::irblaster
