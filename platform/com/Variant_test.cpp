// Variant_test.cpp: variant ownership, copies, conversions and one-dimensional safe arrays.
#include "platform/com/Variant.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/com/testing/TestThing.h"

using zplatform::com::testing::CTestThing;

namespace {

// Checks who owns what after copying, clearing and converting variants, and how one-dimensional
// safe arrays are locked, indexed and handed to a variant. The small builders below make source
// values; those holding text own a string, so a test must clear them. Ownership shows in two ways:
// pointers that must differ or match after a copy, and the live count kept by CTestThing. The
// conversion test is driven by a table of sources, target types and expected results.
VARIANT I4(LONG v) {
  VARIANT x;
  VariantInit(&x);
  x.vt = VT_I4;
  x.lVal = v;
  return x;
}

VARIANT R8(double v) {
  VARIANT x;
  VariantInit(&x);
  x.vt = VT_R8;
  x.dblVal = v;
  return x;
}

VARIANT Text(const wchar_t* s) {
  VARIANT x;
  VariantInit(&x);
  x.vt = VT_BSTR;
  x.bstrVal = SysAllocString(s);
  return x;
}

}  // namespace

TEST(VariantCopy, DuplicatesStringsAndReferencesInterfaces) {
  VARIANT s = Text(L"abc"), copy;
  // VariantCopy clears its destination first, so copy must already hold a valid type; an
  // uninitialised one could make it free a garbage pointer.
  VariantInit(&copy);
  ASSERT_EQ(VariantCopy(&copy, &s), S_OK);
  EXPECT_NE(copy.bstrVal, s.bstrVal);
  EXPECT_STREQ(copy.bstrVal, L"abc");
  VARIANT unk;
  VariantInit(&unk);
  unk.vt = VT_UNKNOWN;
  // The object starts with one reference, which unk now owns. The cast picks one of its two
  // IUnknown bases, since a direct conversion would be ambiguous.
  unk.punkVal = static_cast<ITestThing*>(new CTestThing);
  ASSERT_EQ(VariantCopy(&copy, &unk), S_OK);  // clears the string copy first
  EXPECT_EQ(copy.punkVal, unk.punkVal);
  EXPECT_EQ(VariantClear(&unk), S_OK);
  EXPECT_EQ(CTestThing::s_live, 1);  // the copy still holds it
  EXPECT_EQ(VariantClear(&copy), S_OK);
  EXPECT_EQ(CTestThing::s_live, 0);
  EXPECT_EQ(copy.vt, VT_EMPTY);
  VariantClear(&s);
}

TEST(VariantClear, UnknownTypeIsRefusedAndKept) {
  VARIANT v;
  VariantInit(&v);
  // This value has neither the VT_ARRAY nor the VT_BYREF bit and matches no VARENUM entry. The
  // variant owns nothing, so it can be left uncleared.
  v.vt = 0x0FFE;
  EXPECT_EQ(VariantClear(&v), DISP_E_BADVARTYPE);
  EXPECT_EQ(v.vt, 0x0FFE);
  EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
}

TEST(VariantChangeType, ConvertsNumbersBooleansAndText) {
  struct Row {
    VARIANT src;
    VARTYPE to;
    HRESULT hr;
    LONGLONG asInteger;  // compared for integer and boolean results
  } rows[] = {
      {I4(300), VT_UI1, DISP_E_OVERFLOW, 0},
      {I4(-1), VT_UI4, DISP_E_OVERFLOW, 0},
      {I4(255), VT_UI1, S_OK, 255},
      {I4(5), VT_BOOL, S_OK, VARIANT_TRUE},
      {I4(0), VT_BOOL, S_OK, VARIANT_FALSE},
      {Text(L" 42 "), VT_I4, S_OK, 42},
      {Text(L"2.5"), VT_I4, S_OK, 2},  // half to even
      {Text(L"3.5"), VT_I4, S_OK, 4},
      {Text(L"true"), VT_BOOL, S_OK, VARIANT_TRUE},
      {Text(L"True"), VT_I4, DISP_E_TYPEMISMATCH, 0},
      {Text(L"12abc"), VT_I4, DISP_E_TYPEMISMATCH, 0},
      {Text(L""), VT_I4, DISP_E_TYPEMISMATCH, 0},
      {Text(L"99999999999"), VT_I4, DISP_E_OVERFLOW, 0},
      {R8(std::nan("")), VT_I4, DISP_E_OVERFLOW, 0},  // NaN has no integer value
      {R8(std::nan("")), VT_UI8, DISP_E_OVERFLOW, 0},
      {R8(HUGE_VAL), VT_I2, DISP_E_OVERFLOW, 0},
  };
  for (Row& row : rows) {
    // No row expects -77, so finding it afterwards shows that a failed conversion wrote nothing.
    VARIANT out = I4(-77);
    EXPECT_EQ(VariantChangeType(&out, &row.src, 0, row.to), row.hr) << row.to;
    if (SUCCEEDED(row.hr)) {
      EXPECT_EQ(out.vt, row.to);
      // Each result is read through the member of its own width, as a narrower result need not set
      // the remaining bytes of the union. Through boolVal, VARIANT_TRUE widens to -1.
      LONGLONG got = out.lVal;
      if (row.to == VT_UI1) got = out.bVal;
      if (row.to == VT_BOOL) got = out.boolVal;
      EXPECT_EQ(got, row.asInteger);
    } else {
      EXPECT_EQ(out.vt, VT_I4);  // untouched on failure
      EXPECT_EQ(out.lVal, -77);
    }
    VariantClear(&out);
    VariantClear(&row.src);
  }
}

