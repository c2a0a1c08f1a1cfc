// ScreenBackend.h: the seam between the window layer's one screen and what shows it: SDL2 in a
// real window, or nothing at all (headless). Plain records and a small interface; the window
// layer never asks which backend runs.
// Threads: a backend is created, pumped and presented on the main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win/WinUser.h"

namespace zplatform::win::detail {

// AppActive/AppInactive: the screen's window gained or lost the desktop's focus.
enum class InputKind { MouseMove, MouseDown, MouseUp, Wheel, KeyDown, KeyUp, Char, Quit, AppActive, AppInactive };

// One input event in screen pixels; what SDL reports and what SendInput makes.
struct InputEvent {
  InputKind kind = InputKind::MouseMove;
  bool injected = false;  // made by SendInput, not by a device
  int x = 0;
  int y = 0;
  int button = 0;  // 0 left, 1 right, 2 middle
  int wheel = 0;   // in WHEEL_DELTA units, positive away from the user
  UINT vk = 0;
  UINT scan = 0;
  wchar_t ch = 0;
};

// The composed screen: 32-bit BGRA, top-down, stride = width * 4.
struct ScreenFrame {
  const uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
};

class ScreenBackend {
 public:
  virtual ~ScreenBackend() = default;
  // True when the main thread must present and poll this backend while it waits for messages.
  virtual bool NeedsPump() const = 0;
  virtual void Present(const ScreenFrame& frame) = 0;
  virtual void Poll(std::vector<InputEvent>& out) = 0;
  // The cursor to show: a system cursor id (32512 arrow ...; 0 none chosen) and its visibility.
  virtual void SetCursor(int id, bool shown) = 0;
  // Brings the screen's own window in front of the desktop's others (restoring it if minimised).
  virtual void Raise() = 0;
};

// Asks the main thread to raise the screen's window at its next pump. Screen.cpp.
void RequestScreenRaise();

// The cursor state kept by the window layer, Cursor.cpp.
void CursorStateForScreen(int* id, bool* shown);

std::unique_ptr<ScreenBackend> CreateHeadlessScreenBackend();
// Null when no display can be opened.
std::unique_ptr<ScreenBackend> CreateSdlScreenBackend(int width, int height, bool fullScreen);

// The screen's size, fixed at first use from ZANTI_SCREEN_SIZE (default 1280x720).
SIZE ScreenSize();

// Feeds one event into the window layer: key state, capture, hit test, focus. Input.cpp.
void ProcessInput(const InputEvent& e);

}  // namespace zplatform::win::detail
