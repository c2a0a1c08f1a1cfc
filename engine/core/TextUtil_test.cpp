// TextUtil_test.cpp: number texts, splitting, GUID texts and ANSI round trips.
#include "engine/core/TextUtil.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/testing/CStringPrinter.h"

namespace {

TEST(TextUtil, NumberTexts) {
  EXPECT_EQ(CString(L"-5"), IntToString(-5));
  EXPECT_EQ(CString(L"1234567890"), LongToString(1234567890L));
  EXPECT_EQ(CString(L"2.50"), FloatToString(2.5f));
  EXPECT_EQ(CString(L"-0.13"), FloatToString(-0.126f));
}

TEST(TextUtil, StringToInt) {
  const struct {
    const wchar_t* text;
    int value;
  } rows[] = {{L"12abc", 12},      {L"  -42", -42},          {L"+7", 7},
              {L"abc", 0},          {L"", 0},                 {L"- 3", 0},
              {L"\t\n9 1", 9},      {L"99999999999", INT_MAX}, {L"-99999999999", INT_MIN},
              {L"-2147483648", INT_MIN}};
  for (const auto& r : rows) EXPECT_EQ(r.value, StringToInt(r.text)) << CStringA(r.text).GetString();
  EXPECT_EQ(0, StringToInt(nullptr));
}

// The list reader reads UTF-8 views that are not zero-terminated, StringToInt wide texts: one
// reader serves both and must give the same numbers, stopping at the size it is given.
TEST(TextUtil, ReadDecimalAgreesOverCharacterTypes) {
  const struct {
    const char* text;
    size_t size;
    size_t from;
    int value;
  } rows[] = {{"12abc", SIZE_MAX, 0, 12},           {"-42", 3, 0, -42},
              {"+7", 2, 0, 7},                      {"", 0, 0, 0},
              {"- 3", 3, 0, 0},                     {"-", 1, 0, 0},
              {"  9 1", 5, 2, 9},                   {"1234", 2, 0, 12},
              {"-5", 1, 0, 0},                      {"2147483647", 10, 0, INT_MAX},
              {"2147483648", 10, 0, INT_MAX},       {"99999999999999999999", SIZE_MAX, 0, INT_MAX},
              {"-2147483648", 11, 0, INT_MIN},      {"-2147483649", 11, 0, INT_MIN},
              {"\x80\xB9", 2, 0, 0},                {"007x", 4, 0, 7}};
  for (const auto& r : rows) {
    const std::string narrow(r.text);
    const std::wstring wide(narrow.begin(), narrow.end());
    EXPECT_EQ(r.value, ReadDecimal(narrow.c_str(), r.size, r.from)) << r.text;
    EXPECT_EQ(r.value, ReadDecimal(wide.c_str(), r.size, r.from)) << r.text;
  }
}

TEST(TextUtil, SplitByCharKeepsEmptyPieces) {
  const struct {
    const wchar_t* text;
    std::vector<CString> pieces;
  } rows[] = {{L"a--b", {L"a", L"", L"b"}}, {L"abc", {L"abc"}}, {L"", {L""}}, {L"-", {L"", L""}}};
  for (const auto& r : rows) {
    std::vector<CString> got{L"kept"};
    SplitByChar(r.text, L'-', got);
    std::vector<CString> expected{L"kept"};
    expected.insert(expected.end(), r.pieces.begin(), r.pieces.end());
    EXPECT_EQ(expected, got) << CStringA(r.text).GetString();
  }
}

TEST(TextUtil, SplitSkipEmpty) {
  std::vector<CString> got;
  EXPECT_FALSE(SplitSkipEmpty(got, L"", L","));
  EXPECT_TRUE(SplitSkipEmpty(got, L",a,,b,", L","));
  EXPECT_EQ((std::vector<CString>{L"a", L"b"}), got);
}

TEST(TextUtil, GuidTextRoundTrip) {
  const CString text(L"{F6D90F11-9C73-11D3-B32E-00C04F990BB4}");
  GUID g{};
  ASSERT_TRUE(StringToGuid(text, &g));
  EXPECT_EQ(0xF6D90F11u, g.Data1);
  EXPECT_EQ(0x9C73, g.Data2);
  EXPECT_EQ(0xB3, g.Data4[0]);
  EXPECT_EQ(0xB4, g.Data4[7]);
  EXPECT_EQ(text, GuidToString(g));
  GUID lower{};
  ASSERT_TRUE(StringToGuid(L"{f6d90f11-9c73-11d3-b32e-00c04f990bb4}", &lower));
  EXPECT_EQ(g, lower);
}

TEST(TextUtil, StringToGuidRefusals) {
  GUID g = GUID_NULL;
  g.Data1 = 77;
  const wchar_t* refused[] = {L"F6D90F11-9C73-11D3-B32E-00C04F990BB4", L"{F6D90F11-9C73-11D3-B32E-00C04F990BB4",
                              L"{F6D90F11-9C73-11D3-B32E00C04F990BB4}", L"{}"};
  for (const wchar_t* text : refused) EXPECT_FALSE(StringToGuid(text, &g)) << CStringA(text).GetString();
  EXPECT_EQ(77u, g.Data1);
  EXPECT_FALSE(StringToGuid(L"{F6D90F11-9C73-11D3-B32E-00C04F990BB4}", nullptr));
  // Reading stops at the first non-hex character of a group.
  ASSERT_TRUE(StringToGuid(L"{12zz-1-2-0304-0506070809A0}", &g));
  EXPECT_EQ(0x12u, g.Data1);
  EXPECT_EQ(0x03, g.Data4[0]);
  EXPECT_EQ(0x04, g.Data4[1]);
  EXPECT_EQ(0xA0, g.Data4[7]);
}

TEST(TextUtil, AnsiRoundTripsAreExact) {
  const wchar_t* text = L"Caf\u00e9 \u65e5\u672c";
  auto ansi = ToAnsi(text);
  ASSERT_NE(nullptr, ansi);
  EXPECT_STREQ("Caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac", ansi.get());
  auto wide = ToWide(ansi.get());
  EXPECT_STREQ(text, wide.get());
  EXPECT_EQ(CString(text), NarrowToString(ansi.get()));
  EXPECT_TRUE(NarrowToString(nullptr).IsEmpty());
  EXPECT_EQ(nullptr, ToAnsi(nullptr));
  BSTR bstr = NarrowToBstr(ansi.get());
  EXPECT_STREQ(text, bstr);
  EXPECT_EQ(7u, SysStringLen(bstr));
  SysFreeString(bstr);
  EXPECT_EQ(nullptr, NarrowToBstr(nullptr));
}

TEST(TextUtil, EndsWithIsExact) {
  EXPECT_TRUE(EndsWith(L"record.prx", L".prx"));
  EXPECT_FALSE(EndsWith(L"record.PRX", L".prx"));
  EXPECT_FALSE(EndsWith(L"x", L"xx"));
  EXPECT_TRUE(EndsWith(L"x", L""));
}

TEST(TextUtil, Utf16UnitsPairBeyondTheBmpAndReplaceBeyondUnicode) {
  CString text;
  for (wchar_t c : {L'A', static_cast<wchar_t>(0x1F600), static_cast<wchar_t>(0x110000), static_cast<wchar_t>(0xE9)})
    text += c;
  EXPECT_EQ(std::u16string(u"A\xD83D\xDE00\xFFFD\xE9"), ToUtf16Units(text));
  EXPECT_TRUE(ToUtf16Units(L"").empty());
}

}  // namespace
