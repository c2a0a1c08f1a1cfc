// Graphics.cpp: GDI+ drawing on an image's pixels or into a DC, over Cairo.
#include "platform/gdiplus/gdiplus_private.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include "platform/gdi/gdi_private.h"
#include "platform/gdiplus/GdiplusTrace_private.h"

namespace Gdiplus {

using namespace ::zplatform::gdiplus;

// Each drawing method brackets its Cairo calls with Begin() and End() on one of two kinds of
// target. For an image, frame, surface and cr are set, and the surface and context are owned here.
// For a DC, dc is set and cr is borrowed from it. After a failed constructor neither is set, and
// status_ makes the drawing methods return before they reach Begin().
struct Graphics::Target {
  // Drawing on an image: Cairo works on a premultiplied copy of the frame, taken back after each
  // call (only the pixels the call changed).
  detail::Frame* frame = nullptr;
  // Whether the frame's format stores alpha. TakeBackDrawn() uses it to choose between a
  // straight-alpha pixel and a forced opaque one.
  bool alpha = false;
  // The surface draws straight into work, so that vector must keep its address while the surface
  // lives. before is the copy taken in Begin() that End() compares against.
  std::vector<uint32_t> work, before;
  std::shared_ptr<zplatform::gdi::detail::Dc> dc;
  cairo_surface_t* surface = nullptr;  // owned when drawing on an image
  cairo_t* cr = nullptr;

  ~Target() {
    // A DC's context belongs to the DC, so only one created for an image is destroyed.
    if (frame && cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
  }
  // Ready for one drawing call: a fresh state with the DC's clip and mapping applied.
  cairo_t* Begin() {
    if (dc) {
      dc->OwnPixels();  // a shared picture in the DC is copied before the first write
      // Fetched again after OwnPixels() on each call instead of relying on the pointer the
      // constructor stored.
      cr = dc->cr;
      dc->ApplyClip();
      dc->SetLogical();
    }
    if (frame) {
      detail::Premultiplied(*frame, work);  // same size: the surface's memory stays
      before = work;
      // The pixels were rewritten without Cairo's knowledge, so it must be told to drop anything
      // it cached about them.
      cairo_surface_mark_dirty(surface);
    }
    // Paired with the restore in End(): an operator, clip, transform or source set by one call
    // does not leak into the next.
    cairo_save(cr);
    return cr;
  }
  void End() {
    cairo_restore(cr);
    // Cairo may still hold drawing back, so it is flushed before the pixels are compared or the DC
    // is notified.
    cairo_surface_flush(cairo_get_target(cr));
    if (frame) detail::TakeBackDrawn(work, before, alpha, *frame);
    if (dc) dc->Touched();
  }
};

namespace {

// A Cairo surface over premultiplied pixels of a frame's size.
cairo_surface_t* PixelsSurface(std::vector<uint32_t>& pixels, const detail::Frame& f) {
  // Cairo borrows this memory without copying it. The vector must not be resized or destroyed
  // before the surface, and its rows are packed at four bytes per pixel.
  return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32,
                                             f.width, f.height, f.width * 4);
}

// Cairo expects straight components from 0 to 1 here and premultiplies them itself, so the colour
// must not be premultiplied first.
void SetColor(cairo_t* cr, const Color& c) {
  cairo_set_source_rgba(cr, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0, c.GetA() / 255.0);
}

cairo_filter_t Filter(InterpolationMode m) {
  switch (m) {
    case InterpolationModeNearestNeighbor: return CAIRO_FILTER_NEAREST;
    case InterpolationModeHighQuality:
    case InterpolationModeHighQualityBilinear:
    case InterpolationModeHighQualityBicubic:
    case InterpolationModeBicubic: return CAIRO_FILTER_BEST;
    // Takes the remaining modes, among them the default and plain bilinear.
    default: return CAIRO_FILTER_GOOD;
  }
}

}  // namespace

Graphics::Graphics(Image* image) : target_(std::make_unique<Target>()) {
  GDIPLUS_TRACE("Graphics(image %p)", static_cast<void*>(image));
  if (!image || !image->Data() || image->Data()->frames.empty()) {
    status_ = InvalidParameter;
    return;
  }
  // Binds the frame that is active now; a later SelectActiveFrame() does not redirect this object.
  // The pointer leads into the image's data, so the image must outlive the drawing done here.
  target_->frame = &image->Data()->Current();
  target_->alpha = detail::HasAlpha(image->Data()->format);
  // Gives work its final size before the surface takes its address. Begin() refills it at the same
  // size.
  detail::Premultiplied(*target_->frame, target_->work);
  target_->surface = PixelsSurface(target_->work, *target_->frame);
  target_->cr = cairo_create(target_->surface);
}

Graphics::Graphics(HDC dc) : target_(std::make_unique<Target>()) {
  GDIPLUS_TRACE("Graphics(HDC %p)", static_cast<void*>(dc));
  // The shared pointer keeps the Dc object alive for as long as this Graphics holds it.
  target_->dc = zplatform::gdi::detail::FindDc(dc);
  if (!target_->dc) {
    status_ = InvalidParameter;
    return;
  }
  target_->cr = target_->dc->cr;
}

// Defined here because unique_ptr needs the complete Target type to delete it.
Graphics::~Graphics() = default;

Status Graphics::SetInterpolationMode(InterpolationMode mode) {
  if (mode < InterpolationModeDefault || mode > InterpolationModeHighQualityBicubic) return InvalidParameter;
  interpolation_ = mode;
  return Ok;
}

Status Graphics::SetSmoothingMode(SmoothingMode mode) {
  if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias) return InvalidParameter;
  smoothing_ = mode;
  return Ok;
}

