// Poster.cpp: the engine's posted messages.
#include "outside/engine/core/Poster.h"

#include <utility>

#include "platform/win/WinUser.h"

namespace zoutside::engine {

void Poster::Post(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  {
    zplatform::sys::MutexLock lock(mutex_);
    if (sink_) {
      // Runs under the lock, so once SetSink returns the previous sink is no longer running and
      // gets no further messages.
      sink_({wnd, msg, wParam, lParam, std::this_thread::get_id()});
      return;
    }
  }
  // Reached with the lock released, so only sink deliveries are serialised here.
  PostMessageW(wnd, msg, wParam, lParam);
}

void Poster::SetSink(Sink sink) {
  zplatform::sys::MutexLock lock(mutex_);
  sink_ = std::move(sink);
}

}  // namespace zoutside::engine
