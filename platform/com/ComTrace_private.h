// ComTrace_private.h: the COM core's debug channel, on when ZANTI_COM_TRACE is set.
#pragma once

#include "platform/base/DebugChannel.h"

#include <string>

#include "platform/base/Guid.h"

namespace zplatform::com::detail {
inline constinit ::zplatform::base::DebugChannel g_trace{"com", "ZANTI_COM_TRACE"};
inline bool TraceOn() { return g_trace.On(); }
// A GUID as braced text, for trace lines.
std::string GuidText(REFGUID g);
}  // namespace zplatform::com::detail

// Arguments are evaluated only when the channel is on.
#define COM_TRACE(...) ZPLATFORM_TRACE(::zplatform::com::detail::g_trace, __VA_ARGS__)
