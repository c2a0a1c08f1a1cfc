// TextUtil.h: number texts, decimal text to integer, splitting, GUID texts and ANSI conversions.
// "ANSI" is the system's ANSI code page, UTF-8 here, so round trips are exact. Stateless and
// reentrant; nothing throws.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Guid.h"
#include "platform/base/WinTypes.h"
#include "platform/com/Bstr.h"

// --- numbers ---
CString IntToString(int value);        // "%d"
CString LongToString(long value);      // "%ld"
CString FloatToString(float value);    // "%.02f"
// Optional leading white space and sign, then decimal digits up to the first non-digit; 0 when
// there is no digit. Values beyond the int range are clamped to it.
int StringToInt(LPCWSTR text);
// StringToInt's sign and digits for any character type, from text[i] once past the white space:
// up to the first non-digit or text[size]. A zero-terminated text may give SIZE_MAX as its size.
template <typename Char>
int ReadDecimal(const Char* text, size_t size, size_t i = 0) {
  bool negative = false;
  if (i < size && (text[i] == Char('+') || text[i] == Char('-'))) negative = text[i++] == Char('-');
  constexpr long long kBeyond = static_cast<long long>(INT_MAX) + 1;
  long long value = 0;
  for (; i < size && text[i] >= Char('0') && text[i] <= Char('9'); ++i) {
    value = value * 10 + (text[i] - Char('0'));
    if (value > kBeyond) value = kBeyond;
  }
  if (negative) value = -value;
  return static_cast<int>(value > INT_MAX ? INT_MAX : value);
}

// --- ANSI conversions ---
// The wide text of an ANSI string; empty for null or empty.
CString NarrowToString(LPCSTR text);
// A new zero-terminated ANSI string sized to fit; null for null input. The pointer owns it.
std::unique_ptr<char[]> ToAnsi(LPCWSTR text);
// A new zero-terminated wide string; null for null input. The pointer owns it.
std::unique_ptr<wchar_t[]> ToWide(LPCSTR text);

// The UTF-16 units of a wide text (32-bit here): characters beyond the BMP become surrogate
// pairs, values beyond Unicode become U+FFFD.
std::u16string ToUtf16Units(const CString& text);

// A new automation string of the converted text; null for null input. The caller frees it
// with SysFreeString.
BSTR NarrowToBstr(LPCSTR text);

// --- splitting ---
// Appends every piece between occurrences of the character, empty pieces included, and always
// the last piece: "a--b" at '-' gives "a", "", "b"; an empty text gives one empty piece.
void SplitByChar(const CString& text, wchar_t separator, std::vector<CString>& pieces);
// False for an empty text; otherwise appends the non-empty pieces between occurrences of the
// first character of the separator and returns true.
bool SplitSkipEmpty(std::vector<CString>& pieces, const CString& text, const CString& separator);

// --- GUID texts ---
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hexadecimal.
CString GuidToString(const GUID& guid);
// Reads the braced text back. False when out is null, when the text lacks "{" or "}", or when it
// has fewer than five groups; hexadecimal reading stops at the first non-hex character.
bool StringToGuid(const CString& text, GUID* out);

// --- text tests ---
// True when the text ends with the suffix, compared exactly.
bool EndsWith(const CString& text, const CString& suffix);
