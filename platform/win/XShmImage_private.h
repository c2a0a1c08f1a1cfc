// XShmImage_private.h: the screen's frame in memory shared with the X server, so that a present
// is one request that names an area, without copying the pixels through the connection.
// XShmImage: made by the SDL screen for its X11 window and owned by it; main thread only, on
// SDL's own Display. The server reads the memory of a Put when it processes that request. The
// memory may change while a few Puts are still unread: the server then shows a newer frame's
// pixels a moment early, never others; past that, WaitReady waits. Every few Puts ask for the
// server's completion event, which tells how far it has got without a round trip (and without
// a wake-up per frame); whoever reads it (SDL or the screen's wait) drops it.
// A window's own image (PutAndWait) is read by the server before the call returns, so its
// memory may be drawn into at any time outside the call. The memory itself may outlive the
// image (Memory()): it stays mapped until its last holder lets go.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <array>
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
  uint32_t* Pixels() const { return pixels_.get(); }
  const std::shared_ptr<uint32_t>& Memory() const { return pixels_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Sends `area` (clipped to the image) to the same place of the window and flushes.
  void Put(const RECT& area);
  // Sends `area` as Put does and returns once the server has read it (one round trip).
  void PutAndWait(const RECT& area);
  // True while few enough Puts are unread that the memory may be written.
  bool Ready();
  // Blocks until Ready (one round trip when the server lags behind).
  void WaitReady();
  // True when `e` is the server's completion event of one of our Puts.
  bool IsCompletion(const XEvent& e) const;

 private:
  XShmImage(Display* display, Window window) : display_(display), window_(window) {}
  bool Attach(Visual* visual, int depth, int width, int height);
  bool Clip(RECT* area) const;
  void Send(const RECT& area, bool askCompletion);

  Display* display_;
  Window window_;
  GC gc_ = nullptr;
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_{};  // its shmaddr belongs to pixels_ once attached
  bool attached_ = false;
  std::shared_ptr<uint32_t> pixels_;  // the segment's mapping
  int width_ = 0;
  int height_ = 0;
  int completionType_ = -1;
  // The request numbers of the Puts not known to be processed, oldest first.
  static constexpr int kMaxUnread = 8;
  static constexpr int kAskEvery = 4;  // Puts per completion event asked for
  std::array<unsigned long, kMaxUnread> unread_{};
  int unreadCount_ = 0;
  int sinceAsked_ = 0;
};

}  // namespace zplatform::win::detail
