// Screen.cpp: the compositor of the one screen (only what changed is composed and presented,
// nothing while the desktop has it minimised), its backend's pump and sleep on the main thread,
// and screenshots.
#include "platform/win/Screen.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/base/Utf.h"
#include "platform/gdi/GdiSurface.h"
#include "platform/win/ScreenBackend.h"
#include "platform/win/ScreenReadback_private.h"
#include "platform/win/Window_private.h"

using namespace zplatform::win;
using namespace zplatform::win::detail;

namespace {

std::atomic<bool> g_shown{false};
std::atomic<unsigned> g_presents{0};
std::atomic<unsigned> g_windowPresents{0};
std::atomic<bool> g_raise{false};

struct Backend {
  std::once_flag once;
  std::unique_ptr<ScreenBackend> impl;
  std::vector<uint32_t> frame;  // main thread only: composed in when the backend offers no memory
  const uint32_t* composedIn = nullptr;  // main thread only: the memory of the last frame
  bool noWindowMemory = false;  // main thread only: the backend shares no window's memory
  std::wstring title;           // main thread only
  // Guarded by S().mu: what changed since the last frame, and whether the desktop shows it.
  RECT damage{};
  RECT stale{};  // shown from a window's own memory since, so the frame no longer has it
  bool minimized = false;
  std::vector<HWND> minimizedByDesktop;  // top levels we minimised with the screen's window
};
Backend& B() {
  static Backend* b = new Backend();
  return *b;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

ScreenBackend& Impl() {
  auto& b = B();
  std::call_once(b.once, [&] {
    std::string mode = Env("ZANTI_SCREEN");
    if (mode.empty()) mode = (Env("DISPLAY").empty() && Env("WAYLAND_DISPLAY").empty()) ? "headless" : "window";
    SIZE sz = ScreenSize();
    if (mode != "headless") b.impl = CreateSdlScreenBackend(sz.cx, sz.cy, mode == "fullscreen");
    if (!b.impl) b.impl = CreateHeadlessScreenBackend();
    g_shown = b.impl->NeedsPump();
  });
  return *b.impl;
}

using zplatform::gdi::ComposeOptions;
using zplatform::gdi::PixelSurface;

PixelSurface View(Surface& sf) {
  return PixelSurface{reinterpret_cast<BYTE*>(sf.Bits()), sf.width, sf.height, sf.width * 4, &sf.lock};
}

// AnimateWindow's grow from the centre: the surface shrunk to the current frame's size.
std::shared_ptr<Surface> Shrunk(Surface& sf, int scale) {
  std::lock_guard hold(sf.lock);
  auto out = std::make_shared<Surface>();
  out->width = std::max(1, sf.width * scale / 1000);
  out->height = std::max(1, sf.height * scale / 1000);
  out->pixels.resize(static_cast<size_t>(out->width) * static_cast<size_t>(out->height));
  for (int y = 0; y < out->height; ++y)
    for (int x = 0; x < out->width; ++x)
      out->pixels[static_cast<size_t>(y) * static_cast<size_t>(out->width) + static_cast<size_t>(x)] =
          sf.Bits()[static_cast<size_t>(y * sf.height / out->height) * static_cast<size_t>(sf.width) +
                    static_cast<size_t>(x * sf.width / out->width)];
  return out;
}

// Composes one top-level window into `dst`, a view of the screen whose top-left is `origin`.
void ComposeWindow(WindowRec& w, PixelSurface dst, POINT origin) {
  Surface& sf = EnsureSurfaceLocked(w);
  if (sf.width <= 0 || sf.height <= 0) return;
  const bool layered = (w.exStyle & WS_EX_LAYERED) && w.layeredSet;
  ComposeOptions opt;
  unsigned alpha = (layered && (w.layeredFlags & LWA_ALPHA)) ? w.alpha : 255;
  opt.constantAlpha = static_cast<BYTE>(alpha * static_cast<unsigned>(w.animAlpha) / 255);
  opt.perPixelAlpha = layered && w.perPixelAlpha;
  opt.useColorKey = layered && (w.layeredFlags & LWA_COLORKEY) && !w.perPixelAlpha;
  opt.colorKey = w.colorKey & 0xFFFFFF;
  POINT at{w.rect.left - origin.x, w.rect.top - origin.y};
  HRGN clip = nullptr;
  if (w.region) {
    clip = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(clip, w.region, nullptr, RGN_COPY);
    OffsetRgn(clip, at.x, at.y);
  }
  if (w.animScale < 1000) {
    auto small = Shrunk(sf, w.animScale);
    at.x += (sf.width - small->width) / 2;
    at.y += (sf.height - small->height) / 2;
    ComposeSurface(dst, at, View(*small), clip, opt);
  } else {
    ComposeSurface(dst, at, View(sf), clip, opt);
  }
  if (clip) DeleteObject(clip);
}

// Shows every pixel of its surface as it is: no layering, shape or animation frame.
bool IsOpaque(const WindowRec& w) {
  return !(w.exStyle & WS_EX_LAYERED) && !w.region && w.animAlpha == 255 && w.animScale >= 1000 && w.surface &&
         w.surface->width == w.rect.right - w.rect.left && w.surface->height == w.rect.bottom - w.rect.top;
}

// An opaque window that covers all of `dst` (a view of the screen at `origin`): row copies.
void CopyOpaque(const WindowRec& w, PixelSurface dst, POINT origin) {
  Surface& sf = *w.surface;
  std::lock_guard hold(sf.lock);
  const int x = origin.x - w.rect.left;
  const int y = origin.y - w.rect.top;
  for (int row = 0; row < dst.height; ++row) {
    auto* out = reinterpret_cast<uint32_t*>(dst.bits + static_cast<size_t>(row) * static_cast<size_t>(dst.stride));
    const uint32_t* in = sf.Bits() + static_cast<size_t>(y + row) * static_cast<size_t>(sf.width) + static_cast<size_t>(x);
    // Opaque, as ComposeSurface makes it; four pixels at a time (GCC's portable vectors).
    typedef uint32_t Pixels4 __attribute__((vector_size(16)));
    const Pixels4 opaque = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
    int i = 0;
    for (; i + 4 <= dst.width; i += 4) {
      Pixels4 v;
      std::memcpy(&v, in + i, sizeof v);
      v |= opaque;
      std::memcpy(out + i, &v, sizeof v);
    }
    for (; i < dst.width; ++i) out[i] = in[i] | 0xFF000000u;
  }
}

// The caret's screen rectangle; empty when none is shown.
RECT CaretRectLocked() {
  const Caret& c = S().caret;
  WindowRec* w = FindLocked(c.hwnd);
  if (!w || c.hideCount > 0 || !IsVisibleLocked(*w)) return RECT{};
  POINT o = ClientOriginLocked(*w);
  return RECT{o.x + c.pos.x, o.y + c.pos.y, o.x + c.pos.x + c.width, o.y + c.pos.y + c.height};
}

// Inverts the caret's pixels inside `area` (the part just composed) of the screen-sized frame.
void DrawCaretLocked(uint32_t* out, SIZE scr, const RECT& area) {
  RECT r = CaretRectLocked();
  if (!IntersectRect(&r, &r, &area)) return;
  for (int y = std::max<int>(0, r.top); y < std::min<int>(scr.cy, r.bottom); ++y)
    for (int x = std::max<int>(0, r.left); x < std::min<int>(scr.cx, r.right); ++x) {
      uint32_t& p = out[static_cast<size_t>(y) * static_cast<size_t>(scr.cx) + static_cast<size_t>(x)];
      p = (p ^ 0x00FFFFFFu) | 0xFF000000u;
    }
}

// The window whose own memory can show `area` without composing: the topmost one there fills
// the screen and shows its pixels as they are, and the caret is not in the area.
WindowRec* FullScreenWindowOverLocked(const RECT& area) {
  const RECT all = ScreenRectLocked();
  RECT overlap{};
  for (HWND h : S().topLevels) {
    WindowRec* w = FindLocked(h);
    if (!w || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE) || !IntersectRect(&overlap, &w->rect, &area))
      continue;
    const RECT caret = CaretRectLocked();
    if (!EqualRect(&w->rect, &all) || !IsOpaque(*w) || IntersectRect(&overlap, &caret, &area)) return nullptr;
    return w;
  }
  return nullptr;
}

// Moves the window's pixels into `memory`, unless a DC draws into them now (it would go on
// drawing into the old ones). Drawing there waits until the desktop has read the last present.
bool MoveIntoSharedLocked(WindowRec& w, WindowPixels memory) {
  if (w.surface.use_count() != 1) return false;
  Surface& old = *w.surface;
  auto sf = std::make_shared<Surface>();
  sf->width = old.width;
  sf->height = old.height;
  sf->shared = std::move(memory.memory);
  sf->lock.SetFence(std::move(memory.waitRead));
  {
    std::lock_guard hold(old.lock);
    std::memcpy(sf->Bits(), old.Bits(), static_cast<size_t>(old.width) * static_cast<size_t>(old.height) * 4);
  }
  w.surface = std::move(sf);
  return true;
}

// Presents the damage straight from the memory of the window that fills the screen, when it
// is the only one there (its pixels move into memory the desktop shares on the first such
// frame). False when the damage must be composed instead.
bool PresentFromWindow(ScreenBackend& impl) {
  auto& b = B();
  if (b.noWindowMemory) return false;
  std::shared_ptr<Surface> sf;
  WindowPixels memory;
  RECT damage{};
  for (;;) {
    SIZE size{};
    {
      std::lock_guard lk(S().mu);
      // The first frame is composed whole; the window's pixels may move already.
      const RECT area = b.composedIn ? b.damage : ScreenRectLocked();
      if (IsRectEmpty(&area)) return false;
      WindowRec* w = FullScreenWindowOverLocked(area);
      if (!w) return false;
      if (!w->surface->shared && memory.memory && !MoveIntoSharedLocked(*w, std::move(memory))) return false;
      if (w->surface->shared) {
        if (!b.composedIn) return false;
        sf = w->surface;
        damage = b.damage;
        b.damage = RECT{};
        break;
      }
      if (w->surface.use_count() != 1) return false;
      size = SIZE{w->surface->width, w->surface->height};
    }
    // Outside the lock: the backend talks to the desktop.
    memory = impl.WindowMemory(size.cx, size.cy);
    if (!memory.memory) {
      b.noWindowMemory = true;
      return false;
    }
  }
  bool shown = false;
  {
    // Nothing is half-drawn in what the desktop is sent; drawing again waits for its read.
    std::lock_guard hold(sf->lock);
    shown = impl.PresentWindow(sf->Bits(), damage);
  }
  std::lock_guard lk(S().mu);
  RECT& into = shown ? b.stale : b.damage;  // not shown: composed in the frame instead
  UnionRect(&into, &into, &damage);
  if (!shown) return false;
  ++g_presents;
  ++g_windowPresents;
  return true;
}

// The title the desktop shows: the text of the topmost visible unowned top-level window.
const std::wstring& TitleLocked() {
  static const std::wstring kProgram = L"ZantiQuorvane";
  for (HWND h : S().topLevels) {
    WindowRec* w = FindLocked(h);
    if (w && (w->style & WS_VISIBLE) && !w->owner && !w->text.empty()) return w->text;
  }
  return kProgram;
}

}  // namespace

