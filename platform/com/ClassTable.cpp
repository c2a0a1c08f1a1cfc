// ClassTable.cpp: the process's table of class factories and object creation through it.
#include "platform/com/ClassTable.h"

#include <mutex>
#include <vector>

#include "platform/com/CoInit.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ComTrace_private.h"
#include "platform/com/UnknownImpl.h"
#include "platform/sys/ThreadSafety.h"

namespace {

struct Registration {
  DWORD cookie;
  CLSID clsid;
  DWORD context;
  IUnknown* factory;  // one reference held by the table
};

struct Table {
  zplatform::sys::Mutex mutex;
  std::vector<Registration> entries GUARDED_BY(mutex);
  DWORD nextCookie GUARDED_BY(mutex) = 1;
};

Table& Classes() {
  static Table* table = new Table;  // never destroyed: modules register from static init
  return *table;
}

// The factory of rclsid in one of the contexts, with an added reference, or null.
IUnknown* FindFactory(REFCLSID rclsid, DWORD dwClsContext) {
  Table& t = Classes();
  zplatform::sys::MutexLock lock(t.mutex);
  for (const Registration& r : t.entries) {
    if ((r.context & dwClsContext) && IsEqualCLSID(r.clsid, rclsid)) {
      r.factory->AddRef();
      return r.factory;
    }
  }
  return nullptr;
}

class CFunctionFactory : public zplatform::com::CUnknownImpl<IClassFactory> {
 public:
  explicit CFunctionFactory(zplatform::com::CreateObjectFn create) : create_(create) {}
  HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) override {
    if (!ppvObject) return E_POINTER;
    *ppvObject = nullptr;
    if (pUnkOuter) return CLASS_E_NOAGGREGATION;
    return create_(riid, ppvObject);
  }
  HRESULT LockServer(BOOL) override { return S_OK; }

 private:
  zplatform::com::CreateObjectFn create_;
};

}  // namespace

HRESULT CoRegisterClassObject(REFCLSID rclsid, LPUNKNOWN pUnk, DWORD dwClsContext, DWORD, LPDWORD lpdwRegister) {
  if (!pUnk || !lpdwRegister || !(dwClsContext & CLSCTX_ALL)) return E_INVALIDARG;
  Table& t = Classes();
  zplatform::sys::MutexLock lock(t.mutex);
  for (const Registration& r : t.entries) {
    if ((r.context & dwClsContext) && IsEqualCLSID(r.clsid, rclsid)) return CO_E_OBJISREG;
  }
  pUnk->AddRef();
  DWORD cookie = t.nextCookie++;
  t.entries.push_back({cookie, rclsid, dwClsContext & CLSCTX_ALL, pUnk});
  *lpdwRegister = cookie;
  COM_TRACE("CoRegisterClassObject %s context 0x%x -> cookie %u", zplatform::com::detail::GuidText(rclsid).c_str(),
            static_cast<unsigned>(dwClsContext), static_cast<unsigned>(cookie));
  return S_OK;
}

HRESULT CoRevokeClassObject(DWORD dwRegister) {
  IUnknown* factory = nullptr;
  {
    Table& t = Classes();
    zplatform::sys::MutexLock lock(t.mutex);
    for (auto it = t.entries.begin(); it != t.entries.end(); ++it) {
      if (it->cookie == dwRegister) {
        factory = it->factory;
        t.entries.erase(it);
        break;
      }
    }
  }
  COM_TRACE("CoRevokeClassObject %u%s", static_cast<unsigned>(dwRegister), factory ? "" : ": no such cookie");
  if (!factory) return E_INVALIDARG;
  factory->Release();  // outside the lock: the factory's destructor may call back in
  return S_OK;
}

HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, LPVOID pvReserved, REFIID riid, LPVOID* ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (pvReserved) return E_INVALIDARG;
  CComPtr<IUnknown> factory;
  factory.Attach(FindFactory(rclsid, dwClsContext));
  if (!factory) return REGDB_E_CLASSNOTREG;
  return factory->QueryInterface(riid, ppv);
}

HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  HRESULT hr = CO_E_NOTINITIALIZED;
  if (zplatform::com::IsComInitializedOnThisThread()) {
    CComPtr<IClassFactory> factory;
    hr = CoGetClassObject(rclsid, dwClsContext, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (SUCCEEDED(hr)) hr = factory->CreateInstance(pUnkOuter, riid, ppv);
    if (FAILED(hr)) *ppv = nullptr;
  }
  COM_TRACE("CoCreateInstance %s context 0x%x iid %s -> 0x%08x", zplatform::com::detail::GuidText(rclsid).c_str(),
            static_cast<unsigned>(dwClsContext), zplatform::com::detail::GuidText(riid).c_str(),
            static_cast<unsigned>(hr));
  return hr;
}

namespace zplatform::com {

HRESULT RegisterClassTable(const ClassEntry* entries, size_t count, DWORD* cookies) {
  std::vector<DWORD> done;
  for (size_t i = 0; i < count; ++i) {
    if (!entries[i].clsid || !entries[i].create) {
      RevokeClassTable(done.data(), done.size());
      return E_INVALIDARG;
    }
    auto* factory = new CFunctionFactory(entries[i].create);
    DWORD cookie = 0;
    HRESULT hr = CoRegisterClassObject(*entries[i].clsid, static_cast<IClassFactory*>(factory), entries[i].context,
                                       REGCLS_MULTIPLEUSE, &cookie);
    factory->Release();  // the table holds its own reference now, or none on failure
    if (FAILED(hr)) {
      RevokeClassTable(done.data(), done.size());
      return hr;
    }
    done.push_back(cookie);
    if (cookies) cookies[i] = cookie;
  }
  return S_OK;
}

void RevokeClassTable(const DWORD* cookies, size_t count) {
  if (!cookies) return;
  for (size_t i = 0; i < count; ++i) CoRevokeClassObject(cookies[i]);
}

}  // namespace zplatform::com
