// OsdStatusItems.cpp: the status kinds of on-screen-display item that draw graphics of their own
// (declared in OsdItems.h): volume, audio mode, video format, signal quality, snapshot counter.
#include "ui/pages/framework/OsdItems.h"

namespace {

constexpr COLORREF kBarTop = RGB(255, 240, 0), kBarBottom = RGB(248, 163, 20);

// The signal bars from the lowest to the highest.
constexpr COLORREF kSignalBars[10] = {RGB(255, 240, 0),  RGB(254, 232, 2),  RGB(253, 225, 4),  RGB(253, 216, 7),
                                      RGB(252, 207, 9),  RGB(251, 198, 12), RGB(250, 188, 14), RGB(249, 180, 17),
                                      RGB(249, 174, 18), RGB(248, 168, 20)};

USHORT Channel16(BYTE c) { return static_cast<USHORT>(c << 8); }

void VerticalGradient(HDC dc, const RECT& r, COLORREF top, COLORREF bottom) {
  TRIVERTEX v[2] = {
      {r.left, r.top, Channel16(GetRValue(top)), Channel16(GetGValue(top)), Channel16(GetBValue(top)), 0},
      {r.right, r.bottom, Channel16(GetRValue(bottom)), Channel16(GetGValue(bottom)), Channel16(GetBValue(bottom)), 0}};
  GRADIENT_RECT gr{0, 1};
  ::GradientFill(dc, v, 2, &gr, 1, GRADIENT_FILL_RECT_V);
}

void FillRectIn(CDC* dc, const RECT& r, COLORREF colour) {
  CBrush brush(colour);
  ::FillRect(dc->GetSafeHdc(), &r, brush);
}

}  // namespace

// --- CVolumeOsd ---

IMPLEMENT_DYNAMIC(CVolumeOsd, COsdInfo)

void CVolumeOsd::AppendToRenderer(int show) { AppendRendered(show); }
void CVolumeOsd::UpdateInRenderer() { UpdateRendered(); }

CString CVolumeOsd::GetText() {
  CString text;
  text.Format(L"%d", m_bMuted ? 0 : m_nVolume);
  return text;
}

void CVolumeOsd::DrawContent(CDC* dc, const CRect& rect) {
  const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom, W = rect.Width(), H = rect.Height();
  if (m_bMuted) {
    const int x1 = L + W / 4, x3 = (L + R) / 2, x2 = x1 + 2 * (x3 - x1) / 3, d = H / 12, y0 = T + H / 6;
    CPen pen(PS_SOLID, 10, m_crText);
    CBrush brush(m_crText);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    const POINT speaker[6] = {{x1, y0 + d},     {x2, y0 + d},     {x3, y0},
                              {x3, y0 + 4 * d}, {x2, y0 + 3 * d}, {x1, y0 + 3 * d}};
    ::Polygon(dc->GetSafeHdc(), speaker, 6);
    dc->MoveTo(x3 + d, y0 + d);
    dc->LineTo(x3 + 3 * d, y0 + 3 * d);
    dc->MoveTo(x3 + d, y0 + 3 * d);
    dc->LineTo(x3 + 3 * d, y0 + d);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
  } else {
    DrawItemText(dc, GetText(), CRect(L + 10, T + 10, R - 10, T + 10 + 2 * H / 3));
  }
  const CRect bar(L + 10, B - H / 3, R - 10, B - 10);
  const int filled = bar.Width() * m_nVolume / 100;
  if (filled <= 0) return;
  const int saved = dc->SaveDC();
  dc->BeginPath();
  ::RoundRect(dc->GetSafeHdc(), bar.left, bar.top, bar.right, bar.bottom, 20, 20);
  dc->EndPath();
  ::SelectClipPath(dc->GetSafeHdc(), RGN_AND);
  VerticalGradient(dc->GetSafeHdc(), RECT{bar.left, bar.top, bar.left + filled, bar.bottom}, kBarTop, kBarBottom);
  dc->RestoreDC(saved);
}

// --- CAudioModeOsd ---

IMPLEMENT_DYNAMIC(CAudioModeOsd, COsdInfo)

void CAudioModeOsd::AppendToRenderer(int show) { AppendRendered(show); }
void CAudioModeOsd::UpdateInRenderer() { UpdateRendered(); }

void CAudioModeOsd::DrawContent(CDC* dc, const CRect& rect) {
  const int lower = rect.top + 2 * rect.Height() / 3, middle = (rect.left + rect.right) / 2;
  constexpr UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  DrawItemText(dc, m_strCurrent, CRect(rect.left, rect.top, rect.right, lower));
  // The lower line pairs the current mode with the one the next press selects; with no other
  // mode to go to it would only repeat the word above.
  if (m_strNext.IsEmpty()) return;
  DrawItemText(dc, m_strCurrent, CRect(rect.left, lower, middle, rect.bottom), &m_SmallFont);
  DrawItemText(dc, m_strNext, CRect(middle, lower, rect.right, rect.bottom), &m_SmallFont, kCentred | DT_NOCLIP);
}

