// TerminationSignal.h: SIGTERM and SIGINT as a message to the program's main window.
// Ours: Windows has no such signals (a console's close event comes nearest). Backed by a
// self-pipe: the handler only writes a byte; a watcher thread of its own reads it and posts the
// message to the target window, whose message loop then ends the program in order.
#pragma once

#include "platform/win/WinUser.h"

namespace zplatform::win {

// Installs the handlers (once per process) and makes `target` the window that receives `message`
// (wParam 0, lParam the signal's number) on each signal; null keeps the signals until a window is
// given, which then gets one message for them. A program started from here has the default
// handlers again after its exec.
void PostMessageOnTerminationSignal(HWND target, UINT message);

}  // namespace zplatform::win
