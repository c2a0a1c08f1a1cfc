// CodePage.cpp: UTF-8 standing in for every narrow code page.
#include "platform/sys/CodePage.h"

#include <cstring>
#include <cwchar>
#include <string>

#include "platform/base/Utf.h"
#include "platform/sys/CodePage_private.h"

namespace zplatform::sys::detail {
namespace {

// Converts between UTF-8 and wide text through the base codec, which builds the whole result as a
// string before anything reaches the caller's buffer. Both public functions take the same path:
// check the arguments, work out the input length, convert, refuse replaced characters if a flag
// asks for it, then report the length, copy, or fail with a partial copy. ToUtf8 and FromUtf8 go
// straight to the codec and don't report replacements.
bool IsUtf8Page(UINT cp) { return cp == CP_ACP || cp == CP_OEMCP || cp == CP_THREAD_ACP || cp == CP_UTF8; }

}  // namespace

std::string ToUtf8(std::wstring_view s) { return base::WideToUtf8(s, "?", nullptr); }
std::wstring FromUtf8(std::string_view s) { return base::Utf8ToWide(s); }

}  // namespace zplatform::sys::detail

using namespace zplatform::sys::detail;

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte, LPWSTR lpWideCharStr,
                        int cchWideChar) {
  if (!IsUtf8Page(CodePage) || !lpMultiByteStr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
      (cchWideChar > 0 && !lpWideCharStr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // With -1 the terminator counts as input: "ab" gives n = 3 and the output ends in NUL. With an
  // explicit 2 no terminator is written.
  const size_t n = cbMultiByte == -1 ? strlen(lpMultiByteStr) + 1 : static_cast<size_t>(cbMultiByte);
  bool bad = false;
  const std::wstring w = zplatform::base::Utf8ToWide(std::string_view(lpMultiByteStr, n), &bad);
  // Tested before the length query, so a strict caller gets 0 for bad input even when it only asks
  // for the size.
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
  // NOLINTNEXTLINE(bugprone-not-null-terminated-result): the input's terminator, when counted, comes along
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
  const std::string s =
      zplatform::base::WideToUtf8(std::wstring_view(lpWideCharStr, n), lpDefaultChar ? lpDefaultChar : "?", &used);
  if (used && (dwFlags & WC_ERR_INVALID_CHARS)) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  // Set ahead of the size checks, so a length query and a short buffer report it too; the failures
  // above leave it untouched.
  if (lpUsedDefaultChar) *lpUsedDefaultChar = used ? TRUE : FALSE;
  if (cbMultiByte == 0) return static_cast<int>(s.size());
  if (s.size() > static_cast<size_t>(cbMultiByte)) {
    // The cut is by bytes and can split a character.
    memcpy(lpMultiByteStr, s.data(), static_cast<size_t>(cbMultiByte));
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // NOLINTNEXTLINE(bugprone-not-null-terminated-result): the input's terminator, when counted, comes along
  memcpy(lpMultiByteStr, s.data(), s.size());
  return static_cast<int>(s.size());
}
