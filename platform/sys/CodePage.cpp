// CodePage.cpp: UTF-8 standing in for every narrow code page.
#include "platform/sys/CodePage.h"

#include <cstring>
#include <string>

#include "platform/sys/CodePage_private.h"

namespace zplatform::sys::detail {
namespace {

bool IsUtf8Page(UINT cp) { return cp == CP_ACP || cp == CP_OEMCP || cp == CP_THREAD_ACP || cp == CP_UTF8; }

// Decodes one code point from s[i..n); advances i. Returns -1 for an invalid sequence (i moves
// past the first byte only, so decoding resynchronises).
long DecodeOne(const unsigned char* s, size_t n, size_t& i) {
  const unsigned char c = s[i];
  if (c < 0x80) {
    ++i;
    return c;
  }
  int len;
  long cp;
  long min;
  if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; min = 0x80; }
  else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; min = 0x800; }
  else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; min = 0x10000; }
  else { ++i; return -1; }
  if (i + len > n) { ++i; return -1; }
  for (int k = 1; k < len; ++k) {
    if ((s[i + k] & 0xC0) != 0x80) { ++i; return -1; }
    cp = (cp << 6) | (s[i + k] & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return -1; }
  i += len;
  return cp;
}

// Appends the UTF-8 of cp; false for a code point UTF-8 can't carry.
bool EncodeOne(unsigned long cp, std::string& out) {
  if (cp < 0x80) out += static_cast<char>(cp);
  else if (cp < 0x800) { out += static_cast<char>(0xC0 | (cp >> 6)); out += static_cast<char>(0x80 | (cp & 0x3F)); }
  else if (cp >= 0xD800 && cp <= 0xDFFF) return false;
  else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp <= 0x10FFFF) {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else return false;
  return true;
}

// Decodes all of s; bad: set when an invalid sequence was met.
std::wstring Decode(std::string_view s, bool* bad) {
  std::wstring out;
  out.reserve(s.size());
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  for (size_t i = 0; i < s.size();) {
    const long cp = DecodeOne(p, s.size(), i);
    if (cp < 0) {
      if (bad) *bad = true;
      out += L'\xFFFD';
    } else {
      out += static_cast<wchar_t>(cp);
    }
  }
  return out;
}

std::string Encode(std::wstring_view s, const std::string& defaultChar, bool* usedDefault) {
  std::string out;
  out.reserve(s.size());
  for (wchar_t w : s) {
    if (!EncodeOne(static_cast<unsigned long>(static_cast<uint32_t>(w)), out)) {
      out += defaultChar;
      if (usedDefault) *usedDefault = true;
    }
  }
  return out;
}

}  // namespace

std::string ToUtf8(std::wstring_view s) { return Encode(s, "?", nullptr); }
std::wstring FromUtf8(std::string_view s) { return Decode(s, nullptr); }

}  // namespace zplatform::sys::detail

using namespace zplatform::sys::detail;

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte, LPWSTR lpWideCharStr,
                        int cchWideChar) {
  if (!IsUtf8Page(CodePage) || !lpMultiByteStr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
      (cchWideChar > 0 && !lpWideCharStr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const size_t n = cbMultiByte == -1 ? strlen(lpMultiByteStr) + 1 : static_cast<size_t>(cbMultiByte);
  bool bad = false;
  const std::wstring w = Decode(std::string_view(lpMultiByteStr, n), &bad);
  if (bad && (dwFlags & MB_ERR_INVALID_CHARS)) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  if (cchWideChar == 0) return static_cast<int>(w.size());
  if (w.size() > static_cast<size_t>(cchWideChar)) {
    wmemcpy(lpWideCharStr, w.data(), static_cast<size_t>(cchWideChar));
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  wmemcpy(lpWideCharStr, w.data(), w.size());
  return static_cast<int>(w.size());
}

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar, LPSTR lpMultiByteStr,
                        int cbMultiByte, LPCSTR lpDefaultChar, LPBOOL lpUsedDefaultChar) {
  if (!IsUtf8Page(CodePage) || !lpWideCharStr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
      (cbMultiByte > 0 && !lpMultiByteStr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const size_t n = cchWideChar == -1 ? wcslen(lpWideCharStr) + 1 : static_cast<size_t>(cchWideChar);
  bool used = false;
  const std::string s = Encode(std::wstring_view(lpWideCharStr, n), lpDefaultChar ? lpDefaultChar : "?", &used);
  if (used && (dwFlags & WC_ERR_INVALID_CHARS)) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  if (lpUsedDefaultChar) *lpUsedDefaultChar = used ? TRUE : FALSE;
  if (cbMultiByte == 0) return static_cast<int>(s.size());
  if (s.size() > static_cast<size_t>(cbMultiByte)) {
    memcpy(lpMultiByteStr, s.data(), static_cast<size_t>(cbMultiByte));
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  memcpy(lpMultiByteStr, s.data(), s.size());
  return static_cast<int>(s.size());
}
