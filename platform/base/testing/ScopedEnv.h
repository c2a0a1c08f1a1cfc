// ScopedEnv.h: sets one environment variable for a test and restores it afterwards, so a test
// that points a program folder elsewhere leaves the next test the process as it found it.
#pragma once

#include <optional>
#include <string>

namespace zplatform::base::testing {

class ScopedEnv {
 public:
  // A null value unsets the variable.
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

}  // namespace zplatform::base::testing
