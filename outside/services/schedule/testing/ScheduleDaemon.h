// ScheduleDaemon.h: the real schedule daemon for one test, on a private socket and database;
// the service's class is registered so that creating it starts the daemon beside the program.
#pragma once

#include <string>

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"
#include "platform/base/testing/ScopedEnv.h"
#include "platform/base/testing/TempDir.h"

namespace zoutside::schedule::testing {

class ScopedScheduleDaemon {
 public:
  ScopedScheduleDaemon();
  // Stops the daemon that answers the socket (its peer id) and waits for it briefly.
  ~ScopedScheduleDaemon();
  ScopedScheduleDaemon(const ScopedScheduleDaemon&) = delete;
  ScopedScheduleDaemon& operator=(const ScopedScheduleDaemon&) = delete;

 private:
  zplatform::base::testing::TempDir dir_{"zsched"};
  std::string socket_ = dir_.Narrow("s.sock");
  zplatform::base::testing::ScopedEnv socketEnv_{"ZANTI_SCHEDULE_SOCKET", socket_.c_str()};
  zplatform::base::testing::ScopedEnv dbEnv_{"ZANTI_SCHEDULE_DB", dir_.Narrow("db").c_str()};
  DWORD cookie_ = 0;
  HRESULT registered_ = E_FAIL;
};

}  // namespace zoutside::schedule::testing
