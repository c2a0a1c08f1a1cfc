// EarlyBound.h: the IDispatch half of the services' dual interfaces, for objects that are only
// called through their interface tables: late binding (names, Invoke) is not offered.
#pragma once

#include "platform/com/Dispatch.h"

namespace zoutside::remote {

// CEarlyBound<I>: I with IDispatch's four methods answering "no type information" and
// DISP_E_MEMBERNOTFOUND. Answers I's IID in CUnknownImpl.
template <class I>
struct CEarlyBound : I {
  HRESULT GetTypeInfoCount(UINT* pctinfo) override {
    if (pctinfo) *pctinfo = 0;
    return pctinfo ? S_OK : E_POINTER;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override {
    if (ppTInfo) *ppTInfo = nullptr;
    return DISP_E_BADINDEX;
  }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT cNames, LCID, DISPID* rgDispId) override {
    for (UINT i = 0; rgDispId && i < cNames; ++i) rgDispId[i] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }
};

}  // namespace zoutside::remote

template <class I>
struct zplatform::com::InterfaceTraits<zoutside::remote::CEarlyBound<I>> : zplatform::com::InterfaceTraits<I> {};
