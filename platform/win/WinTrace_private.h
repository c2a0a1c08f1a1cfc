// WinTrace_private.h: the window layer's debug channel, on when ZANTI_WIN_TRACE is set.
#pragma once

#include "platform/base/DebugChannel.h"

namespace zplatform::win::detail {
inline constinit ::zplatform::base::DebugChannel g_trace{"win", "ZANTI_WIN_TRACE"};
inline bool TraceOn() { return g_trace.On(); }
}  // namespace zplatform::win::detail

// Arguments are evaluated only when the channel is on.
#define WIN_TRACE(...) ZPLATFORM_TRACE(::zplatform::win::detail::g_trace, __VA_ARGS__)
// Once per text, whether tracing is on or not: for partial behaviour.
#define WIN_WARN_ONCE(what) ::zplatform::win::detail::g_trace.WarnOnce(what)
