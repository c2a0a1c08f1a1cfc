// GdiSurface.h: the seam between the window layer and drawing: device contexts over pixel
// memory that the window layer owns, and the composition of one surface onto another.
// Used by platform/win only (window, client and paint DCs, the screen compositor, layered
// windows, screenshots); Part code never includes it. No backing-library type here.
#pragma once

#include <functional>
#include <mutex>
#include <utility>

#include "platform/base/WinTypes.h"

namespace zplatform::gdi {

// Serialises drawing into one surface with reading it, so a compositor on one thread never
// reads pixels that a DC on another thread is half-way through drawing. Owned beside the
// pixels; recursive, because one drawing call may hold two DCs over the same surface.
// Pixels that someone outside the program may still be reading (the desktop shows a window
// straight from them) get a fence: whoever takes the lock first waits for that read to end.
class SurfaceLock {
 public:
  void lock() {
    mu_.lock();
    if (depth_++ == 0 && fence_) fence_();
  }
  bool try_lock() {
    if (!mu_.try_lock()) return false;
    if (depth_++ == 0 && fence_) fence_();
    return true;
  }
  void unlock() {
    --depth_;
    mu_.unlock();
  }
  // Before other threads can reach the surface; `fence` must not take this lock.
  void SetFence(std::function<void()> fence) { fence_ = std::move(fence); }

 private:
  std::recursive_mutex mu_;
  int depth_ = 0;  // the holder's
  std::function<void()> fence_;
};

// Pixel memory owned by the caller: 32-bit BGRA, premultiplied alpha; `bits` is the top row and
// `stride` the bytes from one row to the next (at least 4 * width; negative for the view of a
// bottom-up bitmap). It must outlive every DC made over it. With `lock`, every drawing call
// through a DC over the surface holds it, and ComposeSurface and SaveSurfacePng hold it while
// they read; a thread holding it may take no window-layer lock.
struct PixelSurface {
  BYTE* bits = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  SurfaceLock* lock = nullptr;  // null: the caller keeps the surface on one thread
};

// Makes a DC that draws into `surface`: logical (0, 0) lies at `origin` (surface pixels), and
// nothing outside `visible` (a region in surface pixels, copied; NULL = the whole surface) is
// touched. `extent` is the size of the window area the DC stands for (mirroring by SetLayout,
// GetDeviceCaps). SelectClipRgn(dc, NULL) returns to `visible`. The DC reports OBJ_DC.
// Returns NULL for an empty or malformed surface. The caller frees it with ReleaseSurfaceDC.
HDC CreateSurfaceDC(const PixelSurface& surface, POINT origin, SIZE extent, HRGN visible);

// Moves an existing surface DC (a window moved, or its visible region changed) and resets
// its drawing state as a fresh GetDC would. FALSE for a DC that is not a surface DC.
BOOL ResetSurfaceDC(HDC dc, POINT origin, SIZE extent, HRGN visible);

// Flushes and frees a DC from CreateSurfaceDC. Objects selected into it are not deleted.
// FALSE for any other handle.
BOOL ReleaseSurfaceDC(HDC dc);

// The pixels a DC draws into: for a surface DC its surface and origin, for a memory DC the
// selected bitmap at (0, 0) (a bitmap of another depth is converted to 32 bits first; write
// back with CommitBitmapSurface). FALSE when the DC has no pixels (a memory DC with no bitmap).
BOOL GetDCSurface(HDC dc, PixelSurface* surface, POINT* origin);
// The 32-bit pixels of a bitmap, as GetDCSurface gives them. Both are for writing: a bitmap
// whose pixels are shared (ShareBitmap) takes a copy of its own first.
BOOL GetBitmapSurface(HBITMAP bitmap, PixelSurface* surface);
// The same pixels for reading only: shared ones stay shared. The caller writes nothing there.
BOOL ReadBitmapSurface(HBITMAP bitmap, PixelSurface* surface);
// After writing into pixels from GetDCSurface/GetBitmapSurface: a bitmap of another depth
// takes the changes back. Harmless for 32-bit bitmaps and surface DCs.
void CommitBitmapSurface(HBITMAP bitmap);

// How ComposeSurface lays the source over the destination.
struct ComposeOptions {
  BYTE constantAlpha = 255;  // whole-surface opacity (a layered window's SourceConstantAlpha)
  bool perPixelAlpha = false;  // false: the source counts as opaque whatever its alpha bytes say
  bool useColorKey = false;  // source pixels whose RGB equals colorKey are left out
  COLORREF colorKey = 0;  // 0x00BBGGRR
};

// Lays `source` (all of it) at `position` of `destination`, limited to `clip` (a region in
// destination pixels; NULL = no limit). Surfaces must not overlap in memory.
void ComposeSurface(const PixelSurface& destination, POINT position, const PixelSurface& source,
                    HRGN clip, const ComposeOptions& options);

// Fills a rectangle of a surface with one opaque colour (the screen's background).
void FillSurface(const PixelSurface& surface, const RECT& rect, COLORREF color);

// Saves a surface as a PNG file (screenshots). FALSE when the file cannot be written.
BOOL SaveSurfacePng(const PixelSurface& surface, const char* path);

}  // namespace zplatform::gdi
