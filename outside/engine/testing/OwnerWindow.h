// OwnerWindow.h: a visible top-level pop-up for tests and benchmarks of the media back-end to
// own renderer windows (or to count paints with their own procedure); made and destroyed on
// the calling thread, which must pump its messages for the windows to paint.
#pragma once

#include "platform/win/WinUser.h"

namespace zoutside::engine::testing {

class OwnerWindow {
 public:
  // A class of `className` with `proc` (registered once per name), and a window of that size.
  OwnerWindow(const wchar_t* className, int width, int height, WNDPROC proc = DefWindowProcW);
  ~OwnerWindow();
  OwnerWindow(const OwnerWindow&) = delete;
  OwnerWindow& operator=(const OwnerWindow&) = delete;
  // Null when the window could not be made.
  HWND get() const { return wnd_; }

 private:
  HWND wnd_ = nullptr;
};

}  // namespace zoutside::engine::testing
