// MessageObserver.h: one observer of every message that reaches a window procedure (a
// recorder, an automation's trace).
// Ours: no Windows counterpart (a WH_CALLWNDPROC hook comes nearest).
#pragma once

#include "platform/win/WinUser.h"

namespace zplatform::win {

struct DeliveredMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool posted;  // reached the procedure through DispatchMessage rather than a send
};

class MessageObserver {
 public:
  virtual ~MessageObserver() = default;
  // On the delivering thread, just before the procedure runs, with no lock of the window layer
  // held. It must not send messages itself.
  virtual void Delivered(const DeliveredMessage& message) = 0;
};

// Process-wide; null removes it. The observer must outlive its use.
void SetMessageObserver(MessageObserver* observer);

}  // namespace zplatform::win
