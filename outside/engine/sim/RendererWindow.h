// RendererWindow.h: a graph's video window, class "ZantiRenderer", created on the thread that
// first sets an owner and kept across later owners and styles (a child re-parented, or
// restyled to a pop-up). It paints the newest frame of its slot (black when the slot is empty,
// as always in the sim) on its own thread. The graph owns it: it goes with the graph,
// destroyed on its own thread. Any thread calls in; guarded inside.
#pragma once

#include <memory>
#include <mutex>

#include "outside/engine/media/FrameSlot.h"

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {

class RendererWindow {
 public:
  RendererWindow() = default;
  RendererWindow(const RendererWindow&) = delete;
  RendererWindow& operator=(const RendererWindow&) = delete;
  ~RendererWindow();

  // Creates the window under owner with style, or moves and restyles it; visible non-zero
  // shows it. E_INVALIDARG when the window cannot be made under that owner.
  HRESULT SetOwner(HWND owner, LONG visible, LONG style);
  HRESULT Window(HWND* wnd) const;
  HRESULT SetRect(LONG left, LONG top, LONG right, LONG bottom);
  HRESULT GetRect(RECT* rect) const;
  // Where pipelines put their frames; lives as long as the window or the pipeline holding it.
  std::shared_ptr<FrameSlot> Slot() const { return slot_; }

 private:
  const std::shared_ptr<FrameSlot> slot_ = std::make_shared<FrameSlot>();
  mutable zplatform::sys::Mutex mutex_;
  HWND wnd_ GUARDED_BY(mutex_) = nullptr;
  RECT rect_ GUARDED_BY(mutex_){};
};

}  // namespace zoutside::engine
