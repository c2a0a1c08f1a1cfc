// WinTrace.cpp: the window layer's debug channel.
#include "platform/win/WinTrace_private.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace zplatform::win::detail {

bool TraceOn() {
  static const bool on = std::getenv("ZANTI_WIN_TRACE") != nullptr;
  return on;
}

void Trace(const char* fmt, ...) {
  char line[512];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(line, sizeof line, fmt, ap);
  va_end(ap);
  std::fprintf(stderr, "win: %s\n", line);
}

void WarnOnce(bool* done, const char* what) {
  static std::mutex mu;
  std::lock_guard lk(mu);
  if (*done) return;
  *done = true;
  std::fprintf(stderr, "win: partly done: %s\n", what);
}

}  // namespace zplatform::win::detail
