// CheckBox.h: CCheckBox, the skinned check box and radio button.
#pragma once

#include "ui/controls/EffectButton.h"

// CCheckBox: a CEffectButton with twelve images: 0-3 the current state images (copies of the
// entries below, not owned separately), 4/5 checked/unchecked normal, 6/7 pressed, 8/9 focus,
// 10/11 disabled. Only the box image is the hit area. A radio button unchecks the checked radio
// button of its dialog group (BM_SETCHECK, no notice). Answers BM_GETCHECK and BM_SETCHECK.
class CCheckBox : public CEffectButton {
 public:
  CCheckBox(BOOL bRadio, BOOL bNotify);
  ~CCheckBox() override;

  void SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }
  int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
  bool IsRadio() const { return m_bRadio; }

 protected:
  // Copies the checked or unchecked entries into 0-3 and shows 2 with the focus, else 0.
  virtual void UpdateCheckImages();

  void OnImageSet(int nIndex, CBitmap* pBitmap) override;
  void UpdateLayout() override;
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  bool OnClicked() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT cs) override;

  bool m_bRadio;
  bool m_bChecked = false;
  bool m_bNotify;

 private:
  CCheckBox* FindCheckedRadio();
};
