// Poster.cpp: the engine's posted messages.
#include "outside/engine/core/Poster.h"

#include <utility>

#include "platform/win/WinUser.h"

namespace zoutside::engine {

void Poster::Post(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  {
    zplatform::sys::MutexLock lock(mutex_);
    if (capturing_) {
      captured_.push_back({wnd, msg, wParam, lParam, std::this_thread::get_id()});
      return;
    }
  }
  PostMessageW(wnd, msg, wParam, lParam);
}

void Poster::StartCaptureForTesting() {
  zplatform::sys::MutexLock lock(mutex_);
  capturing_ = true;
  captured_.clear();
}

std::vector<PostedMessage> Poster::TakeCapturedForTesting() {
  zplatform::sys::MutexLock lock(mutex_);
  return std::exchange(captured_, {});
}

void Poster::StopCaptureForTesting() {
  zplatform::sys::MutexLock lock(mutex_);
  capturing_ = false;
  captured_.clear();
}

}  // namespace zoutside::engine
