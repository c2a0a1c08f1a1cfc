// TabBar.h: CTabBar, the self-painted row of tabs of the tabbed pages.
#pragma once

#include "platform/win/TabCtrl.h"

class CResHolder;

// CTabBar: a system tab control that paints itself completely over a copy of the page
// background the page hands it (CaptureBackground). Tabs are a quarter of the bar's design
// width; the selected one shows the background under white text, the others are washed grey
// with black text; the control's own scroll arrows are hidden. Created by the tabbed page as a
// child of the main frame on the user-interface thread. A click on a tab selects it and sends
// WM_NOTIFY TCN_SELCHANGE (also for the tab already selected), which reaches the parent.
class CTabBar : public CTabCtrl {
 public:
  // pRes (the skin's resource holder) is kept but nothing is drawn from it.
  explicit CTabBar(CResHolder* pRes) : m_pResHolder(pRes) {}
  ~CTabBar() override;

  // The bar's rectangle in design units; called before Create.
  void SetBarRect(const RECT& rc);
  // Copies pRect of pDC (the page's background) behind the bar at the bar's client size; with
  // *pbForce FALSE an existing background is kept. Null pDC does nothing.
  void CaptureBackground(CDC* pDC, const RECT* pRect, BOOL* pbForce);
  CBitmap* GetBackground() const { return m_pBackground; }
  // The captured background at (0, 0), or white without one.
  void DrawBackground(CDC* pDC);
  CFont* GetTabFont() const { return m_pTabFont; }

 protected:
  // The tab's background and text.
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  // The thin coloured edges of one tab.
  virtual void DrawTabFrame(LPDRAWITEMSTRUCT dis);
  // Called once per paint with the body rectangle before the tabs; draws nothing.
  virtual void DrawBody(LPDRAWITEMSTRUCT dis);

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;

 private:
  void ApplyScale(int cx, int cy);
  void HideScrollArrows();

  CBitmap* m_pBackground = nullptr;  // owned
  CFont* m_pTabFont = nullptr;       // owned
  [[maybe_unused]] CResHolder* m_pResHolder;  // not owned
  CRect m_rcBar;
  CSize m_szTab;
  CSize m_szWindow;
  double m_dScaleX = 1.0;
  double m_dScaleY = 1.0;
};
