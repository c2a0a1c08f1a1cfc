// ThreePart.cpp: three-part image drawing.
#include "ui/controls/ThreePart.h"

namespace zanti::controls::detail {
namespace {

// Draws images made of a left cap, a stretched middle and a right cap, plus the caption over them.
// DrawThreePart looks up each piece through Entry, which turns a bad index, a null pointer or a
// bitmap without a handle into null, so a missing piece is skipped. The caps go through Part, the
// middle is drawn directly, and all of them are selected into the caller's scratch DC.
CBitmap* Entry(const std::vector<CBitmap*>& images, int i) {
  return i >= 0 && i < static_cast<int>(images.size()) && images[static_cast<size_t>(i)] &&
                 images[static_cast<size_t>(i)]->GetSafeHandle()
             ? images[static_cast<size_t>(i)]
             : nullptr;
}

SIZE SizeOf(CBitmap* b) {
  BITMAP bm{};
  b->GetBitmap(&bm);
  return SIZE{bm.bmWidth, bm.bmHeight};
}

void Part(CDC* dc, CDC* scratch, CBitmap* b, int x, int y, int w, int h, COLORREF key, bool alpha) {
  SIZE s = SizeOf(b);
  // The bitmap stays selected in the scratch DC after the call.
  scratch->SelectObject(b);
  if (alpha)
    dc->AlphaBlend(x, y, w, h, scratch, 0, 0, s.cx, s.cy, BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
  else
    dc->TransparentBlt(x, y, w, h, scratch, 0, 0, s.cx, s.cy, key);
}

}  // namespace

void DrawCaption(CDC* dc, const CString& text, CRect rc, UINT format, COLORREF colour, bool pressed) {
  COLORREF old = dc->SetTextColor(colour);
  // rc is a by-value copy, so the caller's rectangle does not move.
  if (pressed) rc.OffsetRect(2, 2);
  dc->DrawText(text, &rc, format);
  dc->SetTextColor(old);
}

int BitsPerPixel(CBitmap* bitmap) {
  if (!bitmap || !bitmap->GetSafeHandle()) return 0;
  BITMAP bm{};
  bitmap->GetBitmap(&bm);
  return bm.bmBitsPixel;
}

void DrawThreePart(CDC* dc, CDC* scratch, const std::vector<CBitmap*>& images, int g, const CRect& rc, COLORREF key,
                   bool alpha) {
  // w shrinks to what the caps leave for the middle: 100 wide with caps of 10 and 12 leaves 78.
  int w = rc.Width();
  int x = 0;
  if (CBitmap* left = Entry(images, g)) {
    int cw = SizeOf(left).cx;
    Part(dc, scratch, left, rc.left, rc.top, cw, rc.Height(), key, alpha);
    x = cw;
    w -= cw;
  }
  if (CBitmap* right = Entry(images, g + 2)) {
    int cw = SizeOf(right).cx;
    Part(dc, scratch, right, rc.right - cw, rc.top, cw, rc.Height(), key, alpha);
    w -= cw;
  }
  if (CBitmap* middle = Entry(images, g + 1)) {
    SIZE s = SizeOf(middle);
    scratch->SelectObject(middle);
    // Without alpha the middle is copied opaque; the colour key applies to the caps only.
    if (alpha)
      dc->AlphaBlend(x, rc.top, w, rc.Height(), scratch, 0, 0, s.cx, s.cy,
                     BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
    else
      dc->StretchBlt(x, rc.top, w, rc.Height(), scratch, 0, 0, s.cx, s.cy, SRCCOPY);
  }
}

}  // namespace zanti::controls::detail
