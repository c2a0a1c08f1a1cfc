// Region.cpp: regions as y-x banded spans, their boolean algebra and the region calls.
#include "platform/gdi/gdi_private.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zplatform::gdi::detail {

// Corners may come in either order: (5, 0, 2, 3) becomes one band from 0 to 3 with xs {2, 5}. A
// rectangle without width or height gives no bands, which is how an empty region is stored.
RegionData RegionData::FromRect(int l, int t, int r, int b) {
  RegionData d;
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  if (l < r && t < b) d.bands.push_back(Band{t, b, {l, r}});
  return d;
}

// Row i describes the pixels at y = top + i. With top 10, the rows {0,4}, {0,4}, {1,3} become two
// bands, 10 to 12 and 12 to 13.
RegionData RegionData::FromSpans(int top, const std::vector<std::vector<int>>& rows) {
  RegionData d;
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& xs = rows[i];
    if (xs.empty()) continue;
    int y = top + static_cast<int>(i);
    // Equal spans merge only if the rows touch, as a skipped empty row must stay a gap. Complexity
    // and operator== depend on this merging.
    if (!d.bands.empty() && d.bands.back().bottom == y && d.bands.back().xs == xs) {
      d.bands.back().bottom = y + 1;
    } else {
      d.bands.push_back(Band{y, y + 1, xs});
    }
  }
  return d;
}

RECT RegionData::Box() const {
  if (bands.empty()) return RECT{0, 0, 0, 0};
  // Bands run downwards, so the first and last give top and bottom. Left and right can come from
  // any band and need the scan.
  RECT r{INT32_MAX, bands.front().top, INT32_MIN, bands.back().bottom};
  for (const auto& b : bands) {
    r.left = std::min<LONG>(r.left, b.xs.front());
    r.right = std::max<LONG>(r.right, b.xs.back());
  }
  return r;
}

int RegionData::Complexity() const {
  if (bands.empty()) return NULLREGION;
  // A single rectangle counts as simple only because the builders merge equal neighbouring bands;
  // stored as two bands it would be reported as complex.
  return (bands.size() == 1 && bands[0].xs.size() == 2) ? SIMPLEREGION : COMPLEXREGION;
}

bool RegionData::Contains(int x, int y) const {
  for (const auto& b : bands) {
    // The bands are sorted and do not overlap, so a y above this band lies in a gap or above the
    // region, and no later band can hold it.
    if (y < b.top) return false;
    if (y >= b.bottom) continue;
    for (size_t i = 0; i + 1 < b.xs.size(); i += 2)
      if (x >= b.xs[i] && x < b.xs[i + 1]) return true;
    return false;
  }
  return false;
}

bool RegionData::Intersects(const RECT& r) const {
  for (const auto& b : bands) {
    // Right and bottom edges are exclusive on both sides, so touching is no overlap: a span {0, 4}
    // does not meet a rectangle whose left is 4.
    if (b.bottom <= r.top || b.top >= r.bottom) continue;
    for (size_t i = 0; i + 1 < b.xs.size(); i += 2)
      if (b.xs[i] < r.right && b.xs[i + 1] > r.left) return true;
  }
  return false;
}

// Moving everything by the same amount keeps the order of bands and spans and the gaps between
// them, so nothing has to be merged again.
void RegionData::Offset(int dx, int dy) {
  for (auto& b : bands) {
    b.top += dy;
    b.bottom += dy;
    for (auto& x : b.xs) x += dx;
  }
}

std::vector<RECT> RegionData::Rects() const {
  std::vector<RECT> out;
  for (const auto& b : bands)
    for (size_t i = 0; i + 1 < b.xs.size(); i += 2) out.push_back(RECT{b.xs[i], b.top, b.xs[i + 1], b.bottom});
  return out;
}

// Comparing the stored bands is enough to compare the covered pixels as long as both regions are
// in merged form.
bool RegionData::operator==(const RegionData& o) const {
  if (bands.size() != o.bands.size()) return false;
  for (size_t i = 0; i < bands.size(); ++i)
    if (bands[i].top != o.bands[i].top || bands[i].bottom != o.bands[i].bottom || bands[i].xs != o.bands[i].xs)
      return false;
  return true;
}

