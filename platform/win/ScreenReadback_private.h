// ScreenReadback_private.h: what the screen has shown, read back: how many frames went to the
// desktop and the composed screen itself. Plain counters and a copy, which the screenshots and
// the platform's test helpers (platform/win/testing) read.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/WinTypes.h"

namespace zplatform::win {

// Frames the screen has shown the desktop (none headless, none while not seen).
unsigned ScreenPresentCount();
// How many of them came straight from the memory of a window that fills the screen.
unsigned ScreenWindowPresentCount();
// The composed screen, 32-bit BGRA top-down (when pixels is given); returns its size.
SIZE CaptureScreen(std::vector<uint32_t>* pixels);

}  // namespace zplatform::win
