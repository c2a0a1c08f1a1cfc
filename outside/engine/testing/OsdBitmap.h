// OsdBitmap.h: the bitmaps tests hand to a renderer's on-screen items: 32-bit bottom-up DIB
// sections of one colour, as the pages draw their items into. The caller deletes each.
#pragma once

#include <cstdint>

#include "platform/gdi/Gdi.h"

namespace zoutside::engine::testing {

// width x height pixels of colour (0x00RRGGBB as the DIB stores it); a test failure and null
// when none can be made.
HBITMAP SolidDibSection(LONG width, LONG height, uint32_t colour);

}  // namespace zoutside::engine::testing