namespace {

bool Apply(int mode, bool a, bool b) {
  switch (mode) {
    case RGN_AND: return a && b;
    case RGN_OR: return a || b;
    case RGN_XOR: return a != b;
    case RGN_DIFF: return a && !b;
    default: return a;
  }
}

// Sweeps the edges of both rows from left to right and notes an x wherever the combined state
// flips. A null row counts as empty. For {0,10} and {5,15}, RGN_XOR gives {0,5,10,15}, RGN_AND
// {5,10} and RGN_DIFF {0,5}.
std::vector<int> Combine1D(const std::vector<int>* a, const std::vector<int>* b, int mode) {
  static const std::vector<int> none;
  const auto& xa = a ? *a : none;
  const auto& xb = b ? *b : none;
  std::vector<int> out;
  size_t i = 0, j = 0;
  bool inA = false, inB = false, inOut = false;
  while (i < xa.size() || j < xb.size()) {
    int x = INT32_MAX;
    if (i < xa.size()) x = xa[i];
    if (j < xb.size()) x = std::min(x, xb[j]);
    // Both rows pass all their edges at x before the state is judged. With RGN_OR, {0,5} and
    // {5,10} therefore stay inside at 5 and give {0,10}.
    while (i < xa.size() && xa[i] == x) { inA = !inA; ++i; }
    while (j < xb.size() && xb[j] == x) { inB = !inB; ++j; }
    bool now = Apply(mode, inA, inB);
    if (now != inOut) {
      if (!out.empty() && out.back() == x) out.pop_back();  // touching spans join
      else out.push_back(x);
      inOut = now;
    }
  }
  return out;
}

// The cursor only moves forward, so one walk must ask for rising y values and keep a separate
// cursor for each region. The result points into `d`, and is null in a gap.
const std::vector<int>* SpansAt(const RegionData& d, size_t& cursor, int y) {
  while (cursor < d.bands.size() && d.bands[cursor].bottom <= y) ++cursor;
  if (cursor < d.bands.size() && d.bands[cursor].top <= y) return &d.bands[cursor].xs;
  return nullptr;
}

}  // namespace

RegionData Combine(const RegionData& a, const RegionData& b, int mode) {
  if (mode == RGN_COPY) return a;
  std::vector<int> ys;
  for (const auto* d : {&a, &b})
    for (const auto& band : d->bands) {
      ys.push_back(band.top);
      ys.push_back(band.bottom);
    }
  // Cutting at every top and bottom leaves strips in which neither region changes, so the spans at
  // y0 hold for the whole strip. Bands 0 to 10 and 5 to 15 give the cuts 0, 5, 10, 15.
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  RegionData out;
  size_t ca = 0, cb = 0;
  for (size_t k = 0; k + 1 < ys.size(); ++k) {
    int y0 = ys[k], y1 = ys[k + 1];
    auto xs = Combine1D(SpansAt(a, ca, y0), SpansAt(b, cb, y0), mode);
    if (xs.empty()) continue;
    // Undoes cuts that made no difference: if both bands above have the same spans, RGN_OR joins
    // the three strips back into one from 0 to 15.
    if (!out.bands.empty() && out.bands.back().bottom == y0 && out.bands.back().xs == xs) {
      out.bands.back().bottom = y1;
    } else {
      out.bands.push_back(Band{y0, y1, std::move(xs)});
    }
  }
  return out;
}

