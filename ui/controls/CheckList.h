// CheckList.h: CCheckList, a one-column list whose rows are pictures (one of eight state images)
// with a text; a click or Enter toggles the row's check mark.
#pragma once

#include "ui/controls/EffectList.h"

// CCheckList: a row's state 0-7 is also the image drawn for it: 0-3 checked, 4-7 unchecked; the
// state modulo 4 is its look (0 normal, 1 pressed, 2 hot, 3 a fourth look the list never makes).
// Image 7 also fills the stripes below the last row; image 0 gives the row metrics. Sends
// LVN_ITEMCHANGED for every new pointer position, changed or not. User-interface thread only.
class CCheckList : public CEffectList {
 public:
  CCheckList();

  // State 0 when value is 1, else 4 (the look is cleared).
  void SetCheck(int row, int value);
  BOOL GetCheck(int row) const;
  int GetState(int row) const { return static_cast<int>(Row(row).value1); }

  // Text colour by look.
  COLORREF m_crLookText[4] = {0, 0, 0, 0};

 protected:
  LRESULT OnKey(UINT message, WPARAM key, LPARAM flags) override;
  void OnImageSet(int nIndex, CBitmap* pBitmap) override;
  void OnFontChanged(CFont* pFont) override;
  void UpdateLayout() override;
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnSetFocus(CWnd* oldWnd) override;
  void OnKillFocus(CWnd* newWnd) override;

 private:
  static constexpr int kNormal = 0, kPressed = 1, kHot = 2;
  // Sets the look of a row, keeping its check group; true when the state changed.
  bool SetLook(int row, int look);
  void Toggle(int row);
  int Look(int row) const { return GetState(row) % 4; }
};
