// EffectList.h: CEffectList, the base of every skinned list: rows of column texts with an
// optional header, four background colours, a selection that follows the mouse and the arrow
// keys, row scrolling, sorting and WM_NOTIFY reports to the parent.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "ui/controls/CommonControl.h"

// One row. The data value is pointer-sized so that a page may keep a pointer there.
struct EffectListItem {
  DWORD_PTR data = 0;
  std::vector<CString> texts;  // one per text index, sized to the column count at creation
  DWORD_PTR value1 = 0;        // meaning belongs to the subclass (check state, image index)
  DWORD_PTR value2 = 0;
};

// CEffectList: never used directly; the check, fading, programme and icon lists derive from it.
// Window class "EffectListEx". Owns its rows. Sends WM_NOTIFY to the parent with a bare NMHDR
// (NM_CLICK, NM_DBLCLK, NM_RCLICK, NM_SETFOCUS, NM_KILLFOCUS, LVN_ITEMCHANGED); the parent
// reads GetCurSel. Keys it does not use are posted to the parent. Colours are set before
// Create; the font before SetControlSize. User-interface thread only.
class CEffectList : public CCommonControl {
 public:
  // Nonzero when the row of data a goes before the row of data b.
  using CompareFn = int (*)(DWORD_PTR a, DWORD_PTR b);

  explicit CEffectList(BOOL bCacheBackground);
  ~CEffectList() override;

  BOOL Create(LPCTSTR ignored, LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // --- columns ---
  BOOL SetColumnCount(int n);
  void SetColumn(int index, const wchar_t* headerText, int width);
  void SetColumnOrder(int displayColumn, int textIndex);
  int GetColumnCount() const { return static_cast<int>(m_HeaderTexts.size()); }

  // --- rows (row and text indexes must be valid; a wrong one aborts) ---
  // Inserts before row (appends when row >= count); returns the new row's index, -1 when out
  // of memory.
  virtual int InsertItem(int row, const wchar_t* text);
  virtual BOOL DeleteItem(int row);
  void DeleteAllItems();
  void SetItemText(int row, int textIndex, const wchar_t* text);
  CString GetItemText(int row, int textIndex) const;
  void SetItem(int row, DWORD_PTR data);
  DWORD_PTR GetItem(int row) const;
  int GetItemCount() const { return static_cast<int>(m_Rows.size()); }

  // --- selection, focus row, scrolling ---
  int GetCurSel() const { return m_nCurSel; }
  void SetCurSel(int row) { m_nCurSel = row; }
  int GetFocusItem() const { return m_nFocusItem; }
  void SetFocusItem(int row) { m_nFocusItem = row; }
  int GetTopIndex() const { return m_nTopIndex; }
  int GetPageSize() const { return m_nPage; }
  unsigned GetRowPitch() const { return m_nRowPitch; }
  unsigned GetCellHeight() const { return m_nCellHeight; }
  // Moves the top row by rows, kept inside the list; repaints; the selection stays.
  virtual BOOL Scroll(int rows);
  void EnsureVisible(int row);

  // --- sorting ---
  void SortItems(CompareFn compare, int param);
  // Descending by the text of textIndex (case-sensitive).
  void SortItemsBy(int textIndex, int param);

  // --- colours (none repaints) ---
  BOOL ShowHeader(BOOL show);
  void SetTextColor(COLORREF c) { m_crText = c; }
  void SetHeaderTextColor(COLORREF c) { m_crHeaderText = c; }
  void SetSelectedTextColor(COLORREF c) { m_crSelectedText = c; }
  void SetBackgroundColor(COLORREF c) { m_crBackground = c; }
  int SetBkColor(int index, COLORREF c);
  COLORREF GetBkColor(int index) const { return m_crBk[index & 3]; }
  COLORREF GetSelectedTextColor() const { return m_crSelectedText; }

 protected:
  // Key handling for WM_KEYDOWN and WM_KEYUP.
  virtual LRESULT OnKey(UINT message, WPARAM key, LPARAM flags);
  // Hooks around sorting; empty in the base (the fading list restarts its fade after).
  virtual void OnBeforeSort(int param);
  virtual void OnAfterSort(int param);

  void OnFontChanged(CFont* pFont) override;
  void UpdateLayout() override;
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnRButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnRButtonUp(UINT flags, CPoint pt) override;
  void OnLButtonDblClk(UINT flags, CPoint pt) override;
  void OnSetFocus(CWnd* oldWnd) override;
  void OnKillFocus(CWnd* newWnd) override;
  BOOL OnMouseWheel(UINT flags, short delta, CPoint pt) override;

  // Sends WM_NOTIFY with a bare NMHDR to the parent.
  void Notify(UINT code);
  LRESULT PostToParent(UINT message, WPARAM wParam, LPARAM lParam);
  void Repaint();
  // The row under a window point (header: top row - 1), as the hover computes it.
  int RowAtWindowY(int y) const;
  // Draws one row's texts (header or item) between top and bottom.
  void DrawRowTexts(CDC* pDC, const std::vector<CString>& texts, int top, int bottom);
  // The first row's top: 5, below the header when it shows.
  int FirstRowTop() const { return 5 + (m_bShowHeader ? static_cast<int>(m_nRowPitch) : 0); }
  EffectListItem& Row(int row) const;
  void ClickNotice(UINT code, CPoint pt);

  CPoint m_ptLastMouse{-1, -1};
  COLORREF m_crSelectedText = 0xFFFFFF;
  COLORREF m_crHeaderText = 0xFFFFFF;
  COLORREF m_crText = 0x282828;
  COLORREF m_crBackground = 0;
  bool m_bShowHeader = false;
  COLORREF m_crBk[4] = {0x888888, 0xF7F7F7, 0xE8E0D8, 0xF36200};
  std::vector<std::unique_ptr<EffectListItem>> m_Rows;
  int m_nFocusItem = -1;
  int m_nCurSel = -1;
  int m_nTopIndex = 0;
  int m_nPage = 0;
  unsigned m_nRowPitch = 0;
  unsigned m_nCellHeight = 0;
  std::vector<int> m_ColumnOrder;
  std::vector<int> m_ColumnWidths;
  std::vector<CString> m_HeaderTexts;
};
