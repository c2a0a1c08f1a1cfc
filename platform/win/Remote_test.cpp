// Remote_test.cpp: FindWindow and PostMessage from another process of the same user. The
// other process is this test program started again to run only RemotePeer.Main.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/Utf.h"
#include "platform/base/testing/TempDir.h"
#include "platform/win/WinUser.h"
#include "platform/win/testing/PeerProcess.h"
#include "platform/win/testing/WinFixture.h"

using namespace zplatform::win::testing;

namespace {

constexpr UINT kWatch = WM_USER + 549;  // a numeric application message

// Runs in the second process: finds the first one's window and posts to it.
TEST(RemotePeer, Main) {
  const char* title = std::getenv("ZANTI_REMOTE_PEER_TITLE");
  if (!title) GTEST_SKIP() << "only run as the peer of RemoteWindow";
  std::wstring t = zplatform::base::Utf8ToWide(title);
  HWND h = FindWindowW(L"ZRemoteMain", t.c_str());
  ASSERT_TRUE(h);
  EXPECT_TRUE(IsWindow(h));
  DWORD pid = 0;
  DWORD tid = GetWindowThreadProcessId(h, &pid);
  EXPECT_EQ(pid, static_cast<DWORD>(std::atoi(std::getenv("ZANTI_REMOTE_PEER_PID"))));
  EXPECT_EQ(tid, pid);  // the window belongs to that process's main thread
  EXPECT_EQ(FindWindowW(L"ZRemoteMain", L"no such title"), nullptr);
  // A pointer-carrying message is refused before it leaves, and a send does not cross.
  SetLastError(0);
  EXPECT_FALSE(PostMessageW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"x")));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MESSAGE_SYNC_ONLY));
  EXPECT_EQ(SendMessageW(h, kWatch, 1, 2), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(PostMessageW(h, kWatch, 1573, -7));
  EXPECT_TRUE(ShowWindow(h, SW_RESTORE));  // a second start brings the first one's window back
  EXPECT_TRUE(SetForegroundWindow(h));
}

// Runs in a second process whose socket folder is not private: nothing may listen there.
TEST(RemotePeer, RefusesAFolderOthersCanReach) {
  const char* dir = std::getenv("ZANTI_REMOTE_PEER_UNSAFE");
  if (!dir) GTEST_SKIP() << "only run as the peer of RemoteFolder";
  HWND h = MakeWindow(WS_POPUP, nullptr, {0, 0, 1, 1});
  ASSERT_TRUE(h);
  std::string sock = std::string(dir) + "/zanti/" + std::to_string(getpid()) + ".win";
  struct stat st {};
  EXPECT_NE(lstat(sock.c_str(), &st), 0) << "listened in a folder others can reach";
  EXPECT_EQ(FindWindowW(L"NoSuchClassAnywhere", nullptr), nullptr);
  DestroyWindow(h);
}

TEST(RemoteFolder, SharedOrForeignFoldersAreNotUsed) {
  if (std::getenv("ZANTI_REMOTE_PEER_UNSAFE")) GTEST_SKIP();
  struct Case {
    const char* name;
    void (*make)(const std::string& base);
  } cases[] = {
      {"readable by others", [](const std::string& base) { mkdir((base + "/zanti").c_str(), 0755); chmod((base + "/zanti").c_str(), 0755); }},
      {"a symbolic link", [](const std::string& base) {
         mkdir((base + "/real").c_str(), 0700);
         symlink((base + "/real").c_str(), (base + "/zanti").c_str());
       }},
  };
  for (auto& c : cases) {
    const zplatform::base::testing::TempDir tmp("winrt");
    const std::string base = tmp.Narrow();
    c.make(base);
    EXPECT_EQ(RunPeerForTesting("RemotePeer.RefusesAFolderOthersCanReach",
                                {"XDG_RUNTIME_DIR=" + base, "ZANTI_REMOTE_PEER_UNSAFE=" + base}),
              0)
        << c.name;
  }
}

using RemoteWindow = WinTest;

TEST_F(RemoteWindow, PeerProcessFindsAndPostsNumericMessages) {
  if (std::getenv("ZANTI_REMOTE_PEER_TITLE")) GTEST_SKIP();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpszClassName = L"ZRemoteMain";
  wc.lpfnWndProc = DefWindowProcW;
  RegisterClassExW(&wc);
  std::string title = "remote main " + std::to_string(getpid());
  std::wstring wtitle = zplatform::base::Utf8ToWide(title);
  HWND h = CreateWindowExW(0, L"ZRemoteMain", wtitle.c_str(), WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(h);

  EXPECT_EQ(RunPeerForTesting("RemotePeer.Main", {"ZANTI_REMOTE_PEER_TITLE=" + title,
                                                  "ZANTI_REMOTE_PEER_PID=" + std::to_string(getpid())}),
            0)
      << "the peer's checks failed";

  MSG m{};
  EXPECT_FALSE(IsWindowVisible(h));
  ASSERT_TRUE(PeekMessageW(&m, h, kWatch, kWatch, PM_REMOVE));  // posted before the peer exited
  EXPECT_TRUE(IsWindowVisible(h));  // shown when this thread took messages again
  EXPECT_EQ(GetActiveWindow(), h);
  EXPECT_EQ(m.wParam, 1573u);
  EXPECT_EQ(m.lParam, -7);
  EXPECT_FALSE(PeekMessageW(&m, h, 0, 0, PM_REMOVE) && m.message == WM_SETTEXT);
}

TEST(RemoteFolder, IsPrivateToTheUser) {
  DestroyWindow(MakeWindow(WS_POPUP, nullptr, {0, 0, 1, 1}));  // the first top-level window opens it
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  ASSERT_TRUE(xdg && *xdg);  // the test program's private folder
  const std::string dir = std::string(xdg) + "/zanti";
  struct stat st {};
  ASSERT_EQ(stat(dir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, geteuid());
}

// Test processes running side by side must not find each other's windows.
TEST(RemoteFolder, ThisTestProgramListensAloneInItsFolder) {
  if (std::getenv("ZANTI_REMOTE_PEER_TITLE") || std::getenv("ZANTI_REMOTE_PEER_UNSAFE")) GTEST_SKIP();
  DestroyWindow(MakeWindow(WS_POPUP, nullptr, {0, 0, 1, 1}));
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  const std::string own = (zplatform::base::testing::TempRoot() / "zanti-runtime-").string();
  ASSERT_TRUE(xdg && std::strncmp(xdg, own.c_str(), own.size()) == 0) << (xdg ? xdg : "(unset)");
  std::vector<std::string> names;
  if (DIR* d = opendir((std::string(xdg) + "/zanti").c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(d);
  }
  EXPECT_EQ(names, std::vector<std::string>{std::to_string(getpid()) + ".win"});
}

}  // namespace