// Pixel rows of polygons: a pixel belongs when its centre lies inside (GDI's rule).
RegionData PolygonSpans(const std::vector<std::pair<double, double>>& pts, const std::vector<int>& counts,
                        int fillMode) {
  if (pts.empty()) return {};
  double minY = pts[0].second, maxY = pts[0].second;
  for (const auto& p : pts) {
    minY = std::min(minY, p.second);
    maxY = std::max(maxY, p.second);
  }
  int top = static_cast<int>(std::floor(minY));
  int bottom = static_cast<int>(std::ceil(maxY));
  std::vector<std::vector<int>> rows(static_cast<size_t>(std::max(0, bottom - top)));
  struct Cross { double x; int dir; };
  std::vector<Cross> cross;
  for (int y = top; y < bottom; ++y) {
    double cy = y + 0.5;
    cross.clear();
    size_t start = 0;
    // `pts` holds the figures one after another and `counts` their lengths, which must not add up
    // to more than there are points. Each figure is closed by the modulo, which leads its last
    // point back to its first.
    for (int n : counts) {
      for (int i = 0; i < n; ++i) {
        auto p0 = pts[start + i];
        auto p1 = pts[start + (i + 1) % n];
        // A horizontal edge crosses no row centre, and it would divide by zero below.
        if (p0.second == p1.second) continue;
        bool down = p1.second > p0.second;
        double ya = down ? p0.second : p1.second, yb = down ? p1.second : p0.second;
        // The lower end of an edge is excluded, so a corner exactly on the centre line counts
        // once: at 2.5, of the edges 0 to 2.5 and 2.5 to 5 only the second is crossed.
        if (cy < ya || cy >= yb) continue;
        double t = (cy - p0.second) / (p1.second - p0.second);
        cross.push_back({p0.first + t * (p1.first - p0.first), down ? 1 : -1});
      }
      start += static_cast<size_t>(n);
    }
    std::sort(cross.begin(), cross.end(), [](const Cross& l, const Cross& r) { return l.x < r.x; });
    std::vector<int> clean;
    int wind = 0;
    int spanStart = 0;
    for (const auto& c : cross) {
      // WINDING adds up edge directions, the other mode just counts crossings. For two nested
      // squares drawn the same way round, WINDING goes 1, 2, 1, 0 and fills the middle, while
      // counting leaves a hole there.
      bool wasIn = fillMode == WINDING ? wind != 0 : (wind & 1) != 0;
      wind += fillMode == WINDING ? c.dir : 1;
      bool isIn = fillMode == WINDING ? wind != 0 : (wind & 1) != 0;
      if (wasIn == isIn) continue;
      // The same rounding gives an exclusive end: edges at 0 and 5 become 0 and 5, covering pixels
      // 0 to 4, and an edge at 2.6 starts at pixel 3.
      int x = static_cast<int>(std::ceil(c.x - 0.5));  // first pixel whose centre is inside
      if (isIn) {
        spanStart = x;
      } else if (spanStart < x) {
        // Rounding can make neighbouring spans meet, so {0,3} followed by {3,6} is stored as {0,6}
        // and the row stays strictly ascending.
        if (!clean.empty() && clean.back() >= spanStart) clean.back() = std::max(clean.back(), x);
        else { clean.push_back(spanStart); clean.push_back(x); }
      }
    }
    rows[static_cast<size_t>(y - top)] = std::move(clean);
  }
  return RegionData::FromSpans(top, rows);
}

namespace {

// Rows of an ellipse inscribed in [l, r) x [t, b), for elliptic and rounded regions.
void EllipseRows(int l, int t, int r, int b, std::vector<std::vector<int>>& rows, int top) {
  double cx = (l + r) / 2.0, cy = (t + b) / 2.0, rx = (r - l) / 2.0, ry = (b - t) / 2.0;
  for (int y = t; y < b; ++y) {
    // The width is taken at the row's centre. In a 4x4 box, row 0 has dy = -0.75 and w of about
    // 1.32, so it covers x from 1 to 3.
    double dy = (y + 0.5 - cy) / ry;
    double w = dy * dy <= 1 ? rx * std::sqrt(1 - dy * dy) : 0;
    int x0 = static_cast<int>(std::lround(cx - w)), x1 = static_cast<int>(std::lround(cx + w));
    if (x0 < x1) rows[static_cast<size_t>(y - top)] = {x0, x1};
  }
}

HRGN NewRegion(RegionData d) {
  auto r = std::make_shared<Region>();
  r->data = std::move(d);
  return static_cast<HRGN>(AddObject(r));
}

}  // namespace

}  // namespace zplatform::gdi::detail

using namespace zplatform::gdi::detail;

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return NewRegion(RegionData::FromRect(left, top, right, bottom));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (!rect) return nullptr;
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // The row count must come after the swap, as a negative height would turn into a huge size.
  std::vector<std::vector<int>> rows(static_cast<size_t>(bottom - top));
  EllipseRows(left, top, right, bottom, rows, top);
  return NewRegion(RegionData::FromSpans(top, rows));
}

