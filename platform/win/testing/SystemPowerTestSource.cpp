// SystemPowerTestSource.cpp: the tests' power source, installed before any test runs.
#include "platform/win/testing/SystemPowerTestSource.h"

#include <gtest/gtest.h>

namespace zplatform::win::testing {

bool TestPowerSource::Request(PowerRequest request) {
  if (refuse) return false;
  zplatform::sys::MutexLock lk(mu_);
  requests_.push_back(request);
  return true;
}

std::vector<PowerRequest> TestPowerSource::Requests() const {
  zplatform::sys::MutexLock lk(mu_);
  return requests_;
}

TestPowerSource* InstallTestPowerSource() {
  auto source = std::make_unique<TestPowerSource>();
  TestPowerSource* raw = source.get();
  SetSystemPowerSource(std::move(source));
  return raw;
}

namespace {

// Tests never reach the system bus for power.
class PowerEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { InstallTestPowerSource(); }
};

const auto* const kPowerEnvironment = ::testing::AddGlobalTestEnvironment(new PowerEnvironment);

}  // namespace

}  // namespace zplatform::win::testing
