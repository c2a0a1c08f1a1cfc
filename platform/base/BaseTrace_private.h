// BaseTrace_private.h: the class library base's debug channel, on when ZANTI_BASE_TRACE is set.
#pragma once

#include "platform/base/DebugChannel.h"

namespace zplatform::base::detail {
inline constinit ::zplatform::base::DebugChannel g_trace{"base", "ZANTI_BASE_TRACE"};
inline bool TraceOn() { return g_trace.On(); }
}  // namespace zplatform::base::detail

// Arguments are evaluated only when the channel is on.
#define BASE_TRACE(...) ZPLATFORM_TRACE(::zplatform::base::detail::g_trace, __VA_ARGS__)
