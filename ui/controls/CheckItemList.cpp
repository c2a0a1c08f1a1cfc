// CheckItemList.cpp: the fixed and scrolled blocks, the current cell and the separators of the
// programme-group grid.
#include "ui/controls/CheckItemList.h"

#include <algorithm>

#include "platform/win/CommCtrl.h"

// Draws a grid whose leading columns stay fixed while the others scroll sideways, and tracks one
// current cell by m_nCurSel and m_nCurColumn. Columns are counted in display order and mapped to
// texts and widths through m_ColumnOrder. SetGridSize derives the visible range from the columns,
// the grid rectangle and the header layout, so those come first. Pointer, arrow keys and
// MoveSelection move the current column, repaint and send LVN_ITEMCHANGED; Enter and Space send
// NM_CLICK on release.
CCheckItemList::CCheckItemList() : CEffectList(FALSE) {}

const RECT* CCheckItemList::SetGridRect(int left, int top, int right, int bottom) {
  m_rcGrid.SetRect(left, top, right, bottom);
  return &m_rcGrid;
}

// Stores the counts without recomputing anything; the fixed width and visible range follow at the
// next SetGridSize.
void CCheckItemList::SetHeaderLayout(int headerRows, int fixedColumns) {
  m_nHeaderRows = headerRows;
  m_nFixedColumns = fixedColumns;
}

void CCheckItemList::GetHeaderLayout(int* headerRows, int* fixedColumns) const {
  if (headerRows) *headerRows = m_nHeaderRows;
  if (fixedColumns) *fixedColumns = m_nFixedColumns;
}

// A position outside the columns has width 0, so a caller that runs past the end adds nothing.
int CCheckItemList::WidthOfDisplay(int displayColumn) const {
  if (displayColumn < 0 || displayColumn >= GetColumnCount()) return 0;
  return m_ColumnWidths[static_cast<size_t>(m_ColumnOrder[static_cast<size_t>(displayColumn)])];
}

// Also undoes any sideways scroll, since the visible range restarts at the first column after the
// fixed ones. The current column is left alone.
void CCheckItemList::SetGridSize(int rows, int columns) {
  m_nRowHint = rows;
  m_nColumnLimit = columns;
  m_nFixedWidth = 0;
  for (int i = 0; i < m_nFixedColumns; ++i) m_nFixedWidth += WidthOfDisplay(i);
  m_nFirstVisible = m_nEndVisible = m_nFixedColumns;
  int sum = 0;
  // Takes columns until the space beside the fixed block is used up, so the last may be cut off:
  // 800 units and 250-wide columns give four, as three cover just 750. m_nEndVisible is one past
  // the last.
  while (m_nEndVisible < GetColumnCount() && sum < m_rcGrid.Width() - m_nFixedWidth) {
    sum += WidthOfDisplay(m_nEndVisible);
    ++m_nEndVisible;
  }
  m_nVisibleCount = m_nEndVisible - m_nFirstVisible + 1;
}

void CCheckItemList::GetGridSize(int* rows, int* columns) const {
  if (rows) *rows = m_nRowHint;
  if (columns) *columns = m_nColumnLimit;
}

// --- drawing ---

void CCheckItemList::DrawBlockTexts(CDC* pDC, const std::vector<CString>& texts, int from, int to, int left, int top,
                                    int bottom) {
  const int W = m_szControl.cx, rightLimit = W - 5;
  for (int d = from; d < to && left < rightLimit; ++d) {
    const int width = WidthOfDisplay(d);
    const int t = m_ColumnOrder[static_cast<size_t>(d)];
    CRect box(left + 5, top + 5, std::min(left + width - 5, rightLimit - 5), bottom - 5);
    // A row may have fewer texts than there are columns; the missing cell stays blank but still
    // takes its width.
    if (static_cast<size_t>(t) < texts.size()) {
      if (m_bRightToLeft) {
        // The box is mirrored by hand and the layout switched off for the text, so it lands in the
        // mirrored cell with its letters unmirrored. With W 1000, a box from 105 to 295 becomes
        // 705 to 895. The layout must be restored before the next fill.
        box.SetRect(W - box.right, box.top, W - box.left, box.bottom);
        pDC->SetLayout(0);
      }
      pDC->DrawText(texts[static_cast<size_t>(t)], &box, m_nTextFormat);
      if (m_bRightToLeft) pDC->SetLayout(LAYOUT_RTL);
    }
    left += width;
  }
}

