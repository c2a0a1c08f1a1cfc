// UnknownImpl.h: a reference-counted base that answers IUnknown and a list of interfaces.
// Ours (no Windows counterpart): the COM classes of this system, the outside components'
// simulations and test fakes derive from it instead of writing AddRef/Release each time.
#pragma once

#include <atomic>
#include <type_traits>

#include "platform/com/Unknown.h"

namespace zplatform::com {

// CUnknownImpl<I1, I2, ...>: implements IUnknown for an object offering I1, I2, ... (each with
// DECLARE_INTERFACE_IID). A new object holds one reference, its creator's; Release deletes it
// at 0. The count is atomic, so references may be taken and dropped on any thread.
template <typename First, typename... Rest>
class CUnknownImpl : public First, public Rest... {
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
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  CUnknownImpl() = default;
  virtual ~CUnknownImpl() = default;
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

  std::atomic<ULONG> refs_{1};
};

}  // namespace zplatform::com
