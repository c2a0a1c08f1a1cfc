// FrameSlot.cpp: the frame hand-off and the renderer's painting.
#include "outside/engine/media/FrameSlot.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/win/WinUser.h"

namespace zoutside::engine {

namespace {
// The part of the frame shown after the overscan crop, and where it lands in `client`.
struct Placement {
  int srcX, srcY, srcW, srcH;
  RECT dst;
};

Placement Place(int width, int height, int overscan, bool keepAspect, const RECT& client) {
  Placement p{};
  const int cropX = width * overscan / 100;
  const int cropY = height * overscan / 100;
  p.srcX = cropX;
  p.srcY = cropY;
  p.srcW = std::max(1, width - 2 * cropX);
  p.srcH = std::max(1, height - 2 * cropY);
  p.dst = client;
  const int cw = client.right - client.left;
  const int ch = client.bottom - client.top;
  if (keepAspect && cw > 0 && ch > 0) {
    // Letterbox or pillarbox at the frame's own shape.
    if (static_cast<int64_t>(cw) * p.srcH > static_cast<int64_t>(ch) * p.srcW) {
      const int w = static_cast<int>(static_cast<int64_t>(ch) * p.srcW / p.srcH);
      p.dst.left = client.left + (cw - w) / 2;
      p.dst.right = p.dst.left + w;
    } else {
      const int h = static_cast<int>(static_cast<int64_t>(cw) * p.srcH / p.srcW);
      p.dst.top = client.top + (ch - h) / 2;
      p.dst.bottom = p.dst.top + h;
    }
  }
  return p;
}
}  // namespace

void FrameSlot::SetWindow(HWND wnd) {
  std::lock_guard lock(mutex_);
  wnd_ = wnd;
  repaintPending_ = false;
}

void FrameSlot::SetView(int overscanPercent, bool keepAspect) {
  std::lock_guard lock(mutex_);
  overscan_ = std::clamp(overscanPercent, 0, 20);
  keepAspect_ = keepAspect;
}

void FrameSlot::Store(const BYTE* bgrx, int width, int height, int stride) {
  if (!bgrx || width <= 0 || height <= 0 || width > 8192 || height > 8192 || stride < width * 4) return;
  {
    std::lock_guard lock(mutex_);
    const size_t row = static_cast<size_t>(width) * 4;
    frame_.width = width;
    frame_.height = height;
    frame_.bgrx.resize(row * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
      std::memcpy(frame_.bgrx.data() + row * static_cast<size_t>(y), bgrx + static_cast<size_t>(stride) * static_cast<size_t>(y), row);
  }
  ++stored_;
  RequestRepaint();
}

void FrameSlot::Clear() {
  {
    std::lock_guard lock(mutex_);
    frame_ = Frame{};
  }
  RequestRepaint();
}

void FrameSlot::RequestRepaint() {
  HWND wnd;
  {
    std::lock_guard lock(mutex_);
    wnd = wnd_;
  }
  // One invalidate until the window paints: the window layer's lock is taken outside ours.
  if (wnd && !repaintPending_.exchange(true)) InvalidateRect(wnd, nullptr, FALSE);
}

bool FrameSlot::Newest(Frame* out) const {
  std::lock_guard lock(mutex_);
  if (frame_.width == 0) return false;
  *out = frame_;
  return true;
}

void FrameSlot::Paint(HDC dc, const RECT& client) {
  repaintPending_ = false;
  Frame f;
  int overscan;
  bool keep;
  {
    std::lock_guard lock(mutex_);
    f = frame_;
    overscan = overscan_;
    keep = keepAspect_;
  }
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  if (f.width == 0) {
    FillRect(dc, &client, black);
    return;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = f.width;
  info.bmiHeader.biHeight = -f.height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) {
    if (bitmap) DeleteObject(bitmap);
    FillRect(dc, &client, black);
    return;
  }
  // Opaque pixels: the frame's x byte is not an alpha.
  auto* out = static_cast<uint32_t*>(bits);
  const auto* in = reinterpret_cast<const uint32_t*>(f.bgrx.data());
  const size_t n = static_cast<size_t>(f.width) * static_cast<size_t>(f.height);
  for (size_t i = 0; i < n; ++i) out[i] = in[i] | 0xFF000000u;
  const Placement p = Place(f.width, f.height, overscan, keep, client);
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, bitmap);
  // Bars first, then the picture.
  RECT bar = client;
  bar.bottom = p.dst.top;
  FillRect(dc, &bar, black);
  bar = client;
  bar.top = p.dst.bottom;
  FillRect(dc, &bar, black);
  bar = RECT{client.left, p.dst.top, p.dst.left, p.dst.bottom};
  FillRect(dc, &bar, black);
  bar = RECT{p.dst.right, p.dst.top, client.right, p.dst.bottom};
  FillRect(dc, &bar, black);
  SetStretchBltMode(dc, HALFTONE);
  StretchBlt(dc, p.dst.left, p.dst.top, p.dst.right - p.dst.left, p.dst.bottom - p.dst.top, mem, p.srcX, p.srcY, p.srcW,
             p.srcH, SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(bitmap);
  ++painted_;
}

}  // namespace zoutside::engine
