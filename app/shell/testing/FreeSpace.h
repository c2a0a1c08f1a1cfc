// FreeSpace.h: free space the frame's record start sees while the object lives, so recording
// tests do not depend on the disk the test runs on.
#pragma once

#include "app/shell/RecordingFolder.h"

namespace zanti::shell::testing {

class ScopedFreeSpace {
 public:
  explicit ScopedFreeSpace(ULONGLONG megabytes) {
    SetFreeSpaceProbeForTesting([megabytes](const CString&, ULONGLONG* bytes) {
      *bytes = megabytes << 20;
      return true;
    });
  }
  ~ScopedFreeSpace() { SetFreeSpaceProbeForTesting({}); }
  ScopedFreeSpace(const ScopedFreeSpace&) = delete;
  ScopedFreeSpace& operator=(const ScopedFreeSpace&) = delete;
};

}  // namespace zanti::shell::testing
