// ScreenSdl_test.cpp: the SDL screen on a real X server (a private Xvfb): an idle program
// sleeps, the X window's title is the main window's text, and the server's own mouse and
// keyboard events (xdotool) arrive as Windows sends them, a first window animated in grows frame
// by frame, a covered screen is not presented, and the server shows what was painted, with
// shared memory and without.
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sys/Thread.h"
#include "platform/win/Screen.h"
#include "platform/win/WinUser.h"
#include "platform/win/XShmImage_private.h"
#include "platform/win/testing/DesktopHooks.h"
#include "platform/win/testing/WinHarness.h"
#include "platform/win/testing/XServer.h"

using namespace zplatform::win::testing;

namespace {

// --- the peer: runs with the SDL screen on the private server, on the real clock ---

long MainThreadSwitches() {
  std::ifstream f("/proc/self/task/" + std::to_string(getpid()) + "/status");
  long total = 0;
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
      total += std::atol(line.c_str() + line.find(':') + 1);
  return total;
}

// Calls fn(display, window, name) for each of the server's named top-level windows.
template <typename Fn>
void ForEachNamedXWindow(Fn fn) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned n = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) {
    for (unsigned i = 0; i < n; ++i) {
      XTextProperty p{};
      if (XGetWMName(d, children[i], &p) && p.value) {
        const std::string name(reinterpret_cast<char*>(p.value));
        XFree(p.value);
        fn(d, children[i], name);
      }
    }
    XFree(children);
  }
  XCloseDisplay(d);
}

std::vector<std::string> XWindowNames() {
  std::vector<std::string> names;
  ForEachNamedXWindow([&](Display*, Window, const std::string& name) { names.push_back(name); });
  return names;
}

// Whether the named window is mapped and viewable: a window the server knows but has not mapped
// yet takes no clicks, they go to the root.
bool XWindowViewable(const std::string& wanted) {
  bool viewable = false;
  ForEachNamedXWindow([&](Display* d, Window w, const std::string& name) {
    XWindowAttributes a{};
    if (name == wanted && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) viewable = true;
  });
  return viewable;
}

void RunLoopUntilQuit() {
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
}

TEST(ScreenSdlPeer, IdleMainThreadSleepsAndTheTitleIsTheWindowsText) {
  if (!IsXPeer()) GTEST_SKIP() << "runs as the peer of ScreenSdlOnX";
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 1280, 720});
  SetWindowTextW(h, L"Guide - ZantiQuorvane");
  const DWORD me = GetCurrentThreadId();
  std::atomic<long> switches{-1};
  std::vector<std::string> names;
  std::thread watcher([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // shown and settled
    // A loaded machine may hand the window's last events over late: an idle thread is one that
    // stays asleep for a whole second in one of five, a waking one never does.
    for (int second = 0; second < 5; ++second) {
      const long before = MainThreadSwitches();
      std::this_thread::sleep_for(std::chrono::seconds(1));
      switches = MainThreadSwitches() - before;
      if (switches <= 2) break;
    }
    names = XWindowNames();
    PostThreadMessageW(me, WM_QUIT, 0, 0);
  });
  RunLoopUntilQuit();
  watcher.join();
  EXPECT_LE(switches, 2) << "the idle main thread woke up";
  EXPECT_NE(std::find(names.begin(), names.end(), "Guide - ZantiQuorvane"), names.end());
  DestroyWindow(h);
}

// A window animated in before anything was shown: the screen comes up first, so the grow is
// presented frame by frame instead of ending at once.
TEST(ScreenSdlPeer, TheFirstWindowAnimatedInGrowsFrameByFrame) {
  if (!IsXPeer()) GTEST_SKIP() << "runs as the peer of ScreenSdlOnX";
  HWND h = MakeWindow(WS_POPUP, nullptr, {400, 225, 880, 495});
  const unsigned before = ScreenPresentCountForTesting();
  ASSERT_TRUE(AnimateWindow(h, 200, AW_ACTIVATE | AW_CENTER));
  EXPECT_GE(ScreenPresentCountForTesting() - before, 10u);
  DestroyWindow(h);
}

