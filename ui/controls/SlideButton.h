// SlideButton.h: CSlideButton, the push button drawn from three-part images of any width or,
// in the message box, with alpha blending.
#pragma once

#include "ui/controls/EffectButton.h"

// CSlideButton: a CEffectButton of 16 images: 0-3 single state images, and three-part groups
// (left cap, middle, right cap) 4-6 normal, 7-9 pressed, 10-12 focus, 13-15 disabled. Setting
// entry 4 or 10 switches to three-part mode (entries 0-3 then repeat 4, 7, 10, 13); setting 0 or
// 2 switches back. With m_bDrawByCallback the normal and focus images are drawn by the routine
// chosen for entry 0's depth (32 bits: per-pixel alpha over the design area; else a faint tint).
class CSlideButton : public CEffectButton {
 public:
  using DrawImageFn = void (*)(CDC* pDC, CDC* pScratchDC, const BITMAP* pBitmap, CSlideButton* pButton);

  CSlideButton();
  ~CSlideButton() override;

  BOOL m_bDrawByCallback = FALSE;
  bool IsThreePart() const { return m_bThreePart; }

 protected:
  // In three-part mode states 0-3 become entries 4, 7, 10, 13 (those are accepted as they are);
  // any other value is refused (false).
  bool SetImageState(int nIndex) override;
  void OnImageSet(int nIndex, CBitmap* pBitmap) override;
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  int OnCreate(LPCREATESTRUCT cs) override;

  bool m_bThreePart = false;
  DrawImageFn m_pfnDrawImage = nullptr;

 private:
  static void DrawAlpha(CDC* pDC, CDC* pScratchDC, const BITMAP* pBitmap, CSlideButton* pButton);
  static void DrawFaint(CDC* pDC, CDC* pScratchDC, const BITMAP* pBitmap, CSlideButton* pButton);
  static void DrawThreePartAlpha(CDC* pDC, CDC* pScratchDC, const BITMAP* pBitmap, CSlideButton* pButton);
  static void DrawNothing(CDC* pDC, CDC* pScratchDC, const BITMAP* pBitmap, CSlideButton* pButton);
};

// The caption colours of the slide controls.
namespace zanti::controls {
inline constexpr COLORREF kCaptionNormal = 0x282828;
inline constexpr COLORREF kCaptionFocus = 0xF36200;
inline constexpr COLORREF kCaptionDisabled = 0x8A8A8A;
}  // namespace zanti::controls
