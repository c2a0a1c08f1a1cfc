// XShmImage.cpp: the screen's frame in a System V shared-memory segment that the X server
// attaches (MIT-SHM), presented by area without a blocking round trip.
#include "platform/win/XShmImage_private.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstring>

// Xlib's own flush, which extensions use: its header clashes with the Windows types.
extern "C" void _XSend(Display* display, const char* data, long size);

namespace zplatform::win::detail {
namespace {

// Xlib reports a failed attach through its error handler only; the main thread makes every
// attach, so one flag serves.
bool g_attachFailed = false;

int NoteAttachFailure(Display*, XErrorEvent*) {
  g_attachFailed = true;
  return 0;
}

// The server shares our segments only on this machine; a forwarded display ("localhost:10")
// may reach a server elsewhere, whose segment of the same number would be another one.
bool IsLocal(Display* display) {
  const char* name = DisplayString(display);
  return name && (name[0] == ':' || name[0] == '/' || std::strncmp(name, "unix:", 5) == 0);
}

// Our BGRA words are the window's pixels as they are. SDL gives its window a DirectColor
// visual where the server has one, with a linear ramp in its colour map: the same pixels.
bool IsBgrx(Display* display, const XWindowAttributes& a) {
  return std::endian::native == std::endian::little && ImageByteOrder(display) == LSBFirst &&
         (a.depth == 24 || a.depth == 32) && a.visual &&
         (a.visual->c_class == TrueColor || a.visual->c_class == DirectColor) &&
         a.visual->red_mask == 0xFF0000 && a.visual->green_mask == 0xFF00 && a.visual->blue_mask == 0xFF;
}

}  // namespace
}  // namespace zplatform::win::detail

namespace zplatform::win {

using namespace detail;  // the file's own helpers

std::unique_ptr<XShmImage> XShmImage::Create(Display* display, Window window, int width, int height) {
  if (!display || !window || width <= 0 || height <= 0 || !IsLocal(display) || !XShmQueryExtension(display))
    return nullptr;
  XWindowAttributes a{};
  if (!XGetWindowAttributes(display, window, &a) || !IsBgrx(display, a)) return nullptr;
  std::unique_ptr<XShmImage> image(new XShmImage(display, window));
  if (!image->Attach(a.visual, a.depth, width, height)) return nullptr;
  return image;
}

bool XShmImage::Attach(Visual* visual, int depth, int width, int height) {
  image_ = XShmCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &segment_,
                           static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (!image_ || image_->bits_per_pixel != 32 || image_->bytes_per_line != width * 4) return false;
  segment_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * static_cast<size_t>(height),
                          IPC_CREAT | 0600);
  if (segment_.shmid < 0) return false;
  segment_.shmaddr = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
  if (segment_.shmaddr == reinterpret_cast<char*>(-1)) {
    segment_.shmaddr = nullptr;
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    return false;
  }
  segment_.readOnly = True;
  image_->data = segment_.shmaddr;
  g_attachFailed = false;
  auto* previous = XSetErrorHandler(NoteAttachFailure);
  const bool sent = XShmAttach(display_, &segment_);
  XSync(display_, False);
  XSetErrorHandler(previous);
  // Marked for removal now: the segment goes when the server and we have both let go, even
  // if the program dies.
  shmctl(segment_.shmid, IPC_RMID, nullptr);
  attached_ = sent && !g_attachFailed;
  if (!attached_) return false;
  gc_ = XCreateGC(display_, window_, 0, nullptr);
  completionType_ = XShmGetEventBase(display_) + ShmCompletion;
  pixels_ = std::shared_ptr<uint32_t>(reinterpret_cast<uint32_t*>(segment_.shmaddr), [](uint32_t* p) { shmdt(p); });
  width_ = width;
  height_ = height;
  return gc_ != nullptr;
}

XShmImage::~XShmImage() {
  if (attached_) {
    XShmDetach(display_, &segment_);
    XSync(display_, False);  // the server has let go before the memory goes
  }
  if (gc_) XFreeGC(display_, gc_);
  if (segment_.shmaddr && !pixels_) shmdt(segment_.shmaddr);  // else unmapped by its last holder
  if (image_) {
    image_->data = nullptr;  // not Xlib's to free
    XDestroyImage(image_);
  }
}

// `area` clipped to the image; false when nothing of it is left.
bool XShmImage::Clip(RECT* area) const {
  const RECT image{0, 0, width_, height_};
  return IntersectRect(area, area, &image) != FALSE;
}

void XShmImage::Put(const RECT& wanted) {
  RECT area = wanted;
  if (!Clip(&area)) return;
  WaitReady();  // room to note this one
  const bool ask = ++sinceAsked_ >= kAskEvery;
  if (ask) sinceAsked_ = 0;
  unread_[static_cast<size_t>(unreadCount_++)] = NextRequest(display_);
  Send(area, ask);
  XFlush(display_);
}

unsigned long XShmImage::PutAsking(const RECT& wanted) {
  RECT area = wanted;
  if (!Clip(&area)) return 0;
  const unsigned long request = NextRequest(display_);
  Send(area, true);
  // Out to the server without reading what came back, as XFlush would: the completions wait
  // in the socket for WaitRead.
  _XSend(display_, nullptr, 0);
  return request;
}

void XShmImage::Send(const RECT& area, bool askCompletion) {
  XShmPutImage(display_, window_, gc_, image_, area.left, area.top, area.left, area.top,
               static_cast<unsigned>(area.right - area.left), static_cast<unsigned>(area.bottom - area.top),
               askCompletion ? True : False);
}

bool XShmImage::Ready() {
  // Xlib's count of requests the server has processed moves as events and replies are read.
  const unsigned long processed = LastKnownRequestProcessed(display_);
  int read = 0;
  while (read < unreadCount_ && static_cast<long>(processed - unread_[static_cast<size_t>(read)]) >= 0) ++read;
  std::copy(unread_.begin() + read, unread_.begin() + unreadCount_, unread_.begin());
  unreadCount_ -= read;
  return unreadCount_ < kMaxUnread;
}

void XShmImage::WaitReady() {
  if (Ready()) return;
  XSync(display_, False);
  unreadCount_ = 0;
  sinceAsked_ = 0;
}

bool XShmImage::IsCompletion(const XEvent& e) const {
  return e.type == completionType_ &&
         reinterpret_cast<const XShmCompletionEvent&>(e).shmseg == segment_.shmseg;
}

std::shared_ptr<XShmConnection> XShmConnection::Open(const char* displayName) {
  Display* display = XOpenDisplay(displayName);
  if (!display) return nullptr;
  return std::shared_ptr<XShmConnection>(new XShmConnection(display));
}

XShmConnection::~XShmConnection() { XCloseDisplay(display_); }

void XShmConnection::Sent(unsigned long request) {
  last_ = request;
  pending_ = true;
}

void XShmConnection::WaitRead() {
  std::lock_guard hold(mu_);
  if (!pending_) return;
  // Each completion read moves Xlib's count of processed requests; nothing else comes here
  // but completions (and errors, which move it too). Mostly it waits in the socket already.
  for (XEvent e; static_cast<long>(LastKnownRequestProcessed(display_) - last_) < 0;) {
    if (XEventsQueued(display_, QueuedAfterReading) == 0) XPeekEvent(display_, &e);  // blocks
    while (XEventsQueued(display_, QueuedAlready) > 0) XNextEvent(display_, &e);
  }
  pending_ = false;
}

}  // namespace zplatform::win
