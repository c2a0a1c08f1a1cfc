// SystemNotify_test.cpp: the desktop's notices reach windows as WM_POWERBROADCAST,
// WM_WTSSESSION_CHANGE and WM_DISPLAYCHANGE; the screen saver is inhibited, never switched off.
#include "platform/win/SystemNotify.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/testing/ScopedEnv.h"
#include "platform/base/testing/TempDir.h"
#include "platform/win/testing/SystemNoticeTestSource.h"
#include "platform/win/testing/WinFixture.h"

using namespace zplatform::win::testing;

namespace {

// Windows made by the fixture record the three notice messages in got, while a test source stands
// in for the desktop and counts what it is asked. A test raises a notice, pumps the queue, since
// the notices are posted and not sent, and then reads got. The screen-saver tests go through
// SystemParametersInfoW and compare its answers with the source's counters. The two
// DbusNoticeSource tests use no fixture: they shape the environment and run the real D-Bus code.
struct SystemNotify : WinTest {
  TestNoticeSource* source = InstallTestNoticeSource();
  std::vector<MSG> got;
  HWND Window() {
    return MakeWindow(WS_POPUP, nullptr, {0, 0, 10, 10}, 0, 0, [this](HWND h, UINT m, WPARAM w, LPARAM l, LRESULT*) {
      if (m == WM_POWERBROADCAST || m == WM_WTSSESSION_CHANGE || m == WM_DISPLAYCHANGE) {
        MSG msg{};
        msg.hwnd = h;
        msg.message = m;
        msg.wParam = w;
        msg.lParam = l;
        got.push_back(msg);
      }
      return false;
    });
  }
  ~SystemNotify() override { InstallTestNoticeSource(); }
};

// Neither window registers for session notices, since power broadcasts find their windows by
// enumeration.
TEST_F(SystemNotify, SleepAndResumeReachEveryTopLevelWindowAsPowerBroadcasts) {
  HWND a = Window();
  HWND b = Window();
  RaiseSleep(true);
  RaiseSleep(false);
  Pump();
  struct Want {
    HWND hwnd;
    WPARAM event;
  } want[] = {{a, PBT_APMSUSPEND}, {b, PBT_APMSUSPEND}, {a, PBT_APMRESUMEAUTOMATIC}, {b, PBT_APMRESUMEAUTOMATIC}};
  for (const Want& w : want) {
    bool found = false;
    // Searches the whole list for each window and event pair instead of comparing positions, as
    // the order in which EnumWindows visits the windows is not part of the contract.
    for (const MSG& m : got) found = found || (m.hwnd == w.hwnd && m.message == WM_POWERBROADCAST && m.wParam == w.event);
    EXPECT_TRUE(found) << w.event;
  }
}

// The second window stays unregistered. If lock notices were broadcast like power notices, two
// notices to two windows would give four messages instead of the two expected.
TEST_F(SystemNotify, LockAndUnlockReachOnlyRegisteredWindows) {
  HWND registered = Window();
  HWND other = Window();
  ASSERT_TRUE(WTSRegisterSessionNotification(registered, NOTIFY_FOR_THIS_SESSION));
  EXPECT_EQ(source->watches, 1);
  RaiseSessionLock(true);
  RaiseSessionLock(false);
  Pump();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].hwnd, registered);
  EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(WTS_SESSION_LOCK));
  EXPECT_EQ(got[1].wParam, static_cast<WPARAM>(WTS_SESSION_UNLOCK));
  EXPECT_TRUE(WTSUnRegisterSessionNotification(registered));
  // Raised after the unregistration: the count must stay at two, which shows that the window left
  // the list.
  RaiseSessionLock(true);
  Pump();
  EXPECT_EQ(got.size(), 2u);
  (void)other;
}

// The window is real first and then destroyed, so the handle is well formed but stale.
// Unregistering fails too, because the refused registration never put it in the list.
TEST_F(SystemNotify, RegisteringAWindowThatIsGoneFails) {
  HWND h = Window();
  DestroyWindow(h);
  SetLastError(0);
  EXPECT_FALSE(WTSRegisterSessionNotification(h, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_FALSE(WTSUnRegisterSessionNotification(h));
}

// The size travels packed in lParam, width in the low word and height in the high word. With one
// window a single message is expected.
TEST_F(SystemNotify, ADisplayChangeCarriesTheNewSize) {
  Window();
  RaiseDisplayChange(1920, 1080);
  Pump();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, static_cast<UINT>(WM_DISPLAYCHANGE));
  EXPECT_EQ(LOWORD(got[0].lParam), 1920);
  EXPECT_EQ(HIWORD(got[0].lParam), 1080);
}

// Two switches to off must reach the source as one inhibition, and a single switch to on must
// release it.
TEST_F(SystemNotify, SwitchingTheScreenSaverOffHoldsOneInhibitionUntilItIsOnAgain) {
  // Starts as the opposite of the expected answer, so a query that wrote nothing would fail the
  // check.
  BOOL active = FALSE;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETSCREENSAVEACTIVE, 0, &active, 0));
  EXPECT_TRUE(active);
  EXPECT_TRUE(SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, 0));
  EXPECT_TRUE(SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, 0));
  EXPECT_EQ(source->inhibits, 1);
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETSCREENSAVEACTIVE, 0, &active, 0));
  EXPECT_FALSE(active);
  EXPECT_TRUE(SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, TRUE, nullptr, 0));
  EXPECT_EQ(source->releases, 1);
  EXPECT_EQ(source->heldCookie, 0u);
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETSCREENSAVEACTIVE, 0, &active, 0));
  EXPECT_TRUE(active);
}

