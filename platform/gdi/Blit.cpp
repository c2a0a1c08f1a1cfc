// Blit.cpp: pixel transfers (BitBlt, StretchBlt, PatBlt, AlphaBlend, TransparentBlt), single
// pixels, and the surface composition the window layer's screen uses.
#include "platform/gdi/gdi_private.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace zplatform::gdi::detail {

namespace {

// The stride is in bytes, so it is applied to the byte pointer before the cast to pixels. The row
// number is widened first, which keeps the product out of int arithmetic.
uint32_t* Row(const PixelSurface& s, int y) {
  return reinterpret_cast<uint32_t*>(s.bits + static_cast<ptrdiff_t>(y) * s.stride);
}

// COLORREF holds red in its low byte, while a pixel holds blue there, so the two ends swap:
// RGB(255, 128, 0) is 0x0080FF as a COLORREF and 0xFF8000 as a pixel. The top byte stays 0, so
// callers add 0xFF000000 to store an opaque pixel, or mask the other pixel to 24 bits to compare.
uint32_t KeyPixel(COLORREF key) { return (GetRValue(key) << 16) | (GetGValue(key) << 8) | GetBValue(key); }

// Where a transfer reads: the source DC's pixels and the source rectangle in those pixels.
struct Source {
  PixelSurface pixels;
  cairo_surface_t* surface = nullptr;  // borrowed
  double x = 0, y = 0, cx = 0, cy = 0;
};

// Transforms two opposite corners through the DC's mapping and adds the DC's origin to get target
// pixels. The size is a difference of corners, so it goes negative when the mapping or the caller
// mirrors. Run this before SourceSurface or LoopBlit, since both work from out.pixels.
bool MapSource(Dc& src, int x, int y, int cx, int cy, Source& out) {
  cairo_matrix_t m = src.DeviceMatrix();
  double x0 = x, y0 = y, x1 = x + cx, y1 = y + cy;
  cairo_matrix_transform_point(&m, &x0, &y0);
  cairo_matrix_transform_point(&m, &x1, &y1);
  // Cairo may still hold pending drawing; the raw pixels are read directly later, so they must be
  // current by then.
  cairo_surface_flush(src.surface);
  out.pixels = src.target;
  out.surface = src.surface;
  out.x = x0 + src.origin.x;
  out.y = y0 + src.origin.y;
  out.cx = x1 - x0;
  out.cy = y1 - y0;
  return true;
}

// The destination rectangle in target pixels, when the mapping has no rotation.
struct DstBox {
  double x0, y0, x1, y1;  // unsorted: a mirror keeps x1 < x0
};

DstBox MapDest(Dc& dst, int x, int y, int cx, int cy) {
  cairo_matrix_t m = dst.DeviceMatrix();
  double x0 = x, y0 = y, x1 = x + cx, y1 = y + cy;
  cairo_matrix_transform_point(&m, &x0, &y0);
  cairo_matrix_transform_point(&m, &x1, &y1);
  return DstBox{x0 + dst.origin.x, y0 + dst.origin.y, x1 + dst.origin.x, y1 + dst.origin.y};
}

// Per-pixel transfer with nearest sampling; `op(dst, src)` gives the new pixel, or returns
// false to leave the pixel alone. Only for mappings without rotation.
template <class Op>
void LoopBlit(Dc& dst, const DstBox& box, const Source* src, Op op) {
  // The sorted edges give the area to visit, while the signed w and h below keep the direction for
  // sampling. With x0 = 50, x1 = 10 and a source 40 wide from 0, column 10 samples (10.5 - 50) /
  // -40 * 40 = 39.5, the last source column.
  double lx = std::min(box.x0, box.x1), rx = std::max(box.x0, box.x1);
  double ty = std::min(box.y0, box.y1), by = std::max(box.y0, box.y1);
  RECT area{static_cast<LONG>(std::lround(lx)), static_cast<LONG>(std::lround(ty)), static_cast<LONG>(std::lround(rx)),
            static_cast<LONG>(std::lround(by))};
  // Returning on an empty area also keeps w and h from being zero in the divisions below.
  if (area.left >= area.right || area.top >= area.bottom) return;
  double w = box.x1 - box.x0, h = box.y1 - box.y0;
  cairo_surface_flush(dst.surface);
  // Unscaled and unmirrored with whole-pixel offsets (the common case): no sampling arithmetic.
  std::vector<int> columns;
  bool straight = src && w == src->cx && h == src->cy && src->x == std::floor(src->x) &&
                  src->y == std::floor(src->y) && box.x0 == std::floor(box.x0) && box.y0 == std::floor(box.y0);
  // These rectangles alone bound the writes to the destination. They must not overlap either: op
  // runs once per rectangle, and an XOR run twice on a pixel would undo itself.
  for (const RECT& c : dst.ClipRects()) {
    RECT r;
    if (!IntersectRect(&r, &c, &area)) continue;
    if (straight) {
      // Destination column px reads source column px + ox. With the source at 5 and the box at 20,
      // ox is -15, so the limits become 15 and width + 15, and the inner loop needs no bounds
      // test.
      int ox = static_cast<int>(src->x - box.x0), oy = static_cast<int>(src->y - box.y0);
      int x0 = std::max<int>(r.left, -ox), x1 = std::min<int>(r.right, src->pixels.width - ox);
      int y0 = std::max<int>(r.top, -oy), y1 = std::min<int>(r.bottom, src->pixels.height - oy);
      for (int py = y0; py < y1; ++py) {
        uint32_t* d = Row(dst.target, py);
        const uint32_t* sr = Row(src->pixels, py + oy) + ox;
        for (int px = x0; px < x1; ++px) op(d[px], sr[px]);
      }
      continue;
    }
    // Without a source, op gets 0 as its second argument; PatBlt's inversions use only the
    // destination pixel.
    if (!src) {
      for (int py = r.top; py < r.bottom; ++py) {
        uint32_t* d = Row(dst.target, py);
        for (int px = r.left; px < r.right; ++px) op(d[px], 0u);
      }
      continue;
    }
    // The source column of each destination column, worked out once for all rows (-1: none).
    columns.resize(static_cast<size_t>(r.right - r.left));
    for (int px = r.left; px < r.right; ++px) {
      // Sampling at the pixel centre spreads an enlargement evenly: 2 source pixels over 4 columns
      // give 0.25, 0.75, 1.25 and 1.75, so columns 0, 0, 1, 1.
      int sx = static_cast<int>(std::floor(src->x + (px + 0.5 - box.x0) / w * src->cx));
      columns[static_cast<size_t>(px - r.left)] = sx < 0 || sx >= src->pixels.width ? -1 : sx;
    }
    for (int py = r.top; py < r.bottom; ++py) {
      int sy = static_cast<int>(std::floor(src->y + (py + 0.5 - box.y0) / h * src->cy));
      // Destination pixels whose sample falls outside the source keep their old value, here for
      // rows and through -1 for columns.
      if (sy < 0 || sy >= src->pixels.height) continue;
      uint32_t* d = Row(dst.target, py) + r.left;
      const uint32_t* s = Row(src->pixels, sy);
      for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i] >= 0) op(d[i], s[columns[i]]);
    }
  }
  // Tells Cairo that the pixels changed behind its back, so that it drops anything it has cached
  // from them.
  cairo_surface_mark_dirty(dst.surface);
}

