// RegistryTrace_private.h: the registry's debug channel, on when ZANTI_REGISTRY_TRACE is set.
#pragma once

#include "platform/base/DebugChannel.h"

namespace zplatform::registry::detail {
inline constinit ::zplatform::base::DebugChannel g_trace{"registry", "ZANTI_REGISTRY_TRACE"};
inline bool TraceOn() { return g_trace.On(); }
}  // namespace zplatform::registry::detail

// Arguments are evaluated only when the channel is on.
#define REGISTRY_TRACE(...) ZPLATFORM_TRACE(::zplatform::registry::detail::g_trace, __VA_ARGS__)
