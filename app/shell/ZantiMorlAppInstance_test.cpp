// ZantiMorlAppInstance_test.cpp: one instance per user: the mutex, the running instance's
// window raised (also from another process), the restart switch and its wait, the companion.
#include "app/shell/ZantiMorlApp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/com/ClassTable.h"
#include "platform/com/CoInit.h"
#include "platform/com/Dispatch.h"
#include "platform/com/UnknownImpl.h"
#include "platform/com/Variant.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Sync.h"
#include "platform/sys/testing/TestClock.h"
#include "platform/win/testing/PeerProcess.h"
#include "platform/win/testing/WinFixture.h"

namespace {

using zplatform::win::testing::RunPeerForTesting;

constexpr const wchar_t* kMutexName = L"Global\\ZantiMutexToProtectSingleInstance";

// A window that stands for the running instance's frame.
HWND MakeRunningFrame(DWORD style = WS_POPUP | WS_VISIBLE) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.lpszClassName = L"ZantiQuorvane";
  ::RegisterClassW(&wc);
  return ::CreateWindowExW(0, L"ZantiQuorvane", L"ZantiQuorvane", style, 0, 0, 100, 80, nullptr, nullptr, nullptr,
                           nullptr);
}

class SingleInstanceTest : public zplatform::win::testing::WinTest {
 protected:
  // The stand-in frame's class goes with its windows: left registered, it would be the class
  // a later test's real frame finds under the same name, without the frame's style and brush.
  void TearDown() override {
    WinTest::TearDown();
    ::UnregisterClassW(L"ZantiQuorvane", nullptr);
  }
};

TEST_F(SingleInstanceTest, StateFollowsTheMutexAndTheRunningWindow) {
  struct Case {
    const wchar_t* name;
    const wchar_t* commandLine;
    bool otherHoldsMutex;
    bool otherHasWindow;
    BOOL goesOn;
    int state;
    bool owns;
  };
  const Case cases[] = {
      {L"alone", L"", false, false, TRUE, 0, true},
      {L"alone with arguments", L"-x", false, false, TRUE, 0, true},
      {L"other with window", L"", true, true, FALSE, 1, false},
      {L"other without window", L"", true, false, TRUE, 2, false},
      // Not the restart switch in another letter case: an ordinary second start.
      {L"switch in capitals", L"//RESTART", true, true, FALSE, 1, false},
      {L"switch with more", L"//restart now", true, false, TRUE, 2, false},
      {L"restart alone", L"//restart", false, false, TRUE, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.name).GetString());
    HANDLE other = c.otherHoldsMutex ? ::CreateMutexW(nullptr, FALSE, kMutexName) : nullptr;
    HWND window = c.otherHasWindow ? MakeRunningFrame() : nullptr;
    {
      CZantiMorlApp app;
      app.m_lpszCmdLine = c.commandLine;  // as the program start passes its arguments
      EXPECT_EQ(c.goesOn, app.ClaimSingleInstance());
      EXPECT_EQ(c.state, app.GetInstanceState());
      EXPECT_EQ(c.owns, app.OwnsInstanceMutex());
      app.ExitInstance();
    }
    if (window) ::DestroyWindow(window);
    if (other) ::CloseHandle(other);
  }
}

TEST_F(SingleInstanceTest, TheRaisedWindowIsRestoredAndComesToTheFront) {
  HANDLE other = ::CreateMutexW(nullptr, FALSE, kMutexName);
  HWND window = MakeRunningFrame(WS_POPUP | WS_VISIBLE | WS_MINIMIZE);
  ASSERT_TRUE(::IsIconic(window));
  CZantiMorlApp app;
  EXPECT_FALSE(app.ClaimSingleInstance());
  EXPECT_FALSE(::IsIconic(window));
  EXPECT_EQ(window, ::GetForegroundWindow());
  EXPECT_FALSE(app.OwnsInstanceMutex());
  app.ExitInstance();
  ::CloseHandle(other);
}