// Paints the source rectangle over the destination rectangle through Cairo.
void CairoBlit(Dc& dst, int x, int y, int cx, int cy, cairo_surface_t* srcSurface, const Source& src,
               cairo_operator_t op, double alpha) {
  // The rectangle is given in logical units and the DC's own transform places it, so this also
  // works under a rotation. cx and cy must not be zero, because the pattern matrix divides by
  // them.
  dst.ApplyClip();
  dst.SetLogical();
  cairo_t* cr = dst.cr;
  cairo_save(cr);
  cairo_set_operator(cr, op);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_pattern_t* p = cairo_pattern_create_for_surface(srcSurface);
  cairo_matrix_t pm;
  // A pattern matrix goes from user space to source pixels, and the calls take effect last to
  // first. With x = 100, cx = 40, src.x = 10 and src.cx = 20, user 110 becomes 10, then 5, then
  // source pixel 15.
  cairo_matrix_init_translate(&pm, src.x, src.y);
  cairo_matrix_scale(&pm, src.cx / cx, src.cy / cy);
  cairo_matrix_translate(&pm, -x, -y);
  cairo_pattern_set_matrix(p, &pm);
  cairo_matrix_t um;
  cairo_get_matrix(cr, &um);
  // Compares sizes in device pixels and ignores the sign, so a plain mirror does not count as
  // scaling and stays sharp. Any rotation or shear term does count.
  bool scaled = std::fabs(std::fabs(src.cx) - std::fabs(cx * um.xx)) > 1e-9 ||
                std::fabs(std::fabs(src.cy) - std::fabs(cy * um.yy)) > 1e-9 || um.xy != 0 || um.yx != 0;
  bool smooth = scaled && dst.st.stretchMode == HALFTONE;
  cairo_pattern_set_filter(p, smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);  // also keeps pixman on its fast paths
  cairo_set_source(cr, p);
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y, cx, cy);
  if (alpha >= 1.0) {
    cairo_fill(cr);
  } else {
    // A fill takes no alpha argument, so the rectangle becomes a clip for the paint; cairo_restore
    // removes that clip again.
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
  }
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// A temporary copy when source and destination share memory (scrolling within one bitmap).
struct Detached {
  std::vector<uint32_t> pixels;
  cairo_surface_t* surface = nullptr;
  // The surface only points into `pixels`. The destructor body runs before the members are
  // destroyed, so the surface goes before its memory.
  ~Detached() {
    if (surface) cairo_surface_destroy(surface);
  }
};

