// ConnectionPoint.h: outgoing-event connections between a source object and its sinks.
// Stands in for IConnectionPointContainer and IConnectionPoint of ocidl.h and the class
// library's AfxConnectionAdvise / AfxConnectionUnadvise. Backed by CConnectionPoint, a list of
// sinks per outgoing interface, guarded by a mutex.
// Differs from Windows: EnumConnectionPoints and EnumConnections answer E_NOTIMPL (nothing here
// enumerates); events are delivered on the thread that fires them, never marshalled; Unadvise
// returns only when no call into that sink is running (so its owner may delete it at once),
// except from inside such a call, where it only stops further calls.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/com/Dispatch.h"
#include "platform/com/UnknownImpl.h"
#include "platform/sys/ThreadSafety.h"

// {B196B284-BAB4-101A-B69C-00AA00341D07}
inline constexpr IID IID_IConnectionPointContainer = {0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
// {B196B286-BAB4-101A-B69C-00AA00341D07}
inline constexpr IID IID_IConnectionPoint = {0xB196B286, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

struct IConnectionPoint;
struct IEnumConnectionPoints;  // never offered here
struct IEnumConnections;       // never offered here

struct IConnectionPointContainer : IUnknown {
  virtual HRESULT EnumConnectionPoints(IEnumConnectionPoints** ppEnum) = 0;
  // S_OK and an added reference, or CONNECT_E_NOCONNECTION for an interface it does not fire.
  virtual HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) = 0;
};
DECLARE_INTERFACE_IID(IConnectionPointContainer, IID_IConnectionPointContainer);

struct IConnectionPoint : IUnknown {
  virtual HRESULT GetConnectionInterface(IID* pIID) = 0;
  virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** ppCPC) = 0;
  // Keeps a reference to the sink; *pdwCookie names the connection. CONNECT_E_CANNOTCONNECT
  // when the sink does not answer the outgoing interface.
  virtual HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) = 0;
  // Drops the sink's reference; CONNECT_E_NOCONNECTION for an unknown cookie. No call into the
  // sink starts afterwards.
  virtual HRESULT Unadvise(DWORD dwCookie) = 0;
  virtual HRESULT EnumConnections(IEnumConnections** ppEnum) = 0;
};
DECLARE_INTERFACE_IID(IConnectionPoint, IID_IConnectionPoint);

// Connects pUnkSink to pUnkSrc's connection point for iid. With bRefCount FALSE the source's
// reference to the sink is given back at once, so the sink's owner alone keeps it alive and
// must disconnect before freeing it. FALSE on any failure (*pdwCookie untouched).
BOOL AfxConnectionAdvise(LPUNKNOWN pUnkSrc, REFIID iid, LPUNKNOWN pUnkSink, BOOL bRefCount, DWORD* pdwCookie);
// Undoes AfxConnectionAdvise with the same bRefCount. FALSE on any failure.
BOOL AfxConnectionUnadvise(LPUNKNOWN pUnkSrc, REFIID iid, LPUNKNOWN pUnkSink, BOOL bRefCount, DWORD dwCookie);

namespace zplatform::com {

// CConnectionPoint: the connection point of one outgoing interface, for source objects (the
// outside services' simulations, fakes). The source creates it with itself as container
// (borrowed: the source must outlive it and hands it out from FindConnectionPoint). Advise and
// Unadvise may come from any thread; Fire calls each sink on the firing thread without the
// lock held, so a sink may unadvise (or fire) from inside its handler. Unadvise from another
// thread waits until the calls running into that sink have returned: a sink's handler must not
// wait for a thread that is unadvising it.
class CConnectionPoint : public CUnknownImpl<IConnectionPoint> {
 public:
  CConnectionPoint(IConnectionPointContainer* pContainer, REFIID iid) : container_(pContainer), iid_(iid) {}

  HRESULT GetConnectionInterface(IID* pIID) override;
  HRESULT GetConnectionPointContainer(IConnectionPointContainer** ppCPC) override;
  HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) override;
  HRESULT Unadvise(DWORD dwCookie) override;
  HRESULT EnumConnections(IEnumConnections** ppEnum) override;

  // Calls IDispatch::Invoke(dispid, DISPATCH_METHOD, args) on every connected sink; args are
  // given in declaration order and cleared afterwards. Answers the number of sinks called.
  int FireDispatch(DISPID dispid, std::vector<VARIANT> args);
  // Calls fn with each connected sink (as the outgoing interface, held for the call).
  int ForEachSink(const std::function<void(IUnknown* pSink)>& fn);
  int GetConnectionCount() const;

 private:
  // One sink; its fields are GUARDED_BY(mutex_) of the point.
  struct Connection {
    DWORD cookie = 0;
    IUnknown* sink = nullptr;               // one reference, given back by Unadvise
    bool gone = false;                      // unadvised: no new call starts
    std::vector<std::thread::id> callers;   // threads inside a call into the sink now
  };
  ~CConnectionPoint() override;

  IConnectionPointContainer* container_;
  IID iid_;
  mutable zplatform::sys::Mutex mutex_;
  std::condition_variable callDone_;                   // a call into some sink has returned
  std::vector<std::shared_ptr<Connection>> sinks_ GUARDED_BY(mutex_);
  DWORD nextCookie_ GUARDED_BY(mutex_) = 1;
};

}  // namespace zplatform::com
