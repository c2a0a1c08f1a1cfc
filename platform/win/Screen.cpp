// Screen.cpp: the compositor of the one screen, its backend's pump on the main thread, and
// screenshots.
#include "platform/win/Screen.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/base/CString.h"
#include "platform/gdi/GdiSurface.h"
#include "platform/win/ScreenBackend.h"
#include "platform/win/Window_private.h"

using namespace zplatform::win::detail;

namespace {

std::atomic<bool> g_dirty{true};
std::atomic<bool> g_shown{false};
std::atomic<bool> g_raise{false};

struct Backend {
  std::once_flag once;
  std::unique_ptr<ScreenBackend> impl;
  std::vector<uint32_t> frame;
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

using zplatform::gdi::detail::ComposeOptions;
using zplatform::gdi::detail::PixelSurface;

PixelSurface View(Surface& sf) {
  return PixelSurface{reinterpret_cast<BYTE*>(sf.pixels.data()), sf.width, sf.height, sf.width * 4};
}

// AnimateWindow's grow from the centre: the surface shrunk to the current frame's size.
std::shared_ptr<Surface> Shrunk(const Surface& sf, int scale) {
  auto out = std::make_shared<Surface>();
  out->width = std::max(1, sf.width * scale / 1000);
  out->height = std::max(1, sf.height * scale / 1000);
  out->pixels.resize(static_cast<size_t>(out->width) * static_cast<size_t>(out->height));
  for (int y = 0; y < out->height; ++y)
    for (int x = 0; x < out->width; ++x)
      out->pixels[static_cast<size_t>(y) * static_cast<size_t>(out->width) + static_cast<size_t>(x)] =
          sf.pixels[static_cast<size_t>(y * sf.height / out->height) * static_cast<size_t>(sf.width) +
                    static_cast<size_t>(x * sf.width / out->width)];
  return out;
}

void ComposeWindow(WindowRec& w, PixelSurface dst) {
  Surface& sf = EnsureSurfaceLocked(w);
  if (sf.width <= 0 || sf.height <= 0) return;
  const bool layered = (w.exStyle & WS_EX_LAYERED) && w.layeredSet;
  ComposeOptions opt;
  unsigned alpha = (layered && (w.layeredFlags & LWA_ALPHA)) ? w.alpha : 255;
  opt.constantAlpha = static_cast<BYTE>(alpha * static_cast<unsigned>(w.animAlpha) / 255);
  opt.perPixelAlpha = layered && w.perPixelAlpha;
  opt.useColorKey = layered && (w.layeredFlags & LWA_COLORKEY) && !w.perPixelAlpha;
  opt.colorKey = w.colorKey & 0xFFFFFF;
  POINT at{w.rect.left, w.rect.top};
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

void DrawCaretLocked(std::vector<uint32_t>& out, SIZE scr) {
  const Caret& c = S().caret;
  WindowRec* w = FindLocked(c.hwnd);
  if (!w || c.hideCount > 0 || !IsVisibleLocked(*w)) return;
  POINT o = ClientOriginLocked(*w);
  const int top = static_cast<int>(o.y + c.pos.y);
  const int left = static_cast<int>(o.x + c.pos.x);
  for (int y = std::max(0, top); y < std::min(static_cast<int>(scr.cy), top + c.height); ++y)
    for (int x = std::max(0, left); x < std::min(static_cast<int>(scr.cx), left + c.width); ++x) {
      uint32_t& p = out[static_cast<size_t>(y) * static_cast<size_t>(scr.cx) + static_cast<size_t>(x)];
      p = (p ^ 0x00FFFFFFu) | 0xFF000000u;
    }
}

}  // namespace

namespace zplatform::win::detail {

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

void ScreenChangedLocked() { g_dirty = true; }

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
  PixelSurface dst{reinterpret_cast<BYTE*>(out.data()), scr.cx, scr.cy, scr.cx * 4};
  auto& tops = S().topLevels;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    WindowRec* w = FindLocked(*it);
    if (!w || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE)) continue;
    ComposeWindow(*w, dst);
  }
  DrawCaretLocked(out, scr);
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
  int cursor = 0;
  bool shown = true;
  CursorStateForScreen(&cursor, &shown);
  impl.SetCursor(cursor, shown);
  if (g_dirty.exchange(false)) {
    auto& frame = B().frame;
    {
      std::lock_guard lk(S().mu);
      ComposeLocked(frame);
    }
    SIZE sz = ScreenSize();
    impl.Present(ScreenFrame{frame.data(), sz.cx, sz.cy});
  }
}

}  // namespace zplatform::win::detail

void SetScreenFocusForTesting(BOOL focused) {
  InputEvent e;
  e.kind = focused ? InputKind::AppActive : InputKind::AppInactive;
  ProcessInput(e);
}

namespace {

// The composed screen, 32-bit BGRA top-down; screenshots and the test hook both read it here.
SIZE CaptureScreen(std::vector<uint32_t>* pixels) {
  std::lock_guard lk(S().mu);
  if (pixels) ComposeLocked(*pixels);
  return ScreenSize();
}

}  // namespace

SIZE CaptureScreenForTesting(std::vector<uint32_t>* pixels) { return CaptureScreen(pixels); }

BOOL SaveScreenshotW(LPCWSTR path) {
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<uint32_t> px;
  SIZE sz = CaptureScreen(&px);
  PixelSurface view{reinterpret_cast<BYTE*>(px.data()), sz.cx, sz.cy, sz.cx * 4};
  if (!SaveSurfacePng(view, zplatform::base::detail::WideToUtf8(path).c_str())) {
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
  std::wstring path = zplatform::base::detail::Utf8ToWide(dir) + L"/" + n + L".png";
  return SaveScreenshotW(path.c_str());
}
