// MediaTrace_private.h: the media module's debug channel, on when ZANTI_MEDIA_TRACE is set.
#pragma once

#include "platform/base/DebugChannel.h"

namespace zplatform::media::detail {
inline constinit ::zplatform::base::DebugChannel g_trace{"media", "ZANTI_MEDIA_TRACE"};
}  // namespace zplatform::media::detail

// Arguments are evaluated only when the channel is on.
#define MEDIA_TRACE(...) ZPLATFORM_TRACE(::zplatform::media::detail::g_trace, __VA_ARGS__)
