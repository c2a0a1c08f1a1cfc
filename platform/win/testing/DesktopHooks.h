// DesktopHooks.h: a test playing the desktop and the keyboard device towards the window layer,
// and reading back what the screen has shown.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win/WinUser.h"

// What the screen's window reports when the desktop gives it or takes away the focus.
void SetScreenFocusForTesting(BOOL focused);
// Feeds a key as the keyboard device would (not marked injected), for the tests of hook users.
void InjectDeviceKeyForTesting(UINT vk, bool down);
// How many frames the screen has shown the desktop (none headless, none while not seen).
unsigned ScreenPresentCountForTesting();
// How many of them came straight from the memory of a window that fills the screen.
unsigned ScreenWindowPresentCountForTesting();
// The composed screen, 32-bit BGRA top-down; returns its size.
SIZE CaptureScreenForTesting(std::vector<uint32_t>* pixels);