namespace zplatform::win::detail {

// The program's main windows follow, on their own threads, as Windows tells a minimised window
// with WM_SIZE; nothing is composed meanwhile.
void SetScreenMinimized(bool minimized) {
  std::vector<HWND> windows;
  {
    std::lock_guard lk(S().mu);
    auto& b = B();
    if (b.minimized == minimized) return;
    b.minimized = minimized;
    if (minimized) {
      b.minimizedByDesktop.clear();
      for (HWND h : S().topLevels) {
        WindowRec* w = FindLocked(h);
        if (w && (w->style & WS_VISIBLE) && !(w->style & WS_MINIMIZE) && !w->owner) b.minimizedByDesktop.push_back(h);
      }
      windows = b.minimizedByDesktop;
    } else {
      windows.swap(b.minimizedByDesktop);
      b.damage = ScreenRectLocked();
    }
  }
  for (HWND h : windows)
    RunOnWindowThread(h, [h, minimized] {
      if (minimized) ShowWindow(h, SW_SHOWMINNOACTIVE);
      else if (IsIconic(h)) ShowWindow(h, (GetWindowLongW(h, GWL_STYLE) & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_RESTORE);
    });
}

SIZE ScreenSize() {
  static const SIZE size = [] {
    SIZE sz{1280, 720};
    std::string v = Env("ZANTI_SCREEN_SIZE");
    int w = 0;
    int h = 0;
    if (std::sscanf(v.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 8192 && h <= 8192) sz = SIZE{w, h};
    return sz;
  }();
  return size;
}

void ScreenChangedLocked() { ScreenDamagedLocked(ScreenRectLocked()); }

void ScreenDamagedLocked(const RECT& screenRect) {
  RECT r{};
  RECT all = ScreenRectLocked();
  if (!IntersectRect(&r, &screenRect, &all)) return;
  auto& b = B();
  const bool wasClean = IsRectEmpty(&b.damage);
  UnionRect(&b.damage, &b.damage, &r);
  // The main thread may be asleep in the screen's wait; something to present wakes it.
  if (wasClean)
    if (auto q = QueueOfThreadLocked(MainThreadId()); q && q->screenWaiting) WakeLocked(*q);
}

// A new size gets new memory, so DCs still drawing into the old one stay valid.
Surface& EnsureSurfaceLocked(WindowRec& top) {
  const int w = std::max(0, static_cast<int>(top.rect.right - top.rect.left));
  const int h = std::max(0, static_cast<int>(top.rect.bottom - top.rect.top));
  if (!top.surface || top.surface->width != w || top.surface->height != h) {
    auto sf = std::make_shared<Surface>();
    sf->width = w;
    sf->height = h;
    sf->pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0xFF000000u);
    top.surface = std::move(sf);
  }
  return *top.surface;
}

void ComposeLocked(std::vector<uint32_t>& out) {
  SIZE scr = ScreenSize();
  out.assign(static_cast<size_t>(scr.cx) * static_cast<size_t>(scr.cy), 0xFF000000u);
  ComposeAreaLocked(out.data(), RECT{0, 0, scr.cx, scr.cy});
}

void ComposeAreaLocked(uint32_t* frame, const RECT& area) {
  SIZE scr = ScreenSize();
  RECT r{};
  RECT all{0, 0, scr.cx, scr.cy};
  if (!IntersectRect(&r, &area, &all)) return;
  const int stride = scr.cx * 4;
  PixelSurface dst{reinterpret_cast<BYTE*>(frame) + static_cast<size_t>(r.top) * static_cast<size_t>(stride) +
                       static_cast<size_t>(r.left) * 4,
                   r.right - r.left, r.bottom - r.top, stride};
  auto& tops = S().topLevels;
  // Windows below an opaque one that covers the whole area need no composing.
  auto first = tops.end();
  for (auto it = tops.begin(); it != tops.end() && first == tops.end(); ++it) {
    WindowRec* w = FindLocked(*it);
    if (!w || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE)) continue;
    RECT covered{};
    if (IsOpaque(*w) && IntersectRect(&covered, &w->rect, &r) && EqualRect(&covered, &r)) first = it;
  }
  if (first == tops.end()) {
    zplatform::gdi::FillSurface(dst, RECT{0, 0, dst.width, dst.height}, RGB(0, 0, 0));
  } else {
    CopyOpaque(*FindLocked(*first), dst, POINT{r.left, r.top});
  }
  // From the window just above `first` up to the topmost.
  for (auto it = std::make_reverse_iterator(first); it != tops.rend(); ++it) {
    WindowRec* w = FindLocked(*it);
    if (!w || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE)) continue;
    RECT overlap{};
    if (!IntersectRect(&overlap, &w->rect, &r)) continue;
    ComposeWindow(*w, dst, POINT{r.left, r.top});
  }
  DrawCaretLocked(frame, scr, r);
}

