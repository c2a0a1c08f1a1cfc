// RegKey.h: CRegKey, the class library's registry key wrapper: one open key and typed values.
// Stands in for the class library's CRegKey. Backed by the registry calls of Registry.h.
// Differs from the class library: string reads into a CString have no length limit; the
// typed reads leave their out-values untouched on every failure.
#pragma once

#include "platform/base/CString.h"
#include "platform/registry/Registry.h"

// CRegKey: owns at most one key handle and closes it on Close, on a new Create/Open and on
// destruction. Not shared between threads; each user opens its own.
class CRegKey {
 public:
  CRegKey() = default;
  ~CRegKey() { Close(); }
  CRegKey(const CRegKey&) = delete;
  CRegKey& operator=(const CRegKey&) = delete;

  // --- the key ---
  LONG Create(HKEY parent, LPCWSTR name, DWORD options = REG_OPTION_NON_VOLATILE,
              REGSAM sam = KEY_READ | KEY_WRITE, LPDWORD disposition = nullptr);
  LONG Open(HKEY parent, LPCWSTR name, REGSAM sam = KEY_READ | KEY_WRITE);
  LONG Close();
  LONG Flush();
  operator HKEY() const { return m_hKey; }  // NOLINT: as the class library
  bool IsOpen() const { return m_hKey != nullptr; }

  // --- typed values: ERROR_INVALID_DATA for another type, ERROR_MORE_DATA for a longer value ---
  LONG QueryDWORDValue(LPCWSTR name, DWORD& value);
  LONG SetDWORDValue(LPCWSTR name, DWORD value);
  LONG QueryQWORDValue(LPCWSTR name, ULONGLONG& value);
  LONG SetQWORDValue(LPCWSTR name, ULONGLONG value);
  // *bytes: buffer size in, stored size out (also on ERROR_MORE_DATA). A shorter value is read.
  LONG QueryBinaryValue(LPCWSTR name, void* data, ULONG* bytes);
  LONG SetBinaryValue(LPCWSTR name, const void* data, ULONG bytes);
  // REG_SZ or REG_EXPAND_SZ (not expanded); a byte count that is no whole number of characters
  // gives ERROR_INVALID_DATA. The text ends at its first zero.
  LONG QueryStringValue(LPCWSTR name, CString& value);
  LONG SetStringValue(LPCWSTR name, LPCWSTR value, DWORD type = REG_SZ);
  LONG DeleteValue(LPCWSTR name);

  // --- subkeys ---
  LONG EnumKey(DWORD index, LPWSTR name, LPDWORD cchName, FILETIME* lastWrite = nullptr);
  // Deletes a direct subkey that has no subkeys of its own.
  LONG DeleteSubKey(LPCWSTR name);
  // Deletes a subkey with everything below it.
  LONG RecurseDeleteKey(LPCWSTR name);

  HKEY m_hKey = nullptr;
};
