// ProgList.cpp: metrics, drawing, parts and keys of the programme list.
#include "ui/controls/ProgList.h"

#include <algorithm>

#include "platform/win/CommCtrl.h"
#include "ui/controls/SlideButton.h"

namespace {
constexpr int kKeyed = -1;  // Put with the colour key instead of an alpha
}  // namespace

// The 27 slots exist from the start because ImageSize and Put index m_Images without a range
// check. A slot stays null until its image is set, and drawing skips it.
CProgList::CProgList(BOOL bCheckMode) : CEffectList(TRUE), m_bCheckMode(bCheckMode) { m_Images.resize(27, nullptr); }

// bm starts at zero, so a missing bitmap measures 0 x 0 instead of leaving the size undefined.
SIZE CProgList::ImageSize(int index) const {
  CBitmap* b = m_Images[static_cast<size_t>(index)];
  BITMAP bm{};
  if (b && b->GetSafeHandle()) b->GetBitmap(&bm);
  return SIZE{bm.bmWidth, bm.bmHeight};
}

// --- rows ---

int CProgList::InsertItemEx(int row, const wchar_t* text, int check) {
  // In check mode the flag and the icon go in at the row's own position, so the entries behind it
  // move along with their rows. A negative row goes to the front and one past the end is appended:
  // row 7 with three flags goes in at 3. Each vector is clamped to its own size because the two
  // can differ in length, for instance after ClearItemChecks.
  if (m_bCheckMode) {
    size_t at = std::min(static_cast<size_t>(std::max(row, 0)), m_Checks.size());
    m_Checks.insert(m_Checks.begin() + static_cast<std::ptrdiff_t>(at), check);
    size_t iconAt = std::min(static_cast<size_t>(std::max(row, 0)), m_Icons.size());
    m_Icons.insert(m_Icons.begin() + static_cast<std::ptrdiff_t>(iconAt), nullptr);
  }
  return InsertItem(row, text);
}

// The flag and icon go together with the row, or every later row would show its neighbour's.
// Deleting row 1 from the flags {1, 0, 1} leaves {1, 1}, so the old row 2 keeps its flag as row 1.
// A row beyond the end of a vector has nothing to erase there.
BOOL CProgList::DeleteItem(int row) {
  if (m_bCheckMode && row >= 0) {
    if (static_cast<size_t>(row) < m_Checks.size()) m_Checks.erase(m_Checks.begin() + row);
    if (static_cast<size_t>(row) < m_Icons.size()) m_Icons.erase(m_Icons.begin() + row);
  }
  return CEffectList::DeleteItem(row);
}

const std::vector<CBitmap*>* CProgList::SetIconMap(const std::vector<CBitmap*>* icons) {
  const std::vector<CBitmap*>* old = m_pIconList;
  m_pIconList = icons;
  // The row icons point at bitmaps of the previous list, which the caller gets back and may free,
  // so none of them may survive the change.
  std::fill(m_Icons.begin(), m_Icons.end(), nullptr);
  m_nIconColumnWidth = 0;
  if (icons) {
    int widest = 0;
    for (CBitmap* b : *icons) {
      BITMAP bm{};
      // A null entry counts as width 0. The width is worked out only here, so bitmaps put into the
      // list later do not widen the column until SetIconMap runs again.
      if (b && b->GetSafeHandle()) b->GetBitmap(&bm);
      widest = std::max(widest, static_cast<int>(bm.bmWidth));
    }
    m_nIconColumnWidth = widest + 5;
  }
  return old;
}

// Stores the bitmap pointer, not n. An n outside the list, or no list at all, clears the row's
// icon. The vector grows on demand, and the call does not repaint.
void CProgList::SetItemIcon(int row, int n) {
  if (row < 0) return;
  if (static_cast<size_t>(row) >= m_Icons.size()) m_Icons.resize(static_cast<size_t>(row) + 1, nullptr);
  const bool inList = m_pIconList && n >= 0 && static_cast<size_t>(n) < m_pIconList->size();
  m_Icons[static_cast<size_t>(row)] = inList ? (*m_pIconList)[static_cast<size_t>(n)] : nullptr;
}

