// Unknown.h: IUnknown, the root of every COM interface, and the IID of each interface type.
// Stands in for unknwn.h and for __uuidof. Backed by plain C++ abstract classes.
// Differs from Windows: no calling-convention or vtable-layout promises beyond C++'s own (both
// sides of every interface are built here); an interface's IID is bound to its type with
// DECLARE_INTERFACE_IID and read with zplatform::com::IidOf<I>(), in place of __uuidof.
#pragma once

#include <type_traits>

#include "platform/base/Guid.h"
#include "platform/base/WinError.h"

#define STDMETHOD(method) virtual HRESULT method
#define STDMETHOD_(type, method) virtual type method
#define STDMETHODIMP HRESULT
#define STDMETHODIMP_(type) type

// {00000000-0000-0000-C000-000000000046}
inline constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct IUnknown {
  // S_OK and an added reference in *ppvObject, or E_NOINTERFACE and *ppvObject null;
  // E_POINTER when ppvObject is null.
  virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
  virtual ULONG AddRef() = 0;
  // The count left; the object deletes itself at 0.
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};
typedef IUnknown* LPUNKNOWN;

namespace zplatform::com {
// Specialised by DECLARE_INTERFACE_IID for each interface type.
template <typename I>
struct InterfaceTraits;

template <typename I>
constexpr const IID& IidOf() {
  return *InterfaceTraits<I>::iid;
}
}  // namespace zplatform::com

// Binds an interface type to its IID constant; use at global scope after both are declared.
#define DECLARE_INTERFACE_IID(iface, iidConstant)   \
  template <>                                       \
  struct zplatform::com::InterfaceTraits<iface> {   \
    static constexpr const IID* iid = &iidConstant; \
  }

DECLARE_INTERFACE_IID(IUnknown, IID_IUnknown);

// The IID and out-slot pair of a typed interface pointer, as for QueryInterface(IID_PPV_ARGS(&p)).
#define IID_PPV_ARGS(ppType)                                                   \
  zplatform::com::IidOf<std::remove_pointer_t<std::remove_reference_t<decltype(*(ppType))>>>(), \
      reinterpret_cast<void**>(ppType)

// Asks pUnk for interface I: S_OK with an added reference in *pp, else the failure and null.
template <typename I>
HRESULT QueryInterfaceOf(IUnknown* pUnk, I** pp) {
  if (!pp) return E_POINTER;
  *pp = nullptr;
  if (!pUnk) return E_POINTER;
  return pUnk->QueryInterface(zplatform::com::IidOf<I>(), reinterpret_cast<void**>(pp));
}
