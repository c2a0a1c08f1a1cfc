// SystemNotify.cpp: session registrations, the broadcasts of power and display notices to the
// process's windows, and the screen-saver inhibition, over a notice source.
#include "platform/win/SystemNotify.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/base/WinError.h"
#include "platform/sys/Thread.h"

namespace zplatform::win {
namespace {

// Keeps one process-wide state behind a mutex: the notice source, the windows registered for
// session notices and the screen-saver inhibition. The first registration makes the source watch,
// and from then on it calls the sink, which turns notices into posted messages. Power and display
// changes go to the process's top-level windows found by enumeration, lock and unlock only to the
// registered list. The inhibition uses the same source but needs no registration.
struct State {
  std::mutex mu;
  std::unique_ptr<SystemNoticeSource> source;
  bool watching = false;
  std::vector<HWND> sessionWindows;
  bool inhibited = false;
  uint32_t cookie = 0;
};

State& S() {
  static State* state = new State;  // lives to the end, as notices may come from other threads
  return *state;
}

// The caller holds s.mu. The default source is made here on first need, so one installed earlier
// is never preceded by a D-Bus source.
SystemNoticeSource& SourceLocked(State& s) {
  if (!s.source) s.source = MakeDbusNoticeSource();
  return *s.source;
}

// lParam points at Broadcast's local MSG, which outlives the call because EnumWindows returns only
// after the last callback. Returning TRUE for windows of other processes too keeps the enumeration
// going.
BOOL CALLBACK PostToTopLevel(HWND hwnd, LPARAM lParam) {
  const MSG* msg = reinterpret_cast<const MSG*>(lParam);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == GetCurrentProcessId()) PostMessageW(hwnd, msg->message, msg->wParam, msg->lParam);
  return TRUE;
}

void Broadcast(UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg{};
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  EnumWindows(PostToTopLevel, reinterpret_cast<LPARAM>(&msg));
}

class Sink : public SystemNoticeSink {
 public:
  void OnPrepareForSleep(bool sleeping) override {
    Broadcast(WM_POWERBROADCAST, sleeping ? PBT_APMSUSPEND : PBT_APMRESUMEAUTOMATIC, 0);
  }
  // The list is copied under the lock and posted from after it, so the mutex is not held across
  // window calls. A window destroyed since it registered is skipped.
  void OnSessionLock(bool locked) override {
    std::vector<HWND> windows;
    {
      std::lock_guard lk(S().mu);
      windows = S().sessionWindows;
    }
    for (HWND hwnd : windows) {
      if (!IsWindow(hwnd)) continue;
      PostMessageW(hwnd, WM_WTSSESSION_CHANGE, locked ? WTS_SESSION_LOCK : WTS_SESSION_UNLOCK, 0);
    }
  }
  void OnDisplayChange(int width, int height, int bitsPerPixel) override {
    Broadcast(WM_DISPLAYCHANGE, static_cast<WPARAM>(bitsPerPixel), MAKELPARAM(width, height));
  }
};

Sink& TheSink() {
  static Sink* sink = new Sink;
  return *sink;
}

}  // namespace

SystemNoticeSink* GetSystemNoticeSink() { return &TheSink(); }

// The cookie means something only to the source that gave it, so it is released there before the
// swap. Clearing watching lets the next registration call Watch on the new source; windows must
// register again.
void SetSystemNoticeSource(std::unique_ptr<SystemNoticeSource> source) {
  State& s = S();
  std::lock_guard lk(s.mu);
  if (s.inhibited && s.source) s.source->ReleaseScreenSaver(s.cookie);
  s.inhibited = false;
  s.cookie = 0;
  s.source = std::move(source);
  s.watching = false;
  s.sessionWindows.clear();
}

BOOL IsScreenSaverActive() {
  std::lock_guard lk(S().mu);
  return S().inhibited ? FALSE : TRUE;
}

// Holds at most one inhibition. A second FALSE returns early, since a new cookie would overwrite
// the first and leave that inhibition with nothing to release it by. A refusal leaves the state as
// it was.
BOOL SetScreenSaverActive(BOOL active) {
  State& s = S();
  std::lock_guard lk(s.mu);
  if (active) {
    if (s.inhibited) SourceLocked(s).ReleaseScreenSaver(s.cookie);
    s.inhibited = false;
    s.cookie = 0;
    return TRUE;
  }
  if (s.inhibited) return TRUE;
  uint32_t cookie = 0;
  if (!SourceLocked(s).InhibitScreenSaver(&cookie)) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  s.inhibited = true;
  s.cookie = cookie;
  return TRUE;
}

}  // namespace zplatform::win

using zplatform::win::S;

BOOL WTSRegisterSessionNotification(HWND hWnd, DWORD) {
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  auto& s = S();
  bool startWatch = false;
  {
    std::lock_guard lk(s.mu);
    // Nothing removes a window from the list when it is destroyed, so dead handles are dropped at
    // each registration.
    std::erase_if(s.sessionWindows, [](HWND h) { return !IsWindow(h); });
    // A window is listed once however often it registers: it gets one message per notice, and one
    // unregistration is enough.
    if (std::find(s.sessionWindows.begin(), s.sessionWindows.end(), hWnd) == s.sessionWindows.end())
      s.sessionWindows.push_back(hWnd);
    if (!s.watching) {
      s.watching = true;
      startWatch = true;
      zplatform::win::SourceLocked(s);
    }
  }
  // Called after the lock is released, because OnSessionLock takes the same non-recursive mutex
  // and a source may report from inside Watch.
  if (startWatch) s.source->Watch(zplatform::win::GetSystemNoticeSink());
  return TRUE;
}

// The handle is not checked with IsWindow, so a destroyed window still in the list can be taken
// out.
BOOL WTSUnRegisterSessionNotification(HWND hWnd) {
  auto& s = S();
  std::lock_guard lk(s.mu);
  auto n = std::erase(s.sessionWindows, hWnd);
  if (!n) SetLastError(ERROR_INVALID_PARAMETER);
  return n ? TRUE : FALSE;
}
