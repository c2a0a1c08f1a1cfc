// LogCapture.h: the log lines and debugger traces of the device classes, captured for a test:
// a console sink at debug level whose output is collected instead of shown. The classes take
// their loggers when made, so make the devices after the capture and destroy them before it.
// The level file the sink writes goes to a folder of the capture's own, not the test's.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/testing/TempDir.h"

namespace zanti::device::testing {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Every line written since the capture began (or the last Clear) that contains text, as
  // written.
  std::vector<std::wstring> Containing(const std::wstring& text) const;
  // The messages written since the last Take or Clear: log lines without their time and name
  // and line end, debugger traces as given.
  std::vector<std::wstring> Take();
  void Clear();

 private:
  zplatform::base::testing::TempDir folder_{"log"};
  std::filesystem::path previous_;
  size_t taken_ = 0;  // lines Take has handed out
};

}  // namespace zanti::device::testing
