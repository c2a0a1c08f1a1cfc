// ScopedEnv.cpp: one environment variable set for the length of a test.
#include "platform/base/testing/ScopedEnv.h"

#include <cstdlib>

namespace zplatform::base::testing {

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
  if (const char* old = std::getenv(name)) saved_ = old;
  if (value) ::setenv(name, value, 1);
  else ::unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
  if (saved_) ::setenv(name_.c_str(), saved_->c_str(), 1);
  else ::unsetenv(name_.c_str());
}

}  // namespace zplatform::base::testing
