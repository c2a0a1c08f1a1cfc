// Profile.cpp: a small INI reader.
#include "platform/sys/Profile.h"

#include <cwchar>
#include <cwctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/base/Utf.h"
#include "platform/sys/CodePage_private.h"
#include "platform/sys/Path_private.h"

using namespace zplatform::sys::detail;

namespace {

// Looks up one INI value by reading and decoding the whole file, then scanning it line by line.
// Both public functions go through Lookup, which returns nothing for a null argument, an
// unreadable file or a missing entry, and each then applies its own default. No text is kept
// between calls, so a changed file is seen at the next call. Trim also removes "\r", which lets
// files with CRLF line ends match.
std::wstring Trim(const std::wstring& s) {
  const size_t a = s.find_first_not_of(L" \t\r");
  if (a == std::wstring::npos) return L"";
  return s.substr(a, s.find_last_not_of(L" \t\r") - a + 1);
}

bool SameNoCase(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  return true;
}

std::optional<std::wstring> ReadText(LPCWSTR fileName) {
  std::ifstream in(NativePath(fileName), std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
    // The two mark bytes are left out and the division drops an odd last byte, so bytes[3 + 2 * i]
    // stays within the file.
    std::u16string units((bytes.size() - 2) / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
      units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                       (static_cast<unsigned char>(bytes[3 + 2 * i]) << 8));
    return zplatform::base::Utf16ToWide(units);
  }
  size_t start = bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  return FromUtf8(std::string_view(bytes).substr(start));
}

std::optional<std::wstring> Lookup(LPCWSTR section, LPCWSTR key, LPCWSTR fileName) {
  if (!section || !key || !fileName) return std::nullopt;
  const auto text = ReadText(fileName);
  if (!text) return std::nullopt;
  bool inSection = false;
  size_t pos = 0;
  // pos may equal the size, which yields one empty last line; end + 1 then moves past the size and
  // ends the loop.
  while (pos <= text->size()) {
    size_t end = text->find(L'\n', pos);
    if (end == std::wstring::npos) end = text->size();
    const std::wstring line = Trim(text->substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line[0] == L';') continue;
    if (line[0] == L'[') {
      const size_t close = line.find(L']');
      // For "[Other]" close is 6, so 5 characters from index 1 give "Other". A header without "]"
      // switches matching off until the next header.
      inSection = close != std::wstring::npos && SameNoCase(Trim(line.substr(1, close - 1)), section);
      continue;
    }
    const size_t eq = line.find(L'=');
    // The first match wins. A section that appears twice is searched in both places, as inSection
    // is set anew at each header.
    if (!inSection || eq == std::wstring::npos || !SameNoCase(Trim(line.substr(0, eq)), key)) continue;
    std::wstring value = Trim(line.substr(eq + 1));
    // Quotes go after trimming, so blanks inside them survive. The length check keeps a lone quote
    // from counting as both ends of a pair.
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    return value;
  }
  return std::nullopt;
}

}  // namespace

DWORD GetPrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpDefault, LPWSTR lpReturnedString, DWORD nSize,
                               LPCWSTR lpFileName) {
  if (!lpReturnedString || nSize == 0) return 0;
  // A key with nothing after "=" is found and gives an empty string, not the default.
  const std::wstring value = Lookup(lpAppName, lpKeyName, lpFileName).value_or(lpDefault ? lpDefault : L"");
  // One place is kept for the NUL: "English" with nSize 4 gives n = 3 and "Eng".
  const size_t n = value.size() < nSize ? value.size() : nSize - 1;
  wmemcpy(lpReturnedString, value.data(), n);
  lpReturnedString[n] = L'\0';
  return static_cast<DWORD>(n);
}

UINT GetPrivateProfileIntW(LPCWSTR lpAppName, LPCWSTR lpKeyName, INT nDefault, LPCWSTR lpFileName) {
  const auto value = Lookup(lpAppName, lpKeyName, lpFileName);
  if (!value) return static_cast<UINT>(nDefault);
  // wcstol stops at the first character that doesn't fit, so "42x" gives 42, while a value with no
  // leading number gives 0 and not nDefault. "-1" wraps to 4294967295.
  return static_cast<UINT>(wcstol(value->c_str(), nullptr, 10));
}
