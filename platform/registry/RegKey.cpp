// RegKey.cpp: the registry key wrapper over the Reg* calls.
#include "platform/registry/RegKey.h"

#include <cstring>
#include <vector>

// Wraps one key handle and turns the untyped Reg* calls into reads and writes of numbers, bytes
// and text. Create and Open ask for the new handle first and close the old one only after success,
// so a failed call keeps the key that was open, and a key can be reopened relative to itself.
// Number and binary reads go through QueryTyped, which reads into a temporary buffer and checks
// the type before it touches the caller's memory. Text reads use a two-step buffer of their own.
LONG CRegKey::Create(HKEY parent, LPCWSTR name, DWORD options, REGSAM sam, LPDWORD disposition) {
  HKEY k = nullptr;
  LONG rc = RegCreateKeyExW(parent, name, 0, nullptr, options, sam, nullptr, &k, disposition);
  if (rc == ERROR_SUCCESS) {
    Close();
    m_hKey = k;
  }
  return rc;
}

LONG CRegKey::Open(HKEY parent, LPCWSTR name, REGSAM sam) {
  HKEY k = nullptr;
  LONG rc = RegOpenKeyExW(parent, name, 0, sam, &k);
  if (rc == ERROR_SUCCESS) {
    Close();
    m_hKey = k;
  }
  return rc;
}

LONG CRegKey::Close() {
  // Closing twice is harmless and succeeds, which lets the destructor and the reopening methods
  // call this without a check.
  if (!m_hKey) return ERROR_SUCCESS;
  LONG rc = RegCloseKey(m_hKey);
  m_hKey = nullptr;
  return rc;
}

LONG CRegKey::Flush() { return RegFlushKey(m_hKey); }

namespace {

// Reads a value of exactly `want` type into a fixed buffer.
LONG QueryTyped(HKEY key, LPCWSTR name, DWORD want, void* data, ULONG* bytes) {
  BYTE small[64];
  std::vector<BYTE> big;
  BYTE* tmp = small;
  // Requests of up to 64 bytes stay on the stack; a request for 100 bytes takes a vector of that
  // size.
  if (*bytes > sizeof small) {
    big.resize(*bytes);
    tmp = big.data();
  }
  DWORD type = 0, size = *bytes;
  LONG rc = RegQueryValueExW(key, name, nullptr, &type, tmp, &size);
  if (rc == ERROR_MORE_DATA) {
    // The type is known even when the buffer is short, so a wrong type wins over a short buffer: a
    // 4-byte REG_DWORD read as REG_BINARY into 2 bytes gives ERROR_INVALID_DATA.
    if (type != want) return ERROR_INVALID_DATA;
    *bytes = size;
    return rc;
  }
  if (rc != ERROR_SUCCESS) return rc;
  if (type != want) return ERROR_INVALID_DATA;
  std::memcpy(data, tmp, size);
  *bytes = size;
  return ERROR_SUCCESS;
}

// Reads a number stored with exactly its own size; `value` is untouched on failure.
template <typename T>
LONG QueryNumber(HKEY key, LPCWSTR name, DWORD want, T& value) {
  T v = 0;
  ULONG size = sizeof v;
  LONG rc = QueryTyped(key, name, want, &v, &size);
  // A longer value has already failed with ERROR_MORE_DATA; this catches a shorter one, such as 2
  // bytes stored as REG_DWORD.
  if (rc == ERROR_SUCCESS && size != sizeof v) return ERROR_INVALID_DATA;
  if (rc == ERROR_SUCCESS) value = v;
  return rc;
}

}  // namespace

LONG CRegKey::QueryDWORDValue(LPCWSTR name, DWORD& value) { return QueryNumber(m_hKey, name, REG_DWORD, value); }

LONG CRegKey::SetDWORDValue(LPCWSTR name, DWORD value) {
  return RegSetValueExW(m_hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

LONG CRegKey::QueryQWORDValue(LPCWSTR name, ULONGLONG& value) { return QueryNumber(m_hKey, name, REG_QWORD, value); }

LONG CRegKey::SetQWORDValue(LPCWSTR name, ULONGLONG value) {
  return RegSetValueExW(m_hKey, name, 0, REG_QWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

LONG CRegKey::QueryBinaryValue(LPCWSTR name, void* data, ULONG* bytes) {
  if (!bytes) return ERROR_INVALID_PARAMETER;
  return QueryTyped(m_hKey, name, REG_BINARY, data, bytes);
}

LONG CRegKey::SetBinaryValue(LPCWSTR name, const void* data, ULONG bytes) {
  return RegSetValueExW(m_hKey, name, 0, REG_BINARY, static_cast<const BYTE*>(data), bytes);
}

LONG CRegKey::QueryStringValue(LPCWSTR name, CString& value) {
  // One read for the usual short text; a longer one is read again at its size.
  WCHAR small[256];
  // One character is held back for the zero written at the end, because stored text need not carry
  // its own.
  DWORD type = 0, size = sizeof small - sizeof(WCHAR);
  LONG rc = RegQueryValueExW(m_hKey, name, nullptr, &type, reinterpret_cast<BYTE*>(small), &size);
  std::vector<WCHAR> big;
  WCHAR* buf = small;
  if (rc == ERROR_MORE_DATA && (type == REG_SZ || type == REG_EXPAND_SZ)) {
    // The extra element leaves room for that zero and for the odd bytes of a partial character.
    big.resize(size / sizeof(WCHAR) + 1);
    buf = big.data();
    rc = RegQueryValueExW(m_hKey, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
  }
  if (rc != ERROR_SUCCESS && rc != ERROR_MORE_DATA) return rc;
  if ((type != REG_SZ && type != REG_EXPAND_SZ) || size % sizeof(WCHAR) != 0) return ERROR_INVALID_DATA;
  if (rc != ERROR_SUCCESS) return rc;  // grew again between the two reads
  buf[size / sizeof(WCHAR)] = 0;
  value = buf;
  return ERROR_SUCCESS;
}

LONG CRegKey::SetStringValue(LPCWSTR name, LPCWSTR value, DWORD type) {
  if (!value) return ERROR_INVALID_PARAMETER;
  // The terminator is counted and stored, so "ab" is written as three characters.
  auto bytes = static_cast<DWORD>((std::wcslen(value) + 1) * sizeof(WCHAR));
  return RegSetValueExW(m_hKey, name, 0, type, reinterpret_cast<const BYTE*>(value), bytes);
}

LONG CRegKey::DeleteValue(LPCWSTR name) { return RegDeleteValueW(m_hKey, name); }

LONG CRegKey::EnumKey(DWORD index, LPWSTR name, LPDWORD cchName, FILETIME* lastWrite) {
  return RegEnumKeyExW(m_hKey, index, name, cchName, nullptr, nullptr, nullptr, lastWrite);
}

LONG CRegKey::DeleteSubKey(LPCWSTR name) { return RegDeleteKeyW(m_hKey, name); }

LONG CRegKey::RecurseDeleteKey(LPCWSTR name) {
  // An empty name would make RegDeleteTreeW empty this key itself.
  if (!name || !*name) return ERROR_INVALID_PARAMETER;
  return RegDeleteTreeW(m_hKey, name);
}
