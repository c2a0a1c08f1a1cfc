// Dispatch.cpp: the table-driven dispatch of event sinks.
#include "platform/com/Dispatch.h"

#include <cwchar>

namespace zplatform::com {

HRESULT CDispatchSink::GetTypeInfoCount(UINT* pctinfo) {
  if (!pctinfo) return E_INVALIDARG;
  *pctinfo = 0;
  return S_OK;
}

HRESULT CDispatchSink::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) {
  if (ppTInfo) *ppTInfo = nullptr;
  return DISP_E_BADINDEX;
}

HRESULT CDispatchSink::GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId) {
  if (!rgszNames || !rgDispId) return E_INVALIDARG;
  HRESULT hr = S_OK;
  for (UINT i = 0; i < cNames; ++i) {
    rgDispId[i] = DISPID_UNKNOWN;
    for (const Method& m : methods_) {
      if (rgszNames[i] && wcscasecmp(m.name.c_str(), rgszNames[i]) == 0) rgDispId[i] = m.id;
    }
    if (rgDispId[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

HRESULT CDispatchSink::Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD wFlags, DISPPARAMS* pDispParams,
                              VARIANT* pVarResult, EXCEPINFO*, UINT* puArgErr) {
  if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  const Method* method = nullptr;
  for (const Method& m : methods_) {
    if (m.id == dispIdMember) method = &m;
  }
  if (!method || !(wFlags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  const DISPPARAMS& dp = pDispParams ? *pDispParams : none;
  if (dp.cNamedArgs) return DISP_E_NONAMEDARGS;
  if (dp.cArgs != method->params.size()) return DISP_E_BADPARAMCOUNT;
  if (dp.cArgs && !dp.rgvarg) return E_INVALIDARG;

  std::vector<VARIANT> args(dp.cArgs);
  for (VARIANT& a : args) VariantInit(&a);
  HRESULT hr = S_OK;
  for (UINT i = 0; i < dp.cArgs && SUCCEEDED(hr); ++i) {
    UINT from = dp.cArgs - 1 - i;  // rgvarg holds the last argument first
    VARTYPE want = method->params[i];
    hr = want == VT_VARIANT ? VariantCopy(&args[i], &dp.rgvarg[from])
                            : VariantChangeType(&args[i], &dp.rgvarg[from], 0, want);
    if (FAILED(hr)) {
      if (puArgErr) *puArgErr = from;
      hr = DISP_E_TYPEMISMATCH;
    }
  }
  if (SUCCEEDED(hr)) {
    if (pVarResult) VariantInit(pVarResult);
    hr = method->handler(args.data(), pVarResult);
  }
  for (VARIANT& a : args) VariantClear(&a);
  return hr;
}

void CDispatchSink::AddMethod(DISPID id, LPCWSTR name, std::initializer_list<VARTYPE> params, Handler handler) {
  methods_.push_back({id, name ? name : L"", std::vector<VARTYPE>(params), std::move(handler)});
}

void* CDispatchSink::QueryExtraInterface(REFIID riid) {
  return IsEqualIID(riid, eventIid_) ? static_cast<IDispatch*>(this) : nullptr;
}

}  // namespace zplatform::com
