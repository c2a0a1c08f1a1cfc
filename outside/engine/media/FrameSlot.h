// FrameSlot.h: the newest video frame of one renderer window, handed from a streaming thread
// to the window's user-interface thread. Store (any thread) keeps the frame and asks for one
// repaint: invalidates coalesce until the window paints, so a slow painter never queues more
// than one. Paint (the window's thread) draws the newest frame scaled into the destination
// rectangle, then the renderer's on-screen items over it. Owned by shared pointer by the graph's
// renderer and the pipeline that feeds it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "outside/engine/boundary/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/sys/ThreadSafety.h"

struct SwsContext;

namespace zoutside::engine {

class ZOUTSIDE_API FrameSlot {
 public:
  // Packed 32-bit BGRA with alpha 255 (opaque), top-down, rows of 4 * width bytes.
  struct Frame {
    int width = 0;
    int height = 0;
    std::vector<BYTE> bgrx;
    int pixelNum = 1;  // the shape of one pixel on screen: 16:15 for a 4:3 picture at 720x576
    int pixelDen = 1;
  };

  // A bitmap drawn over the picture: its rectangle in the overlay's design space, pixels of
  // its colour key (COLORREF) left out; 32-bit rows, bottom-up.
  struct OverlayItem {
    RECT rect{};
    DWORD colorKey = 0;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
  };
  // The renderer's on-screen items in drawing order; the design space maps onto the picture.
  struct Overlay {
    LONG designWidth = 1280;
    LONG designHeight = 1024;
    std::vector<OverlayItem> items;
  };

  // The window to repaint when a frame arrives; null stops the repaints.
  void SetWindow(HWND wnd);
  // How the frame fills the destination: overscan crops that percent from every edge (1-20;
  // 0 none), keepAspect letterboxes at the frame's shape.
  void SetView(int overscanPercent, bool keepAspect);

  // Streaming thread: keeps a copy of rows of `stride` bytes, whose alpha bytes must be 255
  // (the pipelines ask for BGRA), with the pixels' shape. Malformed sizes are dropped.
  void Store(const BYTE* bgrx, int width, int height, int stride, int pixelNum = 1, int pixelDen = 1);
  // The same without a copy: the slot holds `pixels` (at least stride * height bytes) until a
  // newer frame replaces it and no painter reads it any more; the deleter may run on any thread.
  void StoreShared(std::shared_ptr<const BYTE> pixels, int width, int height, int stride, int pixelNum = 1,
                   int pixelDen = 1);
  // A decoder's picture as it came (I420: luma and two half-size chroma planes), held through
  // `keep` as StoreShared holds its pixels; the painter converts it straight to the window's
  // size, so a large picture is never converted or copied whole. `hd` picks the
  // high-definition colour matrix, `fullRange` 0-255 levels.
  struct Yuv {
    const BYTE* planes[3] = {};
    int strides[3] = {};
    bool hd = false;
    bool fullRange = false;
  };
  void StoreYuv(std::shared_ptr<const void> keep, const Yuv& yuv, int width, int height, int pixelNum, int pixelDen);
  // Empties the slot (no signal to show, a scrambled service): the window paints black.
  void Clear();
  // Any thread: what is drawn over the picture from the next paint on (null: nothing); asks
  // for a repaint. Snapshots never hold it.
  void SetOverlay(std::shared_ptr<const Overlay> overlay);

  // The window's thread, inside WM_PAINT: the frame into `client`, black around it.
  void Paint(HDC dc, const RECT& client);
  // Where a frame of that size and pixel shape lands in `client`: with keepAspect, the largest
  // rectangle of its display shape (after the overscan crop), centred.
  static RECT PictureRect(int width, int height, int pixelNum, int pixelDen, int overscanPercent, bool keepAspect,
                          const RECT& client);
  ~FrameSlot();

  // A copy of the newest frame; false when there is none.
  bool Newest(Frame* out) const;
  // How many frames were stored, and painted, since the slot was made.
  uint64_t Stored() const { return stored_; }
  uint64_t Painted() const { return painted_; }

 private:
  void RequestRepaint();
  // Makes dib_ width x height; false when no bitmap can be made (the window's thread).
  bool EnsureBitmap(HDC dc, int width, int height);
  // The overlay's items into picture, each scaled from the design space (the window's thread).
  void PaintOverlay(HDC dc, const std::shared_ptr<const Overlay>& overlay, const RECT& picture);
  // Turns the overlay's items into bitmaps once, not on every frame painted under them.
  void MakeOverlayBitmaps(HDC dc, const std::shared_ptr<const Overlay>& overlay);
  void FreeOverlayBitmaps();

  mutable zplatform::sys::Mutex mutex_;
  // The newest frame's pixels, shared with a painter that reads them, so neither side copies
  // under the lock.
  struct Held {
    std::shared_ptr<const BYTE> pixels;  // null when empty
    int width = 0;
    int height = 0;
    int stride = 0;
    int pixelNum = 1;
    int pixelDen = 1;
    std::shared_ptr<const void> yuvKeep;  // set for a YUV picture (pixels then null)
    Yuv yuv;
  };
  static bool Plausible(int width, int height, int stride);
  // A YUV picture's crop (whole chroma samples) into `out` rows of outStride bytes, scaled to
  // outWidth x outHeight; false when the converter cannot be set up. Any thread, own context.
  static bool ConvertYuv(const Held& held, int srcX, int srcY, int srcW, int srcH, BYTE* out, int outStride,
                         int outWidth, int outHeight, SwsContext** context);
  void Keep(Held held);

  Held newest_ GUARDED_BY(mutex_);
  std::shared_ptr<const Overlay> overlay_ GUARDED_BY(mutex_);
  // The painter's converter, kept while the sizes hold (the window's thread only).
  SwsContext* sws_ = nullptr;
  // The painter's bitmap, reused while the size holds (the window's thread only).
  HBITMAP dib_ = nullptr;
  void* dibBits_ = nullptr;
  int dibWidth_ = 0;
  int dibHeight_ = 0;
  // The overlay the bitmaps below were made from, and one bitmap per item (null where an item
  // cannot be drawn); the window's thread only.
  std::shared_ptr<const Overlay> overlayMade_;
  std::vector<HBITMAP> overlayBitmaps_;
  HWND wnd_ GUARDED_BY(mutex_) = nullptr;
  int overscan_ GUARDED_BY(mutex_) = 0;
  bool keepAspect_ GUARDED_BY(mutex_) = true;
  std::atomic<bool> repaintPending_{false};
  std::atomic<uint64_t> stored_{0};
  std::atomic<uint64_t> painted_{0};
};

}  // namespace zoutside::engine
