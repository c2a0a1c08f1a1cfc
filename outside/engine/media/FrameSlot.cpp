// FrameSlot.cpp: the frame hand-off and the renderer's painting.
#include "outside/engine/media/FrameSlot.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libswscale/swscale.h>
}

#include "platform/gdi/Gdi.h"
#include "platform/win/WinUser.h"

namespace zoutside::engine {

namespace {
// The part of the frame shown after the overscan crop, and where it lands in `client`.
struct Placement {
  int srcX, srcY, srcW, srcH;
  RECT dst;
};

// Crops first, then fits what is left into `client`. Without keepAspect, or when `client` has no
// area, dst stays the whole of `client`.
Placement Place(int width, int height, int pixelNum, int pixelDen, int overscan, bool keepAspect,
                const RECT& client) {
  Placement p{};
  // Integer division rounds the crop down: 10 percent of 720 columns takes 72 from each side and
  // leaves 576.
  const int cropX = width * overscan / 100;
  const int cropY = height * overscan / 100;
  p.srcX = cropX;
  p.srcY = cropY;
  // At least one pixel remains, so an empty slot's 0 x 0 frame cannot make the divisions below
  // divide by zero.
  p.srcW = std::max(1, width - 2 * cropX);
  p.srcH = std::max(1, height - 2 * cropY);
  p.dst = client;
  const int cw = client.right - client.left;
  const int ch = client.bottom - client.top;
  if (keepAspect && cw > 0 && ch > 0) {
    // Letterbox or pillarbox at the shape the picture is shown at: its pixels are not square
    // in standard definition.
    const int64_t shownW = static_cast<int64_t>(p.srcW) * std::max(pixelNum, 1);
    const int64_t shownH = static_cast<int64_t>(p.srcH) * std::max(pixelDen, 1);
    // Compares the two shapes by cross-multiplying in 64 bits. 720x576 at 16:15 in 1280x720 gives
    // 1280 * 8640 > 720 * 11520, so the client is wider than the picture and the bars go left and
    // right.
    if (cw * shownH > ch * shownW) {
      // Doubling both sides and adding the divisor rounds to the nearest pixel: here 960, which
      // puts the picture from 160 to 1120.
      const int w = static_cast<int>((ch * shownW * 2 + shownH) / (shownH * 2));
      p.dst.left = client.left + (cw - w) / 2;
      p.dst.right = p.dst.left + w;
    } else {
      // The same rounding for the height; a client of exactly the picture's shape also comes here
      // and gets its full height.
      const int h = static_cast<int>((cw * shownH * 2 + shownW) / (shownW * 2));
      p.dst.top = client.top + (ch - h) / 2;
      p.dst.bottom = p.dst.top + h;
    }
  }
  return p;
}
}  // namespace

RECT FrameSlot::PictureRect(int width, int height, int pixelNum, int pixelDen, int overscanPercent, bool keepAspect,
                            const RECT& client) {
  // The same clamp as in SetView, so the answer matches where Paint puts the picture.
  return Place(width, height, pixelNum, pixelDen, std::clamp(overscanPercent, 0, 20), keepAspect, client).dst;
}

void FrameSlot::SetWindow(HWND wnd) {
  zplatform::sys::MutexLock lock(mutex_);
  wnd_ = wnd;
  // A request still pending for the previous window would otherwise hold back every invalidate for
  // the new one.
  repaintPending_ = false;
}

void FrameSlot::SetView(int overscanPercent, bool keepAspect) {
  zplatform::sys::MutexLock lock(mutex_);
  overscan_ = std::clamp(overscanPercent, 0, 20);
  keepAspect_ = keepAspect;
}

FrameSlot::~FrameSlot() {
  FreeOverlayBitmaps();
  if (dib_) DeleteObject(dib_);
  sws_freeContext(sws_);
}

bool FrameSlot::Plausible(int width, int height, int stride) {
  // The limits are tested before the product, so width * 4 cannot overflow; a negative stride
  // fails too.
  return width > 0 && height > 0 && width <= 8192 && height <= 8192 && stride >= width * 4;
}

void FrameSlot::Store(const BYTE* bgrx, int width, int height, int stride, int pixelNum, int pixelDen) {
  if (!bgrx || !Plausible(width, height, stride)) return;
  const size_t row = static_cast<size_t>(width) * 4;
  auto copy = std::make_shared<std::vector<BYTE>>(row * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    std::memcpy(copy->data() + row * static_cast<size_t>(y), bgrx + static_cast<size_t>(stride) * static_cast<size_t>(y), row);
  // Taken before `copy` is moved from. The pointer kept shares ownership of the vector but points
  // at its bytes, and the rows are now packed, hence the stride of width * 4.
  const BYTE* data = copy->data();
  Keep(Held{std::shared_ptr<const BYTE>(std::move(copy), data), width, height, width * 4, pixelNum, pixelDen, nullptr, {}});
}

void FrameSlot::StoreShared(std::shared_ptr<const BYTE> pixels, int width, int height, int stride, int pixelNum,
                            int pixelDen) {
  if (!pixels || !Plausible(width, height, stride)) return;
  Keep(Held{std::move(pixels), width, height, stride, pixelNum, pixelDen, nullptr, {}});
}

void FrameSlot::StoreYuv(std::shared_ptr<const void> keep, const Yuv& yuv, int width, int height, int pixelNum,
                         int pixelDen) {
  // ConvertYuv works on even sizes, so a picture one pixel wide or high would leave it nothing to
  // convert.
  if (!keep || width < 2 || height < 2 || width > 8192 || height > 8192) return;
  // Chroma rows round up: a 721-pixel luma row needs 361 bytes in each chroma plane.
  for (int i = 0; i < 3; ++i)
    if (!yuv.planes[i] || yuv.strides[i] < (i ? (width + 1) / 2 : width)) return;
  Keep(Held{nullptr, width, height, 0, pixelNum, pixelDen, std::move(keep), yuv});
}

bool FrameSlot::ConvertYuv(const Held& held, int srcX, int srcY, int srcW, int srcH, BYTE* out, int outStride,
                           int outWidth, int outHeight, SwsContext** context) {
  // Chroma comes in whole samples: the crop starts on even lines and columns.
  srcX &= ~1;
  srcY &= ~1;
  // The size is cut to what remains after the moved start, then made even: 721 columns with 36
  // cropped from each side leave 649, of which 648 are converted.
  srcW = std::min(srcW, held.width - srcX) & ~1;
  srcH = std::min(srcH, held.height - srcY) & ~1;
  if (srcW <= 0 || srcH <= 0 || outWidth <= 0 || outHeight <= 0) return false;
  *context = sws_getCachedContext(*context, srcW, srcH, AV_PIX_FMT_YUV420P, outWidth, outHeight, AV_PIX_FMT_BGRA,
                                  SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
  // The cached call frees a context whose parameters no longer fit, so the caller's pointer is
  // replaced even when the result is null.
  if (!*context) return false;
  // Set on every call, because the context is reused by size and format and would otherwise keep
  // the matrix and range of an earlier picture.
  const int* matrix = sws_getCoefficients(held.yuv.hd ? SWS_CS_ITU709 : SWS_CS_ITU601);
  sws_setColorspaceDetails(*context, matrix, held.yuv.fullRange ? 1 : 0, sws_getCoefficients(SWS_CS_DEFAULT), 1, 0,
                           1 << 16, 1 << 16);
  // The crop is made by advancing the plane pointers: a start at column 72, row 56 moves luma by
  // 56 rows and 72 bytes, each chroma plane by 28 rows and 36 bytes.
  const uint8_t* src[4] = {held.yuv.planes[0] + static_cast<size_t>(srcY) * held.yuv.strides[0] + srcX,
                           held.yuv.planes[1] + static_cast<size_t>(srcY / 2) * held.yuv.strides[1] + srcX / 2,
                           held.yuv.planes[2] + static_cast<size_t>(srcY / 2) * held.yuv.strides[2] + srcX / 2, nullptr};
  const int srcStrides[4] = {held.yuv.strides[0], held.yuv.strides[1], held.yuv.strides[2], 0};
  uint8_t* dst[4] = {out, nullptr, nullptr, nullptr};
  const int dstStrides[4] = {outStride, 0, 0, 0};
  return sws_scale(*context, src, srcStrides, 0, srcH, dst, dstStrides) == outHeight;
}

// The common end of the three Store methods. The frame must be in place before the repaint is
// asked for, and RequestRepaint takes mutex_ itself, so it is called after the lock is released.
void FrameSlot::Keep(Held held) {
  {
    zplatform::sys::MutexLock lock(mutex_);
    std::swap(newest_, held);
  }
  // The frame replaced goes here, outside the lock.
  held.pixels.reset();
  ++stored_;
  RequestRepaint();
}

void FrameSlot::Clear() {
  // A default Held has neither pixels nor yuvKeep, which is how Newest and Paint recognise an
  // empty slot. The overlay and the stored count stay as they are.
  Held gone;
  {
    zplatform::sys::MutexLock lock(mutex_);
    std::swap(newest_, gone);
  }
  gone.pixels.reset();
  RequestRepaint();
}

void FrameSlot::SetOverlay(std::shared_ptr<const Overlay> overlay) {
  {
    zplatform::sys::MutexLock lock(mutex_);
    std::swap(overlay_, overlay);
  }
  overlay.reset();  // the replaced one goes outside the lock
  RequestRepaint();
}

void FrameSlot::RequestRepaint() {
  HWND wnd;
  {
    zplatform::sys::MutexLock lock(mutex_);
    wnd = wnd_;
  }
  // One invalidate until the window paints: the window layer's lock is taken outside ours.
  if (wnd && !repaintPending_.exchange(true)) InvalidateRect(wnd, nullptr, FALSE);
}

bool FrameSlot::Newest(Frame* out) const {
  Held held;
  {
    zplatform::sys::MutexLock lock(mutex_);
    // Copies the shared pointers, not the pixels; they keep the buffer alive while it is read
    // without the lock.
    held = newest_;
  }
  if (!held.pixels && !held.yuvKeep) return false;
  const size_t row = static_cast<size_t>(held.width) * 4;
  out->width = held.width;
  out->height = held.height;
  out->pixelNum = held.pixelNum;
  out->pixelDen = held.pixelDen;
  out->bgrx.resize(row * static_cast<size_t>(held.height));
  if (held.yuvKeep) {
    // A context of its own, since sws_ belongs to the window's thread and this may run on another.
    SwsContext* context = nullptr;
    const bool ok = ConvertYuv(held, 0, 0, held.width, held.height, out->bgrx.data(), static_cast<int>(row),
                               held.width, held.height, &context);
    sws_freeContext(context);
    // On failure `out` already has its sizes and buffer changed, so its contents count only when
    // this returns true.
    return ok;
  }
  for (int y = 0; y < held.height; ++y)
    std::memcpy(out->bgrx.data() + row * static_cast<size_t>(y),
                held.pixels.get() + static_cast<size_t>(held.stride) * static_cast<size_t>(y), row);
  return true;
}

void FrameSlot::Paint(HDC dc, const RECT& client) {
  // Cleared before the frame is read: a frame stored after the read then invalidates again.
  // Cleared later, that request could be swallowed and the frame left unpainted.
  repaintPending_ = false;
  Held f;
  int overscan;
  bool keep;
  std::shared_ptr<const Overlay> overlay;
  {
    zplatform::sys::MutexLock lock(mutex_);
    f = newest_;
    overscan = overscan_;
    keep = keepAspect_;
    overlay = overlay_;
  }
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  Placement p = Place(f.width, f.height, f.pixelNum, f.pixelDen, overscan, keep, client);
  const int dstW = p.dst.right - p.dst.left;
  const int dstH = p.dst.bottom - p.dst.top;
  bool ready = false;
  if (f.yuvKeep) {
    // Converted straight into a bitmap of the picture's size on screen when it shrinks, crop
    // included; a picture that grows is converted at its own size (the converter's fastest
    // case) and the smoothing blit below enlarges it.
    const bool grows = dstW >= p.srcW && dstH >= p.srcH;
    const int outW = grows ? p.srcW & ~1 : dstW;
    const int outH = grows ? p.srcH & ~1 : dstH;
    // EnsureBitmap must come first, as it may replace dibBits_.
    ready = outW > 0 && outH > 0 && EnsureBitmap(dc, outW, outH) &&
            ConvertYuv(f, p.srcX, p.srcY, p.srcW, p.srcH, static_cast<BYTE*>(dibBits_), outW * 4, outW, outH, &sws_);
    // The bitmap now holds just the crop, so the blit starts at its corner. The packed branch
    // below copies the whole frame and leaves the cropping to the blit.
    p.srcX = p.srcY = 0;
    p.srcW = outW;
    p.srcH = outH;
  } else if (f.pixels && EnsureBitmap(dc, f.width, f.height)) {
    // Frames arrive opaque (BGRA with alpha 255), as the drawing layer's surfaces need.
    const size_t row = static_cast<size_t>(f.width) * 4;
    for (int y = 0; y < f.height; ++y)
      std::memcpy(static_cast<BYTE*>(dibBits_) + row * static_cast<size_t>(y),
                  f.pixels.get() + static_cast<size_t>(f.stride) * static_cast<size_t>(y), row);
    ready = true;
  }
  // The pixels are in dib_ by now, so a frame already replaced in the slot can be released before
  // the drawing.
  f.pixels.reset();
  f.yuvKeep.reset();
  // Reached with an empty slot as well as a failed bitmap or conversion. With no picture to align
  // to, the overlay spans the whole client, and the paint is not counted in painted_.
  if (!ready) {
    FillRect(dc, &client, black);
    if (overlay) PaintOverlay(dc, overlay, client);
    return;
  }
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, dib_);
  // Bars first, then the picture.
  RECT bar = client;
  // Bars on the unused axis come out empty: a picture from 160 to 1120 in 1280x720 has only the
  // left and right ones.
  bar.bottom = p.dst.top;
  FillRect(dc, &bar, black);
  bar = client;
  bar.top = p.dst.bottom;
  FillRect(dc, &bar, black);
  bar = RECT{client.left, p.dst.top, p.dst.left, p.dst.bottom};
  FillRect(dc, &bar, black);
  bar = RECT{p.dst.right, p.dst.top, client.right, p.dst.bottom};
  FillRect(dc, &bar, black);
  const int w = p.dst.right - p.dst.left;
  const int h = p.dst.bottom - p.dst.top;
  if (w == p.srcW && h == p.srcH) {
    BitBlt(dc, p.dst.left, p.dst.top, w, h, mem, p.srcX, p.srcY, SRCCOPY);
  } else {
    SetStretchBltMode(dc, HALFTONE);
    StretchBlt(dc, p.dst.left, p.dst.top, w, h, mem, p.srcX, p.srcY, p.srcW, p.srcH, SRCCOPY);
  }
  // dib_ has to be out of the device context before a later EnsureBitmap or the destructor deletes
  // it.
  SelectObject(mem, old);
  DeleteDC(mem);
  if (overlay) PaintOverlay(dc, overlay, p.dst);
  ++painted_;
}

void FrameSlot::FreeOverlayBitmaps() {
  for (HBITMAP bitmap : overlayBitmaps_)
    if (bitmap) DeleteObject(bitmap);
  overlayBitmaps_.clear();
  overlayMade_.reset();
}

void FrameSlot::MakeOverlayBitmaps(HDC dc, const std::shared_ptr<const Overlay>& overlay) {
  FreeOverlayBitmaps();
  // Holding the overlay also keeps its address from being reused, so the pointer comparison in
  // PaintOverlay cannot mistake a new overlay for this one.
  overlayMade_ = overlay;
  for (const OverlayItem& item : overlay->items) {
    // Every item gets an entry, null if it is skipped, so that bitmap i belongs to item i.
    HBITMAP& bitmap = overlayBitmaps_.emplace_back(nullptr);
    if (item.width <= 0 || item.height <= 0 ||
        item.pixels.size() != static_cast<size_t>(item.width) * static_cast<size_t>(item.height))
      continue;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = item.width;
    info.bmiHeader.biHeight = item.height;  // bottom-up, as the item came
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
      if (bitmap) DeleteObject(bitmap);
      bitmap = nullptr;
      continue;
    }
    auto* out = static_cast<uint32_t*>(bits);
    for (size_t i = 0; i < item.pixels.size(); ++i) out[i] = item.pixels[i] | 0xFF000000u;  // opaque surfaces
  }
}

void FrameSlot::PaintOverlay(HDC dc, const std::shared_ptr<const Overlay>& overlay, const RECT& picture) {
  if (overlay->designWidth <= 0 || overlay->designHeight <= 0) return;
  // Compared by pointer: an overlay changed in place would still show its old bitmaps. Taking the
  // overlay away does not free them, so setting the same one again reuses them.
  if (overlay != overlayMade_) MakeOverlayBitmaps(dc, overlay);
  const int64_t pw = picture.right - picture.left;
  const int64_t ph = picture.bottom - picture.top;
  // Maps edges rather than sizes, so items that touch in the design space still touch on screen.
  // In a 960-wide picture starting at 160, design column 640 of 1280 lands at 160 + 480 = 640.
  auto x = [&](LONG v) { return static_cast<int>(picture.left + v * pw / overlay->designWidth); };
  auto y = [&](LONG v) { return static_cast<int>(picture.top + v * ph / overlay->designHeight); };
  HDC mem = CreateCompatibleDC(dc);
  SetStretchBltMode(dc, COLORONCOLOR);  // smoothing would blend the key into the edges
  for (size_t i = 0; i < overlay->items.size() && i < overlayBitmaps_.size(); ++i) {
    if (!overlayBitmaps_[i]) continue;
    const OverlayItem& item = overlay->items[i];
    HGDIOBJ old = SelectObject(mem, overlayBitmaps_[i]);
    const int left = x(item.rect.left), top = y(item.rect.top);
    TransparentBlt(dc, left, top, x(item.rect.right) - left, y(item.rect.bottom) - top, mem, 0, 0, item.width,
                   item.height, item.colorKey);
    SelectObject(mem, old);
  }
  DeleteDC(mem);
}

bool FrameSlot::EnsureBitmap(HDC dc, int width, int height) {
  // The old contents stay in a reused bitmap; Paint overwrites them before drawing.
  if (dib_ && dibWidth_ == width && dibHeight_ == height) return true;
  if (dib_) DeleteObject(dib_);
  // Cleared before the new attempt, so a failure leaves no deleted handle behind and the next call
  // tries again whatever size is recorded.
  dib_ = nullptr;
  dibBits_ = nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  dib_ = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &dibBits_, nullptr, 0);
  if (!dib_ || !dibBits_) {
    if (dib_) DeleteObject(dib_);
    dib_ = nullptr;
    return false;
  }
  dibWidth_ = width;
  dibHeight_ = height;
  return true;
}

}  // namespace zoutside::engine
