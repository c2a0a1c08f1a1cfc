// CodePage_test.cpp: conformance of MultiByteToWideChar and WideCharToMultiByte on the UTF-8 pages.
#include "platform/sys/CodePage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Checks both conversions against fixed byte sequences, covering good text, replaced characters,
// the strict flags, length queries and short buffers. Return values are compared along with the
// last error, since 0 alone doesn't tell which failure occurred. The rows with bad sequences
// expect one U+FFFD for each rejected byte, so the three bytes of an encoded surrogate give three.
TEST(MultiByteToWideChar, DecodesAndReplacesBadSequences) {
  struct Row {
    const char* text;  // converted with its terminator
    const wchar_t* wide;
    bool bad;  // holds a sequence UTF-8 does not allow
  } rows[] = {
      {"caf\xc3\xa9", L"caf\u00e9", false},
      {"\xf0\x9f\x98\x80!", L"\U0001F600!", false},
      {"a\xff" "b", L"a\uFFFDb", true},
      {"\xc0\xaf", L"\uFFFD\uFFFD", true},          // overlong
      {"\xed\xa0\x80", L"\uFFFD\uFFFD\uFFFD", true},  // a surrogate
      {"\xe2\x82", L"\uFFFD\uFFFD", true},          // cut short
  };
  for (const Row& r : rows) {
    WCHAR buf[16];
    // Input length -1 converts the terminator too, so the expected string must carry its own NUL
    // for both size and content to match.
    const std::wstring want = std::wstring(r.wide) + L'\0';
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, r.text, -1, nullptr, 0), static_cast<int>(want.size())) << r.text;
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, r.text, -1, buf, 16), static_cast<int>(want.size())) << r.text;
    EXPECT_EQ(std::wstring(buf, want.size()), want) << r.text;
    // Cleared so that an error left by an earlier row can't pass for this one; a valid row must
    // leave it at 0.
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, r.text, -1, buf, 16), r.bad ? 0 : static_cast<int>(want.size()));
    EXPECT_EQ(GetLastError(), r.bad ? ERROR_NO_UNICODE_TRANSLATION : 0u) << r.text;
  }
}

TEST(MultiByteToWideChar, ShortBufferAndBadArgumentsFail) {
  WCHAR buf[4] = {L'x', L'x', L'x', L'x'};
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abcdef", 6, buf, 3), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  // The failed call above may have left part of its result here, so the marker is put back before
  // the next check.
  buf[2] = L'x';
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab", 2, buf, 4), 2);  // no terminator asked for, none written
  EXPECT_EQ(buf[2], L'x');
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "ab", 2, buf, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, nullptr, 2, buf, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab", 0, buf, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(WideCharToMultiByte, EncodesAndUsesTheDefaultForLoneSurrogates) {
  char buf[32];
  // Starts as TRUE so that the EXPECT_FALSE below proves the call cleared it.
  BOOL used = TRUE;
  // 3 bytes for "caf", 2 for U+00E9, 4 for U+1F600 and 1 for the terminator make 10.
  ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"caf\u00e9\U0001F600", -1, buf, 32, nullptr, &used), 10);
  EXPECT_STREQ(buf, "caf\xc3\xa9\xf0\x9f\x98\x80");
  EXPECT_FALSE(used);
  const wchar_t lone[] = {L'a', static_cast<wchar_t>(0xD800), L'b', 0};
  ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, lone, -1, buf, 32, nullptr, &used), 4);
  EXPECT_STREQ(buf, "a?b");
  EXPECT_TRUE(used);
  ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, lone, -1, buf, 32, "#", nullptr), 4);
  EXPECT_STREQ(buf, "a#b");
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, -1, buf, 32, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u00e9\u00e9", 2, nullptr, 0, nullptr, nullptr), 4);
  std::memset(buf, 'x', sizeof buf);
  // Two characters of 2 bytes each need 4, one more than the 3 offered.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u00e9\u00e9", 2, buf, 3, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

}  // namespace
