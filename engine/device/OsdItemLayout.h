// OsdItemLayout.h: an on-screen item as the renderer takes it: the 36-byte item record, and its
// page-design rectangle scaled into the renderer's OSD coordinate space (the design size).
// Pages lay items out 1280 wide and as high as the screen's aspect class gives; the renderer
// takes them in its design size, 1280 x 1024 unless it says otherwise. Plain functions.
#pragma once

#include "outside/engine/boundary/Records.h"
#include "platform/base/WinTypes.h"

namespace ZANTITV::DEVICE {

inline constexpr LONG kOsdPageWidth = 1280;
inline constexpr LONG kOsdDesignWidth = 1280;
inline constexpr LONG kOsdDesignHeight = 1024;

enum class ScreenAspect { k5x4, k4x3, k16x9, k16x10 };

// The page height of an aspect class: 1024, 960, 720 or 800.
LONG OsdPageHeight(ScreenAspect aspect);

// Each horizontal coordinate times designWidth / 1280, each vertical one times
// designHeight / pageHeight, the fraction cut towards zero. A page height or design size that is
// not positive leaves the rectangle as it is.
RECT ScaleToOsdDesign(const RECT& page, LONG pageHeight, LONG designWidth, LONG designHeight);

// The record of an item drawn into bitmap (a 32-bit DIB section, which the caller deletes when
// the call that takes the record returns) at rect, in the design size: colour key 0x101010
// (transparent), flag 1, value 0, the caller's value last.
zoutside::engine::OsdItemBytes MakeOsdItem(HBITMAP bitmap, const RECT& rect, LONG callerValue = 1);

}  // namespace ZANTITV::DEVICE
