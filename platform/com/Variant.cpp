// Variant.cpp: variant lifetime, copying and conversion, and one-dimensional safe arrays.
#include "platform/com/Variant.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>
#include <string>

#include "platform/com/Dispatch.h"

namespace {

// --- safe-array element types ---
ULONG ElementSize(VARTYPE vt) {
  switch (vt) {
    case VT_I1:
    case VT_UI1: return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL: return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR: return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_DATE: return 8;
    default: return 0;
  }
}

// The element type is kept in fFeatures' high byte, which our arrays do not otherwise use.
VARTYPE StoredType(const SAFEARRAY* psa) { return static_cast<VARTYPE>(psa->fFeatures >> 8); }

bool IsInterface(VARTYPE vt) { return vt == VT_UNKNOWN || vt == VT_DISPATCH; }

// --- conversion ---
bool KnownScalar(VARTYPE vt) {
  return vt == VT_EMPTY || vt == VT_NULL || vt == VT_BSTR || vt == VT_BOOL || ElementSize(vt) != 0;
}

// The variant's numeric value as a double, and whether it is integral and exact that way.
bool NumberOf(const VARIANT& v, long double* out) {
  switch (v.vt) {
    case VT_EMPTY: *out = 0; return true;
    case VT_I1: *out = v.cVal; return true;
    case VT_UI1: *out = v.bVal; return true;
    case VT_I2: *out = v.iVal; return true;
    case VT_UI2: *out = v.uiVal; return true;
    case VT_BOOL: *out = v.boolVal ? -1 : 0; return true;
    case VT_I4: *out = v.lVal; return true;
    case VT_INT: *out = v.intVal; return true;
    case VT_ERROR: *out = v.scode; return true;
    case VT_UI4: *out = v.ulVal; return true;
    case VT_UINT: *out = v.uintVal; return true;
    case VT_I8: *out = static_cast<long double>(v.llVal); return true;
    case VT_UI8: *out = static_cast<long double>(v.ullVal); return true;
    case VT_R4: *out = v.fltVal; return true;
    case VT_R8: *out = v.dblVal; return true;
    case VT_DATE: *out = v.date; return true;
    default: return false;
  }
}

HRESULT ParseText(BSTR text, long double* out, bool* isBool) {
  *isBool = false;
  std::wstring s = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
  size_t a = s.find_first_not_of(L" \t"), b = s.find_last_not_of(L" \t");
  s = a == std::wstring::npos ? std::wstring() : s.substr(a, b - a + 1);
  if (wcscasecmp(s.c_str(), L"True") == 0 || wcscasecmp(s.c_str(), L"False") == 0) {
    *out = wcscasecmp(s.c_str(), L"True") == 0 ? -1 : 0;
    *isBool = true;
    return S_OK;
  }
  if (s.empty()) return DISP_E_TYPEMISMATCH;
  wchar_t* end = nullptr;
  errno = 0;
  long double v = std::wcstold(s.c_str(), &end);
  if (end != s.c_str() + s.size() || std::isnan(v)) return DISP_E_TYPEMISMATCH;
  if (errno == ERANGE) return DISP_E_OVERFLOW;
  *out = v;
  return S_OK;
}

// Integers round half to even, as the automation conversions do; NaN overflows like infinity.
template <typename T>
HRESULT ToInteger(long double v, T* out) {
  long double r = std::nearbyint(v);
  if (std::isnan(r) || r < static_cast<long double>(std::numeric_limits<T>::min()) ||
      r > static_cast<long double>(std::numeric_limits<T>::max())) {
    return DISP_E_OVERFLOW;
  }
  *out = static_cast<T>(r);
  return S_OK;
}

HRESULT FromNumber(long double v, VARTYPE vt, VARIANT* out) {
  VariantInit(out);
  out->vt = vt;
  switch (vt) {
    case VT_I1: return ToInteger(v, &out->cVal);
    case VT_UI1: return ToInteger(v, &out->bVal);
    case VT_I2: return ToInteger(v, &out->iVal);
    case VT_UI2: return ToInteger(v, &out->uiVal);
    case VT_I4: return ToInteger(v, &out->lVal);
    case VT_INT: return ToInteger(v, &out->intVal);
    case VT_ERROR: return ToInteger(v, &out->scode);
    case VT_UI4: return ToInteger(v, &out->ulVal);
    case VT_UINT: return ToInteger(v, &out->uintVal);
    case VT_I8: return ToInteger(v, &out->llVal);
    case VT_UI8: return ToInteger(v, &out->ullVal);
    case VT_BOOL: out->boolVal = v != 0 ? VARIANT_TRUE : VARIANT_FALSE; return S_OK;
    case VT_R4:
      if (std::fabs(v) > std::numeric_limits<float>::max() && !std::isinf(v)) return DISP_E_OVERFLOW;
      out->fltVal = static_cast<float>(v);
      return S_OK;
    case VT_R8: out->dblVal = static_cast<double>(v); return S_OK;
    case VT_DATE: out->date = static_cast<double>(v); return S_OK;
    default: return DISP_E_TYPEMISMATCH;
  }
}

HRESULT ToText(const VARIANT& v, USHORT wFlags, VARIANT* out) {
  std::wstring text;
  wchar_t buf[64];
  switch (v.vt) {
    case VT_EMPTY: break;
    case VT_BOOL:
      text = (wFlags & VARIANT_ALPHABOOL) ? (v.boolVal ? L"True" : L"False") : (v.boolVal ? L"-1" : L"0");
      break;
    case VT_R4:
      swprintf(buf, 64, L"%.7G", static_cast<double>(v.fltVal));
      text = buf;
      break;
    case VT_R8:
      swprintf(buf, 64, L"%.15G", v.dblVal);
      text = buf;
      break;
    case VT_UI8:
      swprintf(buf, 64, L"%llu", static_cast<unsigned long long>(v.ullVal));
      text = buf;
      break;
    case VT_DATE: return DISP_E_TYPEMISMATCH;
    default: {
      long double n = 0;
      if (!NumberOf(v, &n)) return DISP_E_TYPEMISMATCH;
      swprintf(buf, 64, L"%lld", static_cast<long long>(n));
      text = buf;
    }
  }
  BSTR b = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  if (!b) return E_OUTOFMEMORY;
  VariantInit(out);
  out->vt = VT_BSTR;
  out->bstrVal = b;
  return S_OK;
}

}  // namespace

