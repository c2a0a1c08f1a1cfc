// EffectList.cpp: rows, drawing, selection, keys and sorting of the skinned list base.
#include "ui/controls/EffectList.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/win/CommCtrl.h"

namespace {
// One class object serves every list through SetFamilyClass. CS_DBLCLKS is what makes Windows send
// WM_LBUTTONDBLCLK; without it OnLButtonDblClk would not run and the second press would arrive as
// an ordinary one.
zanti::controls::ControlClass g_listClass(L"EffectListEx", CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_PARENTDC);
}  // namespace

CEffectList::CEffectList(BOOL bCacheBackground) : CCommonControl(WM_CTLCOLORLISTBOX) {
  m_bCacheBackground = bCacheBackground != FALSE;
  SetFamilyClass(&g_listClass);
}

CEffectList::~CEffectList() = default;

BOOL CEffectList::Create(LPCTSTR, LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(nullptr, text, style, rect, parent, id);
}

// The one bounds check for row access; a bad index ends the process. The rows are held by pointer,
// so a returned reference survives insertions and sorting and ends with the deletion of its row.
EffectListItem& CEffectList::Row(int row) const {
  if (row < 0 || row >= static_cast<int>(m_Rows.size())) {
    std::fprintf(stderr, "CEffectList: row %d outside the list of %zu\n", row, m_Rows.size());
    std::abort();
  }
  return *m_Rows[static_cast<size_t>(row)];
}

// --- columns ---