// A refused inhibition must leave the reported state at active, as SetScreenSaverActive records an
// inhibition only after the source grants it.
TEST_F(SystemNotify, ADesktopThatRefusesLeavesTheScreenSaverActiveAndSaysSo) {
  source->refuseInhibit = true;
  EXPECT_FALSE(SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, 0));
  BOOL active = FALSE;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETSCREENSAVEACTIVE, 0, &active, 0));
  EXPECT_TRUE(active);
}

// Without a session bus the inhibition is refused at once: no bus launcher (which GLib would
// look for on the path) is started for it.
TEST(DbusNoticeSource, NoSessionBusStartsNoBusLauncher) {
  namespace fs = std::filesystem;
  using zplatform::base::testing::ScopedEnv;
  using zplatform::base::testing::TempDir;
  // Holds a fake dbus-launch that leaves a file behind when it is run, so a launch shows up as
  // that file's existence.
  TempDir bin("bus-launcher", TempDir::Kind::kExecutable);
  TempDir runtime("no-bus");
  const fs::path launched = runtime.path() / "launched";
  const fs::path launcher = bin.path() / "dbus-launch";
  std::ofstream(launcher) << "#!/bin/sh\ntouch '" << launched.string() << "'\nexit 1\n";
  // A file written through ofstream is not executable by itself; without this the fake could not
  // be run and the test would pass for the wrong reason.
  fs::permissions(launcher, fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  // The fake's folder comes first so that it wins over an installed launcher. The old path stays
  // behind it because the script needs touch.
  const std::string searched = bin.path().string() + ":" + (path ? path : "/usr/bin:/bin");
  ScopedEnv onPath("PATH", searched.c_str());
  // No address and a runtime folder without a bus socket are the two conditions under which
  // SessionBusExists answers false.
  ScopedEnv noAddress("DBUS_SESSION_BUS_ADDRESS", nullptr);
  ScopedEnv noSocket("XDG_RUNTIME_DIR", runtime.path().c_str());
  // GLib refuses to launch a bus when DISPLAY is unset, so it is set here; otherwise the missing
  // file would prove nothing.
  ScopedEnv display("DISPLAY", ":97");
  auto source = zplatform::win::MakeDbusNoticeSource();
  uint32_t cookie = 0;
  EXPECT_FALSE(source->InhibitScreenSaver(&cookie));
  EXPECT_FALSE(fs::exists(launched));
}

// Without a session bus the address is pointed at the bus's usual socket, so that no library
// forks a launcher for one (a fork of a threaded program that can hang before its exec); a bus
// that runs is left as it is found.
TEST(DbusNoticeSource, KeepingTheSessionBusUnstartedPointsOnlyAMissingOneAtItsSocket) {
  namespace fs = std::filesystem;
  using zplatform::base::testing::ScopedEnv;
  using zplatform::base::testing::TempDir;
  TempDir runtime("no-bus");
  const std::string socket = "unix:path=" + (runtime.path() / "bus").string();
  // Only the first case changes the variable. With an address given or the socket present,
  // KeepSessionBusUnstarted returns early, so the third case ends with the variable still unset,
  // which the check below reads as an empty string.
  struct Case {
    const char* name;
    const char* address;  // given before, or null
    bool socketExists;
    std::string expected;  // the address after
  } cases[] = {
      {"no bus", nullptr, false, socket},
      {"an address given", "unix:path=/run/elsewhere", false, "unix:path=/run/elsewhere"},
      {"the socket there", nullptr, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", c.address);
    ScopedEnv folder("XDG_RUNTIME_DIR", runtime.path().c_str());
    // An ordinary file is enough, since the code tests only that the path exists and does not
    // connect.
    if (c.socketExists) std::ofstream(runtime.path() / "bus") << "";
    zplatform::win::KeepSessionBusUnstarted();
    const char* after = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_EQ(after ? std::string(after) : std::string(), c.expected);
    // Removed so that a later case would not find it; removing a path that does not exist is no
    // error.
    fs::remove(runtime.path() / "bus");
  }
}

}  // namespace