// Rows skipped by the growth get 0, which is unchecked: setting row 4 on an empty vector makes
// five entries. Ignored in plain mode.
void CProgList::SetItemCheck(int row, int check) {
  if (!m_bCheckMode || row < 0) return;
  if (static_cast<size_t>(row) >= m_Checks.size()) m_Checks.resize(static_cast<size_t>(row) + 1, 0);
  m_Checks[static_cast<size_t>(row)] = check;
}

// A row without an entry counts as unchecked, which lets DrawControl ask about rows past the last
// one.
bool CProgList::Checked(int row) const {
  return row >= 0 && static_cast<size_t>(row) < m_Checks.size() && m_Checks[static_cast<size_t>(row)] != 0;
}

// --- metrics and hit test ---

void CProgList::OnImageSet(int nIndex, CBitmap* pBitmap) {
  BITMAP bm{};
  if (pBitmap && pBitmap->GetSafeHandle()) pBitmap->GetBitmap(&bm);
  // The base image sets the vertical metrics. A 200 x 30 bitmap gives a cell of 30, a pitch of 55
  // and, in a control 220 high, a page of 220 / 55 = 4 whole rows. The added 25 also keeps the
  // divisor above zero when the bitmap is missing.
  if (nIndex == (m_bCheckMode ? 0 : 9)) {
    m_nCellHeight = static_cast<unsigned>(bm.bmHeight);
    m_nRowPitch = m_nCellHeight + 25;
    m_nPartWidth[0] = bm.bmWidth;
    m_nPage = m_szControl.cy / static_cast<int>(m_nRowPitch);
    return;
  }
  // Pairs of image index and part. Only the first image of a group sets its part's width; the
  // other looks of the group have no say in the hit test.
  static constexpr int kCheckParts[][2] = {{6, 1}, {11, 2}, {15, 3}, {19, 4}};
  static constexpr int kPlainParts[][2] = {{11, 1}, {15, 2}, {19, 3}};
  if (m_bCheckMode) {
    for (const auto& p : kCheckParts)
      if (p[0] == nIndex) m_nPartWidth[p[1]] = bm.bmWidth;
  } else {
    for (const auto& p : kPlainParts)
      if (p[0] == nIndex) m_nPartWidth[p[1]] = bm.bmWidth;
  }
}

void CProgList::OnFontChanged(CFont*) {}

// Converts x to design units, then takes off each part's width plus the gap of 5. A gap belongs to
// the part on its right: with a body 200 wide, x = 200 leaves 200 - 205 = -5, which is below the
// next width, so the answer is part 1. Beyond the last part the result is the part count, 4 or 5.
int CProgList::PartAtWindowX(int x) const {
  int rest = static_cast<int>(static_cast<float>(x) / m_fScaleX);
  const int parts = m_bCheckMode ? 5 : 4;
  int part = 0;
  while (part < parts) {
    if (rest < m_nPartWidth[part]) break;
    rest -= m_nPartWidth[part] + 5;
    ++part;
  }
  return part;
}

// The space under a row body counts as that row. With a pitch of 55 at scale 1, y = 70 is one row
// below m_nTopIndex. The result can reach or pass the item count, which callers take as no row; a
// zero pitch returns the count for the same reason.
int CProgList::RowAtWindowPoint(CPoint pt) const {
  if (m_nRowPitch == 0) return GetItemCount();
  return m_nTopIndex +
         static_cast<int>(static_cast<float>(pt.y) / m_fScaleY / static_cast<float>(m_nRowPitch));
}

// --- drawing ---

