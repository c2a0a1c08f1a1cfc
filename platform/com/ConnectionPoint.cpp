// ConnectionPoint.cpp: the class library's advise helpers and the connection point of sources.
#include "platform/com/ConnectionPoint.h"

#include <algorithm>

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
  for (auto& c : sinks_) c->sink->Release();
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
  auto connection = std::make_shared<Connection>();
  connection->sink = sink;
  zplatform::sys::MutexLock lock(mutex_);
  connection->cookie = nextCookie_++;
  sinks_.push_back(std::move(connection));
  *pdwCookie = sinks_.back()->cookie;
  return S_OK;
}

HRESULT CConnectionPoint::Unadvise(DWORD dwCookie) {
  std::shared_ptr<Connection> gone;
  {
    zplatform::sys::MutexLock lock(mutex_);
    for (auto it = sinks_.begin(); it != sinks_.end(); ++it) {
      if ((*it)->cookie == dwCookie) {
        gone = *it;
        sinks_.erase(it);
        break;
      }
    }
    if (!gone) return CONNECT_E_NOCONNECTION;
    gone->gone = true;
    // From inside a call into this sink the firing loop still holds its own reference; from
    // elsewhere the owner may delete the sink as soon as this returns, so wait for the calls.
    const auto self = std::this_thread::get_id();
    const auto& callers = gone->callers;
    if (std::find(callers.begin(), callers.end(), self) == callers.end()) {
      callDone_.wait(lock.Native(), [&]() REQUIRES(mutex_) { return gone->callers.empty(); });
    }
  }
  gone->sink->Release();  // outside the lock: it may be the sink's last reference
  return S_OK;
}

HRESULT CConnectionPoint::EnumConnections(IEnumConnections** ppEnum) {
  if (ppEnum) *ppEnum = nullptr;
  return E_NOTIMPL;
}

int CConnectionPoint::ForEachSink(const std::function<void(IUnknown*)>& fn) {
  std::vector<std::shared_ptr<Connection>> snapshot;
  {
    zplatform::sys::MutexLock lock(mutex_);
    snapshot = sinks_;
  }
  const auto self = std::this_thread::get_id();
  int called = 0;
  for (const auto& c : snapshot) {
    {
      // Marked running before the lock is left, so an Unadvise now waits for this call.
      zplatform::sys::MutexLock lock(mutex_);
      if (c->gone) continue;
      c->callers.push_back(self);
    }
    c->sink->AddRef();
    fn(c->sink);
    c->sink->Release();  // still inside the mark: the owner frees the sink only after it
    ++called;
    {
      zplatform::sys::MutexLock lock(mutex_);
      c->callers.erase(std::find(c->callers.begin(), c->callers.end(), self));
    }
    callDone_.notify_all();
  }
  return called;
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
  zplatform::sys::MutexLock lock(mutex_);
  return static_cast<int>(sinks_.size());
}

}  // namespace zplatform::com
