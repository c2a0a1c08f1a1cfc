// TimeShiftIndex.h: the time-shift buffer's keyframe index: (seconds from the buffer's start,
// byte offset) of each keyframe as the writer wrote it, for seeks to a point the demuxer can
// start from. Thread-safe: the writer appends on a streaming thread, seeks read on callers'.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "outside/engine/boundary/Export.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {

class ZOUTSIDE_API TimeShiftIndex {
 public:
  struct Entry {
    double seconds = 0;
    uint64_t offset = 0;
  };
  // Entries must come in order; one out of order (or repeated) is ignored.
  void Add(double seconds, uint64_t offset);
  // The entry at or before `seconds`, clamped to the first and last; false while empty.
  bool Find(double seconds, Entry* entry) const;
  size_t Size() const;

 private:
  mutable zplatform::sys::Mutex mutex_;
  std::vector<Entry> entries_ GUARDED_BY(mutex_);
};

}  // namespace zoutside::engine
