// TimeSlider.cpp: band layout and time captions of the playback slider.
#include "ui/controls/TimeSlider.h"

namespace {
// Lays out and paints the playback slider's bottom band, its time captions and the current time
// above the thumb. The setters only store times; DrawLabels formats them at the next paint.
// PlaceParts derives the band, track and thumb rectangles from the image sizes and the position,
// and DrawLabels places its text by those rectangles, so the layout has to be current before
// drawing.
zanti::controls::ControlClass g_sliderClass(L"Slider Window", CS_VREDRAW | CS_HREDRAW, true);
constexpr UINT kCaptionFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
}  // namespace

CTimeSlider::CTimeSlider(CWnd* pNotify, BOOL bElapsed) : CEffectSlider(pNotify), m_bElapsed(bElapsed) {
  // Four slots, because DrawLabels reads m_Images[3] without a bounds check.
  m_Images.resize(4, nullptr);
  SetFamilyClass(&g_sliderClass);
}

BOOL CTimeSlider::PreCreateWindow(CREATESTRUCT& cs) {
  cs.hMenu = nullptr;  // a popup slider takes an id argument too
  return CEffectSlider::PreCreateWindow(cs);
}

void CTimeSlider::SetStartTime(const CTime& t) {
  if (!Dragging()) m_tmStart = t;
}

void CTimeSlider::SetEndTime(const CTime& t) {
  if (!Dragging()) m_tmEnd = t;
}

void CTimeSlider::SetCurrentTime(const CTime& t, bool bForce) {
  if (!Dragging() || bForce) m_tmCurrent = t;
}

int CTimeSlider::ThumbLeftForPos() const {
  // Measured from the minimum, as the plain slider does (a non-zero minimum stays correct).
  if (m_nMax == m_nMin) return m_rcTrack.left;
  // This is the thumb's left edge, so at the maximum the thumb starts at the track's right end.
  // With a track 400 wide from 20, range 0 to 200 and position 50, the result is 20 + 100 = 120.
  // Equal limits return earlier because they would divide by zero.
  return m_rcTrack.left + static_cast<int>(static_cast<double>(m_rcTrack.Width()) * (m_nPos - m_nMin) /
                                           static_cast<double>(m_nMax - m_nMin));
}

void CTimeSlider::PlaceParts() {
  const SIZE band = ImageSize(3), track = ImageSize(0), thumb = ImageSize(2);
  // The band sits on the bottom edge and the track is centred in it: a 600 x 60 control with a
  // band 20 high and a 400 x 10 track gives band top 40 and track origin (100, 45).
  m_rcBand.SetRect(0, m_szControl.cy - band.cy, m_szControl.cx, m_szControl.cy);
  int left = (m_szControl.cx - track.cx) / 2;
  int top = m_rcBand.top + (band.cy - track.cy) / 2;
  m_rcTrack.SetRect(left, top, left + track.cx, top + track.cy);
  int thumbLeft = ThumbLeftForPos();
  m_rcThumb.SetRect(thumbLeft, m_rcBand.top, thumbLeft + thumb.cx, m_rcBand.top + thumb.cy);
}

void CTimeSlider::OnImageSet(int nIndex, CBitmap*) {
  // PlaceParts reads the sizes of these three images only.
  if (nIndex == 0 || nIndex == 2 || nIndex == 3) PlaceParts();
}

void CTimeSlider::DrawLabels(CDC* pDC, const RECT*, CDC* pScratchDC) {
  if (CBitmap* band = m_Images[3]; band && band->GetSafeHandle()) {
    SIZE s = ImageSize(3);
    pScratchDC->SelectObject(band);
    pDC->TransparentBlt(m_rcBand.left, m_rcBand.top, m_rcBand.Width(), m_rcBand.Height(), pScratchDC, 0, 0, s.cx,
                        s.cy, m_crColorKey);
  }
  int oldMode = pDC->SetBkMode(TRANSPARENT);
  COLORREF oldText = pDC->SetTextColor(RGB(0, 0, 0));
  CRect leftPart(0, m_rcBand.top, m_rcTrack.left, m_rcBand.bottom);
  CRect rightPart(m_rcTrack.right, m_rcBand.top, m_szControl.cx, m_rcBand.bottom);
  if (m_bElapsed) {
    // An end of 00:45:10 shows as 45:10, one of 01:45:10 as 01:45.
    CString length = m_tmEnd.Format(m_tmEnd.GetHour() == 0 ? L"%M:%S" : L"%H:%M");
    pDC->DrawText(length, &rightPart, kCaptionFormat);
  } else {
    CString start = m_tmStart.Format(L"%H:%M"), end = m_tmEnd.Format(L"%H:%M");
    pDC->DrawText(start, &leftPart, kCaptionFormat);
    pDC->DrawText(end, &rightPart, kCaptionFormat);
  }
  // The box above the thumb is as wide as the area right of the track, plus 20 on the left. With
  // that area 100 wide and the thumb from 290 to 310, it runs from 230 to 350.
  const int c = (m_rcThumb.left + m_rcThumb.right) / 2, a = rightPart.Width();
  CRect now(c - a / 2 - 20, 0, c + a / 2, m_rcBand.top);
  pDC->SetBkMode(OPAQUE);
  COLORREF oldBk = pDC->SetBkColor(RGB(255, 255, 255));
  CString current = m_tmCurrent.Format(L"%H:%M:%S");
  pDC->DrawText(current, &now, kCaptionFormat);
  pDC->SetBkColor(oldBk);
  pDC->SetTextColor(oldText);
  pDC->SetBkMode(oldMode);
}
