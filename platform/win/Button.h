// Button.h: the class library's CButton over the "Button" window class (push buttons, check
// boxes, radio buttons, owner-drawn buttons).
// Stands in for CButton of afxwin.h. Backed by the "Button" class of Button.cpp.
// Differs from the class library: DrawItem's default draws nothing instead of asserting.
#pragma once

#include "platform/win/Wnd.h"

// CButton: lives on the thread that created it; owns its window like any CWnd.
class CButton : public CWnd {
 public:
  DECLARE_DYNAMIC(CButton)

  CButton() = default;
  // Creates a child "Button" window; style holds the BS_ type (WS_CHILD is added).
  BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CWnd::Create;  // the window form stays visible; it takes more arguments, so no call changes

  int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
  void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
  UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
  void SetState(BOOL pushed) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(pushed)); }
  UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
  void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }

  // An owner-drawn button draws itself here: the parent's WM_DRAWITEM for it is reflected to
  // the button. Default draws nothing.
  virtual void DrawItem(LPDRAWITEMSTRUCT dis);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
