// CalendarCtrl.cpp: geometry, drawing, pulse, month slide, pointer and keys of the month and
// week calendars.
#include "ui/controls/CalendarCtrl.h"

#include <algorithm>
#include <cstdlib>

#include "ui/controls/ControlMessages.h"

namespace {

constexpr UINT_PTR kPulseTimer = 1;
constexpr UINT_PTR kSlideTimer = 2;
constexpr UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

CSize SizeOf(CBitmap* b) {
  if (!b || !b->GetSafeHandle()) return CSize(0, 0);
  BITMAP bm{};
  b->GetBitmap(&bm);
  return CSize(bm.bmWidth, bm.bmHeight);
}

// A local date from calendar fields; the C library normalises a day outside the month, so
// adding days never crosses a daylight-saving change by an hour.
CTime LocalDate(int year, int month, int day, int hour) {
  struct tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_isdst = -1;
  return CTime(static_cast<__time64_t>(std::mktime(&tm)));
}

int DaysOf(int year, int month) { return LocalDate(year, month + 1, 0, 12).GetDay(); }

}  // namespace

// --- CCalendarCtrl ---

CCalendarCtrl::CCalendarCtrl() : CCommonControl(WM_CTLCOLORDLG) {
  m_Images.resize(5, nullptr);
  m_bCacheBackground = false;
}

CCalendarCtrl::~CCalendarCtrl() {
  if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
  if (m_bOwnFont) delete m_pHeaderFont;
}

BOOL CCalendarCtrl::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(nullptr, text, style, rect, parent, id);
}

CFont* CCalendarCtrl::SetHeaderFont(CFont* pFont) {
  CFont* old = m_pHeaderFont;
  m_pHeaderFont = pFont;
  return old;
}

void CCalendarCtrl::OnImageSet(int nIndex, CBitmap* pBitmap) {
  if (nIndex == 2) m_pHighlight = pBitmap;
  if (nIndex == 0) m_szCell = SizeOf(pBitmap);
  if (nIndex == 4) m_szHeader = SizeOf(pBitmap);
}

int CCalendarCtrl::RowPitch() const {
  const auto free = static_cast<unsigned>(m_szControl.cy - m_szHeader.cy - m_nCellGap);
  return static_cast<int>(free / 6u);
}

int CCalendarCtrl::FirstWeekday() const { return LocalDate(m_Date.GetYear(), m_Date.GetMonth(), 1, 12).GetDayOfWeek(); }
int CCalendarCtrl::DaysInMonth() const { return DaysOf(m_Date.GetYear(), m_Date.GetMonth()); }

CTime CCalendarCtrl::MonthDay(int days, int hour) const {
  return LocalDate(m_Date.GetYear(), m_Date.GetMonth(), 1 + days, hour);
}

int CCalendarCtrl::CellAt(CPoint d) const {
  const int pitch = ColumnPitch(), rows = RowPitch();
  if (pitch <= 0 || rows <= 0) return -1;
  const int column = (d.x + pitch - 1) / pitch;  // ceil for the non-negative points of the window
  return ((d.y - m_szHeader.cy) / rows) * 7 + column;
}

CRect CCalendarCtrl::CellRect(int cell) const {
  const int column = (cell - 1) % 7, row = (cell - 1) / 7;
  const int x = column * ColumnPitch(), y = GridTop() + row * RowPitch();
  return CRect(x, y, x + m_szCell.cx, y + RowPitch());
}

void CCalendarCtrl::Blend(CDC* pDC, CDC* pScratchDC, CBitmap* image, const CRect& dest, CSize source, int alpha) {
  if (!image || !image->GetSafeHandle()) return;
  pScratchDC->SelectObject(image);
  pDC->AlphaBlend(dest.left, dest.top, dest.Width(), dest.Height(), pScratchDC, 0, 0, source.cx, source.cy,
                  BLENDFUNCTION{AC_SRC_OVER, 0, static_cast<BYTE>(std::clamp(alpha, 0, 255)), 0});
}

void CCalendarCtrl::Copy(CDC* pDC, CDC* pScratchDC, CBitmap* image, const CRect& dest) {
  if (!image || !image->GetSafeHandle()) return;
  pScratchDC->SelectObject(image);
  pDC->BitBlt(dest.left, dest.top, dest.Width(), dest.Height(), pScratchDC, 0, 0, SRCCOPY);
}

