// OwnerWindow.cpp: the owner window of media tests and benchmarks.
#include "outside/engine/testing/OwnerWindow.h"

namespace zoutside::engine::testing {

OwnerWindow::OwnerWindow(const wchar_t* className, int width, int height, WNDPROC proc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.lpszClassName = className;
  RegisterClassExW(&wc);  // a second registration of the name fails harmlessly
  wnd_ = CreateWindowExW(0, className, L"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr, nullptr,
                         nullptr);
}

OwnerWindow::~OwnerWindow() {
  if (wnd_) DestroyWindow(wnd_);
}

}  // namespace zoutside::engine::testing
