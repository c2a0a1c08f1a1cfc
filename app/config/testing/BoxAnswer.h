// BoxAnswer.h: answers the next message box shown on this thread and remembers its caption, so
// a test sees the box that a failure shows without a user to close it.
#pragma once

#include <string>
#include <vector>

#include "platform/win/WinUser.h"

namespace zanti::config::testing {

// Made before the call that shows the box: it posts itself a message that the box's own modal
// loop dispatches, finds the box, notes its caption and presses Enter on it. UI thread only.
class BoxAnswer {
 public:
  BoxAnswer();
  ~BoxAnswer();
  BoxAnswer(const BoxAnswer&) = delete;
  BoxAnswer& operator=(const BoxAnswer&) = delete;

  // Captions of the boxes answered; empty when none was shown.
  const std::vector<std::wstring>& Captions() const { return captions_; }

 private:
  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND helper_ = nullptr;
  std::vector<std::wstring> captions_;
};

}  // namespace zanti::config::testing
