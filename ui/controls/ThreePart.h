// ThreePart.h: drawing of a three-part image (left cap, stretched middle, right cap) into a
// rectangle, shared by the slide button and the slide switch.
#pragma once

#include <vector>

#include "platform/gdi/AfxGdi.h"

namespace zanti::controls::detail {

// Entries g, g + 1, g + 2 of `images` (each may be null or missing): the caps at their own width
// with `key` transparent (or per-pixel alpha when `alpha`), the middle stretched between them.
void DrawThreePart(CDC* dc, CDC* scratch, const std::vector<CBitmap*>& images, int g, const CRect& rc, COLORREF key,
                   bool alpha);
// The bitmap's bits per pixel, 0 for none.
int BitsPerPixel(CBitmap* bitmap);

}  // namespace zanti::controls::detail
