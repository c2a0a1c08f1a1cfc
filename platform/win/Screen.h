// Screen.h: the one screen every top-level window is composed onto: screenshots and what
// tests read back.
// Stands in for a screen grab of the desktop. Backed by the window layer's compositor; shown by
// SDL2 in a window (full screen on request) or kept off-screen (ZANTI_SCREEN=headless).
// Environment: ZANTI_SCREEN = headless | window | fullscreen (default: window when a display
// is there, else headless); ZANTI_SCREEN_SIZE = WIDTHxHEIGHT (default 1280x720);
// ZANTI_SCREENSHOT_DIR receives SaveScreenshotToDirW's files. The window shows the screen
// through SDL's window surface (shared-memory blits of what changed; a window that alone fills
// the screen paints in memory shared with the X server and is shown without composing); SDL's own
// SDL_FRAMEBUFFER_ACCELERATION=1 asks for a GPU renderer instead. The window's title is the
// text of the topmost visible unowned top-level window. While the desktop has it minimised,
// the program's main windows are minimised too (WM_SIZE) and nothing is composed, nor while
// other windows cover it entirely.
#pragma once

#include <vector>

#include "platform/win/WinUser.h"

// Saves the composed screen as an RGB PNG. FALSE with the last error set when it cannot.
BOOL SaveScreenshotW(LPCWSTR path);
// Saves the screen as <name>.png into ZANTI_SCREENSHOT_DIR; FALSE when that is not set or the
// name is not a plain file name.
BOOL SaveScreenshotToDirW(LPCWSTR name);
