// TempFolder.h: the outside components' name for the tests' one temporary folder (ztesting's
// TempDir), with the narrow file names their calls take.
#pragma once

#include <string>

#include "platform/base/testing/TempDir.h"

namespace zoutside::testing {

class TempFolder : public zplatform::base::testing::TempDir {
 public:
  TempFolder() : TempDir("zoutside") {}
  std::string File(const std::string& name) const { return Narrow(name); }
};

}  // namespace zoutside::testing
