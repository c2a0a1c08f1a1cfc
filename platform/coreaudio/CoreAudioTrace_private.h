// CoreAudioTrace_private.h: the endpoint layer's debug channel, on when ZANTI_COREAUDIO_TRACE is
// set (to standard error); its partial-behaviour warnings are written once each either way.
#pragma once

#include "platform/base/DebugChannel.h"

namespace zplatform::coreaudio::detail {
inline constinit ::zplatform::base::DebugChannel g_trace{"coreaudio", "ZANTI_COREAUDIO_TRACE"};
inline void WarnOnce(const char* what) { g_trace.WarnOnce(what); }
}  // namespace zplatform::coreaudio::detail

// Arguments are evaluated only when the channel is on.
#define COREAUDIO_TRACE(...) ZPLATFORM_TRACE(::zplatform::coreaudio::detail::g_trace, __VA_ARGS__)
