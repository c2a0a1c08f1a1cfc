// Variant.h: automation values and one-dimensional safe arrays.
// Stands in for VARIANT, VariantInit, VariantClear, VariantCopy, VariantChangeType and the
// SafeArray calls of oleauto.h. Backed by a plain struct; safe-array data by malloc.
// Differs from Windows: VARIANT has no DECIMAL overlay and no VT_RECORD; safe arrays have one
// dimension and elements of fixed-size number types only (VT_I1 ... VT_R8, VT_BOOL, VT_DATE,
// VT_ERROR); VariantChangeType converts numbers, booleans and number text in the C locale,
// and refuses dates to and from text (DISP_E_TYPEMISMATCH).
#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

struct IDispatch;

typedef unsigned short VARTYPE;
typedef short VARIANT_BOOL;
typedef double DATE;
typedef LONG SCODE;
#define VARIANT_TRUE (static_cast<VARIANT_BOOL>(-1))
#define VARIANT_FALSE (static_cast<VARIANT_BOOL>(0))

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_VOID = 24,
  VT_HRESULT = 25,
  VT_LPSTR = 30,   // property values only; not a VARIANT type
  VT_LPWSTR = 31,  // property values only; not a VARIANT type
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0x0FFF,
};

struct SAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
};

struct SAFEARRAY {
  USHORT cDims;
  USHORT fFeatures;
  ULONG cbElements;
  ULONG cLocks;
  PVOID pvData;
  SAFEARRAYBOUND rgsabound[1];
};
typedef SAFEARRAY* LPSAFEARRAY;

struct VARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    LONGLONG llVal;
    LONG lVal;
    BYTE bVal;
    SHORT iVal;
    FLOAT fltVal;
    DOUBLE dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    DATE date;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    SAFEARRAY* parray;
    CHAR cVal;
    USHORT uiVal;
    ULONG ulVal;
    ULONGLONG ullVal;
    INT intVal;
    UINT uintVal;
    PVOID byref;  // VT_BYREF: the value lives elsewhere and is not owned
    BYTE* pbVal;
    LONG* plVal;
    BSTR* pbstrVal;
    VARIANT* pvarVal;
  };
};
typedef VARIANT VARIANTARG;
typedef VARIANT* LPVARIANT;

// Sets VT_EMPTY without freeing anything.
void VariantInit(VARIANTARG* pvarg);
// Frees what the variant owns (string, array, interface reference) and sets VT_EMPTY;
// DISP_E_BADVARTYPE, with the variant kept, for a type it does not know.
HRESULT VariantClear(VARIANTARG* pvarg);
// Clears the destination, then copies: strings and arrays are duplicated, interfaces get a
// reference, VT_BYREF values copy the pointer.
HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc);
// VARIANT_ALPHABOOL: booleans to and from the texts "True" and "False".
#define VARIANT_NOVALUEPROP 0x1
#define VARIANT_ALPHABOOL 0x2
// Converts a number, boolean or number text; DISP_E_OVERFLOW when the value does not fit,
// DISP_E_TYPEMISMATCH when it cannot convert; the destination is untouched on failure. Source
// and destination may be the same variant.
HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt);

// --- safe arrays ---
// Null for more than one dimension, an element type that is not a fixed-size number, or out
// of memory. Elements start zeroed.
SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound);
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements);
// DISP_E_ARRAYISLOCKED while data is accessed; null is allowed.
HRESULT SafeArrayDestroy(SAFEARRAY* psa);
HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData);
HRESULT SafeArrayUnaccessData(SAFEARRAY* psa);
HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut);
UINT SafeArrayGetDim(SAFEARRAY* psa);
UINT SafeArrayGetElemsize(SAFEARRAY* psa);
HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt);
// DISP_E_BADINDEX for a dimension other than 1.
HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound);
HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound);
// One element by its index (counted from the lower bound); DISP_E_BADINDEX when outside.
HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv);
HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv);
