// JournalEmitter.cpp: a bounded journal of the keys, shared by every blaster of the process.
#include "outside/services/irblaster/JournalEmitter.h"

#include <deque>
#include <mutex>

#include "outside/services/irblaster/IrBlasterTrace_private.h"
#include "platform/sys/Clock.h"

namespace zoutside::irblaster {
namespace {

struct Journal {
  std::mutex mutex;
  std::deque<JournalEntry> entries;  // GUARDED_BY(mutex)
};

Journal& J() {
  static auto* j = new Journal;  // never destroyed: blasters may emit during exit
  return *j;
}

}  // namespace

std::vector<JournalEntry> IrJournal() {
  std::lock_guard lk(J().mutex);
  return {J().entries.begin(), J().entries.end()};
}

void ClearIrJournal() {
  std::lock_guard lk(J().mutex);
  J().entries.clear();
}

bool CJournalEmitter::Emit(const IrKey& key) {
  ZIRBLASTER_TRACE("journal: %s key %s (%s %s 0x%x)", key.device.c_str(), key.key.c_str(), key.remote.c_str(),
                   key.button.c_str(), static_cast<unsigned>(key.code));
  std::lock_guard lk(J().mutex);
  if (J().entries.size() >= kJournalEntries) J().entries.pop_front();
  J().entries.push_back({GetTickCount64(), key});
  return true;
}

}  // namespace zoutside::irblaster
