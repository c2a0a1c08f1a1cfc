// CheckList.cpp: state images, looks and toggling of the check list.
#include "ui/controls/CheckList.h"

#include "platform/win/CommCtrl.h"

CCheckList::CCheckList() : CEffectList(TRUE) { m_Images.resize(8, nullptr); }

void CCheckList::SetCheck(int row, int value) { Row(row).value1 = value == 1 ? 0 : 4; }

BOOL CCheckList::GetCheck(int row) const { return GetState(row) < 4; }

bool CCheckList::SetLook(int row, int look) {
  EffectListItem& item = Row(row);
  const DWORD_PTR next = (item.value1 & 4) | static_cast<DWORD_PTR>(look);
  if (next == item.value1) return false;
  item.value1 = next;
  return true;
}

void CCheckList::Toggle(int row) {
  EffectListItem& item = Row(row);
  item.value1 = ((item.value1 & 4) ^ 4) | kHot;
}

void CCheckList::OnImageSet(int nIndex, CBitmap* pBitmap) {
  if (nIndex != 0) return;
  BITMAP bm{};
  if (pBitmap && pBitmap->GetSafeHandle()) pBitmap->GetBitmap(&bm);
  m_nCellHeight = static_cast<unsigned>(bm.bmHeight);
  m_nRowPitch = m_nCellHeight + 15;
  UpdateLayout();
}

void CCheckList::OnFontChanged(CFont*) {}

void CCheckList::UpdateLayout() {
  m_nPage = m_nRowPitch ? m_szControl.cy / static_cast<int>(m_nRowPitch) : 0;
}

void CCheckList::DrawControl(CDC* pDC, const RECT*, CDC* pScratchDC) {
  if (m_nRowPitch == 0) return;
  const int W = m_szControl.cx, H = m_szControl.cy;
  COLORREF oldText = pDC->GetTextColor();
  int oldMode = pDC->SetBkMode(TRANSPARENT);
  int index = m_nTopIndex;
  for (int top = 0; top < H; top += static_cast<int>(m_nRowPitch), ++index) {
    const bool real = index >= 0 && index < GetItemCount();
    const int state = real ? GetState(index) : 7;
    CBitmap* image = m_Images[static_cast<size_t>(state & 7)];
    const int bottom = top + static_cast<int>(m_nCellHeight);
    if (image && image->GetSafeHandle()) {
      BITMAP bm{};
      image->GetBitmap(&bm);
      pScratchDC->SelectObject(image);
      pDC->TransparentBlt(0, top, W, static_cast<int>(m_nCellHeight), pScratchDC, 0, 0, bm.bmWidth, bm.bmHeight,
                          m_crColorKey);
    }
    if (!real) continue;
    pDC->SetTextColor(m_crLookText[state % 4]);
    CRect rc = m_bRightToLeft ? CRect(0, top + 5, W - 60, bottom - 5) : CRect(55, top + 5, W - 5, bottom - 5);
    if (state % 4 == kPressed) {
      rc.left += 2;
      rc.top = top + 7;
    }
    BeginUnmirroredText(pDC);
    pDC->DrawText(Row(index).texts[0], &rc, m_nTextFormat);
    EndUnmirroredText(pDC);
  }
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
}

void CCheckList::OnMouseMove(UINT, CPoint pt) {
  if (pt == m_ptLastMouse || m_nRowPitch == 0) return;
  m_ptLastMouse = pt;
  const int yd = static_cast<int>(static_cast<float>(pt.y) / m_fScaleY);
  const int index = yd / static_cast<int>(m_nRowPitch);
  const bool inCell = yd - index * static_cast<int>(m_nRowPitch) < static_cast<int>(m_nCellHeight);
  if (GetCapture() == this) {
    if (m_nCurSel < 0) return;
    const bool inside = pt.x >= 0 && pt.y >= 0 && pt.x < m_szWindow.cx && pt.y < m_szWindow.cy;
    if (SetLook(m_nCurSel, inside && inCell && index + m_nTopIndex == m_nCurSel ? kPressed : kHot)) Repaint();
    return;
  }
  const int row = index + m_nTopIndex;
  if (inCell && row < GetItemCount()) {
    if (row != m_nCurSel) {
      if (m_nCurSel >= 0) SetLook(m_nCurSel, kNormal);
      m_nCurSel = row;
      SetLook(row, kHot);
      Repaint();
    }
  } else if (m_nCurSel >= 0) {
    SetLook(m_nCurSel, kNormal);
    m_nCurSel = -1;
    Repaint();
  }
  Notify(LVN_ITEMCHANGED);
}

void CCheckList::OnLButtonDown(UINT, CPoint) {
  if (m_nCurSel < 0) return;
  SetCapture();
  SetLook(m_nCurSel, kPressed);
  Repaint();
}

void CCheckList::OnLButtonUp(UINT flags, CPoint pt) {
  if (m_nCurSel < 0) return;
  ReleaseCapture();
  if (Look(m_nCurSel) == kPressed) Toggle(m_nCurSel);
  Repaint();
  CEffectList::OnLButtonUp(flags, pt);
}

LRESULT CCheckList::OnKey(UINT message, WPARAM key, LPARAM flags) {
  if (m_Rows.empty() || m_nCurSel < 0) return PostToParent(message, key, flags);
  auto leave = [this] {
    if (Look(m_nCurSel) == kHot) SetLook(m_nCurSel, kNormal);
  };
  if (message == WM_KEYDOWN) {
    switch (key) {
      case VK_UP:
        if (m_nTopIndex != 0 && m_nTopIndex == m_nCurSel) {
          leave();
          --m_nTopIndex;
        } else if (m_nCurSel == 0) {
          return PostToParent(message, key, flags);
        } else {
          leave();
        }
        --m_nCurSel;
        SetLook(m_nCurSel, kHot);
        Repaint();
        Notify(LVN_ITEMCHANGED);
        return 0;
      case VK_DOWN:
        if (m_nCurSel + 1 >= GetItemCount()) return PostToParent(message, key, flags);
        leave();
        if (m_nCurSel - m_nTopIndex == m_nPage - 1) ++m_nTopIndex;
        ++m_nCurSel;
        SetLook(m_nCurSel, kHot);
        Repaint();
        Notify(LVN_ITEMCHANGED);
        return 0;
      case VK_RETURN:
        if (Look(m_nCurSel) == kPressed) return PostToParent(message, key, flags);
        SetLook(m_nCurSel, kPressed);
        Repaint();
        return 0;
      default:
        break;
    }
  } else if (message == WM_KEYUP && key == VK_RETURN) {
    Toggle(m_nCurSel);
    Notify(NM_CLICK);
    Repaint();
    return 0;
  }
  return PostToParent(message, key, flags);
}

void CCheckList::OnSetFocus(CWnd* oldWnd) {
  CEffectList::OnSetFocus(oldWnd);
  if (m_nCurSel >= 0 && !m_Rows.empty()) SetLook(m_nCurSel, kHot);
  Repaint();
}

void CCheckList::OnKillFocus(CWnd* newWnd) {
  CEffectList::OnKillFocus(newWnd);
  if (m_nCurSel >= 0) SetLook(m_nCurSel, kNormal);
  Repaint();
}
