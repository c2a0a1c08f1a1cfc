// IconCtrl.cpp: the breathing icon.
#include "ui/controls/IconCtrl.h"

#include <cstdlib>

CIconCtrl::CIconCtrl() : CCommonControl(WM_CTLCOLORSTATIC) { m_Images.resize(1, nullptr); }

BOOL CIconCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(nullptr, L"ICON", style, rect, parent, id);
}

void CIconCtrl::StartAnimation() {
  if (m_hWnd) m_nTimer = SetTimer(1, 60, nullptr);
}

void CIconCtrl::OnTimer(UINT_PTR id) {
  if (m_nTimer && id == m_nTimer) {
    m_nPhase = m_nPhase < 6 ? m_nPhase + 1 : -5;
    Invalidate(FALSE);
  }
  CCommonControl::OnTimer(id);
}

void CIconCtrl::DrawControl(CDC* pDC, const RECT*, CDC* pScratchDC) {
  CBitmap* icon = m_Images[0];
  if (!icon || !icon->GetSafeHandle()) return;
  const int d = std::abs(m_nPhase);
  pScratchDC->SelectObject(icon);
  pDC->TransparentBlt(d, d, m_szControl.cx - 2 * d, m_szControl.cy - 2 * d, pScratchDC, 0, 0, m_szControl.cx,
                      m_szControl.cy, m_crColorKey);
}

void CIconCtrl::OnDestroy() {
  CCommonControl::OnDestroy();
  if (m_nTimer) KillTimer(m_nTimer);
  m_nTimer = 0;
}
