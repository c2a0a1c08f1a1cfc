// WindowPost.h: how the library posts its notices to a window, from any thread.
// Until the window system is part of the build, notices go to a sink that tests set; with
// no sink set nothing is posted and the call answers FALSE.
#pragma once

#include <functional>

#include "platform/base/WinTypes.h"

namespace mixorel {

using PostSink = std::function<BOOL(HWND, UINT, WPARAM, LPARAM)>;

// PostMessage's place: never blocks, may be called on any thread.
BOOL PostToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Replaces the sink (empty: none). Not for use while notices may be posted.
void SetPostSink(PostSink sink);

}  // namespace mixorel