void CCalendarCtrl::PostResult() {
  if (CWnd* parent = GetParent()) parent->PostMessage(WM_CONTROL_RESULT, static_cast<WPARAM>(GetDlgCtrlID() & 0xFFFF), 0);
}

// --- drawing ---

void CCalendarCtrl::DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) {
  const CRect area(pRect);
  pDC->FillSolidRect(&area, m_crBackground);
  if (area.top < m_szHeader.cy) {
    CTime day = LocalDate(m_Date.GetYear(), m_Date.GetMonth(), 1, 8);
    day = LocalDate(day.GetYear(), day.GetMonth(), 1 - (day.GetDayOfWeek() - 1), 8);
    CFont* oldFont = m_pHeaderFont ? pDC->SelectObject(m_pHeaderFont) : nullptr;
    pDC->SetTextColor(m_crDayName);
    for (int i = 0; i < 7; ++i) {
      const CRect cell(i * (m_szHeader.cx + m_nCellGap), 0, i * (m_szHeader.cx + m_nCellGap) + m_szHeader.cx, m_szHeader.cy);
      CRect meet;
      if (meet.IntersectRect(cell, area)) DrawDayName(pDC, &cell, pScratchDC, i, day);
      day = LocalDate(day.GetYear(), day.GetMonth(), day.GetDay() + 1, 8);
    }
    if (oldFont) pDC->SelectObject(oldFont);
  }
  if (m_nSlideTimer) {
    const int q = m_szControl.cy / 16;
    const int a = q > 0 ? 255 - std::abs(m_nSlideOffset) * 255 / q : 0;
    DrawMonthFaded(pDC, pScratchDC, m_Date, m_nSlideOffset, a);
    DrawMonthFaded(pDC, pScratchDC, m_TargetMonth, m_nSlideStep > 0 ? m_nSlideOffset - q : m_nSlideOffset + q, 255 - a);
    return;
  }
  DrawDays(pDC, pRect, pScratchDC);
}

void CCalendarCtrl::DrawDayName(CDC* pDC, const RECT* pCell, CDC* pScratchDC, int, CTime day) {
  Copy(pDC, pScratchDC, m_Images[4], CRect(pCell));
  CRect r(pCell);
  pDC->DrawText(day.Format(L"%a"), &r, kCentred);
}

void CCalendarCtrl::DrawDays(CDC* pDC, const RECT* pRect, CDC* pScratchDC) {
  const CRect area(pRect);
  if (m_pFont) pDC->SelectObject(m_pFont);
  const int first = FirstWeekday();
  const int focusDay = m_nFocusCell >= 0 ? m_nFocusCell - first + 1 : 0;
  for (int d = 1; d <= DaysInMonth(); ++d) {
    CRect cell = CellRect(first + d - 1), meet;
    if (!meet.IntersectRect(cell, area)) continue;
    if (d == focusDay) {
      Blend(pDC, pScratchDC, m_pHighlight, cell, m_szCell, std::abs(m_nPulse));
      pDC->SetTextColor(m_pHighlight == m_Images[2] ? m_crCellText[2] : m_crCellText[1]);
    } else if (d == m_Date.GetDay()) {
      Copy(pDC, pScratchDC, m_Images[2], cell);
      pDC->SetTextColor(m_crCellText[2]);
    } else {
      Copy(pDC, pScratchDC, m_Images[0], cell);
      pDC->SetTextColor(m_crCellText[0]);
    }
    pDC->DrawText(LocalDate(m_Date.GetYear(), m_Date.GetMonth(), d, 12).Format(L"%d"), &cell, kCentred);
  }
}

void CCalendarCtrl::DrawMonthFaded(CDC* pDC, CDC* pScratchDC, CTime month, int shift, int alpha) {
  if (m_pFont) pDC->SelectObject(m_pFont);
  const int first = LocalDate(month.GetYear(), month.GetMonth(), 1, 12).GetDayOfWeek();
  pDC->SetTextColor(m_crCellText[0]);
  for (int d = 1; d <= DaysOf(month.GetYear(), month.GetMonth()); ++d) {
    CRect cell = CellRect(first + d - 1);
    cell.OffsetRect(0, shift);
    Blend(pDC, pScratchDC, m_Images[0], cell, m_szCell, alpha);
    pDC->DrawText(LocalDate(month.GetYear(), month.GetMonth(), d, 12).Format(L"%d"), &cell, kCentred);
  }
}

