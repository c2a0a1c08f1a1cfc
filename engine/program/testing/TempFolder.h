// TempFolder.h: the programme tests' name for the tests' one temporary folder (ztesting's
// TempDir), with the forms the collectors take.
#pragma once

#include <string>

#include "platform/base/testing/TempDir.h"

namespace zanti::program::testing {

class TempFolder : public zplatform::base::testing::TempDir {
 public:
  explicit TempFolder(const char* tag) : TempDir(std::string("zprogram-") + tag) {}
  // The folder with a trailing separator, as the collectors take it.
  CString Slash() const { return CString((Narrow() + "/").c_str()); }
  CString File(const char* name) const { return Wide(name); }
};

}  // namespace zanti::program::testing
