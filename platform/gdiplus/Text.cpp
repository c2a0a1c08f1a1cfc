// Text.cpp: GDI+ fonts and the text layout of string formats, by the GDI substitute's font
// back-end.
#include "platform/gdiplus/gdiplus_private.h"

#include <pango/pangocairo.h>

#include <functional>

#include "platform/gdi/gdi_private.h"

namespace Gdiplus {

// Checks a font's parameters and places a string within a rectangle for GDI+ drawing and
// measuring. The constructor keeps even bad arguments and records the failure in status_;
// LayOutText refuses a font whose last status is not Ok. LayOutText turns the font into a
// TextStyle, sets wrapping and alignment on the Pango layout, measures it and then hands layout
// and placement to `use`. The layout is only used inside that callback.
Font::Font(const WCHAR* familyName, REAL emSize, INT style, Unit unit)
    : family_(familyName ? familyName : L""), size_(emSize), style_(style), unit_(unit) {
  const bool knownUnit = unit == UnitWorld || unit == UnitPixel || unit == UnitPoint;
  // Written as a negated comparison so that a NaN size is refused too.
  if (!familyName || !(emSize > 0) || !knownUnit) status_ = InvalidParameter;
}

namespace {

// With start 10, room 100 and size 40, centre gives 40 and far gives 70. Text larger than the room
// starts before it: size 120 centred gives 0.
double Aligned(StringAlignment a, double start, double room, double size) {
  switch (a) {
    case StringAlignmentCenter: return start + (room - size) / 2;
    case StringAlignmentFar: return start + room - size;
    default: return start;
  }
}

}  // namespace

}  // namespace Gdiplus

namespace zplatform::gdiplus::detail {

using namespace Gdiplus;

Status LayOutText(const WCHAR* string, INT length, const Font* font, const RectF& rect, const StringFormat* format,
                  const std::function<void(PangoLayout*, const TextPlacement&)>& use) {
  if (!string || !font || font->GetLastStatus() != Ok || length < -1) return InvalidParameter;
  // An explicit length copies exactly that many characters, embedded nulls included; -1 reads up
  // to the terminator.
  const std::wstring text = length < 0 ? std::wstring(string) : std::wstring(string, static_cast<size_t>(length));
  const StringFormat plain;
  const StringFormat& f = format ? *format : plain;
  zplatform::gdi::detail::TextStyle style;
  style.face = font->GetFamilyName();
  style.emPixels = font->GetEmPixels();
  style.bold = (font->GetStyle() & FontStyleBold) != 0;
  style.italic = (font->GetStyle() & FontStyleItalic) != 0;
  style.underline = (font->GetStyle() & FontStyleUnderline) != 0;
  style.strike = (font->GetStyle() & FontStyleStrikeout) != 0;
  zplatform::gdi::detail::WithTextLayout(style, text, [&](PangoLayout* layout) {
    // A width of zero or less sets no limit; centred text then straddles rect.X.
    const bool wraps = rect.Width > 0 && (f.GetFormatFlags() & StringFormatFlagsNoWrap) == 0;
    if (wraps) {
      pango_layout_set_width(layout, static_cast<int>(rect.Width * PANGO_SCALE));
      pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    // Lines of several are aligned among themselves as the whole is in the rectangle.
    static const PangoAlignment kAlign[] = {PANGO_ALIGN_LEFT, PANGO_ALIGN_CENTER, PANGO_ALIGN_RIGHT};
    pango_layout_set_alignment(layout, kAlign[f.GetAlignment()]);
    PangoRectangle logical;
    // Measured after width and alignment are set, since both change the extents.
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    TextPlacement place;
    // A wrapped layout is as wide as the rectangle and aligns within it by itself.
    place.x = wraps ? rect.X : Aligned(f.GetAlignment(), rect.X, rect.Width, logical.width) - logical.x;
    place.y = Aligned(f.GetLineAlignment(), rect.Y, rect.Height, logical.height) - logical.y;
    place.box = RectF(static_cast<REAL>(place.x + logical.x), static_cast<REAL>(place.y + logical.y),
                      static_cast<REAL>(logical.width), static_cast<REAL>(logical.height));
    use(layout, place);
  });
  return Ok;
}

}  // namespace zplatform::gdiplus::detail
