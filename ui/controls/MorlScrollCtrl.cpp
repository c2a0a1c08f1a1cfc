// MorlScrollCtrl.cpp: geometry, auto-repeat and dragging of the skinned scroll bar.
#include "ui/controls/MorlScrollCtrl.h"

#include <cmath>

#include "app/skin/ResHolder.h"
#include "platform/win/CommCtrl.h"

namespace {
constexpr UINT_PTR kFirstRepeat = 1;
constexpr UINT_PTR kRepeat = 2;
constexpr WORD kHoverMask = 1 | 2 | 8;
constexpr WORD kUpperPressed = 4;
constexpr WORD kLowerPressed = 16;
}  // namespace

CMorlScrollCtrl::CMorlScrollCtrl(CResHolder* resHolder)
    : CCommonControl(WM_CTLCOLORSTATIC), m_pResHolder(resHolder) {
  m_Images.resize(8, nullptr);
}

void CMorlScrollCtrl::LoadImages() {
  if (!m_pResHolder) return;
  struct Slot {
    int id, index;
  };
  for (Slot s : {Slot{2112, 0}, Slot{2114, 1}, Slot{2113, 4}, Slot{2115, 7}}) {
    auto* bitmap = new CBitmap;
    bitmap->Attach(m_pResHolder->LoadImageById(nullptr, s.id));
    CBitmap* replaced = SetImage(s.index, bitmap);
    if (m_bOwnImages) delete replaced;  // the control's own; a lent one goes back untouched
  }
}

BOOL CMorlScrollCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(nullptr, nullptr, style, rect, parent, id);
}

SIZE CMorlScrollCtrl::ImageSize(int index) const {
  CBitmap* b = m_Images[static_cast<size_t>(index)];
  BITMAP bm{};
  if (b && b->GetSafeHandle()) b->GetBitmap(&bm);
  return SIZE{bm.bmWidth, bm.bmHeight};
}

int CMorlScrollCtrl::OnCreate(LPCREATESTRUCT cs) {
  SIZE up = ImageSize(0), down = ImageSize(4);
  m_rcUp.SetRect(0, 0, up.cx, up.cy);
  m_rcDown.SetRect(0, m_szControl.cy - down.cy, down.cx, m_szControl.cy);
  m_rcTrack.SetRect(0, m_rcUp.bottom, m_rcUp.Width(), m_rcDown.top);
  return CCommonControl::OnCreate(cs);
}

void CMorlScrollCtrl::OnDestroy() {
  CCommonControl::OnDestroy();
  KillTimer(kFirstRepeat);
  KillTimer(kRepeat);
}

void CMorlScrollCtrl::SetRange(const int& minimum, const int& maximum) {
  m_nMin = minimum;
  m_nMax = maximum;
  const int trackH = m_rcTrack.Height();
  // A maximum that is not positive is the owner's fault: the thumb then fills the track.
  int thumbH = maximum > 0 ? static_cast<int>(static_cast<int64_t>(trackH) * trackH / maximum) : trackH;
  if (thumbH < 15) thumbH = 15;
  m_rcThumb.SetRect(m_rcTrack.left, m_rcTrack.top, m_rcTrack.right, m_rcTrack.top + thumbH);
  m_rcTravel.SetRect(m_rcTrack.left, m_rcTrack.top, m_rcTrack.right, m_rcTrack.bottom - thumbH);
  PlacePageAreas();
}

void CMorlScrollCtrl::GetRange(int& minimum, int& maximum) {
  minimum = m_nMin;
  maximum = m_nMax;
}

void CMorlScrollCtrl::PlacePageAreas() {
  m_rcPageUp.SetRect(m_rcTravel.left, m_rcUp.bottom, m_rcTravel.right, m_rcThumb.top);
  m_rcPageDown.SetRect(m_rcTravel.left, m_rcThumb.bottom, m_rcTravel.right, m_rcDown.top);
}

void CMorlScrollCtrl::MoveThumb(int dy) {
  m_rcThumb.OffsetRect(0, dy);
  if (m_rcThumb.top < m_rcUp.bottom) m_rcThumb.MoveToY(m_rcTravel.top);
  else if (m_rcThumb.bottom > m_rcDown.top) m_rcThumb.MoveToY(m_rcTravel.bottom);
  PlacePageAreas();
}

CPoint CMorlScrollCtrl::RoundToDesign(CPoint pt) const {
  return CPoint(static_cast<int>(std::lround(static_cast<float>(pt.x) / m_fScaleX)),
                static_cast<int>(std::lround(static_cast<float>(pt.y) / m_fScaleY)));
}

