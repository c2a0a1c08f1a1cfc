// ControlsBench.cpp: one scroll step of a fading list of 1,000 rows (Scroll by one row, then the
// whole paint of its window through the control pipeline) against drawing the same visible rows
// as plain Cairo text (stripe and column texts) in the same iteration; the counters give both
// times and their ratio. Goal: ratio at most 1.5.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/Wnd.h"
#include "ui/controls/FadeList.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kW = 420, kH = 600, kRows = 1000, kFontHeight = 16;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

std::wstring RowText(int row, int column) {
  switch (column) {
    case 0: return L"Channel " + std::to_wstring(row + 1) + L" - Evening programme";
    case 1: return std::to_wstring(row + 1);
    default: return L"20:00";
  }
}

// The list and its parent on the headless screen.
struct Scene {
  CWnd parent;
  CFont font;
  CFadeList list;
  Scene() {
    parent.CreateEx(0, nullptr, L"bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 720), nullptr, 0);
    LOGFONTW lf{};
    lf.lfHeight = -kFontHeight;
    std::wcscpy(lf.lfFaceName, L"Arial");
    font.CreateFontIndirect(&lf);
    list.SetControlFont(&font);
    list.SetControlSize(kW, kH);
    list.SetColumnCount(3);
    list.SetColumn(0, L"Name", 260);
    list.SetColumn(1, L"No.", 60);
    list.SetColumn(2, L"Time", 90);
    list.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, kW, kH), &parent, 1);
    for (int i = 0; i < kRows; ++i) {
      list.InsertItem(i, RowText(i, 0).c_str());
      list.SetItemText(i, 1, RowText(i, 1).c_str());
      list.SetItemText(i, 2, RowText(i, 2).c_str());
    }
    Pump();
  }
  static void Pump() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
  }
  void Step() {
    if (list.GetTopIndex() + list.GetPageSize() >= kRows) list.Scroll(-kRows);
    else list.Scroll(1);
    list.UpdateWindow();
  }
};

// The same visible rows as the list shows, drawn directly: stripes and column texts.
void CairoRows(cairo_t* cr, PangoFontDescription* d, int top, int pitch, int cell) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  const int widths[3] = {260, 60, 90};
  int index = top;
  for (int y = 5; y < kH - 5; y += pitch, ++index) {
    const bool even = index % 2 == 0;
    cairo_set_source_rgb(cr, even ? 0xF7 / 255.0 : 0xD8 / 255.0, even ? 0xF7 / 255.0 : 0xE0 / 255.0,
                         even ? 0xF7 / 255.0 : 0xE8 / 255.0);
    cairo_rectangle(cr, 5, y, kW - 10, std::min(cell, kH - 5 - y));
    cairo_fill(cr);
    if (index >= kRows) continue;
    cairo_set_source_rgb(cr, 0x28 / 255.0, 0x28 / 255.0, 0x28 / 255.0);
    int left = 10;
    for (int c = 0; c < 3; ++c) {
      std::wstring w = RowText(index, c);
      std::string text(w.begin(), w.end());
      PangoLayout* l = pango_cairo_create_layout(cr);
      pango_layout_set_font_description(l, d);
      pango_layout_set_text(l, text.c_str(), -1);
      pango_layout_set_width(l, (widths[c] - 5) * PANGO_SCALE);
      pango_layout_set_ellipsize(l, PANGO_ELLIPSIZE_END);
      cairo_move_to(cr, left, y + (cell - kFontHeight) / 2 - 2);  // NOLINT(bugprone-integer-division): whole pixels
      pango_cairo_show_layout(cr, l);
      g_object_unref(l);
      left += widths[c];
    }
  }
}

void BM_FadeListScrollStep(benchmark::State& state) {
  Scene s;
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
  cairo_t* cr = cairo_create(target);
  PangoFontDescription* d = pango_font_description_from_string("Liberation Sans");
  pango_font_description_set_absolute_size(d, kFontHeight * PANGO_SCALE);
  const int pitch = static_cast<int>(s.list.GetRowPitch()), cell = static_cast<int>(s.list.GetCellHeight());
  double list = 0, cairo = 0;
  int top = 0;
  for (auto _ : state) {
    auto a = Clock::now();
    s.Step();
    auto b = Clock::now();
    CairoRows(cr, d, top, pitch, cell);
    cairo_surface_flush(target);
    auto c = Clock::now();
    top = (top + 1) % (kRows - s.list.GetPageSize());
    list += Seconds(a, b);
    cairo += Seconds(b, c);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["list_ms"] = list / n * 1e3;
  state.counters["cairo_ms"] = cairo / n * 1e3;
  state.counters["ratio"] = cairo > 0 ? list / cairo : 0;
  pango_font_description_free(d);
  cairo_destroy(cr);
  cairo_surface_destroy(target);
}
BENCHMARK(BM_FadeListScrollStep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Windows draw to the off-screen screen: the measure is the drawing, not a display.
  ::setenv("ZANTI_SCREEN", "headless", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
