// XShmImage_private.h: the screen's frame in memory shared with the X server, so that a present
// is one request that names an area, without copying the pixels through the connection.
// XShmImage: made by the SDL screen for its X11 window and owned by it; main thread only, on
// SDL's own Display. The server reads the memory of a Put when it processes that request. The
// memory may change while a few Puts are still unread: the server then shows a newer frame's
// pixels a moment early, never others; past that, WaitReady waits. Every few Puts ask for the
// server's completion event, which tells how far it has got without a round trip (and without
// a wake-up per frame); whoever reads it (SDL or the screen's wait) drops it.
// A window's own image lives on a connection of its own (XShmConnection), where any thread may
// wait for the server to have read it before drawing into its memory again. The memory itself
// may outlive the image (Memory()): it stays mapped until its last holder lets go.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/win/WinUser.h"

namespace zplatform::win {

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
  // Sends `area` asking for the server's completion event and flushes, without waiting; the
  // request's number (XShmConnection::Sent), 0 when nothing of the area is in the image.
  unsigned long PutAsking(const RECT& area);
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

// A second connection to the same server, for the images of windows shown straight from their
// own memory. SDL's connection is the main thread's alone; here any thread may wait (WaitRead)
// for the server to have read what was put, and the completions that tell it wake nobody: they
// wait in the socket until someone is about to draw. Its images are made, put and dropped
// holding Mutex().
class XShmConnection {
 public:
  // Null when the display cannot be opened again.
  static std::shared_ptr<XShmConnection> Open(const char* displayName);
  ~XShmConnection();
  XShmConnection(const XShmConnection&) = delete;
  XShmConnection& operator=(const XShmConnection&) = delete;

  Display* display() const { return display_; }
  std::mutex& Mutex() { return mu_; }
  // Holding Mutex(): `request` (PutAsking's) is the latest put.
  void Sent(unsigned long request);
  // Returns once the server has read every put sent so far: at once when its completion came.
  void WaitRead();

 private:
  explicit XShmConnection(Display* display) : display_(display) {}
  Display* display_;
  std::mutex mu_;
  unsigned long last_ = 0;  // under mu_
  bool pending_ = false;    // under mu_: last_ may be unread
};

}  // namespace zplatform::win
