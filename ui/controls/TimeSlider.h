// TimeSlider.h: CTimeSlider, the position slider of time-shift, DVD and video playback, with a
// caption band showing start, end and current times.
#pragma once

#include "platform/sys/CTime.h"
#include "ui/controls/EffectSlider.h"

// CTimeSlider: a CEffectSlider with image 3, the caption band at the bottom. Window class
// "Slider Window" (kept registered once made); may be created as a layered popup with an id.
// The time setters are ignored while dragging (SetCurrentTime unless forced) and never repaint:
// the owner invalidates or calls UpdateLayered. Times are shown in local time.
class CTimeSlider : public CEffectSlider {
 public:
  CTimeSlider(CWnd* pNotify, BOOL bElapsed);

  void SetStartTime(const CTime& t);
  void SetEndTime(const CTime& t);
  void SetCurrentTime(const CTime& t, bool bForce);
  CRect GetBandRect() const { return m_rcBand; }

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void PlaceParts() override;
  int ThumbLeftForPos() const override;
  void OnImageSet(int nIndex, CBitmap* pBitmap) override;
  void DrawLabels(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;

  CRect m_rcBand;
  CTime m_tmCurrent;
  CTime m_tmEnd;
  CTime m_tmStart;
  BOOL m_bElapsed;
};
