// BaseTrace_private.h: the class library base's debug channel, on when ZANTI_BASE_TRACE is set.
#pragma once

namespace zplatform::base::detail {
// True when tracing is on; read once.
bool TraceOn();
// One line "base: ..." on standard error, printf-style.
void Trace(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
}  // namespace zplatform::base::detail

#define BASE_TRACE(...)                                                                       \
  do {                                                                                        \
    if (::zplatform::base::detail::TraceOn()) ::zplatform::base::detail::Trace(__VA_ARGS__); \
  } while (0)
