// SlideCheckBox.h: CSlideCheckBox, the on/off switch of the settings pages: a check box or radio
// button drawn from three-part images over its whole area.
#pragma once

#include "ui/controls/CheckBox.h"

// CSlideCheckBox: a CCheckBox of 36 images: 0-11 as the check box, and three-part groups 12
// checked normal, 15 checked pressed, 18 checked focus, 21 checked disabled, 24 unchecked normal,
// 27, 30, 33 the unchecked pressed, focus and disabled. Setting 12 or 18 switches to three-part
// mode (entries 4-11 then repeat the groups' first images). The whole control is the hit area.
class CSlideCheckBox : public CCheckBox {
 public:
  CSlideCheckBox(BOOL bRadio, BOOL bNotify);
  ~CSlideCheckBox() override;
  bool IsThreePart() const { return m_bThreePart; }

 protected:
  void UpdateLayout() override;
  void OnImageSet(int nIndex, CBitmap* pBitmap) override;
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  void OnKillFocus(CWnd* newWnd) override;

  bool m_bThreePart = false;
};
