// Trace_private.h: this folder's debug channel, on when ZANTI_SYS_TRACE is set (to stderr).
#pragma once

#include "platform/base/DebugChannel.h"

namespace zplatform::sys::detail {
inline constinit ::zplatform::base::DebugChannel g_trace{"sys", "ZANTI_SYS_TRACE"};
inline bool TraceOn() { return g_trace.On(); }
}  // namespace zplatform::sys::detail

// Arguments are evaluated only when the channel is on.
#define ZSYS_TRACE(...) ZPLATFORM_TRACE(::zplatform::sys::detail::g_trace, __VA_ARGS__)
