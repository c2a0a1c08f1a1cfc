// Remote_private.h: windows of other processes of the same user (Remote.cpp).
// Part of the window model (Window_private.h); only platform/win's .cpp files include it.
// Threads: everything here is guarded by State::mu unless said otherwise.
#pragma once

#include "platform/win/WinUser.h"

namespace zplatform::win::detail {

// Cross-process, Remote.cpp.
void StartRemoteServer();
HWND FindRemoteWindow(LPCWSTR className, LPCWSTR windowName);
bool PostRemote(DWORD pid, DWORD remoteHwnd, UINT msg, WPARAM wp, LPARAM lp);
bool IsRemoteAlive(DWORD pid, DWORD remoteHwnd);
// ShowWindow (or, with foreground, SetForegroundWindow) on a top-level window of another
// process, which also raises that process's screen.
bool ShowRemote(DWORD pid, DWORD remoteHwnd, int cmdShow, bool foreground);
// The (process id, handle there) of a window found in another process; false for others.
bool RemoteOf(HWND hwnd, DWORD* pid, DWORD* remote);

}  // namespace zplatform::win::detail
