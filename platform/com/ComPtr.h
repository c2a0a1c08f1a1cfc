// ComPtr.h: a smart pointer that holds one reference to a COM interface.
// Stands in for the ATL CComPtr. Backed by AddRef/Release on the held pointer.
// Differs from Windows: operator& on a non-null pointer releases it first (ATL asserts), so an
// out-parameter never leaks; QueryInterface and CoCreateInstance take the IID from
// DECLARE_INTERFACE_IID in place of __uuidof.
#pragma once

#include <memory>
#include <utility>

#include "platform/com/ClassTable.h"
#include "platform/com/Unknown.h"

template <typename T>
class CComPtr {
 public:
  CComPtr() = default;
  CComPtr(T* lp) : p(lp) {  // NOLINT: implicit as in ATL; adds a reference
    if (p) p->AddRef();
  }
  CComPtr(const CComPtr& other) : CComPtr(other.p) {}
  CComPtr(CComPtr&& other) noexcept : p(std::exchange(other.p, nullptr)) {}
  ~CComPtr() { Release(); }

  CComPtr& operator=(T* lp) {
    if (lp) lp->AddRef();
    Release();
    p = lp;
    return *this;
  }
  CComPtr& operator=(const CComPtr& other) { return *this = other.p; }
  CComPtr& operator=(CComPtr&& other) noexcept {
    if (this != std::addressof(other)) {
      Release();
      p = std::exchange(other.p, nullptr);
    }
    return *this;
  }

  operator T*() const { return p; }  // NOLINT
  T* operator->() const { return p; }
  T& operator*() const { return *p; }
  // For out-parameters: releases what is held and gives the slot.
  T** operator&() {
    Release();
    return &p;
  }
  bool operator!() const { return p == nullptr; }
  bool operator==(const T* other) const { return p == other; }
  bool IsEqualObject(IUnknown* pOther) const;

  void Release() {
    T* old = std::exchange(p, nullptr);
    if (old) old->Release();
  }
  // Takes over a reference the caller already holds.
  void Attach(T* p2) {
    Release();
    p = p2;
  }
  // Hands the reference to the caller.
  T* Detach() { return std::exchange(p, nullptr); }
  // An added reference in *ppT; E_POINTER for null.
  HRESULT CopyTo(T** ppT) const {
    if (!ppT) return E_POINTER;
    *ppT = p;
    if (p) p->AddRef();
    return S_OK;
  }
  template <typename Q>
  HRESULT QueryInterface(Q** pp) const {
    if (!p) {
      if (pp) *pp = nullptr;
      return E_POINTER;
    }
    return QueryInterfaceOf<Q>(p, pp);
  }
  HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter = nullptr, DWORD dwClsContext = CLSCTX_ALL) {
    Release();
    return ::CoCreateInstance(rclsid, pUnkOuter, dwClsContext, zplatform::com::IidOf<T>(),
                              reinterpret_cast<void**>(&p));
  }

  T* p = nullptr;
};

template <typename T>
bool CComPtr<T>::IsEqualObject(IUnknown* pOther) const {
  if (!p && !pOther) return true;
  if (!p || !pOther) return false;
  CComPtr<IUnknown> a, b;
  p->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&a));
  pOther->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&b));
  return a.p == b.p;
}
