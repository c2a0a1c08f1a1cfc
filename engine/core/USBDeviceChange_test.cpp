// USBDeviceChange_test.cpp: what CUSBDeviceChange registers and unregisters, and the notices
// its window then gets.
#include "engine/core/USBDeviceChange.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sys/Module.h"
#include "platform/win/DeviceNotify.h"
#include "platform/win/WinUser.h"

namespace {

DEFINE_GUID(kOtherClass, 0x6994AD05, 0x93EF, 0x11D0, 0xA3, 0xCC, 0x00, 0xA0, 0xC9, 0x22, 0x31, 0x96);

// --- the system calls replaced by fakes that journal what they are asked ---

struct Call {
  std::string what;  // "register" or "unregister"
  HWND window;
  DWORD size, type, flags;
  GUID classGuid;
  uintptr_t handle;
};
std::vector<Call> g_calls;
int g_failRegistration = -1;  // the index of the register call that fails
uintptr_t g_nextHandle = 100;

HDEVNOTIFY WINAPI FakeRegister(HANDLE window, LPVOID filter, DWORD flags) {
  const auto* f = static_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(filter);
  int index = 0;
  for (const Call& c : g_calls) index += c.what == "register";
  uintptr_t h = index == g_failRegistration ? 0 : g_nextHandle++;
  g_calls.push_back({"register", static_cast<HWND>(window), f->dbcc_size, f->dbcc_devicetype, flags,
                     f->dbcc_classguid, h});
  return reinterpret_cast<HDEVNOTIFY>(h);
}

BOOL WINAPI FakeUnregister(HDEVNOTIFY h) {
  g_calls.push_back({"unregister", nullptr, 0, 0, 0, GUID_NULL, reinterpret_cast<uintptr_t>(h)});
  return TRUE;
}

template <typename Fn>
FARPROC AsFarProc(Fn* fn) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(fn));
}

// Offers the fakes under the system names for one test and puts the real calls back.
class FakeSystemCalls {
 public:
  FakeSystemCalls() {
    HMODULE user = GetModuleHandleW(L"user32.dll");
    realRegister_ = GetProcAddress(user, "RegisterDeviceNotificationW");
    realUnregister_ = GetProcAddress(user, "UnregisterDeviceNotification");
    Offer(AsFarProc(&FakeRegister), AsFarProc(&FakeUnregister));
    g_calls.clear();
    g_failRegistration = -1;
  }
  ~FakeSystemCalls() { Offer(realRegister_, realUnregister_); }

 private:
  static void Offer(FARPROC reg, FARPROC unreg) {
    zplatform::sys::RegisterSystemProcAddress(L"user32.dll", "RegisterDeviceNotificationW", reg);
    zplatform::sys::RegisterSystemProcAddress(L"user32.dll", "UnregisterDeviceNotification", unreg);
  }
  FARPROC realRegister_, realUnregister_;
};

HWND const kSomeWindow = reinterpret_cast<HWND>(uintptr_t{0x1234});