Status Graphics::Clear(const Color& color) {
  GDIPLUS_TRACE("Graphics::Clear(%08x)", color.GetValue());
  if (status_ != Ok) return status_;
  cairo_t* cr = target_->Begin();
  // SOURCE replaces pixels instead of blending, so clearing an alpha image with a transparent
  // colour really empties it. The default operator would leave the old picture in place.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  SetColor(cr, color);
  cairo_paint(cr);
  target_->End();
  return Ok;
}

Status Graphics::FillRectangle(const Brush* brush, INT x, INT y, INT w, INT h) {
  GDIPLUS_TRACE("Graphics::FillRectangle(%d, %d, %d x %d)", x, y, w, h);
  if (status_ != Ok) return status_;
  // A zero width or height passes, draws nothing and returns Ok, unlike in FillEllipse().
  if (!brush || w < 0 || h < 0) return InvalidParameter;
  cairo_t* cr = target_->Begin();
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  SetColor(cr, brush->GetColorValue());
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  target_->End();
  return Ok;
}

Status Graphics::FillEllipse(const Brush* brush, INT x, INT y, INT w, INT h) {
  GDIPLUS_TRACE("Graphics::FillEllipse(%d, %d, %d x %d)", x, y, w, h);
  if (status_ != Ok) return status_;
  // Zero sizes are refused because scaling by w / 2 or h / 2 would give a matrix without an
  // inverse, and that puts a Cairo context into a lasting error state.
  if (!brush || w <= 0 || h <= 0) return InvalidParameter;
  cairo_t* cr = target_->Begin();
  bool smooth = smoothing_ == SmoothingModeAntiAlias || smoothing_ == SmoothingModeHighQuality;
  cairo_set_antialias(cr, smooth ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  SetColor(cr, brush->GetColorValue());
  // Maps a unit circle onto the box. With x = 10 and w = 20 the centre moves to 20 and the radius
  // becomes 10, so the ellipse spans 10 to 30.
  cairo_translate(cr, x + w / 2.0, y + h / 2.0);
  cairo_scale(cr, w / 2.0, h / 2.0);
  cairo_arc(cr, 0, 0, 1, 0, 6.283185307179586);
  cairo_fill(cr);
  target_->End();
  return Ok;
}

// Draws the whole active frame at one destination unit per source pixel. The frame is checked here
// too, because its size is read before the full overload runs.
Status Graphics::DrawImage(Image* image, INT x, INT y) {
  if (!image || !image->Data() || image->Data()->frames.empty()) return InvalidParameter;
  const auto& f = image->Data()->Current();
  return DrawImage(image, Rect(x, y, f.width, f.height), 0, 0, f.width, f.height, UnitPixel, nullptr);
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT w, INT h) {
  if (!image || !image->Data() || image->Data()->frames.empty()) return InvalidParameter;
  const auto& f = image->Data()->Current();
  return DrawImage(image, Rect(x, y, w, h), 0, 0, f.width, f.height, UnitPixel, nullptr);
}

Status Graphics::DrawImage(Image* image, const Rect& dest, INT sx, INT sy, INT sw, INT sh, Unit unit,
                           const ImageAttributes* attributes) {
  GDIPLUS_TRACE("Graphics::DrawImage(%p to %d, %d, %d x %d from %d, %d, %d x %d%s)", static_cast<void*>(image), dest.X,
                dest.Y, dest.Width, dest.Height, sx, sy, sw, sh, attributes && attributes->keyed_ ? ", keyed" : "");
  if (status_ != Ok) return status_;
  if (!image || !image->Data() || image->Data()->frames.empty() || (unit != UnitPixel && unit != UnitWorld))
    return InvalidParameter;
  // An empty rectangle counts as success, and this test also protects the divisions below.
  // Negative sizes pass, and a negative destination width mirrors the picture.
  if (dest.Width == 0 || dest.Height == 0 || sw == 0 || sh == 0) return Ok;
  detail::Frame& src = image->Data()->Current();
  detail::Frame keyed;
  detail::Frame* use = &src;
  if (attributes && attributes->keyed_) {
    // Pixels whose colour lies inside the key range become transparent in a copy.
    keyed = src;
    const Color& lo = attributes->low_;
    const Color& hi = attributes->high_;
    for (auto& p : keyed.pixels) {
      BYTE r = static_cast<BYTE>(p >> 16), g = static_cast<BYTE>(p >> 8), b = static_cast<BYTE>(p);
      // Both bounds are inclusive, all three channels must match, and alpha is ignored. With a
      // range of (250, 0, 250) to (255, 5, 255), the colour (255, 0, 255) is cleared and (255, 6,
      // 255) stays.
      if (r >= lo.GetR() && r <= hi.GetR() && g >= lo.GetG() && g <= hi.GetG() && b >= lo.GetB() && b <= hi.GetB())
        p = 0;
    }
    use = &keyed;
  }
  // Holds the pixels behind ss, so it must outlive that surface. As the copy is made before
  // Begin(), an image drawn onto itself is read as it was before this call.
  std::vector<uint32_t> premultiplied;
  detail::Premultiplied(*use, premultiplied);
  cairo_surface_t* ss = PixelsSurface(premultiplied, *use);
  cairo_t* cr = target_->Begin();
  cairo_pattern_t* p = cairo_pattern_create_for_surface(ss);
  cairo_matrix_t m;
  // A pattern matrix maps destination to source, and the step added last is applied first. For a
  // source at 10, 20 wide, drawn at 100, 40 wide, x = 120 becomes 20, then 10, then 20: the middle
  // of the source.
  cairo_matrix_init_translate(&m, sx, sy);
  cairo_matrix_scale(&m, static_cast<double>(sw) / dest.Width, static_cast<double>(sh) / dest.Height);
  cairo_matrix_translate(&m, -dest.X, -dest.Y);
  cairo_pattern_set_matrix(p, &m);
  cairo_pattern_set_filter(p, Filter(interpolation_));
  // Beyond the image its edge pixels repeat, so filtering at the border does not fade into
  // transparency.
  cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
  cairo_set_source(cr, p);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_rectangle(cr, dest.X, dest.Y, dest.Width, dest.Height);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  target_->End();
  // Released after End(), whose restore drops the context's reference to the pattern that uses
  // this surface.
  cairo_surface_destroy(ss);
  return Ok;
}

Status Graphics::DrawString(const WCHAR* string, INT length, const Font* font, const RectF& rect,
                            const StringFormat* format, const Brush* brush) {
  GDIPLUS_TRACE("Graphics::DrawString(%.1f, %.1f, %.1f x %.1f)", rect.X, rect.Y, rect.Width, rect.Height);
  if (status_ != Ok) return status_;
  if (!brush) return InvalidParameter;
  // A rectangle with no width or no height serves only for placement and does not clip. A null
  // format clips like one without the no-clip flag.
  const bool clips = rect.Width > 0 && rect.Height > 0 &&
                     (format == nullptr || (format->GetFormatFlags() & StringFormatFlagsNoClip) == 0);
  // Begin() and End() run inside the callback, so the target stays untouched if the layout step
  // returns without calling it.
  return detail::LayOutText(string, length, font, rect, format, [&](PangoLayout* layout, const detail::TextPlacement& place) {
    cairo_t* cr = target_->Begin();
    if (clips) {
      cairo_rectangle(cr, rect.X, rect.Y, rect.Width, rect.Height);
      cairo_clip(cr);
    }
    const Color c = brush->GetColorValue();
    cairo_set_source_rgba(cr, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0, c.GetA() / 255.0);
    // Pango draws the layout with its top left corner at the current point.
    cairo_move_to(cr, place.x, place.y);
    pango_cairo_show_layout(cr, layout);
    target_->End();
  });
}

Status Graphics::MeasureString(const WCHAR* string, INT length, const Font* font, const RectF& rect,
                               const StringFormat* format, RectF* box) {
  if (status_ != Ok) return status_;
  if (!box) return InvalidParameter;
  // Uses the same layout routine as DrawString(), so both work from the same placement. Nothing is
  // drawn, and box is written only when the callback runs.
  return detail::LayOutText(string, length, font, rect, format, [&](PangoLayout*, const detail::TextPlacement& place) { *box = place.box; });
}

}  // namespace Gdiplus
