// ShadeButton.h: CShadeButton, a push button with a soft drop shadow under its focused image.
#pragma once

#include "ui/controls/EffectButton.h"

// CShadeButton: a CEffectButton whose image leaves m_nShadeOffset units on the right and
// m_nShadeDepth at the bottom for a shadow band, blended in depth + 1 steps while the focus image
// shows (rounded corners when asked). No page or box of the system makes one.
class CShadeButton : public CEffectButton {
 public:
  explicit CShadeButton(BOOL bRoundShade);

 protected:
  void UpdateLayout() override;
  void DrawOverlay(CDC* pDC, CDC* pScratchDC) override;

  bool m_bRoundShade;
  int m_nShadeDepth = 13;
  int m_nShadeOffset = 8;
};
