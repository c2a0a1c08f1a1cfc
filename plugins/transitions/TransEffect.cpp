// TransEffect.cpp: the transition base: picture fitting, the GDI canvas and the draw entry points.
#include "plugins/transitions/TransEffect.h"

namespace zanti::transitions {

void GdiCanvas::Select(HBITMAP bitmap) { SelectObject(work_, bitmap); }

// A copy whose size is not positive shows nothing of the picture: for a strip or band that lies
// outside the picture the formulas give negative sizes, which StretchBlt would take as a
// mirror of pixels from outside the source.
void GdiCanvas::Copy(int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh) {
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  StretchBlt(target_, dx, dy, dw, dh, work_, sx, sy, sw, sh, SRCCOPY);
}

void GdiCanvas::Blend(int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh, BYTE alpha) {
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  BLENDFUNCTION bf{AC_SRC_OVER, 0, alpha, 0};
  AlphaBlend(target_, dx, dy, dw, dh, work_, sx, sy, sw, sh, bf);
}

}  // namespace zanti::transitions

using zanti::transitions::GdiCanvas;
using zanti::transitions::Height;
using zanti::transitions::Width;

RECT CTransEffect::FitPicture(const RECT& a, int bw, int bh) {
  int w = Width(a), h = Height(a);
  RECT p{};
  if (bw <= 0 || bh <= 0) {  // nothing to show: an empty rectangle at the centre
    p.left = p.right = (a.left + a.right) / 2;
    p.top = p.bottom = (a.top + a.bottom) / 2;
    return p;
  }
  if (bw < w && bh < h) {
    p.left = (a.left + a.right - bw) / 2;
    p.right = p.left + bw;
    p.top = (a.top + a.bottom - bh) / 2;
    p.bottom = p.top + bh;
    return p;
  }
  int fitW = bw * h / bh;
  int width, height;
  if (w > fitW) {
    width = fitW;
    height = h;
  } else {
    width = w;
    height = bh * w / bw;
  }
  p.left = a.left + (w - width) / 2;
  p.right = p.left + width;
  p.top = a.top + (h - height) / 2;
  p.bottom = p.top + height;
  return p;
}

int CTransEffect::Draw(HDC target, const RECT* area, HDC work, HBITMAP oldBitmap, HBITMAP newBitmap) {
  if (!area) return 0;
  Picture pics[2];
  HBITMAP bitmaps[2] = {oldBitmap, newBitmap};
  for (int i = 0; i < 2; ++i) {
    BITMAP bm{};
    if (!GetObject(bitmaps[i], sizeof(bm), &bm)) bm.bmWidth = bm.bmHeight = 0;
    pics[i].bitmap = bitmaps[i];
    pics[i].source = RECT{0, 0, bm.bmWidth, bm.bmHeight};
    pics[i].dest = FitPicture(*area, bm.bmWidth, bm.bmHeight);
  }
  GdiCanvas canvas(target, work);
  return Step(canvas, *area, pics[0], pics[1], true);
}

int CTransEffect::DrawEx(HDC target, const RECT* area, HDC work, HBITMAP oldBitmap, const RECT* oldSource,
                         const RECT* oldDest, HBITMAP newBitmap, const RECT* newSource, const RECT* newDest) {
  if (!area || !oldSource || !oldDest || !newSource || !newDest) return 0;
  Picture o{oldBitmap, *oldSource, *oldDest};
  Picture n{newBitmap, *newSource, *newDest};
  GdiCanvas canvas(target, work);
  return Step(canvas, *area, o, n, false);
}
