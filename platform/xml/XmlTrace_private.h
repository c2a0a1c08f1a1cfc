// XmlTrace_private.h: the xml module's debug channel, on when ZANTI_XML_TRACE is set.
#pragma once

#include "platform/base/DebugChannel.h"

namespace zplatform::xml::detail {
inline constinit ::zplatform::base::DebugChannel g_trace{"xml", "ZANTI_XML_TRACE"};
}  // namespace zplatform::xml::detail

// Arguments are evaluated only when the channel is on.
#define XML_TRACE(...) ZPLATFORM_TRACE(::zplatform::xml::detail::g_trace, __VA_ARGS__)
