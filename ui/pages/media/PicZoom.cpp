// PicZoom.cpp: fit, zoom steps and panning of the picture viewer.
#include "ui/pages/media/PicZoom.h"

#include <algorithm>
#include <cstdint>

namespace zanti::pages {

namespace {

// One axis: the part shown (lo, hi) in picture pixels and its place (dlo, dhi) on the page.
void LayoutAxis(UINT size, int scaled, int page, bool fits, LONG& lo, LONG& hi, LONG& dlo, LONG& dhi, bool& pan) {
  const int n = static_cast<int>(size);
  // An axis that fits is centred with the whole picture shown: 500 pixels at 100 % on a page of
  // 1280 go to 390..890.
  if (fits || scaled <= page) {
    pan = false;
    dlo = (page - scaled) / 2;
    dhi = dlo + scaled;
    lo = 0;
    hi = n;
    return;
  }
  pan = true;
  dlo = 0;
  dhi = page;
  // The share of the picture that fills the page, at least one pixel so the view is never empty.
  // For 4000 pixels scaled to 2000 on a page of 1280 it is 4000 * 0.64 = 2560.
  const int visible = std::clamp(static_cast<int>(static_cast<double>(n) * (static_cast<double>(page) / scaled)), 1, n);
  // Reads lo and hi from the previous layout, so they must hold a valid range on entry. From the
  // whole picture, 0..4000, the centre is 2000 and the 2560 visible pixels become 720..3280.
  const int centre = static_cast<int>((lo + hi) / 2);
  // The centre of the view stays; the part shown is kept inside the picture.
  lo = std::clamp(centre - visible / 2, 0, n - visible);
  hi = lo + visible;
}

bool PanAxis(int d, int size, LONG& lo, LONG& hi) {
  const LONG width = hi - lo;
  LONG next = lo + d;
  // The upper bound is the last start at which the full width still fits, so a pan that is too
  // long is shortened and the zoom stays unchanged.
  next = std::clamp<LONG>(next, 0, std::max<LONG>(size - width, 0));
  if (next == lo) return false;
  lo = next;
  hi = next + width;
  return true;
}

}  // namespace

UINT FitPercent(UINT width, UINT height, int pageWidth, int pageHeight) {
  if (width == 0 || height == 0) return 100;
  const auto w = static_cast<uint64_t>(width), h = static_cast<uint64_t>(height);
  const auto d = static_cast<uint64_t>(pageWidth), hh = static_cast<uint64_t>(pageHeight);
  if (w < d && h < hh) return 100;
  // Width the picture gets when its height fills the page, capped at the page width. 500 x 2000 on
  // 1280 x 960 gives 240, hence 48 %. The 64-bit operands keep the product from wrapping.
  uint64_t fitWidth = hh * w / h;
  if (fitWidth >= d) fitWidth = d;
  return static_cast<UINT>(std::max<uint64_t>(fitWidth * 100 / w, 1));
}

PicZoom StartZoom(UINT width, UINT height, int pageWidth, int pageHeight, const std::vector<UINT>& steps) {
  PicZoom z;
  z.width = width;
  z.height = height;
  // Source and fitPercent must be set before LayoutZoom, which reads both; zoomIndex is still -1,
  // so the layout is the fit.
  z.source = CRect(0, 0, static_cast<int>(width), static_cast<int>(height));
  z.fitPercent = FitPercent(width, height, pageWidth, pageHeight);
  LayoutZoom(z, steps, pageWidth, pageHeight);
  return z;
}

UINT ZoomPercent(const PicZoom& z, const std::vector<UINT>& steps) {
  // An index past the end of the steps also falls back to the fit.
  if (z.zoomIndex < 0 || static_cast<size_t>(z.zoomIndex) >= steps.size()) return z.fitPercent;
  return steps[static_cast<size_t>(z.zoomIndex)];
}

void LayoutZoom(PicZoom& z, const std::vector<UINT>& steps, int pageWidth, int pageHeight) {
  if (z.width == 0 || z.height == 0) return;
  const double factor = ZoomPercent(z, steps) / 100.0;
  const int sw = static_cast<int>(z.width * factor);
  const int sh = static_cast<int>(z.height * factor);
  // Each axis is still laid out on its own, so a tall picture can pan vertically while it stays
  // centred horizontally.
  const bool fits = sw <= pageWidth && sh <= pageHeight;
  LayoutAxis(z.width, sw, pageWidth, fits, z.source.left, z.source.right, z.dest.left, z.dest.right, z.panX);
  LayoutAxis(z.height, sh, pageHeight, fits, z.source.top, z.source.bottom, z.dest.top, z.dest.bottom, z.panY);
}

int ZoomInIndex(int index, UINT fitPercent, const std::vector<UINT>& steps) {
  const int n = static_cast<int>(steps.size());
  if (index >= 0) return index + 1 < n ? index + 1 : index;
  // From fit, the first larger step is taken, which relies on ascending steps: a fit of 32 among
  // 10, 30, 50 gives index 2.
  for (int i = 0; i < n; ++i)
    if (steps[static_cast<size_t>(i)] > fitPercent) return i;
  return -1;
}

int ZoomOutIndex(int index, UINT fitPercent, const std::vector<UINT>& steps) {
  if (index >= 0) return index > 0 ? index - 1 : index;
  for (int i = static_cast<int>(steps.size()) - 1; i >= 0; --i)
    if (steps[static_cast<size_t>(i)] < fitPercent) return i;
  return -1;
}

int EnterZoomIndex(int index, UINT fitPercent, const std::vector<UINT>& steps) {
  const int n = static_cast<int>(steps.size());
  int k = 0;
  while (k < n && steps[static_cast<size_t>(k)] < fitPercent) ++k;
  // With a fit of 32 and steps 10, 30, 50, 70, 100, 150, 200, 300, 600, k is 2 and j is 4, so
  // Enter goes from fit to 100 %, then 200 %, then fit. An index between these stops, reached by
  // another command, moves up to the next stop.
  const int j = k < n ? k + 2 : n;
  if (j >= n) return -1;  // past the last step means fit
  if (index < 0) return j;
  if (index < j) return j;
  if (j + 2 < n && index < j + 2) return j + 2;
  return -1;
}

int OneToOneIndex(int index, const std::vector<UINT>& steps) {
  const auto at = std::find(steps.begin(), steps.end(), 100u);
  return at == steps.end() ? index : static_cast<int>(at - steps.begin());
}

bool PanZoom(PicZoom& z, int dx, int dy) {
  bool moved = false;
  // PanAxis stands before "|| moved" so that it always runs; in the reverse order a horizontal
  // move would suppress the vertical one below.
  if (dx != 0 && z.panX) moved = PanAxis(dx, static_cast<int>(z.width), z.source.left, z.source.right) || moved;
  if (dy != 0 && z.panY) moved = PanAxis(dy, static_cast<int>(z.height), z.source.top, z.source.bottom) || moved;
  return moved;
}

}  // namespace zanti::pages
