// MorlComboBox.cpp: buttons, stepping, keys and drawing of the guide pages' spin-box combo.
#include "ui/controls/MorlComboBox.h"

#include "engine/core/InfoTracker.h"

namespace {
zanti::controls::ControlClass g_morlComboClass(L"MorlComboBoxEx", CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_PARENTDC);

CSize SizeOf(CBitmap* b) {
  if (!b || !b->GetSafeHandle()) return CSize(0, 0);
  BITMAP bm{};
  b->GetBitmap(&bm);
  return CSize(bm.bmWidth, bm.bmHeight);
}
}  // namespace

CMorlComboBox::CMorlComboBox() : CCommonControl(WM_CTLCOLORLISTBOX) {
  m_Images.resize(11, nullptr);
  SetFamilyClass(&g_morlComboClass);
  m_pLogger = ZANTITV::LOG::GetLogger(L"CMorlComboBox");
}

CMorlComboBox::~CMorlComboBox() {
  if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
  ZANTITV::LOG::ReleaseLogger(m_pLogger);
}

BOOL CMorlComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  PrepareButtons();
  return CWnd::Create(nullptr, nullptr, style, rect, parent, id);
}

// --- items ---

int CMorlComboBox::AddString(LPCWSTR text) {
  const int index = m_Items.Insert(-1, text, m_nCurSel);
  if (index >= 0) m_btnInner.enabled = TRUE;
  return index;
}

int CMorlComboBox::SetCurSel(int index) {
  if (index < -1 || index > GetCount() - 1) return CB_ERR;
  m_nCurSel = index;
  if (m_hWnd) Invalidate(TRUE);
  return index;
}

int CMorlComboBox::SelectString(int start, LPCWSTR text) {
  const int found = m_Items.FindExact(start, text);
  if (found >= 0) SetCurSel(found);
  return found;
}

// --- buttons ---

void CMorlComboBox::PrepareButtons() {
  auto give = [this](SpinButton& b, int normal, int pressed, int disabled, int focused) {
    b.normal = m_Images[static_cast<size_t>(normal)];
    b.pressed = m_Images[static_cast<size_t>(pressed)];
    b.disabled = m_Images[static_cast<size_t>(disabled)];
    b.focusedImage = m_Images[static_cast<size_t>(focused)];
    if (!b.normal || !b.pressed || !b.disabled || !b.focusedImage) {
      b.normal = b.pressed = b.disabled = b.focusedImage = nullptr;
      b.size = CSize(0, 0);
      return;
    }
    b.size = SizeOf(b.normal);
  };
  give(m_btnOuter, 3, 4, 6, 5);
  give(m_btnInner, 7, 8, 10, 9);
  UpdateLayout();
}

void CMorlComboBox::UpdateLayout() {
  const int W = m_szControl.cx, H = m_szControl.cy;
  const int ow = m_btnOuter.size.cx, iw = m_btnInner.size.cx;
  m_btnOuter.rect = CRect(W - ow, 0, W, H);
  m_btnInner.rect = CRect(W - ow - iw - 5, 0, W - ow - 5, H);
  m_rcFace = CRect(0, 0, m_btnInner.rect.left - 5, H);
}

void CMorlComboBox::SetButtonState(int action, int button) {
  const bool known = button == kOuter || button == kInner;
  if (action == 1 || action == 2 || action == 4 || action == 5) {
    m_btnOuter.down = FALSE;
    m_btnInner.down = FALSE;
  }
  if (action == 0) {
    for (SpinButton* b : {&m_btnOuter, &m_btnInner}) b->focused = b->down = FALSE;
    m_nKeyMode = 0;
    return;
  }
  if (!known) return;
  SpinButton& b = Button(button);
  SpinButton& other = Button(button == kOuter ? kInner : kOuter);
  switch (action) {
    case 1:
      b.enabled = b.focused = TRUE;
      other.focused = FALSE;
      m_nKeyMode = button;
      break;
    case 3:
      b.down = TRUE;
      other.down = other.focused = FALSE;
      break;
    case 4:
      b.enabled = TRUE;
      break;
    case 5:
      b.enabled = b.focused = FALSE;
      break;
    default:
      break;
  }
}

