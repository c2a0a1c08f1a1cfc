// RegistryTrace_private.h: the registry's debug channel, on when ZANTI_REGISTRY_TRACE is set.
#pragma once

namespace zplatform::registry::detail {
// True when tracing is on; read once.
bool TraceOn();
// One line "registry: ..." on standard error, printf-style.
void Trace(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
}  // namespace zplatform::registry::detail

#define REGISTRY_TRACE(...)                                                                           \
  do {                                                                                                \
    if (::zplatform::registry::detail::TraceOn()) ::zplatform::registry::detail::Trace(__VA_ARGS__); \
  } while (0)
