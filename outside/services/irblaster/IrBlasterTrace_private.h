// IrBlasterTrace_private.h: the IR blaster's debug channel (ZANTI_IRBLASTER_TRACE).
#pragma once

#include "platform/base/DebugChannel.h"

namespace zoutside::irblaster::detail {
inline constinit ::zplatform::base::DebugChannel g_trace{"irblaster", "ZANTI_IRBLASTER_TRACE"};
}  // namespace zoutside::irblaster::detail

#define ZIRBLASTER_TRACE(...) ZPLATFORM_TRACE(::zoutside::irblaster::detail::g_trace, __VA_ARGS__)
