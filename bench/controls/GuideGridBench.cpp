// GuideGridBench.cpp: the guide grid over seven days of 60 services, scrolled by one row and
// repainted through the control pipeline, against drawing the same bands, names and cells as
// plain Cairo in the same iteration; the counters give both times and their ratio. Goal: ratio
// at most 1.5.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/Wnd.h"
#include "ui/controls/TvEpgListCtl.h"
#include "ui/controls/testing/TvEpgListCtlTestPeer.h"

namespace {

using Clock = std::chrono::steady_clock;
// Builds a made-up week of programmes, shows it in a real grid control, and times one scrolled
// repaint next to a hand-drawn Cairo picture of the same rows. Guide holds the data, Scene puts
// the grid over it, and CairoGrid reads the same events and start time. Each iteration advances
// the first row, times Step and then CairoGrid, and adds both to sums that become the counters.
// CairoGrid has its colours and time scale written out, so a change in the control's look must be
// repeated there to keep the ratio meaningful.
constexpr int kW = 1156, kH = 540, kServices = 60, kDays = 7, kFontHeight = 16, kNameWidth = 196;
// The height of 540 is cut into 9 bands of 60 pixels; the top one carries the hours, which leaves
// 8 for services.
constexpr int kRowsShown = 8;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Programme lengths cycle through 30, 45, 60 and 90 minutes, shifted per service.
int LengthMinutes(int service, int n) {
  // Service index 1 gets 45, 60, 90, 30 and so on, so programme edges differ between neighbouring
  // rows.
  static constexpr int kLengths[4] = {30, 45, 60, 90};
  return kLengths[(service + n) % 4];
}

// lists owns the programmes and rows only points into it. Growing lists moves the unique_ptrs, not
// the CEpgList objects, so those pointers stay valid.
struct Guide {
  std::vector<std::unique_ptr<CEpgList>> lists;
  CEpgCtrlDataList rows;
  CTime first{2026, 3, 9, 0, 0, 0};
  Guide() {
    for (int s = 0; s < kServices; ++s) {
      auto list = std::make_unique<CEpgList>();
      int64_t t = first.GetTime();
      const int64_t end = t + kDays * 86400LL;
      // Programmes follow one another without gaps, and the last may run past the week: service
      // index 0 gets 180 of them, ending 45 minutes after it.
      for (int n = 0; t < end; ++n) {
        CEpgEntry e;
        e.m_nEventId = n;
        e.m_strTitle.Format(L"Programme %d of service %d", n, s + 1);
        e.m_tStart = t;
        e.m_tEnd = t + 60LL * LengthMinutes(s, n);
        t = e.m_tEnd;
        list->AddEntry(e);
      }
      auto row = std::make_unique<CEpgCtrlData>();
      row->m_strName.Format(L"Service %d", s + 1);
      // The raw pointer has to be taken before list is moved away below.
      row->m_pEpgList = list.get();
      rows.push_back(std::move(row));
      lists.push_back(std::move(list));
    }
  }
};

// Members are destroyed in reverse order, so the grid goes before the font, parent and guide it
// was given.
struct Scene {
  Guide guide;
  CWnd parent;
  CFont font;
  CTvEpgListCtl grid;
  CTime start{2026, 3, 12, 18, 10, 0};
  Scene() {
    parent.CreateEx(0, nullptr, L"bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1280, 720), nullptr, 0);
    LOGFONTW lf{};
    lf.lfHeight = -kFontHeight;
    std::wcscpy(lf.lfFaceName, L"Arial");
    font.CreateFontIndirect(&lf);
    grid.SetControlFont(&font);
    grid.SetControlSize(kW, kH);
    grid.SetChannelList(&guide.rows);
    grid.SetStartTime(start);
    grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kW, kH), &parent, 1);
    grid.SendMessage(WM_KEYDOWN, VK_DOWN, 1);  // a current cell, as the page shows it
    Pump();
  }
  static void Pump() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
  }
  // UpdateWindow paints before it returns, so the caller's clock covers the whole repaint and not
  // just the request for one.
  void Step(int first) {
    CTvEpgListCtlTestPeer::SetFirstRow(grid, first);
    grid.Invalidate(FALSE);
    grid.UpdateWindow();
  }
};

void Text(cairo_t* cr, PangoFontDescription* d, const CString& s, int x, int y, int w, int h, bool centre) {
  std::string text = static_cast<const char*>(CStringA(s));
  PangoLayout* l = pango_cairo_create_layout(cr);
  pango_layout_set_font_description(l, d);
  pango_layout_set_text(l, text.c_str(), -1);
  // A negative width would mean no limit to Pango. A programme with one minute left is 4 pixels
  // wide, and less 10 for margins that gives -6.
  pango_layout_set_width(l, std::max(0, w) * PANGO_SCALE);
  pango_layout_set_ellipsize(l, PANGO_ELLIPSIZE_END);
  if (centre) pango_layout_set_alignment(l, PANGO_ALIGN_CENTER);
  cairo_move_to(cr, x, y + (h - kFontHeight) / 2 - 2);  // NOLINT(bugprone-integer-division): whole pixels
  pango_cairo_show_layout(cr, l);
  g_object_unref(l);
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
}

