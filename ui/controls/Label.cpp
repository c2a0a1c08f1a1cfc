// Label.cpp: drawing and key passing of the skinned label.
#include "ui/controls/Label.h"

#include "ui/controls/SlideButton.h"

namespace {
zanti::controls::ControlClass g_labelClass(L"LabelEx", CS_VREDRAW | CS_HREDRAW | CS_PARENTDC);
}  // namespace

CLabel::CLabel() : CCommonControl(WM_CTLCOLORSTATIC) { SetFamilyClass(&g_labelClass); }

BOOL CLabel::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(nullptr, text, style, rect, parent, id);
}

void CLabel::DrawControl(CDC* pDC, const RECT*, CDC*) {
  COLORREF old = pDC->SetTextColor(IsWindowEnabled() ? RGB(255, 255, 255) : zanti::controls::kCaptionDisabled);
  CString text;
  GetWindowText(text);
  CRect rc(0, 0, m_szControl.cx, m_szControl.cy);
  pDC->DrawText(text, &rc, m_nTextFormat);
  pDC->SetTextColor(old);
}

LRESULT CLabel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_KEYFIRST && message <= WM_KEYLAST) {
    CWnd* parent = GetParent();
    return parent ? parent->PostMessage(message, wParam, lParam) : 0;
  }
  return CCommonControl::WindowProc(message, wParam, lParam);
}

int CLabel::OnCreate(LPCREATESTRUCT cs) {
  if (CCommonControl::OnCreate(cs) == -1) return -1;
  if (m_bRightToLeft) ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
  return 0;
}
