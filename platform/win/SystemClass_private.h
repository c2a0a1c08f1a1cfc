// SystemClass_private.h: registration of the process-wide system window classes the window
// layer offers itself ("Button", the tab control, its up-down child).
#pragma once

#include "platform/win/WinUser.h"

namespace zplatform::win::detail {

// Registers a global class with double clicks, the parent's DC and full redraws on size, and
// `extraBytes` of window extra bytes for the procedure's state.
void RegisterSystemClass(LPCWSTR name, WNDPROC proc, int extraBytes);

}  // namespace zplatform::win::detail
