// Text.cpp: fonts from LOGFONT, text output, DrawText's layout rules and text metrics, over
// Pango. Face names of the Windows world map to installed metric-compatible faces.
#include "platform/gdi/gdi_private.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwctype>
#include <memory>
#include <mutex>

#include "platform/base/CString.h"

namespace zplatform::gdi::detail {

// Turns a DC's LOGFONT into a Pango font with pixel metrics, then measures, wraps, shortens and
// draws text with it. FaceOf builds the FontFace the first time a font is used, and Layout wraps
// one piece of text in that face; the measuring calls read its extents and Render paints it
// through the DC's cairo context. DrawTextW first splits its text into lines, makes one Layout for
// each and shortens those that need it, then either reports the size or draws. Font maps, contexts
// and layouts are shared or touched by several threads, so Pango work runs under the recursive
// lock from TextLock.
struct FontFace {
  // Owned and freed by the destructor, so a FontFace is handed around by shared_ptr and must not
  // be copied.
  PangoFontDescription* desc = nullptr;
  bool underline = false;
  bool strike = false;
  bool antialias = true;
  double escapement = 0;  // radians, counter-clockwise
  // Whole pixels, rounded from Pango units. The height is the sum of the rounded ascent and
  // descent, so the three always agree.
  int ascent = 0, descent = 0, height = 0, em = 0, aveWidth = 0, maxWidth = 0;
  int dotsWidth = -1;  // of an ellipsis's "..." without extra character spacing; under the text lock
  ~FontFace() {
    if (desc) pango_font_description_free(desc);
  }
};

namespace {

using zplatform::base::WideToUtf8;

// Compares without regard to case. Null means the table has no entry, and the callers then pass
// the requested name itself to Pango.
const char* MapFace(const std::wstring& face) {
  struct Map { const wchar_t* from; const char* to; };
  // The sans faces the skins name all take the Arial-compatible face; the rest is fontconfig's.
  static const Map kMap[] = {
      {L"MS Shell Dlg", "Liberation Sans"}, {L"Tahoma", "Liberation Sans"}, {L"Arial", "Liberation Sans"},
      {L"System", "Liberation Sans"}, {L"", "Liberation Sans"}};
  for (const auto& m : kMap)
    if (zplatform::base::CompareNoCase(face.c_str(), m.from) == 0) return m.to;
  return nullptr;
}

// Pango 1.50 over fontconfig 2.14 corrupts memory when threads lay out text at the same time,
// even with a font map each. So all text work holds this lock, and one font map with its two
// contexts (plain and smoothed) serves every thread: nothing is kept per thread. Never
// destroyed, as threads may still draw while the process exits.
std::recursive_mutex& TextLock() {
  // Recursive because the holders nest: a Layout holds the lock while its constructor calls
  // FaceOf, which takes it again.
  static auto* lock = new std::recursive_mutex;
  return *lock;
}

// The caller holds TextLock.
PangoContext* Context(bool antialias) {
  static PangoContext* contexts[2] = {nullptr, nullptr};
  // A reference to the array slot, so the assignment below stores the new context for later calls.
  PangoContext*& c = contexts[antialias ? 1 : 0];
  if (!c) {
    // Made once, with the first context; the second context is created from the same map.
    static PangoFontMap* map = pango_cairo_font_map_new();
    c = pango_font_map_create_context(map);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(c, o);
    cairo_font_options_destroy(o);
  }
  return c;
}

// Runs once per font, from FaceOf and under the text lock. It measures the face at a large probe
// size to learn its proportions, sets the real size from lfHeight, then measures again.
void BuildFace(Font& f) {
  auto face = std::make_shared<FontFace>();
  const LOGFONTW& lf = f.lf;
  std::wstring name(lf.lfFaceName);
  const char* mapped = MapFace(name);
  std::string family = mapped ? mapped : WideToUtf8(name);
  face->desc = pango_font_description_new();
  pango_font_description_set_family(face->desc, family.c_str());
  // FW_DONTCARE becomes the normal weight; other values are held within 100 to 1000 before the
  // cast to Pango's weight.
  int weight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp<int>(lf.lfWeight, 100, 1000);
  pango_font_description_set_weight(face->desc, static_cast<PangoWeight>(weight));
  pango_font_description_set_style(face->desc, lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  face->underline = lf.lfUnderline != 0;
  face->strike = lf.lfStrikeOut != 0;
  face->antialias = lf.lfQuality != NONANTIALIASED_QUALITY;
  // lfEscapement counts tenths of a degree: 900 is 90 degrees and gives pi / 2.
  face->escapement = lf.lfEscapement * M_PI / 1800.0;
  // Negative heights are the em size; positive ones the cell (ascent + descent).
  const int probe = 1000;
  // At 1000 pixels per em, rounding and hinting hardly disturb the ratio of cell height to em.
  pango_font_description_set_absolute_size(face->desc, probe * PANGO_SCALE);
  PangoFontMetrics* pm = pango_context_get_metrics(Context(true), face->desc, nullptr);
  double cellPerEm = (pango_font_metrics_get_ascent(pm) + pango_font_metrics_get_descent(pm)) /
                     static_cast<double>(PANGO_SCALE) / probe;
  pango_font_metrics_unref(pm);
  // Keeps the divisions below away from zero when the font reports no height.
  if (cellPerEm <= 0) cellPerEm = 1.15;
  double em;
  // With a ratio of 1.15, lfHeight -20 gives an em of 20, while +20 gives 20 / 1.15, about 17.4.
  // Zero asks for a cell of 16 pixels.
  if (lf.lfHeight < 0) em = -static_cast<double>(lf.lfHeight);
  else if (lf.lfHeight > 0) em = lf.lfHeight / cellPerEm;
  else em = 16 / cellPerEm;
  face->em = static_cast<int>(std::lround(em));
  // The size set here keeps the fraction; only the stored em is rounded. It never falls below one
  // pixel.
  pango_font_description_set_absolute_size(face->desc, std::max(1.0, em) * PANGO_SCALE);
  // Measured afresh at the final size rather than scaled from the probe, so the numbers include
  // the hinting of that size.
  pm = pango_context_get_metrics(Context(true), face->desc, nullptr);
  face->ascent = static_cast<int>(std::lround(pango_font_metrics_get_ascent(pm) / double(PANGO_SCALE)));
  face->descent = static_cast<int>(std::lround(pango_font_metrics_get_descent(pm) / double(PANGO_SCALE)));
  face->aveWidth = static_cast<int>(std::lround(pango_font_metrics_get_approximate_char_width(pm) / double(PANGO_SCALE)));
  // An estimate, twice the width of a digit, not a search for the widest glyph.
  face->maxWidth = static_cast<int>(std::lround(pango_font_metrics_get_approximate_digit_width(pm) / double(PANGO_SCALE) * 2));
  pango_font_metrics_unref(pm);
  face->height = face->ascent + face->descent;
  // Stored last, when every field is filled in.
  f.face = face;
}

// Returns the face of the DC's current font. The reference stays good as long as the font object
// lives, since call_once keeps the face from being replaced.
FontFace& FaceOf(Dc& d) {
  Font& f = *d.st.font;
  // Taken before call_once, so each thread takes the two in the same order. The other way round, a
  // thread building a face could wait for the lock while its holder waits for that build.
  std::lock_guard<std::recursive_mutex> hold(TextLock());
  std::call_once(f.faceOnce, [&] { BuildFace(f); });
  return *f.face;
}

}  // namespace

// The layout exists only while `use` runs and is released right after, so the callback must not
// keep the bare pointer. The callback may measure or draw other text on the same thread, because
// the lock is recursive.
void WithTextLayout(const TextStyle& style, const std::wstring& text, const std::function<void(PangoLayout*)>& use) {
  std::lock_guard<std::recursive_mutex> hold(TextLock());
  const char* mapped = MapFace(style.face);
  const std::string family = mapped ? mapped : WideToUtf8(style.face);
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, family.c_str());
  pango_font_description_set_weight(desc, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(desc, style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(desc, std::max(1.0, style.emPixels) * PANGO_SCALE);
  PangoLayout* layout = pango_layout_new(Context(true));
  pango_layout_set_font_description(layout, desc);
  const std::string utf8 = WideToUtf8(text);
  pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
  if (style.underline || style.strike) {
    PangoAttrList* attrs = pango_attr_list_new();
    if (style.underline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (style.strike) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(layout, attrs);
    // The layout holds its own reference to the list, so this one can go.
    pango_attr_list_unref(attrs);
  }
  use(layout);
  g_object_unref(layout);
  pango_font_description_free(desc);
}

namespace {

// A layout of one line (or a wrapped block when width > 0) in the DC's font.
// Holds the text lock for its whole life, so everything done with the layout is serialised.
struct Layout {
  // Taken before the constructor's body and released after the destructor's, so both creating and
  // freeing the Pango layout are covered. A Layout must therefore be destroyed on the thread that
  // made it.
  std::lock_guard<std::recursive_mutex> hold{TextLock()};
  PangoLayout* layout = nullptr;
  explicit Layout(Dc& d, const std::wstring& text, int underlineAt = -1) {
    const FontFace& face = FaceOf(d);
    layout = pango_layout_new(Context(face.antialias));
    pango_layout_set_font_description(layout, face.desc);
    std::string utf8 = WideToUtf8(text);
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    PangoAttrList* attrs = pango_attr_list_new();
    if (face.underline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (face.strike) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    // The DC's extra spacing is in pixels and Pango wants its own units. As it is part of the
    // layout, measured widths include it.
    if (d.st.charExtra) pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(d.st.charExtra * PANGO_SCALE));
    // The index counts characters of `text`, but Pango attributes count UTF-8 bytes. With one
    // two-byte letter in front, index 1 of an ASCII letter becomes bytes 2 to 3.
    if (underlineAt >= 0 && underlineAt < static_cast<int>(text.size())) {
      PangoAttribute* u = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
      u->start_index = static_cast<guint>(WideToUtf8(text.substr(0, static_cast<size_t>(underlineAt))).size());
      u->end_index = u->start_index + static_cast<guint>(WideToUtf8(text.substr(static_cast<size_t>(underlineAt), 1)).size());
      pango_attr_list_insert(attrs, u);
    }
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
  }
  ~Layout() { g_object_unref(layout); }
  Layout(const Layout&) = delete;
  Layout& operator=(const Layout&) = delete;
  int Width() const {
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    return logical.width;
  }
};

// Each call shapes the text anew, so loops that call this pay for a layout per step.
int TextWidth(Dc& d, const std::wstring& s) { return s.empty() ? 0 : Layout(d, s).Width(); }

// Draws (or records into the path) a layout whose cell's top-left is at logical (x, y).
void Render(Dc& d, Layout& l, double x, double y) {
  const FontFace& face = FaceOf(d);
  cairo_t* cr = d.cr;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // A mirrored DC places the text's cell mirrored, running right to left, but draws its glyphs
  // as they read.
  if (d.st.layout & LAYOUT_RTL) {
    // Shifting by the width and then flipping maps 0 to the width and the width to 0. The text
    // keeps its cell, and the flip undoes the DC's own mirroring for the glyphs.
    cairo_translate(cr, l.Width(), 0);
    cairo_scale(cr, -1, 1);
  }
  // Cairo's positive angles turn clockwise when y grows downwards, hence the minus sign.
  if (face.escapement != 0) cairo_rotate(cr, -face.escapement);
  // Pango places the line's logical top at y; GDI's cell top is ascent above the baseline.
  double baseline = pango_layout_get_baseline(l.layout) / double(PANGO_SCALE);
  // Puts the baseline exactly face.ascent below y, also when the line's own baseline differs. With
  // an ascent of 15 and a baseline of 14.5 the layout moves down by 0.5.
  cairo_move_to(cr, 0, face.ascent - baseline);
  // While a path is recorded the outlines are only appended and nothing is painted. The current
  // path is not part of what cairo_save keeps, so it outlives the restore.
  if (d.Recording()) {
    pango_cairo_layout_path(cr, l.layout);
    cairo_restore(cr);
    return;
  }
  cairo_set_antialias(cr, face.antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  SetSourceColor(cr, d.st.textColor);
  pango_cairo_show_layout(cr, l.layout);
  cairo_restore(cr);
}

void FillBk(Dc& d, double l, double t, double w, double h) {
  // The new path below would discard the path being recorded.
  if (d.Recording()) return;
  cairo_save(d.cr);
  cairo_new_path(d.cr);
  SetSourceColor(d.cr, d.st.bkColor);
  cairo_rectangle(d.cr, l, t, w, h);
  cairo_fill(d.cr);
  cairo_restore(d.cr);
}

// Null gives an empty string, and a negative count reads up to the terminator. Otherwise exactly
// `count` characters are copied, embedded zeros included.
std::wstring TakeText(LPCWSTR text, int count) {
  if (!text) return {};
  if (count < 0) return std::wstring(text);
  return std::wstring(text, static_cast<size_t>(count));
}

// --- DrawText's line rules ---

struct Line {
  std::wstring text;
  int underline = -1;  // index of the prefixed character
};

// Removes the '&' marks and reports which character of the result to underline, or -1. "&File &&
// &Edit" becomes "File & Edit" with index 7: a doubled mark yields one '&', and the last prefix
// wins.
std::wstring StripPrefix(const std::wstring& in, UINT fmt, int& underline) {
  underline = -1;
  if (fmt & DT_NOPREFIX) return in;
  std::wstring out;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == L'&' && i + 1 < in.size()) {
      ++i;
      if (in[i] != L'&' && !(fmt & DT_HIDEPREFIX)) underline = static_cast<int>(out.size());
    } else if (in[i] == L'&') {
      // A lone '&' at the very end marks nothing and is dropped.
      continue;
    }
    out += in[i];
  }
  return out;
}

std::wstring ExpandTabs(const std::wstring& in) {
  std::wstring out;
  for (wchar_t c : in) {
    if (c != L'\t') {
      out += c;
      continue;
    }
    // The column counts from the last line break, with stops every 8 characters. After "ab" a tab
    // adds 6 spaces; at column 8 it adds a full 8.
    size_t col = out.size() - (out.rfind(L'\n') == std::wstring::npos ? 0 : out.rfind(L'\n') + 1);
    out.append(8 - col % 8, L' ');
  }
  return out;
}

// Greedy word wrap at `width`; long words break by character only for DT_EDITCONTROL.
void WrapParagraph(Dc& d, const std::wstring& para, int width, UINT fmt, std::vector<Line>& out) {
  // An empty paragraph still yields a line, so blank lines keep their height.
  if (para.empty()) {
    out.push_back({});
    return;
  }
  std::vector<std::wstring> tokens;  // each word with its trailing spaces
  // Every pass takes at least one character; leading spaces form a token of their own.
  for (size_t i = 0; i < para.size();) {
    size_t j = i;
    while (j < para.size() && para[j] != L' ') ++j;
    while (j < para.size() && para[j] == L' ') ++j;
    tokens.push_back(para.substr(i, j - i));
    i = j;
  }
  // Spaces at the end of a line do not count towards its width, so they cannot push a word down.
  auto trimmed = [](std::wstring s) {
    while (!s.empty() && s.back() == L' ') s.pop_back();
    return s;
  };
  std::wstring line;
  for (size_t t = 0; t < tokens.size(); ++t) {
    std::wstring candidate = line + tokens[t];
    // An empty line accepts any word, even one that is too wide. This is also what lets the retry
    // below come to an end.
    if (TextWidth(d, trimmed(candidate)) <= width || line.empty()) {
      if (line.empty() && TextWidth(d, trimmed(tokens[t])) > width && (fmt & DT_EDITCONTROL)) {
        // Break the long word where it stops fitting.
        std::wstring w = tokens[t];
        while (!w.empty()) {
          // Starts at one character, so each round shortens the word even when a single character
          // exceeds the width.
          size_t n = 1;
          while (n < w.size() && TextWidth(d, trimmed(w.substr(0, n + 1))) <= width) ++n;
          if (n == w.size()) {
            // The remainder stays open as the current line, and the following words may join it.
            line = w;
            break;
          }
          out.push_back({w.substr(0, n)});
          w = w.substr(n);
        }
        continue;
      }
      line = candidate;
    } else {
      out.push_back({trimmed(line)});
      line.clear();
      // Takes the same word again, now for an empty line. The first word never gets here, as the
      // line is empty then, so t cannot go below zero.
      --t;
    }
  }
  out.push_back({trimmed(line)});
}

// Shortens `s` to `width` with "..." at the end (DT_END_ELLIPSIS, DT_WORD_ELLIPSIS) or before
// the last path element (DT_PATH_ELLIPSIS). Returns s unchanged when it fits.
// `whole`, when given, is a layout of s already made by the caller; `fitted`, when given,
// receives a layout of the result when one was made on the way.
std::wstring Ellipsize(Dc& d, const std::wstring& s, int width, UINT fmt, Layout* whole = nullptr,
                       std::unique_ptr<Layout>* fitted = nullptr) {
  if ((whole ? whole->Width() : TextWidth(d, s)) <= width) return s;
  const std::wstring dots = L"...";
  if (fmt & DT_PATH_ELLIPSIS) {
    size_t slash = s.find_last_of(L"\\/");
    // A separator at index 0 has nothing in front of it to shorten, so such text is cut at its
    // end.
    if (slash != std::wstring::npos && slash > 0) {
      std::wstring head = s.substr(0, slash), tail = s.substr(slash);
      // Removes characters just before the last separator: "C:\dir\file.txt" is tried as
      // "C:\di...\file.txt", then "C:\d...\file.txt", down to "...\file.txt".
      while (!head.empty()) {
        head.pop_back();
        std::wstring c = head + dots + tail;
        if (TextWidth(d, c) <= width) return c;
      }
      // Even the bare tail is too wide here. It is returned all the same, unless another ellipsis
      // flag allows the text to be cut at its end.
      if (!(fmt & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS))) return dots + tail;
    }
  }
  // The longest prefix that fits with the dots. One layout of the whole text tells where the
  // room for the prefix ends; shaping of the shortened text may differ by a pixel, so the guess
  // is shortened a character at a time until it fits.
  size_t lo = 0;
  {
    std::unique_ptr<Layout> own;
    if (!whole) whole = (own = std::make_unique<Layout>(d, s)).get();
    int dotsWidth = 0;
    {
      std::lock_guard<std::recursive_mutex> hold(TextLock());
      FontFace& face = FaceOf(d);
      // The cached width belongs to the face, which many DCs may share. Extra spacing is a DC
      // setting that widens the dots, so with it they are measured each time and not cached.
      if (d.st.charExtra || face.dotsWidth < 0) dotsWidth = TextWidth(d, dots);
      if (!d.st.charExtra && face.dotsWidth < 0) face.dotsWidth = dotsWidth;
      if (!d.st.charExtra) dotsWidth = face.dotsWidth;
    }
    const int room = width - dotsWidth;
    if (room > 0) {
      int index = 0, trailing = 0;
      pango_layout_xy_to_index(whole->layout, room * PANGO_SCALE, 0, &index, &trailing);
      const char* utf8 = pango_layout_get_text(whole->layout);
      // Pango answers with a byte offset into its UTF-8 text; the cut below needs a count of
      // characters.
      lo = std::min(s.size(), static_cast<size_t>(g_utf8_pointer_to_offset(utf8, utf8 + index)));
    }
  }
  std::unique_ptr<Layout> checked;
  for (;; --lo) {
    checked = std::make_unique<Layout>(d, s.substr(0, lo) + dots);
    // Stops at zero even if the dots alone are too wide, which also keeps the unsigned lo from
    // wrapping round.
    if (lo == 0 || checked->Width() <= width) break;
  }
  std::wstring prefix = s.substr(0, lo);
  // Only a cut inside a word goes back to the previous space. For "open the file", lo 7 splits
  // "the" and gives "open...", while lo 8 ends at a space and gives "open the...". A single long
  // word stays cut where it is.
  if ((fmt & DT_WORD_ELLIPSIS) && lo < s.size() && s[lo] != L' ') {
    size_t space = prefix.find_last_of(L' ');
    if (space != std::wstring::npos) prefix = prefix.substr(0, space);
  }
  while (!prefix.empty() && prefix.back() == L' ') prefix.pop_back();
  // The checked layout shows the first lo characters and the dots. If the word rule or the
  // trimming removed more, it no longer matches the result and the caller has to make its own.
  if (fitted && prefix.size() == lo) *fitted = std::move(checked);
  return prefix + dots;
}

}  // namespace

}  // namespace zplatform::gdi::detail

using namespace zplatform::gdi::detail;

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* dx) {
  auto d = FindDcToDraw(dc);
  if (!d) return FALSE;
  if (dx) WarnOnce("ExtTextOut: per-character advances are laid out by the font instead");
  d->BeginShape();
  cairo_save(d->cr);
  if (rect && (options & ETO_OPAQUE)) FillBk(*d, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  // Skipped while recording, since the rectangle would become part of the recorded path.
  if (rect && (options & ETO_CLIPPED) && !d->Recording()) {
    cairo_rectangle(d->cr, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    cairo_clip(d->cr);
  }
  std::wstring s = TakeText(text, static_cast<int>(count));
  if (!s.empty()) {
    const FontFace& face = FaceOf(*d);
    Layout l(*d, s);
    int w = l.Width();
    UINT align = d->st.textAlign;
    // The DC's current position replaces the x and y arguments, and moves along after the text is
    // drawn.
    if (align & TA_UPDATECP) {
      x = d->st.position.x;
      y = d->st.position.y;
    }
    double left = x;
    // TA_CENTER contains the TA_RIGHT bit, so the whole value must be compared before the single
    // bit is tested. TA_BASELINE and TA_BOTTOM overlap in the same way.
    if ((align & TA_CENTER) == TA_CENTER) left = x - w / 2.0;
    else if (align & TA_RIGHT) left = x - w;
    double top = y;
    if ((align & TA_BASELINE) == TA_BASELINE) top = y - face.ascent;
    else if (align & TA_BOTTOM) top = y - face.height;
    if (d->st.bkMode == OPAQUE && !(options & ETO_OPAQUE)) FillBk(*d, left, top, w, face.height);
    Render(*d, l, left, top);
    if (align & TA_UPDATECP) d->st.position.x += (align & TA_RIGHT) ? -w : w;
  }
  cairo_restore(d->cr);
  // Lets a selected bitmap that is not 32-bit take back what was drawn in its 32-bit copy.
  d->Touched();
  return TRUE;
}

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count) {
  // ExtTextOutW casts the count back to int, where a negative one would mean reading up to the
  // terminator.
  if (count < 0) return FALSE;
  return ExtTextOutW(dc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size) {
  auto d = FindDc(dc);
  if (!d || !size || count < 0 || (!text && count > 0)) return FALSE;
  size->cx = TextWidth(*d, TakeText(text, count));
  // The face's cell height, whatever the characters are, so empty text still reports a line's
  // height.
  size->cy = FaceOf(*d).height;
  return TRUE;
}

BOOL GetTextExtentExPointW(HDC dc, LPCWSTR text, int count, int maxExtent, LPINT fit, LPINT dx, LPSIZE size) {
  auto d = FindDc(dc);
  if (!d || !size || count < 0 || (!text && count > 0)) return FALSE;
  std::wstring s = TakeText(text, count);
  Layout l(*d, s);
  std::string utf8 = WideToUtf8(s);
  int fits = 0;
  size_t byte = 0;
  for (int i = 0; i < count; ++i) {
    // Runs through the UTF-8 bytes in step with the characters, so byte - 1 is the last byte of
    // character i.
    byte += WideToUtf8(s.substr(static_cast<size_t>(i), 1)).size();
    PangoRectangle pos;
    pango_layout_index_to_pos(l.layout, static_cast<int>(byte) - 1, &pos);
    // The far edge of character i from the start of the text, so dx receives running totals and
    // not single widths.
    int extent = static_cast<int>(std::lround((pos.x + pos.width) / double(PANGO_SCALE)));
    if (dx) dx[i] = extent;
    if (extent <= maxExtent) fits = i + 1;
  }
  if (fit) *fit = fits;
  // The whole text's width, not just that of the part that fits.
  size->cx = l.Width();
  size->cy = FaceOf(*d).height;
  return TRUE;
}

BOOL GetTextMetricsW(HDC dc, LPTEXTMETRICW tm) {
  auto d = FindDc(dc);
  if (!d || !tm) return FALSE;
  const FontFace& f = FaceOf(*d);
  const LOGFONTW& lf = d->st.font->lf;
  *tm = TEXTMETRICW{};
  tm->tmHeight = f.height;
  tm->tmAscent = f.ascent;
  tm->tmDescent = f.descent;
  // What the cell has beyond the em: a height of 18 with an em of 16 gives 2.
  tm->tmInternalLeading = std::max(0, f.height - f.em);
  tm->tmExternalLeading = 0;
  tm->tmAveCharWidth = f.aveWidth;
  tm->tmMaxCharWidth = std::max(f.maxWidth, f.aveWidth);
  tm->tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
  tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFFFC;
  tm->tmDefaultChar = 0x1F;
  tm->tmBreakChar = 0x20;
  tm->tmItalic = lf.lfItalic;
  tm->tmUnderlined = lf.lfUnderline;
  tm->tmStruckOut = lf.lfStrikeOut;
  tm->tmPitchAndFamily = static_cast<BYTE>(0x06 | (lf.lfPitchAndFamily & 0xF0));  // variable pitch, TrueType
  tm->tmCharSet = lf.lfCharSet;
  return TRUE;
}

BOOL GetCharABCWidthsW(HDC dc, UINT first, UINT last, LPABC widths) {
  auto d = FindDc(dc);
  if (!d || !widths || last < first) return FALSE;
  for (UINT c = first; c <= last; ++c) {
    Layout l(*d, std::wstring(1, static_cast<wchar_t>(c)));
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(l.layout, &ink, &logical);
    // The caller's array needs last - first + 1 entries.
    ABC& abc = widths[c - first];
    // The three parts add up to the advance. Ink of 6 pixels starting at 1 in an advance of 8
    // gives 1, 6, 1; a glyph without ink, 4 wide, gives 0, 4, 0.
    abc.abcA = ink.width ? ink.x : 0;
    abc.abcB = static_cast<UINT>(ink.width ? ink.width : logical.width);
    abc.abcC = logical.width - abc.abcA - static_cast<int>(abc.abcB);
  }
  return TRUE;
}

// Reports the name asked for in the LOGFONT, not the face it was mapped to. The results count the
// terminator: "Arial" with room for 4 writes "Ari" and returns 4.
int GetTextFaceW(HDC dc, int count, LPWSTR face) {
  auto d = FindDc(dc);
  if (!d) return 0;
  const wchar_t* name = d->st.font->lf.lfFaceName;
  int len = static_cast<int>(std::wcslen(name));
  if (!face) return len + 1;
  if (count <= 0) return 0;
  int n = std::min(len, count - 1);
  std::wmemcpy(face, name, static_cast<size_t>(n));
  face[n] = 0;
  return n + 1;
}

int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT fmt) {
  // Measuring writes no pixels, so it does not make a bitmap with shared pixels take its own copy.
  auto d = (fmt & DT_CALCRECT) ? FindDc(dc) : FindDcToDraw(dc);
  if (!d || !rect || !text) return 0;
  std::wstring s = TakeText(text, count);
  if (fmt & DT_EXPANDTABS) s = ExpandTabs(s);
  const FontFace& face = FaceOf(*d);
  int width = rect->right - rect->left;
  std::vector<Line> lines;
  if (fmt & DT_SINGLELINE) {
    std::wstring one;
    for (wchar_t c : s)
      if (c != L'\r' && c != L'\n') one += c;
    Line l;
    l.text = StripPrefix(one, fmt, l.underline);
    lines.push_back(l);
  } else {
    size_t start = 0;
    // Runs one step past the end, so that the last paragraph is closed without a line break.
    for (size_t i = 0; i <= s.size(); ++i) {
      if (i < s.size() && s[i] != L'\n' && s[i] != L'\r') continue;
      std::wstring para = s.substr(start, i - start);
      int u;
      para = StripPrefix(para, fmt, u);
      size_t before = lines.size();
      // With DT_CALCRECT and no width given there is nothing to wrap to, so the paragraph stays
      // whole.
      if ((fmt & DT_WORDBREAK) && !(fmt & DT_CALCRECT && width <= 0)) WrapParagraph(*d, para, std::max(width, 1), fmt, lines);
      else lines.push_back({para});
      // The index refers to the unwrapped paragraph and holds only if that became a single line.
      if (u >= 0 && lines.size() == before + 1) lines.back().underline = u;
      // A CR followed by LF counts as one break.
      if (i < s.size() && s[i] == L'\r' && i + 1 < s.size() && s[i + 1] == L'\n') ++i;
      start = i + 1;
    }
    if (!lines.empty() && lines.back().text.empty() && s.size() && (s.back() == L'\n' || s.back() == L'\r'))
      lines.pop_back();
  }
  bool ellipsis = (fmt & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) != 0;
  // One layout per line, measured once and drawn as it is unless the ellipsis shortens it.
  std::vector<std::unique_ptr<Layout>> layouts;
  std::vector<int> widths;
  int maxW = 0;
  for (auto& l : lines) {
    // These layouts live until the function returns, so the text lock is held from the first one
    // through all the drawing.
    layouts.push_back(std::make_unique<Layout>(*d, l.text, l.underline));
    int w = l.text.empty() ? 0 : layouts.back()->Width();
    if (ellipsis && w > width) {
      std::unique_ptr<Layout> fitted;
      l.text = Ellipsize(*d, l.text, width, fmt, layouts.back().get(), &fitted);
      // The index belonged to the full text, so a shortened line is drawn without its underline.
      l.underline = -1;
      layouts.back() = fitted ? std::move(fitted) : std::make_unique<Layout>(*d, l.text);
      w = layouts.back()->Width();
    }
    widths.push_back(w);
    maxW = std::max(maxW, w);
  }
  if (ellipsis && (fmt & DT_MODIFYSTRING) && lines.size() == 1 && count != 0) {
    // The buffer holds count + 4 characters, as Windows demands of callers.
    size_t room = (count < 0 ? std::wcslen(text) : static_cast<size_t>(count)) + 4;
    // Leaves one place for the terminator: with a count of 10, at most 13 characters are written.
    std::wstring out = lines[0].text.substr(0, room - 1);
    std::wmemcpy(const_cast<LPWSTR>(text), out.c_str(), out.size());
    if (count < 0 || out.size() < room) const_cast<LPWSTR>(text)[out.size()] = 0;
  }
  int lineH = face.height;
  int total = lineH * static_cast<int>(lines.size());
  int top = rect->top;
  if (fmt & DT_SINGLELINE) {
    // For a rectangle from 10 to 50 and a line of 16, the top is 10 + (40 - 16) / 2 = 22.
    if (fmt & DT_VCENTER) top = rect->top + (rect->bottom - rect->top - lineH) / 2;
    else if (fmt & DT_BOTTOM) top = rect->bottom - lineH;
  }
  if (fmt & DT_CALCRECT) {
    rect->right = rect->left + ((fmt & DT_WORDBREAK) && !(fmt & DT_SINGLELINE) && width > 0 ? std::min(maxW, std::max(width, maxW)) : maxW);
    // Without an ellipsis the widest line may exceed the given width; with one, the result is held
    // to it.
    if (ellipsis && width > 0) rect->right = rect->left + std::min(maxW, width);
    rect->bottom = rect->top + total;
    return total;
  }
  d->BeginShape();
  cairo_save(d->cr);
  if (!(fmt & DT_NOCLIP) && !d->Recording()) {
    cairo_rectangle(d->cr, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    cairo_clip(d->cr);
  }
  bool rtl = (fmt & DT_RTLREADING) != 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    int y = top + lineH * static_cast<int>(i);
    int x = rect->left;
    if (fmt & DT_CENTER) x = rect->left + (width - widths[i]) / 2;
    else if ((fmt & DT_RIGHT) != 0) x = rect->right - widths[i];
    // Nothing to draw, but the line keeps its place, as y comes from the index.
    if (lines[i].text.empty()) continue;
    Layout& l = *layouts[i];
    if (rtl) pango_layout_set_auto_dir(l.layout, FALSE);
    if (d->st.bkMode == OPAQUE) FillBk(*d, x, y, widths[i], lineH);
    Render(*d, l, x, y);
  }
  cairo_restore(d->cr);
  d->Touched();
  // The distance from the rectangle's top to the bottom of the line: in the example above, 22 - 10
  // + 16 = 28.
  if ((fmt & DT_SINGLELINE) && (fmt & (DT_VCENTER | DT_BOTTOM))) return top - rect->top + lineH;
  return total;
}