// Only the main thread asks, so the backend is made there.
bool ScreenNeedsPump() { return Impl().NeedsPump(); }

bool ScreenIsShown() { return g_shown; }

void RequestScreenRaise() {
  g_raise = true;
  std::lock_guard lk(S().mu);
  WakeAllLocked();
}

void PumpScreen() {
  auto& impl = Impl();
  if (g_raise.exchange(false)) impl.Raise();
  std::vector<InputEvent> events;
  impl.Poll(events);
  for (const InputEvent& e : events) ProcessInput(e);
  if (impl.TakeLostPicture()) {
    std::lock_guard lk(S().mu);
    ScreenChangedLocked();
  }
  int cursor = 0;
  bool shown = true;
  CursorStateForScreen(&cursor, &shown);
  impl.SetCursor(cursor, shown);
  auto& b = B();
  const SIZE sz = ScreenSize();
  bool retitled = false;
  bool due = false;
  {
    std::lock_guard lk(S().mu);
    // Compared in place: a copy each pump would allocate.
    if (const std::wstring& title = TitleLocked(); title != b.title) {
      b.title = title;
      retitled = true;
    }
    due = !b.minimized && impl.Showing() && (!IsRectEmpty(&b.damage) || !b.composedIn);
  }
  if (retitled) impl.SetTitle(b.title);
  if (!due || PresentFromWindow(impl)) return;
  // Outside the lock: the backend may wait until the desktop has read the last frame.
  uint32_t* frame = impl.FrameMemory(sz.cx, sz.cy);
  const size_t count = static_cast<size_t>(sz.cx) * static_cast<size_t>(sz.cy);
  if (!frame) {
    if (b.frame.size() != count) b.frame.assign(count, 0xFF000000u);
    frame = b.frame.data();
  }
  RECT damage{};
  {
    std::lock_guard lk(S().mu);
    if (frame != b.composedIn) b.damage = RECT{0, 0, sz.cx, sz.cy};  // memory of unknown content
    UnionRect(&b.damage, &b.damage, &b.stale);
    b.stale = RECT{};
    if (b.minimized || !impl.Showing() || IsRectEmpty(&b.damage)) return;
    damage = b.damage;
    b.damage = RECT{};
    b.composedIn = frame;
    ComposeAreaLocked(frame, damage);
  }
  impl.Present(ScreenFrame{frame, sz.cx, sz.cy, damage});
  ++g_presents;
}

