// DecimalText.h: decimal text to integer, as every programme-data reader reads numbers.
// Leading blanks are skipped, an optional sign is taken, reading stops at the first character
// that is not a digit; an empty text gives 0. Stands in for the core utilities' StringToInt,
// which is not in the tree yet.
#pragma once

#include <cstdint>
#include <cwctype>

namespace ZANTITV::PROGRAM {

inline int DecimalTextToInt(const wchar_t* s) {
  if (!s) return 0;
  while (*s == L' ' || *s == L'\t' || *s == L'\r' || *s == L'\n') ++s;
  bool negative = false;
  if (*s == L'-' || *s == L'+') negative = *s++ == L'-';
  int64_t v = 0;
  for (; *s >= L'0' && *s <= L'9'; ++s) {
    v = v * 10 + (*s - L'0');
    if (v > 0x80000000LL) v = 0x80000000LL;  // saturate instead of overflowing
  }
  if (negative) v = -v;
  if (v > 0x7FFFFFFF) v = 0x7FFFFFFF;
  return static_cast<int>(v);
}

}  // namespace ZANTITV::PROGRAM
