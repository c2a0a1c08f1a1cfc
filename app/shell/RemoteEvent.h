// RemoteEvent.h: CRemoteEvent, the event sink of the remote-control service: each key event
// becomes a message posted to the main frame.
#pragma once

#include "outside/services/remote/RemoteInterfaces.h"

// CRemoteEvent: answers the service's outgoing interface (method 1: key code, message number,
// a third value) by posting the message to the frame with wParam = key code and lParam = 0.
// Only key down (1225) and key up (1226) with codes 1 to 117 are posted: the service must not
// choose which message the frame receives. Owned by CInformer; called on the service's thread.
class CRemoteEvent : public zplatform::com::CDispatchSink {
 public:
  // frame: the window the keys go to; it may be gone by the time a key arrives.
  explicit CRemoteEvent(HWND frame);
  // What the event method does; FALSE for an event that is not posted.
  BOOL OnRemoteData(LONG key, LONG message, LONG data);

 private:
  ~CRemoteEvent() override = default;
  HWND m_hFrame;
};
