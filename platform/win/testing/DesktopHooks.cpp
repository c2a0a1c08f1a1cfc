// DesktopHooks.cpp: desktop events through the window layer's input translation, and the
// screen's own counters.
#include "platform/win/testing/DesktopHooks.h"

#include "platform/win/ScreenBackend.h"
#include "platform/win/ScreenReadback_private.h"

namespace win = zplatform::win;

// Turns a test's calls into InputEvent values handed to ProcessInput on the caller's own thread,
// and passes the screen's counters and its readback through unchanged. Fields not set here keep
// InputEvent's defaults: a key event carries just its kind and its vk.
void SetScreenFocusForTesting(BOOL focused) {
  win::InputEvent e;
  e.kind = focused ? win::InputKind::AppActive : win::InputKind::AppInactive;
  win::ProcessInput(e);
}

void InjectDeviceKeyForTesting(UINT vk, bool down) {
  win::InputEvent e;
  e.kind = down ? win::InputKind::KeyDown : win::InputKind::KeyUp;
  e.vk = vk;
  win::ProcessInput(e);
}

unsigned ScreenPresentCountForTesting() { return win::ScreenPresentCount(); }

unsigned ScreenWindowPresentCountForTesting() { return win::ScreenWindowPresentCount(); }

SIZE CaptureScreenForTesting(std::vector<uint32_t>* pixels) { return win::CaptureScreen(pixels); }
