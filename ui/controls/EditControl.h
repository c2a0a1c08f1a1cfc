// EditControl.h: CEditControl, the skinned text entry field with its own underline caret.
#pragma once

#include "ui/controls/CommonControl.h"

// CEditControl: a single-line (or, with ES_MULTILINE, word-wrapped) field drawn on a shaded
// rounded frame, a solid fill or image 0. It keeps its text as the window text and edits it
// itself from WM_CHAR and WM_KEYDOWN; insert and overwrite modes, a password mode (ES_PASSWORD
// shows '*'), a grey hint while empty and unfocused, horizontal scrolling that keeps the caret
// in view. Created by pages, the editable combo box, the boxes and as the on-screen keyboard's
// target; user-interface thread only. Tells its parent with WM_COMMAND: EN_KILLFOCUS (posted,
// focus lost or Enter released), EN_CHANGE (sent by SetText), EN_UPDATE (sent after each
// applied WM_CHAR); arrow keys it cannot use are posted to the parent unchanged.
class CEditControl : public CCommonControl {
 public:
  DECLARE_DYNAMIC(CEditControl)

  CEditControl();

  // The class library's default window class; ES_PASSWORD and ES_MULTILINE are read.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Sets the window text, sends EN_CHANGE, clamps the caret to the new text and shows it.
  void SetText(const CString& text);
  void SetHintText(LPCWSTR pszHint) { m_strHint = pszHint ? pszHint : L""; }
  bool IsOverwrite() const { return m_bOverwrite; }
  int GetCaretIndex() const { return m_nCaret; }
  // The characters shown while a long text scrolls: [first, last).
  int GetFirstVisible() const { return m_nFirstVisible; }
  int GetLastVisible() const { return m_nLastVisible; }

  // --- settings written by creators ---
  bool m_bSolidFill = false;     // fill with m_crFill instead of the frame
  COLORREF m_crFill = 0xC8C8C8;  // solid fill; frame colour without focus
  COLORREF m_crFocus = 0x969696; // frame colour with focus
  WCHAR m_chPassword = 0;        // shown for each character; 0 = plain text
  int m_nMaxLength = 0xFFFF;     // typing stops here; SetText is not limited

 protected:
  // The default background: an inset rounded field whose top and left edges darken towards
  // the border, outlined with the DC's pen.
  virtual void DrawFrame(CDC* pDC, const RECT* pRect, CDC* pScratchDC);

  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  void OnImageSet(int nIndex, CBitmap* pBitmap) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSetFocus(CWnd* oldWnd) override;
  void OnKillFocus(CWnd* newWnd) override;
  void OnChar(UINT ch, UINT repeat, UINT flags) override;
  void OnKeyDown(UINT ch, UINT repeat, UINT flags) override;
  void OnKeyUp(UINT ch, UINT repeat, UINT flags) override;

 private:
  CString ShownText(const CString& text) const;
  // Single line: caret point, and the part shown while a long text scrolls (drawn here).
  void DrawSingleLine(CDC* pDC, const CString& shown, const CRect& rcText);
  void ScrollToCaret(CDC* pDC, const CString& shown, int textWidth);
  // Multi-line caret point from the characters' ABC widths; unchanged without them.
  void CalcCaretPos(CDC* pDC, const CString& shown, int textWidth);
  // Repaints at once and, with the focus, recreates the underline caret under the character.
  void UpdateCaret();
  void SetCaret(int index);
  void Notify(UINT code, bool post);
  bool IsMultiLine() const { return (GetStyle() & ES_MULTILINE) != 0; }

  UINT m_nSavedFormat = 0;
  bool m_bHasImage = false;
  CPoint m_ptCaret;
  int m_nCaret = 0;
  CSize m_szCaretChar;
  COLORREF m_crFrame = 0xC8C8C8;
  bool m_bOverwrite = false;
  bool m_bFocused = false;
  int m_nFirstVisible = 0;
  int m_nLastVisible = 0;
  CString m_strHint;
  // Characters that fitted the width the last time a long text was shown from its start.
  int fitCount_ = 0;
  bool settingText_ = false;  // inside SetText: its WM_SETTEXT needs no caret repair
};
