// TimeShiftIndex.cpp: an ordered list searched by time.
#include "outside/engine/media/TimeShiftIndex.h"

#include <algorithm>

namespace zoutside::engine {

// Keeps keyframes in a list that rises strictly in both time and offset, the order Find's binary
// search relies on, with each call holding the one mutex.
void TimeShiftIndex::Add(double seconds, uint64_t offset) {
  zplatform::sys::MutexLock lock(mutex_);
  if (!entries_.empty() && (seconds <= entries_.back().seconds || offset <= entries_.back().offset)) return;
  entries_.push_back({seconds, offset});
}

bool TimeShiftIndex::Find(double seconds, Entry* entry) const {
  zplatform::sys::MutexLock lock(mutex_);
  if (entries_.empty()) return false;
  // With entries at 0, 2 and 4 seconds, 3 finds 4 as the first later one and steps back to 2.
  auto after = std::upper_bound(entries_.begin(), entries_.end(), seconds,
                                [](double s, const Entry& e) { return s < e.seconds; });
  *entry = after == entries_.begin() ? entries_.front() : *(after - 1);
  return true;
}

size_t TimeShiftIndex::Size() const {
  zplatform::sys::MutexLock lock(mutex_);
  return entries_.size();
}

}  // namespace zoutside::engine
