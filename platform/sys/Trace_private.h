// Trace_private.h: this folder's debug channel, on when ZANTI_SYS_TRACE is set (to stderr).
#pragma once

#include <cstdarg>

namespace zplatform::sys::detail {
bool TraceOn();
[[gnu::format(printf, 1, 2)]] void TraceLine(const char* fmt, ...);
}  // namespace zplatform::sys::detail

// Arguments are evaluated only when the channel is on. Wide texts go through %ls.
#define ZSYS_TRACE(...)                                                          \
  do {                                                                           \
    if (::zplatform::sys::detail::TraceOn()) ::zplatform::sys::detail::TraceLine(__VA_ARGS__); \
  } while (0)
