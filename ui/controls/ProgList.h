// ProgList.h: CProgList, the programme and track list drawn from skin images: a row body per
// row, an optional check column, three button columns with a selectable part, row icons and a
// highlighted focus row.
#pragma once

#include <vector>

#include "ui/controls/EffectList.h"

// CProgList: the mouse moves the focus row; a click or Enter on part 0 chooses the selection.
// Parts count from the left: 0 the row body; in check mode 1 the second column and 2-4 the
// button columns; in plain mode 1-3 the button columns. Images (27 entries): 0/3 checked and
// unchecked row, 1/4 the same focused or selected, 6/7 second column ordinary and focused
// (check mode); 9/10 row body ordinary and focused (plain mode); 11-14, 15-18, 19-22 the button
// columns (normal, pressed, focused, empty stripe). Image 0 (check) or 9 (plain) gives the row
// metrics. The icon list is the caller's and must outlive the list. User-interface thread only.
class CProgList : public CEffectList {
 public:
  explicit CProgList(BOOL bCheckMode);

  // Check mode: inserts the check flag and an empty icon with the row (row at most the count).
  virtual int InsertItemEx(int row, const wchar_t* text, int check);
  BOOL DeleteItem(int row) override;
  // Stores the list (borrowed), clears every row's icon; returns the previous list.
  const std::vector<CBitmap*>* SetIconMap(const std::vector<CBitmap*>* icons);
  // The n-th bitmap of the icon list, or none when n is outside it.
  void SetItemIcon(int row, int n);
  // The row's icon; null when it has none.
  CBitmap* GetItemIcon(int row) const {
    return row >= 0 && static_cast<size_t>(row) < m_Icons.size() ? m_Icons[static_cast<size_t>(row)] : nullptr;
  }
  void SetItemCheck(int row, int check);
  void ClearItemChecks() { m_Checks.clear(); }
  int GetFocusPart() const { return m_nFocusPart; }
  // The part a click or Enter acts on until the mouse chooses another.
  void SetFocusPart(int part) { m_nFocusPart = part; }
  int GetPartLook() const { return m_nPartLook; }
  int GetIconColumnWidth() const { return m_nIconColumnWidth; }
  // The part under a window x (the hit test's own arithmetic).
  int PartAtWindowX(int x) const;

 protected:
  LRESULT OnKey(UINT message, WPARAM key, LPARAM flags) override;
  void OnImageSet(int nIndex, CBitmap* pBitmap) override;
  void OnFontChanged(CFont* pFont) override;
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnLButtonDblClk(UINT flags, CPoint pt) override;
  void OnSetFocus(CWnd* oldWnd) override;
  void OnKillFocus(CWnd* newWnd) override;

  int m_nPartWidth[5] = {0, 0, 0, 0, 0};
  BOOL m_bCheckMode;
  std::vector<int> m_Checks;
  std::vector<CBitmap*> m_Icons;  // not owned
  int m_nIconColumnWidth = 0;
  const std::vector<CBitmap*>* m_pIconList = nullptr;  // borrowed
  int m_nPartLook = 0;
  int m_nFocusPart = -1;

 private:
  int RowAtWindowPoint(CPoint pt) const;
  bool Checked(int row) const;
  // Image index at its own width, cut to maxHeight: colour-keyed when alpha < 0, else blended
  // with per-pixel alpha and that constant alpha.
  void Put(CDC* dc, CDC* scratch, int index, int x, int y, int maxHeight, int alpha);
  void DrawHighlight(CDC* dc, CDC* scratch, int y, int maxHeight);
  void DrawButtonColumns(CDC* dc, CDC* scratch);
  SIZE ImageSize(int index) const;
};