HRGN CreateEllipticRgnIndirect(const RECT* rect) {
  if (!rect) return nullptr;
  return CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int we, int he) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // The corner ellipse cannot be larger than the rectangle, and one under 2 pixels in either
  // direction leaves the corners square.
  we = std::min(std::abs(we), right - left);
  he = std::min(std::abs(he), bottom - top);
  if (we < 2 || he < 2) return CreateRectRgn(left, top, right, bottom);
  std::vector<std::vector<int>> corners(static_cast<size_t>(he));
  EllipseRows(0, 0, we, he, corners, 0);
  std::vector<std::vector<int>> rows(static_cast<size_t>(bottom - top));
  int half = he / 2;
  for (int y = top; y < bottom; ++y) {
    int k = y - top;
    // Upper rows use the top half of the ellipse, the last rows its bottom half, and those between
    // get -1 for full width. With he = 4 and a height of 10, rows 0 and 1 map to 0 and 1, rows 8
    // and 9 to 2 and 3.
    int ey = k < half ? k : (bottom - y <= he - half ? he - (bottom - y) : -1);
    if (ey < 0) {
      rows[static_cast<size_t>(k)] = {left, right};
      continue;
    }
    const auto& c = corners[static_cast<size_t>(ey)];
    if (c.empty()) continue;
    int inset = c[0];
    if (left + inset < right - inset) rows[static_cast<size_t>(k)] = {left + inset, right - inset};
  }
  return NewRegion(RegionData::FromSpans(top, rows));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  if (!points || count < 2) return nullptr;
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < count; ++i) pts.emplace_back(points[i].x, points[i].y);
  return NewRegion(PolygonSpans(pts, {count}, fillMode));
}

int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode) {
  auto d = Find<Region>(dst);
  auto a = Find<Region>(src1);
  // The range check relies on the mode constants being consecutive from RGN_AND to RGN_COPY. `dst`
  // must already be a region; its old contents are replaced.
  if (!d || !a || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  if (mode == RGN_COPY) {
    d->data = a->data;
  } else {
    auto b = Find<Region>(src2);
    if (!b) return ERROR;
    // Combine builds a new region before the assignment, so `dst` may also be one of the sources.
    d->data = Combine(a->data, b->data, mode);
  }
  return d->data.Complexity();
}

BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
  auto r = Find<Region>(rgn);
  if (!r) return FALSE;
  r->data = RegionData::FromRect(left, top, right, bottom);
  return TRUE;
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
  auto r = Find<Region>(rgn);
  if (!r) return ERROR;
  r->data.Offset(dx, dy);
  return r->data.Complexity();
}

int GetRgnBox(HRGN rgn, LPRECT rect) {
  auto r = Find<Region>(rgn);
  if (!r || !rect) return ERROR;
  *rect = r->data.Box();
  return r->data.Complexity();
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
  auto r = Find<Region>(rgn);
  return r && r->data.Contains(x, y);
}

BOOL RectInRegion(HRGN rgn, const RECT* rect) {
  auto r = Find<Region>(rgn);
  return r && rect && r->data.Intersects(*rect);
}

BOOL EqualRgn(HRGN a, HRGN b) {
  auto ra = Find<Region>(a);
  auto rb = Find<Region>(b);
  if (!ra || !rb) return ERROR;
  return ra->data == rb->data;
}

DWORD GetRegionData(HRGN rgn, DWORD size, LPRGNDATA data) {
  auto r = Find<Region>(rgn);
  if (!r) return 0;
  auto rects = r->data.Rects();
  DWORD need = static_cast<DWORD>(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
  // Without a buffer the call only reports the size. Two rectangles need 32 bytes of header and 2
  // * 16 of data, so 64.
  if (!data) return need;
  if (size < need) return 0;
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = RDH_RECTANGLES;
  data->rdh.nCount = static_cast<DWORD>(rects.size());
  data->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
  data->rdh.rcBound = r->data.Box();
  // An empty region still gets a full header, with a count of 0 and a zero box.
  if (!rects.empty()) std::memcpy(data->Buffer, rects.data(), rects.size() * sizeof(RECT));
  return need;
}