CMorlComboBox::ButtonState CMorlComboBox::GetButtonState(int button) const {
  const SpinButton& b = Button(button);
  return {b.enabled != FALSE, b.focused != FALSE, b.down != FALSE};
}

// --- stepping ---

void CMorlComboBox::SendSelChange() {
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}

int CMorlComboBox::SelectPrevious() {
  const int n = m_nCurSel;
  if (n - 1 >= 0) SetCurSel(n - 1);
  SendSelChange();
  if (n == 1) {
    SetButtonState(5, kOuter);
    SetButtonState(1, kInner);
  } else {
    SetButtonState(4, kInner);
    SetButtonState(2, kInner);
  }
  return n - 1;
}

int CMorlComboBox::SelectNext() {
  const int n = m_nCurSel;
  if (n + 1 < GetCount()) SetCurSel(n + 1);
  SendSelChange();
  if (GetCount() == n + 2) {
    SetButtonState(5, kInner);
    SetButtonState(1, kOuter);
  } else {
    SetButtonState(4, kOuter);
    SetButtonState(2, kOuter);
  }
  return n + 1;
}

// --- drawing ---

void CMorlComboBox::DrawUnderlay(CDC*, CDC*) {}

void CMorlComboBox::DrawControl(CDC* pDC, const RECT*, CDC* pScratchDC) {
  DrawUnderlay(pDC, pScratchDC);
  const int W = m_szControl.cx, H = m_szControl.cy;
  auto blit = [&](CBitmap* image, int x, int y, int w, int h, CSize source) {
    if (!image || !image->GetSafeHandle() || w <= 0) return;
    pScratchDC->SelectObject(image);
    pDC->TransparentBlt(x, y, w, h, pScratchDC, 0, 0, source.cx, source.cy, m_crColorKey);
  };
  CBitmap* leftCap = m_Images[m_bRightToLeft ? 2 : 0];
  CBitmap* rightCap = m_Images[m_bRightToLeft ? 0 : 2];
  const CSize l = SizeOf(leftCap), r = SizeOf(rightCap), mid = SizeOf(m_Images[1]);
  blit(leftCap, m_rcFace.left, m_rcFace.top, l.cx, l.cy, l);
  for (SpinButton* b : {&m_btnOuter, &m_btnInner}) {
    b->current = b->Current();
    blit(b->current, b->rect.left, b->rect.top, b->rect.Width(), b->rect.Height(), b->size);
  }
  const int ow = m_btnOuter.size.cx, iw = m_btnInner.size.cx;
  const int capX = m_rcFace.left + (W - l.cx - iw - ow - 10);
  blit(rightCap, capX, m_rcFace.top, r.cx, r.cy, r);
  blit(m_Images[1], m_rcFace.left + l.cx, m_rcFace.top, capX - m_rcFace.left - l.cx, mid.cy, mid);
  if (!m_Items.Valid(m_nCurSel)) return;
  BeginUnmirroredText(pDC);
  const bool enabled = IsWindowEnabled() != FALSE;
  pDC->SetTextColor(!enabled ? 0x8A8A8A : (GetFocus() == this ? 0xF36200 : 0x282828));
  const int e = ow + iw + 10;
  CRect text = m_bRightToLeft ? CRect(e + 10, 10, m_rcFace.right + e - 10, H - 10) : CRect(10, 10, m_rcFace.right - 10, H - 10);
  pDC->DrawText(m_Items.Text(m_nCurSel), &text, m_nTextFormat);
  EndUnmirroredText(pDC);
}

// --- input ---

