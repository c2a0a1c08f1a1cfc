// Screen_private.h: what a window shows on the screen (layering, shape, animation, its surface) and
// the compositor's calls (Screen.cpp, Layered.cpp).
// Part of the window model (Window_private.h); only platform/win's .cpp files include it.
// Threads: everything here is guarded by State::mu unless said otherwise.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/GdiSurface.h"
#include "platform/win/WinUser.h"

namespace zplatform::win::detail {

// A pixel surface: 32-bit BGRA, top-down, stride = width * 4. Window DCs draw into Bits()
// without State::mu, so readers of the pixels hold `lock` (the drawing layer's per-surface lock).
// The pixels are `pixels`, or memory the screen's backend shares with the desktop (`shared`).
struct Surface {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  std::shared_ptr<uint32_t> shared;
  zplatform::gdi::SurfaceLock lock;
  uint32_t* Bits() { return shared ? shared.get() : pixels.data(); }
};

struct WindowRec;

struct WindowScreenPart {
  // layered and shaped
  bool layeredSet = false;
  COLORREF colorKey = 0;
  BYTE alpha = 255;
  DWORD layeredFlags = 0;
  bool perPixelAlpha = false;  // content came from UpdateLayeredWindow with ULW_ALPHA
  bool updatedLayered = false;  // content comes from UpdateLayeredWindow, never from WM_PAINT
  HRGN region = nullptr;        // owned; window coordinates
  // AnimateWindow's current frame: opacity and size from the centre, in 1/255 and 1/1000
  int animAlpha = 255;
  int animScale = 1000;
  // top-level windows own the surface their tree paints into
  std::shared_ptr<Surface> surface;
};

void ScreenChangedLocked();  // something visible moved or changed anywhere on the screen
void ScreenDamagedLocked(const RECT& screenRect);  // ... or only inside this rectangle

// Screen, Screen.cpp: the main thread pumps the screen backend while it waits for messages.
void PumpScreen();
bool ScreenNeedsPump();
// The main thread's sleep in the screen backend (-1: until woken), and its end from any thread.
void WaitForScreen(int timeoutMs);
void WakeScreen();
// Gives a top-level window's surface the window's size (its content is lost on a change).
Surface& EnsureSurfaceLocked(WindowRec& top);
// Composes every visible top-level window, bottom first, into `out` (screen-sized).
void ComposeLocked(std::vector<uint32_t>& out);
// The same for one area of `frame` (screen-sized, stride = width * 4); the rest stays as it is.
void ComposeAreaLocked(uint32_t* frame, const RECT& area);
// Only top-level windows: true while the screen is shown somewhere a user can see it.
bool ScreenIsShown();

}  // namespace zplatform::win::detail
