// DeviceLog.h: the device classes' log lines and debugger traces as a test reads them. The
// classes take their loggers when made, so a DeviceLog is made before the devices it watches
// and lives longer than they do. One at a time; it owns the log registry while it lives.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zanti::device::testing {

class DeviceLog {
 public:
  // Installs the debugger-output sink at the debug level; folder receives the level file.
  explicit DeviceLog(const std::filesystem::path& folder);
  ~DeviceLog();
  DeviceLog(const DeviceLog&) = delete;
  DeviceLog& operator=(const DeviceLog&) = delete;

  // The messages written since the last call: log lines without their time and name, and the
  // debugger traces as given.
  std::vector<std::wstring> Take();

 private:
  std::filesystem::path previous_;
};

}  // namespace zanti::device::testing