// Ctrl+C in the terminal: SDL's quit reaches the program as a close of its main window.
TEST(ScreenSdlPeer, AnInterruptWhileIdleClosesTheMainWindow) {
  if (!IsXPeer()) GTEST_SKIP() << "runs as the peer of ScreenSdlOnX";
  const DWORD me = GetCurrentThreadId();
  std::atomic<bool> closed{false};
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 1280, 720}, 0, 0,
                      [&](HWND, UINT m, WPARAM, LPARAM, LRESULT* result) {
                        if (m != WM_CLOSE) return false;
                        closed = true;
                        PostQuitMessage(0);
                        *result = 0;
                        return true;
                      });
  const pthread_t mainThread = pthread_self();
  std::thread user([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // shown and asleep
    pthread_kill(mainThread, SIGINT);
    for (int i = 0; i < 100 && !closed; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    PostThreadMessageW(me, WM_QUIT, 0, 0);  // only if the close never comes
  });
  RunLoopUntilQuit();
  user.join();
  EXPECT_TRUE(closed);
  DestroyWindow(h);
}

TEST(ScreenSdlPeer, TheServersClicksAndKeysArrive) {
  if (!IsXPeer()) GTEST_SKIP() << "runs as the peer of ScreenSdlOnX";
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
  std::atomic<LPARAM> downAt{0};
  std::atomic<bool> up{false};
  std::wstring typed;
  const DWORD me = GetCurrentThreadId();
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 1280, 720}, 0, 0,
                      [&](HWND, UINT m, WPARAM w, LPARAM l, LRESULT*) {
                        if (m == WM_LBUTTONDOWN) downAt = l;
                        if (m == WM_LBUTTONUP) up = true;
                        if (m == WM_CHAR) typed += static_cast<wchar_t>(w);
                        if (m == WM_CHAR && w == L'b') PostThreadMessageW(me, WM_QUIT, 0, 0);
                        return false;
                      });
  SetWindowTextW(h, L"Keys arrive");
  std::thread user([me] {
    // The window on the server first: a loaded machine maps it later than a quiet one.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!XWindowViewable("Keys arrive") && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::system("xdotool mousemove 100 120 click 1 type 'aB b'");
    std::this_thread::sleep_for(std::chrono::seconds(10));  // only if the keys never come
    PostThreadMessageW(me, WM_QUIT, 0, 0);
  });
  RunLoopUntilQuit();
  user.detach();  // it only posts a quit to a thread that no longer waits
  EXPECT_EQ(downAt, MAKELPARAM(100, 120));
  EXPECT_TRUE(up);
  EXPECT_EQ(typed, L"aB b");
  DestroyWindow(h);
}

// Pumps for a while of real time: the X server's answers take their own time to come.
void PumpFor(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Another program's window over the whole screen, mapped at once.
Window MapCover(Display* d) {
  XSetWindowAttributes a{};
  a.override_redirect = True;
  Window cover = XCreateWindow(d, DefaultRootWindow(d), 0, 0, 1280, 720, 0, CopyFromParent, InputOutput, CopyFromParent,
                               CWOverrideRedirect, &a);
  XMapRaised(d, cover);
  XSync(d, False);
  return cover;
}

TEST(ScreenSdlPeer, NothingIsPresentedWhileAnotherWindowCoversTheScreen) {
  if (!IsXPeer()) GTEST_SKIP() << "runs as the peer of ScreenSdlOnX";
  HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 1280, 720});
  PumpFor(300);
  Display* d = XOpenDisplay(nullptr);
  ASSERT_TRUE(d);
  Window cover = MapCover(d);
  PumpFor(300);
  const unsigned covered = ScreenPresentCountForTesting();
  for (int i = 0; i < 5; ++i) {
    InvalidateRect(h, nullptr, TRUE);
    PumpFor(20);
  }
  EXPECT_EQ(ScreenPresentCountForTesting(), covered) << "presented while covered";
  XUnmapWindow(d, cover);
  XSync(d, False);
  PumpFor(300);
  EXPECT_GT(ScreenPresentCountForTesting(), covered) << "what changed meanwhile is shown once uncovered";
  XDestroyWindow(d, cover);
  XCloseDisplay(d);
  DestroyWindow(h);
}

// The pixel the server shows at (x, y) of its top-level window named `name`, as 0xRRGGBB;
// ~0 when there is no such window.
unsigned long XPixelOf(const std::string& name, int x, int y) {
  unsigned long pixel = ~0ul;
  ForEachNamedXWindow([&](Display* d, Window w, const std::string& n) {
    if (n != name || pixel != ~0ul) return;
    if (XImage* im = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap)) {
      pixel = XGetPixel(im, 0, 0) & 0xFFFFFF;
      XDestroyImage(im);
    }
  });
  return pixel;
}

