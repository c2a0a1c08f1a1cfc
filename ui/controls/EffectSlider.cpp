// EffectSlider.cpp: geometry, drawing and dragging of the skinned slider.
#include "ui/controls/EffectSlider.h"

#include "platform/win/CommCtrl.h"

CEffectSlider::CEffectSlider(CWnd* pNotify) : CCommonControl(WM_CTLCOLORSCROLLBAR), m_pNotify(pNotify) {
  m_Images.resize(3, nullptr);
}

BOOL CEffectSlider::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(nullptr, L"Slider", style, rect, parent, id);
}

SIZE CEffectSlider::ImageSize(int nIndex) const {
  CBitmap* b = nIndex < static_cast<int>(m_Images.size()) ? m_Images[static_cast<size_t>(nIndex)] : nullptr;
  BITMAP bm{};
  if (b && b->GetSafeHandle()) b->GetBitmap(&bm);
  return SIZE{bm.bmWidth, bm.bmHeight};
}

int CEffectSlider::ThumbLeftForPos() const {
  if (m_nMax == m_nMin) return m_rcTrack.left;
  return static_cast<int>(static_cast<int64_t>(m_rcTrack.Width()) * (m_nPos - m_nMin) / (m_nMax - m_nMin));
}

void CEffectSlider::PlaceParts() {
  SIZE thumb = ImageSize(2);
  m_rcTrack.SetRect(thumb.cx / 2, 0, m_szControl.cx - thumb.cx / 2, m_szControl.cy);
  int left = ThumbLeftForPos();
  int top = (m_szControl.cy - thumb.cy) / 2;
  m_rcThumb.SetRect(left, top, left + thumb.cx, top + thumb.cy);
}

void CEffectSlider::UpdateLayout() { PlaceParts(); }

void CEffectSlider::OnImageSet(int nIndex, CBitmap*) {
  if (nIndex == 2) PlaceParts();
}

void CEffectSlider::SetPos(int nPos) {
  if (Dragging()) return;
  m_nPos = nPos;
  PlaceParts();
  if (m_hWnd) Invalidate(FALSE);
}

void CEffectSlider::SetRange(int nMin, int nMax, BOOL bRedraw) {
  if (Dragging()) return;
  m_nMin = nMin;
  m_nMax = nMax;
  if (bRedraw && m_hWnd) Invalidate(FALSE);
}

void CEffectSlider::DrawLabels(CDC*, const RECT*, CDC*) {}

void CEffectSlider::DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) {
  DrawLabels(pDC, pRect, pScratchDC);
  const SIZE thumb = ImageSize(2), track = ImageSize(0);
  const int total = m_rcTrack.Width() + thumb.cx;
  const int x0 = m_rcTrack.left - thumb.cx / 2;
  const int filled = m_rcThumb.right - m_rcTrack.left;
  const int srcFilled = total > 0 ? static_cast<int>(static_cast<int64_t>(filled) * track.cx / total) : 0;
  if (CBitmap* b = m_Images[0]; b && filled > 0 && srcFilled > 0) {
    pScratchDC->SelectObject(b);
    pDC->TransparentBlt(x0, m_rcTrack.top, filled, m_rcTrack.Height(), pScratchDC, 0, 0, srcFilled, track.cy,
                        m_crColorKey);
  }
  if (CBitmap* b = m_Images[1]; b && total - filled > 0 && track.cx - srcFilled > 0) {
    SIZE empty = ImageSize(1);
    pScratchDC->SelectObject(b);
    pDC->TransparentBlt(x0 + filled, m_rcTrack.top, total - filled, m_rcTrack.Height(), pScratchDC, srcFilled, 0,
                        track.cx - srcFilled, empty.cy, m_crColorKey);
  }
  if (CBitmap* b = m_Images[2]; b && b->GetSafeHandle()) {
    pScratchDC->SelectObject(b);
    pDC->TransparentBlt(m_rcThumb.left, m_rcThumb.top, thumb.cx, thumb.cy, pScratchDC, 0, 0, thumb.cx, thumb.cy,
                        m_crColorKey);
  }
}

void CEffectSlider::Notify(UINT code, int pos) {
  CWnd* target = m_pNotify ? m_pNotify : GetParent();
  if (target)
    target->SendMessage(WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(m_hWnd));
}

void CEffectSlider::OnLButtonDown(UINT flags, CPoint pt) {
  CPoint d = ToDesign(pt);
  if (m_rcThumb.PtInRect(d)) {
    SetCapture();
    m_ptLast = pt;
  } else if (m_rcTrack.PtInRect(d)) {
    SetCapture();
    m_ptLast = pt;
    MoveTo(d);
  }
  CCommonControl::OnLButtonDown(flags, pt);
}

void CEffectSlider::MoveTo(CPoint d) {
  const int tw = m_rcThumb.Width();
  int value;
  if (d.x < m_rcTrack.left || d.x > m_rcTrack.right) {
    const bool left = d.x < m_rcTrack.left;
    value = left ? m_nMin : m_nMax;
    int saved = m_nPos;
    m_nPos = value;
    int endLeft = ThumbLeftForPos();
    m_nPos = saved;
    if (m_rcThumb.left == endLeft && m_nPos == value) return;  // already there
    m_rcThumb.MoveToX(endLeft);
  } else {
    m_rcThumb.MoveToX(d.x - tw / 2);
    value = m_rcTrack.Width() > 0
                ? m_nMin + static_cast<int>(static_cast<int64_t>(m_nMax - m_nMin) * (d.x - m_rcTrack.left) /
                                            m_rcTrack.Width())
                : m_nMin;
  }
  Invalidate(FALSE);
  if (value != m_nPos) {
    m_nPos = value;
    Notify(SB_THUMBTRACK, m_nPos);
  }
}

void CEffectSlider::OnMouseMove(UINT flags, CPoint pt) {
  if (Dragging() && pt != m_ptLast) {
    m_ptLast = pt;
    MoveTo(ToDesign(pt));
  }
  CCommonControl::OnMouseMove(flags, pt);
}

void CEffectSlider::OnLButtonUp(UINT flags, CPoint pt) {
  if (Dragging()) {
    ReleaseCapture();
    Notify(SB_THUMBPOSITION, m_nPos);
    Notify(SB_ENDSCROLL, 0);
  }
  CCommonControl::OnLButtonUp(flags, pt);
}
