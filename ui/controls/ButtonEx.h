// ButtonEx.h: CButtonEx, an owner-drawn system push button painted from four bitmaps, with a
// hover highlight. Used by the style windows and the frame's bars.
#pragma once

#include "platform/win/Button.h"

// CButtonEx: a "BUTTON" window with BS_OWNERDRAW (created by its owner through CButton::Create)
// that stretches one of its up, down, focus and disabled bitmaps over itself. It owns the
// bitmaps. Keys are posted to the parent unprocessed; clicks reach the parent as the system
// button's WM_COMMAND BN_CLICKED. Lives on the user-interface thread.
class CButtonEx : public CButton {
 public:
  CButtonEx() = default;

  // Loads each non-null path in order; FALSE at the first that does not load (those loaded
  // before it stay).
  BOOL LoadBitmaps(LPCWSTR up, LPCWSTR down, LPCWSTR focus, LPCWSTR disable);
  // Takes each non-null handle (the button deletes it); a null one leaves that bitmap as it is.
  void SetBitmaps(HBITMAP up, HBITMAP down, HBITMAP focus, HBITMAP disable);
  // The bitmap DrawItem chooses for an item state and action (null: draws nothing).
  CBitmap* ChooseBitmap(UINT itemState, UINT itemAction);

  void DrawItem(LPDRAWITEMSTRUCT dis) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  BOOL m_bTracking = FALSE;
  CBitmap m_bmpUp;
  CBitmap m_bmpDown;
  CBitmap m_bmpFocus;
  CBitmap m_bmpDisable;
};
