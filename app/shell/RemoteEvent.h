// RemoteEvent.h: the event sink through which the remote-control service delivers its keys.
#pragma once

#include "engine/core/AppMessages.h"
#include "platform/com/Dispatch.h"
#include "platform/win/Wnd.h"

// CRemoteEvent: answers the service's event interface with one method, "OnRemoteData" (dispatch
// id 1: key code, message number, an unused value), and turns each key down (1225) or key up
// (1226) into a message posted to the main frame, so the key is handled on the user-interface
// thread. Any other message number is dropped: the frame trusts what it gets as its own
// messages. Made and connected by the frame's remote-control input, which releases it after
// disconnecting. Called on whatever thread the service raises events on; keeps only the window.
class CRemoteEvent : public zplatform::com::CDispatchSink {
 public:
  // Keeps the frame's window handle only: a post after the window is gone fails quietly.
  explicit CRemoteEvent(CWnd* frame);

  // Posts message (key down or key up) to the frame with wParam = key, lParam = 0.
  void OnRemoteData(LONG key, LONG message, LONG unused);

 private:
  ~CRemoteEvent() override = default;
  HWND m_hWnd;
};