// Picks the surface to read from: the DC's own, a copy when both sides start at the same pixel
// memory, or an RGB24 view of the source that makes Cairo ignore the top byte. `tmp` owns whatever
// is created here, so it must outlive the drawing.
cairo_surface_t* SourceSurface(Dc& dst, Source& src, bool withAlpha, Detached& tmp) {
  const PixelSurface& p = src.pixels;
  bool same = p.bits == dst.target.bits;
  if (!same && withAlpha) return src.surface;
  if (same) {
    tmp.pixels.resize(static_cast<size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y)
      std::memcpy(tmp.pixels.data() + static_cast<size_t>(y) * p.width, Row(p, y), static_cast<size_t>(p.width) * 4);
    tmp.surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(tmp.pixels.data()),
                                                      withAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, p.width,
                                                      p.height, p.width * 4);
    // Points the source at the copy as well, so that LoopBlit, which reads pixels and not
    // surfaces, gets the unchanged data.
    src.pixels = PixelSurface{reinterpret_cast<BYTE*>(tmp.pixels.data()), p.width, p.height, p.width * 4};
    return tmp.surface;
  }
  tmp.surface = cairo_image_surface_create_for_data(p.bits, CAIRO_FORMAT_RGB24, p.width, p.height, p.stride);
  return tmp.surface;
}

bool SourceIsUsable(Dc& src) { return src.Ready() && src.target.bits; }

}  // namespace

}  // namespace zplatform::gdi::detail

using namespace zplatform::gdi;
using namespace zplatform::gdi::detail;

