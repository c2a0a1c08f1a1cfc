// ShadeButton.cpp: the stepped drop shadow of the shade button.
#include "ui/controls/ShadeButton.h"

CShadeButton::CShadeButton(BOOL bRoundShade) : m_bRoundShade(bRoundShade != FALSE) {}

// The image gives up a strip on the right and one at the bottom for the shadow: a 120 x 60 control
// leaves 112 x 47, and text keeps 10 units clear of that.
void CShadeButton::UpdateLayout() {
  m_rcImage.right = m_szControl.cx - m_nShadeOffset;
  m_rcImage.bottom = m_szControl.cy - m_nShadeDepth;
  m_rcText = m_rcImage;
  m_rcText.DeflateRect(10, 10);
}

void CShadeButton::DrawOverlay(CDC* pDC, CDC*) {
  if (!ShowsState(2)) return;
  const int W = m_szControl.cx, H = m_szControl.cy;
  // A negative depth is refused because depth + 1 divides the alpha below.
  if (W <= 0 || H <= 0 || m_nShadeDepth < 0) return;
  // The band right of and below the image.
  CRgn band, inner;
  if (m_bRoundShade) band.CreateRoundRectRgn(0, 0, W, H, 20, 20);
  else band.CreateRectRgn(0, 0, W, H);
  inner.CreateRectRgn(0, 0, W - m_nShadeOffset, H - m_nShadeDepth);
  band.CombineRgn(&band, &inner, RGN_DIFF);

  CDC work, grey;
  CBitmap workBits, greyBits;
  if (!work.CreateCompatibleDC(pDC) || !grey.CreateCompatibleDC(pDC) ||
      !workBits.CreateCompatibleBitmap(pDC, W, H) || !greyBits.CreateCompatibleBitmap(pDC, W, H))
    return;
  CBitmap* oldWork = work.SelectObject(&workBits);
  CBitmap* oldGrey = grey.SelectObject(&greyBits);
  // What lies behind the button, in design units.
  if (m_pBackground) {
    CDC src;
    src.CreateCompatibleDC(pDC);
    CBitmap* o = src.SelectObject(m_pBackground);
    work.SetStretchBltMode(COLORONCOLOR);
    // An external background is copied one to one from its own offset; the other kind is in window
    // pixels and is scaled to design units.
    if (m_bExternalBackground)
      work.BitBlt(0, 0, W, H, &src, m_rcBackground.left, m_rcBackground.top, SRCCOPY);
    else
      work.StretchBlt(0, 0, W, H, &src, 0, 0, m_szWindow.cx, m_szWindow.cy, SRCCOPY);
    src.SelectObject(o);
  } else {
    work.BitBlt(0, 0, W, H, pDC, 0, 0, SRCCOPY);
  }
  work.SelectClipRgn(&band);
  // Each step moves the clip one unit down and right and blends a lighter grey more weakly, so the
  // edge fades out. With depth 13, alpha starts at 255 / 14 = 18 and ends at 0.
  for (int i = 0; i <= m_nShadeDepth; ++i) {
    const int v = m_nShadeDepth > 0 ? i * 255 / m_nShadeDepth : 0;
    grey.FillSolidRect(0, 0, W, H, RGB(v, v, v));
    work.OffsetClipRgn(1, 1);
    work.AlphaBlend(0, 0, W, H, &grey, 0, 0, W, H,
                    BLENDFUNCTION{AC_SRC_OVER, 0, static_cast<BYTE>((255 - v) / (m_nShadeDepth + 1)), 0});
  }
  work.SelectClipRgn(nullptr);
  // Copies the whole area, background included, so the button's image has to be drawn after this.
  pDC->BitBlt(0, 0, W, H, &work, 0, 0, SRCCOPY);
  // GDI cannot delete a bitmap while it is selected, and the bitmaps are destroyed before their
  // device contexts.
  grey.SelectObject(oldGrey);
  work.SelectObject(oldWork);
}
