// HandleTable.h: the one table that gives objects 32-bit handle values and finds them again.
// Registry keys, drawing objects, kernel objects and windows each keep one table of this kind.
// A value is a slot index plus the slot's generation, which advances when the slot is freed, so
// a closed handle never resolves to the object that later takes its slot. Freed slots are
// reused oldest first and only once `reuseDelay` of them wait, so one value comes back only
// after about reuseDelay * 2^(29 - indexBits) closes.
//
// Bits of a value: 31 is 0 | 30 .. indexBits+2 the generation (never 0) | the index | 1..0 are 0.
// Values are thus multiples of 4 from 1 << (indexBits + 2) >= 0x10000 up to 0x7FFFFFFC: they
// never meet NULL, INVALID_HANDLE_VALUE and the pseudo handles (negative), the predefined
// registry roots (0x80000000 up), the special HWND values, system-colour brushes and atoms
// (below 0x10000), and a value kept in a 32-bit field reads back the same whether it is widened
// with or without its sign.
//
// Thread-safe: every call takes the table's own mutex, a leaf lock; no callback runs under it.
// Objects are held by shared_ptr: Remove hands the object back, so the caller can let it go
// after releasing its own locks (destructors may look handles up).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>
#include "platform/sys/ThreadSafety.h"

namespace zplatform::base {

struct HandleLayout {
  unsigned indexBits = 16;      // at most 1 << indexBits objects at once; 14 to 27
  uint32_t reuseDelay = 1024;   // freed slots kept waiting before the oldest is reused
};

// The table's value of a handle; 0 (never a table value) for one wider than 32 bits, so that a
// damaged pointer-sized handle is not cut down into somebody else's value.
inline uint32_t HandleValue(const void* handle) {
  const auto v = reinterpret_cast<uintptr_t>(handle);
  return v > 0xFFFFFFFFu ? 0 : static_cast<uint32_t>(v);
}
template <class H>
H HandleOfValue(uint32_t value) {
  return reinterpret_cast<H>(static_cast<uintptr_t>(value));
}

template <class T>
class HandleTable {
 public:
  explicit HandleTable(HandleLayout layout = {}) : layout_(layout) {
    if (layout.indexBits < 14 || layout.indexBits > 27) {
      std::fprintf(stderr, "HandleTable: %u index bits; 14 to 27 keep values clear of the reserved ones\n",
                   layout.indexBits);
      std::abort();
    }
    shift_ = layout.indexBits + 2;
    maxGeneration_ = (1u << (31 - shift_)) - 1;
  }
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  // Adds a (non-null) object and returns its value; 0 when every slot is taken.
  uint32_t Insert(std::shared_ptr<T> object) {
    if (!object) {
      std::fprintf(stderr, "HandleTable: a null object has no handle\n");
      std::abort();
    }
    zplatform::sys::MutexLock lock(mutex_);
    uint32_t index;
    const bool fresh = slots_.size() < (size_t{1} << layout_.indexBits);
    if (freeCount_ > 0 && (freeCount_ > layout_.reuseDelay || !fresh)) {
      index = freeHead_;
      freeHead_ = slots_[index].nextFree;
      --freeCount_;
    } else if (fresh) {
      index = static_cast<uint32_t>(slots_.size());
      slots_.push_back(Slot{});
    } else {
      return 0;
    }
    Slot& s = slots_[index];
    s.object = std::move(object);
    ++live_;
    return s.generation << shift_ | index << 2;
  }

  // The object of a live value; null for 0, a value of no slot, or a closed one.
  std::shared_ptr<T> Find(uint32_t value) const {
    zplatform::sys::MutexLock lock(mutex_);
    const uint32_t index = LiveIndexOf(value);
    return index == kNone ? nullptr : slots_[index].object;
  }

  // Closes a value and hands its object back; null (and nothing changes) when it is not live.
  std::shared_ptr<T> Remove(uint32_t value) {
    zplatform::sys::MutexLock lock(mutex_);
    const uint32_t index = LiveIndexOf(value);
    return index == kNone ? nullptr : Free(index);
  }

  // Closes every value; generations go on, so values from before never resolve afterwards.
  std::vector<std::shared_ptr<T>> RemoveAll() {
    zplatform::sys::MutexLock lock(mutex_);
    std::vector<std::shared_ptr<T>> gone;
    for (uint32_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].object) gone.push_back(Free(i));
    return gone;
  }

  // The live values with their objects, in slot order: a copy, so the caller may use the
  // table (and take its own locks) while it walks them.
  std::vector<std::pair<uint32_t, std::shared_ptr<T>>> Entries() const {
    zplatform::sys::MutexLock lock(mutex_);
    std::vector<std::pair<uint32_t, std::shared_ptr<T>>> out;
    out.reserve(live_);
    for (uint32_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].object) out.emplace_back(slots_[i].generation << shift_ | i << 2, slots_[i].object);
    return out;
  }

  size_t Size() const {
    zplatform::sys::MutexLock lock(mutex_);
    return live_;
  }

 private:
  struct Slot {
    std::shared_ptr<T> object;  // null while the slot is free
    uint32_t generation = 1;
    uint32_t nextFree = 0;      // the next younger free slot, while free
  };

  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  // The slot of a live value, or kNone. With mutex_ held.
  uint32_t LiveIndexOf(uint32_t value) const REQUIRES(mutex_) {
    if (value & 0x80000003u) return kNone;
    const uint32_t index = (value >> 2) & ((1u << layout_.indexBits) - 1);
    if (index >= slots_.size()) return kNone;
    const Slot& s = slots_[index];
    return s.object && s.generation == value >> shift_ ? index : kNone;
  }

  std::shared_ptr<T> Free(uint32_t index) REQUIRES(mutex_) {
    Slot& s = slots_[index];
    std::shared_ptr<T> object = std::move(s.object);
    s.generation = s.generation == maxGeneration_ ? 1 : s.generation + 1;
    if (freeCount_ == 0) freeHead_ = index;
    else slots_[freeTail_].nextFree = index;
    freeTail_ = index;
    ++freeCount_;
    --live_;
    return object;
  }

  const HandleLayout layout_;
  unsigned shift_ = 0;            // of the generation
  uint32_t maxGeneration_ = 0;
  mutable zplatform::sys::Mutex mutex_;
  std::vector<Slot> slots_ GUARDED_BY(mutex_);
  uint32_t freeHead_ GUARDED_BY(mutex_) = 0;  // oldest free slot
  uint32_t freeTail_ GUARDED_BY(mutex_) = 0;  // youngest free slot
  uint32_t freeCount_ GUARDED_BY(mutex_) = 0;
  size_t live_ GUARDED_BY(mutex_) = 0;
};

}  // namespace zplatform::base
