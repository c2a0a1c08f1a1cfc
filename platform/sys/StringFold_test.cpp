// StringFold_test.cpp: FoldStringW composes the way guide titles need it.
#include "platform/sys/StringFold.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Asks for the length first, then converts into a buffer of exactly that size, so both calls must
// agree on n. The input needs at least one character, since a source length of 0 is refused.
std::wstring Fold(DWORD flags, const std::wstring& in) {
  const int n = FoldStringW(flags, in.c_str(), static_cast<int>(in.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'?');
  EXPECT_EQ(FoldStringW(flags, in.c_str(), static_cast<int>(in.size()), out.data(), n), n);
  return out;
}

TEST(FoldStringW, PrecomposedJoinsMarksToTheirBase) {
  struct Row { std::wstring in, out; };
  const Row rows[] = {
      {L"Cafe\u0301", L"Caf\u00e9"},
      {L"U\u0308ber A\u030a", L"\u00dcber \u00c5"},
      {L"a\u0323\u0302", L"\u1ead"},       // two marks: dot below, then circumflex
      {L"plain", L"plain"},
      {L"\u0301lead", L"\u0301lead"},      // a mark with no base stays
  };
  for (const Row& r : rows) EXPECT_EQ(Fold(MAP_PRECOMPOSED, r.in), r.out);
  EXPECT_EQ(Fold(MAP_COMPOSITE, L"\u00e9"), L"e\u0301");
}

TEST(FoldStringW, LengthFirstThenConvertAndErrors) {
  // Three characters go in, e, the mark and the NUL; the first two join, which leaves 2.
  EXPECT_EQ(FoldStringW(MAP_PRECOMPOSED, L"e\u0301", -1, nullptr, 0), 2);  // with the NUL
  WCHAR small[1] = {L'z'};
  // Two characters don't fit into one, so the call fails before anything is copied.
  EXPECT_EQ(FoldStringW(MAP_PRECOMPOSED, L"ab", 2, small, 1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(FoldStringW(MAP_FOLDDIGITS, L"1", 1, small, 1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
}

}  // namespace
