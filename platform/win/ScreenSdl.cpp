// ScreenSdl.cpp: the screen backend that shows the screen in one SDL2 window (full screen on
// request, scaled to fit) and hands SDL's events to SdlInput.cpp. On X11 the screen is composed
// in memory shared with the server and presented from there (a window that fills the screen
// alone, from memory of its own, over a second connection), and the main thread sleeps on the
// connection itself; elsewhere, or scaled, it goes through SDL's window surface and SDL's wait.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <utility>

#include "platform/base/Utf.h"
#include "platform/win/ScreenBackend.h"
#include "platform/win/SdlInput_private.h"
#include "platform/win/WinTrace_private.h"
#include "platform/win/XShmImage_private.h"

namespace zplatform::win::detail {
namespace {

// The desktop's layout gives the right Alt key the third level (AltGr): X11 only, by the
// key's symbol; other drivers tell it through SDLK_MODE.
bool X11Of(SDL_Window* w, SDL_SysWMinfo* info) {
  SDL_VERSION(&info->version);
  return SDL_GetWindowWMInfo(w, info) && info->subsystem == SDL_SYSWM_X11;
}

bool RightAltIsAltGr(SDL_Window* w) {
  SDL_SysWMinfo info;
  if (!X11Of(w, &info)) return false;
  constexpr KeyCode kRightAlt = 108;  // evdev's RALT, the keycodes every X server on Linux uses
  const KeySym sym = XkbKeycodeToKeysym(info.info.x11.display, kRightAlt, 0, 0);
  return sym == XK_ISO_Level3_Shift || sym == XK_Mode_switch;
}

class SdlScreen final : public ScreenBackend {
 public:
  SdlScreen(SDL_Window* w, int width, int height) : window_(w), width_(width), height_(height) {
    wakeEvent_ = SDL_RegisterEvents(1);
    altGr_ = RightAltIsAltGr(w);
    // SDL does not tell when other windows cover ours; the X server does, when asked.
    SDL_SysWMinfo info;
    if (X11Of(w, &info)) {
      display_ = info.info.x11.display;
      const Window xw = info.info.x11.window;
      XWindowAttributes a{};
      XGetWindowAttributes(display_, xw, &a);
      XSelectInput(display_, xw, a.your_event_mask | VisibilityChangeMask);
      SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
      shm_ = XShmImage::Create(display_, xw, width, height);
      WIN_TRACE("screen on X11 display %s, presents %s", DisplayString(display_),
                shm_ ? "from shared memory" : "through SDL's window surface");
      wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    }
  }
  ~SdlScreen() override {
    if (windowConnection_) {
      std::lock_guard hold(windowConnection_->Mutex());
      windowImages_.clear();
    }
    shm_.reset();
    if (wakeFd_ >= 0) close(wakeFd_);
    for (auto& [id, c] : cursors_) SDL_FreeCursor(c);
    if (source_) SDL_FreeSurface(source_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // False when the screen cannot be shown at all.
  bool CanPresent() const { return shm_ || SDL_GetWindowSurface(window_); }

  bool NeedsPump() const override { return true; }

  uint32_t* FrameMemory(int width, int height) override {
    if (!shm_ || shm_->Width() != width || shm_->Height() != height) return nullptr;
    shm_->WaitReady();
    return shm_->Pixels();
  }

  void Present(const ScreenFrame& f) override {
    last_ = f;
    if (const RECT whole = Whole(f); EqualRect(&f.damage, &whole)) directSince_ = false;
    Blit(f.damage);
    DropUnusedWindowImages();
  }

  WindowPixels WindowMemory(int width, int height) override {
    DropUnusedWindowImages();
    if (!shm_ || width != width_ || height != height_) return {};
    SDL_SysWMinfo info;
    if (!X11Of(window_, &info)) return {};
    if (!windowConnection_) windowConnection_ = XShmConnection::Open(DisplayString(display_));
    if (!windowConnection_) return {};
    std::lock_guard hold(windowConnection_->Mutex());
    auto image = XShmImage::Create(windowConnection_->display(), info.info.x11.window, width, height);
    if (!image) return {};
    windowImages_.push_back(std::move(image));
    return WindowPixels{windowImages_.back()->Memory(), [c = windowConnection_] { c->WaitRead(); }};
  }

  bool PresentWindow(const uint32_t* pixels, const RECT& area) override {
    if (hidden_ || covered_ || !Unscaled() || !windowConnection_) return false;
    std::lock_guard hold(windowConnection_->Mutex());
    for (auto& image : windowImages_)
      if (image->Pixels() == pixels) {
        if (const unsigned long request = image->PutAsking(area)) windowConnection_->Sent(request);
        directSince_ = true;
        return true;
      }
    return false;
  }

  bool TakeLostPicture() override { return std::exchange(lostPicture_, false); }

  void Poll(std::vector<InputEvent>& out) override {
    events_.clear();
    if (hasPending_) events_.push_back(pending_);
    hasPending_ = false;
    // One pump for all (SDL_PollEvent would pump again for every event it returns), and on X11
    // only when the connection brought something or SDL's own periodic work is due: a pump
    // reads the connection several times over.
    if (PumpDue()) {
      SDL_PumpEvents();
      lastPump_ = SDL_GetTicks64();
    }
    SDL_Event ev;
    while (SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
      if (ev.type == SDL_SYSWMEVENT) OnSystemEvent(ev);  // its message lasts until the next pump
      else events_.push_back(ev);
    }
    if (events_.empty()) return;
    for (const SDL_Event& e : events_) OnWindowEvent(e);
    SdlInputContext c;
    SDL_GetWindowSize(window_, &c.windowWidth, &c.windowHeight);
    c.screenWidth = width_;
    c.screenHeight = height_;
    c.rightAltIsAltGr = altGr_;
    TranslateSdlEvents(events_.data(), events_.size(), c, out);
  }

  void Wait(int timeoutMs) override {
    if (hasPending_) return;
    if (wakeFd_ >= 0) return WaitOnConnection(timeoutMs);
    // SDL sleeps on the display's connection until an event or a pushed wake-up comes.
    hasPending_ = SDL_WaitEventTimeout(&pending_, timeoutMs) == 1;
    if (hasPending_ && pending_.type == SDL_SYSWMEVENT) {
      OnSystemEvent(pending_);
      hasPending_ = false;
    }
  }

  void Wake() override {
    if (wakeFd_ >= 0) {
      const uint64_t one = 1;
      if (write(wakeFd_, &one, sizeof one) < 0) {}  // full only when a wake-up is pending anyway
      return;
    }
    SDL_Event ev{};
    ev.type = wakeEvent_;
    SDL_PushEvent(&ev);
  }

  void SetTitle(const std::wstring& title) override {
    SDL_SetWindowTitle(window_, zplatform::base::WideToUtf8(title).c_str());
  }

  bool Showing() const override { return !hidden_ && !covered_; }

  void Raise() override {
    SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
  }

  void SetCursor(int id, bool shown) override {
    if (shown != shown_) {
      SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
      shown_ = shown;
    }
    if (id == id_) return;
    id_ = id;
    SDL_SystemCursor kind = SDL_SYSTEM_CURSOR_ARROW;
    switch (id) {
      case 32513: kind = SDL_SYSTEM_CURSOR_IBEAM; break;
      case 32514: kind = SDL_SYSTEM_CURSOR_WAIT; break;
      case 32515: kind = SDL_SYSTEM_CURSOR_CROSSHAIR; break;
      case 32642: kind = SDL_SYSTEM_CURSOR_SIZENWSE; break;
      case 32643: kind = SDL_SYSTEM_CURSOR_SIZENESW; break;
      case 32644: kind = SDL_SYSTEM_CURSOR_SIZEWE; break;
      case 32645: kind = SDL_SYSTEM_CURSOR_SIZENS; break;
      case 32646: kind = SDL_SYSTEM_CURSOR_SIZEALL; break;
      case 32648: kind = SDL_SYSTEM_CURSOR_NO; break;
      case 32649: kind = SDL_SYSTEM_CURSOR_HAND; break;
    }
    SDL_Cursor*& c = cursors_[kind];
    if (!c) c = SDL_CreateSystemCursor(kind);
    if (c) SDL_SetCursor(c);
  }

 private:
  // Sleeps on the X connection and our wake-up until either has something or timeoutMs pass
  // (-1: no limit). The server's completions of our presents are taken here, so that they do
  // not end the wait.
  void WaitOnConnection(int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    for (bool first = true;; first = false) {
      if (EventsWaiting(first)) return;
      int ms = -1;
      if (timeoutMs >= 0) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return;
        ms = static_cast<int>(left);
      }
      pollfd fds[2] = {{ConnectionNumber(display_), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
      const int ready = poll(fds, 2, ms);
      if (ready >= 0 && !fds[0].revents) NoteRead();  // nothing came on the connection meanwhile
      if (ready == 0) return;
      if (ready < 0) {
        pumpNow_ = true;  // a signal: SDL turns the one it caught into its quit event as it pumps
        return;
      }
      if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
        pumpNow_ = true;  // the connection broke: SDL's pump meets it as it always did
        return;
      }
      if (fds[1].revents) {
        uint64_t count = 0;
        if (read(wakeFd_, &count, sizeof count) < 0) {}  // nothing left to take: woken all the same
        return;
      }
    }
  }

  // True when SDL or Xlib holds an event for Poll; drops the completions of our presents. As
  // the wait starts, a connection read a moment ago needs no reading: the poll sees the socket.
  bool EventsWaiting(bool waitStarts) {
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
    return XEventsWaiting(waitStarts && ReadRecently() ? QueuedAlready : QueuedAfterFlush);
  }

  // The connection was flushed and its socket found empty a moment ago, and no request was
  // made since (one would need flushing and may have brought events in with its reply). The
  // moment is short, so that a main thread that never sleeps still reads its input often.
  bool ReadRecently() const {
    constexpr Uint64 kRecentMs = 10;
    return NextRequest(display_) == readAt_ && SDL_GetTicks64() - readTick_ < kRecentMs;
  }
  void NoteRead() {
    readAt_ = NextRequest(display_);
    readTick_ = SDL_GetTicks64();
  }

  // Reads what the connection has (XEventsQueued's `mode`) and drops the completions of our
  // presents; true when other events wait in Xlib's queue.
  bool XEventsWaiting(int mode) {
    if (mode == QueuedAfterFlush) NoteRead();
    for (int n = XEventsQueued(display_, mode); n > 0; n = XEventsQueued(display_, QueuedAlready)) {
      XEvent e;
      XPeekEvent(display_, &e);
      if (!shm_ || !shm_->IsCompletion(e)) return true;
      XNextEvent(display_, &e);
    }
    return false;
  }

  // SDL's pump also keeps the screen saver off and takes what an input method sent on a
  // connection of its own: at least every kPumpMs while the main thread is awake, X events or not.
  bool PumpDue() {
    constexpr Uint64 kPumpMs = 100;
    if (std::exchange(pumpNow_, false)) return true;
    return !display_ || SDL_GetTicks64() - lastPump_ >= kPumpMs ||
           XEventsWaiting(ReadRecently() ? QueuedAlready : QueuedAfterFlush);
  }

  static RECT Whole(const ScreenFrame& f) { return RECT{0, 0, f.width, f.height}; }

  // The window shows the screen pixel for pixel.
  bool Unscaled() const {
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    return ww == width_ && wh == height_;
  }

  // Window images whose surfaces are gone; the server lets go of them here, on the main thread.
  void DropUnusedWindowImages() {
    if (!windowConnection_) return;
    std::lock_guard hold(windowConnection_->Mutex());
    std::erase_if(windowImages_, [](const std::unique_ptr<XShmImage>& i) { return i->Memory().use_count() == 1; });
  }

  // The desktop lost the window's picture: the last frame shows it again, unless windows were
  // presented from their own memory since, which the frame lacks.
  void Reshow() {
    if (directSince_) lostPicture_ = true;
    else Blit(Whole(last_));
  }

  // Copies `area` of the last frame to the window (scaled to fit when the sizes differ).
  void Blit(const RECT& area) {
    if (!last_.pixels || IsRectEmpty(&area)) return;
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (shm_ && last_.pixels == shm_->Pixels() && ww == last_.width && wh == last_.height) {
      shm_->Put(area);
      return;
    }
    SDL_Surface* ws = SDL_GetWindowSurface(window_);
    if (!ws) return;
    SDL_Surface* src = Source();
    if (!src) return;
    if (ws->w == last_.width && ws->h == last_.height) {
      SDL_Rect r{area.left, area.top, area.right - area.left, area.bottom - area.top};
      SDL_BlitSurface(src, &r, ws, &r);
      SDL_UpdateWindowSurfaceRects(window_, &r, 1);
    } else {
      const double s = std::min(static_cast<double>(ws->w) / last_.width, static_cast<double>(ws->h) / last_.height);
      SDL_Rect dst{static_cast<int>((ws->w - last_.width * s) / 2), static_cast<int>((ws->h - last_.height * s) / 2),
                   static_cast<int>(last_.width * s), static_cast<int>(last_.height * s)};
      SDL_FillRect(ws, nullptr, 0);
      SDL_BlitScaled(src, nullptr, ws, &dst);
      SDL_UpdateWindowSurface(window_);
    }
  }

  // The frame as an SDL surface, made again only when the frame's memory changes.
  SDL_Surface* Source() {
    if (source_ && source_->pixels == last_.pixels && source_->w == last_.width && source_->h == last_.height)
      return source_;
    if (source_) SDL_FreeSurface(source_);
    source_ = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(last_.pixels), last_.width, last_.height, 32,
                                                 last_.width * 4, SDL_PIXELFORMAT_RGB888);
    if (source_) SDL_SetSurfaceBlendMode(source_, SDL_BLENDMODE_NONE);
    return source_;
  }

  // Other windows covered ours entirely, or no longer do.
  void OnSystemEvent(const SDL_Event& e) {
    if (!e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return;
    const XEvent& x = e.syswm.msg->msg.x11.event;
    if (x.type == VisibilityNotify) covered_ = x.xvisibility.state == VisibilityFullyObscured;
  }

  // What only the backend needs: the desktop asks for the picture again, or resized it, or
  // changed the keyboard's layout.
  void OnWindowEvent(const SDL_Event& e) {
    if (e.type == SDL_KEYMAPCHANGED) altGr_ = RightAltIsAltGr(window_);
    if (e.type != SDL_WINDOWEVENT) return;
    switch (e.window.event) {
      case SDL_WINDOWEVENT_HIDDEN:
      case SDL_WINDOWEVENT_MINIMIZED:
        hidden_ = true;
        break;
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_MAXIMIZED:
        hidden_ = false;
        break;
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESTORED:
        hidden_ = false;
        Reshow();
        break;
    }
  }

  Display* display_ = nullptr;  // SDL's, on X11
  std::unique_ptr<XShmImage> shm_;  // the frame memory, when the server shares it
  std::shared_ptr<XShmConnection> windowConnection_;  // the windows' images', made at the first
  std::vector<std::unique_ptr<XShmImage>> windowImages_;  // on it, over WindowMemory's memory
  bool directSince_ = false;  // PresentWindow showed something since the last whole frame
  bool lostPicture_ = false;  // for TakeLostPicture
  int wakeFd_ = -1;  // an eventfd that ends a wait on the X connection
  std::vector<SDL_Event> events_;  // Poll's, kept so that a pump allocates nothing
  Uint64 lastPump_ = 0;  // SDL_GetTicks64 at the last SDL_PumpEvents
  unsigned long readAt_ = 0;  // NextRequest when the socket was last found empty (NoteRead)
  Uint64 readTick_ = 0;       // and SDL_GetTicks64 then
  bool pumpNow_ = false;  // the wait ended by a signal or a broken connection
  std::map<int, SDL_Cursor*> cursors_;
  int id_ = -1;
  bool shown_ = true;
  SDL_Window* window_;
  int width_;
  int height_;
  Uint32 wakeEvent_ = 0;
  bool altGr_ = false;
  bool hidden_ = false;
  bool covered_ = false;  // fully, by other windows
  ScreenFrame last_;  // the pixels stay the screen's until the next Present
  SDL_Surface* source_ = nullptr;  // over last_.pixels
  SDL_Event pending_{};
  bool hasPending_ = false;
};

}  // namespace

std::unique_ptr<ScreenBackend> CreateSdlScreenBackend(int width, int height, bool fullScreen) {
  // The activating click reaches the program, as on Windows.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The screen is composed in memory: present it with shared-memory blits, without SDL's probe
  // of an OpenGL stack. SDL_FRAMEBUFFER_ACCELERATION=1 in the environment asks for a GPU.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "zanti win: no display (%s); the screen stays off-screen\n", SDL_GetError());
    return nullptr;
  }
  Uint32 flags = fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  SDL_Window* w = SDL_CreateWindow("ZantiQuorvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!w) {
    std::fprintf(stderr, "zanti win: cannot show the screen (%s)\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  auto screen = std::make_unique<SdlScreen>(w, width, height);
  if (!screen->CanPresent()) {
    std::fprintf(stderr, "zanti win: cannot show the screen (%s)\n", SDL_GetError());
    return nullptr;  // the screen's end closes the window
  }
  SDL_StartTextInput();
  return screen;
}

}  // namespace zplatform::win::detail
