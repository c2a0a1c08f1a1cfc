// StringFold.cpp: composing and decomposing over the table in StringFoldTable.cpp.
#include "platform/sys/StringFold.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "platform/sys/StringFold_private.h"

using namespace zplatform::sys::detail;

namespace {

// Finds the pair by binary search, which relies on the table being sorted by base, then mark. *out
// is written only on success and base is passed by value, so the caller may hand in the same
// variable for both.
bool Compose(wchar_t base, wchar_t mark, wchar_t* out) {
  const Composition key{static_cast<uint16_t>(base), static_cast<uint16_t>(mark), 0};
  // The key holds 16 bits, so a wider value would be cut to a different character: 0x10065 would
  // look up as 0x0065, the letter e.
  if (base > 0xFFFF || mark > 0xFFFF) return false;
  const Composition* end = kCompositions + kCompositionCount;
  const Composition* it = std::lower_bound(kCompositions, end, key, [](const Composition& a, const Composition& b) {
    return a.base != b.base ? a.base < b.base : a.mark < b.mark;
  });
  if (it == end || it->base != key.base || it->mark != key.mark) return false;
  *out = static_cast<wchar_t>(it->composed);
  return true;
}

// Scans the whole table because it is not sorted by the composed character. Recursing on the base
// before appending the mark puts the innermost mark first: U+1EAD gives a, U+0323, U+0302.
void Decompose(wchar_t c, std::wstring& out) {
  for (size_t i = 0; i < kCompositionCount; ++i)
    if (kCompositions[i].composed == static_cast<uint16_t>(c) && c <= 0xFFFF) {
      Decompose(static_cast<wchar_t>(kCompositions[i].base), out);
      out += static_cast<wchar_t>(kCompositions[i].mark);
      return;
    }
  out += c;
}

}  // namespace

int FoldStringW(DWORD dwMapFlags, LPCWSTR lpSrcStr, int cchSrc, LPWSTR lpDestStr, int cchDest) {
  if (!lpSrcStr || cchSrc == 0 || cchSrc < -1 || cchDest < 0 || (cchDest > 0 && !lpDestStr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (dwMapFlags != MAP_PRECOMPOSED && dwMapFlags != MAP_COMPOSITE) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  // With -1 the NUL is folded like any other character and counts in the result; with an explicit
  // length no terminator is added.
  const size_t n = cchSrc == -1 ? wcslen(lpSrcStr) + 1 : static_cast<size_t>(cchSrc);
  std::wstring out;
  if (dwMapFlags == MAP_PRECOMPOSED) {
    for (size_t i = 0; i < n; ++i) {
      // c grows while marks keep joining: a with U+0323 becomes U+1EA1, and that with U+0302
      // becomes U+1EAD. The first character that doesn't join starts the next round.
      wchar_t c = lpSrcStr[i];
      while (i + 1 < n && Compose(c, lpSrcStr[i + 1], &c)) ++i;
      out += c;
    }
  } else {
    for (size_t i = 0; i < n; ++i) Decompose(lpSrcStr[i], out);
  }
  if (cchDest == 0) return static_cast<int>(out.size());
  if (out.size() > static_cast<size_t>(cchDest)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // NOLINTNEXTLINE(bugprone-not-null-terminated-result): the input's terminator, when counted, comes along
  wmemcpy(lpDestStr, out.data(), out.size());
  return static_cast<int>(out.size());
}
