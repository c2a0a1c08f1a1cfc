// RegistryTrace.cpp: the registry's debug channel.
#include "platform/registry/RegistryTrace_private.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace zplatform::registry::detail {

// Reads the environment variable once and keeps the answer, so later changes go unseen; messages
// go to stderr as single lines, cut at 511 characters.
bool TraceOn() {
  static const bool on = std::getenv("ZANTI_REGISTRY_TRACE") != nullptr;
  return on;
}

void Trace(const char* fmt, ...) {
  char line[512];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(line, sizeof line, fmt, ap);
  va_end(ap);
  std::fprintf(stderr, "registry: %s\n", line);
}

}  // namespace zplatform::registry::detail
