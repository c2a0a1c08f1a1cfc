// IconList.cpp: layout, drawing, keys, page slides and sort fades of the icon grid, and its
// pulsing and framed kinds.
#include "ui/controls/IconList.h"

#include <algorithm>
#include <cstdlib>

#include "platform/win/CommCtrl.h"

namespace {
constexpr UINT_PTR kFadeTimer = 100;
constexpr UINT_PTR kSlideTimer = 101;
constexpr UINT_PTR kPulseTimer = 1;
constexpr COLORREF kCaption = 0xFFDCDC;
constexpr COLORREF kSelectedCaption = 0xFFFFFF;
}  // namespace

// --- CIconList ---

CIconList::CIconList() : CEffectList(TRUE) {
  m_nTextFormat = DT_CENTER | DT_WORDBREAK | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS;
}

CIconList::~CIconList() = default;

void CIconList::SetIconSize(int cx, int cy) { m_szIcon = CSize(cx, cy); }

BOOL CIconList::SetItemImage(int row, int normal, int selected) {
  EffectListItem& item = Row(row);
  item.value1 = static_cast<DWORD_PTR>(normal);
  item.value2 = static_cast<DWORD_PTR>(selected);
  return TRUE;
}

BOOL CIconList::GetItemImage(int row, int* normal, int* selected) const {
  const EffectListItem& item = Row(row);
  if (normal) *normal = static_cast<int>(item.value1);
  if (selected) *selected = static_cast<int>(item.value2);
  return TRUE;
}

int CIconList::CountColumns(bool exactFits) const {
  if (m_szIcon.cx >= m_szControl.cx) return 0;
  const int step = m_szIcon.cx + m_nSpacing;
  if (step <= 0) return 1;
  int columns = 1;
  for (int rest = m_szControl.cx - m_szIcon.cx; exactFits ? step <= rest : step < rest; rest -= step) ++columns;
  return columns;
}

void CIconList::OnFontChanged(CFont* pFont) {
  LOGFONTW lf{};
  if (!pFont || !pFont->GetLogFont(&lf)) return;
  const int h = std::abs(lf.lfHeight);
  m_nCellHeight = static_cast<unsigned>(3 * h + m_szIcon.cy);
  m_nCaptionHeight = static_cast<int>(h * 2.4);
  m_nRowPitch = m_nCellHeight + std::max(m_nCellHeight / 10, 5u);
  m_nColumns = CountColumns(true);
  m_nPage = (m_szControl.cy / static_cast<int>(m_nRowPitch)) * m_nColumns;
}

void CIconList::UpdateLayout() {
  if (m_nRowPitch == 0) return;
  m_nColumns = CountColumns(false);
  m_nPage = (m_szControl.cy / static_cast<int>(m_nRowPitch)) * m_nColumns;
}

void CIconList::OnImageSet(int nIndex, CBitmap* pBitmap) {
  if (nIndex != 0 || !pBitmap || !pBitmap->GetSafeHandle()) return;
  BITMAP bm{};
  pBitmap->GetBitmap(&bm);
  m_szIcon = m_szSource = CSize(bm.bmWidth, bm.bmHeight);
}

std::vector<CString> CIconList::SplitCaption(const CString& text) {
  std::vector<CString> pieces;
  for (int at = 0; at < text.GetLength(); at += 12) pieces.push_back(text.Mid(at, 12));
  return pieces;
}

void CIconList::DrawSelectedItem(CDC* target, CDC* source, const RECT* cell, BYTE alpha) {
  CRect r(cell);
  // Each image fills the cell from its own size: thumbnails and icons need not match image 0.
  CSize from = m_szSource;
  BITMAP bm{};
  if (CBitmap* image = source->GetCurrentBitmap(); image != nullptr && image->GetSafeHandle() != nullptr &&
                                                    image->GetBitmap(&bm) && bm.bmWidth > 0 && bm.bmHeight > 0)
    from = CSize(bm.bmWidth, std::abs(bm.bmHeight));
  target->AlphaBlend(r.left, r.top, r.Width(), r.Height(), source, 0, 0, from.cx, from.cy,
                     BLENDFUNCTION{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA});
}

void CIconList::DrawItem(CDC* target, CDC* source, const RECT* cell, BYTE alpha) {
  CIconList::DrawSelectedItem(target, source, cell, alpha);
}

