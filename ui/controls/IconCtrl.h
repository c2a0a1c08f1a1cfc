// IconCtrl.h: CIconCtrl, one image that breathes: it shrinks and grows by up to 6 design units
// on each side in a steady rhythm.
#pragma once

#include "ui/controls/CommonControl.h"

// CIconCtrl: image 0 is the icon at the design size. Uses the class library's default window
// class. StartAnimation runs window timer 1 (60 ms) until the window is destroyed.
// User-interface thread only.
class CIconCtrl : public CCommonControl {
 public:
  CIconCtrl();
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void StartAnimation();
  int GetPhase() const { return m_nPhase; }

 protected:
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  void OnTimer(UINT_PTR id) override;
  void OnDestroy() override;

  UINT_PTR m_nTimer = 0;
  int m_nPhase = 0;  // -5 to 6; the inset is its absolute value
};