// A window (by default one that fills the screen) that paints one colour over what it is told
// to repaint.
HWND MakeFillingWindow(const wchar_t* title, const COLORREF* colour, DWORD style = WS_POPUP | WS_VISIBLE,
                       HWND parent = nullptr, RECT r = {0, 0, 1280, 720}) {
  HWND h = MakeWindow(style, parent, r, 0, 0,
                      [colour](HWND hwnd, UINT m, WPARAM, LPARAM, LRESULT* result) {
                        if (m != WM_PAINT) return false;
                        PAINTSTRUCT ps;
                        HDC dc = BeginPaint(hwnd, &ps);
                        HBRUSH b = CreateSolidBrush(*colour);
                        const RECT all{0, 0, 1280, 720};
                        FillRect(dc, &all, b);  // BeginPaint clips it to what was invalid
                        DeleteObject(b);
                        EndPaint(hwnd, &ps);
                        *result = 0;
                        return true;
                      });
  SetWindowTextW(h, title);
  return h;
}

TEST(ScreenSdlPeer, WhatIsPaintedIsWhatTheServerShowsAndOnlyTheChangedAreaIsRedrawn) {
  if (!IsXPeer()) GTEST_SKIP() << "runs as the peer of ScreenSdlOnX";
  COLORREF colour = RGB(200, 30, 40);
  HWND h = MakeFillingWindow(L"Pixels - ZantiQuorvane", &colour);
  PumpFor(300);
  EXPECT_EQ(XPixelOf("Pixels - ZantiQuorvane", 640, 360), 0xC81E28ul);
  colour = RGB(20, 40, 220);
  const RECT area{100, 100, 200, 150};
  InvalidateRect(h, &area, FALSE);
  PumpFor(300);
  EXPECT_EQ(XPixelOf("Pixels - ZantiQuorvane", 150, 120), 0x1428DCul) << "the changed area";
  EXPECT_EQ(XPixelOf("Pixels - ZantiQuorvane", 99, 120), 0xC81E28ul) << "beside it";
  EXPECT_EQ(XPixelOf("Pixels - ZantiQuorvane", 640, 360), 0xC81E28ul) << "the rest";
  colour = RGB(0, 160, 60);
  InvalidateRect(h, nullptr, FALSE);
  PumpFor(300);
  EXPECT_EQ(XPixelOf("Pixels - ZantiQuorvane", 150, 120), 0x00A03Cul) << "all of it again";
  EXPECT_EQ(XPixelOf("Pixels - ZantiQuorvane", 1279, 719), 0x00A03Cul) << "all of it again";
  DestroyWindow(h);
}

