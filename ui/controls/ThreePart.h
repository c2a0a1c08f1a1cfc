// ThreePart.h: the drawing the slide button and the slide switch share: three-part images (left
// cap, stretched middle, right cap) and their caption.
#pragma once

#include <vector>

#include "platform/base/CString.h"
#include "platform/gdi/AfxGdi.h"

namespace zanti::controls::detail {

// Entries g, g + 1, g + 2 of `images` (each may be null or missing): the caps at their own width
// with `key` transparent (or per-pixel alpha when `alpha`), the middle stretched between them.
void DrawThreePart(CDC* dc, CDC* scratch, const std::vector<CBitmap*>& images, int g, const CRect& rc, COLORREF key,
                   bool alpha);
// The caption in colour (the DC's colour is restored), 2 units right and down while pressed.
void DrawCaption(CDC* dc, const CString& text, CRect rc, UINT format, COLORREF colour, bool pressed);
// The bitmap's bits per pixel, 0 for none.
int BitsPerPixel(CBitmap* bitmap);

}  // namespace zanti::controls::detail
