// MessageFilter_test.cpp: ChangeWindowMessageFilterEx, and a window with an allow list taking
// from another process only what it allowed. The other process is this program started again.
#include "platform/win/MessageFilter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/base/Utf.h"
#include "platform/win/WinUser.h"
#include "platform/win/testing/PeerProcess.h"
#include "platform/win/testing/WinFixture.h"

using namespace zplatform::win::testing;

namespace {

// Both lie in the application range and differ only in the list: the peer test puts kAllowed on
// it, while kOther is the control that must be refused.
constexpr UINT kAllowed = WM_APP + 37;
constexpr UINT kOther = WM_APP + 38;

using MessageFilter = WinTest;

// The steps share one window, so each status depends on the step before: the second ALLOW finds
// the message already allowed, while the DISALLOW after it is a real change and reports NONE
// again.
TEST_F(MessageFilter, ReportsTheStateEachChangeFound) {
  HWND h = MakeWindow(WS_POPUP, nullptr, {0, 0, 1, 1});
  struct Step {
    DWORD action;
    DWORD status;
  } steps[] = {
      {MSGFLT_ALLOW, MSGFLTINFO_NONE},
      {MSGFLT_ALLOW, MSGFLTINFO_ALREADYALLOWED_FORWND},
      {MSGFLT_DISALLOW, MSGFLTINFO_NONE},
      {MSGFLT_DISALLOW, MSGFLTINFO_ALREADYDISALLOWED_FORWND},
      {MSGFLT_RESET, MSGFLTINFO_NONE},
  };
  for (const Step& s : steps) {
    // ExtStatus starts at a value no step expects, so a call that succeeds without writing it is
    // noticed.
    CHANGEFILTERSTRUCT cfs{sizeof cfs, 0xDEAD};
    EXPECT_TRUE(ChangeWindowMessageFilterEx(h, kAllowed, s.action, &cfs)) << s.action;
    EXPECT_EQ(cfs.ExtStatus, s.status) << s.action;
  }
  // The structure is optional: with null the change must still succeed.
  EXPECT_TRUE(ChangeWindowMessageFilterEx(h, kAllowed, MSGFLT_ALLOW, nullptr));
}

TEST_F(MessageFilter, RefusesBadArgumentsAndLeavesTheStructure) {
  HWND h = MakeWindow(WS_POPUP, nullptr, {0, 0, 1, 1});
  // A handle that was valid once and is then destroyed tests a different path from the null handle
  // in the last case.
  HWND gone = MakeWindow(WS_POPUP, nullptr, {0, 0, 1, 1});
  DestroyWindow(gone);
  struct Case {
    HWND hwnd;
    DWORD action;
    DWORD cbSize;
    DWORD error;
  } cases[] = {
      {h, 3, sizeof(CHANGEFILTERSTRUCT), ERROR_INVALID_PARAMETER},
      {h, MSGFLT_ALLOW, 4, ERROR_INVALID_PARAMETER},
      {gone, MSGFLT_ALLOW, sizeof(CHANGEFILTERSTRUCT), ERROR_INVALID_WINDOW_HANDLE},
      {nullptr, MSGFLT_ALLOW, sizeof(CHANGEFILTERSTRUCT), ERROR_INVALID_WINDOW_HANDLE},
  };
  for (const Case& c : cases) {
    CHANGEFILTERSTRUCT cfs{c.cbSize, 0xDEAD};
    // Cleared first, so that the code read below was set by this call and not left by the previous
    // case.
    SetLastError(0);
    EXPECT_FALSE(ChangeWindowMessageFilterEx(c.hwnd, kAllowed, c.action, &cfs));
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_EQ(cfs.ExtStatus, 0xDEADu);
  }
}

// Runs in the second process: posts both messages to the first one's window.
TEST(MessageFilterPeer, Main) {
  // The variable carries the title of the window to find and marks the process as the peer; an
  // ordinary run of all tests skips here.
  const char* title = std::getenv("ZANTI_FILTER_PEER_TITLE");
  if (!title) GTEST_SKIP() << "only run as the peer of MessageFilter";
  HWND h = FindWindowW(L"ZFilterMain", zplatform::base::Utf8ToWide(title).c_str());
  ASSERT_TRUE(h);
  EXPECT_FALSE(ChangeWindowMessageFilterEx(h, kOther, MSGFLT_ALLOW, nullptr));  // not ours to change
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(PostMessageW(h, kAllowed, 1, 2));
  SetLastError(0);
  EXPECT_FALSE(PostMessageW(h, kOther, 3, 4));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(MessageFilter, AnotherProcessPostsOnlyWhatTheWindowAllowed) {
  // A process that already runs as the peer must not start a peer of its own.
  if (std::getenv("ZANTI_FILTER_PEER_TITLE")) GTEST_SKIP();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpszClassName = L"ZFilterMain";
  wc.lpfnWndProc = DefWindowProcW;
  RegisterClassExW(&wc);
  // The process id keeps the title apart from that of another run of this test at the same time,
  // as the peer finds the window by class and title.
  const std::string title = "filter main " + std::to_string(getpid());
  HWND h = CreateWindowExW(0, L"ZFilterMain", zplatform::base::Utf8ToWide(title).c_str(), WS_POPUP, 0, 0,
                           10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(h);
  // The list must be set before the peer starts, because the peer posts as soon as it has found
  // the window.
  ASSERT_TRUE(ChangeWindowMessageFilterEx(h, kAllowed, MSGFLT_ALLOW, nullptr));

  EXPECT_EQ(RunPeerForTesting("MessageFilterPeer.Main", {"ZANTI_FILTER_PEER_TITLE=" + title}), 0)
      << "the peer's checks failed";

  MSG m{};
  // PeekMessage does not wait, so the message must already be in the queue when the peer has
  // finished.
  ASSERT_TRUE(PeekMessageW(&m, h, kAllowed, kAllowed, PM_REMOVE));
  EXPECT_EQ(m.wParam, 1u);
  EXPECT_EQ(m.lParam, 2);
  EXPECT_FALSE(PeekMessageW(&m, h, kOther, kOther, PM_REMOVE));
  // In the process itself the list means nothing.
  EXPECT_TRUE(PostMessageW(h, kOther, 0, 0));
  EXPECT_TRUE(PeekMessageW(&m, h, kOther, kOther, PM_REMOVE));
}

}  // namespace