// Where the window alone fills the screen it is shown from its own memory, and a picture the
// desktop lost (uncovered by another window) is shown whole again, with what came from there;
// a popup over the change or the caret in it are composed.
TEST(ScreenSdlPeer, AWindowFillingTheScreenIsShownFromItsMemoryAndComposedUnderOthers) {
  if (!IsXPeer()) GTEST_SKIP() << "runs as the peer of ScreenSdlOnX";
  const std::string name = "Own - ZantiQuorvane";
  COLORREF colour = RGB(200, 30, 40);
  HWND h = MakeFillingWindow(L"Own - ZantiQuorvane", &colour);
  PumpFor(300);
  const unsigned fromWindow = ScreenWindowPresentCountForTesting();
  struct Repaint {
    RECT area;
    COLORREF colour;
  };
  for (const Repaint& r : {Repaint{{100, 100, 200, 150}, RGB(20, 40, 220)}, Repaint{{150, 120, 400, 300}, RGB(0, 160, 60)},
                           Repaint{{1000, 600, 1280, 720}, RGB(250, 250, 0)}}) {
    colour = r.colour;
    InvalidateRect(h, &r.area, FALSE);
    PumpFor(60);
  }
  EXPECT_GE(ScreenWindowPresentCountForTesting(), fromWindow + 3) << "shown from the window's memory";
  struct Seen {
    int x, y;
    unsigned long rgb;
    const char* what;
  };
  const Seen painted[] = {{120, 110, 0x1428DC, "first repaint"}, {300, 200, 0x00A03C, "second, over the first"},
                          {1279, 719, 0xFAFA00, "third"}, {99, 99, 0xC81E28, "never repainted"},
                          {640, 360, 0xC81E28, "never repainted"}};
  for (const Seen& p : painted) EXPECT_EQ(XPixelOf(name, p.x, p.y), p.rgb) << p.what;

  Display* d = XOpenDisplay(nullptr);
  ASSERT_TRUE(d);
  Window cover = MapCover(d);
  PumpFor(200);
  XUnmapWindow(d, cover);
  XDestroyWindow(d, cover);
  XCloseDisplay(d);
  PumpFor(300);
  for (const Seen& p : painted) EXPECT_EQ(XPixelOf(name, p.x, p.y), p.rgb) << p.what << ", uncovered";

  COLORREF popupColour = RGB(255, 255, 255);
  HWND popup = MakeFillingWindow(L"", &popupColour, WS_POPUP | WS_VISIBLE, nullptr, {600, 300, 700, 400});
  PumpFor(200);
  const unsigned beforeOver = ScreenWindowPresentCountForTesting();
  colour = RGB(120, 0, 120);
  const RECT underPopup{550, 250, 750, 450};
  InvalidateRect(h, &underPopup, FALSE);
  PumpFor(200);
  EXPECT_EQ(ScreenWindowPresentCountForTesting(), beforeOver) << "composed: the popup lies over the change";
  EXPECT_EQ(XPixelOf(name, 650, 350), 0xFFFFFFul) << "the popup";
  EXPECT_EQ(XPixelOf(name, 560, 260), 0x780078ul) << "the window around it";
  DestroyWindow(popup);
  PumpFor(200);
  EXPECT_EQ(XPixelOf(name, 650, 350), 0x780078ul) << "where the popup was";

  ASSERT_TRUE(CreateCaret(h, nullptr, 4, 20));
  SetCaretPos(800, 100);
  ShowCaret(h);
  colour = RGB(0, 0, 0);
  const RECT aroundCaret{780, 80, 840, 140};
  InvalidateRect(h, &aroundCaret, FALSE);
  PumpFor(200);
  EXPECT_EQ(XPixelOf(name, 801, 105), 0xFFFFFFul) << "the caret, inverted";
  EXPECT_EQ(XPixelOf(name, 790, 90), 0x000000ul) << "beside the caret";
  DestroyCaret();

  DestroyWindow(h);
}

