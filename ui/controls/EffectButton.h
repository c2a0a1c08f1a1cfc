// EffectButton.h: CEffectButton, the skinned push button of every page and box.
#pragma once

#include "ui/controls/CommonControl.h"

// CEffectButton: four state images (0 normal, 1 pressed, 2 focus, 3 disabled) and a caption;
// clicked by the mouse, Enter or Space. Created by pages and boxes on the user-interface thread.
// Tells its parent: WM_COMMAND BN_CLICKED (sent), WM_BUTTON_FOCUS with an NMHDR (sent), the
// WM_LBUTTONDOWN of a press (sent) and the keys it does not use (posted). Its "ButtonEx" class
// serves every class derived from it.
class CEffectButton : public CCommonControl {
 public:
  CEffectButton();

  BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // State 1 marks the selected one of a row of buttons (and highlights it); repaints at once
  // when the image changed.
  void SetState(const int& nState);
  void SetKeepPressed(const bool& b) { m_bKeepPressed = b; }
  CBitmap* GetCurrentImage() const { return m_pCurImage; }
  int GetCurrentImageIndex() const { return m_nCurImage; }
  void SetImageRect(const RECT* r) { m_rcImage = CRect(r); }
  void SetTextRect(const RECT* r) { m_rcText = CRect(r); }
  CRect GetImageRect() const { return m_rcImage; }
  CRect GetTextRect() const { return m_rcText; }

 protected:
  // Makes entry nIndex the current image (no repaint); false when it already was.
  virtual bool SetImageState(int nIndex);
  // The click action; true suppresses the WM_COMMAND. Default false.
  virtual bool OnClicked();
  // Drawn first, under the state image. Default empty.
  virtual void DrawOverlay(CDC* pDC, CDC* pScratchDC);

  void UpdateLayout() override;
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnSetFocus(CWnd* oldWnd) override;
  void OnKillFocus(CWnd* newWnd) override;
  void OnEnable(BOOL enable) override;

  // The image of state s (0 normal, 1 pressed, 2 focus, 3 disabled) is the one shown, also
  // where derived classes keep the state images in other entries.
  bool ShowsState(int s) const {
    return m_nCurImage == s || (m_pCurImage && m_pCurImage == m_Images[static_cast<size_t>(s)]);
  }
  // The current image stretched onto m_rcImage with the colour key (nothing without one).
  void DrawCurrentImage(CDC* pDC, CDC* pScratchDC);
  // Repaints now (press and release must be seen at once).
  void RepaintNow();
  void SendClicked();
  void SendFocusNotice(UINT code);

  CRect m_rcText;
  bool m_bKeepPressed = false;
  bool m_bHighlight = false;
  CRect m_rcImage;
  CBitmap* m_pCurImage = nullptr;  // an entry of the table, not owned separately
  int m_nCurImage = -1;            // its index
};
