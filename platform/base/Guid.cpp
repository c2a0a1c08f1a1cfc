// Guid.cpp: GUID ordering, text form and random GUIDs.
#include "platform/base/Guid.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "platform/base/WinError.h"

namespace {

// 32 hex digits, 4 dashes and 2 braces, without the terminator; buffers therefore need one more.
constexpr int kGuidTextLength = 38;

// Parses exactly "{8-4-4-4-12}" with hex digits of either case and nothing after it.
bool ParseBraced(LPCOLESTR s, GUID* out) {
  // The text is walked to its full length before any fixed index is read, so a short string is
  // never read past its terminator.
  if (!s) return false;
  for (int i = 0; i < kGuidTextLength; ++i) {
    if (s[i] == 0) return false;
  }
  if (s[kGuidTextLength] != 0 || s[0] != L'{' || s[37] != L'}') return false;
  if (s[9] != L'-' || s[14] != L'-' || s[19] != L'-' || s[24] != L'-') return false;
  // Reads up to 8 digits, which fit in 32 bits, and fails at the first character that is not hex.
  auto field = [s](int at, int digits, uint64_t* v) {
    *v = 0;
    for (int i = 0; i < digits; ++i) {
      wchar_t c = s[at + i];
      // The range check comes before the cast to char; otherwise 0x80000046 would be cut down to
      // 0x46, 'F', and accepted.
      int h = c >= 0 && c < 0x80 ? zplatform::base::detail::HexValue(static_cast<char>(c)) : -1;
      if (h < 0) return false;
      *v = *v * 16 + static_cast<uint64_t>(h);
    }
    return true;
  };
  // Fields gather in a local, so a failure halfway leaves *out as it was.
  GUID g{};
  uint64_t v = 0;
  if (!field(1, 8, &v)) return false;
  g.Data1 = static_cast<DWORD>(v);
  if (!field(10, 4, &v)) return false;
  g.Data2 = static_cast<WORD>(v);
  if (!field(15, 4, &v)) return false;
  g.Data3 = static_cast<WORD>(v);
  // Offsets of the digit pairs; the step from 22 to 25 skips the dash at 24, and the last pair
  // ends just before the brace at 37.
  static constexpr int kByteAt[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (int i = 0; i < 8; ++i) {
    if (!field(kByteAt[i], 2, &v)) return false;
    g.Data4[i] = static_cast<BYTE>(v);
  }
  *out = g;
  return true;
}

}  // namespace

// Integer fields compare by value, as memcmp over them would follow their byte order in memory: on
// a little-endian machine 256 would sort before 1. Data4 is plain bytes, so memcmp suits it.
bool operator<(REFGUID a, REFGUID b) {
  if (a.Data1 != b.Data1) return a.Data1 < b.Data1;
  if (a.Data2 != b.Data2) return a.Data2 < b.Data2;
  if (a.Data3 != b.Data3) return a.Data3 < b.Data3;
  return std::memcmp(a.Data4, b.Data4, sizeof(a.Data4)) < 0;
}

int StringFromGUID2(REFGUID g, LPOLESTR lpsz, int cchMax) {
  if (!lpsz || cchMax < kGuidTextLength + 1) return 0;
  swprintf(lpsz, static_cast<size_t>(cchMax), L"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
           static_cast<unsigned>(g.Data1), g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3],
           g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return kGuidTextLength + 1;
}

HRESULT CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid) {
  if (!pclsid) return E_INVALIDARG;
  // Null text counts as malformed and gives CO_E_CLASSSTRING, while a null output pointer gives
  // E_INVALIDARG.
  return ParseBraced(lpsz, pclsid) ? NOERROR : CO_E_CLASSSTRING;
}

HRESULT IIDFromString(LPCOLESTR lpsz, LPIID lpiid) {
  if (!lpiid) return E_INVALIDARG;
  return ParseBraced(lpsz, lpiid) ? S_OK : E_INVALIDARG;
}

HRESULT CoCreateGuid(GUID* pguid) {
  if (!pguid) return E_POINTER;
  BYTE bytes[16];
  size_t got = 0;
  while (got < sizeof(bytes)) {
    // getrandom may deliver fewer bytes than asked, so the loop continues from what it already
    // has. A signal before any byte arrives just repeats the call.
    ssize_t n = getrandom(bytes + got, sizeof(bytes) - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      // No kernel source: fall back to the library's, still unpredictable enough for ids.
      std::random_device rd;
      // Keeps the bytes already received and fills only the rest, so all 16 are set when the loop
      // is left.
      for (size_t i = got; i < sizeof(bytes); ++i) bytes[i] = static_cast<BYTE>(rd());
      break;
    }
    got += static_cast<size_t>(n);
  }
  std::memcpy(pguid, bytes, sizeof(GUID));
  // Replaces the top four bits: 0xABCD becomes 0x4BCD. On the next line the top two bits become
  // 10, so 0xFF becomes 0xBF.
  pguid->Data3 = static_cast<WORD>((pguid->Data3 & 0x0FFF) | 0x4000);    // version 4
  pguid->Data4[0] = static_cast<BYTE>((pguid->Data4[0] & 0x3F) | 0x80);  // RFC 4122 variant
  return S_OK;
}
