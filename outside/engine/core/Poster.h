// Poster.h: how the engine posts window messages: PostMessageW, or to a sink that takes them
// instead (a recorder where no window exists). Any thread.
#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "outside/engine/boundary/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {

struct PostedMessage {
  HWND wnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  std::thread::id from;  // the posting thread
};

class ZOUTSIDE_API Poster {
 public:
  // Called with the poster's lock held, in posting order; it must not post itself.
  using Sink = std::function<void(const PostedMessage&)>;

  void Post(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
  // Posts go to sink instead of the windows; null: to the windows again.
  void SetSink(Sink sink);

 private:
  zplatform::sys::Mutex mutex_;
  Sink sink_ GUARDED_BY(mutex_);
};

}  // namespace zoutside::engine
