// TransEffect.h: CTransEffect, the base of the picture transitions, and the canvas they draw on.
// An effect object runs one transition: each call draws the next step and says whether the
// transition goes on. Made and freed only by the library (CreateEffect/DestroyEffect); used on
// the caller's user-interface thread. All arithmetic is 32-bit integer with products formed
// before their divisions, so every step's rectangles are exact.
#pragma once

#include "platform/gdi/Gdi.h"

namespace zanti::transitions {

// One picture of a step: its bitmap, source rectangle in the bitmap and destination rectangle.
struct Picture {
  HBITMAP bitmap = nullptr;
  RECT source{0, 0, 0, 0};
  RECT dest{0, 0, 0, 0};
};

// Where a step draws. Coordinates are (x, y, width, height). Copy is a stretching source copy,
// Blend a constant-alpha blend, both from the selected picture.
class IEffectCanvas {
 public:
  virtual ~IEffectCanvas() = default;
  virtual void Select(HBITMAP bitmap) = 0;
  virtual void Copy(int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh) = 0;
  virtual void Blend(int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh, BYTE alpha) = 0;
};

// The GDI canvas: selects pictures into the work DC, StretchBlt/AlphaBlend into the target.
// GDI failures are ignored; the step counts as drawn.
class GdiCanvas : public IEffectCanvas {
 public:
  GdiCanvas(HDC target, HDC work) : target_(target), work_(work) {}
  void Select(HBITMAP bitmap) override;
  void Copy(int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh) override;
  void Blend(int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh, BYTE alpha) override;

 private:
  HDC target_;
  HDC work_;
};

inline int Width(const RECT& r) { return r.right - r.left; }
inline int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace zanti::transitions

class CTransEffect {
 public:
  using IEffectCanvas = zanti::transitions::IEffectCanvas;
  using Picture = zanti::transitions::Picture;

  CTransEffect() = default;
  CTransEffect(const CTransEffect&) = delete;
  CTransEffect& operator=(const CTransEffect&) = delete;

  // Whole bitmaps, fitted into the area. 1 while the transition runs, 0 once it is complete.
  virtual int Draw(HDC target, const RECT* area, HDC work, HBITMAP oldBitmap, HBITMAP newBitmap);
  // Explicit source and destination rectangles for both pictures (no fitting).
  virtual int DrawEx(HDC target, const RECT* area, HDC work, HBITMAP oldBitmap, const RECT* oldSource,
                     const RECT* oldDest, HBITMAP newBitmap, const RECT* newSource, const RECT* newDest);
  virtual ~CTransEffect() = default;

  // Where a bw x bh picture goes in the area: centred unscaled when smaller in both directions,
  // else scaled to fill the height or the width with its aspect kept.
  static RECT FitPicture(const RECT& area, int bw, int bh);

  // One step of the effect on `canvas`. `whole` says the pictures came from Draw.
  virtual int Step(IEffectCanvas& canvas, const RECT& area, const Picture& oldPic, const Picture& newPic,
                   bool whole) = 0;
};
