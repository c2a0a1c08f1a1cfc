// SlideButton.cpp: three-part and alpha drawing of the slide button.
#include "ui/controls/SlideButton.h"

#include <algorithm>

#include "ui/controls/ThreePart.h"

using zanti::controls::detail::BitsPerPixel;
using zanti::controls::detail::DrawThreePart;

// Sixteen slots: four single states and four groups of three, which the code below indexes
// directly.
CSlideButton::CSlideButton() { m_Images.resize(16, nullptr); }

CSlideButton::~CSlideButton() {
  // Entries 0-3 that repeat a group's first image must be freed once only.
  for (size_t i = 0; i < 4; ++i)
    if (std::find(m_Images.begin() + 4, m_Images.end(), m_Images[i]) != m_Images.end()) m_Images[i] = nullptr;
  m_pCurImage = nullptr;
}

// In three-part mode state 1 becomes entry 7, the pressed group's left cap. A refused value
// returns before the base class is called, so the current image stays.
bool CSlideButton::SetImageState(int nIndex) {
  if (m_bThreePart) {
    static constexpr int kGroup[4] = {4, 7, 10, 13};
    if (nIndex >= 0 && nIndex < 4) nIndex = kGroup[nIndex];
    else if (nIndex != 4 && nIndex != 7 && nIndex != 10 && nIndex != 13) return false;
  }
  return CEffectButton::SetImageState(nIndex);
}

void CSlideButton::OnImageSet(int nIndex, CBitmap* pBitmap) {
  switch (nIndex) {
    case 0:
      // The drawing routine is chosen once, by the depth of the bitmap just set, and is used only
      // when m_bDrawByCallback is on.
      m_pfnDrawImage = BitsPerPixel(pBitmap) == 32 ? &DrawAlpha : &DrawFaint;
      m_bThreePart = false;
      break;
    case 2:
      m_bThreePart = false;
      break;
    case 4:
      m_bThreePart = true;
      // Entry 0 now holds the same pointer as entry 4, not a copy; the destructor has to undo this
      // sharing.
      m_Images[0] = pBitmap;
      m_pfnDrawImage = BitsPerPixel(pBitmap) == 32 ? &DrawThreePartAlpha : &DrawNothing;
      break;
    case 7:
      // Entries 7 and 13 only fill their state slot; unlike 4 and 10 they do not change the mode.
      m_Images[1] = pBitmap;
      break;
    case 10:
      m_bThreePart = true;
      m_Images[2] = pBitmap;
      break;
    case 13:
      m_Images[3] = pBitmap;
      break;
    default:
      break;
  }
}

void CSlideButton::DrawControl(CDC* pDC, const RECT*, CDC* pScratchDC) {
  using namespace zanti::controls;
  // The overlay comes first so that the image and caption lie on top of it.
  DrawOverlay(pDC, pScratchDC);
  const bool normal = ShowsState(0), pressed = ShowsState(1), focus = ShowsState(2), disabled = ShowsState(3);
  if (m_pCurImage) {
    // Only the normal and the unhighlighted focus look go through the chosen routine. Pressed,
    // disabled and highlighted buttons fall through to the branches below.
    if (m_bDrawByCallback && m_pfnDrawImage && (normal || (focus && !m_bHighlight))) {
      BITMAP bm{};
      m_pCurImage->GetBitmap(&bm);
      pScratchDC->SelectObject(m_pCurImage);
      m_pfnDrawImage(pDC, pScratchDC, &bm, this);
    } else if (focus && !m_bHighlight) {
      DrawThreePart(pDC, pScratchDC, m_Images, 10, m_rcImage, m_crColorKey, false);
    } else if (normal) {
      DrawThreePart(pDC, pScratchDC, m_Images, 4, m_rcImage, m_crColorKey, false);
    } else if (m_bThreePart) {
      DrawThreePart(pDC, pScratchDC, m_Images, pressed ? 7 : disabled ? 13 : 10, m_rcImage, m_crColorKey, false);
    } else {
      DrawCurrentImage(pDC, pScratchDC);
    }
  }
  COLORREF colour = disabled ? kCaptionDisabled : focus ? kCaptionFocus : kCaptionNormal;
  // A button that stays pressed shows the focus colour while it has the keyboard focus, whatever
  // its state chose above.
  if (m_bKeepPressed && GetFocus() == this) colour = kCaptionFocus;
  CString text;
  GetWindowText(text);
  zanti::controls::detail::DrawCaption(pDC, text, m_rcText, m_nTextFormat, colour, pressed);
}

int CSlideButton::OnCreate(LPCREATESTRUCT cs) {
  if (CEffectButton::OnCreate(cs) == -1) return -1;
  // Drawn unmirrored: a right-to-left slide button drops the mirrored layout instead.
  if (m_bRightToLeft) ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
  return 0;
}

// --- image-drawing routines ---

void CSlideButton::DrawAlpha(CDC* pDC, CDC* pScratchDC, const BITMAP* bm, CSlideButton* b) {
  // Stretches the whole bitmap over the control's design area and ignores m_rcImage. AC_SRC_ALPHA
  // needs a 32-bit source, which is why OnImageSet checks the depth.
  pDC->AlphaBlend(0, 0, b->m_szControl.cx, b->m_szControl.cy, pScratchDC, 0, 0, bm->bmWidth, bm->bmHeight,
                  BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
}

// Fetches what lies behind at the bitmap's own size, blends the image over it at 13 / 255, about 5
// percent, and stretches the result back. A black image over grey 200 gives about 190. If the
// temporary bitmap cannot be made, nothing is drawn.
void CSlideButton::DrawFaint(CDC* pDC, CDC* pScratchDC, const BITMAP* bm, CSlideButton* b) {
  CDC temp;
  CBitmap tempBits;
  if (!temp.CreateCompatibleDC(pDC) || !tempBits.CreateCompatibleBitmap(pDC, bm->bmWidth, bm->bmHeight)) return;
  CBitmap* old = temp.SelectObject(&tempBits);
  const int cx = b->m_szControl.cx, cy = b->m_szControl.cy;
  temp.SetStretchBltMode(COLORONCOLOR);
  temp.StretchBlt(0, 0, bm->bmWidth, bm->bmHeight, pDC, 0, 0, cx, cy, SRCCOPY);
  temp.AlphaBlend(0, 0, bm->bmWidth, bm->bmHeight, pScratchDC, 0, 0, bm->bmWidth, bm->bmHeight,
                  BLENDFUNCTION{AC_SRC_OVER, 0, 13, 0});
  pDC->StretchBlt(0, 0, cx, cy, &temp, 0, 0, bm->bmWidth, bm->bmHeight, SRCCOPY);
  temp.SelectObject(old);
}

void CSlideButton::DrawThreePartAlpha(CDC* pDC, CDC* pScratchDC, const BITMAP*, CSlideButton* b) {
  // DrawControl calls this only for the normal and focus looks, so anything but focus means the
  // normal group.
  int g = b->ShowsState(2) ? 10 : 4;
  DrawThreePart(pDC, pScratchDC, b->m_Images, g, b->m_rcImage, b->m_crColorKey, true);
}

// A routine that does nothing is not the same as a null pointer: null would send DrawControl on to
// the ordinary three-part drawing, while this leaves the image out.
void CSlideButton::DrawNothing(CDC*, CDC*, const BITMAP*, CSlideButton*) {}
