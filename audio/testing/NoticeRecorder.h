// NoticeRecorder.h: catches the notices the library posts, for tests; waits for them without
// sleeping.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "audio/WindowPost.h"

namespace zanti::audio::testing {

struct Notice {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Notice&) const = default;
};

class NoticeRecorder {
 public:
  NoticeRecorder() {
    SetPostSink([this](HWND w, UINT m, WPARAM wp, LPARAM lp) {
      {
        std::lock_guard lock(mutex_);
        notices_.push_back({w, m, wp, lp});
      }
      changed_.notify_all();
      return TRUE;
    });
  }
  ~NoticeRecorder() { SetPostSink({}); }

  std::vector<Notice> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(notices_, {});
  }
  // Waits (at most the timeout, as a guard against a hang) until a notice matching pred came.
  template <class Pred>
  bool WaitFor(Pred pred, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] {
      for (const Notice& n : notices_) {
        if (pred(n)) return true;
      }
      return false;
    });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Notice> notices_;  // guarded by mutex_
};

inline HWND TestWindow(uintptr_t n) { return reinterpret_cast<HWND>(n); }

}  // namespace zanti::audio::testing
