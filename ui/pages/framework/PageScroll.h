// PageScroll.h: PageScrollRow, one control of a page's scrolling band with its companions.
#pragma once

#include <vector>

#include "platform/gdi/Geometry.h"

class CWnd;

// PageScrollRow: a control that moves through the page's scroll band, or a companion that moves,
// shows and hides with its main row. Made and owned by its CMorlPage (AddScrollRow) until the
// page clears its rows; UI thread only. The control window belongs to the page's control table.
struct PageScrollRow {
  CWnd* pCtrl = nullptr;              // null when the frame had no child of that id
  PageScrollRow* pParent = nullptr;   // null for a main row
  CRect rcDesign;                     // the description's design rectangle when the row was made
  CRect rcCurrent;                    // as it moves; a main row's covers its companions too
  int nDescIndex = -1;                // in the page's control list; -1 when it has none
  std::vector<PageScrollRow*> companions;

  // The control and every companion's control (SW_SHOW or SW_HIDE).
  void Show(int cmdShow) const;
};