void CCheckItemList::DrawControl(CDC* pDC, const RECT*, CDC*) {
  m_nTextFormat |= DT_WORD_ELLIPSIS;
  const int W = m_szControl.cx, H = m_szControl.cy, bottomLimit = H - 5, rightLimit = W - 5;
  const int cell = static_cast<int>(m_nCellHeight), pitch = static_cast<int>(m_nRowPitch);
  pDC->FillSolidRect(0, 0, W, H, m_crBackground);
  COLORREF oldText = pDC->GetTextColor();
  int oldMode = pDC->SetBkMode(TRANSPARENT);
  // Without header rows or fixed columns just the background and separators appear. A pitch of 0
  // must not get in, because the row loop below advances by it.
  if (m_nHeaderRows && m_nFixedColumns && pitch > 0) {
    int fixedSum = 0;
    for (int t = 0; t < m_nFixedColumns && t < GetColumnCount(); ++t) fixedSum += m_ColumnWidths[static_cast<size_t>(t)];
    int blockLeft = 5 + fixedSum;
    int rowTop = 5;
    if (m_bShowHeader) {
      blockLeft = fixedSum;
      pDC->SetTextColor(m_crHeaderText);
      for (int r = 0; r < m_nHeaderRows; ++r) {
        pDC->FillSolidRect(5, 5 + r * cell, fixedSum - 5, cell, m_crBk[0]);
        pDC->FillSolidRect(blockLeft, r * cell, W - blockLeft, cell, m_crBk[0]);
        // Further header rows are coloured bands without text.
        if (r == 0) {
          DrawBlockTexts(pDC, m_HeaderTexts, 0, m_nFixedColumns, 5, 5, 5 + cell);
          DrawBlockTexts(pDC, m_HeaderTexts, m_nFirstVisible, m_nEndVisible, blockLeft, 0, cell);
        }
      }
      rowTop = 5 + m_nHeaderRows * cell;
    }
    int index = m_nTopIndex;
    // Rows continue to the bottom edge even past the last item, so a short list still shows its
    // stripes; the range check below keeps texts to real items.
    for (int top = rowTop; top < bottomLimit; top += pitch, ++index) {
      const int bottom = std::min(top + cell, bottomLimit);
      // The stripe depends on the item index, not the screen row, so an item keeps its colour
      // while the list scrolls.
      const COLORREF stripe = m_crBk[(index % 2 == 0) ? 1 : 2];
      pDC->FillSolidRect(5, top, blockLeft - 5, bottom - top, stripe);
      // In the selected row the current column alone gets the highlight colour; the other cells
      // and the space to their right keep the stripe.
      if (index == m_nCurSel) {
        int x = blockLeft;
        for (int d = m_nFirstVisible; d < m_nEndVisible; ++d) {
          const int w = WidthOfDisplay(d);
          pDC->FillSolidRect(x, top, w, bottom - top, d == m_nCurColumn ? m_crBk[3] : stripe);
          x += w;
        }
        if (x < rightLimit) pDC->FillSolidRect(x, top, rightLimit - x, bottom - top, stripe);
      } else {
        pDC->FillSolidRect(blockLeft, top, W - blockLeft, bottom - top, stripe);
      }
      if (index >= 0 && index < GetItemCount()) {
        pDC->SetTextColor(m_crText);
        DrawBlockTexts(pDC, Row(index).texts, 0, m_nFixedColumns, 5, top, bottom);
        DrawBlockTexts(pDC, Row(index).texts, m_nFirstVisible, m_nEndVisible, blockLeft, top, bottom);
      }
    }
  }
  // Column separators, drawn in any case.
  const int gridW = m_rcGrid.Width(), gridH = m_rcGrid.Height();
  int x = 0;
  for (int t = 0; t < GetColumnCount(); ++t) {
    x = std::min(x + m_ColumnWidths[static_cast<size_t>(t)], gridW);
    // Painted after the rows, so each strip covers the last 5 units of its column.
    pDC->FillSolidRect(x - 5, 0, 5, gridH, m_crBackground);
  }
  pDC->FillSolidRect(gridW - 5, 0, 5, gridH, m_crBackground);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
}