// --- month step ---

void CCalendarCtrl::StepMonth(int months) {
  if (m_nSlideTimer) m_Date = m_TargetMonth;
  int m = m_Date.GetMonth() + months, y = m_Date.GetYear();
  if (m <= 0) {
    y -= 1;
    m += 12;
  } else if (m > 12) {
    y += 1;
    m -= 12;
  }
  m_TargetMonth = LocalDate(y, m, 1, 0);
  m_nSlideTimer = SetTimer(kSlideTimer, 30, nullptr);
  m_nSlideOffset = 0;
  m_nSlideStep = months < 1 ? 20 : -20;
}

void CCalendarCtrl::SlideTick() {
  if (std::abs(m_nSlideOffset) < 50) {
    const int size = std::max(5, std::abs(m_nSlideStep) - 5);
    m_nSlideStep = m_nSlideStep < 0 ? -size : size;
  }
  m_nSlideOffset += m_nSlideStep;
  if (std::abs(m_nSlideOffset) > m_szControl.cy / 16) {
    KillTimer(kSlideTimer);
    m_nSlideTimer = 0;
    m_nSlideOffset = 0;
    m_Date = m_TargetMonth;
    Invalidate(FALSE);
    return;
  }
  CRect grid(0, static_cast<int>(static_cast<float>(GridTop()) * m_fScaleY), m_szWindow.cx, m_szWindow.cy);
  InvalidateRect(&grid, FALSE);
}

// --- pulse and focus ---

void CCalendarCtrl::InvalidateFocus() {
  if (m_nFocusCell < 1) return;
  const int column = (m_nFocusCell - 1) % 7, row = (m_nFocusCell - 1) / 7;
  CRect r(column * ColumnPitch(), m_szHeader.cy + row * RowPitch(), (column + 1) * ColumnPitch(),
          m_szHeader.cy + (row + 1) * RowPitch());
  CRect win(static_cast<int>(static_cast<float>(r.left) * m_fScaleX), static_cast<int>(static_cast<float>(r.top) * m_fScaleY),
            static_cast<int>(static_cast<float>(r.right) * m_fScaleX) + 1,
            static_cast<int>(static_cast<float>(r.bottom) * m_fScaleY) + m_nCellGap + 1);
  InvalidateRect(&win, FALSE);
}

void CCalendarCtrl::StopPulse() {
  if (m_nFocusTimer) KillTimer(kPulseTimer);
  m_nFocusTimer = 0;
}

void CCalendarCtrl::OnTimer(UINT_PTR id) {
  if (id == kPulseTimer) {
    m_nPulse += 10;
    if (m_nPulse > 255) m_nPulse = -255;
    if (m_nPulse > -200 && m_nPulse < 0) m_nPulse = 200;
    InvalidateFocus();
  } else if (id == kSlideTimer) {
    SlideTick();
  } else {
    CCommonControl::OnTimer(id);
  }
}

void CCalendarCtrl::OnSetFocus(CWnd* oldWnd) {
  CCommonControl::OnSetFocus(oldWnd);
  if (m_nFocusCell < 0) m_nFocusCell = FirstWeekday() + m_Date.GetDay() - 1;
  Invalidate(FALSE);
  m_nFocusTimer = SetTimer(kPulseTimer, 100, nullptr);
}

void CCalendarCtrl::OnKillFocus(CWnd* newWnd) {
  CCommonControl::OnKillFocus(newWnd);
  m_nFocusCell = -1;
  Invalidate(FALSE);
  StopPulse();
}

// --- messages ---

int CCalendarCtrl::OnCreate(LPCREATESTRUCT cs) {
  if (CCommonControl::OnCreate(cs) == -1) return -1;
  if (m_bRightToLeft) ModifyStyleEx(WS_EX_LAYOUTRTL, 0);  // the grid is never mirrored
  return 0;
}

void CCalendarCtrl::OnDestroy() {
  if (m_nSlideTimer) KillTimer(kSlideTimer);
  m_nSlideTimer = 0;
  StopPulse();
  CCommonControl::OnDestroy();
}

LRESULT CCalendarCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCOMMAND:
      if (OnKey(message, wParam, lParam)) return 0;
      if (CWnd* parent = GetParent()) return parent->PostMessage(message, wParam, lParam);
      return 0;
    default:
      return CCommonControl::WindowProc(message, wParam, lParam);
  }
}

