// CalendarCtrl.h: CCalendarCtrl, the skinned month calendar, and CWeekCalendarCtrl, the
// weekday selector built on the same frame.
#pragma once

#include "platform/sys/CTime.h"
#include "ui/controls/CommonControl.h"

// CCalendarCtrl: the seven day names (Sunday first) over one row of day cells per week of the
// month of m_Date. The pointer or the arrow keys move a focus cell painted with a pulsing
// highlight; a click on it, Enter or Space makes its day m_Date and posts WM_CONTROL_RESULT
// (wParam the control id) to the parent. StepMonth slides to another month. Created by the
// timer-recording page on the user-interface thread; dates are local time and computed on the
// calendar fields, so daylight-saving changes never move a day. Keys it does not use are posted
// to the parent unchanged.
class CCalendarCtrl : public CCommonControl {
 public:
  CCalendarCtrl();
  ~CCalendarCtrl() override;

  BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // The day-name font (not owned unless m_bOwnFont); returns the previous one.
  CFont* SetHeaderFont(CFont* pFont);
  // Shows the month `months` away (one year of wrap) with the slide; a running slide ends first.
  void StepMonth(int months);

  int GetFocusCell() const { return m_nFocusCell; }
  int GetPulse() const { return m_nPulse; }
  bool IsSliding() const { return m_nSlideTimer != 0; }

  // --- settings written by the owner ---
  COLORREF m_crCellText[4] = {0, 0, 0, 0};  // by the index of the cell image behind the text
  COLORREF m_crDayName = 0;
  COLORREF m_crDayNameFlagged = 0;  // week calendar: flagged or focused weekdays
  COLORREF m_crBackground = 0xFFFFFF;
  int m_nCellGap = 2;
  CTime m_Date;  // its month is shown, its day selected; read back after WM_CONTROL_RESULT

 protected:
  // TRUE when the key was used; the month calendar's arrows, Enter and Space.
  virtual bool OnKey(UINT message, WPARAM key, LPARAM flags);
  virtual void DrawDays(CDC* pDC, const RECT* pRect, CDC* pScratchDC);
  // One header cell; `day` is the date of that weekday in the first shown week.
  virtual void DrawDayName(CDC* pDC, const RECT* pCell, CDC* pScratchDC, int index, CTime day);
  // The pulse repaints this: the focus cell (the week calendar: the focus column).
  virtual void InvalidateFocus();

  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  void OnImageSet(int nIndex, CBitmap* pBitmap) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnSetFocus(CWnd* oldWnd) override;
  void OnKillFocus(CWnd* newWnd) override;
  void OnTimer(UINT_PTR id) override;

  // --- geometry and dates for both calendars ---
  int ColumnPitch() const { return m_szCell.cx + m_nCellGap; }
  int RowPitch() const;
  int GridTop() const { return m_szHeader.cy + m_nCellGap; }
  // Weekday (1 Sunday .. 7 Saturday) of the first of the shown month, and its day count.
  int FirstWeekday() const;
  int DaysInMonth() const;
  // The cell index under a design point (row-major, 1-based).
  int CellAt(CPoint design) const;
  CRect CellRect(int cell) const;
  // The shown month's first day plus `days` days, at `hour` local time.
  CTime MonthDay(int days, int hour) const;
  void Blend(CDC* pDC, CDC* pScratchDC, CBitmap* image, const CRect& dest, CSize source, int alpha);
  void Copy(CDC* pDC, CDC* pScratchDC, CBitmap* image, const CRect& dest);
  void PostResult();
  void StopPulse();

  CTime m_TargetMonth;
  int m_nPulse = 255;
  UINT_PTR m_nFocusTimer = 0;
  int m_nFocusCell = -1;
  CSize m_szCell;
  CSize m_szHeader;
  CBitmap* m_pHighlight = nullptr;  // an entry of the table
  CFont* m_pHeaderFont = nullptr;
  int m_nSlideStep = 0;
  int m_nSlideOffset = 0;
  UINT_PTR m_nSlideTimer = 0;

 private:
  void SlideTick();
  // Every day of a month's grid with image 0 at alpha and the numbers, rows shifted by shift.
  void DrawMonthFaded(CDC* pDC, CDC* pScratchDC, CTime month, int shift, int alpha);
};

// CWeekCalendarCtrl: seven columns, each listing the dates of the shown month on that weekday,
// with one flag per weekday (m_bWeekDays, Sunday first) that a click or Space toggles; Enter
// posts WM_CONTROL_RESULT. Positions outside the seven columns touch no flag.
class CWeekCalendarCtrl : public CCalendarCtrl {
 public:
  CWeekCalendarCtrl();
  bool m_bWeekDays[7] = {false, false, false, false, false, false, false};

 protected:
  bool OnKey(UINT message, WPARAM key, LPARAM flags) override;
  void DrawDays(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  void DrawDayName(CDC* pDC, const RECT* pCell, CDC* pScratchDC, int index, CTime day) override;
  void InvalidateFocus() override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnSetFocus(CWnd* oldWnd) override;

 private:
  // The column under a window point, or -1 beyond the seven.
  int ColumnAt(CPoint window) const;
  // Header highlight and cell highlight for the focus column's look (hover, press or rest).
  void SetLook(int flagged, int unflagged, int cell);
  bool Flagged(int column) const { return column >= 0 && column < 7 && m_bWeekDays[column]; }

  CBitmap* m_pHeaderHighlight = nullptr;  // an entry of the table
};
