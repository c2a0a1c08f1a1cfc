// SystemNotify.h: the desktop's notices that reach windows as messages (suspend and resume,
// session lock and unlock, display changes) and the screen-saver inhibition.
// Stands in for WTSRegisterSessionNotification of wtsapi32, the system's WM_POWERBROADCAST and
// WM_DISPLAYCHANGE broadcasts, and the screen-saver part of SystemParametersInfo
// (SPI_GETSCREENSAVEACTIVE, SPI_SETSCREENSAVEACTIVE). Backed by a source: logind and the
// desktop's screen-saver interface over D-Bus (GIO) by default, a test source in tests.
// Differs from Windows:
// - SPI_SETSCREENSAVEACTIVE with 0 only inhibits the screen saver for this process (the inhibit
//   ends with the process, also when it crashes); nothing system-wide changes, and
//   SPI_GETSCREENSAVEACTIVE reports whether this process holds no inhibition;
// - suspend is logind's PrepareForSleep(true) (PBT_APMSUSPEND), resume its PrepareForSleep(false)
//   (PBT_APMRESUMEAUTOMATIC); power notices reach every top-level window of the process once
//   any window registered for session notices (the D-Bus watch starts then);
// - of the session changes only WTS_SESSION_LOCK and WTS_SESSION_UNLOCK of logind's session
//   are reported, with session id 0; remote and console connects never are.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/win/WinUser.h"

#define NOTIFY_FOR_THIS_SESSION 0
#define NOTIFY_FOR_ALL_SESSIONS 1
#define WTS_CONSOLE_CONNECT 0x1
#define WTS_CONSOLE_DISCONNECT 0x2
#define WTS_SESSION_LOCK 0x7
#define WTS_SESSION_UNLOCK 0x8
#define PBT_APMSUSPEND 0x0004
#define PBT_APMRESUMECRITICAL 0x0006
#define PBT_APMRESUMESUSPEND 0x0007
#define PBT_APMRESUMEAUTOMATIC 0x0012

// The window receives WM_WTSSESSION_CHANGE (posted) until it unregisters or is destroyed.
// FALSE with ERROR_INVALID_WINDOW_HANDLE for a window that does not exist.
BOOL WTSRegisterSessionNotification(HWND hWnd, DWORD dwFlags);
BOOL WTSUnRegisterSessionNotification(HWND hWnd);

namespace zplatform::win {

// What a source reports; any thread may call it.
class SystemNoticeSink {
 public:
  virtual ~SystemNoticeSink() = default;
  virtual void OnPrepareForSleep(bool sleeping) = 0;
  virtual void OnSessionLock(bool locked) = 0;
  virtual void OnDisplayChange(int width, int height, int bitsPerPixel) = 0;
};

// Where the notices and the inhibition come from. Watch is called once, on the first
// registration; the source calls the sink from any thread until it is destroyed.
class SystemNoticeSource {
 public:
  virtual ~SystemNoticeSource() = default;
  virtual void Watch(SystemNoticeSink* sink) = 0;
  // false when the desktop has no such interface or refuses; *cookie names the inhibition.
  virtual bool InhibitScreenSaver(uint32_t* cookie) = 0;
  virtual void ReleaseScreenSaver(uint32_t cookie) = 0;
};

// The D-Bus source (the default one).
std::unique_ptr<SystemNoticeSource> MakeDbusNoticeSource();

// Replaces the source (null: back to a new default one); an inhibition held is released
// through the old source first.
void SetSystemNoticeSource(std::unique_ptr<SystemNoticeSource> source);

// The sink the screen back-end tells of a new screen size (also the sources' sink).
SystemNoticeSink* GetSystemNoticeSink();

// The screen-saver state behind SystemParametersInfo.
// Where no session bus runs (no address given, no socket in the user's runtime folder), points
// the session-bus address at that socket's usual place, so that the libraries connecting to the
// bus (the screen's and GLib's) fail at once instead of forking a launcher to start one. Call
// while the process has one thread.
void KeepSessionBusUnstarted();

BOOL IsScreenSaverActive();
BOOL SetScreenSaverActive(BOOL active);

}  // namespace zplatform::win
