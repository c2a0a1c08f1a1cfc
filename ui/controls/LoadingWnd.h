// LoadingWnd.h: CLoadingWnd, the "Loading" animation shown over the main frame during long
// operations: a base image, a pulsing glow and two layers turning around the centre.
#pragma once

#include "ui/controls/CommonControl.h"

// CLoadingWnd: images 0 static glow, 1 rotating glow, 2 static base, 3 rotating layer, all
// 32-bit premultiplied and drawn at the design size (the size of image 3). Created, run and
// destroyed by the frame's loading thread (a child of the frame, which belongs to another
// thread); the frame only posts to it. Its first erase keeps what lies behind it as its lasting
// background. Animates on window timer 1 (30 ms) from creation; no dimming or colour query.
class CLoadingWnd : public CCommonControl {
 public:
  CLoadingWnd();
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetPulse() const { return m_nPulse; }
  float GetAngle() const { return m_fAngle; }

 protected:
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnPaint() override;
  void OnTimer(UINT_PTR id) override;

  UINT_PTR m_nTimer = 0;
  float m_fAngle = 0.0f;
  int m_nPulse = 25;

 private:
  void Blend(CDC& mem, CDC& scratch, int index, int x, int y, BYTE alpha);
};
