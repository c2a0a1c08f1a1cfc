// WinTrace_private.h: the window layer's debug channel, on when ZANTI_WIN_TRACE is set.
#pragma once

namespace zplatform::win::detail {
// True when tracing is on; read once.
bool TraceOn();
// One line "win: ..." on standard error, printf-style.
void Trace(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The same, once per call site, whether tracing is on or not: for partial behaviour.
void WarnOnce(bool* done, const char* what);
}  // namespace zplatform::win::detail

#define WIN_TRACE(...)                                                                      \
  do {                                                                                      \
    if (::zplatform::win::detail::TraceOn()) ::zplatform::win::detail::Trace(__VA_ARGS__); \
  } while (0)

#define WIN_WARN_ONCE(what)                               \
  do {                                                    \
    static bool warned_ = false;                          \
    ::zplatform::win::detail::WarnOnce(&warned_, (what)); \
  } while (0)
