// RemoteTrace_private.h: the remote-control service's debug channel (ZANTI_REMOTE_TRACE).
#pragma once

#include "platform/base/DebugChannel.h"

namespace zoutside::remote::detail {
inline constinit ::zplatform::base::DebugChannel g_trace{"remote", "ZANTI_REMOTE_TRACE"};
}  // namespace zoutside::remote::detail

#define ZREMOTE_TRACE(...) ZPLATFORM_TRACE(::zoutside::remote::detail::g_trace, __VA_ARGS__)
