// WindowPixels.h: what a renderer window shows, for tests of the media back-end: its centre
// pixel, waited for while this thread pumps its messages (the renderer paints on it).
#pragma once

#include <cstdint>
#include <functional>

#include "platform/gdi/Gdi.h"
#include "platform/win/WinUser.h"

namespace zoutside::engine::testing {

// Whether `c` is within a small distance of 0xRRGGBB in each channel (video is not exact).
bool Near(COLORREF c, uint32_t rgb);
// Pumps this thread's messages until the window's centre passes `fits`; media streams in real
// time, so the wait is for an outcome, with a generous bound. *seen holds the last pixel.
bool CentreFits(HWND wnd, const std::function<bool(COLORREF)>& fits, COLORREF* seen);
bool CentreBecomes(HWND wnd, uint32_t rgb, COLORREF* seen);
// Any picture: the centre is not the empty window's black.
bool CentreShowsAPicture(HWND wnd, COLORREF* seen);

}  // namespace zoutside::engine::testing
