// PointerSlot.cpp: the process-wide table of 32-bit pointer slots, kept in a HandleTable so a
// dropped slot's value waits out the table's reuse delay before it can name anything again.
#include "outside/engine/boundary/PointerSlot.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/base/HandleTable.h"
#include "platform/sys/ThreadSafety.h"

namespace {

struct Entry {
  void* pointer;  // not owned: the table holds no references
};

struct Table {
  zplatform::base::HandleTable<Entry> slots{zplatform::base::HandleLayout{20, 1024}};
  zplatform::sys::Mutex mutex;  // keeps byPointer in step with slots
  std::unordered_map<void*, DWORD> byPointer GUARDED_BY(mutex);
};

Table& TheTable() {
  static Table* table = new Table;  // lives as long as the process, used from static teardown
  return *table;
}

}  // namespace

DWORD PutPointerSlot32(void* p) {
  if (!p) return 0;
  Table& t = TheTable();
  zplatform::sys::MutexLock lock(t.mutex);
  if (auto it = t.byPointer.find(p); it != t.byPointer.end()) return it->second;
  const DWORD slot = t.slots.Insert(std::make_shared<Entry>(Entry{p}));
  if (slot != 0) t.byPointer[p] = slot;
  return slot;
}

void* GetPointerSlot32(DWORD slot) {
  const std::shared_ptr<Entry> entry = TheTable().slots.Find(slot);
  return entry ? entry->pointer : nullptr;
}

void DropPointerSlot32(DWORD slot) {
  Table& t = TheTable();
  zplatform::sys::MutexLock lock(t.mutex);
  if (const std::shared_ptr<Entry> entry = t.slots.Remove(slot)) t.byPointer.erase(entry->pointer);
}
