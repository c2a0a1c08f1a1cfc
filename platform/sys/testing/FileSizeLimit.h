// FileSizeLimit.h: makes every write past a size fail as on a full disk, for tests of saves.
// Header only, so that the tests of any layer can use it. Sets the process's file size limit
// (which binds root too, unlike permissions) and ignores the signal a write past it raises;
// both are restored on destruction. Not for tests that write large files meanwhile.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace zplatform::sys::testing {

class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldSignal_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~ScopedFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, oldSignal_);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit old_{};
  sighandler_t oldSignal_ = SIG_DFL;
};

}  // namespace zplatform::sys::testing