void CIconList::DrawCell(CDC* dc, CDC* scratch, int image, const CRect& cell, BYTE alpha, bool selected) {
  if (image < 0 || image >= static_cast<int>(m_Images.size())) return;
  CBitmap* b = m_Images[static_cast<size_t>(image)];
  if (!b || !b->GetSafeHandle()) return;
  scratch->SelectObject(b);
  if (selected) DrawSelectedItem(dc, scratch, &cell, alpha);
  else DrawItem(dc, scratch, &cell, alpha);
}

void CIconList::AdvanceCell(CRect& pic, int& lineTop) const {
  pic.OffsetRect(m_szIcon.cx + m_nSpacing, 0);
  if (pic.right + 0 > m_szControl.cx) {
    lineTop += static_cast<int>(m_nRowPitch);
    pic.SetRect(m_nSpacing / 2, lineTop, m_nSpacing / 2 + m_szIcon.cx, lineTop + m_szIcon.cy);
  }
}

void CIconList::DrawControl(CDC* pDC, const RECT*, CDC* pScratchDC) {
  if (m_nRowPitch == 0) return;
  const COLORREF before = pDC->GetTextColor();
  int oldMode = pDC->SetBkMode(TRANSPARENT);
  const int textIndex = m_ColumnOrder.empty() ? 0 : m_ColumnOrder[0];
  auto caption = [&](int row) -> CString {
    const EffectListItem& item = Row(row);
    return static_cast<size_t>(textIndex) < item.texts.size() ? item.texts[static_cast<size_t>(textIndex)] : CString();
  };
  // Inside the list, so the outer columns' captions are not cut by its edges.
  auto captionRect = [&](const CRect& pic) {
    return CRect(std::max(pic.left - m_nSpacing / 2, 0), pic.top + m_szIcon.cy + 5,
                 std::min(pic.right + m_nSpacing / 2, static_cast<int>(m_szControl.cx)),
                 pic.top + m_szIcon.cy + 5 + m_nCaptionHeight);
  };
  if (m_nFadeTimer && !m_OldRows.empty()) {
    const int ninth = std::max(m_szControl.cy / 9, 1);
    const BYTE a = static_cast<BYTE>(std::min(std::abs(m_nOffset) * 255 / ninth, 255));
    int oldTop = m_nOffset;
    int newTop = m_nStep < 0 ? m_nOffset + m_szControl.cy / 9 : m_nOffset - m_szControl.cy / 9;
    CRect oldPic(m_nSpacing / 2, oldTop, m_nSpacing / 2 + m_szIcon.cx, oldTop + m_szIcon.cy);
    CRect newPic(m_nSpacing / 2, newTop, m_nSpacing / 2 + m_szIcon.cx, newTop + m_szIcon.cy);
    for (int i = m_nTopIndex; i < GetItemCount() && oldPic.bottom <= m_szControl.cy; ++i) {
      const bool selected = i == m_nCurSel;
      const EffectListItem* oldRow = static_cast<size_t>(i) < m_OldRows.size() ? m_OldRows[static_cast<size_t>(i)] : nullptr;
      const EffectListItem& newRow = Row(i);
      if (oldRow)
        DrawCell(pDC, pScratchDC, static_cast<int>(selected ? oldRow->value2 : oldRow->value1), oldPic,
                 static_cast<BYTE>(255 - a), selected);
      DrawCell(pDC, pScratchDC, static_cast<int>(selected ? newRow.value2 : newRow.value1), newPic, a, selected);
      pDC->SetTextColor(selected ? before : kCaption);
      CRect cr = captionRect(newPic);
      pDC->DrawText(caption(i), &cr, m_nTextFormat);
      AdvanceCell(oldPic, oldTop);
      AdvanceCell(newPic, newTop);
    }
  } else {
    int lineTop = m_nSlideTimer ? m_nOffset : 0;
    CRect pic(m_nSpacing / 2, lineTop, m_nSpacing / 2 + m_szIcon.cx, lineTop + m_szIcon.cy);
    // Whole cells only (the first line always): a caption cut by the list's edge is not drawn.
    auto fits = [&](int i, const CRect& cell) {
      return cell.bottom <= m_szControl.cy && (m_nSlideTimer || i < m_nTopIndex + std::max(m_nColumns, 1) ||
                                               cell.top + static_cast<int>(m_nCellHeight) <= m_szControl.cy);
    };
    for (int i = m_nTopIndex; i < GetItemCount() && fits(i, pic); ++i) {
      const bool selected = i == m_nCurSel;
      const EffectListItem& row = Row(i);
      DrawCell(pDC, pScratchDC, static_cast<int>(selected ? row.value2 : row.value1), pic, 255, selected);
      pDC->SetTextColor(selected ? kSelectedCaption : kCaption);
      CRect cr = captionRect(pic);
      const CString text = caption(i);
      if (selected) {
        const int line = pDC->GetTextExtent(text).cy;
        for (const CString& piece : SplitCaption(text)) {
          pDC->DrawText(piece, &cr, DT_CENTER | DT_SINGLELINE);
          cr.OffsetRect(0, line);
        }
      } else {
        pDC->DrawText(text, &cr, m_nTextFormat);
      }
      AdvanceCell(pic, lineTop);
    }
  }
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(before);
}

