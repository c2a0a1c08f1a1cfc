// MessageBox.h: CMessageBox, the skinned message box, and the request-and-answer protocol that
// every box of the interface follows.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "ui/controls/CheckBox.h"
#include "ui/controls/CommonControl.h"
#include "ui/controls/ControlMessages.h"
#include "ui/controls/EditControl.h"
#include "ui/controls/SlideButton.h"

class CResHolder;

namespace zanti::controls {
// The box's line breaking: lines of about 50 characters, counted rather than measured.
std::vector<CString> WrapBoxText(const CString& text);
}  // namespace zanti::controls

// Command ids of the box's own button sets 7 and 8, beside IDOK .. IDCONTINUE.
#define IDMSGBOX_FIRST 12
#define IDMSGBOX_SECOND 13
#define IDMSGBOX_THIRD 14

// CMessageButtonInfo: one button of a box: its design size and rectangle, the command id it
// reports and the button itself (owned; its window is destroyed with the info).
class CMessageButtonInfo : public CObject {
 public:
  CMessageButtonInfo(CSize size, UINT id, const CRect& rect);
  ~CMessageButtonInfo() override;

  CSize m_szButton;
  UINT m_nId;
  CRect m_rcButton;
  std::unique_ptr<CSlideButton> m_pButton;
};

// CMessageBox: a popup over the window that shows it, with a caption, an optional icon, a text
// that wraps and scrolls, one to three buttons by the MB_* type, and optionally a check box and
// a password field. It never runs a loop of its own: a chosen button posts WM_CONTROL_RESULT
// (box id, command id) to the parent, which runs a modal loop meanwhile, ends it with the
// result, reads GetInputText and destroys the box (the check result is written then).
// Borrows the resource holder, which must outlive it. User-interface thread only.
class CMessageBox : public CCommonControl {
 public:
  explicit CMessageBox(CResHolder* pResHolder);
  ~CMessageBox() override;

  // --- the look, set by the creator before Create ---
  COLORREF m_crCaption = 0;
  COLORREF m_crText = 0;
  COLORREF m_crChildNormal = 0;
  COLORREF m_crChildPressed = 0;
  COLORREF m_crChildFocus = 0;
  COLORREF m_crChildDisabled = 0;
  CRect m_rcCaption;     // design units; empty: no caption
  int m_nButtonTop = 0;  // design units; 0: computed from the button height

  // Loads images and captions, lays out the children and creates the window. A non-null
  // pCheckResult adds the check box (it receives 0 checked, 1 unchecked at destruction);
  // bInput adds the password field. FALSE when the window cannot be created.
  BOOL Create(LPCWSTR pszText, LPCWSTR pszCaption, DWORD dwStyle, UINT uFlags, const RECT& rect, CWnd* pParent,
              UINT nId, int* pCheckResult, BOOL bInput);
  // The design rectangle of the button with that command id; FALSE when none has it. Derived
  // boxes move their buttons with SetButtonRect before the first WM_SIZE.
  BOOL GetButtonRect(const int& nId, RECT& rect) const;
  BOOL SetButtonRect(const int& nId, const RECT& rect);
  // Replaces the text only: the wrapped lines stay and nothing is repainted.
  void SetText(LPCWSTR pszText) { m_strText = pszText; }
  CString GetInputText() const { return m_strInput; }

  // --- state ---
  const std::vector<CString>& GetLines() const { return m_Lines; }
  int GetFirstLine() const { return m_nFirstLine; }
  int GetCurButton() const { return m_nCurButton; }
  bool HasScrollBand() const { return m_bScroll; }
  bool IsUpEnabled() const { return m_bUpEnabled; }
  bool IsDownEnabled() const { return m_bDownEnabled; }
  // The button at index 0..2; null where the box has none.
  CSlideButton* GetButton(int index) const;
  CCheckBox* GetCheckBox() const { return m_pCheckBox.get(); }
  CEditControl* GetInput() const { return m_pInput.get(); }

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  void OnImageSet(int nIndex, CBitmap* pBitmap) override;

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnDestroy() override;
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlType) override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnTimer(UINT_PTR id) override;
  void OnKeyDown(UINT ch, UINT repeat, UINT flags) override;
  void OnSetFocus(CWnd* oldWnd) override;
  void OnSysKeyDown(UINT ch, UINT repeat, UINT flags) override;

  // Adds a button at index (0..2) with its caption already in m_ButtonTexts.
  void AddButton(int index, UINT id, const CRect& rect);
  void ScrollUp();
  void ScrollDown();
  // When the child's design rectangle meets the drawn area, the child takes the box's picture
  // behind it as its background and repaints.
  static void CaptureChild(CDC* pDC, CCommonControl* child, const CRect& design, const CRect& area);

  CSize m_bmButton;  // size of image 0
  CSize m_bmCheck;   // size of image 4
  CResHolder* m_pResHolder;  // borrowed
  UINT m_nBoxId = 0;
  std::array<CString, 3> m_ButtonTexts;
  CString m_strCheckText;
  std::array<std::unique_ptr<CMessageButtonInfo>, 3> m_Buttons;
  std::unique_ptr<CCheckBox> m_pCheckBox;
  int* m_pCheckResult = nullptr;  // the creator's, written at destruction
  CRect m_rcCheckBox;
  CString m_strText;
  int m_nCurButton = -1;  // -1: the check box
  CRect m_rcUpArrow;
  CRect m_rcDownArrow;
  bool m_bScroll = false;
  bool m_bUpEnabled = false;
  bool m_bDownEnabled = false;
  bool m_bDragging = false;
  bool m_bThumbHover = false;
  bool m_bRepeatUp = false;
  int m_nLineCount = 0;
  int m_nFirstLine = 0;
  int m_nPageLines = 0;
  UINT_PTR m_nRepeatTimer = 0;
  std::vector<CString> m_Lines;
  bool m_bInput = false;
  CRect m_rcInput;
  CString m_strInput;
  std::unique_ptr<CEditControl> m_pInput;

 private:
  // Loads table entries by (index, image id, alpha) until the first the holder lacks.
  void LoadChain(std::initializer_list<std::array<int, 3>> chain);
  void LoadImages(UINT uFlags);
  void LoadButtonTexts(UINT type);
  void SetButtons(UINT type);
  void PrepareCheckBox();
  void PrepareInput();
  void WrapText();
  void PostResult(UINT command);
  void CopyInputText();
  CRect ThumbRect() const;
  void RepaintScrollBand();
  void DrawLines(CDC* pDC, const CRect& area);
  void CaptureChildren(CDC* pDC, const CRect& area);
  void FocusButton(int index);
  // Focuses the nearest existing button before (-1) or after (+1) the current one.
  void StepButton(int step);
  int IndexOfChild(HWND child) const;
  bool HasChildWithId(int id) const;

  // The class stays registered once made.
  static zanti::controls::ControlClass s_class;
};