// --- input ---

void CCheckItemList::OnMouseMove(UINT flags, CPoint pt) {
  // Compared before the base class runs, which may update m_ptLastMouse. Windows also sends
  // WM_MOUSEMOVE without real movement, and that must not take the current column back from the
  // arrow keys.
  const bool fresh = pt != m_ptLastMouse;
  CEffectList::OnMouseMove(flags, pt);
  if (!fresh) return;
  const float design = static_cast<float>(pt.x) / m_fScaleX - static_cast<float>(m_nFixedWidth);
  // Scrolled columns count as 200 design units wide here. At scale 1 with 200 fixed units and
  // first visible column 1, x 650 gives 450 / 200 = 2, so column 3.
  const int column = static_cast<int>(design / 200.0f) + m_nFirstVisible;
  if (column < m_nEndVisible + 1 && column != m_nCurColumn) {
    m_nCurColumn = column;
    Repaint();
    Notify(LVN_ITEMCHANGED);
  }
}

// Moving past the last visible column shifts both ends of the range by one, so its length stays
// the same: with range 1 to 5 (end excluded), going from 4 to 5 makes it 2 to 6. False means that
// the column limit was reached and nothing changed.
bool CCheckItemList::StepRight() {
  if (m_nCurColumn >= m_nColumnLimit - 1) return false;
  ++m_nCurColumn;
  if (m_nCurColumn >= m_nEndVisible) {
    ++m_nFirstVisible;
    ++m_nEndVisible;
  }
  return true;
}

// The mirror of StepRight; it stops at the first column after the fixed ones, which can never
// become current this way.
bool CCheckItemList::StepLeft() {
  if (m_nCurColumn <= m_nFixedColumns) return false;
  --m_nCurColumn;
  if (m_nCurColumn < m_nFirstVisible) {
    --m_nFirstVisible;
    --m_nEndVisible;
  }
  return true;
}

LRESULT CCheckItemList::OnKey(UINT message, WPARAM key, LPARAM flags) {
  if (m_Rows.empty()) return PostToParent(message, key, flags);
  if (message == WM_KEYDOWN && (key == VK_LEFT || key == VK_RIGHT)) {
    // A refused step hands the key to the parent, which can then move on to another control.
    if (!(key == VK_LEFT ? StepLeft() : StepRight())) return PostToParent(message, key, flags);
    Repaint();
    Notify(LVN_ITEMCHANGED);
    return 0;
  }
  if (message == WM_KEYDOWN) return CEffectList::OnKey(message, key, flags);
  if (message == WM_KEYUP && (key == VK_RETURN || key == VK_SPACE)) {
    Notify(NM_CLICK);
    return 0;
  }
  return PostToParent(message, key, flags);
}

BOOL CCheckItemList::MoveSelection(BOOL bScroll, int n) {
  if (bScroll) return Scroll(n);
  // Lifts a column that is unset or inside the fixed block to the first scrolled one before
  // stepping.
  m_nCurColumn = std::max(m_nCurColumn, m_nFixedColumns);
  if (n > 0) StepRight();
  else if (n < 0) StepLeft();
  // Only the sign of n counts, so 5 moves one column like 1 does. The notice goes out even if the
  // step was refused at an edge.
  if (n != 0) {
    Repaint();
    Notify(LVN_ITEMCHANGED);
  }
  return TRUE;
}

// Clamps to the columns in view and never scrolls: with one fixed column, end 5 and limit 10,
// asking for 9 gives 4 and 0 gives 1. Unlike the other moves it sends no notice.
void CCheckItemList::SetCurrentColumn(int column) {
  const int last = std::min(m_nEndVisible, m_nColumnLimit) - 1;
  m_nCurColumn = std::max(m_nFixedColumns, std::min(column, last));
  Repaint();
}

void CCheckItemList::OnSetFocus(CWnd* oldWnd) {
  CEffectList::OnSetFocus(oldWnd);
  // Gives a list without a selection a current row on gaining the focus, so that DrawControl has a
  // cell to highlight; an existing selection is kept.
  if (m_nCurSel < 0) m_nCurSel = m_nTopIndex;
}