int CIconList::HitTest(CPoint pt) const {
  const int x = static_cast<int>(static_cast<float>(pt.x) / m_fScaleX);
  const int step = m_szIcon.cx + m_nSpacing;
  int column = 0;
  if (x > m_szIcon.cx && step > 0) {
    // How many steps can be taken off x while what is taken stays below x.
    while ((column + 1) * step < x) ++column;
  }
  const int line = m_nRowPitch ? static_cast<int>(static_cast<float>(pt.y) / m_fScaleY / static_cast<float>(m_nRowPitch)) : 0;
  return column + line * m_nColumns;
}

void CIconList::OnMouseMove(UINT, CPoint pt) {
  if (GetCapture() == this || pt == m_ptLastMouse) return;
  m_ptLastMouse = pt;
  const int index = m_nTopIndex + HitTest(pt);
  if (index < GetItemCount() && index != m_nCurSel) {
    m_nCurSel = index;
    Repaint();
    Notify(LVN_ITEMCHANGED);
  }
}

void CIconList::OnLButtonUp(UINT, CPoint pt) {
  ReleaseCapture();
  if (m_nTopIndex + HitTest(pt) == m_nCurSel) Notify(NM_CLICK);
}

void CIconList::OnRButtonUp(UINT, CPoint pt) {
  ReleaseCapture();
  if (m_nTopIndex + HitTest(pt) == m_nCurSel) Notify(NM_RCLICK);
}

LRESULT CIconList::OnKey(UINT message, WPARAM key, LPARAM flags) {
  if (m_Rows.empty()) return PostToParent(message, key, flags);
  if (message == WM_KEYUP && key == VK_RETURN) {
    Notify(NM_CLICK);
    return 0;
  }
  const int c = std::max(m_nColumns, 1);
  if (message != WM_KEYDOWN) return PostToParent(message, key, flags);
  switch (key) {
    case VK_LEFT:
      if (m_nCurSel < 0 || (m_nCurSel - m_nTopIndex) % c == 0 || m_nCurSel == 0) return PostToParent(message, key, flags);
      --m_nCurSel;
      break;
    case VK_RIGHT:
      if ((m_nCurSel - m_nTopIndex) % c + 1 == c || m_nCurSel + 1 == GetItemCount())
        return PostToParent(message, key, flags);
      ++m_nCurSel;
      break;
    case VK_UP:
      if (m_nCurSel < m_nTopIndex + c) {
        if (m_nTopIndex <= 0) return PostToParent(message, key, flags);
        m_nTopIndex -= c;
        m_nCurSel -= c;
      } else {
        m_nCurSel -= c;
      }
      break;
    case VK_DOWN:
      if ((m_nCurSel - m_nTopIndex) / c == (m_nPage - 1) / c && m_nTopIndex + m_nPage < GetItemCount()) {
        m_nTopIndex += c;
        m_nCurSel = std::min(m_nCurSel + c, GetItemCount() - 1);
      } else if (m_nCurSel + c >= GetItemCount()) {
        return PostToParent(message, key, flags);
      } else {
        m_nCurSel += c;
      }
      break;
    default:
      return PostToParent(message, key, flags);
  }
  Repaint();
  Notify(LVN_ITEMCHANGED);
  return 0;
}