TEST(CUSBDeviceChange, RegistersBothClassesAndUnregistersWhatExists) {
  const Call reg{"register", kSomeWindow, 32, DBT_DEVTYP_DEVICEINTERFACE, DEVICE_NOTIFY_WINDOW_HANDLE, GUID_NULL, 0};
  auto Reg = [&](REFGUID g, uintptr_t h) {
    Call c = reg;
    c.classGuid = g;
    c.handle = h;
    return c;
  };
  auto Unreg = [](uintptr_t h) { return Call{"unregister", nullptr, 0, 0, 0, GUID_NULL, h}; };
  struct Case {
    const char* what;
    HWND window;
    int failRegistration;
    std::vector<Call> want;
  } cases[] = {
      {"no window", nullptr, -1, {}},
      {"both registered",
       kSomeWindow,
       -1,
       {Reg(KSCATEGORY_BDA_RECEIVER_COMPONENT, 100), Reg(KSCATEGORY_CAPTURE, 101), Unreg(100), Unreg(101)}},
      {"receiver registration failed",
       kSomeWindow,
       0,
       {Reg(KSCATEGORY_BDA_RECEIVER_COMPONENT, 0), Reg(KSCATEGORY_CAPTURE, 100), Unreg(100)}},
      {"capture registration failed",
       kSomeWindow,
       1,
       {Reg(KSCATEGORY_BDA_RECEIVER_COMPONENT, 100), Reg(KSCATEGORY_CAPTURE, 0), Unreg(100)}},
  };
  for (const auto& c : cases) {
    FakeSystemCalls fakes;
    g_failRegistration = c.failRegistration;
    g_nextHandle = 100;
    { CUSBDeviceChange change(c.window); }
    ASSERT_EQ(g_calls.size(), c.want.size()) << c.what;
    for (size_t i = 0; i < g_calls.size(); ++i) {
      const Call &got = g_calls[i], &want = c.want[i];
      EXPECT_EQ(got.what, want.what) << c.what << " call " << i;
      EXPECT_EQ(got.window, want.window) << c.what << " call " << i;
      EXPECT_EQ(got.size, want.size) << c.what << " call " << i;
      EXPECT_EQ(got.type, want.type) << c.what << " call " << i;
      EXPECT_EQ(got.flags, want.flags) << c.what << " call " << i;
      EXPECT_EQ(got.classGuid, want.classGuid) << c.what << " call " << i;
      EXPECT_EQ(got.handle, want.handle) << c.what << " call " << i;
    }
  }
}

// --- with the window system's own calls ---

std::vector<std::pair<WPARAM, GUID>> g_notices;

LRESULT NoticeProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_DEVICECHANGE) {
    const auto* hdr = reinterpret_cast<const DEV_BROADCAST_HDR*>(l);
    if (hdr->dbch_devicetype == DBT_DEVTYP_DEVICEINTERFACE)
      g_notices.emplace_back(w, reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(l)->dbcc_classguid);
    return TRUE;
  }
  return DefWindowProcW(h, m, w, l);
}

HWND MakeNoticeWindow() {
  static const ATOM kClass = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = NoticeProc;
    wc.lpszClassName = L"ZDeviceChangeTestWnd";
    return RegisterClassExW(&wc);
  }();
  EXPECT_NE(kClass, 0);
  return CreateWindowExW(0, L"ZDeviceChangeTestWnd", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

TEST(CUSBDeviceChange, TheWindowHearsOfBothClassesWhileTheObjectLives) {
  HWND window = MakeNoticeWindow();
  ASSERT_TRUE(window);
  g_notices.clear();
  auto change = std::make_unique<CUSBDeviceChange>(window);
  struct Announce {
    WPARAM event;
    GUID classGuid;
    bool heard;
  } announces[] = {
      {DBT_DEVICEARRIVAL, KSCATEGORY_CAPTURE, true},
      {DBT_DEVICEARRIVAL, KSCATEGORY_BDA_RECEIVER_COMPONENT, true},
      {DBT_DEVICEREMOVECOMPLETE, KSCATEGORY_CAPTURE, true},
      {DBT_DEVICEREMOVECOMPLETE, KSCATEGORY_BDA_RECEIVER_COMPONENT, true},
      {DBT_DEVICEARRIVAL, kOtherClass, false},
  };
  for (const auto& a : announces) {
    g_notices.clear();
    AnnounceDeviceInterface(a.event, a.classGuid, L"\\\\?\\pci#ven_1&dev_2#{x}\\global");
    if (!a.heard) {
      EXPECT_TRUE(g_notices.empty());
      continue;
    }
    ASSERT_EQ(g_notices.size(), 1u);
    EXPECT_EQ(g_notices[0].first, a.event);
    EXPECT_EQ(g_notices[0].second, a.classGuid);
  }
  change.reset();
  g_notices.clear();
  EXPECT_EQ(AnnounceDeviceInterface(DBT_DEVICEARRIVAL, KSCATEGORY_CAPTURE, L"late"), 0);
  EXPECT_EQ(AnnounceDeviceInterface(DBT_DEVICEREMOVECOMPLETE, KSCATEGORY_BDA_RECEIVER_COMPONENT, L"late"), 0);
  EXPECT_TRUE(g_notices.empty());
  DestroyWindow(window);
}

}  // namespace
