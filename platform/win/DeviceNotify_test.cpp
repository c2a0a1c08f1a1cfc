// DeviceNotify_test.cpp: registration for device-interface notices and WM_DEVICECHANGE delivery.
#include "platform/win/DeviceNotify.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/sys/Module.h"
#include "platform/sys/Thread.h"
#include "platform/win/testing/WinFixture.h"

using namespace zplatform::win::testing;

namespace {

const GUID kClassA = KSCATEGORY_CAPTURE;
const GUID kClassB = KSCATEGORY_BDA_RECEIVER_COMPONENT;

// A copy of what the handler saw. The name is copied into a string because the record is valid
// only during the call; thread is the one the handler ran on.
struct Notice {
  WPARAM event;
  DWORD size, type;
  GUID classGuid;
  std::wstring name;
  DWORD thread;
};

// A window that records every WM_DEVICECHANGE it is sent.
HWND NoticeWindow(std::vector<Notice>* got) {
  // The handler keeps got as a plain pointer, so the vector has to live as long as the window can
  // still receive WM_DEVICECHANGE.
  return MakeWindow(WS_POPUP, nullptr, {0, 0, 10, 10}, 0, 0, [got](HWND, UINT m, WPARAM w, LPARAM l, LRESULT* r) {
    if (m != WM_DEVICECHANGE) return false;
    const auto* d = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(l);
    got->push_back({w, d->dbcc_size, d->dbcc_devicetype, d->dbcc_classguid, d->dbcc_name, GetCurrentThreadId()});
    *r = TRUE;
    return true;
  });
}

// The smallest filter that registration accepts: dbcc_size is the bare 32-byte record and the name
// is empty.
DEV_BROADCAST_DEVICEINTERFACE_W Filter(REFGUID g) {
  DEV_BROADCAST_DEVICEINTERFACE_W f{};
  f.dbcc_size = sizeof f;
  f.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  f.dbcc_classguid = g;
  return f;
}

using RegisterDeviceNotificationTest = WinTest;
using AnnounceDeviceInterfaceTest = WinTest;

TEST_F(RegisterDeviceNotificationTest, RefusesWhatItCannotServe) {
  std::vector<Notice> got;
  HWND live = NoticeWindow(&got);
  HWND gone = NoticeWindow(&got);
  DestroyWindow(gone);
  // Each case below departs from this valid filter, the live window or the plain flags in one way,
  // so the expected error has one cause.
  auto good = Filter(kClassA);
  auto small = good;
  // 12 bytes, less than the 32 that registration asks for.
  small.dbcc_size = sizeof(DEV_BROADCAST_HDR);
  auto wrongType = good;
  wrongType.dbcc_devicetype = 3;
  struct Case {
    const char* what;
    HWND window;
    DEV_BROADCAST_DEVICEINTERFACE_W* filter;
    DWORD flags;
    DWORD error;
  } cases[] = {
      {"service recipient", live, &good, DEVICE_NOTIFY_SERVICE_HANDLE, ERROR_INVALID_PARAMETER},
      {"unknown flag", live, &good, 0x8, ERROR_INVALID_PARAMETER},
      {"no window", nullptr, &good, DEVICE_NOTIFY_WINDOW_HANDLE, ERROR_INVALID_WINDOW_HANDLE},
      {"destroyed window", gone, &good, DEVICE_NOTIFY_WINDOW_HANDLE, ERROR_INVALID_WINDOW_HANDLE},
      {"no filter", live, nullptr, DEVICE_NOTIFY_WINDOW_HANDLE, ERROR_INVALID_PARAMETER},
      {"filter shorter than the record", live, &small, DEVICE_NOTIFY_WINDOW_HANDLE, ERROR_INVALID_PARAMETER},
      {"not a device-interface filter", live, &wrongType, DEVICE_NOTIFY_WINDOW_HANDLE, ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    // Cleared each time, so an error left by the previous case cannot pass for this one's.
    SetLastError(0);
    EXPECT_EQ(RegisterDeviceNotificationW(c.window, c.filter, c.flags), nullptr) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
  // No window is reached, which shows that none of the refused calls left an entry behind.
  EXPECT_EQ(AnnounceDeviceInterface(DBT_DEVICEARRIVAL, kClassA, L"x"), 0);
  EXPECT_TRUE(got.empty());
  // Null reads as handle 0, and handles start at 1.
  EXPECT_FALSE(UnregisterDeviceNotification(nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(RegisterDeviceNotificationTest, OfferedByNameFromUser32) {
  HMODULE user = GetModuleHandleW(L"user32.dll");
  ASSERT_NE(user, nullptr);
  // The cast goes through void (*)() just as it did when the function was registered, and so gives
  // back the same pointer.
  EXPECT_EQ(reinterpret_cast<RegisterDeviceNotificationWFn>(reinterpret_cast<void (*)()>(GetProcAddress(user, "RegisterDeviceNotificationW"))),
            &RegisterDeviceNotificationW);
  EXPECT_EQ(reinterpret_cast<UnregisterDeviceNotificationFn>(reinterpret_cast<void (*)()>(GetProcAddress(user, "UnregisterDeviceNotification"))),
            &UnregisterDeviceNotification);
}

TEST_F(AnnounceDeviceInterfaceTest, ReachesWindowsRegisteredForTheClassUntilUnregistered) {
  std::vector<Notice> a, all;
  HWND wa = NoticeWindow(&a), wall = NoticeWindow(&all);
  auto fa = Filter(kClassA);
  // The class in this filter matches neither announcement. Only the flag makes this window receive
  // both.
  auto fany = Filter(GUID_NULL);
  HDEVNOTIFY ha = RegisterDeviceNotificationW(wa, &fa, DEVICE_NOTIFY_WINDOW_HANDLE);
  HDEVNOTIFY hall =
      RegisterDeviceNotificationW(wall, &fany, DEVICE_NOTIFY_WINDOW_HANDLE | DEVICE_NOTIFY_ALL_INTERFACE_CLASSES);
  ASSERT_NE(ha, nullptr);
  ASSERT_NE(hall, nullptr);
  EXPECT_NE(ha, hall);

  // Class A reaches both windows. Class B on the next line reaches only the one registered for all
  // classes.
  EXPECT_EQ(AnnounceDeviceInterface(DBT_DEVICEARRIVAL, kClassA, L"\\\\?\\usb#vid_1&pid_2#cap"), 2);
  EXPECT_EQ(AnnounceDeviceInterface(DBT_DEVICEREMOVECOMPLETE, kClassB, L"rx"), 1);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].event, static_cast<WPARAM>(DBT_DEVICEARRIVAL));
  EXPECT_EQ(a[0].type, static_cast<DWORD>(DBT_DEVTYP_DEVICEINTERFACE));
  EXPECT_EQ(a[0].classGuid, kClassA);
  EXPECT_EQ(a[0].name, L"\\\\?\\usb#vid_1&pid_2#cap");
  // The name has 23 characters, so the size is 28 + 24 * 4 = 124 bytes.
  EXPECT_EQ(a[0].size, 28 + (a[0].name.size() + 1) * sizeof(WCHAR));  // the name and its terminator
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].event, static_cast<WPARAM>(DBT_DEVICEREMOVECOMPLETE));
  EXPECT_EQ(all[1].classGuid, kClassB);
  EXPECT_EQ(all[1].name, L"rx");

  EXPECT_TRUE(UnregisterDeviceNotification(ha));
  // The first call removed the entry, so the same handle is now unknown.
  EXPECT_FALSE(UnregisterDeviceNotification(ha));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // Only the window for all classes is left: a keeps its one notice and all grows to three.
  EXPECT_EQ(AnnounceDeviceInterface(DBT_DEVICEARRIVAL, kClassA, L"again"), 1);
  EXPECT_EQ(a.size(), 1u);
  EXPECT_EQ(all.size(), 3u);
  DestroyWindow(wall);  // still registered: the notice is dropped
  EXPECT_EQ(AnnounceDeviceInterface(DBT_DEVICEARRIVAL, kClassA, L"after"), 0);
  // Destroying the window did not remove its entry, so the handle can still be unregistered once.
  EXPECT_TRUE(UnregisterDeviceNotification(hall));
}

TEST_F(AnnounceDeviceInterfaceTest, AWindowOfAnotherThreadTakesItInItsOwnLoop) {
  std::vector<Notice> got;
  std::atomic<HWND> window{nullptr};
  std::atomic<bool> stop{false};
  std::thread ui([&] {
    HWND w = NoticeWindow(&got);
    auto f = Filter(kClassB);
    HDEVNOTIFY h = RegisterDeviceNotificationW(w, &f, DEVICE_NOTIFY_WINDOW_HANDLE);
    // Published only after registering, so once the main thread sees the window, the announcement
    // is sure to find it.
    window = w;
    MSG msg;
    while (!stop && GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    // Done on the window's own thread, which is also the one that must destroy it.
    UnregisterDeviceNotification(h);
    DestroyWindow(w);
  });
  while (!window) std::this_thread::yield();
  // The call waits until the other thread has handled the message. That happens inside its
  // GetMessageW, which deals with sent messages while it waits.
  EXPECT_EQ(AnnounceDeviceInterface(DBT_DEVICEARRIVAL, kClassB, L"rx"), 1);
  // stop must be set before the message is posted. The other way round, the loop could take
  // WM_NULL, still see stop as false and wait in GetMessageW for good.
  stop = true;
  PostMessageW(window, WM_NULL, 0, 0);
  ui.join();
  // Read only after the join, so the two threads do not use the vector at the same time.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_NE(got[0].thread, GetCurrentThreadId());
  EXPECT_EQ(got[0].name, L"rx");
}

// The handler unregisters while the notice is still being delivered. This works because the
// table's lock is free during the send; were it held, the handler would need a lock its own thread
// already has.
TEST_F(AnnounceDeviceInterfaceTest, AHandlerMayUnregisterItself) {
  HDEVNOTIFY h = nullptr;
  int seen = 0;
  // h is captured by reference, because its value is assigned only after the window exists.
  HWND w = MakeWindow(WS_POPUP, nullptr, {0, 0, 10, 10}, 0, 0, [&](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m != WM_DEVICECHANGE) return false;
    ++seen;
    EXPECT_TRUE(UnregisterDeviceNotification(h));
    return true;
  });
  auto f = Filter(kClassA);
  h = RegisterDeviceNotificationW(w, &f, DEVICE_NOTIFY_WINDOW_HANDLE);
  EXPECT_EQ(AnnounceDeviceInterface(DBT_DEVICEARRIVAL, kClassA, L"one"), 1);
  // The handler removed the entry during the first notice, so the second finds no window and seen
  // stays at 1.
  EXPECT_EQ(AnnounceDeviceInterface(DBT_DEVICEARRIVAL, kClassA, L"two"), 0);
  EXPECT_EQ(seen, 1);
}

}  // namespace
