// ScreenBackend.h: the seam between the window layer's one screen and what shows it: SDL2 in a
// real window, or nothing at all (headless). Plain records and a small interface; the window
// layer never asks which backend runs.
// Threads: a backend is created, pumped and presented on the main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/WinUser.h"

namespace zplatform::win {

// AppActive/AppInactive: the screen's window gained or lost the desktop's focus.
// MouseLeave: the mouse left the screen's window. Minimized/Restored: the desktop minimised or
// restored the screen's window.
enum class InputKind {
  MouseMove, MouseDown, MouseUp, Wheel, HWheel, MouseLeave, KeyDown, KeyUp, Char, Quit,
  AppActive, AppInactive, Minimized, Restored
};

// One input event in screen pixels; what SDL reports and what SendInput makes.
struct InputEvent {
  InputKind kind = InputKind::MouseMove;
  bool injected = false;  // made by SendInput, not by a device
  int x = 0;
  int y = 0;
  int button = 0;  // 0 left, 1 right, 2 middle, 3 first X button, 4 second X button
  int wheel = 0;   // in WHEEL_DELTA units, positive away from the user (Wheel) or right (HWheel)
  UINT vk = 0;
  UINT scan = 0;
  bool extended = false;  // the key is one of the enhanced keyboard's extra keys (lParam bit 24)
  wchar_t ch = 0;         // Char: one whole code point
  // KeyDown from the desktop: its characters come only from what the desktop's input method
  // typed with it (text, possibly empty), never from our key table.
  bool desktopKey = false;
  std::wstring text;
  bool byClick = false;  // AppActive: a click on one of our windows brings the program forward
};

}  // namespace zplatform::win

namespace zplatform::win::detail {

// The composed screen: 32-bit BGRA, top-down, stride = width * 4; only `damage` changed since
// the last frame presented.
struct ScreenFrame {
  const uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  RECT damage{};
};

// WindowMemory's: the pixels, and what returns once the desktop has read what PresentWindow
// showed of them (any thread; it stays valid while the memory is held).
struct WindowPixels {
  std::shared_ptr<uint32_t> memory;
  std::function<void()> waitRead;
};

class ScreenBackend {
 public:
  virtual ~ScreenBackend() = default;
  // True when the main thread must present and poll this backend while it waits for messages.
  virtual bool NeedsPump() const = 0;
  // Memory to compose the screen in (width x height, as ScreenFrame's pixels), which keeps its
  // content from frame to frame and may be written until the next Present; it may wait for the
  // desktop to finish reading the last frame. Null: the window layer composes in its own memory.
  virtual uint32_t* FrameMemory(int width, int height) = 0;
  // Shows `frame.damage` of the frame; the pixels stay the screen's until the next Present.
  virtual void Present(const ScreenFrame& frame) = 0;
  // Memory for the pixels of a window that fills the screen (width x height, as ScreenFrame's),
  // which the desktop can show without composing (PresentWindow); its holders keep it. Null
  // memory where the backend cannot.
  virtual WindowPixels WindowMemory(int /*width*/, int /*height*/) { return {}; }
  // Shows `area` of the screen straight from memory of WindowMemory. The desktop reads it after
  // the call returns: the memory's waitRead must come before anything draws into it again.
  // False when it cannot now: compose instead.
  virtual bool PresentWindow(const uint32_t* /*pixels*/, const RECT& /*area*/) { return false; }
  // True, once, when the desktop lost the picture while parts of it came from PresentWindow:
  // the whole screen must be presented again.
  virtual bool TakeLostPicture() { return false; }
  virtual void Poll(std::vector<InputEvent>& out) = 0;
  // Sleeps until the desktop has an event for us, Wake is called or timeoutMs pass (-1: no limit).
  virtual void Wait(int timeoutMs) = 0;
  // Ends a Wait from any thread (or the next one, when none runs).
  virtual void Wake() = 0;
  // The title the desktop shows for the screen's window.
  virtual void SetTitle(const std::wstring& title) = 0;
  // False while nothing of the screen's window can be seen (hidden, minimised or covered by
  // other windows): composing and presenting wait until it shows again.
  virtual bool Showing() const = 0;
  // The cursor to show: a system cursor id (32512 arrow ...; 0 none chosen) and its visibility.
  virtual void SetCursor(int id, bool shown) = 0;
  // Brings the screen's own window in front of the desktop's others (restoring it if minimised).
  virtual void Raise() = 0;
};

// Asks the main thread to raise the screen's window at its next pump. Screen.cpp.
void RequestScreenRaise();
// The desktop minimised (or restored) the screen's window. Screen.cpp.
void SetScreenMinimized(bool minimized);

// The cursor state kept by the window layer, Cursor.cpp.
void CursorStateForScreen(int* id, bool* shown);

std::unique_ptr<ScreenBackend> CreateHeadlessScreenBackend();
// Null when no display can be opened.
std::unique_ptr<ScreenBackend> CreateSdlScreenBackend(int width, int height, bool fullScreen);

// The screen's size, fixed at first use from ZANTI_SCREEN_SIZE (default 1280x720).
SIZE ScreenSize();

}  // namespace zplatform::win::detail

namespace zplatform::win {
// Feeds one event into the window layer: key state, capture, hit test, focus. Input.cpp.
void ProcessInput(const InputEvent& e);
}  // namespace zplatform::win