BOOL CEffectList::SetColumnCount(int n) {
  if (n < 0) return FALSE;
  try {
    m_HeaderTexts.resize(static_cast<size_t>(n));
    m_ColumnOrder.resize(static_cast<size_t>(n));
    m_ColumnWidths.resize(static_cast<size_t>(n), 0);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  // Each call puts the order back to 0, 1, 2 and so on, so SetColumnOrder has to come after it.
  // Rows that already exist keep the number of texts they were created with.
  for (int i = 0; i < n; ++i) m_ColumnOrder[static_cast<size_t>(i)] = i;
  return TRUE;
}

// The width belongs to the text index and not to the place on the screen, so it moves with the
// column when the order changes. A bad index is ignored here, whereas a bad row aborts.
void CEffectList::SetColumn(int index, const wchar_t* headerText, int width) {
  if (index < 0 || index >= GetColumnCount()) return;
  m_HeaderTexts[static_cast<size_t>(index)] = headerText ? headerText : L"";
  m_ColumnWidths[static_cast<size_t>(index)] = width;
}

void CEffectList::SetColumnOrder(int displayColumn, int textIndex) {
  if (displayColumn < 0 || displayColumn >= GetColumnCount() || textIndex < 0 || textIndex >= GetColumnCount()) return;
  // Duplicates are not refused: with two columns, (0, 1) alone gives the order 1, 1 and shows text
  // 1 twice. A swap needs (1, 0) as well.
  m_ColumnOrder[static_cast<size_t>(displayColumn)] = textIndex;
}

// --- rows ---

int CEffectList::InsertItem(int row, const wchar_t* text) {
  if (m_hWnd) Invalidate(FALSE);
  std::unique_ptr<EffectListItem> item;
  try {
    item = std::make_unique<EffectListItem>();
    // At least one text, so that texts[0] below exists even when no column has been set.
    item->texts.resize(std::max<size_t>(m_HeaderTexts.size(), 1));
    item->texts[0] = text ? text : L"";
    // A negative row appends as well. Nothing lies behind an appended row, so selection and focus
    // need no shift and the function can return here.
    if (row < 0 || row >= GetItemCount()) {
      m_Rows.push_back(std::move(item));
      return GetItemCount() - 1;
    }
    m_Rows.insert(m_Rows.begin() + row, std::move(item));
  } catch (const std::bad_alloc&) {
    return -1;
  }
  // Both indexes move along with their rows: with row 2 selected, an insertion at 1 makes the
  // selection 3.
  if (m_nCurSel >= 0 && m_nCurSel >= row) ++m_nCurSel;
  if (m_nFocusItem >= 0 && m_nFocusItem >= row) ++m_nFocusItem;
  return row;
}

BOOL CEffectList::DeleteItem(int row) {
  // Called for its bounds check alone, which must come before erase gets an iterator made from the
  // index.
  Row(row);
  m_Rows.erase(m_Rows.begin() + row);
  const int last = GetItemCount() - 1;
  // A deleted selection is cleared, but a deleted focus row keeps its index and so passes to the
  // following row. The clamps handle the end of the list; once the last row is gone, last is -1
  // and both indexes become -1.
  if (m_nCurSel == row) m_nCurSel = -1;
  else if (m_nCurSel > row) --m_nCurSel;
  if (m_nCurSel > last) m_nCurSel = last;
  if (m_nFocusItem > row) --m_nFocusItem;
  if (m_nFocusItem > last) m_nFocusItem = last;
  if (m_hWnd) Invalidate(FALSE);
  return TRUE;
}

void CEffectList::DeleteAllItems() {
  m_nCurSel = m_nFocusItem = -1;
  m_nTopIndex = 0;
  m_Rows.clear();
  if (m_hWnd) Invalidate(FALSE);
}

void CEffectList::SetItemText(int row, int textIndex, const wchar_t* text) {
  EffectListItem& item = Row(row);
  // The limit is the text count of this row, fixed when it was inserted, and not the present
  // column count. The change asks for no repaint.
  if (textIndex < 0 || textIndex >= static_cast<int>(item.texts.size())) return;
  item.texts[static_cast<size_t>(textIndex)] = text ? text : L"";
}

CString CEffectList::GetItemText(int row, int textIndex) const {
  const EffectListItem& item = Row(row);
  if (textIndex < 0 || textIndex >= static_cast<int>(item.texts.size())) return CString();
  return item.texts[static_cast<size_t>(textIndex)];
}

void CEffectList::SetItem(int row, DWORD_PTR data) { Row(row).data = data; }
DWORD_PTR CEffectList::GetItem(int row) const { return Row(row).data; }

// --- scrolling ---

BOOL CEffectList::Scroll(int rows) {
  m_nTopIndex += rows;
  // The upper limit is applied before the lower one. With 1 row and a page of 5, Scroll(3) gives
  // 3, then -4, then 0; in the other order a short list would keep a negative top.
  if (m_nTopIndex >= GetItemCount() - m_nPage) m_nTopIndex = GetItemCount() - m_nPage;
  if (m_nTopIndex < 0) m_nTopIndex = 0;
  if (m_hWnd) Invalidate(FALSE);
  return TRUE;
}

void CEffectList::EnsureVisible(int row) {
  // Scrolls as little as needed: a row above becomes the top one, a row below becomes the last of
  // the page. Row 9 with a page of 5 gives top 5; a row already on the page causes no repaint.
  if (row < m_nTopIndex) m_nTopIndex = row;
  else if (row < m_nTopIndex + m_nPage) return;
  else m_nTopIndex = row - m_nPage + 1;
  if (m_hWnd) Invalidate(FALSE);
}

// --- sorting ---

void CEffectList::SortItems(CompareFn compare, int param) {
  // A null compare returns before either hook has run. Sorting leaves the selection and focus
  // indexes as numbers, so afterwards they may stand on other rows.
  if (!compare) return;
  OnBeforeSort(param);
  // A merge sort stays inside the array even when a caller's compare is not a strict order.
  std::stable_sort(m_Rows.begin(), m_Rows.end(),
                   [compare](const auto& a, const auto& b) { return compare(a->data, b->data) != 0; });
  if (m_hWnd) {
    OnAfterSort(param);
    Invalidate(FALSE);
  }
}

void CEffectList::SortItemsBy(int textIndex, int param) {
  OnBeforeSort(param);
  auto text = [textIndex](const EffectListItem& i) -> const CString& {
    // Static because the lambda returns a reference. With a bad text index every row yields this
    // string, all compare equal and the stable sort keeps their order.
    static const CString empty;
    return textIndex >= 0 && textIndex < static_cast<int>(i.texts.size()) ? i.texts[static_cast<size_t>(textIndex)]
                                                                           : empty;
  };
  std::stable_sort(m_Rows.begin(), m_Rows.end(), [&text](const auto& a, const auto& b) {
    // Greater-than gives the descending order. The comparison goes character by character, so "Row
    // 9" comes before "Row 10".
    return std::wstring_view(text(*a).GetString(), static_cast<size_t>(text(*a).GetLength())) >
           std::wstring_view(text(*b).GetString(), static_cast<size_t>(text(*b).GetLength()));
  });
  if (m_hWnd) {
    OnAfterSort(param);
    Invalidate(FALSE);
  }
}

void CEffectList::OnBeforeSort(int) {}
void CEffectList::OnAfterSort(int) {}

// --- colours ---

BOOL CEffectList::ShowHeader(BOOL show) {
  // The page size takes the header into account at the next UpdateLayout, so this belongs before
  // the font and size are set.
  m_bShowHeader = show != FALSE;
  return show;
}

int CEffectList::SetBkColor(int index, COLORREF c) {
  // Index 0 is the header, 1 the even rows, 2 the odd rows and 3 the selected row.
  if (index >= 0 && index < 4) m_crBk[index] = c;
  return index;
}

// --- metrics and drawing ---

void CEffectList::OnFontChanged(CFont* pFont) {
  LOGFONTW lf{};
  if (!pFont || !pFont->GetLogFont(&lf)) return;
  // lfHeight is negative when it gives the character height, hence abs. A height of -16 gives a
  // cell of 36, a gap of 5 (36 / 10 is below the minimum) and a pitch of 41; -40 gives 60, 6 and
  // 66.
  m_nCellHeight = static_cast<unsigned>(std::abs(lf.lfHeight)) + 20;
  unsigned gap = std::max(m_nCellHeight / 10, 5u);
  m_nRowPitch = m_nCellHeight + gap;
  UpdateLayout();
}

void CEffectList::UpdateLayout() {
  // Until a font has set the pitch there is nothing to divide by.
  if (m_nRowPitch == 0) return;
  const int pitch = static_cast<int>(m_nRowPitch);
  m_nPage = m_szControl.cy / pitch - (m_bShowHeader ? 1 : 0);
  // A partly visible row counts when more than half of its pitch shows: height 100 at pitch 38
  // leaves 24, which is over 19, so the page is 3 and not 2.
  if (m_szControl.cy % pitch > pitch / 2) ++m_nPage;
}

void CEffectList::DrawRowTexts(CDC* pDC, const std::vector<CString>& texts, int top, int bottom) {
  const int W = m_szControl.cx;
  int left = 10;
  for (size_t i = 0; i < m_ColumnOrder.size() && left < W - 5; ++i) {
    const int t = m_ColumnOrder[i];
    // The 5 taken off here is added back at the end of the loop, so columns start exactly one
    // width apart: a width of 180 gives 10..185 and the next column starts at 190.
    int right = left + m_ColumnWidths[static_cast<size_t>(t)] - 5;
    // A clamped column is also the last one: left becomes W - 5 and the loop condition fails.
    if (right > W - 5) right = W - 10;
    if (static_cast<size_t>(t) < texts.size()) {
      CRect rc(left, top + 5, right, bottom - 5);
      // The rectangle is mirrored by hand, 10..185 in a width of 300 becoming 115..290. The layout
      // is therefore switched off for the text, or the DC would mirror it a second time, and
      // switched on again for what follows.
      if (m_bRightToLeft) {
        rc.SetRect(W - right, top + 5, W - left, bottom - 5);
        pDC->SetLayout(0);
      }
      pDC->DrawText(texts[static_cast<size_t>(t)], &rc, m_nTextFormat);
      if (m_bRightToLeft) pDC->SetLayout(LAYOUT_RTL);
    }
    left = right + 5;
  }
}

void CEffectList::DrawControl(CDC* pDC, const RECT*, CDC*) {
  const int W = m_szControl.cx, H = m_szControl.cy;
  pDC->FillSolidRect(0, 0, W, H, m_crBackground);
  // Without a pitch the row loop below would add 0 to top and not end.
  if (m_nRowPitch == 0) return;
  COLORREF oldText = pDC->GetTextColor();
  int oldMode = pDC->SetBkMode(TRANSPARENT);
  if (m_bShowHeader) {
    CRect header(5, 5, W - 5, 5 + static_cast<int>(m_nCellHeight));
    pDC->FillSolidRect(&header, m_crBk[0]);
    pDC->SetTextColor(m_crHeaderText);
    DrawRowTexts(pDC, m_HeaderTexts, header.top, header.bottom);
  }
  int index = m_nTopIndex;
  // Runs to the bottom edge and not to the last row, so the stripes go on below a short list. The
  // colour follows the row number, so a row keeps its stripe while scrolling.
  for (int top = FirstRowTop(); top < H - 5; top += static_cast<int>(m_nRowPitch), ++index) {
    CRect rc(5, top, W - 5, std::min(top + static_cast<int>(m_nCellHeight), H - 5));
    const bool selected = index == m_nCurSel;
    pDC->FillSolidRect(&rc, selected ? m_crBk[3] : m_crBk[(index % 2 == 0) ? 1 : 2]);
    // Rows past the end have a background but no data; Row would abort on them.
    if (index >= 0 && index < GetItemCount()) {
      pDC->SetTextColor(selected ? m_crSelectedText : m_crText);
      DrawRowTexts(pDC, Row(index).texts, rc.top, rc.bottom);
    }
  }
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
}

// --- input ---

void CEffectList::Notify(UINT code) {
  CWnd* parent = GetParent();
  if (!parent) return;
  // The header lives on the stack, which is enough because SendMessage returns after the parent
  // has handled it. The parent reads the selection during the call, so callers update the state
  // first.
  NMHDR hdr{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), code};
  parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&hdr));
}

