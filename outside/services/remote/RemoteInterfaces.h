// RemoteInterfaces.h: the boundary of the remote-control service: its class, its interface and
// the outgoing event interface that the program's remote-key client binds by id.
#pragma once

#include "outside/services/remote/RemoteKeys.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/Dispatch.h"

namespace zoutside::remote {

inline constexpr CLSID CLSID_ZantiRemote = zplatform::base::GuidFromText("{D56DCE4D-C4AF-438E-A86D-C355F2664B24}");
inline constexpr IID IID_IZantiRemote = zplatform::base::GuidFromText("{CF52E9A5-F2E0-4AB9-AF6D-52AF7AAE1AE4}");
// Outgoing: method DISPID 1 (key code, message number, 0), each a VT_I4.
inline constexpr IID DIID_IZantiRemoteEvents = zplatform::base::GuidFromText("{6EC509E3-78E2-4FCB-93A4-035A1DA24AC9}");
inline constexpr DISPID DISPID_OnRemoteData = 1;

}  // namespace zoutside::remote

// The service's interface, a dual interface; the three operations in their fixed order.
struct IZantiRemote : IDispatch {
  // Loads the key map at path (see README.md) and uses it from then on; a map that does not
  // load leaves the current one and answers E_INVALIDARG (or the file's error).
  virtual HRESULT SetKeyMapPath(BSTR path) = 0;
  // Starts the service thread and its inputs with the map given so far (else the default map
  // beside the program); S_FALSE when already started.
  virtual HRESULT Initialize() = 0;
  // Stops the inputs and the thread; no event is raised once it has returned.
  virtual HRESULT Uninitialize() = 0;
};
DECLARE_INTERFACE_IID(IZantiRemote, zoutside::remote::IID_IZantiRemote);