void CProgList::Put(CDC* dc, CDC* scratch, int index, int x, int y, int maxHeight, int alpha) {
  CBitmap* b = m_Images[static_cast<size_t>(index)];
  if (!b || !b->GetSafeHandle()) return;
  SIZE s = ImageSize(index);
  // The last row may be cut by the control's lower edge. Source and target use the same height, so
  // the image is cropped and not squeezed.
  const int h = std::min(static_cast<int>(s.cy), maxHeight);
  if (h <= 0) return;
  scratch->SelectObject(b);
  if (alpha < 0)
    dc->TransparentBlt(x, y, s.cx, h, scratch, 0, 0, s.cx, h, m_crColorKey);
  else
    dc->AlphaBlend(x, y, s.cx, h, scratch, 0, 0, s.cx, h,
                   BLENDFUNCTION{AC_SRC_OVER, 0, static_cast<BYTE>(alpha), AC_SRC_ALPHA});
}

// Draws the focus row of plain mode: the whole of image 10 faintly at alpha 75, then the same
// image again in strips 30 wide whose alpha climbs to 255 and falls off, which gives a
// moving-light look across the row.
void CProgList::DrawHighlight(CDC* dc, CDC* scratch, int y, int maxHeight) {
  Put(dc, scratch, 10, 0, y, maxHeight, 75);
  CBitmap* b = m_Images[10];
  const SIZE s = ImageSize(10);
  if (!b || !b->GetSafeHandle() || s.cx <= 0) return;
  const int h = std::min(static_cast<int>(s.cy), maxHeight);
  if (h <= 0) return;
  scratch->SelectObject(b);
  // 7650 is 30 x 255, so alpha climbs by about 255 over one image width. For a width of 200 the
  // step is 38. The ramp starts at x = -200 and reaches 255 at x = 10; from there it falls by 38 a
  // strip to 27 at x = 190.
  const int step = 7650 / s.cx;
  int alpha = 0;
  bool rising = true;
  for (int x = -s.cx; x < s.cx; x += 30) {
    const int left = std::max(x, 0), right = std::min(x + 30, static_cast<int>(s.cx));
    // Strips left of the image are not drawn but still advance alpha, so the light is already
    // strong at the left edge.
    if (right > left && alpha > 0)
      dc->AlphaBlend(left, y, right - left, h, scratch, left, 0, right - left, h,
                     BLENDFUNCTION{AC_SRC_OVER, 0, static_cast<BYTE>(alpha), AC_SRC_ALPHA});
    if (rising) {
      alpha += step;
      if (alpha >= 256) {
        alpha = 255;
        rising = false;
      }
    } else {
      alpha = std::max(alpha - step, 0);
    }
  }
}

void CProgList::DrawButtonColumns(CDC* dc, CDC* scratch) {
  const int firstPart = m_bCheckMode ? 2 : 1;
  int x = m_nPartWidth[0] + (m_bCheckMode ? m_nPartWidth[1] : 0) + 5;
  // First image of each group, in the order the columns stand from left to right.
  const int groups[3] = {15, 11, 19};
  for (int g = 0; g < 3; ++g) {
    const int first = groups[g];
    const int part = firstPart + g;
    int index = m_nTopIndex;
    // The pitch is tested in the condition because a zero step would never end the loop.
    for (int top = 0; m_nRowPitch && top < m_szControl.cy; top += static_cast<int>(m_nRowPitch), ++index) {
      int image = first;
      // Rows past the last item get the empty stripe. m_nPartLook is itself the image offset, so
      // look 2 in group 15 picks image 17; it must stay within 0 to 2, since 3 is the stripe.
      if (index >= GetItemCount()) image = first + 3;
      else if (index == m_nFocusItem && part == m_nFocusPart) image = first + m_nPartLook;
      Put(dc, scratch, image, x, top, m_szControl.cy - top, kKeyed);
    }
    x += ImageSize(first).cx + 5;
  }
}

