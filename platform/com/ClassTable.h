// ClassTable.h: object creation by class id over one process-wide table of class factories.
// Stands in for IClassFactory, CoRegisterClassObject, CoRevokeClassObject, CoGetClassObject
// and CoCreateInstance of objbase.h. Backed by a table guarded by a mutex.
// Differs from Windows: every class lives in this process (a "local server" is a class that
// registered with CLSCTX_LOCAL_SERVER); there is no system registry of classes, so a class
// exists only while its module has registered it; registration does not need COM initialised.
// ZANTI_COM_TRACE=1 traces registrations, creations and connections.
#pragma once

#include "platform/com/Unknown.h"

#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define CLSCTX_LOCAL_SERVER 0x4
#define CLSCTX_REMOTE_SERVER 0x10
#define CLSCTX_INPROC (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)
#define CLSCTX_SERVER (CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)
#define CLSCTX_ALL (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)

#define REGCLS_SINGLEUSE 0
#define REGCLS_MULTIPLEUSE 1
#define REGCLS_MULTI_SEPARATE 2

// {00000001-0000-0000-C000-000000000046}
inline constexpr IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct IClassFactory : IUnknown {
  // A new object answering riid, or CLASS_E_NOAGGREGATION for an outer object it cannot join.
  virtual HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) = 0;
  virtual HRESULT LockServer(BOOL fLock) = 0;
};
DECLARE_INTERFACE_IID(IClassFactory, IID_IClassFactory);

// Enters pUnk (which must answer IClassFactory) for rclsid in the contexts dwClsContext;
// *lpdwRegister receives the cookie for CoRevokeClassObject. The table keeps a reference.
// E_INVALIDARG for null arguments or no context; CO_E_OBJISREG when rclsid is registered for
// one of those contexts already.
HRESULT CoRegisterClassObject(REFCLSID rclsid, LPUNKNOWN pUnk, DWORD dwClsContext, DWORD flags,
                              LPDWORD lpdwRegister);
// S_OK, or E_INVALIDARG for an unknown cookie.
HRESULT CoRevokeClassObject(DWORD dwRegister);
// The factory (as riid) of a class registered for one of the contexts asked for, else
// REGDB_E_CLASSNOTREG. pvReserved must be null.
HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, LPVOID pvReserved, REFIID riid, LPVOID* ppv);
// Creates a class registered for one of the contexts asked for: E_POINTER for a null ppv,
// CO_E_NOTINITIALIZED on a thread without COM, REGDB_E_CLASSNOTREG for no such class, else
// the factory's answer. *ppv is null on every failure.
HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv);

namespace zplatform::com {
// A class factory that creates through a function, for the class tables of the modules:
//   { &CLSID_Foo, CLSCTX_INPROC_SERVER, &CreateFoo }
// pUnkOuter is refused with CLASS_E_NOAGGREGATION before the function is called.
typedef HRESULT (*CreateObjectFn)(REFIID riid, void** ppv);
struct ClassEntry {
  const CLSID* clsid;
  DWORD context;
  CreateObjectFn create;
};
// Registers each entry with a new factory; cookies receives one cookie per entry (may be
// null). Stops and answers the first failure, revoking the entries registered before it.
HRESULT RegisterClassTable(const ClassEntry* entries, size_t count, DWORD* cookies);
void RevokeClassTable(const DWORD* cookies, size_t count);
}  // namespace zplatform::com
