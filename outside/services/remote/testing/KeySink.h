// KeySink.h: an event sink of the remote-control service's shape (method 1 with three 32-bit
// integers), as the program's own sink is: it records each event and, given a window, posts
// the message number with the key code to it. Tests wait for events with a bound.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "outside/services/remote/RemoteInterfaces.h"
#include "platform/win/WinUser.h"

namespace zoutside::remote::testing {

struct RemoteEvent {
  LONG code;
  LONG message;
  bool operator==(const RemoteEvent&) const = default;
};

class CKeySink : public zplatform::com::CDispatchSink {
 public:
  explicit CKeySink(HWND target = nullptr) : CDispatchSink(DIID_IZantiRemoteEvents), target_(target) {
    AddMethod(DISPID_OnRemoteData, L"OnRemoteData", {VT_I4, VT_I4, VT_I4}, [this](VARIANT* args, VARIANT*) {
      if (target_) PostMessageW(target_, static_cast<UINT>(args[1].lVal), static_cast<WPARAM>(args[0].lVal), 0);
      std::lock_guard lk(mutex_);
      events_.push_back({args[0].lVal, args[1].lVal});
      changed_.notify_all();
      return S_OK;
    });
  }
  ~CKeySink() override = default;

  // The events so far, after waiting (at most 10 s) until there are at least n.
  std::vector<RemoteEvent> WaitFor(size_t n) {
    std::unique_lock lk(mutex_);
    changed_.wait_for(lk, std::chrono::seconds(10), [&] { return events_.size() >= n; });
    return events_;
  }
  std::vector<RemoteEvent> Events() {
    std::lock_guard lk(mutex_);
    return events_;
  }

 private:
  HWND target_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<RemoteEvent> events_;  // GUARDED_BY(mutex_)
};

}  // namespace zoutside::remote::testing
