// EditControl.h: CEditControl, the skinned text entry field (the small form the boxes use).
#pragma once

#include "ui/controls/CommonControl.h"

#ifndef ES_PASSWORD
#define ES_PASSWORD 0x0020L
#endif

// CEditControl: keeps its text as the window text and edits it from WM_CHAR (printable
// characters append, Backspace removes the last one); with ES_PASSWORD it shows one '*' per
// character. Created by boxes and pages on the user-interface thread; keys it does not use go
// on as for every control.
class CEditControl : public CCommonControl {
 public:
  CEditControl();

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

 protected:
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  void OnChar(UINT ch, UINT repeat, UINT flags) override;
};
