// TempRegistry.h: gives a test program its own registry folder, removed again at exit.
// Include it from one .cpp of a test program's testing/ folder; the folder is set before any
// test runs, so no test ever touches the user's own registry.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/base/testing/TempDir.h"
#include "platform/registry/RegistryHives.h"

namespace zplatform::registry::testing {

class TempRegistryEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    folder_ = std::make_unique<base::testing::TempDir>("registry");
    dir_ = folder_->Narrow();
    ::setenv("ZANTI_REGISTRY_DIR", dir_.c_str(), 1);
    ResetHives();
  }
  void TearDown() override {
    ResetHives();
    folder_.reset();
  }
  const std::string& dir() const { return dir_; }

 private:
  std::unique_ptr<base::testing::TempDir> folder_;
  std::string dir_;
};

}  // namespace zplatform::registry::testing
