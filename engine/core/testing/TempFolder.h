// TempFolder.h: the core tests' name for the tests' one temporary folder (ztesting's TempDir).
#pragma once

#include "platform/base/testing/TempDir.h"

namespace zanti::core::testing {

class TempFolder : public zplatform::base::testing::TempDir {
 public:
  TempFolder() : TempDir("zcore") {}
};

using zplatform::base::testing::ReadFileBytes;
using zplatform::base::testing::WriteFileBytes;

}  // namespace zanti::core::testing
