// GdiBench.cpp: a composed 1280x720 frame (background, twenty alpha-blended and colour-keyed
// control images, a scaled blit, two lines of text) and one step of each transition, each drawn
// through the GDI substitute and directly with Cairo in the same iteration; the counters give
// both times and their ratio. Goal: ratio within 1.3, a GDI frame well inside 16 ms. Also the
// live picture's display items as a frame paints them over the picture.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiSurface.h"
#include "plugins/transitions/EffectTable.h"

namespace {

using Clock = std::chrono::steady_clock;
// Width, height and sprite size in pixels; both sides draw with these, so changing one moves the
// GDI and the Cairo frame alike.
constexpr int kW = 1280, kH = 720, kSprite = 64;

// Accumulates the two sides and writes the counters.
struct Pair {
  // Seconds summed over all iterations. Report divides by the iteration count and scales to
  // milliseconds: 0.05 s over 10 iterations gives 5 ms.
  double gdi = 0, cairo = 0;
  void Report(benchmark::State& state) {
    double n = static_cast<double>(state.iterations());
    state.counters["gdi_ms"] = gdi / n * 1e3;
    state.counters["cairo_ms"] = cairo / n * 1e3;
    // The totals cover the same number of iterations, so their ratio equals the ratio of the
    // averages; 0 stands for no Cairo time measured.
    state.counters["ratio"] = cairo > 0 ? gdi / cairo : 0;
  }
};
double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// A top-down 32-bit DIB section with its pixels, filled by `fill(x, y)`.
struct Dib {
  HBITMAP bm = nullptr;
  // Points into the section's own memory, so it is valid only until the destructor deletes `bm`.
  uint32_t* px = nullptr;
  int w = 0, h = 0;
  template <class F>
  Dib(int w_, int h_, F fill) : w(w_), h(h_) {
    BITMAPINFO bi{};
    // The negative height puts row 0 first in memory. Both `px[y * w + x]` and the Cairo surface
    // over the same pixels rely on that order.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bm = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    px = static_cast<uint32_t*>(bits);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px[y * w + x] = fill(x, y);
  }
  ~Dib() { DeleteObject(bm); }
  // Wraps the section's pixels without copying them, so both sides read the same source. The
  // caller destroys the surface, and must stop using it before this Dib goes.
  cairo_surface_t* Surface(cairo_format_t f) const {
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(px), f, w, h, w * 4);
  }
};

// Opaque gradient, red growing with x and green with y: the middle pixel (640, 360) gives 127 for
// both, so 0xFF7F7F40.
uint32_t Background(int x, int y) { return 0xFF000000u | ((x * 255 / kW) << 16) | ((y * 255 / kH) << 8) | 0x40; }
uint32_t Sprite(int x, int y) {  // a premultiplied disc, half transparent at the rim
  int dx = x - kSprite / 2, dy = y - kSprite / 2, r2 = dx * dx + dy * dy;
  if (r2 > 30 * 30) return 0;
  uint32_t a = r2 > 24 * 24 ? 128 : 255;
  // Colours are scaled by alpha because AC_SRC_ALPHA and CAIRO_FORMAT_ARGB32 both expect
  // premultiplied pixels. At the rim a = 128 turns 200, 120, 40 into 100, 60, 20.
  return a << 24 | (a * 200 / 255) << 16 | (a * 120 / 255) << 8 | (a * 40 / 255);
}
// A checkerboard of 8-pixel squares, half of them in the key colour magenta that GdiFrame passes
// to TransparentBlt.
uint32_t Keyed(int x, int y) { return ((x / 8 + y / 8) & 1) ? 0xFFFF00FFu : 0xFF20A0E0u; }

