// MonthLabel.cpp: month stepping and the sliding caption.
#include "ui/controls/MonthLabel.h"

#include <cstdlib>

namespace {
constexpr UINT_PTR kSlideTimer = 1;
}  // namespace

CMonthLabel::CMonthLabel() { m_bCacheBackground = false; }

void CMonthLabel::StepMonth(int nMonths) {
  if (nMonths < -12 || nMonths > 12) return;
  if (m_nTimer) {
    m_tmMonth = m_tmTarget;
    m_nSlideOffset = 0;
  }
  int year = m_tmMonth.GetYear();
  int month = m_tmMonth.GetMonth() + nMonths;
  if (month <= 0) {
    --year;
    month += 12;
  } else if (month >= 13) {
    ++year;
    month -= 12;
  }
  m_tmTarget = CTime(year, month, 1, 0, 0, 0);
  if (m_nTimer && m_hWnd) KillTimer(m_nTimer);
  m_nTimer = m_hWnd ? SetTimer(kSlideTimer, 30, nullptr) : 0;
  if (nMonths < 1) {
    m_nSlideOffset = 10;
    m_nSlideStep = 2;
  } else {
    m_nSlideOffset = -10;
    m_nSlideStep = -2;
  }
  if (!m_nTimer) {  // no window: nothing to slide
    m_tmMonth = m_tmTarget;
    m_nSlideOffset = 0;
  }
}

void CMonthLabel::OnTimer(UINT_PTR id) {
  if (id != kSlideTimer) {
    CLabel::OnTimer(id);
    return;
  }
  m_nSlideOffset += m_nSlideStep;
  if (std::abs(m_nSlideOffset) > m_szControl.cy) {
    KillTimer(m_nTimer);
    m_nTimer = 0;
    m_nSlideOffset = 0;
    m_tmMonth = m_tmTarget;
  }
  Invalidate(FALSE);
}

void CMonthLabel::DrawControl(CDC* pDC, const RECT* pRect, CDC*) {
  pDC->FillSolidRect(pRect, m_crBack);
  COLORREF old = pDC->SetTextColor(m_crText);
  const int W = m_szControl.cx, H = m_szControl.cy;
  if (m_nTimer) {
    CRect shown(0, m_nSlideOffset, W, m_nSlideOffset + H);
    CString name = m_tmMonth.Format(L"%b");
    pDC->DrawText(name, &shown, m_nTextFormat);
    CRect next = shown;
    next.OffsetRect(0, m_nSlideOffset < 1 ? H : -H);
    CString target = m_tmTarget.Format(L"%b");
    pDC->DrawText(target, &next, m_nTextFormat);
  } else {
    CRect rc(0, 0, W, H);
    CString name = m_tmMonth.Format(L"%b");
    pDC->DrawText(name, &rc, m_nTextFormat);
  }
  pDC->SetTextColor(old);
}

void CMonthLabel::OnDestroy() {
  CLabel::OnDestroy();
  if (m_nTimer) KillTimer(m_nTimer);
  m_nTimer = 0;
}
