// Trace.cpp: the debug channel of platform/sys.
#include "platform/sys/Trace_private.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/sys/Thread.h"

namespace zplatform::sys::detail {

// Debug output to stderr, switched on by a non-empty environment variable that is read once, at
// the first call.
bool TraceOn() {
  static const bool on = [] {
    const char* v = getenv("ZANTI_SYS_TRACE");
    return v && *v;
  }();
  return on;
}

void TraceLine(const char* fmt, ...) {
  // Held across all the writes, so prefix, message and newline of two threads do not mix.
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  fprintf(stderr, "sys:%u: ", GetCurrentThreadId());
  va_list ap;
  va_start(ap, fmt);
  vfprintf(stderr, fmt, ap);
  va_end(ap);
  fputc('\n', stderr);
}

}  // namespace zplatform::sys::detail