// A child on another thread paints into the window's memory while the main thread shows the
// screen from it: each waits for the other, and the last picture is what the server shows.
TEST(ScreenSdlPeer, AChildOnAnotherThreadPaintsWhileTheScreenIsShownFromTheWindowsMemory) {
  if (!IsXPeer()) GTEST_SKIP() << "runs as the peer of ScreenSdlOnX";
  const std::string name = "Threads - ZantiQuorvane";
  const COLORREF frameColour = RGB(200, 30, 40);
  HWND h = MakeFillingWindow(L"Threads - ZantiQuorvane", &frameColour);
  PumpFor(300);
  const unsigned fromWindow = ScreenWindowPresentCountForTesting();
  std::atomic<bool> done{false};
  std::atomic<bool> stop{false};
  std::thread ui([&] {
    COLORREF colour = RGB(0, 0, 0);
    HWND child = MakeFillingWindow(L"", &colour, WS_CHILD | WS_VISIBLE, h, {100, 100, 500, 400});
    for (int i = 0; i <= 60; ++i) {
      colour = i < 60 ? RGB(i * 4, 255 - i * 4, 128) : RGB(10, 200, 250);
      InvalidateRect(child, nullptr, FALSE);
      UpdateWindow(child);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the real server's pace
    }
    done = true;
    while (!stop) {
      Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    DestroyWindow(child);
  });
  for (int i = 0; i < 500 && !done; ++i) PumpFor(10);
  PumpFor(200);
  EXPECT_TRUE(done);
  EXPECT_GT(ScreenWindowPresentCountForTesting(), fromWindow) << "shown from the window's memory";
  EXPECT_EQ(XPixelOf(name, 300, 250), 0x0AC8FAul) << "the child's last picture";
  EXPECT_EQ(XPixelOf(name, 499, 399), 0x0AC8FAul) << "the child's last picture";
  EXPECT_EQ(XPixelOf(name, 50, 50), 0xC81E28ul) << "the window around it";
  stop = true;
  ui.join();
  DestroyWindow(h);
}

// A window's image is read by the server once WaitRead returns (drawing into its memory right
// after cannot change what the put shows), and the wait costs no round trip of its own.
TEST(ScreenSdlPeer, AWindowImagesPutIsReadOnceWaitReadReturns) {
  if (!IsXPeer()) GTEST_SKIP() << "runs as the peer of ScreenSdlOnX";
  using zplatform::win::XShmConnection;
  using zplatform::win::XShmImage;
  Display* d = XOpenDisplay(nullptr);
  ASSERT_TRUE(d);
  const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 64, 64, 0, 0, 0);
  XMapWindow(d, w);
  XSync(d, False);
  auto c = XShmConnection::Open(nullptr);
  ASSERT_TRUE(c);
  std::unique_ptr<XShmImage> image;
  {
    std::lock_guard hold(c->Mutex());
    image = XShmImage::Create(c->display(), w, 64, 64);
  }
  ASSERT_TRUE(image) << "the private server shares memory";
  uint32_t* px = image->Pixels();
  for (uint32_t round = 0; round < 30; ++round) {
    const uint32_t colour = 0x102030u + round * 0x010203u;
    std::fill(px, px + 64 * 64, colour);
    unsigned long request = 0;
    {
      std::lock_guard hold(c->Mutex());
      request = image->PutAsking(RECT{0, 0, 64, 64});
      c->Sent(request);
    }
    const unsigned long next = NextRequest(c->display());
    c->WaitRead();
    EXPECT_GE(static_cast<long>(LastKnownRequestProcessed(c->display()) - request), 0);
    EXPECT_EQ(NextRequest(c->display()), next) << "the wait asked the server nothing";
    std::fill(px, px + 64 * 64, 0xFFFFFFu);  // the next picture, drawn at once
    unsigned long shown = ~0ul;
    if (XImage* im = XGetImage(d, w, 10, 10, 1, 1, AllPlanes, ZPixmap)) {
      shown = XGetPixel(im, 0, 0) & 0xFFFFFF;
      XDestroyImage(im);
    }
    EXPECT_EQ(shown, colour) << "round " << round;
  }
  {
    std::lock_guard hold(c->Mutex());
    image.reset();
  }
  XDestroyWindow(d, w);
  XCloseDisplay(d);
}

// --- the driver: starts the server and the peer ---

TEST(ScreenSdlOnX, PeersPassOnAPrivateXServer) {
  if (IsXPeer()) GTEST_SKIP();
  XServer x;
  if (x.display().empty()) GTEST_SKIP() << "no X server could be started (Xvfb missing)";
  for (const char* test : {"ScreenSdlPeer.IdleMainThreadSleepsAndTheTitleIsTheWindowsText",
                           "ScreenSdlPeer.TheFirstWindowAnimatedInGrowsFrameByFrame",
                           "ScreenSdlPeer.AnInterruptWhileIdleClosesTheMainWindow",
                           "ScreenSdlPeer.TheServersClicksAndKeysArrive",
                           "ScreenSdlPeer.NothingIsPresentedWhileAnotherWindowCoversTheScreen",
                           "ScreenSdlPeer.WhatIsPaintedIsWhatTheServerShowsAndOnlyTheChangedAreaIsRedrawn",
                           "ScreenSdlPeer.AWindowFillingTheScreenIsShownFromItsMemoryAndComposedUnderOthers",
                           "ScreenSdlPeer.AChildOnAnotherThreadPaintsWhileTheScreenIsShownFromTheWindowsMemory",
                           "ScreenSdlPeer.AWindowImagesPutIsReadOnceWaitReadReturns"}) {
    EXPECT_EQ(x.RunPeer(test), 0) << test;
  }
}

// A server that shares no memory with us (as a remote one): the screen shows through SDL.
TEST(ScreenSdlOnX, PeersPassOnAServerWithoutSharedMemory) {
  if (IsXPeer()) GTEST_SKIP();
  XServer x(false);
  if (x.display().empty()) GTEST_SKIP() << "no X server could be started (Xvfb missing)";
  for (const char* test : {"ScreenSdlPeer.IdleMainThreadSleepsAndTheTitleIsTheWindowsText",
                           "ScreenSdlPeer.AnInterruptWhileIdleClosesTheMainWindow",
                           "ScreenSdlPeer.WhatIsPaintedIsWhatTheServerShowsAndOnlyTheChangedAreaIsRedrawn"}) {
    EXPECT_EQ(x.RunPeer(test), 0) << test;
  }
}

}  // namespace
