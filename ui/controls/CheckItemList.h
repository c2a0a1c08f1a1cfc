// CheckItemList.h: CCheckItemList, a grid with a fixed block of columns on the left and a
// horizontally scrolled block on the right, header rows, a highlighted cell and separators.
#pragma once

#include "ui/controls/EffectList.h"

// CCheckItemList: the programme-group grid (rows programmes, fixed columns number and name,
// scrolled columns one per group). The current column is the highlighted cell of the selected
// row; the pointer maps to columns by a fixed 200 units whatever their widths. Paints its whole
// area. User-interface thread only.
class CCheckItemList : public CEffectList {
 public:
  CCheckItemList();

  virtual const RECT* SetGridRect(int left, int top, int right, int bottom);
  virtual void SetHeaderLayout(int headerRows, int fixedColumns);
  virtual void GetHeaderLayout(int* headerRows, int* fixedColumns) const;
  // Stores both and recomputes the visible block of scrolled columns.
  virtual void SetGridSize(int rows, int columns);
  virtual void GetGridSize(int* rows, int* columns) const;
  // With bScroll, scrolls rows; else moves the current column by the sign of n. TRUE.
  BOOL MoveSelection(BOOL bScroll, int n);

  int GetCurrentColumn() const { return m_nCurColumn; }
  // Puts the current column on a visible scrolled column (clamped into the visible block).
  void SetCurrentColumn(int column);
  int GetFirstVisibleColumn() const { return m_nFirstVisible; }
  int GetEndVisibleColumn() const { return m_nEndVisible; }

 protected:
  LRESULT OnKey(UINT message, WPARAM key, LPARAM flags) override;
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnSetFocus(CWnd* oldWnd) override;

  CRect m_rcGrid;
  int m_nCurColumn = 2;
  int m_nFixedColumns = 0;
  int m_nHeaderRows = 0;
  int m_nColumnLimit = 0;
  int m_nRowHint = 0;
  int m_nFixedWidth = 0;
  int m_nFirstVisible = 0;
  int m_nEndVisible = 0;
  int m_nVisibleCount = 0;

 private:
  int WidthOfDisplay(int displayColumn) const;
  bool StepRight();
  bool StepLeft();
  // Texts of display columns [from, to) side by side from x = left.
  void DrawBlockTexts(CDC* pDC, const std::vector<CString>& texts, int from, int to, int left, int top, int bottom);
};
