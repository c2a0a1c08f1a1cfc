// ConfigValue.cpp: typed reads and writes on a registry key.
#include "app/config/ConfigValue.h"

#include <cstring>
#include <vector>

namespace zanti::config {

// Moves flags, numbers, texts and fixed-size records between callers and an open registry key, and
// turns device ids into names that fit in one key or file element. Each read queries into a local
// and copies it out on ERROR_SUCCESS, which is how a caller's default survives a failed read.
// Registry return codes pass through unchanged, and the key stays the caller's to close.
LONG ReadFlag(CRegKey& key, LPCWSTR name, DWORD* value) {
  BYTE b = 0;
  ULONG size = 1;
  LONG rc = key.QueryBinaryValue(name, &b, &size);
  if (rc == ERROR_SUCCESS) *value = b ? 1 : 0;
  return rc;
}

LONG WriteFlag(CRegKey& key, LPCWSTR name, DWORD value, FlagRule rule) {
  // With value 2, NonZero stores 1 where ExactlyOne stores 0, so the rule decides what a caller's
  // odd values turn into.
  BYTE b = rule == FlagRule::ExactlyOne ? (value == 1 ? 1 : 0) : (value != 0 ? 1 : 0);
  return key.SetBinaryValue(name, &b, 1);
}

LONG ReadDword(CRegKey& key, LPCWSTR name, DWORD* value) {
  DWORD v = 0;
  LONG rc = key.QueryDWORDValue(name, v);
  if (rc == ERROR_SUCCESS) *value = v;
  return rc;
}

LONG WriteDword(CRegKey& key, LPCWSTR name, DWORD value) { return key.SetDWORDValue(name, value); }

LONG ReadText(CRegKey& key, LPCWSTR name, CString& value) {
  CString v;
  LONG rc = key.QueryStringValue(name, v);
  if (rc == ERROR_SUCCESS) value = v;
  return rc;
}

LONG WriteText(CRegKey& key, LPCWSTR name, LPCWSTR value) {
  // A null text is stored as an empty string, so the value exists afterwards and a later read
  // succeeds.
  return key.SetStringValue(name, value ? value : L"", REG_SZ);
}

LONG ReadRecord(CRegKey& key, LPCWSTR name, void* data, ULONG size, ULONG* read) {
  std::vector<BYTE> buf(size, 0);
  ULONG got = size;
  LONG rc = key.QueryBinaryValue(name, buf.data(), &got);
  if (rc != ERROR_SUCCESS) return rc;
  // Copies the full size, not just the bytes received: a 40-byte value read as a 52-byte record
  // puts zeros in the last 12 bytes, and *read says 40.
  std::memcpy(data, buf.data(), size);
  if (read) *read = got;
  return ERROR_SUCCESS;
}

LONG WriteRecord(CRegKey& key, LPCWSTR name, const void* data, ULONG size) {
  return key.SetBinaryValue(name, data, size);
}

CString MakeSafeName(LPCWSTR id) {
  CString out;
  if (!id) return out;
  for (const wchar_t* p = id; *p; ++p) {
    switch (*p) {
      case L'\\': out += L"%5C"; break;
      case L'/': out += L"%2F"; break;
      // Escaping the percent sign keeps different ids apart: an id holding the text %5C becomes
      // %255C, while a backslash becomes %5C.
      case L'%': out += L"%25"; break;
      case L'.':
        if (p[1] == L'.') {
          out += L"%2E%2E";
          // Steps over the second dot of the pair, so three dots in a row give %2E%2E followed by
          // a plain dot.
          ++p;
        } else {
          out += L'.';
        }
        break;
      default: out += *p;
    }
  }
  return out;
}

}  // namespace zanti::config