LRESULT CEffectList::PostToParent(UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* parent = GetParent();
  return parent ? parent->PostMessage(message, wParam, lParam) : 0;
}

void CEffectList::Repaint() {
  if (m_hWnd) Invalidate(FALSE);
}

LRESULT CEffectList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Both key messages go to the virtual OnKey and bypass the base window procedure.
  if (message == WM_KEYDOWN || message == WM_KEYUP) return OnKey(message, wParam, lParam);
  return CCommonControl::WindowProc(message, wParam, lParam);
}

int CEffectList::RowAtWindowY(int y) const {
  if (m_nRowPitch == 0) return -1;
  const float design = static_cast<float>(y) / m_fScaleY;
  // With a header and pitch 41, y 50 gives 1 - 1 = row 0. Over the header the result is the top
  // index less one: -1 at the top, 2 when the list is scrolled to 3.
  return m_nTopIndex + static_cast<int>(design / static_cast<float>(m_nRowPitch)) - (m_bShowHeader ? 1 : 0);
}

void CEffectList::OnMouseMove(UINT flags, CPoint pt) {
  // Windows also sends WM_MOUSEMOVE when the pointer has not moved, for example after windows
  // change. Without this test a resting pointer would take back a selection made by the arrow
  // keys.
  if (pt == m_ptLastMouse) return;
  m_ptLastMouse = pt;
  const int row = RowAtWindowY(pt.y);
  // There is no lower bound: -1 over the header clears the selection. Below the last row the
  // selection stays.
  if (m_nRowPitch && row < GetItemCount() && row != m_nCurSel) {
    m_nCurSel = row;
    Repaint();
    Notify(LVN_ITEMCHANGED);
  }
  CCommonControl::OnMouseMove(flags, pt);
}