TEST(VariantChangeType, ToTextAndInPlace) {
  VARIANT v = I4(-12);
  // With one variant as source and destination, the number must be read before the string replaces
  // it; v then owns that string.
  ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_BSTR), S_OK);
  EXPECT_STREQ(v.bstrVal, L"-12");
  VariantClear(&v);
  VARIANT b;
  VariantInit(&b);
  b.vt = VT_BOOL;
  b.boolVal = VARIANT_TRUE;
  VARIANT t;
  VariantInit(&t);
  ASSERT_EQ(VariantChangeType(&t, &b, VARIANT_ALPHABOOL, VT_BSTR), S_OK);
  EXPECT_STREQ(t.bstrVal, L"True");
  VariantClear(&t);
}

TEST(SafeArray, VectorOfBytesInAVariant) {
  SAFEARRAY* psa = SafeArrayCreateVector(VT_UI1, 0, 4);
  ASSERT_NE(psa, nullptr);
  BYTE* data = nullptr;
  ASSERT_EQ(SafeArrayAccessData(psa, reinterpret_cast<void**>(&data)), S_OK);
  data[3] = 9;
  // The refused call must leave the array intact, because the rest of the test goes on using it.
  EXPECT_EQ(SafeArrayDestroy(psa), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(SafeArrayUnaccessData(psa), S_OK);
  LONG lo = -1, hi = -1;
  EXPECT_EQ(SafeArrayGetLBound(psa, 1, &lo), S_OK);
  // The upper bound is the lower bound plus the count less one: 0 + 4 - 1 = 3. Index 4 below is
  // therefore the first one outside.
  EXPECT_EQ(SafeArrayGetUBound(psa, 1, &hi), S_OK);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 3);
  EXPECT_EQ(SafeArrayGetUBound(psa, 2, &hi), DISP_E_BADINDEX);
  LONG at = 4;
  BYTE b = 0;
  EXPECT_EQ(SafeArrayGetElement(psa, &at, &b), DISP_E_BADINDEX);
  at = 3;
  EXPECT_EQ(SafeArrayGetElement(psa, &at, &b), S_OK);
  EXPECT_EQ(b, 9);

  VARIANT v, copy;
  VariantInit(&v);
  VariantInit(&copy);
  // From here v owns psa, so VariantClear destroys the array and no SafeArrayDestroy call may
  // follow.
  v.vt = VT_ARRAY | VT_UI1;
  v.parray = psa;
  ASSERT_EQ(VariantCopy(&copy, &v), S_OK);
  EXPECT_NE(copy.parray, psa);
  VARTYPE vt = 0;
  EXPECT_EQ(SafeArrayGetVartype(copy.parray, &vt), S_OK);
  EXPECT_EQ(vt, VT_UI1);
  EXPECT_EQ(VariantClear(&copy), S_OK);
  EXPECT_EQ(VariantClear(&v), S_OK);
  SAFEARRAYBOUND two[2] = {{2, 0}, {2, 0}};
  EXPECT_EQ(SafeArrayCreate(VT_I4, 2, two), nullptr);
  EXPECT_EQ(SafeArrayCreateVector(VT_BSTR, 0, 1), nullptr);
}
