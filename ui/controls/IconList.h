// IconList.h: CIconList, a grid of icons with captions on the list base, and its two kinds:
// CFadeIconList (the selected cell pulses) and CPicIconList (framed thumbnails).
#pragma once

#include <vector>

#include "ui/controls/EffectList.h"

// CIconList: each row is one cell (images from the control's table, row values 1 and 2 the
// normal and selected image indexes) laid out left to right and wrapped into lines. Scroll moves
// by pages with a slide (timer 101); a sort cross-fades the old and new order (timer 100).
// At most one animation runs. User-interface thread only.
class CIconList : public CEffectList {
 public:
  CIconList();
  ~CIconList() override;

  void SetIconSize(int cx, int cy);
  void SetItemSpacing(int n) { m_nSpacing = n; }
  BOOL SetItemImage(int row, int normal, int selected);
  BOOL GetItemImage(int row, int* normal, int* selected) const;
  int GetColumns() const { return m_nColumns; }
  // Scrolls by pages; FALSE when it cannot move.
  BOOL Scroll(int pages) override;
  // Index within the page under a window point.
  int HitTest(CPoint pt) const;
  bool IsSliding() const { return m_nSlideTimer != 0; }
  bool IsFading() const { return m_nFadeTimer != 0; }
  // Pieces of at most 12 characters, as the selected caption is drawn.
  static std::vector<CString> SplitCaption(const CString& text);

 protected:
  // Cell drawing: both blend the image selected into source from the source size into cell.
  virtual void DrawSelectedItem(CDC* target, CDC* source, const RECT* cell, BYTE alpha);
  virtual void DrawItem(CDC* target, CDC* source, const RECT* cell, BYTE alpha);

  void OnFontChanged(CFont* pFont) override;
  void UpdateLayout() override;
  void OnImageSet(int nIndex, CBitmap* pBitmap) override;
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  LRESULT OnKey(UINT message, WPARAM key, LPARAM flags) override;
  void OnBeforeSort(int param) override;
  void OnAfterSort(int param) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnRButtonUp(UINT flags, CPoint pt) override;
  void OnTimer(UINT_PTR id) override;
  void OnDestroy() override;

  UINT_PTR m_nFadeTimer = 0;
  UINT_PTR m_nSlideTimer = 0;
  int m_nOffset = 0;
  int m_nStep = 0;
  std::vector<EffectListItem*> m_OldRows;  // the rows before a sort, shared with m_Rows
  int m_nCaptionHeight = 0;
  int m_nColumns = 0;
  int m_nSpacing = 10;
  CSize m_szIcon;
  CSize m_szSource;

 private:
  int CountColumns(bool exactFits) const;
  void StopSlide();
  void StopFade();
  // Draws the image of table index into cell through the given slot.
  void DrawCell(CDC* dc, CDC* scratch, int image, const CRect& cell, BYTE alpha, bool selected);
  void AdvanceCell(CRect& pic, int& lineTop) const;
};

// CFadeIconList: the selected cell pulses (timer 1, 40 ms) while the list has the focus and a
// focus row.
class CFadeIconList : public CIconList {
 public:
  int GetPulse() const { return m_nPulseAlpha; }
  bool IsPulsing() const { return m_nPulseTimer != 0; }

 protected:
  void DrawSelectedItem(CDC* target, CDC* source, const RECT* cell, BYTE alpha) override;
  void OnSetFocus(CWnd* oldWnd) override;
  void OnKillFocus(CWnd* newWnd) override;
  void OnTimer(UINT_PTR id) override;

  int m_nPulseAlpha = 255;
  UINT_PTR m_nPulseTimer = 0;
};

// CPicIconList: thumbnails with image 0 framed over every ordinary cell and image 1 over the
// selected one.
class CPicIconList : public CIconList {
 protected:
  void DrawSelectedItem(CDC* target, CDC* source, const RECT* cell, BYTE alpha) override;
  void DrawItem(CDC* target, CDC* source, const RECT* cell, BYTE alpha) override;
};
