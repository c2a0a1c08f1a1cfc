// CheckBox.cpp: check state, images and radio groups of the skinned check box.
#include "ui/controls/CheckBox.h"

// Keeps the check state and turns it into pictures: a click or BM_SETCHECK changes m_bChecked,
// then UpdateCheckImages copies the matching pointers into entries 0-3 and the control repaints.
// Images belong in the table before the window is created, because OnCreate does the first copy
// and OnImageSet only adjusts the layout.
CCheckBox::CCheckBox(BOOL bRadio, BOOL bNotify) : m_bRadio(bRadio != FALSE), m_bNotify(bNotify != FALSE) {
  m_Images.resize(12, nullptr);
}

CCheckBox::~CCheckBox() {
  // Entries 0-3 duplicate 4-11; the base must not free them twice.
  for (int i = 0; i < 4; ++i) m_Images[static_cast<size_t>(i)] = nullptr;
  m_pCurImage = nullptr;
}

void CCheckBox::UpdateCheckImages() {
  const size_t pick = m_bChecked ? 0 : 1;
  // A checked box takes entries 4, 6, 8 and 10, an unchecked one 5, 7, 9 and 11.
  for (size_t i = 0; i < 4; ++i) m_Images[i] = m_Images[4 + 2 * i + pick];
  SetImageState(m_hWnd && GetFocus() == this ? 2 : 0);
}

void CCheckBox::OnImageSet(int, CBitmap* pBitmap) {
  if (!pBitmap || !pBitmap->GetSafeHandle()) return;
  BITMAP bm{};
  pBitmap->GetBitmap(&bm);
  m_rcImage.right = bm.bmWidth;
  m_rcImage.bottom = bm.bmHeight;
  if (m_bRightToLeft) {
    // The caption ends 10 units before the box: a 120-wide control with a 20-wide box gives it 0
    // to 90.
    m_rcText.SetRect(0, m_rcImage.top, m_szControl.cx - bm.bmWidth - 10, m_szControl.cy);
  } else {
    m_rcText.left = bm.bmWidth + 10;
    m_rcText.top = m_rcImage.top;
  }
}

void CCheckBox::UpdateLayout() {
  m_rcText.right = m_szControl.cx;
  m_rcText.bottom = m_szControl.cy;
}

void CCheckBox::DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) {
  pDC->SetTextColor(ShowsState(3) ? RGB(0x8A, 0x8A, 0x8A) : RGB(255, 255, 255));
  CEffectButton::DrawControl(pDC, pRect, pScratchDC);
}

CCheckBox* CCheckBox::FindCheckedRadio() {
  if (m_bRadio && m_bChecked) return this;
  CWnd* parent = GetParent();
  if (!parent) return nullptr;
  HWND first = nullptr;
  for (HWND cur = m_hWnd;;) {
    HWND next = ::GetNextDlgGroupItem(parent->m_hWnd, cur, FALSE);
    // The group is a ring, so meeting the first neighbour again means that no radio button in it
    // is checked.
    if (!next || next == first) return nullptr;
    if (!first) first = next;
    auto* box = dynamic_cast<CCheckBox*>(CWnd::FromHandlePermanent(next));
    if (box && box->m_bRadio && box->m_bChecked) return box;
    cur = next;
  }
}

bool CCheckBox::OnClicked() {
  if (m_bRadio) {
    if (!m_bChecked) {
      // This must precede setting m_bChecked, or the search would return this button itself.
      if (CCheckBox* other = FindCheckedRadio()) other->SendMessage(BM_SETCHECK, 0);
      m_bChecked = true;
    }
  } else {
    m_bChecked = !m_bChecked;
  }
  UpdateCheckImages();
  Invalidate(FALSE);
  // True suppresses the WM_COMMAND to the parent.
  return !m_bNotify;
}

LRESULT CCheckBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == BM_GETCHECK) return m_bChecked ? 1 : 0;
  if (message == BM_SETCHECK) {
    // Other values, such as 2 for the indeterminate state, leave the check as it is.
    if (wParam == 0 || wParam == 1) {
      m_bChecked = wParam == 1;
      UpdateCheckImages();
      Invalidate(FALSE);
    }
    return 0;
  }
  return CEffectButton::WindowProc(message, wParam, lParam);
}

int CCheckBox::OnCreate(LPCREATESTRUCT cs) {
  if (CEffectButton::OnCreate(cs) == -1) return -1;
  UpdateCheckImages();
  return 0;
}
