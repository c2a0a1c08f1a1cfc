// Input_private.h: the mouse tracking of a window, the caret, and the input path's calls
// (Input.cpp, Caret.cpp).
// Part of the window model (Window_private.h); only platform/win's .cpp files include it.
// Threads: everything here is guarded by State::mu unless said otherwise.
#pragma once

#include <cstdint>

#include "platform/win/WinUser.h"

namespace zplatform::win::detail {

struct WindowInputPart {
  // input
  bool trackLeave = false;
  bool trackHover = false;  // WM_MOUSEHOVER is due at hoverDue unless the mouse moves away
  uint64_t hoverDue = 0;
  UINT hoverTime = 0;
  POINT hoverPt{};
};

struct Caret {
  HWND hwnd = nullptr;
  int width = 0;
  int height = 0;
  POINT pos{};
  int hideCount = 1;
};

// Input, Input.cpp: called from GetMessage when an input message is retrieved; true when the
// message is eaten (WM_MOUSEACTIVATE answered ...ANDEAT).
bool OnInputRetrieved(const MSG& msg);
// SetActiveWindow with the WM_ACTIVATE code to report (WA_ACTIVE or WA_CLICKACTIVE).
HWND ActivateWindow(HWND hwnd, WORD how);
// The window that gets the focus as `top` is activated: the one that had it when the
// application was deactivated, if it lies inside `top`, else `top` itself.
HWND TakeFocusToRestore(HWND top);
// The application gains or loses the desktop's activation (WM_ACTIVATEAPP to every top level).
void SetApplicationActive(bool active);
void ForgetWindowInputLocked(HWND hwnd);
// The MK_* flags of the buttons and shift keys held now, as mouse messages carry them.
WPARAM MouseKeysLocked();

}  // namespace zplatform::win::detail
