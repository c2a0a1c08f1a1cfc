// BaseTrace.cpp: the class library base's debug channel.
#include "platform/base/BaseTrace_private.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace zplatform::base::detail {

bool TraceOn() {
  static const bool on = std::getenv("ZANTI_BASE_TRACE") != nullptr;
  return on;
}

void Trace(const char* fmt, ...) {
  char line[512];
  va_list ap;
  va_start(ap, fmt);
  // Writes at most 511 characters and a terminator, so a longer message is cut short instead of
  // running past the buffer.
  std::vsnprintf(line, sizeof line, fmt, ap);
  va_end(ap);
  std::fprintf(stderr, "base: %s\n", line);
}

}  // namespace zplatform::base::detail
