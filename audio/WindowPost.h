// WindowPost.h: how the library posts its notices to a window, from any thread.
// Notices go through the window system's PostMessage; a test may set a sink that takes them
// instead.
#pragma once

#include <functional>

#include "platform/base/WinTypes.h"

namespace zanti::audio {

using PostSink = std::function<BOOL(HWND, UINT, WPARAM, LPARAM)>;

// PostMessage's place: never blocks, may be called on any thread.
BOOL PostToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Replaces the sink (empty: PostMessage again). Not for use while notices may be posted.
void SetPostSink(PostSink sink);

}  // namespace zanti::audio
