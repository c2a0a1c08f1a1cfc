// OsdTextItems.cpp: the text kinds of on-screen-display item (declared in OsdItems.h).
#include "ui/pages/framework/OsdItems.h"

// --- COsdLine ---

void COsdLine::AppendToRenderer(int show) { AppendRendered(show); }
void COsdLine::UpdateInRenderer() { UpdateRendered(); }

void COsdLine::DrawContent(CDC* dc, const CRect& rect) { DrawItemText(dc, m_strText, rect); }

// --- CChOsd ---

IMPLEMENT_DYNAMIC(CChOsd, COsdInfo)

// --- CTextOsd ---

IMPLEMENT_DYNAMIC(CTextOsd, COsdInfo)

// --- CTextInfoOsd ---

IMPLEMENT_DYNAMIC(CTextInfoOsd, COsdInfo)

void CTextInfoOsd::AppendToRenderer(int show) { AppendRendered(show); }
void CTextInfoOsd::UpdateInRenderer() { UpdateRendered(); }

// Text that fits, or an item that is not animating, is drawn in place and its scroll state
// cleared, so a later scroll begins at the left end. Wider text is drawn shifted left by the
// scroll offset.
void CTextInfoOsd::DrawContent(CDC* dc, const CRect& rect) {
  const int width = ItemTextWidth(dc, m_strText);
  if (!m_bAnimating || width <= rect.Width()) {
    m_bStepping = false;
    m_nScrollOffset = 0;
    DrawItemText(dc, m_strText, rect);
    return;
  }
  // The clip set below must not outlive this call, so the DC state is saved here and restored
  // after the text.
  const int saved = dc->SaveDC();
  dc->BeginPath();
  ::Rectangle(dc->GetSafeHdc(), rect.left, rect.top, rect.right, rect.bottom);
  dc->EndPath();
  ::SelectClipPath(dc->GetSafeHdc(), RGN_COPY);
  // With rect.left 100 and an offset of 30 the text starts at 70, and the clip path hides what
  // lies left of 100. DT_NOCLIP leaves the cutting to that path.
  DrawItemText(dc, m_strText, CRect(rect.left - m_nScrollOffset, rect.top, rect.right, rect.bottom), nullptr,
               DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
  dc->RestoreDC(saved);
  // Once the whole text has passed it starts over.
  if (width < m_nScrollOffset) m_nScrollOffset = 0;
}

// --- CTextNumOsd ---

IMPLEMENT_DYNAMIC(CTextNumOsd, COsdInfo)

void CTextNumOsd::AppendToRenderer(int show) { AppendRendered(show); }
void CTextNumOsd::UpdateInRenderer() { UpdateRendered(); }

CString CTextNumOsd::GetText() { return LabelAndNumber(m_strLabel, m_nNumber); }

void CTextNumOsd::DrawContent(CDC* dc, const CRect& rect) {
  // Label and number share this edge: a height of 61 gives the label 30 rows and the number 31.
  const int middle = rect.top + rect.Height() / 2;
  DrawItemText(dc, m_strLabel, CRect(rect.left, rect.top, rect.right, middle));
  DrawItemText(dc, NumberOrDashes(m_nNumber), CRect(rect.left, middle, rect.right, rect.bottom));
}