// The three plain fills go through Cairo and work under any transform. The two inversions need the
// old pixel and go through LoopBlit, so they fail under a rotation, as does any other operation.
BOOL PatBlt(HDC dc, int x, int y, int cx, int cy, DWORD rop) {
  auto d = FindDcToDraw(dc);
  if (!d) return FALSE;
  rop &= ~(CAPTUREBLT | NOMIRRORBITMAP);
  if (rop == PATCOPY || rop == BLACKNESS || rop == WHITENESS) {
    d->BeginShape();
    if (rop == PATCOPY) {
      // With no brush, or none that can be set as a source, nothing is painted and the call still
      // succeeds.
      if (!d->st.brush || !SetBrushSource(*d, *d->st.brush)) return TRUE;
    } else {
      // Black and white read the same in either byte order.
      SetSourceColor(d->cr, rop == BLACKNESS ? 0 : 0xFFFFFF);
    }
    cairo_rectangle(d->cr, x, y, cx, cy);
    cairo_fill(d->cr);
    d->Touched();
    return TRUE;
  }
  if ((rop == DSTINVERT || rop == PATINVERT) && d->SimpleTransform()) {
    uint32_t pat = 0xFFFFFF;
    if (rop != DSTINVERT && d->st.brush) {
      COLORREF c = BrushColor(*d, *d->st.brush);
      pat = KeyPixel(c);
    }
    // The pattern has a zero top byte, so alpha is left alone, and a second identical call
    // restores the picture.
    LoopBlit(*d, MapDest(*d, x, y, cx, cy), nullptr, [pat](uint32_t& dp, uint32_t) { dp ^= pat; });
    d->Touched();
    return TRUE;
  }
  return FALSE;
}

BOOL StretchBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int x1, int y1, int cx1, int cy1, DWORD rop) {
  GDI_TRACE("StretchBlt(%p, %d, %d, %d, %d, %p, %d, %d, %d, %d, %08x)", dst, x, y, cx, cy, src, x1, y1, cx1, cy1, rop);
  rop &= ~(CAPTUREBLT | NOMIRRORBITMAP);
  // Handled before the source DC is looked up, because these operations use no source and `src`
  // may be null.
  if (rop == PATCOPY || rop == BLACKNESS || rop == WHITENESS || rop == DSTINVERT) return PatBlt(dst, x, y, cx, cy, rop);
  auto d = FindDcToDraw(dst);
  auto s = FindDc(src);
  // Zero sizes would end up as divisors in the mapping; negative ones are let through and mirror.
  if (!d || !s || !SourceIsUsable(*s) || cx == 0 || cy == 0 || cx1 == 0 || cy1 == 0) return FALSE;
  Source so;
  MapSource(*s, x1, y1, cx1, cy1, so);
  if (rop == SRCCOPY) {
    Detached tmp;
    // Asks for alpha so that a copied source keeps its top byte; the SOURCE operator then replaces
    // the destination instead of blending.
    cairo_surface_t* ss = SourceSurface(*d, so, true, tmp);
    CairoBlit(*d, x, y, cx, cy, ss, so, CAIRO_OPERATOR_SOURCE, 1.0);
    d->Touched();
    return TRUE;
  }
  if (!d->SimpleTransform()) {
    WarnOnce("StretchBlt: bitwise raster operations under a rotation are not offered");
    return FALSE;
  }
  DstBox box = MapDest(*d, x, y, cx, cy);
  switch (rop) {
    case SRCPAINT: LoopBlit(*d, box, &so, [](uint32_t& dp, uint32_t sp) { dp |= sp; }); break;
    case SRCAND: LoopBlit(*d, box, &so, [](uint32_t& dp, uint32_t sp) { dp &= sp; }); break;
    // XOR of two opaque alpha bytes gives 0, and inverting an opaque source does the same, so both
    // operations set the top byte again.
    case SRCINVERT: LoopBlit(*d, box, &so, [](uint32_t& dp, uint32_t sp) { dp = (dp ^ sp) | 0xFF000000u; }); break;
    case NOTSRCCOPY: LoopBlit(*d, box, &so, [](uint32_t& dp, uint32_t sp) { dp = ~sp | 0xFF000000u; }); break;
    default:
      WarnOnce("BitBlt: raster operation not offered");
      return FALSE;
  }
  d->Touched();
  return TRUE;
}

BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int x1, int y1, DWORD rop) {
  DWORD r = rop & ~(CAPTUREBLT | NOMIRRORBITMAP);
  if (r == PATCOPY || r == BLACKNESS || r == WHITENESS || r == DSTINVERT || r == PATINVERT)
    return PatBlt(dst, x, y, cx, cy, r);
  // The source takes the destination's size in logical units, so scaling arises only where the two
  // DCs map those units differently.
  return StretchBlt(dst, x, y, cx, cy, src, x1, y1, cx, cy, rop);
}

BOOL AlphaBlend(HDC dst, int x, int y, int cx, int cy, HDC src, int x1, int y1, int cx1, int cy1, BLENDFUNCTION blend) {
  GDI_TRACE("AlphaBlend(%p, %d, %d, %d, %d, %p, %d, %d, %d, %d, alpha %u, format %u)", dst, x, y, cx, cy, src, x1, y1,
        cx1, cy1, blend.SourceConstantAlpha, blend.AlphaFormat);
  auto d = FindDcToDraw(dst);
  auto s = FindDc(src);
  if (!d || !s || !SourceIsUsable(*s)) return FALSE;
  if (blend.BlendOp != AC_SRC_OVER || blend.BlendFlags != 0) return FALSE;
  if (cx < 0 || cy < 0 || cx1 < 0 || cy1 < 0) return FALSE;
  Source so;
  MapSource(*s, x1, y1, cx1, cy1, so);
  // Windows refuses a source rectangle that leaves the source.
  if (so.x < -1e-6 || so.y < -1e-6 || so.x + so.cx > so.pixels.width + 1e-6 || so.y + so.cy > so.pixels.height + 1e-6)
    return FALSE;
  // Comes after the bounds check, so a source rectangle outside the source fails even when nothing
  // would be drawn.
  if (cx == 0 || cy == 0 || cx1 == 0 || cy1 == 0 || blend.SourceConstantAlpha == 0) return TRUE;
  Detached tmp;
  bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
  cairo_surface_t* ss = SourceSurface(*d, so, perPixel, tmp);
  // With per-pixel alpha, Cairo expects colours already multiplied by alpha. Otherwise the source
  // counts as opaque and only the constant applies: 128 gives about 0.5.
  CairoBlit(*d, x, y, cx, cy, ss, so, CAIRO_OPERATOR_OVER, blend.SourceConstantAlpha / 255.0);
  d->Touched();
  return TRUE;
}

