// ProcessLock_private.h: the cross-process half of a named mutex, over flock.
// Files per name in the per-user runtime folder: "<name>.mutex" carries the ownership lock and
// a one-byte marker ('1' while owned, so a new owner can tell that the last one died) and
// "<name>.ref" a shared lock held by every process that has the name open. "names.lock"
// serialises the check for an existing name across processes.
#pragma once

#include <memory>
#include <string>

#include "platform/base/WinTypes.h"

namespace zplatform::sys::detail {

class ProcessLock {
 public:
  // Opens the name's files. *existed: another process had the name open. With mustExist and
  // no other process holding it: nullptr and ERROR_FILE_NOT_FOUND in *error.
  static std::unique_ptr<ProcessLock> Open(const std::wstring& name, bool mustExist, bool* existed, DWORD* error);
  ~ProcessLock();
  ProcessLock(const ProcessLock&) = delete;
  ProcessLock& operator=(const ProcessLock&) = delete;

  bool TryLock();          // non-blocking exclusive lock of the ownership file
  void Unlock();
  bool TakeOwnership();    // after TryLock: marks owned; true when the marker said abandoned
  void ReleaseOwnership(); // clears the marker and unlocks

 private:
  ProcessLock(int lockFd, int refFd, std::string folder, std::string base)
      : lockFd_(lockFd), refFd_(refFd), folder_(std::move(folder)), base_(std::move(base)) {}
  int lockFd_;
  int refFd_;
  std::string folder_;
  std::string base_;  // the name's files without their extensions
};

}  // namespace zplatform::sys::detail
