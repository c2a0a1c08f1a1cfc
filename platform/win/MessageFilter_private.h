// MessageFilter_private.h: the allow-list check of the cross-process receive path.
#pragma once

#include "platform/base/WinTypes.h"

namespace zplatform::win::detail {
// True when the local window hwnd takes msg posted by another process. Takes only the filter's
// own lock, so it may be called with or without S().mu held.
bool AcceptsRemotePost(HWND hwnd, UINT msg);
}  // namespace zplatform::win::detail
