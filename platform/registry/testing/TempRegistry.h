// TempRegistry.h: gives a test program its own registry folder, removed again at exit.
// Include it from one .cpp of a test program's testing/ folder; the folder is set before any
// test runs, so no test ever touches the user's own registry.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/registry/RegistryHives.h"

namespace zplatform::registry::testing {

class TempRegistryEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Below TMPDIR when it is set, as every test's files.
    std::string tmpl = (std::filesystem::temp_directory_path() / "zanti-registry-XXXXXX").string();
    const char* dir = ::mkdtemp(tmpl.data());
    ASSERT_NE(dir, nullptr);
    dir_ = dir;
    ::setenv("ZANTI_REGISTRY_DIR", dir_.c_str(), 1);
    CloseHivesForTesting();
  }
  void TearDown() override {
    CloseHivesForTesting();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

}  // namespace zplatform::registry::testing