struct Scene {
  Dib background{kW, kH, Background};
  Dib sprite{kSprite, kSprite, Sprite};
  Dib keyed{kSprite, kSprite, Keyed};
  Dib video{320, 180, [](int x, int y) { return 0xFF000000u | (x << 8) | y; }};
  std::vector<uint32_t> screen = std::vector<uint32_t>(static_cast<size_t>(kW) * kH);
  // Wraps the storage of `screen`, so that vector must be declared earlier and never resized; `dc`
  // in turn is built from this surface. Members initialise in the order they are declared.
  zplatform::gdi::PixelSurface surface{reinterpret_cast<BYTE*>(screen.data()), kW, kH, kW * 4};
  HDC dc = zplatform::gdi::CreateSurfaceDC(surface, POINT{0, 0}, SIZE{kW, kH}, nullptr);
  HDC mem = CreateCompatibleDC(nullptr);
  HFONT font;
  // The direct-Cairo side: the keyed sprite converted once to alpha (the cached pass).
  std::vector<uint32_t> keyedAlpha;
  Scene() {
    LOGFONTW lf{};
    // A negative height asks for a character height of 24 pixels rather than a cell height, which
    // matches the absolute size CairoFrame gives Pango.
    lf.lfHeight = -24;
    std::wcscpy(lf.lfFaceName, L"Arial");
    font = CreateFontIndirect(&lf);
    keyedAlpha.assign(keyed.px, keyed.px + kSprite * kSprite);
    // Key pixels become fully transparent, compared without their alpha byte. The others are
    // already opaque and so valid premultiplied pixels. Doing this here keeps the conversion out
    // of the Cairo time.
    for (auto& p : keyedAlpha)
      if ((p & 0xFFFFFF) == 0xFF00FF) p = 0;
  }
  // This body runs before the members are destroyed, so both device contexts are gone before the
  // bitmaps and the screen memory they refer to.
  ~Scene() {
    DeleteDC(mem);
    zplatform::gdi::ReleaseSurfaceDC(dc);
    DeleteObject(font);
  }
};

// CairoFrame repeats both lines as narrow literals; change them together or the two sides shape
// different text.
const wchar_t* kLine1 = L"Channel 12  -  The evening news";
const wchar_t* kLine2 = L"20:00 - 20:30   Weather, sport and the headlines";

