// RemoteEventSource.h: the outgoing side of the remote-control service, shared by the service
// and its scripted stand-in: the connection point of the event interface and the one place
// that builds a key event. Owned by its object; Fire may run on any thread.
#pragma once

#include "outside/services/remote/RemoteInterfaces.h"
#include "platform/com/ComPtr.h"

namespace zoutside::remote {

class CRemoteEventSource {
 public:
  // container: the owning object, which outlives this and answers FindConnectionPoint with Find.
  explicit CRemoteEventSource(IConnectionPointContainer* container);
  // FindConnectionPoint's answer for the event interface; CONNECT_E_NOCONNECTION for others.
  HRESULT Find(REFIID riid, IConnectionPoint** ppCP);
  // Calls method 1 (code, message, 0) of every sink; answers how many were called.
  int Fire(LONG code, LONG message);
  int Connections() const;

 private:
  CComPtr<IConnectionPoint> point_;  // a zplatform::com::CConnectionPoint
};

}  // namespace zoutside::remote
