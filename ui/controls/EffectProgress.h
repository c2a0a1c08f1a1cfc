// EffectProgress.h: CEffectProgress, the animated progress bar of the channel-scan pages: a
// frame image with a textured bar whose texture slides and pulses while the scan runs.
#pragma once

#include "ui/controls/CommonControl.h"

// CEffectProgress: images 0 frame, 1 bar texture. Uses the class library's default window
// class. The position is not clamped; an empty range draws no bar. Animation on window timer 1
// (100 ms) between StartAnimation and StopAnimation. User-interface thread only.
class CEffectProgress : public CCommonControl {
 public:
  CEffectProgress();
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  void SetRange(int nMin, int nMax) {
    m_nMin = nMin;
    m_nMax = nMax;
  }
  void GetRange(int& nMin, int& nMax) const {
    nMin = m_nMin;
    nMax = m_nMax;
  }
  int SetPos(int nPos);
  int GetPos() const { return m_nPos; }
  int SetStep(int nStep) { return m_nStep = nStep; }
  int StepIt();
  void StartAnimation();
  void StopAnimation();
  int GetTexOffset() const { return m_nTexOffset; }
  int GetPulseAlpha() const { return m_nPulseAlpha; }

 protected:
  void OnImageSet(int nIndex, CBitmap* pBitmap) override;
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  void OnTimer(UINT_PTR id) override;

  int m_nTexOffset = 0;
  int m_nTexWidth = 0;
  int m_nStep = 1;
  bool m_bAlphaRising = false;
  BYTE m_nPulseAlpha = 255;
  UINT_PTR m_nTimer = 0;
  int m_nPos = 0;
  int m_nMin = 0;
  int m_nMax = 100;
};
