// GdiplusTrace_private.h: this folder's debug channel, on when ZANTI_GDIPLUS_TRACE is set.
#pragma once

#include "platform/base/DebugChannel.h"

namespace zplatform::gdiplus::detail {
inline constinit ::zplatform::base::DebugChannel g_trace{"gdiplus", "ZANTI_GDIPLUS_TRACE"};
inline void WarnOnce(const char* what) { g_trace.WarnOnce(what); }
}  // namespace zplatform::gdiplus::detail

// Arguments are evaluated only when the channel is on.
#define GDIPLUS_TRACE(...) ZPLATFORM_TRACE(::zplatform::gdiplus::detail::g_trace, __VA_ARGS__)
