// IepgSettings.cpp: reads of the shared iEPG key.
#include "iepg/IepgSettings.h"

#include <cwchar>

#include "platform/registry/Registry.h"

namespace zanti::iepg {
namespace {

// A missing key, a failed query and a value that is no text all give "", which ReadIepgText takes
// as a reason to ask the next hive.
CString TextOf(HKEY root, LPCWSTR name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, kIepgKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return CString();
  WCHAR buffer[MAX_PATH];
  std::wmemset(buffer, 0, MAX_PATH);
  DWORD type = 0;
  // A text of more than 259 characters makes the query fail, so it counts as missing and is not
  // cut.
  DWORD size = sizeof(buffer) - sizeof(WCHAR);  // room for the NUL the value may lack
  const LSTATUS rc = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return CString();
  return CString(buffer);
}

DWORD NumberOf(HKEY root, LPCWSTR name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, kIepgKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  DWORD value = 0;
  DWORD type = 0;
  DWORD size = sizeof value;
  const LSTATUS rc = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  // The size is checked too, since a shorter value would fill only part of the number.
  return rc == ERROR_SUCCESS && type == REG_DWORD && size == sizeof value ? value : 0;
}

}  // namespace

CString ReadIepgText(LPCWSTR name) {
  CString value = TextOf(HKEY_CURRENT_USER, name);
  if (value.IsEmpty()) value = TextOf(HKEY_LOCAL_MACHINE, name);
  return value;
}

DWORD ReadIepgNumber(LPCWSTR name) {
  const DWORD value = NumberOf(HKEY_CURRENT_USER, name);
  // A user value of 0 cannot hide a machine value: 0 and 5 give 5.
  return value ? value : NumberOf(HKEY_LOCAL_MACHINE, name);
}

}  // namespace zanti::iepg
