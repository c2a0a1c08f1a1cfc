// ScreenCapture.h: what the composed screen shows within a rectangle, as a bitmap for goldens.
#pragma once

#include "platform/win/WinUser.h"

namespace zplatform::win::testing {

// The composed screen within rect (screen coordinates) as an opaque 32-bit top-down DIB, owned
// by the caller; what lies off the screen is transparent black. Null when the DIB cannot be made.
HBITMAP CaptureScreenRect(const RECT& rect);

}  // namespace zplatform::win::testing
