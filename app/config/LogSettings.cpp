// LogSettings.cpp: registry-backed log start-up settings.
#include "app/config/LogSettings.h"

#include "app/config/ConfigValue.h"
#include "app/config/RegistryPaths.h"

namespace zanti::config {

// A missing key and a missing value both give false; && keeps the read from running on a key that
// did not open. The local key closes itself on return.
bool RegistryLogSettings::ReadUserPath(CString& path) {
  CRegKey key;
  return key.Open(HKEY_CURRENT_USER, keys::kProduct, KEY_READ) == ERROR_SUCCESS &&
         ReadText(key, L"UserPath", path) == ERROR_SUCCESS;
}

// Read access is enough, as this class never writes to the machine hive.
bool RegistryLogSettings::ReadLogDword(LPCWSTR name, DWORD& value) {
  CRegKey key;
  return key.Open(HKEY_LOCAL_MACHINE, keys::kProductLog, KEY_READ) == ERROR_SUCCESS &&
         ReadDword(key, name, &value) == ERROR_SUCCESS;
}

bool RegistryLogSettings::ReadLogString(LPCWSTR name, CString& value) {
  CRegKey key;
  return key.Open(HKEY_LOCAL_MACHINE, keys::kProductLog, KEY_READ) == ERROR_SUCCESS &&
         ReadText(key, name, value) == ERROR_SUCCESS;
}

}  // namespace zanti::config