BOOL TransparentBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int x1, int y1, int cx1, int cy1, UINT key) {
  GDI_TRACE("TransparentBlt(%p, %d, %d, %d, %d, %p, %d, %d, %d, %d, key %06x)", dst, x, y, cx, cy, src, x1, y1, cx1, cy1,
        key);
  auto d = FindDcToDraw(dst);
  auto s = FindDc(src);
  if (!d || !s || !SourceIsUsable(*s) || cx <= 0 || cy <= 0 || cx1 <= 0 || cy1 <= 0) return FALSE;
  Source so;
  MapSource(*s, x1, y1, cx1, cy1, so);
  uint32_t k = KeyPixel(key);
  if (d->SimpleTransform()) {
    bool same = so.pixels.bits == d->target.bits;
    Detached tmp;
    // Only the side effect matters here: so.pixels now points into tmp, so reads do not see pixels
    // this loop has already written.
    if (same) SourceSurface(*d, so, true, tmp);
    LoopBlit(*d, MapDest(*d, x, y, cx, cy), &so, [k](uint32_t& dp, uint32_t sp) {
      if ((sp & 0xFFFFFFu) != k) dp = sp | 0xFF000000u;
    });
    d->Touched();
    return TRUE;
  }
  // Under a rotation: turn the key into transparency in a copy of the source rectangle.
  int ix = static_cast<int>(std::floor(so.x)), iy = static_cast<int>(std::floor(so.y));
  // Rounded outwards to cover partly used pixels: so.x = 2.3 with a width of 4 gives ix = 2 and iw
  // = 7 - 2 = 5, and local.x below becomes 0.3.
  int iw = static_cast<int>(std::ceil(so.x + so.cx)) - ix, ih = static_cast<int>(std::ceil(so.y + so.cy)) - iy;
  // Starts fully transparent, so parts of the rectangle outside the source draw nothing. Being a
  // separate copy, it also serves when both DCs share one bitmap.
  std::vector<uint32_t> copy(static_cast<size_t>(std::max(iw, 1)) * std::max(ih, 1), 0);
  for (int yy = 0; yy < ih; ++yy) {
    int sy = iy + yy;
    if (sy < 0 || sy >= so.pixels.height) continue;
    const uint32_t* row = Row(so.pixels, sy);
    for (int xx = 0; xx < iw; ++xx) {
      int sx = ix + xx;
      if (sx < 0 || sx >= so.pixels.width) continue;
      uint32_t p = row[sx];
      copy[static_cast<size_t>(yy) * iw + xx] = (p & 0xFFFFFFu) == k ? 0 : (p | 0xFF000000u);
    }
  }
  cairo_surface_t* cs = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(copy.data()),
                                                            CAIRO_FORMAT_ARGB32, iw, ih, iw * 4);
  Source local = so;
  local.x -= ix;
  local.y -= iy;
  CairoBlit(*d, x, y, cx, cy, cs, local, CAIRO_OPERATOR_OVER, 1.0);
  // The surface borrows the memory of `copy`, so it is released while that vector still exists.
  cairo_surface_destroy(cs);
  d->Touched();
  return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  auto d = FindDcToDraw(dc);
  if (!d) return CLR_INVALID;
  POINT p{x, y};
  LPtoDP(dc, &p, 1);
  int tx = p.x + d->origin.x, ty = p.y + d->origin.y;
  if (tx < 0 || ty < 0 || tx >= d->target.width || ty >= d->target.height) return CLR_INVALID;
  // A pixel outside the clip is refused just like one outside the surface, and nothing is written.
  if (!d->Effective().Contains(tx, ty)) return CLR_INVALID;
  cairo_surface_flush(d->surface);
  Row(d->target, ty)[tx] = 0xFF000000u | KeyPixel(color);
  cairo_surface_mark_dirty(d->surface);
  d->Touched();
  return color & 0xFFFFFF;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  auto d = FindDc(dc);
  if (!d) return CLR_INVALID;
  POINT p{x, y};
  LPtoDP(dc, &p, 1);
  int tx = p.x + d->origin.x, ty = p.y + d->origin.y;
  // Only the surface bounds count for reading; unlike SetPixel, the clip is not consulted.
  if (tx < 0 || ty < 0 || tx >= d->target.width || ty >= d->target.height) return CLR_INVALID;
  cairo_surface_flush(d->surface);
  uint32_t v = Row(d->target, ty)[tx];
  return RGB((v >> 16) & 255, (v >> 8) & 255, v & 255);
}

// --- the window layer's seam ---