TEST_F(SingleInstanceTest, RestartWaitsUntilTheEndingInstanceLetsGo) {
  CZantiMorlApp ending;
  ASSERT_TRUE(ending.ClaimSingleInstance());
  ASSERT_TRUE(ending.OwnsInstanceMutex());
  std::atomic<bool> returned{false};
  bool owns = false;
  int state = -1;
  std::thread restart([&] {
    CZantiMorlApp restarted;
    restarted.m_lpszCmdLine = L"//restart";
    restarted.ClaimSingleInstance();
    returned = true;
    owns = restarted.OwnsInstanceMutex();
    state = restarted.GetInstanceState();
    restarted.ExitInstance();
  });
  // Only a restart that really waits on the mutex counts as blocked here.
  EXPECT_TRUE(WaitForBlockedThreadsForTesting(1));
  EXPECT_FALSE(returned);
  ending.ExitInstance();
  restart.join();
  EXPECT_TRUE(owns);
  EXPECT_EQ(0, state);
}

// The second process of the next test: the first instance runs in the parent.
TEST(SingleInstancePeer, SecondStartRaisesTheFirst) {
  if (!std::getenv("ZANTI_SHELL_SECOND_START")) GTEST_SKIP();
  CZantiMorlApp second;
  EXPECT_FALSE(second.ClaimSingleInstance());
  EXPECT_EQ(1, second.GetInstanceState());
  second.ExitInstance();
}

TEST_F(SingleInstanceTest, ASecondProcessRaisesTheFirstAndEnds) {
  if (std::getenv("ZANTI_SHELL_SECOND_START")) GTEST_SKIP();
  CZantiMorlApp first;
  ASSERT_TRUE(first.ClaimSingleInstance());
  HWND frame = MakeRunningFrame(WS_POPUP);
  ASSERT_FALSE(::IsWindowVisible(frame));
  EXPECT_EQ(0, RunPeerForTesting("SingleInstancePeer.SecondStartRaisesTheFirst", {"ZANTI_SHELL_SECOND_START=1"}))
      << "the second process did not end as a raising second start";
  zplatform::win::testing::Pump();  // the raise runs on this thread's queue
  EXPECT_EQ(frame, ::GetForegroundWindow());
  first.ExitInstance();
}

// A companion that records what it was told.

std::vector<VARIANT_BOOL> g_told;
HRESULT g_answer = S_OK;

class Companion : public zplatform::com::CUnknownImpl<IZantiCompanion> {
 public:
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT SetClosing(VARIANT_BOOL closing) override {
    g_told.push_back(closing);
    return g_answer;
  }
  void* QueryExtraInterface(REFIID riid) override {
    return IsEqualIID(riid, IID_IDispatch) ? static_cast<IDispatch*>(this) : nullptr;
  }
};

HRESULT CreateCompanion(REFIID riid, void** ppv) {
  auto* object = new Companion;
  HRESULT hr = object->QueryInterface(riid, ppv);
  object->Release();
  return hr;
}

TEST(CompanionObject, ToldFalseAtStartTrueAtEndAndAbsentIsIgnored) {
  ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  CZantiMorlApp app;
  g_told.clear();
  EXPECT_EQ(1, app.SetCompanionObjectState(true));  // absent: nothing to tell
  EXPECT_TRUE(g_told.empty());

  const zplatform::com::ClassEntry entry{&CLSID_ZantiCompanion, CLSCTX_LOCAL_SERVER, &CreateCompanion};
  DWORD cookie = 0;
  ASSERT_EQ(S_OK, zplatform::com::RegisterClassTable(&entry, 1, &cookie));
  g_answer = S_OK;
  EXPECT_EQ(1, app.SetCompanionObjectState(true));
  EXPECT_EQ(1, app.SetCompanionObjectState(false));
  g_answer = E_FAIL;
  EXPECT_EQ(0, app.SetCompanionObjectState(false));
  EXPECT_EQ((std::vector<VARIANT_BOOL>{VARIANT_FALSE, VARIANT_TRUE, VARIANT_TRUE}), g_told);
  zplatform::com::RevokeClassTable(&cookie, 1);
  ::CoUninitialize();
}

}  // namespace
