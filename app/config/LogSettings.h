// LogSettings.h: the log start-up settings read from the registry: the per-user "UserPath" and
// the machine-wide "LOG" key below the product key.
#pragma once

#include "engine/core/LogStartup.h"

namespace zanti::config {

// RegistryLogSettings: handed by the shell to ZANTITV::LOG::ConfigureLogging at start-up; it
// opens the keys on each read, so it needs no CMorlConfigure and may be used before one exists.
class RegistryLogSettings : public ZANTITV::LOG::LogSettingsSource {
 public:
  bool ReadUserPath(CString& path) override;
  bool ReadLogDword(LPCWSTR name, DWORD& value) override;
  bool ReadLogString(LPCWSTR name, CString& value) override;
};

}  // namespace zanti::config
