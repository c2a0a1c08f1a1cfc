// MonthLabel.h: CMonthLabel, the month caption of the schedule calendar, which slides to the
// next or previous month.
#pragma once

#include "platform/sys/CTime.h"
#include "ui/controls/Label.h"

// CMonthLabel: paints its whole area (no background cache) in m_crBack with the abbreviated
// month name ("%b", local time) in m_crText. StepMonth slides the new month in on window
// timer 1 (30 ms, 2 design units a tick). Created by the schedule page on the user-interface
// thread; colours, month, font and format are set before the window is created.
class CMonthLabel : public CLabel {
 public:
  CMonthLabel();
  // Moves the shown month by nMonths (-12 to 12; others are refused) and slides it in; a
  // running slide is finished first.
  void StepMonth(int nMonths);
  CTime GetMonth() const { return m_tmMonth; }
  CTime GetTarget() const { return m_tmTarget; }
  bool IsSliding() const { return m_nTimer != 0; }
  int GetSlideOffset() const { return m_nSlideOffset; }

  COLORREF m_crText = RGB(255, 255, 255);
  COLORREF m_crBack = RGB(0x40, 0x40, 0x40);
  CTime m_tmMonth;

 protected:
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  void OnTimer(UINT_PTR id) override;
  void OnDestroy() override;

  int m_nSlideStep = 2;
  int m_nSlideOffset = 0;
  UINT_PTR m_nTimer = 0;
  CTime m_tmTarget;
};
