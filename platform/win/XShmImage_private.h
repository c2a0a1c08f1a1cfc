// XShmImage_private.h: the screen's frame in memory shared with the X server, so that a present
// is one request that names an area, without copying the pixels through the connection.
// XShmImage: made by the SDL screen for its X11 window and owned by it; main thread only, on
// SDL's own Display. The server reads the memory after a Put until it has processed that
// request: Ready() tells, WaitReady() waits. The server's completion event for each Put only
// makes that known without a round trip; whoever reads it (SDL or the screen's wait) drops it.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <memory>

#include "platform/win/WinUser.h"

namespace zplatform::win::detail {

class XShmImage {
 public:
  // Null when the server cannot share memory with us: no MIT-SHM, a display that is not local
  // (the server would attach to a segment of its own machine), or a window whose pixels are
  // not 32-bit BGRX.
  static std::unique_ptr<XShmImage> Create(Display* display, Window window, int width, int height);
  ~XShmImage();
  XShmImage(const XShmImage&) = delete;
  XShmImage& operator=(const XShmImage&) = delete;

  // width x height pixels, 32-bit BGRA top-down, stride width * 4; the alpha byte is ignored.
  uint32_t* Pixels() const { return pixels_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Sends `area` (clipped to the image) to the same place of the window and flushes.
  void Put(const RECT& area);
  // True when the server has read the memory of every Put: it may be written again.
  // Reads what the connection has without blocking.
  bool Ready();
  // Blocks until Ready (one round trip when the completion has not come yet).
  void WaitReady();
  // True when `e` is the server's completion event of one of our Puts.
  bool IsCompletion(const XEvent& e) const;

 private:
  XShmImage(Display* display, Window window) : display_(display), window_(window) {}
  bool Attach(Visual* visual, int depth, int width, int height);

  Display* display_;
  Window window_;
  GC gc_ = nullptr;
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_{};
  bool attached_ = false;
  uint32_t* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int completionType_ = -1;
  unsigned long lastPut_ = 0;  // the request number of the last Put; 0: none outstanding
};

}  // namespace zplatform::win::detail
