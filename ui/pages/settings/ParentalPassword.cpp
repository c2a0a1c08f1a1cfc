// ParentalPassword.cpp: the growing wait after wrong parental passwords.
#include "ui/pages/settings/ParentalPassword.h"

#include <algorithm>

namespace zanti::settings {

DWORD PasswordRetryDelay::Remaining(DWORD now) const {
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x300 it gives
  // 1024 ms.
  const DWORD waited = now - since_;
  return failures_ == 0 || waited >= wait_ ? 0 : wait_ - waited;
}

void PasswordRetryDelay::Failed(DWORD now) {
  ++failures_;
  since_ = now;
  // Six doublings already reach 64000 ms; the cap also keeps the shift small however many failures
  // pile up.
  const int doublings = std::min(failures_ - 1, 6);
  wait_ = std::min(kFirstWaitMs << doublings, kLongestWaitMs);
}

PasswordRetryDelay& ParentalRetryDelay() {
  static PasswordRetryDelay delay;
  return delay;
}

}  // namespace zanti::settings
