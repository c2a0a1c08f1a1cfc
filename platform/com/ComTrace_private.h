// ComTrace_private.h: the COM core's debug channel, on when ZANTI_COM_TRACE is set.
#pragma once

#include <string>

#include "platform/base/Guid.h"

namespace zplatform::com::detail {
// True when tracing is on; read once.
bool TraceOn();
// One line "com: ..." on standard error, printf-style; cheap when tracing is off.
void Trace(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// A GUID as braced text, for trace lines.
std::string GuidText(REFGUID g);
}  // namespace zplatform::com::detail

#define COM_TRACE(...)                                                \
  do {                                                                \
    if (::zplatform::com::detail::TraceOn()) ::zplatform::com::detail::Trace(__VA_ARGS__); \
  } while (0)