// Draws the frame through one memory DC, selecting each source bitmap in turn. The opening BitBlt
// covers every pixel, so nothing left by the previous frame shows through.
void GdiFrame(Scene& s) {
  HGDIOBJ old = SelectObject(s.mem, s.background.bm);
  BitBlt(s.dc, 0, 0, kW, kH, s.mem, 0, 0, SRCCOPY);
  SelectObject(s.mem, s.sprite.bm);
  // A constant alpha of 255 leaves the sprite's per-pixel alpha as the only blending factor.
  BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  for (int i = 0; i < 10; ++i) AlphaBlend(s.dc, 40 + i * 120, 80, kSprite, kSprite, s.mem, 0, 0, kSprite, kSprite, bf);
  SelectObject(s.mem, s.keyed.bm);
  for (int i = 0; i < 10; ++i)
    TransparentBlt(s.dc, 40 + i * 120, 200, kSprite, kSprite, s.mem, 0, 0, kSprite, kSprite, RGB(255, 0, 255));
  SelectObject(s.mem, s.video.bm);
  SetStretchBltMode(s.dc, HALFTONE);
  StretchBlt(s.dc, 320, 300, 640, 360, s.mem, 0, 0, 320, 180, SRCCOPY);
  HGDIOBJ oldFont = SelectObject(s.dc, s.font);
  SetBkMode(s.dc, TRANSPARENT);
  SetTextColor(s.dc, RGB(255, 255, 255));
  RECT r1{40, 600, 1240, 640}, r2{40, 650, 1240, 690};
  DrawText(s.dc, kLine1, -1, &r1, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  DrawText(s.dc, kLine2, -1, &r2, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  SelectObject(s.dc, oldFont);
  // Puts back the bitmap `mem` held at the start, so no source stays selected between frames.
  SelectObject(s.mem, old);
}

// Draws the same layers at the same positions as GdiFrame, into the same screen memory. Creating
// and destroying the surfaces, context and layouts happens inside the call, so it counts towards
// the Cairo time.
void CairoFrame(Scene& s) {
  cairo_surface_t* target = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(s.screen.data()),
                                                                CAIRO_FORMAT_ARGB32, kW, kH, kW * 4);
  cairo_t* cr = cairo_create(target);
  cairo_surface_t* bg = s.background.Surface(CAIRO_FORMAT_ARGB32);
  // SOURCE replaces the previous frame outright; OVER is then needed for the sprites, whose
  // transparent pixels must let the background show.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, bg, 0, 0);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_surface_t* sp = s.sprite.Surface(CAIRO_FORMAT_ARGB32);
  for (int i = 0; i < 10; ++i) {
    cairo_set_source_surface(cr, sp, 40 + i * 120, 80);
    cairo_rectangle(cr, 40 + i * 120, 80, kSprite, kSprite);
    cairo_fill(cr);
  }
  cairo_surface_t* ks = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(s.keyedAlpha.data()),
                                                            CAIRO_FORMAT_ARGB32, kSprite, kSprite, kSprite * 4);
  for (int i = 0; i < 10; ++i) {
    cairo_set_source_surface(cr, ks, 40 + i * 120, 200);
    cairo_rectangle(cr, 40 + i * 120, 200, kSprite, kSprite);
    cairo_fill(cr);
  }
  cairo_surface_t* vs = s.video.Surface(CAIRO_FORMAT_RGB24);
  cairo_save(cr);
  // The clip is set in frame coordinates before the scaling. Translating and then scaling by 2
  // maps the 320x180 image onto 640x360 at (320, 300).
  cairo_rectangle(cr, 320, 300, 640, 360);
  cairo_clip(cr);
  cairo_translate(cr, 320, 300);
  cairo_scale(cr, 2, 2);
  cairo_set_source_surface(cr, vs, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  // Repeats the border pixels outwards, so filtering at the edges does not mix in transparency.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_restore(cr);
  PangoFontDescription* d = pango_font_description_from_string("Liberation Sans");
  pango_font_description_set_absolute_size(d, 24 * PANGO_SCALE);
  cairo_set_source_rgb(cr, 1, 1, 1);
  // Pango places a layout by its top edge, so centring is written into y: 606 is 6 below the top
  // of GdiFrame's 40-pixel text box at 600, and 656 does the same for 650.
  for (auto [text, y] : {std::pair{"Channel 12  -  The evening news", 606}, std::pair{"20:00 - 20:30   Weather, sport and the headlines", 656}}) {
    PangoLayout* l = pango_cairo_create_layout(cr);
    pango_layout_set_font_description(l, d);
    pango_layout_set_text(l, text, -1);
    cairo_move_to(cr, 40, y);
    pango_cairo_show_layout(cr, l);
    g_object_unref(l);
  }
  pango_font_description_free(d);
  for (cairo_surface_t* x : {bg, sp, ks, vs}) cairo_surface_destroy(x);
  cairo_destroy(cr);
  cairo_surface_destroy(target);
}

// The time the library reports covers both sides together; only the counters from Pair tell them
// apart.
void BM_ComposedFrame(benchmark::State& state) {
  Scene s;
  Pair p;
  for (auto _ : state) {
    auto t0 = Clock::now();
    GdiFrame(s);
    auto t1 = Clock::now();
    CairoFrame(s);
    auto t2 = Clock::now();
    p.gdi += Seconds(t0, t1);
    p.cairo += Seconds(t1, t2);
    benchmark::DoNotOptimize(s.screen.data());
  }
  p.Report(state);
}
BENCHMARK(BM_ComposedFrame)->Unit(benchmark::kMillisecond);

// The live picture's on-screen display: the channel number and name, each a keyed bitmap at
// its own design size scaled onto a 1280x720 picture, as every frame painted under it draws them.
void BM_ScaledKeyedOverlay(benchmark::State& state) {
  constexpr COLORREF kKey = RGB(16, 0, 16);
  // Two thirds of the pixels carry the key colour. Its red and blue are equal, so the pixel value
  // 0x100010 and the COLORREF agree despite their opposite byte orders.
  auto text = [](int x, int y) { return (x / 7 + y / 9) % 3 ? 0xFF100010u : 0xFFFFFFFFu; };
  Dib screen(kW, kH, Background);
  Dib number(224, 205, text), name(736, 60, text);
  HDC dst = CreateCompatibleDC(nullptr);
  HGDIOBJ oldDst = SelectObject(dst, screen.bm);
  HDC src = CreateCompatibleDC(nullptr);
  // This mode drops or repeats pixels without averaging; averaged edges would no longer equal the
  // key colour.
  SetStretchBltMode(dst, COLORONCOLOR);
  for (auto _ : state) {
    for (const Dib* item : {&number, &name}) {
      HGDIOBJ old = SelectObject(src, item->bm);
      // Only the height is scaled, multiplying before the integer division: 205 becomes 144 and 60
      // becomes 42.
      TransparentBlt(dst, 100, 40, item->w, item->h * 720 / 1024, src, 0, 0, item->w, item->h, kKey);
      SelectObject(src, old);
    }
    benchmark::DoNotOptimize(screen.px);
  }
  SelectObject(dst, oldDst);
  DeleteDC(src);
  DeleteDC(dst);
}
BENCHMARK(BM_ScaledKeyedOverlay)->Unit(benchmark::kMicrosecond);

// The same copies and blends as the GDI canvas, made directly with Cairo.
class CairoCanvas : public zanti::transitions::IEffectCanvas {
 public:
  CairoCanvas(cairo_t* cr, cairo_surface_t* oldPic, cairo_surface_t* newPic, HBITMAP oldBm)
      : cr_(cr), old_(oldPic), new_(newPic), oldBm_(oldBm) {}
  // Any bitmap other than the old picture's counts as the new one. An effect has to select before
  // it draws, since `current_` starts null.
  void Select(HBITMAP b) override { current_ = b == oldBm_ ? old_ : new_; }
  void Copy(int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh) override {
    Paint(sx, sy, sw, sh, dx, dy, dw, dh, CAIRO_OPERATOR_SOURCE, 1.0);
  }
  void Blend(int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh, BYTE a) override {
    // 255 maps to exactly 1.0, which Paint handles with a plain paint; 128 gives about 0.5.
    Paint(sx, sy, sw, sh, dx, dy, dw, dh, CAIRO_OPERATOR_OVER, a / 255.0);
  }

 private:
  void Paint(int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh, cairo_operator_t op, double alpha) {
    // Empty rectangles draw nothing. Going on would divide by zero or set a scale of zero, which
    // leaves a Cairo context in a lasting error state.
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    cairo_save(cr_);
    cairo_set_operator(cr_, op);
    cairo_rectangle(cr_, dx, dy, dw, dh);
    cairo_clip(cr_);
    cairo_translate(cr_, dx, dy);
    cairo_scale(cr_, static_cast<double>(dw) / sw, static_cast<double>(dh) / sh);
    // The offset is in source pixels, as the scale is already set. With sx 100, sw 50, dx 10 and
    // dw 100, source column 100 lands at 10 and column 150 at 110.
    cairo_set_source_surface(cr_, current_, -sx, -sy);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
    if (alpha >= 1) cairo_paint(cr_);
    else cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
  }
  cairo_t* cr_;
  cairo_surface_t* old_;
  cairo_surface_t* new_;
  HBITMAP oldBm_;
  cairo_surface_t* current_ = nullptr;
};

// One mid-transition step of effect `index` (the first steps are run untimed to get there).
void BM_TransitionStep(benchmark::State& state) {
  int index = static_cast<int>(state.range(0));
  Scene s;
  Dib newPic{kW, kH, [](int x, int y) { return 0xFF000000u | ((y & 255) << 16) | (x & 255); }};
  RECT area{0, 0, kW, kH};
  cairo_surface_t* target = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(s.screen.data()),
                                                                CAIRO_FORMAT_ARGB32, kW, kH, kW * 4);
  cairo_t* cr = cairo_create(target);
  cairo_surface_t* os = s.background.Surface(CAIRO_FORMAT_ARGB32);
  cairo_surface_t* ns = newPic.Surface(CAIRO_FORMAT_ARGB32);
  zanti::transitions::Picture o{s.background.bm, area, area}, n{newPic.bm, area, area};
  // Discards all drawing, so the warm-up steps advance an effect without touching the screen.
  struct Null : zanti::transitions::IEffectCanvas {
    void Select(HBITMAP) override {}
    void Copy(int, int, int, int, int, int, int, int) override {}
    void Blend(int, int, int, int, int, int, int, int, BYTE) override {}
  } null;
  Pair p;
  for (auto _ : state) {
    state.PauseTiming();
    // Two separate instances, because a step advances the effect's state: after three warm-up
    // steps each, both sides time their fourth. The lookup result is used unchecked, so every
    // registered argument must be a known effect index.
    auto a = zanti::transitions::FindEffect(index)->make(), b = zanti::transitions::FindEffect(index)->make();
    for (int i = 0; i < 3; ++i) {
      a->Step(null, area, o, n, false);
      b->Step(null, area, o, n, false);
    }
    CairoCanvas cc(cr, os, ns, s.background.bm);
    state.ResumeTiming();
    auto t0 = Clock::now();
    // The GDI side goes through DrawEx with the real device contexts, while the Cairo side calls
    // Step on its own canvas; both write to the same screen memory.
    a->DrawEx(s.dc, &area, s.mem, s.background.bm, &area, &area, newPic.bm, &area, &area);
    auto t1 = Clock::now();
    b->Step(cc, area, o, n, false);
    auto t2 = Clock::now();
    p.gdi += Seconds(t0, t1);
    p.cairo += Seconds(t1, t2);
  }
  p.Report(state);
  for (cairo_surface_t* x : {os, ns}) cairo_surface_destroy(x);
  cairo_destroy(cr);
  cairo_surface_destroy(target);
}
BENCHMARK(BM_TransitionStep)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->ArgName("effect")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
