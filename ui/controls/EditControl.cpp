// EditControl.cpp: text keeping and drawing of the entry field.
#include "ui/controls/EditControl.h"

namespace {
constexpr COLORREF kFrame = 0xC8C8C8;
constexpr COLORREF kFill = 0xFFFFFF;
constexpr COLORREF kText = 0x282828;
}  // namespace

CEditControl::CEditControl() : CCommonControl(WM_CTLCOLOREDIT) {
  m_Images.resize(1, nullptr);
  m_nTextFormat |= DT_NOPREFIX;
}

BOOL CEditControl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(nullptr, L"", style, rect, parent, id);
}

void CEditControl::OnChar(UINT ch, UINT, UINT) {
  CString text;
  GetWindowText(text);
  if (ch == VK_BACK) {
    if (text.IsEmpty()) return;
    text = text.Left(text.GetLength() - 1);
  } else if (ch >= 0x20) {
    text += static_cast<WCHAR>(ch);
  } else {
    return;
  }
  SetWindowText(text);
  Invalidate(FALSE);
}

void CEditControl::DrawControl(CDC* pDC, const RECT*, CDC*) {
  CRect r(0, 0, m_szControl.cx, m_szControl.cy);
  pDC->FillSolidRect(&r, kFrame);
  r.DeflateRect(2, 2);
  pDC->FillSolidRect(&r, kFill);
  CString text;
  GetWindowText(text);
  if (GetStyle() & ES_PASSWORD) text = CString(L'*', text.GetLength());
  r.DeflateRect(6, 0);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(kText);
  BeginUnmirroredText(pDC);
  pDC->DrawText(text, &r, m_nTextFormat);
  EndUnmirroredText(pDC);
}