void CEffectList::OnLButtonDown(UINT flags, CPoint pt) {
  // The capture brings the release here even when it happens outside the window, where ClickNotice
  // then sends no click.
  SetCapture();
  CCommonControl::OnLButtonDown(flags, pt);
}

void CEffectList::OnRButtonDown(UINT flags, CPoint pt) {
  SetCapture();
  CCommonControl::OnRButtonDown(flags, pt);
}

void CEffectList::ClickNotice(UINT code, CPoint pt) {
  ReleaseCapture();
  // The point is in window pixels, so it is compared with the window size and not the design size.
  // Captured coordinates can be negative.
  if (pt.x >= 0 && pt.x < m_szWindow.cx && pt.y >= 0 && pt.y < m_szWindow.cy) Notify(code);
  else Default();
}

void CEffectList::OnLButtonUp(UINT, CPoint pt) { ClickNotice(NM_CLICK, pt); }
void CEffectList::OnRButtonUp(UINT, CPoint pt) { ClickNotice(NM_RCLICK, pt); }
// A double click reports NM_CLICK, NM_DBLCLK and NM_CLICK again, since its second release goes
// through OnLButtonUp as usual.
void CEffectList::OnLButtonDblClk(UINT, CPoint pt) { ClickNotice(NM_DBLCLK, pt); }

