// KeyboardHook_test.cpp: the low-level keyboard hook: what it is told about device and
// synthesised keys, the chain order, swallowing, and removal (also from inside a call).
#include "platform/win/KeyboardHook.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/win/WinUser.h"
#include "platform/win/testing/DesktopHooks.h"
#include "platform/win/testing/WinFixture.h"

using namespace zplatform::win::testing;

namespace {

struct Seen {
  char who;
  WPARAM message;
  DWORD vk;
  DWORD flags;
};
std::vector<Seen> g_seen;
HHOOK g_first = nullptr, g_second = nullptr;
bool g_secondSwallows = false;

LRESULT FirstHook(int code, WPARAM wp, LPARAM lp) {
  auto* k = reinterpret_cast<KBDLLHOOKSTRUCT*>(lp);
  g_seen.push_back({'1', wp, k->vkCode, k->flags});
  return CallNextHookEx(g_first, code, wp, lp);
}

LRESULT SecondHook(int code, WPARAM wp, LPARAM lp) {
  auto* k = reinterpret_cast<KBDLLHOOKSTRUCT*>(lp);
  g_seen.push_back({'2', wp, k->vkCode, k->flags});
  if (g_secondSwallows) return 1;
  return CallNextHookEx(g_second, code, wp, lp);
}

void DeviceKey(UINT vk, bool down) { InjectDeviceKeyForTesting(vk, down); }

int CountPosted(HWND h, UINT message) {
  int n = 0;
  MSG m;
  while (PeekMessageW(&m, h, message, message, PM_REMOVE)) ++n;
  return n;
}

class LowLevelKeyboardHook : public WinTest {
 protected:
  void SetUp() override {
    g_seen.clear();
    g_secondSwallows = false;
    window_ = MakeWindow(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 100});
    SetFocus(window_);
    Pump();
  }
  void TearDown() override {
    if (g_second) UnhookWindowsHookEx(g_second);
    if (g_first) UnhookWindowsHookEx(g_first);
    g_first = g_second = nullptr;
    WinTest::TearDown();
  }
  HWND window_ = nullptr;
};

}  // namespace

TEST_F(LowLevelKeyboardHook, BadArgumentsFailWithTheirErrors) {
  struct Row {
    int id;
    HOOKPROC proc;
    DWORD thread;
    DWORD error;
  } rows[] = {
      {2 /* WH_KEYBOARD */, FirstHook, 0, ERROR_INVALID_HOOK_FILTER},
      {14 /* WH_MOUSE_LL */, FirstHook, 0, ERROR_INVALID_HOOK_FILTER},
      {WH_KEYBOARD_LL, nullptr, 0, ERROR_INVALID_FILTER_PROC},
      {WH_KEYBOARD_LL, FirstHook, 1234, ERROR_GLOBAL_ONLY_HOOK},
  };
  for (const Row& r : rows) {
    SetLastError(0);
    EXPECT_EQ(SetWindowsHookExW(r.id, r.proc, nullptr, r.thread), nullptr) << r.id;
    EXPECT_EQ(GetLastError(), r.error) << r.id;
  }
  SetLastError(0);
  EXPECT_FALSE(UnhookWindowsHookEx(nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HOOK_HANDLE));
  HHOOK h = SetWindowsHookExW(WH_KEYBOARD_LL, FirstHook, nullptr, 0);
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(UnhookWindowsHookEx(h));
  EXPECT_FALSE(UnhookWindowsHookEx(h));  // once only
}

TEST_F(LowLevelKeyboardHook, NewestRunsFirstAndSynthesisedKeysAreMarked) {
  g_first = SetWindowsHookExW(WH_KEYBOARD_LL, FirstHook, nullptr, 0);
  g_second = SetWindowsHookExW(WH_KEYBOARD_LL, SecondHook, nullptr, 0);
  ASSERT_TRUE(g_first && g_second);
  DeviceKey(VK_F5, true);
  DeviceKey(VK_F5, false);
  Key(VK_F6, true);
  const std::vector<Seen> want = {
      {'2', WM_KEYDOWN, VK_F5, 0},          {'1', WM_KEYDOWN, VK_F5, 0},
      {'2', WM_KEYUP, VK_F5, LLKHF_UP},     {'1', WM_KEYUP, VK_F5, LLKHF_UP},
      {'2', WM_KEYDOWN, VK_F6, LLKHF_INJECTED}, {'1', WM_KEYDOWN, VK_F6, LLKHF_INJECTED},
  };
  ASSERT_EQ(g_seen.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(g_seen[i].who, want[i].who) << i;
    EXPECT_EQ(g_seen[i].message, want[i].message) << i;
    EXPECT_EQ(g_seen[i].vk, want[i].vk) << i;
    EXPECT_EQ(g_seen[i].flags, want[i].flags) << i;
  }
  EXPECT_EQ(CountPosted(window_, WM_KEYDOWN), 2);  // passed on: the window gets both
  Key(VK_F6, false);
}

TEST_F(LowLevelKeyboardHook, SwallowedKeyReachesNoWindowAndNoKeyState) {
  g_first = SetWindowsHookExW(WH_KEYBOARD_LL, FirstHook, nullptr, 0);
  g_second = SetWindowsHookExW(WH_KEYBOARD_LL, SecondHook, nullptr, 0);
  g_secondSwallows = true;
  DeviceKey('Q', true);
  EXPECT_EQ(g_seen.size(), 1u);  // the older hook is not asked
  EXPECT_EQ(CountPosted(window_, WM_KEYDOWN), 0);
  EXPECT_GE(GetAsyncKeyState('Q'), 0);
  DeviceKey('Q', false);
  UnhookWindowsHookEx(g_second);
  g_second = nullptr;
  DeviceKey('Q', true);
  DeviceKey('Q', false);
  EXPECT_EQ(CountPosted(window_, WM_KEYDOWN), 1);
}

namespace {
std::atomic<HHOOK> g_self{nullptr};
std::atomic<int> g_selfCalls{0};
LRESULT SelfRemovingHook(int code, WPARAM wp, LPARAM lp) {
  ++g_selfCalls;
  HHOOK me = g_self.exchange(nullptr);
  if (me) {
    EXPECT_TRUE(UnhookWindowsHookEx(me));  // from inside: must not wait for itself
  }
  return CallNextHookEx(me, code, wp, lp);
}
}  // namespace

TEST_F(LowLevelKeyboardHook, HookMayRemoveItselfFromInsideItsCall) {
  g_selfCalls = 0;
  g_self = SetWindowsHookExW(WH_KEYBOARD_LL, SelfRemovingHook, nullptr, 0);
  ASSERT_NE(g_self.load(), nullptr);
  DeviceKey('W', true);
  DeviceKey('W', false);
  EXPECT_EQ(g_selfCalls, 1);
  EXPECT_EQ(CountPosted(window_, WM_KEYDOWN), 1);
}
