// EventQueue.cpp: the graphs' event queues.
#include "outside/engine/sim/EventQueue.h"

#include "outside/engine/core/Engine.h"

namespace zoutside::engine {

void EventQueue::SetWindow(HWND wnd, LONG msg) {
  zplatform::sys::MutexLock lock(mutex_);
  wnd_ = wnd;
  msg_ = msg;
}

void EventQueue::Queue(LONG code, LONG param1, LONG param2) {
  zplatform::sys::MutexLock lock(mutex_);
  events_.push_back({code, param1, param2});
  if (!wnd_) return;
  Engine::Get().scheduler().Post(0, [this] { Announce(); }, owner_);
}

void EventQueue::Announce() {
  // Posted under the lock, so a SetWindow on another thread returns before or after the post.
  zplatform::sys::MutexLock lock(mutex_);
  if (wnd_) Engine::Get().poster().Post(wnd_, static_cast<UINT>(msg_), 0, 0);
}

HRESULT EventQueue::Next(LONG* code, LONG* param1, LONG* param2) {
  if (!code || !param1 || !param2) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  if (events_.empty()) {
    *code = 0;
    return E_ABORT;
  }
  const Event e = events_.front();
  events_.pop_front();
  *code = e.code;
  *param1 = e.param1;
  *param2 = e.param2;
  return S_OK;
}

}  // namespace zoutside::engine
