// EventQueue.h: a graph's engine events: queued, each announced by posting the event message
// from the engine thread to the event window registered when the notice goes out (none once a
// null window was set: after SetWindow returns, no notice of the old registration follows),
// drained by GetEvent. Any thread; guarded inside.
#pragma once

#include <deque>
#include <mutex>

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {

class EventQueue {
 public:
  // owner: the scheduler key of the graph (its tasks go with it).
  explicit EventQueue(const void* owner) : owner_(owner) {}
  void SetWindow(HWND wnd, LONG msg);
  void Queue(LONG code, LONG param1, LONG param2);
  // The oldest event; an empty queue writes code 0 and answers E_ABORT.
  HRESULT Next(LONG* code, LONG* param1, LONG* param2);

 private:
  void Announce();

  struct Event {
    LONG code, param1, param2;
  };
  const void* owner_;
  zplatform::sys::Mutex mutex_;
  HWND wnd_ GUARDED_BY(mutex_) = nullptr;
  LONG msg_ GUARDED_BY(mutex_) = 0;
  std::deque<Event> events_ GUARDED_BY(mutex_);
};

}  // namespace zoutside::engine