void CMorlComboBox::RepaintNow(BOOL erase) {
  Invalidate(erase);
  UpdateWindow();
}

void CMorlComboBox::OnLButtonDown(UINT flags, CPoint pt) {
  const CPoint p = ToDesign(pt);
  if (m_btnOuter.Hit(p) && m_nCurSel > 0) {
    SetButtonState(3, kOuter);
    RepaintNow(TRUE);
    SelectPrevious();
  } else if (m_btnInner.Hit(p) && m_nCurSel < GetCount() - 1) {
    SetButtonState(3, kInner);
    RepaintNow(TRUE);
    SelectNext();
  } else if (m_rcFace.PtInRect(p)) {
    SetButtonState(0, 0);
  }
  Invalidate(FALSE);
  CCommonControl::OnLButtonDown(flags, pt);
}

void CMorlComboBox::OnLButtonUp(UINT flags, CPoint pt) {
  SetButtonState(2, kOuter);
  RepaintNow(FALSE);
  CCommonControl::OnLButtonUp(flags, pt);
}

void CMorlComboBox::OnMouseMove(UINT flags, CPoint pt) {
  const CPoint p = ToDesign(pt);
  if (m_btnOuter.Hit(p) && m_nCurSel > 0)
    SetButtonState(1, kOuter);
  else if (m_btnInner.Hit(p) && m_nCurSel < GetCount() - 1)
    SetButtonState(1, kInner);
  Invalidate(FALSE);
  CCommonControl::OnMouseMove(flags, pt);
}

void CMorlComboBox::OnKillFocus(CWnd* newWnd) {
  CCommonControl::OnKillFocus(newWnd);
  SetButtonState(0, 0);
  RepaintNow(FALSE);
}

void CMorlComboBox::OnEnable(BOOL enable) {
  CCommonControl::OnEnable(enable);
  Invalidate(FALSE);
}

LRESULT CMorlComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_KEYDOWN && message != WM_KEYUP) return CCommonControl::WindowProc(message, wParam, lParam);
  LRESULT result = 0;
  if (m_nKeyMode == 0) {
    if (m_nCurSel < GetCount() - 1)
      SetButtonState(1, kInner);
    else if (m_nCurSel > 0)
      SetButtonState(1, kOuter);
  } else {
    result = OnKey(message, wParam, lParam);
  }
  if (m_hWnd && ::IsWindow(m_hWnd)) RepaintNow(TRUE);
  return result;
}

LRESULT CMorlComboBox::OnKey(UINT message, WPARAM key, LPARAM flags) {
  CWnd* parent = GetParent();
  auto post = [parent](UINT msg, WPARAM k, LPARAM f) -> LRESULT { return parent ? parent->PostMessage(msg, k, f) : 0; };
  if (message == WM_KEYDOWN) {
    if (key == VK_RETURN) {
      SetButtonState(3, m_nKeyMode);
      return 0;
    }
    if (key == VK_LEFT || key == VK_RIGHT) return 0;
    return post(message, key, flags);
  }
  switch (key) {
    case VK_RETURN:
      if (m_nKeyMode == kOuter) {
        SetButtonState(2, kOuter);
        SelectPrevious();
      } else {
        SetButtonState(2, kInner);
        SelectNext();
      }
      return 0;
    case VK_LEFT:
      if (m_nKeyMode == kOuter && m_nCurSel < GetCount() - 1) {
        SetButtonState(1, kInner);
        return 0;
      }
      post(WM_KEYDOWN, VK_LEFT, flags);
      return post(WM_KEYUP, VK_LEFT, flags);
    case VK_RIGHT:
      if (m_nKeyMode == kInner && m_nCurSel > 0) {
        SetButtonState(1, kOuter);
        return 0;
      }
      post(WM_KEYDOWN, VK_RIGHT, flags);
      return post(WM_KEYUP, VK_RIGHT, flags);
    default:
      return post(message, key, flags);
  }
}
