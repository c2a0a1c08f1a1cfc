// PicZoom.h: the picture viewer's geometry: the zoom that fits a picture to the page, the part
// of the picture shown and where it goes at a zoom step, the zoom commands and panning.
#pragma once

#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/gdi/Geometry.h"

namespace zanti::pages {

// One picture on a page of pageWidth x pageHeight design units.
struct PicZoom {
  UINT width = 0, height = 0;  // picture pixels, both above 0
  UINT fitPercent = 100;
  int zoomIndex = -1;          // into the steps; -1 fit
  CRect source;                // picture pixels shown
  CRect dest;                  // design units they are drawn to
  bool panX = false, panY = false;
};

// 100 for a picture smaller than the page both ways, else the percentage at which it fits.
UINT FitPercent(UINT width, UINT height, int pageWidth, int pageHeight);
// A new picture at fit: the whole picture, centred.
PicZoom StartZoom(UINT width, UINT height, int pageWidth, int pageHeight, const std::vector<UINT>& steps);
// Lays out the zoom of z.zoomIndex. An axis larger than the page keeps the centre of the part
// shown before and pans; the part shown stays inside the picture.
void LayoutZoom(PicZoom& z, const std::vector<UINT>& steps, int pageWidth, int pageHeight);
// The percentage shown: the fit, or the step.
UINT ZoomPercent(const PicZoom& z, const std::vector<UINT>& steps);

// The zoom index after a command (-1 fit); the index given when the command changes nothing.
int ZoomInIndex(int index, UINT fitPercent, const std::vector<UINT>& steps);
int ZoomOutIndex(int index, UINT fitPercent, const std::vector<UINT>& steps);
// Enter cycles fit, the step two above the first step not below the fit, two further, fit.
int EnterZoomIndex(int index, UINT fitPercent, const std::vector<UINT>& steps);
// The step of 100 %, or index when there is none.
int OneToOneIndex(int index, const std::vector<UINT>& steps);

// Moves the part shown by dx, dy picture pixels along a pannable axis, stopping at the edges;
// false when nothing moved.
bool PanZoom(PicZoom& z, int dx, int dy);

}  // namespace zanti::pages
