// SystemPowerTestSource.h: the power source of tests: it records the requests and refuses on
// demand, so no test ever asks logind to suspend the machine. Every test program that links the
// window layer's test helpers starts with it installed.
#pragma once

#include <mutex>
#include <vector>

#include "platform/sys/ThreadSafety.h"
#include "platform/win/SystemPower.h"

namespace zplatform::win::testing {

class TestPowerSource : public SystemPowerSource {
 public:
  bool Request(PowerRequest request) override;
  std::vector<PowerRequest> Requests() const;

  bool refuse = false;

 private:
  mutable zplatform::sys::Mutex mu_;
  std::vector<PowerRequest> requests_ GUARDED_BY(mu_);
};

// Installs a fresh test source and answers it (owned by the window layer).
TestPowerSource* InstallTestPowerSource();

}  // namespace zplatform::win::testing