void CProgList::DrawControl(CDC* pDC, const RECT*, CDC* pScratchDC) {
  if (m_nRowPitch == 0) return;
  const int H = m_szControl.cy, W = m_szControl.cx;
  COLORREF oldText = pDC->GetTextColor();
  int oldMode = pDC->SetBkMode(TRANSPARENT);
  int index = m_nTopIndex;
  // Runs to the lower edge and not to the last item, so a short list is still filled with row
  // bodies.
  for (int top = 0; top < H; top += static_cast<int>(m_nRowPitch), ++index) {
    const int maxH = H - top;
    const bool focus = index == m_nFocusItem, selected = index == m_nCurSel;
    const bool checked = Checked(index);
    if (m_bCheckMode) {
      const bool lit = focus || selected;
      Put(pDC, pScratchDC, lit ? (checked ? 1 : 4) : (checked ? 0 : 3), 0, top, maxH, kKeyed);
      Put(pDC, pScratchDC, lit ? 7 : 6, m_nPartWidth[0], top, maxH, kKeyed);
    } else if (focus) {
      // Focus comes before selection: a row that is both gets the highlight, and one only selected
      // gets image 10 at full strength.
      DrawHighlight(pDC, pScratchDC, top, maxH);
    } else if (selected) {
      Put(pDC, pScratchDC, 10, 0, top, maxH, 255);
    } else {
      Put(pDC, pScratchDC, 9, 0, top, maxH, kKeyed);
    }
    if (index < 0 || index >= GetItemCount()) continue;
    pDC->SetTextColor(focus ? zanti::controls::kCaptionFocus : zanti::controls::kCaptionNormal);
    const int bottom = std::min(top + static_cast<int>(m_nCellHeight), H);
    // A 200 x 30 body at the top gives a text rectangle from (10, 5) to (195, 25).
    CRect rc(10, top + 5, m_nPartWidth[0] - 5, bottom - 5);
    if (m_bCheckMode) {
      rc.SetRect(60, top + 5, m_nPartWidth[0] + m_nPartWidth[1] - 5, bottom - 5);
      CBitmap* icon = static_cast<size_t>(index) < m_Icons.size() ? m_Icons[static_cast<size_t>(index)] : nullptr;
      if (m_pIconList && icon && icon->GetSafeHandle()) {
        BITMAP bm{};
        icon->GetBitmap(&bm);
        pScratchDC->SelectObject(icon);
        pDC->AlphaBlend(60, top + (static_cast<int>(m_nCellHeight) - bm.bmHeight) / 2, bm.bmWidth, bm.bmHeight,
                        pScratchDC, 0, 0, bm.bmWidth, bm.bmHeight, BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
        // The shift is the widest icon plus 5, not this icon's own width, so names beside icons of
        // different sizes line up.
        rc.left += m_nIconColumnWidth;
      }
    }
    // Text is drawn with mirroring off, so its rectangle is mirrored by hand: in a width of 400,
    // 10 to 195 becomes 205 to 390. The mirrored layout has to come back before the next row's
    // images are drawn.
    if (m_bRightToLeft) {
      rc.SetRect(W - rc.right, rc.top, W - rc.left, rc.bottom);
      pDC->SetLayout(0);
    }
    // A name too long for its row ends in an ellipsis inside it.
    pDC->DrawText(Row(index).texts[0], &rc, m_nTextFormat | DT_END_ELLIPSIS);
    if (m_bRightToLeft) pDC->SetLayout(LAYOUT_RTL);
  }
  DrawButtonColumns(pDC, pScratchDC);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
}

// --- pointer ---

void CProgList::OnMouseMove(UINT, CPoint pt) {
  // Windows also sends mouse moves when the pointer has not moved. Acting on them would pull the
  // focus back from a row just reached by key.
  if (pt == m_ptLastMouse) return;
  m_ptLastMouse = pt;
  const int row = RowAtWindowPoint(pt), part = PartAtWindowX(pt.x);
  if (GetCapture() == this) {
    // The pressed part is the focus part of the focus row (the row actually pressed).
    const int look = (row == m_nFocusItem && part == m_nFocusPart) ? 1 : 0;
    if (look != m_nPartLook) {
      m_nPartLook = look;
      Repaint();
    }
    return;
  }
  if (row >= GetItemCount()) return;
  // Entering a new row keeps the old focus part; the next move inside the row picks the part. Only
  // a change of row is reported to the parent.
  if (row != m_nFocusItem) {
    m_nFocusItem = row;
    m_nPartLook = 2;
    Repaint();
    Notify(LVN_ITEMCHANGED);
  } else if (part != m_nFocusPart) {
    m_nFocusPart = part;
    m_nPartLook = 2;
    Repaint();
  }
}

void CProgList::OnLButtonDown(UINT, CPoint pt) {
  const int row = RowAtWindowPoint(pt);
  if (row >= GetItemCount()) return;
  // Tests the focus part set by earlier moves or keys, not the part under pt. A press on a button
  // part therefore moves the focus row but leaves the selection alone.
  if (m_nFocusPart == 0) m_nCurSel = row;
  m_nFocusItem = row;
  m_nPartLook = 1;
  SetCapture();
  Repaint();
}

void CProgList::OnLButtonUp(UINT, CPoint pt) {
  // Without the capture the press did not start on a row here. This also drops the release after a
  // double click, which takes no capture, so NM_DBLCLK is not followed by another NM_CLICK.
  if (GetCapture() != this) return;
  ReleaseCapture();
  m_nPartLook = 2;
  Repaint();
  if (PartAtWindowX(pt.x) == m_nFocusPart) Notify(NM_CLICK);
}

void CProgList::OnLButtonDblClk(UINT, CPoint pt) {
  const int row = RowAtWindowPoint(pt);
  if (row >= GetItemCount()) return;
  if (m_nFocusPart == 0) m_nCurSel = row;
  m_nFocusItem = row;
  Repaint();
  if (PartAtWindowX(pt.x) == m_nFocusPart) Notify(NM_DBLCLK);
}

// --- keys and focus ---

LRESULT CProgList::OnKey(UINT message, WPARAM key, LPARAM flags) {
  // With no rows there is nothing to move, so the parent gets every key.
  if (m_Rows.empty()) return PostToParent(message, key, flags);
  if (message == WM_KEYDOWN) {
    switch (key) {
      case VK_LEFT:
        if (m_nFocusPart < 1) return PostToParent(message, key, flags);
        --m_nFocusPart;
        Repaint();
        return 0;
      case VK_RIGHT:
        // Part 4 is the last stop in both modes; a further press goes to the parent.
        if (m_nFocusPart > 3) return PostToParent(message, key, flags);
        ++m_nFocusPart;
        Repaint();
        return 0;
      case VK_UP:
        // On the top visible row the view scrolls along: top 3 and focus 3 both become 2. At row 0
        // the key is swallowed, while VK_DOWN on the last row goes to the parent.
        if (m_nTopIndex != 0 && m_nTopIndex == m_nFocusItem) --m_nTopIndex;
        else if (m_nFocusItem <= 0) return 0;
        --m_nFocusItem;
        Repaint();
        Notify(LVN_ITEMCHANGED);
        return 0;
      case VK_DOWN:
        if (m_nFocusItem + 1 >= GetItemCount()) return PostToParent(message, key, flags);
        // With a page of 4 and top 0, moving down from row 3 makes the top 1 and the focus 4, so
        // the focus row stays in view.
        if (m_nFocusItem - m_nTopIndex == m_nPage - 1) ++m_nTopIndex;
        ++m_nFocusItem;
        Repaint();
        Notify(LVN_ITEMCHANGED);
        return 0;
      default:
        break;
    }
  } else if (message == WM_KEYUP && key == VK_RETURN) {
    if (m_nFocusPart == 0) m_nCurSel = m_nFocusItem;
    Repaint();
    Notify(NM_CLICK);
    return 0;
  }
  return PostToParent(message, key, flags);
}

void CProgList::OnSetFocus(CWnd* oldWnd) {
  CEffectList::OnSetFocus(oldWnd);
  m_nPartLook = 2;
  // The part is -1 until something chooses it; keys need a real one to start from. A part already
  // chosen is kept.
  if (m_nFocusPart == -1) m_nFocusPart = 0;
  Repaint();
}

void CProgList::OnKillFocus(CWnd* newWnd) {
  CEffectList::OnKillFocus(newWnd);
  // Look 0 draws the focus part with its normal image. The part number is kept for the next time
  // the list gets the focus.
  m_nPartLook = 0;
  Repaint();
}