void WaitForScreen(int timeoutMs) { Impl().Wait(timeoutMs); }

// Only called once the main thread sleeps in the backend, so the backend exists.
void WakeScreen() {
  if (B().impl) B().impl->Wake();
}

}  // namespace zplatform::win::detail

namespace zplatform::win {

using namespace detail;  // the file's own helpers

unsigned ScreenPresentCount() { return g_presents; }

unsigned ScreenWindowPresentCount() { return g_windowPresents; }

SIZE CaptureScreen(std::vector<uint32_t>* pixels) {
  std::lock_guard lk(S().mu);
  if (pixels) ComposeLocked(*pixels);
  return ScreenSize();
}

}  // namespace zplatform::win

BOOL SaveScreenshotW(LPCWSTR path) {
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<uint32_t> px;
  SIZE sz = CaptureScreen(&px);
  PixelSurface view{reinterpret_cast<BYTE*>(px.data()), sz.cx, sz.cy, sz.cx * 4};
  if (!SaveSurfacePng(view, zplatform::base::WideToUtf8(path).c_str())) {
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  return TRUE;
}

BOOL SaveScreenshotToDirW(LPCWSTR name) {
  std::string dir = Env("ZANTI_SCREENSHOT_DIR");
  if (dir.empty() || !name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::wstring n(name);
  if (n.find(L'/') != std::wstring::npos || n == L"." || n == L"..") {
    SetLastError(ERROR_INVALID_NAME);
    return FALSE;
  }
  std::wstring path = zplatform::base::Utf8ToWide(dir) + L"/" + n + L".png";
  return SaveScreenshotW(path.c_str());
}
