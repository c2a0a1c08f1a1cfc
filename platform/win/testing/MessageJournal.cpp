// MessageJournal.cpp: the journal, recording through the window layer's message observer.
#include "platform/win/testing/MessageJournal.h"

#include <algorithm>
#include <utility>

#include "platform/sys/ThreadSafety.h"
#include "platform/win/MessageObserver.h"

namespace {

// Filters each delivered message and appends it to a list under one mutex, as messages may arrive
// on other threads than the test's. Start clears the list and sets the filter; Stop turns
// recording off but leaves the journal installed as observer, so later messages end at the on_
// check.
class Journal final : public zplatform::win::MessageObserver {
 public:
  void Start(std::vector<HWND> only) {
    zplatform::sys::MutexLock lock(mutex_);
    entries_.clear();
    only_ = std::move(only);
    on_ = true;
  }
  std::vector<MessageJournalEntry> Stop() {
    zplatform::sys::MutexLock lock(mutex_);
    on_ = false;
    // Empties entries_ while handing the list over: a second Stop without a Start returns an empty
    // vector.
    return std::exchange(entries_, {});
  }
  void Delivered(const zplatform::win::DeliveredMessage& m) override {
    zplatform::sys::MutexLock lock(mutex_);
    if (!on_) return;
    // An empty only_ lets every window through.
    if (!only_.empty() && std::find(only_.begin(), only_.end(), m.hwnd) == only_.end()) return;
    entries_.push_back(MessageJournalEntry{m.hwnd, m.message, m.wParam, m.lParam, m.posted});
  }

 private:
  zplatform::sys::Mutex mutex_;
  bool on_ GUARDED_BY(mutex_) = false;
  std::vector<HWND> only_ GUARDED_BY(mutex_);
  std::vector<MessageJournalEntry> entries_ GUARDED_BY(mutex_);
};

Journal& TheJournal() {
  static auto* journal = new Journal;  // never destroyed: windows may get messages during exit
  return *journal;
}

}  // namespace

void StartMessageJournalForTesting(std::vector<HWND> only) {
  TheJournal().Start(std::move(only));
  zplatform::win::SetMessageObserver(&TheJournal());
}

std::vector<MessageJournalEntry> StopMessageJournalForTesting() { return TheJournal().Stop(); }