// --- variants ---
void VariantInit(VARIANTARG* pvarg) {
  if (!pvarg) return;
  std::memset(pvarg, 0, sizeof *pvarg);
  pvarg->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANTARG* pvarg) {
  if (!pvarg) return E_INVALIDARG;
  VARTYPE vt = pvarg->vt;
  if (vt & VT_BYREF) {
    // the value is not ours
  } else if (vt & VT_ARRAY) {
    HRESULT hr = SafeArrayDestroy(pvarg->parray);
    if (FAILED(hr)) return hr;
  } else if (vt == VT_BSTR) {
    SysFreeString(pvarg->bstrVal);
  } else if (IsInterface(vt)) {
    if (pvarg->punkVal) pvarg->punkVal->Release();
  } else if (!KnownScalar(vt)) {
    return DISP_E_BADVARTYPE;
  }
  VariantInit(pvarg);
  return S_OK;
}

HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc) {
  if (!pvargDest || !pvargSrc) return E_INVALIDARG;
  if (pvargDest == pvargSrc) return S_OK;
  VARIANT copy = *pvargSrc;
  VARTYPE vt = pvargSrc->vt;
  if (vt & VT_BYREF) {
    // pointer copied as it stands
  } else if (vt & VT_ARRAY) {
    HRESULT hr = SafeArrayCopy(pvargSrc->parray, &copy.parray);
    if (FAILED(hr)) return hr;
  } else if (vt == VT_BSTR) {
    if (pvargSrc->bstrVal) {
      copy.bstrVal = SysAllocStringLen(pvargSrc->bstrVal, SysStringLen(pvargSrc->bstrVal));
      if (!copy.bstrVal) return E_OUTOFMEMORY;
    }
  } else if (IsInterface(vt)) {
    if (copy.punkVal) copy.punkVal->AddRef();
  } else if (!KnownScalar(vt)) {
    return DISP_E_BADVARTYPE;
  }
  HRESULT hr = VariantClear(pvargDest);
  if (FAILED(hr)) {
    VariantClear(&copy);
    return hr;
  }
  *pvargDest = copy;
  return S_OK;
}

HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt) {
  if (!pvargDest || !pvarSrc) return E_INVALIDARG;
  VARIANT result;
  VariantInit(&result);
  HRESULT hr = S_OK;
  if (pvarSrc->vt == vt) {
    hr = VariantCopy(&result, pvarSrc);
  } else if ((pvarSrc->vt | vt) & (VT_ARRAY | VT_BYREF) || IsInterface(pvarSrc->vt) || IsInterface(vt) ||
             pvarSrc->vt == VT_NULL) {
    hr = DISP_E_TYPEMISMATCH;
  } else if (vt == VT_EMPTY) {
    hr = S_OK;
  } else if (vt == VT_BSTR) {
    hr = ToText(*pvarSrc, wFlags, &result);
  } else {
    long double n = 0;
    bool isBool = false;
    if (pvarSrc->vt == VT_BSTR) {
      hr = ParseText(pvarSrc->bstrVal, &n, &isBool);
      if (SUCCEEDED(hr) && isBool && vt != VT_BOOL) hr = DISP_E_TYPEMISMATCH;  // "True" is no number
    } else if (!NumberOf(*pvarSrc, &n)) {
      hr = DISP_E_TYPEMISMATCH;
    }
    if (SUCCEEDED(hr)) hr = FromNumber(n, vt, &result);
  }
  if (FAILED(hr)) {
    VariantClear(&result);
    return hr;
  }
  if (pvargDest == pvarSrc) {
    VariantClear(pvargDest);
  } else {
    hr = VariantClear(pvargDest);
    if (FAILED(hr)) {
      VariantClear(&result);
      return hr;
    }
  }
  *pvargDest = result;
  return S_OK;
}

// --- safe arrays ---
SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound) {
  ULONG size = ElementSize(vt);
  if (cDims != 1 || !rgsabound || size == 0) return nullptr;
  ULONG count = rgsabound[0].cElements;
  if (count > std::numeric_limits<UINT>::max() / size) return nullptr;
  auto* psa = static_cast<SAFEARRAY*>(std::calloc(1, sizeof(SAFEARRAY)));
  if (!psa) return nullptr;
  psa->pvData = std::calloc(count ? count : 1, size);
  if (!psa->pvData) {
    std::free(psa);
    return nullptr;
  }
  psa->cDims = 1;
  psa->fFeatures = static_cast<USHORT>(vt << 8);
  psa->cbElements = size;
  psa->rgsabound[0] = rgsabound[0];
  return psa;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements) {
  SAFEARRAYBOUND bound = {cElements, lLbound};
  return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa) {
  if (!psa) return S_OK;
  if (psa->cLocks) return DISP_E_ARRAYISLOCKED;
  std::free(psa->pvData);
  std::free(psa);
  return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData) {
  if (!psa || !ppvData) return E_INVALIDARG;
  ++psa->cLocks;
  *ppvData = psa->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* psa) {
  if (!psa) return E_INVALIDARG;
  if (psa->cLocks == 0) return E_UNEXPECTED;
  --psa->cLocks;
  return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut) {
  if (!ppsaOut) return E_INVALIDARG;
  *ppsaOut = nullptr;
  if (!psa) return S_OK;
  SAFEARRAY* copy = SafeArrayCreate(StoredType(psa), 1, psa->rgsabound);
  if (!copy) return E_OUTOFMEMORY;
  std::memcpy(copy->pvData, psa->pvData, static_cast<size_t>(psa->rgsabound[0].cElements) * psa->cbElements);
  *ppsaOut = copy;
  return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* psa) { return psa ? psa->cDims : 0; }
UINT SafeArrayGetElemsize(SAFEARRAY* psa) { return psa ? psa->cbElements : 0; }

HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt) {
  if (!psa || !pvt) return E_INVALIDARG;
  *pvt = StoredType(psa);
  return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound) {
  if (!psa || !plLbound) return E_INVALIDARG;
  if (nDim != 1) return DISP_E_BADINDEX;
  *plLbound = psa->rgsabound[0].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound) {
  if (!psa || !plUbound) return E_INVALIDARG;
  if (nDim != 1) return DISP_E_BADINDEX;
  *plUbound = static_cast<LONG>(psa->rgsabound[0].lLbound + static_cast<LONGLONG>(psa->rgsabound[0].cElements) - 1);
  return S_OK;
}

namespace {
BYTE* ElementAt(SAFEARRAY* psa, const LONG* rgIndices) {
  LONGLONG i = static_cast<LONGLONG>(rgIndices[0]) - psa->rgsabound[0].lLbound;
  if (i < 0 || i >= static_cast<LONGLONG>(psa->rgsabound[0].cElements)) return nullptr;
  return static_cast<BYTE*>(psa->pvData) + i * psa->cbElements;
}
}  // namespace

HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv) {
  if (!psa || !rgIndices || !pv) return E_INVALIDARG;
  BYTE* at = ElementAt(psa, rgIndices);
  if (!at) return DISP_E_BADINDEX;
  std::memcpy(pv, at, psa->cbElements);
  return S_OK;
}

HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv) {
  if (!psa || !rgIndices || !pv) return E_INVALIDARG;
  BYTE* at = ElementAt(psa, rgIndices);
  if (!at) return DISP_E_BADINDEX;
  std::memcpy(at, pv, psa->cbElements);
  return S_OK;
}
