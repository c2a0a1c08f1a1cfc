// TvEpgListCtlTestPeer.h: puts the guide grid at any first row. The program moves the first
// row only by paging and by moving the current cell past the shown rows; tests of the paging
// and the drawing benchmark start from rows that would take a made-up guide to reach.
#pragma once

#include "ui/controls/TvEpgListCtl.h"

class CTvEpgListCtlTestPeer {
 public:
  static void SetFirstRow(CTvEpgListCtl& grid, int row) { grid.m_nFirstRow = row; }
};
