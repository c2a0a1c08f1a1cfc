// Guid.h: the GUID record (CLSID, IID), its comparisons, hashing and text form.
// Stands in for guiddef.h and the GUID text calls of objbase.h (StringFromGUID2,
// CLSIDFromString, IIDFromString, CoCreateGuid). Backed by plain structs; same 16-byte layout
// as Windows; random GUIDs come from the kernel's random source.
// Differs from Windows: CLSIDFromString takes only the braced GUID text, never a ProgID;
// GUIDs order by their fields (operator<) so they can key std::map.
#pragma once

#include <cstddef>
#include <cstring>
#include <functional>

#include "platform/base/WinTypes.h"

struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};
static_assert(sizeof(GUID) == 16);
static_assert(offsetof(GUID, Data2) == 4 && offsetof(GUID, Data3) == 6 && offsetof(GUID, Data4) == 8);

typedef GUID IID;
typedef GUID CLSID;
typedef GUID* LPGUID;
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;
typedef IID* LPIID;
typedef CLSID* LPCLSID;

typedef WCHAR OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;

inline bool IsEqualGUID(REFGUID a, REFGUID b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
inline bool IsEqualIID(REFIID a, REFIID b) { return IsEqualGUID(a, b); }
inline bool IsEqualCLSID(REFCLSID a, REFCLSID b) { return IsEqualGUID(a, b); }
inline bool operator==(REFGUID a, REFGUID b) { return IsEqualGUID(a, b); }
inline bool operator!=(REFGUID a, REFGUID b) { return !IsEqualGUID(a, b); }
// Field order: Data1, Data2, Data3, then Data4 byte by byte.
bool operator<(REFGUID a, REFGUID b);

inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
#define IID_NULL GUID_NULL
#define CLSID_NULL GUID_NULL

// DEFINE_GUID(name, l, w1, w2, b1...b8): a constant GUID from its fields, as the SDK headers
// spell them.
#define DEFINE_GUID(name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8) \
  inline constexpr GUID name = {l, w1, w2, {b1, b2, b3, b4, b5, b6, b7, b8}}

// --- text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" ---
// Writes the braced upper-case text and its terminator; returns 39 (characters written, with
// the terminator), or 0 when cchMax is below 39 (lpsz untouched).
int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax);
// NOERROR, or CO_E_CLASSSTRING for anything but the braced form (hex digits of either case);
// *pclsid is untouched on failure.
HRESULT CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid);
// S_OK, or E_INVALIDARG for anything but the braced form; *lpiid is untouched on failure.
HRESULT IIDFromString(LPCOLESTR lpsz, LPIID lpiid);
// A new random (version 4) GUID. E_POINTER for a null argument.
HRESULT CoCreateGuid(GUID* pguid);

namespace zplatform::base {
namespace detail {
constexpr int HexValue(char c) {
  return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}
constexpr unsigned long HexField(const char* s, int digits) {
  unsigned long v = 0;
  for (int i = 0; i < digits; ++i) {
    int h = HexValue(s[i]);
    if (h < 0) throw "GUID text: not a hex digit";  // consteval: a compile error
    v = v * 16 + static_cast<unsigned long>(h);
  }
  return v;
}
}  // namespace detail

// A constant GUID from its text, braced or not:
//   inline constexpr CLSID CLSID_Foo = zplatform::base::GuidFromText("{F6D90F11-9C73-11D3-B32E-00C04F990BB4}");
// Malformed text fails to compile.
template <size_t N>
consteval GUID GuidFromText(const char (&text)[N]) {
  static_assert(N == 37 || N == 39, "GUID text has 36 characters, or 38 with braces");
  const char* s = text;
  if constexpr (N == 39) {
    if (s[0] != '{' || s[37] != '}') throw "GUID text: braces";
    ++s;
  }
  if (s[8] != '-' || s[13] != '-' || s[18] != '-' || s[23] != '-') throw "GUID text: dashes";
  GUID g{};
  g.Data1 = static_cast<DWORD>(detail::HexField(s, 8));
  g.Data2 = static_cast<WORD>(detail::HexField(s + 9, 4));
  g.Data3 = static_cast<WORD>(detail::HexField(s + 14, 4));
  g.Data4[0] = static_cast<BYTE>(detail::HexField(s + 19, 2));
  g.Data4[1] = static_cast<BYTE>(detail::HexField(s + 21, 2));
  for (int i = 0; i < 6; ++i) g.Data4[2 + i] = static_cast<BYTE>(detail::HexField(s + 24 + 2 * i, 2));
  return g;
}
}  // namespace zplatform::base

// GUIDs key std::unordered_map and std::unordered_set.
template <>
struct std::hash<GUID> {
  size_t operator()(const GUID& g) const noexcept {
    uint64_t a, b;
    std::memcpy(&a, &g, 8);
    std::memcpy(&b, reinterpret_cast<const BYTE*>(&g) + 8, 8);
    return std::hash<uint64_t>()(a ^ (b * 0x9E3779B97F4A7C15ull));
  }
};