LRESULT CEffectList::OnKey(UINT message, WPARAM key, LPARAM flags) {
  if (m_Rows.empty()) return PostToParent(message, key, flags);
  if (message == WM_KEYDOWN && key == VK_UP) {
    // On the first visible row the page moves up together with the selection; elsewhere the
    // selection moves alone. At row 0 or without a selection the key goes to the parent.
    if (m_nTopIndex != 0 && m_nTopIndex == m_nCurSel) {
      --m_nTopIndex;
      --m_nCurSel;
    } else if (m_nCurSel > 0) {
      --m_nCurSel;
    } else {
      return PostToParent(message, key, flags);
    }
    Repaint();
    Notify(LVN_ITEMCHANGED);
    return 0;
  }
  if (message == WM_KEYDOWN && key == VK_DOWN) {
    if (m_nCurSel + 1 >= GetItemCount()) return PostToParent(message, key, flags);
    // With page 5, top 0 and selection 4, the top becomes 1 and the selection 5. Without a
    // selection, -1 + 1 picks row 0.
    if (m_nCurSel - m_nTopIndex == m_nPage - 1) ++m_nTopIndex;
    ++m_nCurSel;
    Repaint();
    Notify(LVN_ITEMCHANGED);
    return 0;
  }
  // Enter counts as a click on its release; its key-down falls through to the parent.
  if (message == WM_KEYUP && key == VK_RETURN) {
    Notify(NM_CLICK);
    return 0;
  }
  return PostToParent(message, key, flags);
}

void CEffectList::OnSetFocus(CWnd* oldWnd) {
  CCommonControl::OnSetFocus(oldWnd);
  // The focus row is the selected row if that is on the page, otherwise the top row. Offset 0
  // needs no case of its own, as both are then the same row.
  const int offset = m_nCurSel - m_nTopIndex;
  if (m_nCurSel >= 0 && offset > 0 && offset < m_nPage) m_nFocusItem = m_nCurSel;
  else if (!m_Rows.empty()) m_nFocusItem = m_nTopIndex;
  Notify(NM_SETFOCUS);
}

void CEffectList::OnKillFocus(CWnd* newWnd) {
  CCommonControl::OnKillFocus(newWnd);
  m_nFocusItem = -1;
  Notify(NM_KILLFOCUS);
}

BOOL CEffectList::OnMouseWheel(UINT flags, short delta, CPoint pt) {
  // Integer division drops part of a notch: 60 gives 0, 240 gives -2 (up), -1200 gives 10 (down).
  Scroll(delta / -120);
  return CCommonControl::OnMouseWheel(flags, delta, pt);
}
