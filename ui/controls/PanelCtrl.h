// PanelCtrl.h: CPanelCtrl, the small settings panel: a caption band and up to ten rows, each a
// title and a choice stepped through with two arrows, over a grey sheen that sweeps across.
#pragma once

#include <array>
#include <vector>

#include "ui/controls/CommonControl.h"
#include "ui/controls/ControlClass.h"

// CPanelCtrl: created by a page as a popup or child; lives on the user-interface thread. Tells
// its parent WM_PANEL_CHANGED (posted; wParam = choice << 16 | row) when the user changes a
// choice, and posts the keys it does not use. Images: 0-3 left arrow normal, pressed, hot,
// disabled; 4-7 the right arrow's. Timer 1 moves the sheen every 100 ms from the first drawing.
class CPanelCtrl : public CCommonControl {
 public:
  static constexpr int kMaxRows = 10;

  CPanelCtrl();
  ~CPanelCtrl() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // --- rows and choices; bad rows and choices are refused (-1 or FALSE), nothing changes ---
  int AddItem(LPCWSTR title);                 // the new row's index
  int AddSubItem(int row, LPCWSTR text);      // the new choice's index
  int SetItemText(int row, LPCWSTR title);    // 1
  void SetTitle(LPCWSTR text) { m_strTitle = text; }
  BOOL SetCurSubItem(int row, int choice);    // no repaint, no notice
  int GetCurSubItem(int row) const;
  BOOL SetSubItemText(int row, int choice, LPCWSTR text);

  COLORREF m_crText = 0x003232;
  COLORREF m_crSelectedText = 0x005AFF;
  COLORREF m_crBackground = 0;

  int GetCurRow() const { return m_nCurRow; }
  int GetHotArrow() const { return m_nHotArrow; }
  int GetSweep() const { return m_nSweep; }
  CRect GetLeftArrowRect(int row) const { return m_rcLeft[static_cast<size_t>(row)]; }
  CRect GetRightArrowRect(int row) const { return m_rcRight[static_cast<size_t>(row)]; }

 protected:
  // A key message; TRUE when used (else it goes to the parent).
  virtual bool OnKey(UINT message, WPARAM key, LPARAM flags);

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  void OnImageSet(int nIndex, CBitmap* pBitmap) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnTimer(UINT_PTR id) override;
  void OnDestroy() override;

 private:
  bool ValidRow(int row) const { return row >= 0 && row < m_nRows; }
  int LastChoice(int row) const { return static_cast<int>(m_Choices[static_cast<size_t>(row)].size()) - 1; }
  bool Step(int row, int delta);  // changes the choice and notifies; false at the end of the range
  void DrawBackground(CDC* pDC, int w, int h);
  void DrawArrow(CDC* pDC, CDC* pScratchDC, CBitmap* image, const CRect& square);
  void ClipToRoundRect(CDC* pDC, int w, int h);
  void Repaint();

  int m_nRows = 0;
  CString m_strTitle;
  std::array<CString, kMaxRows> m_Titles;
  std::array<std::vector<CString>, kMaxRows> m_Choices;
  std::array<int, kMaxRows> m_CurChoice{};
  std::array<CRect, kMaxRows> m_rcLeft;
  std::array<CRect, kMaxRows> m_rcRight;
  int m_nHotArrow = -1;  // row: its left arrow; rows + row: its right arrow
  int m_nCurRow = -1;
  int m_nSweep = 0;
  UINT_PTR m_nTimer = 0;
  CSize m_szArrow;
  CBitmap* m_pLeftHighlight = nullptr;   // an entry of the table
  CBitmap* m_pRightHighlight = nullptr;  // an entry of the table

  static zanti::controls::ControlClass s_class;
};
