// Draw.cpp: fills, frames, shapes, lines, gradients and paths, with GDI's pixel rules: no
// antialiasing, right and bottom edges excluded, lines leave out their last pixel.
#include "platform/gdi/gdi_private.h"

#include <algorithm>
#include <cmath>

namespace zplatform::gdi::detail {

namespace {

// FillRect and friends take (HBRUSH)(COLOR_x + 1) as well as real brushes.
std::shared_ptr<Brush> ResolveBrush(HBRUSH brush) {
  uintptr_t v = reinterpret_cast<uintptr_t>(brush);
  if (v >= 1 && v <= 32) return Find<Brush>(GetSysColorBrush(static_cast<int>(v - 1)));
  return Find<Brush>(brush);
}

// Offsets are allowed, scaling and rotation are not. A right-to-left layout also fails, because xx
// is then -1.
bool IdentityScale(const Dc& d) {
  cairo_matrix_t m = d.DeviceMatrix();
  return m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0;
}

// Prepares cr to stroke with the DC's pen; false when nothing is to be drawn.
bool SetPen(Dc& d) {
  const Pen* p = d.st.pen.get();
  if (!p || (p->style & PS_STYLE_MASK) == PS_NULL || d.st.rop2 == R2_NOP) return false;
  COLORREF c = PenColor(d, *p);
  if (d.st.rop2 == R2_BLACK) c = 0;
  if (d.st.rop2 == R2_WHITE) c = 0xFFFFFF;
  if (d.st.rop2 == R2_XORPEN || d.st.rop2 == R2_NOT) {
    cairo_set_operator(d.cr, CAIRO_OPERATOR_DIFFERENCE);  // XOR with white inverts, as GDI does
    // R2_NOT ignores the pen's colour. The difference from white turns a channel value of 200 into
    // 255 - 200 = 55.
    if (d.st.rop2 == R2_NOT) c = 0xFFFFFF;
  } else if (d.st.rop2 != R2_COPYPEN && d.st.rop2 != R2_BLACK && d.st.rop2 != R2_WHITE) {
    WarnOnce("SetROP2: mode drawn as R2_COPYPEN");
  }
  SetSourceColor(d.cr, c);
  // The width is in logical units, so a world transform that scales also scales the pen.
  cairo_set_line_width(d.cr, p->width);
  // Thin pens get butt ends and mitred joins, since a cap would add pixels to the line. For wide
  // pens, styles other than those named fall back to round.
  bool wide = p->width > 1 || (p->style & PS_GEOMETRIC);
  UINT cap = p->style & PS_ENDCAP_MASK, join = p->style & PS_JOIN_MASK;
  cairo_set_line_cap(d.cr, !wide ? CAIRO_LINE_CAP_BUTT
                           : cap == PS_ENDCAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
                           : cap == PS_ENDCAP_FLAT   ? CAIRO_LINE_CAP_BUTT
                                                     : CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(d.cr, !wide ? CAIRO_LINE_JOIN_MITER
                            : join == PS_JOIN_BEVEL ? CAIRO_LINE_JOIN_BEVEL
                            : join == PS_JOIN_MITER ? CAIRO_LINE_JOIN_MITER
                                                    : CAIRO_LINE_JOIN_ROUND);
  // Lengths drawn and skipped in turn, in logical units and not multiplied by the pen width:
  // PS_DASH draws 18 and skips 6. PS_SOLID and PS_INSIDEFRAME end in the default case, unbroken.
  static const double dash[] = {18, 6}, dot[] = {3, 3}, dashDot[] = {9, 6, 3, 6}, dashDotDot[] = {9, 3, 3, 3, 3, 3};
  switch (p->style & PS_STYLE_MASK) {
    case PS_DASH: cairo_set_dash(d.cr, dash, 2, 0); break;
    case PS_DOT: cairo_set_dash(d.cr, dot, 2, 0); break;
    case PS_DASHDOT: cairo_set_dash(d.cr, dashDot, 4, 0); break;
    case PS_DASHDOTDOT: cairo_set_dash(d.cr, dashDotDot, 6, 0); break;
    default: cairo_set_dash(d.cr, nullptr, 0, 0);
  }
  return true;
}

// Odd pen widths sit on pixel centres.
double PenShift(const Dc& d) { return (d.st.pen && (d.st.pen->width & 1)) ? 0.5 : 0.0; }

// The restore undoes what SetPen changed. The path is not part of cairo's saved state and
// survives, so callers clear it themselves.
void StrokeCurrent(Dc& d) {
  cairo_save(d.cr);
  if (SetPen(d)) cairo_stroke_preserve(d.cr);
  cairo_restore(d.cr);
}

// Answers false when there is no brush or the brush draws nothing. The path is kept, which lets
// DrawCurrentPath fill and then stroke the same one.
bool FillCurrent(Dc& d, cairo_fill_rule_t rule = CAIRO_FILL_RULE_WINDING) {
  if (!d.st.brush) return false;
  cairo_save(d.cr);
  bool drew = SetBrushSource(d, *d.st.brush);
  if (drew) {
    cairo_set_fill_rule(d.cr, rule);
    cairo_fill_preserve(d.cr);
  }
  cairo_restore(d.cr);
  return drew;
}

// Draws a unit circle under a scaled matrix. The matrix is restored before anyone strokes, so the
// pen keeps an even width instead of being stretched with the ellipse. An empty box adds nothing.
void EllipsePath(cairo_t* cr, double l, double t, double r, double b) {
  double w = r - l, h = b - t;
  if (w <= 0 || h <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, l + w / 2, t + h / 2);
  cairo_scale(cr, w / 2, h / 2);
  // Without this cairo would join the arc to the current point with a line, which shows up while a
  // path is recorded.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void RoundRectPath(cairo_t* cr, double l, double t, double r, double b, double ew, double eh) {
  // A radius is limited to half the side: ew = 50 in a box 20 wide gives 10, not 25. If either
  // radius is zero the corners are square.
  double rx = std::min(ew / 2, (r - l) / 2), ry = std::min(eh / 2, (b - t) / 2);
  if (rx <= 0 || ry <= 0) {
    cairo_rectangle(cr, l, t, r - l, b - t);
    return;
  }
  auto corner = [&](double cx, double cy, double a0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, a0, a0 + M_PI / 2);
    cairo_restore(cr);
  };
  cairo_new_sub_path(cr);
  // Clockwise from the top right. Cairo links one arc to the next with a straight line, and these
  // lines form the four sides.
  corner(r - rx, t + ry, -M_PI / 2);
  corner(r - rx, b - ry, 0);
  corner(l + rx, b - ry, M_PI / 2);
  corner(l + rx, t + ry, M_PI);
  cairo_close_path(cr);
}

// One-pixel line as GDI draws it: Bresenham, without the last point.
void PixelLine(Dc& d, int x0, int y0, int x1, int y1) {
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
  while (x0 != x1 || y0 != y1) {
    cairo_rectangle(d.cr, x0, y0, 1, 1);
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// Decides between PixelLine and a cairo stroke. The unit squares match device pixels just when the
// mapping neither scales nor mirrors, and the fill that follows does not apply dashes or a raster
// operation other than copying.
bool CosmeticSolid(const Dc& d) {
  const Pen* p = d.st.pen.get();
  return p && p->width <= 1 && (p->style & PS_STYLE_MASK) == PS_SOLID && IdentityScale(d) && d.st.rop2 == R2_COPYPEN;
}

// Flattens the current path of cr (identity matrix) into polygons, in target pixels.
RegionData FlatToRegion(cairo_t* cr, int fillMode, POINT origin) {
  cairo_path_t* flat = cairo_copy_path_flat(cr);
  std::vector<std::pair<double, double>> pts;
  std::vector<int> counts;
  int n = 0;
  // An element's length includes its header, so the point is at i + 1 and the step leads to the
  // next header.
  for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
    const cairo_path_data_t& h = flat->data[i];
    switch (h.header.type) {
      case CAIRO_PATH_MOVE_TO:
        if (n) counts.push_back(n);
        n = 0;
        [[fallthrough]];
      case CAIRO_PATH_LINE_TO:
        pts.emplace_back(flat->data[i + 1].point.x - origin.x, flat->data[i + 1].point.y - origin.y);
        ++n;
        break;
      default:
        break;
    }
  }
  if (n) counts.push_back(n);
  cairo_path_destroy(flat);
  std::vector<std::pair<double, double>> clean;
  std::vector<int> cleanCounts;
  size_t at = 0;
  for (int c : counts) {
    // Fewer than three points enclose no area. Such figures are common: cairo puts a MOVE_TO after
    // a closed figure, so one rectangle arrives as counts of 4 and 1, and the 1 is dropped here.
    if (c >= 3) {
      clean.insert(clean.end(), pts.begin() + static_cast<ptrdiff_t>(at), pts.begin() + static_cast<ptrdiff_t>(at + c));
      cleanCounts.push_back(c);
    }
    // Moves on for skipped figures too, or the later ones would read the wrong points.
    at += static_cast<size_t>(c);
  }
  return PolygonSpans(clean, cleanCounts, fillMode);
}

// Puts the recorded path back into cr, in target pixels; false when there is none.
bool LoadPath(Dc& d) {
  if (d.pathMode != Dc::PathMode::Closed || !d.path) return false;
  d.ApplyClip();
  cairo_identity_matrix(d.cr);
  cairo_new_path(d.cr);
  cairo_append_path(d.cr, d.path);
  return true;
}

// A recorded path serves once: the calls that use it end here, and later shapes are drawn directly
// again.
void DropPath(Dc& d) {
  if (d.path) cairo_path_destroy(d.path);
  d.path = nullptr;
  d.pathMode = Dc::PathMode::None;
  cairo_new_path(d.cr);
}

}  // namespace

}  // namespace zplatform::gdi::detail

using namespace zplatform::gdi::detail;

// --- rectangles ---

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  auto d = FindDcToDraw(dc);
  auto b = ResolveBrush(brush);
  if (!d || !rect || !b) return 0;
  d->BeginShape();
  // Called after BeginShape, so the matrix and operator are already set when the brush becomes
  // cr's source.
  if (!SetBrushSource(*d, *b)) return 1;
  cairo_rectangle(d->cr, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  if (d->Recording()) return 1;
  cairo_fill(d->cr);
  d->Touched();
  return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  auto d = FindDcToDraw(dc);
  auto b = ResolveBrush(brush);
  if (!d || !rect || !b) return 0;
  if (rect->right <= rect->left || rect->bottom <= rect->top) return 1;
  d->BeginShape();
  if (!SetBrushSource(*d, *b)) return 1;
  cairo_rectangle(d->cr, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  // The inner rectangle lies one pixel inside the outer one, and the even-odd rule leaves it
  // empty: a 10x10 frame paints 100 - 64 = 36 pixels. At a width or height of 2 or less there is
  // no inside, and the whole area is painted.
  if (rect->right - rect->left > 2 && rect->bottom - rect->top > 2)
    cairo_rectangle(d->cr, rect->left + 1, rect->top + 1, rect->right - rect->left - 2, rect->bottom - rect->top - 2);
  cairo_set_fill_rule(d->cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(d->cr);
  // cr lives on between calls, and FillRect and FillRgn fill without setting a rule of their own.
  cairo_set_fill_rule(d->cr, CAIRO_FILL_RULE_WINDING);
  d->Touched();
  return 1;
}

BOOL InvertRect(HDC dc, const RECT* rect) {
  if (!rect) return FALSE;
  return PatBlt(dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, DSTINVERT);
}

// Corners may come in any order. The inside is filled first and the outline stroked over it; a
// path being recorded takes the plain rectangle, without pen adjustments.
BOOL Rectangle(HDC dc, int l, int t, int r, int b) {
  auto d = FindDcToDraw(dc);
  if (!d) return FALSE;
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  d->BeginShape();
  bool nullPen = !d->st.pen || (d->st.pen->style & PS_STYLE_MASK) == PS_NULL;
  if (d->Recording()) {
    cairo_rectangle(d->cr, l, t, r - l, b - t);
    return TRUE;
  }
  // With no pen GDI fills one pixel less on the right and bottom; kept for identical layouts.
  int shrink = nullPen ? 1 : 0;
  cairo_rectangle(d->cr, l, t, r - l - shrink, b - t - shrink);
  FillCurrent(*d);
  cairo_new_path(d->cr);
  if (!nullPen) {
    double s = PenShift(*d);
    // PS_INSIDEFRAME pulls the outline in until its outer edge meets the box. With width 5, s is
    // 0.5 and in is 2, so the left side is centred on l + 2.5 and covers l to l + 5. Other styles
    // are centred near the edge and cover l - 2 to l + 3.
    double in = (d->st.pen->style & PS_STYLE_MASK) == PS_INSIDEFRAME ? (d->st.pen->width - 1) / 2.0 : 0;
    cairo_rectangle(d->cr, l + s + in, t + s + in, r - l - 2 * s - 2 * in, b - t - 2 * s - 2 * in);
    StrokeCurrent(*d);
  }
  cairo_new_path(d->cr);
  d->Touched();
  return TRUE;
}

BOOL RoundRect(HDC dc, int l, int t, int r, int b, int w, int h) {
  auto d = FindDcToDraw(dc);
  if (!d) return FALSE;
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  d->BeginShape();
  if (d->Recording()) {
    RoundRectPath(d->cr, l, t, r, b, w, h);
    return TRUE;
  }
  RoundRectPath(d->cr, l, t, r, b, w, h);
  FillCurrent(*d);
  cairo_new_path(d->cr);
  double s = PenShift(*d);
  // The outline moves in by s on each side, and the corner ellipse shrinks by the same total,
  // which keeps the curve along the fill's edge.
  RoundRectPath(d->cr, l + s, t + s, r - s, b - s, w - 2 * s, h - 2 * s);
  StrokeCurrent(*d);
  cairo_new_path(d->cr);
  d->Touched();
  return TRUE;
}

BOOL Ellipse(HDC dc, int l, int t, int r, int b) {
  auto d = FindDcToDraw(dc);
  if (!d) return FALSE;
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  d->BeginShape();
  if (d->Recording()) {
    EllipsePath(d->cr, l, t, r, b);
    return TRUE;
  }
  EllipsePath(d->cr, l, t, r, b);
  FillCurrent(*d);
  cairo_new_path(d->cr);
  // The outline is built again, because its box is s smaller on each side than the filled one.
  double s = PenShift(*d);
  EllipsePath(d->cr, l + s, t + s, r - s, b - s);
  StrokeCurrent(*d);
  cairo_new_path(d->cr);
  d->Touched();
  return TRUE;
}

// --- lines ---

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT old) {
  auto d = FindDc(dc);
  if (!d) return FALSE;
  if (old) *old = d->st.position;
  d->st.position = POINT{x, y};
  if (d->Recording()) {
    d->BeginShape();
    cairo_move_to(d->cr, x, y);
  }
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, LPPOINT pos) {
  auto d = FindDc(dc);
  if (!d || !pos) return FALSE;
  *pos = d->st.position;
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  auto d = FindDcToDraw(dc);
  if (!d) return FALSE;
  POINT from = d->st.position;
  // The position moves even if the pen then draws nothing.
  d->st.position = POINT{x, y};
  d->BeginShape();
  if (d->Recording()) {
    // The first line after BeginPath has no current point in cr yet, so it starts from the DC's
    // stored position.
    if (!cairo_has_current_point(d->cr)) cairo_move_to(d->cr, from.x, from.y);
    cairo_line_to(d->cr, x, y);
    return TRUE;
  }
  if (CosmeticSolid(*d)) {
    SetSourceColor(d->cr, PenColor(*d, *d->st.pen));
    PixelLine(*d, from.x, from.y, x, y);
    cairo_fill(d->cr);
  } else {
    double s = PenShift(*d);
    cairo_move_to(d->cr, from.x + s, from.y + s);
    cairo_line_to(d->cr, x + s, y + s);
    StrokeCurrent(*d);
    cairo_new_path(d->cr);
  }
  d->Touched();
  return TRUE;
}

// Works from its own points and neither reads nor moves the DC's current position.
BOOL Polyline(HDC dc, const POINT* pts, int count) {
  auto d = FindDcToDraw(dc);
  if (!d || !pts || count < 2) return FALSE;
  d->BeginShape();
  if (d->Recording()) {
    cairo_move_to(d->cr, pts[0].x, pts[0].y);
    for (int i = 1; i < count; ++i) cairo_line_to(d->cr, pts[i].x, pts[i].y);
    return TRUE;
  }
  if (CosmeticSolid(*d)) {
    SetSourceColor(d->cr, PenColor(*d, *d->st.pen));
    // PixelLine omits the end of a segment, but the next segment starts there and marks it, so
    // just the last point of the whole line is left out. One fill for all segments paints
    // crossings a single time.
    for (int i = 1; i < count; ++i) PixelLine(*d, pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y);
    cairo_fill(d->cr);
  } else {
    double s = PenShift(*d);
    cairo_move_to(d->cr, pts[0].x + s, pts[0].y + s);
    for (int i = 1; i < count; ++i) cairo_line_to(d->cr, pts[i].x + s, pts[i].y + s);
    StrokeCurrent(*d);
    cairo_new_path(d->cr);
  }
  d->Touched();
  return TRUE;
}

// The polygons follow one another in pts: with counts of 3 and 4 the second starts at pts[3]. A
// figure with fewer than 2 points makes the call fail.
BOOL PolyPolygon(HDC dc, const POINT* pts, const INT* counts, int polygons) {
  auto d = FindDcToDraw(dc);
  if (!d || !pts || !counts || polygons <= 0) return FALSE;
  d->BeginShape();
  auto build = [&](double s) {
    const POINT* p = pts;
    for (int k = 0; k < polygons; ++k) {
      if (counts[k] < 2) return false;
      cairo_move_to(d->cr, p[0].x + s, p[0].y + s);
      for (int i = 1; i < counts[k]; ++i) cairo_line_to(d->cr, p[i].x + s, p[i].y + s);
      cairo_close_path(d->cr);
      p += counts[k];
    }
    return true;
  };
  if (d->Recording()) return build(0) ? TRUE : FALSE;
  if (!build(0)) return FALSE;
  // All figures are filled as one path, so overlaps follow the fill mode: ALTERNATE leaves a
  // doubly covered part empty, while WINDING goes by the direction of the outlines.
  FillCurrent(*d, d->st.polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  cairo_new_path(d->cr);
  // Built a second time because the outline needs the pen shift and the fill must not have it.
  build(PenShift(*d));
  StrokeCurrent(*d);
  cairo_new_path(d->cr);
  d->Touched();
  return TRUE;
}

BOOL Polygon(HDC dc, const POINT* pts, int count) {
  INT c = count;
  return PolyPolygon(dc, pts, &c, 1);
}

// --- regions as fills ---

BOOL FillRgn(HDC dc, HRGN rgn, HBRUSH brush) {
  auto d = FindDcToDraw(dc);
  auto r = Find<Region>(rgn);
  auto b = ResolveBrush(brush);
  if (!d || !r || !b) return FALSE;
  d->BeginShape();
  if (!SetBrushSource(*d, *b)) return TRUE;
  for (const RECT& rc : r->data.Rects()) cairo_rectangle(d->cr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
  cairo_fill(d->cr);
  d->Touched();
  return TRUE;
}

BOOL PaintRgn(HDC dc, HRGN rgn) {
  auto d = FindDcToDraw(dc);
  if (!d) return FALSE;
  return FillRgn(dc, rgn, static_cast<HBRUSH>(d->st.brushHandle));
}

// The inside is what remains in the region when it is moved by w left and right and by h up and
// down. For (0, 0, 10, 10) with w = 1 and h = 2 that is (1, 2, 9, 8), and the rest is the border.
BOOL FrameRgn(HDC dc, HRGN rgn, HBRUSH brush, int w, int h) {
  auto r = Find<Region>(rgn);
  if (!r) return FALSE;
  RegionData inner = r->data;
  for (auto [dx, dy] : {std::pair{w, 0}, std::pair{-w, 0}, std::pair{0, h}, std::pair{0, -h}}) {
    RegionData moved = r->data;
    moved.Offset(dx, dy);
    inner = Combine(inner, moved, RGN_AND);
  }
  // FillRgn takes a handle, so the border goes into a temporary region that is deleted after the
  // fill.
  HRGN frame = CreateRectRgn(0, 0, 0, 0);
  Find<Region>(frame)->data = Combine(r->data, inner, RGN_DIFF);
  BOOL ok = FillRgn(dc, frame, brush);
  DeleteObject(frame);
  return ok;
}

// Works on a copy, so the caller's rectangle stays as it was. Up to two rings are drawn, the outer
// one first; in each pair the raised bit wins if both are set.
BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
  if (!rect) return FALSE;
  RECT r = *rect;
  auto side = [&](COLORREF topLeft, COLORREF bottomRight) {
    HBRUSH tl = CreateSolidBrush(topLeft), br = CreateSolidBrush(bottomRight);
    RECT s;
    if (flags & BF_TOP) { s = {r.left, r.top, r.right, r.top + 1}; FillRect(dc, &s, tl); }
    if (flags & BF_LEFT) { s = {r.left, r.top, r.left + 1, r.bottom}; FillRect(dc, &s, tl); }
    // Bottom and right come after top and left, so they own the corners they share with them.
    if (flags & BF_BOTTOM) { s = {r.left, r.bottom - 1, r.right, r.bottom}; FillRect(dc, &s, br); }
    if (flags & BF_RIGHT) { s = {r.right - 1, r.top, r.right, r.bottom}; FillRect(dc, &s, br); }
    DeleteObject(tl);
    DeleteObject(br);
    // Shrinks just the sides that were drawn, so the second ring lies directly inside the first.
    // With all sides of (0, 0, 20, 20), the outer ring uses pixels 0 and 19 and the inner one 1
    // and 18.
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_BOTTOM) --r.bottom;
    if (flags & BF_RIGHT) --r.right;
  };
  if (edge & BDR_RAISEDOUTER) side(GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
  else if (edge & BDR_SUNKENOUTER) side(GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
  if (edge & BDR_RAISEDINNER) side(GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
  else if (edge & BDR_SUNKENINNER) side(GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
  return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  // Besides the check, d keeps a surface's lock through both loops, so the dots appear as one
  // drawing step.
  auto d = FindDcToDraw(dc);
  if (!d || !rect) return FALSE;
  // Dotted, inverting: drawing it twice removes it.
  for (int x = rect->left; x < rect->right; x += 2) {
    PatBlt(dc, x, rect->top, 1, 1, DSTINVERT);
    // In a rectangle one pixel high, top and bottom are the same row, and a second inversion would
    // wipe out the first. The check for the right side below has the same reason.
    if (rect->bottom - 1 > rect->top) PatBlt(dc, x, rect->bottom - 1, 1, 1, DSTINVERT);
  }
  // The rows at top and bottom - 1 belong to the loop above; leaving them out here keeps the
  // corners from being inverted twice. In a 5x5 box the sides add just y = 2.
  for (int y = rect->top + 2; y < rect->bottom - 1; y += 2) {
    PatBlt(dc, rect->left, y, 1, 1, DSTINVERT);
    if (rect->right - 1 > rect->left) PatBlt(dc, rect->right - 1, y, 1, 1, DSTINVERT);
  }
  return TRUE;
}

// --- gradients ---

BOOL GradientFill(HDC dc, PTRIVERTEX v, ULONG count, PVOID mesh, ULONG meshCount, ULONG mode) {
  auto d = FindDcToDraw(dc);
  if (!d || !v || !mesh) return FALSE;
  d->BeginShape();
  cairo_set_operator(d->cr, CAIRO_OPERATOR_SOURCE);
  // The upper byte of the 16-bit channel counts: 0xFF00 gives 255 and thus full intensity, 1.0.
  auto rgb = [](const TRIVERTEX& t, double out[3]) {
    out[0] = (t.Red >> 8) / 255.0;
    out[1] = (t.Green >> 8) / 255.0;
    out[2] = (t.Blue >> 8) / 255.0;
  };
  for (ULONG i = 0; i < meshCount; ++i) {
    cairo_pattern_t* p = nullptr;
    if (mode == GRADIENT_FILL_RECT_H || mode == GRADIENT_FILL_RECT_V) {
      const auto& g = static_cast<const GRADIENT_RECT*>(mesh)[i];
      if (g.UpperLeft >= count || g.LowerRight >= count) return FALSE;
      TRIVERTEX a = v[g.UpperLeft], b = v[g.LowerRight];
      double l = std::min(a.x, b.x), r = std::max(a.x, b.x), t = std::min(a.y, b.y), btm = std::max(a.y, b.y);
      // The vertices may be given in either order. After the swap, a holds the colour of the left
      // edge, or of the top edge in the vertical mode.
      if (mode == GRADIENT_FILL_RECT_H && a.x > b.x) std::swap(a, b);
      if (mode == GRADIENT_FILL_RECT_V && a.y > b.y) std::swap(a, b);
      // Colours reach the end values on the first and last pixel centres.
      p = mode == GRADIENT_FILL_RECT_H ? cairo_pattern_create_linear(l + 0.5, 0, std::max(l + 0.5, r - 0.5), 0)
                                       : cairo_pattern_create_linear(0, t + 0.5, 0, std::max(t + 0.5, btm - 0.5));
      double ca[3], cb[3];
      rgb(a, ca);
      rgb(b, cb);
      // With l = 0 and r = 101 the two stops lie at 0.5 and 100.5, so pixel 50, with its centre at
      // 50.5, gets the colour half-way between them.
      cairo_pattern_add_color_stop_rgb(p, 0, ca[0], ca[1], ca[2]);
      cairo_pattern_add_color_stop_rgb(p, 1, cb[0], cb[1], cb[2]);
      cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
      cairo_rectangle(d->cr, l, t, r - l, btm - t);
    } else if (mode == GRADIENT_FILL_TRIANGLE) {
      const auto& g = static_cast<const GRADIENT_TRIANGLE*>(mesh)[i];
      if (g.Vertex1 >= count || g.Vertex2 >= count || g.Vertex3 >= count) return FALSE;
      const TRIVERTEX* t[3] = {&v[g.Vertex1], &v[g.Vertex2], &v[g.Vertex3]};
      // The mesh blends the three vertex colours across the triangle. Corner numbers follow the
      // order in which the points are added, so k matches t[k].
      p = cairo_pattern_create_mesh();
      cairo_mesh_pattern_begin_patch(p);
      cairo_mesh_pattern_move_to(p, t[0]->x, t[0]->y);
      cairo_mesh_pattern_line_to(p, t[1]->x, t[1]->y);
      cairo_mesh_pattern_line_to(p, t[2]->x, t[2]->y);
      for (unsigned k = 0; k < 3; ++k) {
        double c[3];
        rgb(*t[k], c);
        cairo_mesh_pattern_set_corner_color_rgb(p, k, c[0], c[1], c[2]);
      }
      cairo_mesh_pattern_end_patch(p);
      // The pattern supplies the colours; this path sets which pixels are filled.
      cairo_move_to(d->cr, t[0]->x, t[0]->y);
      cairo_line_to(d->cr, t[1]->x, t[1]->y);
      cairo_line_to(d->cr, t[2]->x, t[2]->y);
      cairo_close_path(d->cr);
    } else {
      return FALSE;
    }
    cairo_set_source(d->cr, p);
    cairo_fill(d->cr);
    // The context holds its own reference to the source, so ours can go at once.
    cairo_pattern_destroy(p);
  }
  cairo_set_operator(d->cr, CAIRO_OPERATOR_OVER);
  d->Touched();
  return TRUE;
}

// --- paths ---

BOOL BeginPath(HDC dc) {
  auto d = FindDc(dc);
  if (!d) return FALSE;
  if (d->path) cairo_path_destroy(d->path);
  d->path = nullptr;
  d->ApplyClip();
  cairo_new_path(d->cr);
  d->pathMode = Dc::PathMode::Open;
  return TRUE;
}

BOOL CloseFigure(HDC dc) {
  auto d = FindDc(dc);
  if (!d || !d->Recording()) return FALSE;
  cairo_close_path(d->cr);
  return TRUE;
}

// Keeps the path in target pixels by copying it under the identity matrix, so a later change of
// the origins or world transform does not move it. cr is then free for normal drawing.
BOOL EndPath(HDC dc) {
  auto d = FindDc(dc);
  if (!d || !d->Recording()) return FALSE;
  cairo_identity_matrix(d->cr);
  d->path = cairo_copy_path(d->cr);
  cairo_new_path(d->cr);
  d->pathMode = Dc::PathMode::Closed;
  return TRUE;
}

BOOL AbortPath(HDC dc) {
  auto d = FindDc(dc);
  if (!d) return FALSE;
  DropPath(*d);
  return TRUE;
}

// Uses up the recorded path. The region is in device pixels, shaped by the polygon fill mode, and
// belongs to the caller, who must delete it.
HRGN PathToRegion(HDC dc) {
  auto d = FindDc(dc);
  if (!d || !LoadPath(*d)) return nullptr;
  RegionData r = FlatToRegion(d->cr, d->st.polyFillMode, d->origin);
  DropPath(*d);
  HRGN h = CreateRectRgn(0, 0, 0, 0);
  Find<Region>(h)->data = std::move(r);
  return h;
}

BOOL SelectClipPath(HDC dc, int mode) {
  auto d = FindDc(dc);
  // The mode is checked before PathToRegion, which drops the path: a bad mode leaves it available.
  if (!d || mode < RGN_AND || mode > RGN_COPY) return FALSE;
  HRGN rgn = PathToRegion(dc);
  if (!rgn) return FALSE;
  int r = ExtSelectClipRgn(dc, rgn, mode);
  // ExtSelectClipRgn has copied the data, so the temporary region can go.
  DeleteObject(rgn);
  return r != ERROR;
}

namespace {

// The DC's path drawn (filled by the polygon fill mode, then stroked, as asked) and dropped.
BOOL DrawCurrentPath(HDC dc, bool fill, bool stroke) {
  auto d = FindDcToDraw(dc);
  if (!d || !LoadPath(*d)) return FALSE;
  // The loaded points are already fixed in target pixels; this matrix affects just the pen width
  // and the brush. BeginShape cannot be used for the setup, as it would clear the path.
  d->SetLogical();
  cairo_set_antialias(d->cr, CAIRO_ANTIALIAS_NONE);
  if (fill) FillCurrent(*d, d->st.polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  if (stroke) StrokeCurrent(*d);
  DropPath(*d);
  d->Touched();
  return TRUE;
}

}  // namespace

BOOL StrokePath(HDC dc) { return DrawCurrentPath(dc, false, true); }

BOOL FillPath(HDC dc) { return DrawCurrentPath(dc, true, false); }

BOOL StrokeAndFillPath(HDC dc) { return DrawCurrentPath(dc, true, true); }

// --- rectangle helpers ---

BOOL SetRect(LPRECT r, int l, int t, int rr, int b) {
  if (!r) return FALSE;
  *r = RECT{l, t, rr, b};
  return TRUE;
}
BOOL SetRectEmpty(LPRECT r) { return SetRect(r, 0, 0, 0, 0); }
BOOL CopyRect(LPRECT dst, const RECT* src) {
  if (!dst || !src) return FALSE;
  *dst = *src;
  return TRUE;
}
// Negative amounts shrink. They may push the sides past each other: (0, 0, 4, 4) with dx = -3 gets
// left 3 and right 1, which IsRectEmpty counts as empty.
BOOL InflateRect(LPRECT r, int dx, int dy) {
  if (!r) return FALSE;
  r->left -= dx;
  r->top -= dy;
  r->right += dx;
  r->bottom += dy;
  return TRUE;
}
BOOL OffsetRect(LPRECT r, int dx, int dy) {
  if (!r) return FALSE;
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
  return TRUE;
}
// A null pointer counts as empty.
BOOL IsRectEmpty(const RECT* r) { return !r || r->right <= r->left || r->bottom <= r->top; }
// Rectangles that merely touch do not intersect: (0, 0, 10, 10) and (10, 0, 20, 10) give left =
// right = 10, so dst is zeroed and the answer is FALSE. The local r lets dst be a or b.
BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    *dst = RECT{0, 0, 0, 0};
    return FALSE;
  }
  *dst = r;
  return TRUE;
}
// An empty rectangle is left out instead of stretching the result: all zeros joined with (5, 5,
// 10, 10) gives (5, 5, 10, 10), not a box from the origin.
BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  if (IsRectEmpty(a)) {
    if (IsRectEmpty(b)) {
      *dst = RECT{0, 0, 0, 0};
      return FALSE;
    }
    *dst = *b;
    return TRUE;
  }
  if (IsRectEmpty(b)) {
    *dst = *a;
    return TRUE;
  }
  *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
              std::max(a->bottom, b->bottom)};
  return TRUE;
}
// Cuts b from a only where the rest is still one rectangle, that is where b spans the full height
// or width and reaches an edge. (0, 0, 10, 10) less (6, 0, 20, 10) leaves (0, 0, 6, 10); a b in a
// corner or the middle leaves a whole. If b covers a, the result is empty and the answer FALSE.
BOOL SubtractRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  RECT r = *a, i;
  if (IntersectRect(&i, a, b)) {
    if (i.top == r.top && i.bottom == r.bottom) {
      if (i.left == r.left) r.left = i.right;
      else if (i.right == r.right) r.right = i.left;
    } else if (i.left == r.left && i.right == r.right) {
      if (i.top == r.top) r.top = i.bottom;
      else if (i.bottom == r.bottom) r.bottom = i.top;
    }
  }
  if (IsRectEmpty(&r)) {
    *dst = RECT{0, 0, 0, 0};
    return FALSE;
  }
  *dst = r;
  return TRUE;
}
// Left and top edges are inside, right and bottom outside, so a point on the border of two
// adjoining rectangles belongs to one of them.
BOOL PtInRect(const RECT* r, POINT p) { return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom; }
BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
