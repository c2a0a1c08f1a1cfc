// EffectButton.cpp: state images, clicking and focus notices of the skinned push button.
#include "ui/controls/EffectButton.h"

#include "ui/controls/ControlMessages.h"

namespace {
zanti::controls::ControlClass g_buttonClass(L"ButtonEx", CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_PARENTDC);

bool IsClickKey(WPARAM vk) { return vk == VK_RETURN || vk == VK_SPACE; }
}  // namespace

CEffectButton::CEffectButton() : CCommonControl(WM_CTLCOLORBTN) {
  m_Images.resize(4, nullptr);
  SetFamilyClass(&g_buttonClass);
}

BOOL CEffectButton::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(nullptr, text, style, rect, parent, id);
}

void CEffectButton::SetState(const int& nState) {
  m_bHighlight = nState == 1;
  if (SetImageState(nState)) RepaintNow();
}

bool CEffectButton::SetImageState(int nIndex) {
  CBitmap* image = GetImage(nIndex);
  if (nIndex == m_nCurImage && image == m_pCurImage) return false;
  m_nCurImage = nIndex;
  m_pCurImage = image;
  return true;
}

bool CEffectButton::OnClicked() { return false; }
void CEffectButton::DrawOverlay(CDC*, CDC*) {}

void CEffectButton::RepaintNow() {
  Invalidate(FALSE);
  UpdateWindow();
}

void CEffectButton::SendClicked() {
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

void CEffectButton::SendFocusNotice(UINT code) {
  CWnd* parent = GetParent();
  if (!parent) return;
  NMHDR hdr{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), code};
  parent->SendMessage(WM_BUTTON_FOCUS, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&hdr));
}

void CEffectButton::UpdateLayout() {
  m_rcImage.right = m_szControl.cx;
  m_rcImage.bottom = m_szControl.cy;
  m_rcText.SetRect(m_rcImage.left + 10, m_rcImage.top + 10, m_szControl.cx - 10, m_szControl.cy - 10);
}

void CEffectButton::DrawControl(CDC* pDC, const RECT*, CDC* pScratchDC) {
  DrawOverlay(pDC, pScratchDC);
  DrawCurrentImage(pDC, pScratchDC);
  BeginUnmirroredText(pDC);
  CString text;
  GetWindowText(text);
  CRect rc = m_rcText;
  if (ShowsState(1)) {  // the caption sinks with the button
    rc.left += 2;
    rc.top += 2;
  }
  pDC->DrawText(text, &rc, m_nTextFormat);
  EndUnmirroredText(pDC);
}

void CEffectButton::DrawCurrentImage(CDC* pDC, CDC* pScratchDC) {
  if (!m_pCurImage || !m_pCurImage->GetSafeHandle()) return;
  BITMAP bm{};
  m_pCurImage->GetBitmap(&bm);
  pScratchDC->SelectObject(m_pCurImage);
  pDC->TransparentBlt(m_rcImage.left, m_rcImage.top, m_rcImage.Width(), m_rcImage.Height(), pScratchDC, 0, 0,
                      bm.bmWidth, bm.bmHeight, m_crColorKey);
}

int CEffectButton::OnCreate(LPCREATESTRUCT cs) {
  if (CCommonControl::OnCreate(cs) == -1) return -1;
  SetImageState(0);
  return 0;
}

void CEffectButton::OnLButtonDown(UINT flags, CPoint pt) {
  if (!m_rcImage.PtInRect(ToDesign(pt))) {
    Default();
    return;
  }
  SetFocus();
  SetImageState(1);
  RepaintNow();
  SetCapture();
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(pt.x, pt.y));
}

void CEffectButton::OnMouseMove(UINT flags, CPoint pt) {
  if (GetCapture() == this && SetImageState(m_rcImage.PtInRect(ToDesign(pt)) ? 1 : 2)) RepaintNow();
  CCommonControl::OnMouseMove(flags, pt);
}

void CEffectButton::OnLButtonUp(UINT flags, CPoint pt) {
  if (GetCapture() == this) {
    ReleaseCapture();
    SetImageState(2);
    RepaintNow();
    if (m_rcImage.PtInRect(ToDesign(pt)) && !OnClicked() && GetParent()) {
      SendClicked();
      return;
    }
  }
  CCommonControl::OnLButtonUp(flags, pt);
}

LRESULT CEffectButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN || message == WM_KEYUP) {
    if (!IsClickKey(wParam)) {
      CWnd* parent = GetParent();
      return parent ? parent->PostMessage(message, wParam, lParam) : 0;
    }
    SetImageState(message == WM_KEYDOWN ? 1 : 2);
    RepaintNow();
    if (message == WM_KEYUP && !OnClicked()) {
      CWnd* parent = GetParent();
      return parent ? parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                                          reinterpret_cast<LPARAM>(m_hWnd))
                    : 0;
    }
  }
  if (message == WM_SETTEXT) {
    // The caption is drawn with the images: a new one shows only when the button repaints.
    const LRESULT result = CCommonControl::WindowProc(message, wParam, lParam);
    Invalidate(FALSE);
    return result;
  }
  return CCommonControl::WindowProc(message, wParam, lParam);
}

void CEffectButton::OnSetFocus(CWnd* oldWnd) {
  CCommonControl::OnSetFocus(oldWnd);
  if (!(m_bKeepPressed && ShowsState(1))) SetImageState(2);
  Invalidate(FALSE);
  SendFocusNotice(NM_SETFOCUS);
}

void CEffectButton::OnKillFocus(CWnd* newWnd) {
  CCommonControl::OnKillFocus(newWnd);
  if (!(m_bKeepPressed && ShowsState(1))) SetImageState(m_bHighlight ? 2 : 0);
  Invalidate(FALSE);
  SendFocusNotice(NM_KILLFOCUS);
}

void CEffectButton::OnEnable(BOOL enable) {
  CCommonControl::OnEnable(enable);
  SetImageState(enable ? 0 : 3);
  Invalidate(FALSE);
}
