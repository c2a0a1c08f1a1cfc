// Label.h: CLabel, the one-text caption of pages and boxes.
#pragma once

#include "ui/controls/CommonControl.h"

// CLabel: draws its window text in white (0x8A8A8A disabled) with m_nTextFormat over its design
// area; never mirrored (right-to-left labels align through m_nTextFormat). Posts every key
// message to its parent. Created by pages on the user-interface thread; repaints when
// invalidated only.
class CLabel : public CCommonControl {
 public:
  CLabel();
  BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);

 protected:
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT cs) override;
};
