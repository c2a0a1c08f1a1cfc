// RemoteEventSource.cpp: the event interface's connection point and its one event.
#include "outside/services/remote/RemoteEventSource.h"

namespace zoutside::remote {
namespace {

zplatform::com::CConnectionPoint* Point(const CComPtr<IConnectionPoint>& p) {
  return static_cast<zplatform::com::CConnectionPoint*>(p.p);
}

VARIANT I4(LONG v) {
  VARIANT x;
  VariantInit(&x);
  x.vt = VT_I4;
  x.lVal = v;
  return x;
}

}  // namespace

CRemoteEventSource::CRemoteEventSource(IConnectionPointContainer* container) {
  point_.Attach(new zplatform::com::CConnectionPoint(container, DIID_IZantiRemoteEvents));
}

HRESULT CRemoteEventSource::Find(REFIID riid, IConnectionPoint** ppCP) {
  if (!ppCP) return E_POINTER;
  *ppCP = nullptr;
  if (!IsEqualIID(riid, DIID_IZantiRemoteEvents)) return CONNECT_E_NOCONNECTION;
  return point_.CopyTo(ppCP);
}

int CRemoteEventSource::Fire(LONG code, LONG message) {
  return Point(point_)->FireDispatch(DISPID_OnRemoteData, {I4(code), I4(message), I4(0)});
}

int CRemoteEventSource::Connections() const { return Point(point_)->GetConnectionCount(); }

}  // namespace zoutside::remote
