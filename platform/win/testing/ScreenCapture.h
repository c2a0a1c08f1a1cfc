// ScreenCapture.h: the composed headless screen read back as bitmaps, for screenshot tests.
#pragma once

#include "platform/base/WinTypes.h"

namespace zplatform::win::testing {

// A top-down 32-bit DIB section (owned by the caller) and its pixels.
HBITMAP MakeTopDownDib(int width, int height, void** bits);
// The composed screen's rectangle as an opaque 32-bit bitmap; what lies off the screen is left
// transparent black. Null when the bitmap cannot be made.
HBITMAP CaptureScreenRect(const RECT& rect);
// The pixel of a bitmap as COLORREF.
COLORREF PixelOf(HBITMAP bitmap, int x, int y);

}  // namespace zplatform::win::testing
