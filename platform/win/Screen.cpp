// Screen.cpp: the compositor of the one screen, its backend's pump on the main thread, and
// screenshots.
#include "platform/win/Screen.h"

#include <png.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/base/CString.h"
#include "platform/win/ScreenBackend.h"
#include "platform/win/Window_private.h"

using namespace zplatform::win::detail;

namespace {

std::atomic<bool> g_dirty{true};
std::atomic<bool> g_shown{false};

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

inline uint32_t Blend(uint32_t src, uint32_t dst, unsigned a) {
  uint32_t out = 0xFF000000u;
  for (int sh = 0; sh < 24; sh += 8) {
    unsigned s = (src >> sh) & 0xFF;
    unsigned d = (dst >> sh) & 0xFF;
    out |= ((s * a + d * (255 - a) + 127) / 255) << sh;
  }
  return out;
}

// Premultiplied source over the destination, with a constant alpha on top.
inline uint32_t Over(uint32_t src, uint32_t dst, unsigned constant) {
  unsigned a = (((src >> 24) & 0xFF) * constant + 127) / 255;
  uint32_t out = 0xFF000000u;
  for (int sh = 0; sh < 24; sh += 8) {
    unsigned s = (((src >> sh) & 0xFF) * constant + 127) / 255;
    unsigned d = (dst >> sh) & 0xFF;
    out |= std::min(255u, s + (d * (255 - a) + 127) / 255) << sh;
  }
  return out;
}

bool InRects(const std::vector<RECT>& rects, int x, int y) {
  for (const RECT& r : rects)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

void ComposeWindow(WindowRec& w, std::vector<uint32_t>& out, SIZE scr) {
  Surface& sf = EnsureSurfaceLocked(w);
  RECT dst = w.rect;
  int sw = sf.width;
  int sh = sf.height;
  if (w.animScale < 1000) {
    int cw = sw * w.animScale / 1000;
    int ch = sh * w.animScale / 1000;
    dst = RECT{w.rect.left + (sw - cw) / 2, w.rect.top + (sh - ch) / 2, 0, 0};
    dst.right = dst.left + cw;
    dst.bottom = dst.top + ch;
  }
  const int dw = dst.right - dst.left;
  const int dh = dst.bottom - dst.top;
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  const bool layered = (w.exStyle & WS_EX_LAYERED) != 0;
  const bool key = layered && w.layeredSet && (w.layeredFlags & LWA_COLORKEY) && !w.perPixelAlpha;
  unsigned alpha = 255;
  if (layered && w.layeredSet && (w.layeredFlags & LWA_ALPHA)) alpha = w.alpha;
  alpha = alpha * static_cast<unsigned>(w.animAlpha) / 255;
  const COLORREF k = w.colorKey & 0xFFFFFF;
  const uint32_t keyPixel = 0xFF000000u | (GetRValue(k) << 16) | (GetGValue(k) << 8) | GetBValue(k);
  const bool region = w.region && !w.regionRects.empty();
  const int y0 = std::max(0, static_cast<int>(-dst.top));
  const int y1 = std::min(dh, static_cast<int>(scr.cy - dst.top));
  const int x0 = std::max(0, static_cast<int>(-dst.left));
  const int x1 = std::min(dw, static_cast<int>(scr.cx - dst.left));
  for (int y = y0; y < y1; ++y) {
    const int sy = dh == sh ? y : y * sh / dh;
    const uint32_t* srow = &sf.pixels[static_cast<size_t>(sy) * static_cast<size_t>(sw)];
    uint32_t* drow = &out[static_cast<size_t>(dst.top + y) * static_cast<size_t>(scr.cx) + static_cast<size_t>(dst.left)];
    for (int x = x0; x < x1; ++x) {
      const int sx = dw == sw ? x : x * sw / dw;
      if (region && !InRects(w.regionRects, sx, sy)) continue;
      uint32_t p = srow[sx];
      if (w.perPixelAlpha) {
        drow[x] = Over(p, drow[x], alpha);
        continue;
      }
      if (key && (p | 0xFF000000u) == keyPixel) continue;
      drow[x] = alpha == 255 ? (p | 0xFF000000u) : Blend(p, drow[x], alpha);
    }
  }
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

bool WritePng(const char* path, const std::vector<uint32_t>& px, SIZE sz) {
  FILE* f = std::fopen(path, "wb");
  if (!f) {
    SetLastError(Win32ErrorFromErrno(errno));
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  std::vector<png_byte> row(static_cast<size_t>(sz.cx) * 3);
  if (png && info && !setjmp(png_jmpbuf(png))) {
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(sz.cx), static_cast<png_uint_32>(sz.cy), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < sz.cy; ++y) {
      for (int x = 0; x < sz.cx; ++x) {
        uint32_t p = px[static_cast<size_t>(y) * static_cast<size_t>(sz.cx) + static_cast<size_t>(x)];
        row[static_cast<size_t>(x) * 3] = static_cast<png_byte>((p >> 16) & 0xFF);
        row[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>((p >> 8) & 0xFF);
        row[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>(p & 0xFF);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, info);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  if (std::fclose(f) != 0) ok = false;
  if (!ok) SetLastError(ERROR_WRITE_FAULT);
  return ok;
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

Surface& EnsureSurfaceLocked(WindowRec& top) {
  if (!top.surface) top.surface = std::make_shared<Surface>();
  top.surface->Resize(top.rect.right - top.rect.left, top.rect.bottom - top.rect.top);
  return *top.surface;
}

void ComposeLocked(std::vector<uint32_t>& out) {
  SIZE scr = ScreenSize();
  out.assign(static_cast<size_t>(scr.cx) * static_cast<size_t>(scr.cy), 0xFF000000u);
  auto& tops = S().topLevels;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    WindowRec* w = FindLocked(*it);
    if (!w || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE)) continue;
    ComposeWindow(*w, out, scr);
  }
  DrawCaretLocked(out, scr);
}

// Only the main thread asks, so the backend is made there.
bool ScreenNeedsPump() { return Impl().NeedsPump(); }

bool ScreenIsShown() { return g_shown; }

void PumpScreen() {
  auto& impl = Impl();
  std::vector<InputEvent> events;
  impl.Poll(events);
  for (const InputEvent& e : events) ProcessInput(e);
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

SIZE CaptureScreenForTesting(std::vector<uint32_t>* pixels) {
  std::lock_guard lk(S().mu);
  if (pixels) ComposeLocked(*pixels);
  return ScreenSize();
}

BOOL SaveScreenshotW(LPCWSTR path) {
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<uint32_t> px;
  SIZE sz = CaptureScreenForTesting(&px);
  return WritePng(zplatform::base::detail::WideToUtf8(path).c_str(), px, sz) ? TRUE : FALSE;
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
