// DesktopHooks.cpp: desktop events through the window layer's input translation, and the
// screen's own counters.
#include "platform/win/testing/DesktopHooks.h"

#include "platform/win/ScreenBackend.h"
#include "platform/win/ScreenReadback_private.h"

namespace detail = zplatform::win::detail;

void SetScreenFocusForTesting(BOOL focused) {
  detail::InputEvent e;
  e.kind = focused ? detail::InputKind::AppActive : detail::InputKind::AppInactive;
  detail::ProcessInput(e);
}

void InjectDeviceKeyForTesting(UINT vk, bool down) {
  detail::InputEvent e;
  e.kind = down ? detail::InputKind::KeyDown : detail::InputKind::KeyUp;
  e.vk = vk;
  detail::ProcessInput(e);
}

unsigned ScreenPresentCountForTesting() { return detail::ScreenPresentCount(); }

unsigned ScreenWindowPresentCountForTesting() { return detail::ScreenWindowPresentCount(); }

SIZE CaptureScreenForTesting(std::vector<uint32_t>* pixels) { return detail::CaptureScreen(pixels); }
