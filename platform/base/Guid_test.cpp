// Guid_test.cpp: GUID text form, parsing, ordering, hashing and random GUIDs.
#include "platform/base/Guid.h"

#include <iterator>
#include <set>
#include <string>
#include <unordered_set>

#include <gtest/gtest.h>

#include "platform/base/WinError.h"

namespace {

// The same GUID is built three ways, from braced text, from fields and from unbraced lower-case
// text, so the parser is checked against values it did not produce.
constexpr GUID kDomDocument = zplatform::base::GuidFromText("{F6D90F11-9C73-11D3-B32E-00C04F990BB4}");
DEFINE_GUID(kDomDocumentFields, 0xF6D90F11, 0x9C73, 0x11D3, 0xB3, 0x2E, 0x00, 0xC0, 0x4F, 0x99, 0x0B, 0xB4);
constexpr GUID kUnbraced = zplatform::base::GuidFromText("f6d90f11-9c73-11d3-b32e-00c04f990bb4");
// A start value that no test text spells; an output still equal to it shows that a failed call
// wrote nothing.
const GUID kPoison = {0xDEADBEEF, 0xDEAD, 0xBEEF, {1, 2, 3, 4, 5, 6, 7, 8}};

}  // namespace

TEST(GuidFromText, MatchesFieldsBracedOrNotAndAnyCase) {
  // Compiles only if the text was parsed at compile time with the right first and last fields.
  static_assert(kDomDocument.Data1 == 0xF6D90F11 && kDomDocument.Data4[7] == 0xB4);
  EXPECT_EQ(kDomDocument, kDomDocumentFields);
  EXPECT_EQ(kDomDocument, kUnbraced);
}

TEST(StringFromGUID2, WritesUpperCaseBracedTextAndReturns39) {
  wchar_t buf[64];
  EXPECT_EQ(StringFromGUID2(kDomDocument, buf, 64), 39);
  EXPECT_STREQ(buf, L"{F6D90F11-9C73-11D3-B32E-00C04F990BB4}");
  // 39 is the smallest size accepted: 38 characters and the terminator.
  EXPECT_EQ(StringFromGUID2(GUID_NULL, buf, 39), 39);
  EXPECT_STREQ(buf, L"{00000000-0000-0000-0000-000000000000}");
}

TEST(StringFromGUID2, ShortBufferReturnsZeroAndKeepsBuffer) {
  wchar_t buf[64] = L"untouched";
  // Room for the characters but not for the terminator.
  EXPECT_EQ(StringFromGUID2(kDomDocument, buf, 38), 0);
  EXPECT_STREQ(buf, L"untouched");
}

TEST(CLSIDFromString, ReadsBracedTextOfEitherCase) {
  CLSID id = kPoison;
  EXPECT_EQ(CLSIDFromString(L"{f6d90f11-9c73-11d3-B32E-00c04f990bb4}", &id), NOERROR);
  EXPECT_EQ(id, kDomDocument);
}

TEST(CLSIDFromString, RejectsMalformedTextAndKeepsOutput) {
  const wchar_t* bad[] = {
      L"F6D90F11-9C73-11D3-B32E-00C04F990BB4",     // no braces
      L"{F6D90F11-9C73-11D3-B32E-00C04F990BB4",    // no closing brace
      L"{F6D90F11-9C73-11D3-B32E-00C04F990BB4}x",  // trailing text
      L"{F6D90F11-9C73-11D3-B32E00C04F990BB4-}",   // dash moved
      L"{G6D90F11-9C73-11D3-B32E-00C04F990BB4}",   // not hex
      L"{F6D90F11-9C73-11D3-B32E-00C04F990BB\u0664}",  // non-ASCII digit
      L"",
      nullptr,  // filled in below
  };
  // A wide character beyond Unicode whose low byte is an ASCII digit is still no digit.
  std::wstring outside = L"{F6D90F11-9C73-11D3-B32E-00C04F990BB4}";
  // Index 1 is the first digit, an F, and 0x46 is 'F'. If the character were cut to its low byte,
  // the text would read as a valid GUID.
  outside[1] = static_cast<wchar_t>(0x80000046);
  // Takes the place of the null entry, so a null text is tested separately after the loop. The
  // pointer stays valid because outside is not changed again.
  bad[std::size(bad) - 1] = outside.c_str();
  for (const wchar_t* text : bad) {
    CLSID id = kPoison;
    // Each text goes through both parsers, which share the rules but report different errors. The
    // cast prints the address instead of the wide text.
    EXPECT_EQ(CLSIDFromString(text, &id), CO_E_CLASSSTRING) << static_cast<const void*>(text);
    EXPECT_EQ(id, kPoison);
    IID iid = kPoison;
    EXPECT_EQ(IIDFromString(text, &iid), E_INVALIDARG);
    EXPECT_EQ(iid, kPoison);
  }
  CLSID id = kPoison;
  EXPECT_EQ(CLSIDFromString(nullptr, &id), CO_E_CLASSSTRING);
  EXPECT_EQ(id, kPoison);
}

TEST(IIDFromString, RoundTripsWithStringFromGUID2) {
  GUID g{};
  ASSERT_EQ(CoCreateGuid(&g), S_OK);
  wchar_t buf[39];
  // The buffer has exactly the size needed, and a random GUID exercises digits that no fixed text
  // covers.
  ASSERT_EQ(StringFromGUID2(g, buf, 39), 39);
  IID back = kPoison;
  EXPECT_EQ(IIDFromString(buf, &back), S_OK);
  EXPECT_EQ(back, g);
}

TEST(CoCreateGuid, GivesDistinctVersion4Guids) {
  std::unordered_set<GUID> seen;
  for (int i = 0; i < 100; ++i) {
    GUID g{};
    ASSERT_EQ(CoCreateGuid(&g), S_OK);
    // The version is the top hex digit of Data3; the variant is the top two bits of Data4[0],
    // which must be 10.
    EXPECT_EQ(g.Data3 >> 12, 4);
    EXPECT_EQ(g.Data4[0] & 0xC0, 0x80);
    // insert reports false for a value already present, which also puts std::hash<GUID> and
    // operator== to use.
    EXPECT_TRUE(seen.insert(g).second);
  }
  EXPECT_EQ(CoCreateGuid(nullptr), E_POINTER);
}

TEST(GuidOrder, OrdersByFieldsForStdMap) {
  GUID a = kDomDocument, b = kDomDocument;
  // Only the last byte differs, 0xB4 against 0xB5, so the comparison has to reach the end of
  // Data4.
  b.Data4[7]++;
  EXPECT_TRUE(a < b);
  EXPECT_FALSE(b < a);
  EXPECT_FALSE(a < a);
  GUID c = a;
  c.Data1 = 1;  // a smaller first field wins over larger later bytes
  EXPECT_TRUE(c < a);
  // The set finds duplicates through operator< alone: four values go in and the second a is
  // dropped.
  std::set<GUID> s{a, b, c, a};
  EXPECT_EQ(s.size(), 3u);
}
