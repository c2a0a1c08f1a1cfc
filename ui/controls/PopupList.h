// PopupList.h: CPopupList, the rounded drop-down list of the bitmap combo box.
#pragma once

#include <vector>

#include "platform/win/Wnd.h"

class CBitmapComboBox;

// The colour of a "ColorBar_*" item (whole text, case-sensitive); anything else 0x969696.
COLORREF ColorFromBarName(const CString& text);

// The divisor that turns the window DC's text width of an item into design units: 0.543 when
// the owner's top-level window is a message box (or derived from one), whose font the list
// takes; else 0.567.
float PopupTextWidthFactor(CWnd* owner);

// CPopupList: a borderless popup over the combo box's items with one highlighted row, a scroll
// part (arrows and thumb) when there are more items than rows, animated scrolling, auto-repeat,
// thumb dragging and a marquee for a long highlighted text. Made, fed and destroyed only by its
// owner combo box on the user-interface thread; it borrows the owner's item texts and, while
// it is open, the bitmap handles of the owner's images 4 to 13 (missing ones are not drawn).
// Tells the owner: WM_POPUPLIST_CLOSED (posted) when a click ends it, WM_COMMAND code
// CBN_DROPDOWN_SCROLLED (sent) after each scroll step, every WM_MOUSEMOVE (posted, in the
// owner's client coordinates).
class CPopupList : public CWnd {
 public:
  // pItems must outlive the list.
  CPopupList(CBitmapComboBox* pOwner, const std::vector<CString>* pItems);
  ~CPopupList() override;

  void SetVisibleRows(int n) { m_nVisibleRows = n; }
  int GetVisibleRows() const { return m_nVisibleRows; }
  CFont* SetListFont(CFont* pFont);
  int GetHighlight() const { return m_nHighlight; }
  // Highlights index (>= 0) and scrolls it into view; a negative index only updates the arrows.
  int SetHighlight(int index);
  void ScrollUp();
  void ScrollDown();
  void NotifyClosed();
  int GetTopIndex() const { return m_nTopIndex; }
  int GetScrollOffset() const { return m_nScrollOffset; }
  CString GetMarquee() const { return m_nMarqueeTimer ? m_strMarquee : CString(); }
  CRect GetThumbRect() const { return ThumbRect(); }
  bool IsUpEnabled() const { return m_bUpEnabled; }
  bool IsDownEnabled() const { return m_bDownEnabled; }

  // --- set by the combo box before the window is created ---
  bool m_bOpensBelow = true;
  BOOL m_bRightToLeft = FALSE;
  CSize m_szDesign;
  // Row images in the combo box's order 8 to 13: left normal, left highlighted, middle normal,
  // middle highlighted, right normal, right highlighted.
  CBitmap m_bmRows[6];
  CBitmap m_bmUp, m_bmUpDisabled, m_bmDown, m_bmDownDisabled;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnTimer(UINT_PTR id) override;
  void OnDestroy() override;

 private:
  int Count() const { return static_cast<int>(m_pItems->size()); }
  int Pitch() const { return m_nRowHeight + 5; }
  CRect ThumbRect() const;
  // A design rectangle in window pixels (each edge times its factor, truncated).
  CRect ToWindow(const CRect& r) const;
  void UpdateArrows();
  void DrawImage(CDC& dc, CDC& scratch, CBitmap& image, int x, int y, int w = -1);
  void DrawRows(CDC& dc, CDC& scratch);
  void DrawScrollPart(CDC& dc, CDC& scratch, const CRect& area);
  void HoverRows(CPoint window);
  void StartMarquee(CDC& measure);
  void StopMarquee();
  void MarqueeTick();
  void AutoRepeatTick();
  // Starts the slide of the rows from `offset` back to 0 (the new rows come in from there).
  void Animate(int offset);
  void InvalidateBand(int row);

  CBitmapComboBox* m_pOwner;               // not owned
  const std::vector<CString>* m_pItems;    // the owner's, not owned
  CFont* m_pFont = nullptr;                // not owned
  bool m_bDragging = false;
  int m_nOriginal = -1;
  int m_nHighlight = -1;
  bool m_bThumbHot = false;
  int m_nRowHeight = 0;
  int m_nScrollOffset = 0;
  bool m_bDownEnabled = false;
  bool m_bUpEnabled = false;
  CRect m_rcDown, m_rcUp;
  int m_nTopIndex = 0;
  UINT_PTR m_nScrollTimer = 0;
  UINT m_nScrollPeriod = 100;
  BOOL m_bScrollingUp = FALSE;
  int m_nVisibleRows = 4;
  float m_fScaleX = 1.0f;
  float m_fScaleY = 1.0f;
  CRect m_rcClient;
  CRect m_rcText;
  int m_nTextWidth = 0;
  UINT_PTR m_nMarqueeTimer = 0;
  int m_nMarqueeItem = -1;
  int m_nMarqueeEnd = 0;
  int m_nMarqueeTicks = 0;
  bool m_bMarqueePause = false;
  bool m_bPageMode = false;
  CString m_strMarquee;
  UINT_PTR slideTimer_ = 0;  // the scroll slide, stepped by a timer instead of blocking sleeps
};