bool CCalendarCtrl::OnKey(UINT message, WPARAM key, LPARAM) {
  if (m_nFocusCell < 1) return false;
  const int first = FirstWeekday();
  if (message == WM_KEYDOWN) {
    int next = 0;
    switch (key) {
      case VK_LEFT:
        if (m_nFocusCell % 7 == 1) return false;
        next = m_nFocusCell - 1;
        break;
      case VK_UP:
        if (m_nFocusCell - first < 7) return false;
        next = m_nFocusCell - 7;
        break;
      case VK_RIGHT:
        if (m_nFocusCell % 7 == 0) return false;
        next = m_nFocusCell + 1;
        break;
      case VK_DOWN: {
        const int s = MonthDay(DaysInMonth() - 1, 12).GetDayOfWeek();
        const int limit = s == 7 ? 35 : 35 + s;
        if (m_nFocusCell + 7 > limit) return false;
        next = m_nFocusCell + 7;
        break;
      }
      default:
        return false;
    }
    m_nFocusCell = next;
    Invalidate(FALSE);
    return true;
  }
  if (message == WM_KEYUP && (key == VK_RETURN || key == VK_SPACE)) {
    m_Date = MonthDay(m_nFocusCell - first, 0);
    Invalidate(FALSE);
    PostResult();
    return true;
  }
  return false;
}

void CCalendarCtrl::OnMouseMove(UINT flags, CPoint pt) {
  if (GetCapture() != this) {
    m_nFocusCell = CellAt(ToDesign(pt));
    Invalidate(FALSE);
  }
  CCommonControl::OnMouseMove(flags, pt);
}

void CCalendarCtrl::OnLButtonDown(UINT flags, CPoint pt) {
  SetCapture();
  m_pHighlight = m_Images[1];
  CCommonControl::OnLButtonDown(flags, pt);
}

void CCalendarCtrl::OnLButtonUp(UINT flags, CPoint pt) {
  if (GetCapture() == this) ReleaseCapture();
  m_pHighlight = m_Images[2];
  const int cell = CellAt(ToDesign(pt));
  if (cell == m_nFocusCell && cell >= 0) {
    // A cell before the first or after the last day names the neighbouring month.
    m_Date = MonthDay(m_nFocusCell - FirstWeekday(), 2);
    Invalidate(FALSE);
    PostResult();
    return;
  }
  CCommonControl::OnLButtonUp(flags, pt);
}

// --- CWeekCalendarCtrl ---

CWeekCalendarCtrl::CWeekCalendarCtrl() { m_Images.resize(10, nullptr); }

int CWeekCalendarCtrl::ColumnAt(CPoint window) const {
  const int pitch = m_szHeader.cx + m_nCellGap;
  if (pitch <= 0 || window.x < 0) return -1;
  const int column = static_cast<int>(static_cast<float>(window.x) / m_fScaleX / static_cast<float>(pitch));
  return column < 7 ? column : -1;
}

void CWeekCalendarCtrl::SetLook(int flagged, int unflagged, int cell) {
  m_pHeaderHighlight = m_Images[static_cast<size_t>(Flagged(m_nFocusCell) ? flagged : unflagged)];
  m_pHighlight = m_Images[static_cast<size_t>(cell)];
}

void CWeekCalendarCtrl::DrawDayName(CDC* pDC, const RECT* pCell, CDC* pScratchDC, int index, CTime day) {
  const CRect cell(pCell);
  if (index == m_nFocusCell) {
    Blend(pDC, pScratchDC, m_pHeaderHighlight, cell, m_szHeader, std::abs(m_nPulse));
    pDC->SetTextColor(m_crDayNameFlagged);
  } else if (Flagged(index)) {
    Copy(pDC, pScratchDC, m_Images[4], cell);
    pDC->SetTextColor(m_crDayNameFlagged);
  } else {
    Copy(pDC, pScratchDC, m_Images[7], cell);
    pDC->SetTextColor(m_crDayName);
  }
  CRect lower(cell.left, cell.top + cell.Height() / 2, cell.right, cell.bottom);
  pDC->DrawText(day.Format(L"%a"), &lower, kCentred);
}