// The picture the grid draws for rows first+1 .. first+8, straight from the events.
void CairoGrid(cairo_t* cr, PangoFontDescription* d, const Guide& g, CTime start, int first) {
  const int R = kH / 9;
  const int64_t t0 = start.GetTime();
  // Four pixels a minute, so the 960 pixels right of the names show 240 minutes.
  auto x = [&](int64_t t) { return kNameWidth + 4 * static_cast<int>((t - t0) / 60); };
  for (int k = 0; k < 9; ++k) {
    if (k == 0) cairo_set_source_rgb(cr, 136 / 255.0, 136 / 255.0, 136 / 255.0);
    else if (k % 2) cairo_set_source_rgb(cr, 247 / 255.0, 247 / 255.0, 247 / 255.0);
    else cairo_set_source_rgb(cr, 216 / 255.0, 224 / 255.0, 232 / 255.0);
    cairo_rectangle(cr, 0, k * R, kW, R);
    cairo_fill(cr);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 2);
  for (int k = 0; k < 9; ++k) Line(cr, 0, k * R, kW, k * R);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  CTime hour(start.GetYear(), start.GetMonth(), start.GetDay(), start.GetHour(), 0, 0);
  // From 18:10 the first label, 19:00, is centred at 396. The exit test comes after the drawing
  // because a label centred just past the edge can still reach into the picture; here the last,
  // 23:00, falls at 1356.
  for (CTime t = hour + CTimeSpan(0, 1, 0, 0);; t += CTimeSpan(0, 1, 0, 0)) {
    CString label;
    label.Format(L"%02d : %02d", t.GetHour(), t.GetMinute());
    Text(cr, d, label, x(t.GetTime()) - 60, 0, 120, R, true);
    if (x(t.GetTime()) >= kW) break;
  }
  // first counts from 0: with first 3, band 1 shows index 3, named Service 4.
  for (int n = 1; n <= kRowsShown && first + n - 1 < kServices; ++n) {
    const CEpgCtrlData& row = *g.rows[static_cast<size_t>(first + n - 1)];
    const int top = n * R;
    cairo_set_source_rgb(cr, 40 / 255.0, 40 / 255.0, 40 / 255.0);
    Text(cr, d, row.m_strName, 0, top, kNameWidth, R, true);
    // This copy is made inside the timed part, so its cost counts towards cairo_ms.
    std::unique_ptr<CEpgList> day = row.m_pEpgList->CreateFilteredCopy(start.GetMonth(), start.GetDay());
    for (int i = 0; i < day->GetCount(); ++i) {
      std::unique_ptr<CEpgEntry> e = day->GetEntry(i);
      if (e->m_tEnd <= t0) continue;
      // A programme already running is cut at the name column: 18:00 to 18:30 seen from 18:10
      // spans 196 to 276. The break below needs the entries in time order.
      const int x1 = e->m_tStart < t0 ? kNameWidth : x(e->m_tStart);
      if (x1 >= kW) break;
      const int x2 = x(e->m_tEnd);
      cairo_set_source_rgb(cr, 40 / 255.0, 40 / 255.0, 40 / 255.0);
      Text(cr, d, e->m_strTitle, x1 + 5, top, x2 - x1 - 10, R, false);
      cairo_set_source_rgb(cr, 0, 0, 0);
      Line(cr, x1, top, x1, top + R);
      Line(cr, x2, top, x2, top + R);
      cairo_stroke(cr);
    }
    Line(cr, kNameWidth, top, kNameWidth, top + R);
    cairo_stroke(cr);
  }
}

void BM_GuideGridRowScroll(benchmark::State& state) {
  Scene s;
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
  cairo_t* cr = cairo_create(target);
  PangoFontDescription* d = pango_font_description_from_string("Liberation Sans");
  // In absolute units this is 16 pixels, matching the control's font height, so both sides set
  // text of the same size.
  pango_font_description_set_absolute_size(d, kFontHeight * PANGO_SCALE);
  double grid = 0, cairo = 0;
  int first = 0;
  for (auto _ : state) {
    // Runs through 0 to 51, so 8 full rows always remain; going from 51 back to 0 is a jump, but
    // the whole grid is repainted either way.
    first = (first + 1) % (kServices - kRowsShown);
    auto a = Clock::now();
    s.Step(first);
    auto b = Clock::now();
    CairoGrid(cr, d, s.guide, s.grid.GetStartTime(), first);
    // Finishes pending drawing before the clock is read, so it is charged to Cairo.
    cairo_surface_flush(target);
    auto c = Clock::now();
    grid += Seconds(a, b);
    cairo += Seconds(b, c);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["grid_ms"] = grid / n * 1e3;
  state.counters["cairo_ms"] = cairo / n * 1e3;
  state.counters["ratio"] = cairo > 0 ? grid / cairo : 0;
  pango_font_description_free(d);
  cairo_destroy(cr);
  cairo_surface_destroy(target);
}
// The time the library itself reports spans both drawings; only the counters separate them.
BENCHMARK(BM_GuideGridRowScroll)->Unit(benchmark::kMillisecond);

}  // namespace
