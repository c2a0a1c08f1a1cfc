// ParentalPassword.h: how long the parental password entry waits after wrong entries.
#pragma once

#include "platform/base/WinTypes.h"

namespace zanti::settings {

// PasswordRetryDelay: after each wrong entry the next check waits twice as long as after the
// one before (1 s after the first, at most 64 s); a right entry starts afresh. Times are tick
// counts (wrap-safe). One per process, so leaving and reopening the page does not reset it;
// UI thread only.
class PasswordRetryDelay {
 public:
  static constexpr DWORD kFirstWaitMs = 1000;
  static constexpr DWORD kLongestWaitMs = 64000;

  // The milliseconds still to wait at now; 0 when an entry may be checked.
  DWORD Remaining(DWORD now) const;
  void Failed(DWORD now);
  void Succeeded() { *this = PasswordRetryDelay(); }

 private:
  int failures_ = 0;
  DWORD since_ = 0;
  DWORD wait_ = 0;
};

// The process's delay of the parental password entry.
PasswordRetryDelay& ParentalRetryDelay();

}  // namespace zanti::settings