void CWeekCalendarCtrl::DrawDays(CDC* pDC, const RECT* pRect, CDC* pScratchDC) {
  const CRect area(pRect);
  if (m_pFont) pDC->SelectObject(m_pFont);
  const int first = FirstWeekday(), days = DaysInMonth();
  const int firstSaturday = 8 - first;
  for (int column = 0; column < 7; ++column) {
    const int start = (column + 1 - first + 7) % 7 + 1;  // the first date on this weekday
    int row = start > firstSaturday ? 1 : 0;
    for (int d = start; d <= days; d += 7, ++row) {
      const int x = column * ColumnPitch(), y = GridTop() + row * RowPitch();
      const CRect cell(x, y, x + m_szCell.cx, y + RowPitch());
      CRect meet;
      if (!meet.IntersectRect(cell, area)) continue;
      if (column == m_nFocusCell) {
        Blend(pDC, pScratchDC, m_pHighlight, cell, m_szCell, std::abs(m_nPulse));
        int index = 0;
        for (int i = 0; i < 4; ++i)
          if (m_pHighlight && m_pHighlight == m_Images[static_cast<size_t>(i)]) index = i;
        pDC->SetTextColor(m_crCellText[index]);
      } else if (Flagged(column)) {
        Copy(pDC, pScratchDC, m_Images[2], cell);
        pDC->SetTextColor(m_crCellText[2]);
      } else {
        Copy(pDC, pScratchDC, m_Images[0], cell);
        pDC->SetTextColor(m_crCellText[0]);
      }
      CRect text = cell;
      pDC->DrawText(MonthDay(d - 1, 12).Format(L"%d"), &text, kCentred);
    }
  }
}

void CWeekCalendarCtrl::InvalidateFocus() {
  if (m_nFocusCell < 0 || m_nFocusCell > 6) return;
  const int pitch = m_szHeader.cx + m_nCellGap;
  CRect win(static_cast<int>(static_cast<float>(m_nFocusCell * pitch) * m_fScaleX), 0,
            static_cast<int>(static_cast<float>((m_nFocusCell + 1) * pitch) * m_fScaleX) + 1, m_szWindow.cy);
  InvalidateRect(&win, FALSE);
}

void CWeekCalendarCtrl::OnMouseMove(UINT flags, CPoint pt) {
  if (GetCapture() != this) {
    m_nFocusCell = ColumnAt(pt);
    SetLook(6, 9, 2);
    Invalidate(FALSE);
  }
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the month calendar's handling does not apply here
  CCommonControl::OnMouseMove(flags, pt);
}

void CWeekCalendarCtrl::OnLButtonDown(UINT flags, CPoint pt) {
  SetCapture();
  SetLook(5, 8, 1);
  Invalidate(FALSE);
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the month calendar's handling does not apply here
  CCommonControl::OnLButtonDown(flags, pt);
}

void CWeekCalendarCtrl::OnLButtonUp(UINT flags, CPoint pt) {
  if (GetCapture() == this) ReleaseCapture();
  const int column = ColumnAt(pt);
  if (column >= 0 && column == m_nFocusCell) m_bWeekDays[column] = !m_bWeekDays[column];
  SetLook(4, 7, 0);
  Invalidate(FALSE);
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the month calendar's handling does not apply here
  CCommonControl::OnLButtonUp(flags, pt);
}

bool CWeekCalendarCtrl::OnKey(UINT message, WPARAM key, LPARAM) {
  if (message == WM_KEYDOWN && (key == VK_LEFT || key == VK_RIGHT)) {
    if (m_nFocusCell < 0)
      m_nFocusCell = 0;  // no focus column yet: the keys start at Sunday
    else if (key == VK_LEFT && m_nFocusCell > 0)
      --m_nFocusCell;
    else if (key == VK_RIGHT && m_nFocusCell < 6)
      ++m_nFocusCell;
    else
      return false;
  } else if (message == WM_KEYUP && key == VK_SPACE) {
    if (m_nFocusCell >= 0 && m_nFocusCell < 7) m_bWeekDays[m_nFocusCell] = !m_bWeekDays[m_nFocusCell];
  } else if (message == WM_KEYUP && key == VK_RETURN) {
    PostResult();
    return true;
  } else {
    return false;
  }
  SetLook(6, 9, 2);
  Invalidate(FALSE);
  return true;
}

void CWeekCalendarCtrl::OnSetFocus(CWnd* oldWnd) {
  CCalendarCtrl::OnSetFocus(oldWnd);
  m_nFocusCell = -1;
  m_pHighlight = nullptr;
}
