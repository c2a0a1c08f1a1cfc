// Cursor.cpp: the system cursors, the current cursor and its display counter, and the system
// settings kept for the process. The screen backend shows the cursor while the counter is 0
// or more.
#include "platform/win/WinUser.h"

#include "platform/win/SystemNotify.h"

#include <atomic>
#include <mutex>

namespace {

std::mutex g_mu;
HCURSOR g_cursor = nullptr;
int g_showCount = 0;
DWORD g_foregroundLock = 200000;

}  // namespace

namespace zplatform::win::detail {
// For the screen backend: the cursor's id (32512 ... or 0) and whether it shows.
void CursorStateForScreen(int* id, bool* shown) {
  std::lock_guard lk(g_mu);
  *id = static_cast<int>(reinterpret_cast<uintptr_t>(g_cursor));
  *shown = g_showCount >= 0;
}
}  // namespace zplatform::win::detail

// A system cursor's handle is its id, so SetCursor needs no table.
HCURSOR LoadCursorW(HINSTANCE hInstance, LPCWSTR name) {
  const auto id = reinterpret_cast<uintptr_t>(name);
  if (hInstance || !IS_INTRESOURCE(name) || id < 32512 || id > 32650) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<HCURSOR>(id);
}

HCURSOR SetCursor(HCURSOR cursor) {
  std::lock_guard lk(g_mu);
  HCURSOR old = g_cursor;
  g_cursor = cursor;
  return old;
}

HCURSOR GetCursor() {
  std::lock_guard lk(g_mu);
  return g_cursor;
}

int ShowCursor(BOOL show) {
  std::lock_guard lk(g_mu);
  g_showCount += show ? 1 : -1;
  return g_showCount;
}

BOOL SystemParametersInfoW(UINT action, UINT uiParam, PVOID pvParam, UINT) {
  // The screen saver is the desktop's (SystemNotify.h); asking it may wait on D-Bus.
  if (action == SPI_GETSCREENSAVEACTIVE && pvParam) {
    *static_cast<BOOL*>(pvParam) = zplatform::win::IsScreenSaverActive();
    return TRUE;
  }
  if (action == SPI_SETSCREENSAVEACTIVE) return zplatform::win::SetScreenSaverActive(uiParam ? TRUE : FALSE);
  std::lock_guard lk(g_mu);
  switch (action) {
    case SPI_GETFOREGROUNDLOCKTIMEOUT:
      if (!pvParam) break;
      *static_cast<DWORD*>(pvParam) = g_foregroundLock;
      return TRUE;
    case SPI_SETFOREGROUNDLOCKTIMEOUT:
      g_foregroundLock = static_cast<DWORD>(reinterpret_cast<uintptr_t>(pvParam));
      return TRUE;
    case SPI_GETWORKAREA:
      if (!pvParam) break;
      *static_cast<RECT*>(pvParam) = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
      return TRUE;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}
