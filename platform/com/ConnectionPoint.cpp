// ConnectionPoint.cpp: the class library's advise helpers and the connection point of sources.
#include "platform/com/ConnectionPoint.h"

#include "platform/com/ComPtr.h"
#include "platform/com/ComTrace_private.h"

BOOL AfxConnectionAdvise(LPUNKNOWN pUnkSrc, REFIID iid, LPUNKNOWN pUnkSink, BOOL bRefCount, DWORD* pdwCookie) {
  COM_TRACE("AfxConnectionAdvise source %p iid %s sink %p refcount %d", static_cast<void*>(pUnkSrc),
            zplatform::com::detail::GuidText(iid).c_str(), static_cast<void*>(pUnkSink), bRefCount);
  if (!pUnkSrc || !pUnkSink || !pdwCookie) return FALSE;
  CComPtr<IConnectionPointContainer> container;
  if (FAILED(QueryInterfaceOf(pUnkSrc, &container))) return FALSE;
  CComPtr<IConnectionPoint> point;
  if (FAILED(container->FindConnectionPoint(iid, &point)) || !point) return FALSE;
  DWORD cookie = 0;
  if (FAILED(point->Advise(pUnkSink, &cookie))) return FALSE;
  if (!bRefCount) pUnkSink->Release();
  *pdwCookie = cookie;
  return TRUE;
}

BOOL AfxConnectionUnadvise(LPUNKNOWN pUnkSrc, REFIID iid, LPUNKNOWN pUnkSink, BOOL bRefCount, DWORD dwCookie) {
  COM_TRACE("AfxConnectionUnadvise source %p iid %s cookie %u", static_cast<void*>(pUnkSrc),
            zplatform::com::detail::GuidText(iid).c_str(), static_cast<unsigned>(dwCookie));
  if (!pUnkSrc || !pUnkSink) return FALSE;
  CComPtr<IConnectionPointContainer> container;
  if (FAILED(QueryInterfaceOf(pUnkSrc, &container))) return FALSE;
  CComPtr<IConnectionPoint> point;
  if (FAILED(container->FindConnectionPoint(iid, &point)) || !point) return FALSE;
  // Give the source back the reference it will drop, so the sink survives the Unadvise.
  if (!bRefCount) pUnkSink->AddRef();
  if (FAILED(point->Unadvise(dwCookie))) {
    if (!bRefCount) pUnkSink->Release();
    return FALSE;
  }
  return TRUE;
}

namespace zplatform::com {

CConnectionPoint::~CConnectionPoint() {
  for (auto& [cookie, sink] : sinks_) sink->Release();
}

HRESULT CConnectionPoint::GetConnectionInterface(IID* pIID) {
  if (!pIID) return E_POINTER;
  *pIID = iid_;
  return S_OK;
}

HRESULT CConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** ppCPC) {
  if (!ppCPC) return E_POINTER;
  *ppCPC = container_;
  if (container_) container_->AddRef();
  return container_ ? S_OK : E_UNEXPECTED;
}

HRESULT CConnectionPoint::Advise(IUnknown* pUnkSink, DWORD* pdwCookie) {
  if (!pdwCookie) return E_POINTER;
  *pdwCookie = 0;
  if (!pUnkSink) return E_POINTER;
  IUnknown* sink = nullptr;
  if (FAILED(pUnkSink->QueryInterface(iid_, reinterpret_cast<void**>(&sink))) || !sink) {
    return CONNECT_E_CANNOTCONNECT;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  DWORD cookie = nextCookie_++;
  sinks_.emplace_back(cookie, sink);
  *pdwCookie = cookie;
  return S_OK;
}

HRESULT CConnectionPoint::Unadvise(DWORD dwCookie) {
  IUnknown* sink = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = sinks_.begin(); it != sinks_.end(); ++it) {
      if (it->first == dwCookie) {
        sink = it->second;
        sinks_.erase(it);
        break;
      }
    }
  }
  if (!sink) return CONNECT_E_NOCONNECTION;
  sink->Release();  // outside the lock: it may be the sink's last reference
  return S_OK;
}

HRESULT CConnectionPoint::EnumConnections(IEnumConnections** ppEnum) {
  if (ppEnum) *ppEnum = nullptr;
  return E_NOTIMPL;
}

int CConnectionPoint::ForEachSink(const std::function<void(IUnknown*)>& fn) {
  std::vector<IUnknown*> held;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [cookie, sink] : sinks_) {
      sink->AddRef();
      held.push_back(sink);
    }
  }
  for (IUnknown* sink : held) {
    fn(sink);
    sink->Release();
  }
  return static_cast<int>(held.size());
}

int CConnectionPoint::FireDispatch(DISPID dispid, std::vector<VARIANT> args) {
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());
  DISPPARAMS params = {reversed.empty() ? nullptr : reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  int called = ForEachSink([&](IUnknown* sink) {
    CComPtr<IDispatch> disp;
    if (SUCCEEDED(QueryInterfaceOf(sink, &disp))) {
      disp->Invoke(dispid, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    }
  });
  for (VARIANT& v : args) VariantClear(&v);
  return called;
}

int CConnectionPoint::GetConnectionCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(sinks_.size());
}

}  // namespace zplatform::com
