// Poster.h: how the engine posts window messages: PostMessageW, or into a test's capture list
// when no window exists. Any thread.
#pragma once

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
  void Post(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
  // While capturing, posts go to the list instead of the windows.
  void StartCaptureForTesting();
  std::vector<PostedMessage> TakeCapturedForTesting();
  void StopCaptureForTesting();

 private:
  zplatform::sys::Mutex mutex_;
  bool capturing_ GUARDED_BY(mutex_) = false;
  std::vector<PostedMessage> captured_ GUARDED_BY(mutex_);
};

}  // namespace zoutside::engine
