// FreeSpace.h: free space the frame's record start and the engine's running recording see while
// the object lives, so recording tests do not depend on the disk the test runs on.
#pragma once

#include <cstdint>
#include <string>

#include "app/shell/RecordingFolder.h"
#include "outside/engine/sim/RecordFile.h"

namespace zanti::shell::testing {

class ScopedFreeSpace {
 public:
  explicit ScopedFreeSpace(ULONGLONG megabytes) { Set(megabytes); }
  ~ScopedFreeSpace() {
    SetFreeSpaceProbe({});
    zoutside::engine::RecordFile::SetFreeSpaceProbe({});
  }
  ScopedFreeSpace(const ScopedFreeSpace&) = delete;
  ScopedFreeSpace& operator=(const ScopedFreeSpace&) = delete;
  // From now on both see this many megabytes free.
  void Set(ULONGLONG megabytes) {
    SetFreeSpaceProbe([megabytes](const CString&, ULONGLONG* bytes) {
      *bytes = megabytes << 20;
      return true;
    });
    zoutside::engine::RecordFile::SetFreeSpaceProbe([megabytes](const std::string&, uint64_t* bytes) {
      *bytes = megabytes << 20;
      return true;
    });
  }
};

}  // namespace zanti::shell::testing
