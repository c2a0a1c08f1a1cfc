// CString_test.cpp: the class library's string behaviour that callers rely on.
#include "platform/base/CString.h"

#include <gtest/gtest.h>

namespace {

// Pins down the CString behaviour that callers depend on: printf-style formatting, UTF-8
// conversion, searching, editing in place, tokenizing and direct buffer access. Fmt sends variadic
// arguments through FormatV and returns the result, so a wide formatting check fits in one
// comparison. The tests build their own strings and share no state.
CString Fmt(const wchar_t* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  CString s;
  s.FormatV(fmt, ap);
  va_end(ap);
  return s;
}

}  // namespace

TEST(CStringFormat, WideStringsAndNumbers) {
  EXPECT_EQ(Fmt(L"%s|%5s|%-5s|", L"ab", L"cd", L"ef"), L"ab|   cd|ef   |");
  // In a wide format %S takes a narrow string, while %hs and %ls state the width themselves.
  EXPECT_EQ(Fmt(L"%S|%hs|%ls", "narrow", "also", L"wide"), L"narrow|also|wide");
  EXPECT_EQ(Fmt(L"%d %u %x %X %05d %-3d|", -5, 7u, 255u, 255u, 42, 1), L"-5 7 ff FF 00042 1  |");
  EXPECT_EQ(Fmt(L"%I64d %I64u %lld", static_cast<long long>(-1) << 40, 1ull << 63, 3ll), L"-1099511627776 9223372036854775808 3");
  EXPECT_EQ(Fmt(L"%.2f %c %%", 3.14159, L'Z'), L"3.14 Z %");
  // Each * takes an int argument ahead of its value: width 4 for the 7, then precision 2, which
  // cuts abc to ab.
  EXPECT_EQ(Fmt(L"%*d|%.*s", 4, 7, 2, L"abc"), L"   7|ab");
  EXPECT_EQ(Fmt(L"%s", L"caf\u00e9 \u65e5\u672c"), L"caf\u00e9 \u65e5\u672c");
  EXPECT_EQ(Fmt(L"%S", "caf\xc3\xa9"), L"caf\u00e9");
}

TEST(CStringFormat, NarrowStringUsesNarrowS) {
  CStringA a;
  // In a narrow format the roles swap: %s is narrow and %S is wide, converted to UTF-8.
  a.Format("%s-%S-%d", "x", L"\u00e9", 3);
  EXPECT_STREQ(a.GetString(), "x-\xc3\xa9-3");
}

TEST(CString, ConvertsUtf8BothWaysAndReplacesBadBytes) {
  CString w("gr\xc3\xbc\xc3\x9f");
  EXPECT_EQ(w, L"gr\u00fc\u00df");
  CStringA back(w);
  EXPECT_STREQ(back, "gr\xc3\xbc\xc3\x9f");
  // The literal is split because b is a hex digit and would otherwise join the \xff escape.
  EXPECT_EQ(CString("a\xff" "b"), L"a\uFFFDb");
}

TEST(CString, SearchAndExtractClampLikeTheClassLibrary) {
  CString s(L"Hello World");
  EXPECT_EQ(s.Find(L'o'), 4);
  EXPECT_EQ(s.Find(L'o', 5), 7);
  EXPECT_EQ(s.Find(L"World"), 6);
  EXPECT_EQ(s.Find(L"x"), -1);
  EXPECT_EQ(s.Find(L"o", 99), -1);
  EXPECT_EQ(s.ReverseFind(L'o'), 7);
  EXPECT_EQ(s.FindOneOf(L"dW"), 6);
  EXPECT_EQ(s.Left(5), L"Hello");
  EXPECT_EQ(s.Left(99), s);
  EXPECT_EQ(s.Right(5), L"World");
  EXPECT_EQ(s.Right(-1), L"");
  EXPECT_EQ(s.Mid(6), L"World");
  EXPECT_EQ(s.Mid(6, 99), L"World");
  EXPECT_EQ(s.Mid(99), L"");
  // A negative start is clamped to 0 without shortening the count, so two characters still come
  // back.
  EXPECT_EQ(s.Mid(-3, 2), L"He");
  EXPECT_EQ(s.SpanIncluding(L"Hel"), L"Hell");
  EXPECT_EQ(s.SpanExcluding(L" "), L"Hello");
}

TEST(CString, ModifiesInPlace) {
  CString s(L"  a,b,,c  ");
  s.Trim();
  EXPECT_EQ(s, L"a,b,,c");
  EXPECT_EQ(s.Replace(L",", L";;"), 3);
  EXPECT_EQ(s, L"a;;b;;;;c");
  // Three commas became two semicolons each, hence six removals.
  EXPECT_EQ(s.Remove(L';'), 6);
  EXPECT_EQ(s, L"abc");
  s.Insert(1, L"XY");
  EXPECT_EQ(s, L"aXYbc");
  s.Delete(1, 2);
  EXPECT_EQ(s, L"abc");
  s.MakeUpper();
  EXPECT_EQ(s, L"ABC");
  CString u(L"\u00e4\u00f6");
  u.MakeUpper();
  EXPECT_EQ(u, L"\u00c4\u00d6");
  EXPECT_EQ(CString(L"Abc").CompareNoCase(L"aBC"), 0);
  EXPECT_LT(CString(L"abc").CompareNoCase(L"abd"), 0);
  CString t(L"xxhixx");
  EXPECT_EQ(t.Trim(L'x'), L"hi");
}

TEST(CString, TokenizeWalksAndEnds) {
  CString s(L"%a%%b c%");
  int pos = 0;
  EXPECT_EQ(s.Tokenize(L"% ", pos), L"a");
  EXPECT_EQ(s.Tokenize(L"% ", pos), L"b");
  EXPECT_EQ(s.Tokenize(L"% ", pos), L"c");
  // The run %% gave no empty token, so an empty result together with pos -1 marks the end.
  EXPECT_EQ(s.Tokenize(L"% ", pos), L"");
  EXPECT_EQ(pos, -1);
}

TEST(CString, BufferReleaseStopsAtFirstNul) {
  CString s;
  wchar_t* p = s.GetBuffer(10);
  wcscpy(p, L"abc");
  s.ReleaseBuffer();
  EXPECT_EQ(s.GetLength(), 3);
  p = s.GetBuffer(0);
  p[1] = 0;
  // An explicit length is taken as given, even though a NUL now sits at index 1.
  s.ReleaseBuffer(2);
  EXPECT_EQ(s.GetLength(), 2);
}