bool CMorlScrollCtrl::Press(CPoint d) {
  SetCapture();
  if (m_rcUp.PtInRect(d)) {
    MoveThumb(-m_nLineSize);
  } else if (m_rcDown.PtInRect(d)) {
    MoveThumb(m_nLineSize);
  } else if (m_rcThumb.PtInRect(d)) {
    m_bDragging = TRUE;
    m_nLastY = d.y;
    return false;
  } else if (m_rcPageUp.PtInRect(d)) {
    m_wState |= kUpperPressed;
    MoveThumb(-5 * m_nLineSize);
  } else if (m_rcPageDown.PtInRect(d)) {
    m_wState |= kLowerPressed;
    MoveThumb(5 * m_nLineSize);
  } else {
    return false;
  }
  SetTimer(kFirstRepeat, 250, nullptr);
  return true;
}

void CMorlScrollCtrl::OnLButtonDown(UINT flags, CPoint pt) {
  Press(RoundToDesign(pt));
  Invalidate(FALSE);
  CCommonControl::OnLButtonDown(flags, pt);
}

void CMorlScrollCtrl::OnTimer(UINT_PTR id) {
  if (id == kFirstRepeat) {
    KillTimer(kFirstRepeat);
    SetTimer(kRepeat, 100, nullptr);
    return;
  }
  if (id == kRepeat) {
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    Press(RoundToDesign(pt));
    Invalidate(FALSE);
    return;
  }
  CCommonControl::OnTimer(id);
}

void CMorlScrollCtrl::OnMouseMove(UINT flags, CPoint pt) {
  CPoint d = RoundToDesign(pt);
  if (m_bDragging) {
    m_wState = 8;
    int dy = d.y - m_nLastY;
    MoveThumb(dy);
    m_nLastY = d.y;
    Invalidate(FALSE);
    if (CWnd* parent = GetParent()) parent->PostMessage(WM_VSCROLL, SB_THUMBTRACK, dy);
  }
  WORD hover = 0;
  if (m_rcThumb.PtInRect(d)) hover = 8;
  else if (m_rcUp.PtInRect(d)) hover = 1;
  else if (m_rcDown.PtInRect(d)) hover = 2;
  else if (m_rcPageUp.PtInRect(d) || m_rcPageDown.PtInRect(d)) hover = 3;
  if (hover) m_wState = static_cast<WORD>((m_wState & ~kHoverMask) | hover);
  Invalidate(FALSE);
  CCommonControl::OnMouseMove(flags, pt);
}

void CMorlScrollCtrl::OnLButtonUp(UINT flags, CPoint pt) {
  ReleaseCapture();
  m_bDragging = FALSE;
  KillTimer(kFirstRepeat);
  KillTimer(kRepeat);
  CPoint d = RoundToDesign(pt);
  const bool onArrow = m_rcUp.PtInRect(d) || m_rcDown.PtInRect(d);
  if (onArrow) {
    m_bDragging = FALSE;
  } else if (m_rcThumb.PtInRect(d)) {
    if (CWnd* parent = GetParent()) parent->PostMessage(WM_VSCROLL, SB_THUMBPOSITION, d.y);
  } else if (m_rcPageUp.PtInRect(d)) {
    m_wState ^= kUpperPressed;
  } else if (m_rcPageDown.PtInRect(d)) {
    m_wState ^= kLowerPressed;
  }
  Invalidate(FALSE);
  CCommonControl::OnLButtonUp(flags, pt);
}

void CMorlScrollCtrl::DrawControl(CDC* pDC, const RECT*, CDC* pScratchDC) {
  for (int index : {0, 4}) {
    CBitmap* b = m_Images[static_cast<size_t>(index)];
    if (!b || !b->GetSafeHandle()) continue;
    const CRect& r = index == 0 ? m_rcUp : m_rcDown;
    SIZE s = ImageSize(index);
    pScratchDC->SelectObject(b);
    pDC->TransparentBlt(r.left, r.top, r.Width(), r.Height(), pScratchDC, 0, 0, s.cx, s.cy, m_crColorKey);
  }
  pDC->FillSolidRect(&m_rcPageUp, (m_wState & kUpperPressed) ? 0xB4B4B4 : 0x808080);
  pDC->FillSolidRect(&m_rcPageDown, (m_wState & kLowerPressed) ? 0xB4B4B4 : 0x808080);
  pDC->FillSolidRect(&m_rcThumb, (m_wState & 8) ? 0x00FFFF : 0xC8C8C8);
}
