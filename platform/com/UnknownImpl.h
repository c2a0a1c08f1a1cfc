// UnknownImpl.h: a reference-counted base that answers IUnknown and a list of interfaces.
// Ours (no Windows counterpart): the COM classes of this system, the outside components'
// simulations and test fakes derive from it instead of writing AddRef/Release each time.
#pragma once

#include <atomic>
#include <type_traits>

#include "platform/com/Unknown.h"

namespace zplatform::com {

// CRefCounted<B1, B2, ...>: the reference count of an object deriving from B1, B2, ...: AddRef
// and Release for every IUnknown among them. A new object holds one reference, its creator's;
// Release deletes it at 0. The count is atomic, so references may be taken and dropped on any
// thread. The derived class answers QueryInterface.
template <typename... Bases>
class CRefCounted : public Bases... {
 public:
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    ULONG left = --refs_;
    if (left == 0) DeleteSelf();
    return left;
  }

 protected:
  CRefCounted() = default;
  virtual ~CRefCounted() = default;
  ULONG References() const { return refs_.load(); }

 private:
#ifdef __clang_analyzer__
  // clang's analyzer cannot follow the atomic count and takes every Release for the last one,
  // then any later use for a use after free: it sees no delete here.
  void DeleteSelf();
#else
  void DeleteSelf() { delete this; }
#endif

  std::atomic<ULONG> refs_{1};
};

// CUnknownImpl<I1, I2, ...>: implements IUnknown for an object offering I1, I2, ... (each with
// DECLARE_INTERFACE_IID), counted as CRefCounted.
template <typename First, typename... Rest>
class CUnknownImpl : public CRefCounted<First, Rest...> {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppvObject) override {
    if (!ppvObject) return E_POINTER;
    void* p = nullptr;
    if (IsEqualIID(riid, IID_IUnknown)) {
      p = static_cast<IUnknown*>(static_cast<First*>(this));
    } else if (!(Match<First>(riid, &p) || (Match<Rest>(riid, &p) || ...))) {
      p = QueryExtraInterface(riid);
    }
    *ppvObject = p;
    if (!p) return E_NOINTERFACE;
    this->AddRef();
    return S_OK;
  }

 protected:
  CUnknownImpl() = default;
  // Default answers null; an object that offers more interfaces (a base interface such as
  // IDispatch, or an event IID answered by its dispatch interface) returns the pointer, without
  // adding a reference.
  virtual void* QueryExtraInterface(REFIID) { return nullptr; }
  // The IUnknown of the object, for handing to others.
  IUnknown* GetUnknown() { return static_cast<First*>(this); }

 private:
  template <typename I>
  bool Match(REFIID riid, void** pp) {
    if (!IsEqualIID(riid, IidOf<I>())) return false;
    *pp = static_cast<I*>(this);
    return true;
  }
};

}  // namespace zplatform::com