void zplatform::gdi::ComposeSurface(const PixelSurface& dst, POINT pos, const PixelSurface& src, HRGN clip,
                                            const ComposeOptions& o) {
  // Copies src onto dst at pos, within both surfaces and the clip, which is in dst coordinates. A
  // colour key takes the hand-written loop, everything else goes through Cairo.
  if (!dst.bits || !src.bits || o.constantAlpha == 0) return;
  std::unique_lock<SurfaceLock> srcHold, dstHold;
  if (src.lock) srcHold = std::unique_lock<SurfaceLock>(*src.lock);
  // Surfaces that share a lock take it once. Both holds last until return, after the Cairo
  // surfaces are gone.
  if (dst.lock && dst.lock != src.lock) dstHold = std::unique_lock<SurfaceLock>(*dst.lock);
  RegionData area = RegionData::FromRect(std::max<LONG>(pos.x, 0), std::max<LONG>(pos.y, 0),
                                         std::min(pos.x + src.width, dst.width), std::min(pos.y + src.height, dst.height));
  if (clip) {
    auto r = Find<Region>(clip);
    if (r) area = Combine(area, r->data, RGN_AND);
  }
  if (area.Empty()) return;
  if (o.useColorKey) {
    uint32_t k = KeyPixel(o.colorKey);
    uint32_t ca = o.constantAlpha;
    for (const RECT& r : area.Rects()) {
      for (int y = r.top; y < r.bottom; ++y) {
        uint32_t* d = Row(dst, y);
        // Shifted by pos.x so that source and destination share the index x.
        const uint32_t* s = Row(src, y - pos.y) - pos.x;
        for (int x = r.left; x < r.right; ++x) {
          uint32_t sp = s[x];
          if ((sp & 0xFFFFFFu) == k) continue;
          if (!o.perPixelAlpha) sp |= 0xFF000000u;
          // Adding 127 rounds to the nearest: alpha 255 with a constant of 128 gives 128.
          uint32_t sa = ((sp >> 24) * ca + 127) / 255;
          if (sa == 255) {
            d[x] = sp;
            continue;
          }
          uint32_t dp = d[x], out = 0;
          for (int sh = 0; sh < 32; sh += 8) {
            // Source channels are taken as already multiplied by their alpha, so only the constant
            // scales them. With sa = 128, a source of 200 gives 100, a destination of 100 gives
            // 50, and the sum is 150. The loop covers the alpha byte too, and the minimum stops a
            // carry into the next channel.
            uint32_t sc = (((sp >> sh) & 255) * ca + 127) / 255;
            uint32_t dc = (dp >> sh) & 255;
            out |= std::min<uint32_t>(255, sc + (dc * (255 - sa) + 127) / 255) << sh;
          }
          d[x] = out;
        }
      }
    }
    return;
  }
  cairo_surface_t* ds = cairo_image_surface_create_for_data(dst.bits, CAIRO_FORMAT_ARGB32, dst.width, dst.height, dst.stride);
  cairo_surface_t* ss = cairo_image_surface_create_for_data(
      src.bits, o.perPixelAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, src.width, src.height, src.stride);
  cairo_t* cr = cairo_create(ds);
  for (const RECT& r : area.Rects()) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_clip(cr);
  cairo_set_source_surface(cr, ss, pos.x, pos.y);
  // A fully opaque source can replace the pixels without blending.
  if (!o.perPixelAlpha && o.constantAlpha == 255) {
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
  } else {
    cairo_paint_with_alpha(cr, o.constantAlpha / 255.0);
  }
  cairo_destroy(cr);
  cairo_surface_flush(ds);
  cairo_surface_destroy(ss);
  cairo_surface_destroy(ds);
}

void zplatform::gdi::FillSurface(const PixelSurface& s, const RECT& rect, COLORREF color) {
  // Cuts the rectangle to the surface: columns -5 to 20 on a surface 10 wide become 0 to 10.
  RECT r{std::max<LONG>(rect.left, 0), std::max<LONG>(rect.top, 0), std::min<LONG>(rect.right, s.width),
         std::min<LONG>(rect.bottom, s.height)};
  uint32_t px = 0xFF000000u | KeyPixel(color);
  for (int y = r.top; y < r.bottom; ++y) std::fill(Row(s, y) + r.left, Row(s, y) + r.right, px);
}

BOOL zplatform::gdi::SaveSurfacePng(const PixelSurface& s, const char* path) {
  if (!s.bits || !path) return FALSE;
  std::unique_lock<SurfaceLock> hold;
  if (s.lock) hold = std::unique_lock<SurfaceLock>(*s.lock);
  // Wraps the live pixels without copying them, so the lock stays held while the file is written.
  cairo_surface_t* cs = cairo_image_surface_create_for_data(s.bits, CAIRO_FORMAT_ARGB32, s.width, s.height, s.stride);
  cairo_status_t st = cairo_surface_write_to_png(cs, path);
  cairo_surface_destroy(cs);
  return st == CAIRO_STATUS_SUCCESS;
}