// --- CVideoInfoOsd ---

IMPLEMENT_DYNAMIC(CVideoInfoOsd, COsdInfo)

void CVideoInfoOsd::AppendToRenderer(int show) { AppendRendered(show); }
void CVideoInfoOsd::UpdateInRenderer() { UpdateRendered(); }

CString CVideoInfoOsd::GetText() { return m_strFormat + L" " + m_strScan; }

void CVideoInfoOsd::DrawContent(CDC* dc, const CRect& rect) {
  const int lower = rect.top + 2 * rect.Height() / 3;
  DrawItemText(dc, m_strFormat, CRect(rect.left, rect.top, rect.right, lower));
  DrawItemText(dc, m_strScan, CRect(rect.left, lower, rect.right, rect.bottom), &m_SmallFont);
}

// --- CSignalQualityOsd ---

IMPLEMENT_DYNAMIC(CSignalQualityOsd, COsdInfo)

void CSignalQualityOsd::AppendToRenderer(int show) { AppendRendered(show); }
void CSignalQualityOsd::UpdateInRenderer() { UpdateRendered(); }

CString CSignalQualityOsd::GetText() {
  CString text;
  text.Format(L"%s: %d%%", static_cast<LPCWSTR>(m_strLabel), m_nQuality);
  return text;
}

void CSignalQualityOsd::DrawContent(CDC* dc, const CRect& rect) {
  const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom, W = rect.Width(), H = rect.Height();
  DrawItemText(dc, m_strLabel, CRect(L + 10, T + 10, R - 10, T + 3 * H / 10));
  CString percent;
  percent.Format(L"%d%%", m_nQuality);
  DrawItemText(dc, percent, CRect(L + 10, T + 3 * H / 10 + 10, R - 10, T + 7 * H / 10), &m_PercentFont);
  const int b = (W - 20) / 20, y0 = T + 7 * H / 10 + 10, yb = B - 10, s = (yb - y0) / 10;
  const int filled = m_nQuality / 10;
  CPen pen(PS_SOLID, 2, m_crText);
  CPen* oldPen = dc->SelectObject(&pen);
  for (int i = 0; i < 10; ++i) {
    const int left = L + 15 + 2 * i * b, top = yb - (i + 1) * s;
    if (i < filled) {
      FillRectIn(dc, RECT{left, top, left + b, yb}, kSignalBars[i]);
      continue;
    }
    dc->MoveTo(left, top);
    dc->LineTo(left + b, top);
    dc->LineTo(left + b, yb);
    dc->LineTo(left, yb);
    dc->LineTo(left, top);
  }
  dc->SelectObject(oldPen);
}

// --- CSnapshotNumOsd ---

IMPLEMENT_DYNAMIC(CSnapshotNumOsd, COsdInfo)

void CSnapshotNumOsd::AppendToRenderer(int show) { AppendRendered(show); }
void CSnapshotNumOsd::UpdateInRenderer() { UpdateRendered(); }

CString CSnapshotNumOsd::GetText() { return LabelAndNumber(m_strLabel, m_nCount); }

void CSnapshotNumOsd::DrawContent(CDC* dc, const CRect& rect) {
  const int W = rect.Width();
  const CRect body(rect.left + W / 4, rect.top + 30, rect.left + W / 4 + W / 2, (rect.top + rect.bottom) / 2);
  const CPoint c = body.CenterPoint();
  HDC hdc = dc->GetSafeHdc();
  // The lens and the viewfinder are holes: what lies behind shows through them.
  const int saved = dc->SaveDC();
  ::IntersectClipRect(hdc, rect.left, rect.top, rect.right, rect.bottom);
  dc->BeginPath();
  ::Ellipse(hdc, c.x - 20, c.y - 20, c.x + 20, c.y + 20);
  ::Rectangle(hdc, body.right - 30, body.top + 5, body.right - 5, body.top + 20);
  dc->EndPath();
  ::SelectClipPath(hdc, RGN_XOR);
  FillRectIn(dc, body, m_crText);
  dc->RestoreDC(saved);
  CBrush brush(m_crText);
  CBrush* oldBrush = dc->SelectObject(&brush);
  ::Ellipse(hdc, c.x - 13, c.y - 13, c.x + 13, c.y + 13);
  dc->SelectObject(oldBrush);
  FillRectIn(dc, RECT{body.left + 5, body.top - 5, body.left + 25, body.top}, m_crText);
  DrawItemText(dc, NumberOrDashes(m_nCount), CRect(rect.left, body.bottom, rect.right, rect.bottom));
}