BOOL CIconList::Scroll(int pages) {
  const int d = pages * m_nPage;
  int top = m_nTopIndex + d;
  if (top < 0) {
    if (m_nTopIndex == 0) return FALSE;
    top = 0;
  } else if (top >= GetItemCount()) {
    return FALSE;
  }
  StopFade();
  m_nOffset = d < 1 ? -static_cast<int>(m_nRowPitch) : static_cast<int>(m_nRowPitch);
  m_nStep = d < 1 ? 60 : -60;
  if (m_hWnd) m_nSlideTimer = SetTimer(kSlideTimer, 30, nullptr);
  m_nTopIndex = top;
  Repaint();
  return TRUE;
}

void CIconList::StopSlide() {
  if (m_nSlideTimer && m_hWnd) KillTimer(m_nSlideTimer);
  m_nSlideTimer = 0;
  m_nOffset = 0;
}

void CIconList::StopFade() {
  if (m_nFadeTimer && m_hWnd) KillTimer(m_nFadeTimer);
  m_nFadeTimer = 0;
  m_OldRows.clear();
  m_nOffset = 0;
}

void CIconList::OnBeforeSort(int) {
  m_OldRows.clear();
  for (const auto& r : m_Rows) m_OldRows.push_back(r.get());
}

void CIconList::OnAfterSort(int param) {
  StopSlide();
  m_nFadeTimer = SetTimer(kFadeTimer, 30, nullptr);
  m_nOffset = 0;
  m_nStep = param < 1 ? -20 : 20;
}

void CIconList::OnTimer(UINT_PTR id) {
  if (id == kSlideTimer && m_nSlideTimer) {
    if (std::abs(m_nOffset) > 20 && std::abs(m_nStep) > 10) m_nStep += m_nStep < 0 ? 10 : -10;
    m_nOffset += m_nStep;
    if ((m_nOffset > 0 && m_nStep > 0) || (m_nOffset < 0 && m_nStep < 0) || m_nOffset == 0) StopSlide();
    Repaint();
    return;
  }
  if (id == kFadeTimer && m_nFadeTimer) {
    if (std::abs(m_nOffset) < 50 && std::abs(m_nStep) > 5) m_nStep += m_nStep < 0 ? 5 : -5;
    m_nOffset += m_nStep;
    if (std::abs(m_nOffset) > m_szControl.cy / 9) StopFade();
    Repaint();
    return;
  }
  CEffectList::OnTimer(id);
}

void CIconList::OnDestroy() {
  CEffectList::OnDestroy();
  StopSlide();
  StopFade();
}

// --- CFadeIconList ---

void CFadeIconList::DrawSelectedItem(CDC* target, CDC* source, const RECT* cell, BYTE alpha) {
  CIconList::DrawSelectedItem(target, source, cell, m_nPulseTimer ? static_cast<BYTE>(std::abs(m_nPulseAlpha)) : alpha);
}

void CFadeIconList::OnSetFocus(CWnd* oldWnd) {
  CIconList::OnSetFocus(oldWnd);
  if (m_nFocusItem >= 0) m_nPulseTimer = SetTimer(kPulseTimer, 40, nullptr);
}

void CFadeIconList::OnKillFocus(CWnd* newWnd) {
  CIconList::OnKillFocus(newWnd);
  if (m_nPulseTimer) KillTimer(m_nPulseTimer);
  m_nPulseTimer = 0;
  m_nPulseAlpha = 255;
}

void CFadeIconList::OnTimer(UINT_PTR id) {
  if (id != kPulseTimer || !m_nPulseTimer) {
    CIconList::OnTimer(id);
    return;
  }
  m_nPulseAlpha += 10;
  if (m_nPulseAlpha > 255) m_nPulseAlpha = -255;
  else if (m_nPulseAlpha > -100 && m_nPulseAlpha < 0) m_nPulseAlpha = 100;
  Invalidate(FALSE);
}

// --- CPicIconList ---

void CPicIconList::DrawItem(CDC* target, CDC* source, const RECT* cell, BYTE alpha) {
  CIconList::DrawItem(target, source, cell, alpha);
  if (CBitmap* frame = m_Images[0]; frame && frame->GetSafeHandle()) {
    source->SelectObject(frame);
    CIconList::DrawItem(target, source, cell, alpha);
  }
}

void CPicIconList::DrawSelectedItem(CDC* target, CDC* source, const RECT* cell, BYTE alpha) {
  CIconList::DrawItem(target, source, cell, alpha);
  if (m_Images.size() > 1 && m_Images[1] && m_Images[1]->GetSafeHandle()) {
    source->SelectObject(m_Images[1]);
    CIconList::DrawItem(target, source, cell, 255);
  }
}
