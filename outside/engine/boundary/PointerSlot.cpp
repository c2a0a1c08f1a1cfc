// PointerSlot.cpp: the process-wide table of 32-bit pointer slots.
#include "outside/engine/boundary/PointerSlot.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// Low 20 bits: index + 1; high 12 bits: generation.
constexpr DWORD kIndexBits = 20;
constexpr DWORD kIndexMask = (DWORD(1) << kIndexBits) - 1;

struct Table {
  std::mutex mutex;
  std::vector<void*> pointers;          // guarded by mutex
  std::vector<DWORD> generations;       // guarded by mutex
  std::vector<DWORD> free;              // guarded by mutex
  std::unordered_map<void*, DWORD> byPointer;  // guarded by mutex
};

Table& TheTable() {
  static Table* table = new Table;  // lives as long as the process, used from static teardown
  return *table;
}

}  // namespace

DWORD PutPointerSlot32(void* p) {
  if (!p) return 0;
  Table& t = TheTable();
  std::lock_guard lock(t.mutex);
  if (auto it = t.byPointer.find(p); it != t.byPointer.end()) return it->second;
  DWORD index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<DWORD>(t.pointers.size());
    if (index + 1 > kIndexMask) return 0;
    t.pointers.push_back(nullptr);
    t.generations.push_back(0);
  }
  t.pointers[index] = p;
  const DWORD slot = (index + 1) | (t.generations[index] << kIndexBits);
  t.byPointer[p] = slot;
  return slot;
}

void* GetPointerSlot32(DWORD slot) {
  Table& t = TheTable();
  std::lock_guard lock(t.mutex);
  const DWORD index = (slot & kIndexMask) - 1;
  if ((slot & kIndexMask) == 0 || index >= t.pointers.size() || (slot >> kIndexBits) != t.generations[index])
    return nullptr;
  return t.pointers[index];
}

void DropPointerSlot32(DWORD slot) {
  Table& t = TheTable();
  std::lock_guard lock(t.mutex);
  const DWORD index = (slot & kIndexMask) - 1;
  if ((slot & kIndexMask) == 0 || index >= t.pointers.size() || (slot >> kIndexBits) != t.generations[index] ||
      !t.pointers[index])
    return;
  t.byPointer.erase(t.pointers[index]);
  t.pointers[index] = nullptr;
  t.generations[index] = (t.generations[index] + 1) & ((DWORD(1) << (32 - kIndexBits)) - 1);
  t.free.push_back(index);
}
