// ZantiIEPGNotice_test.cpp: the hand-off when the main window is missing (the main program is
// started, only when it is a real program, and waited for) and when another user tries to post
// to the main window.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <string>

#include "iepg/ZantiIEPGApp.h"
#include "iepg/testing/IepgFixture.h"
#include "platform/registry/RegistryHives.h"
#include "platform/sys/Clock.h"

namespace zanti::iepg::testing {
namespace {

using MainWindowHandOff = IepgTest;

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

const char kRecord[] =
    "<tvProgramInfo><program><station mode=\"analog\" rf=\"12\"/><title>T</title>"
    "<start>2027-01-05T18:30:00Z</start><duration>30</duration></program></tvProgramInfo>";

// The started program may show its window before it takes the request from other programs (the
// second row): the request is posted once it does.
TEST_F(MainWindowHandOff, MissingMainWindowIsStartedAndWaitedFor) {
  for (const char* openAfterMs : {"0", "1000"}) {
    SCOPED_TRACE(openAfterMs);
    const std::string journal = scratch_ + "/journal";
    std::remove(journal.c_str());
    setenv("ZANTI_FAKE_MAIN_JOURNAL", journal.c_str(), 1);
    setenv("ZANTI_FAKE_MAIN_OPEN_AFTER_MS", openAfterMs, 1);
    SetUserText(L"NoticeAP Path", L"" IEPG_TEST_DIR L"/iepg_fake_main");
    TestIepgApp app(program_);
    EXPECT_EQ(app.RunWith(Wide(WriteInput("a.tvpi", kRecord))), kIepgPosted);
    EXPECT_TRUE(app.reports.empty()) << app.reports.front();
    unsetenv("ZANTI_FAKE_MAIN_JOURNAL");
    unsetenv("ZANTI_FAKE_MAIN_OPEN_AFTER_MS");
    // The started program writes what it took and ends; it runs on its own clock.
    std::string taken;
    for (int i = 0; i < 200 && taken.empty(); ++i) {
      taken = ReadAll(journal);
      if (taken.empty()) usleep(50 * 1000);
    }
    EXPECT_EQ(taken, "1574 0 " + std::to_string(app.RequestNumber()) + "\n");
    // The started program ends by itself: a later test must not find its window while it goes.
    for (int i = 0; i < 200 && FindWindowW(L"ZantiQuorvane", nullptr); ++i) usleep(50 * 1000);
  }
}

TEST_F(MainWindowHandOff, OnlyAnExecutableFileIsStarted) {
  const std::string script = WriteInput("not-executable", "#!/bin/sh\ntouch " + scratch_ + "/ran\n");
  const std::string folder = scratch_ + "/folder";
  mkdir(folder.c_str(), 0700);
  for (const std::wstring& path : {Wide(script), Wide(folder), std::wstring(L"iepg_fake_main"),
                                   std::wstring(L"sh -c 'touch /tmp/x'"), std::wstring()}) {
    SetUserText(L"NoticeAP Path", path);
    zplatform::registry::ResetHives();
    TestIepgApp app(program_);
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(app.RunWith(Wide(WriteInput("a.tvpi", kRecord))), kIepgNotPosted);
    EXPECT_LT(GetTickCount64() - start, 10000u) << "waited for a program that never started";
    EXPECT_EQ(app.reports.size(), 1u);
    EXPECT_TRUE(RequestFiles().empty());
  }
  struct stat st {};
  EXPECT_NE(stat((scratch_ + "/ran").c_str(), &st), 0);
}

// Another user's process, made by forking and dropping to "nobody", cannot reach the main
// window's socket, so nothing it sends is ever posted.
TEST_F(MainWindowHandOff, AnotherUsersProcessCannotPostToTheMainWindow) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run a process of another user";
  const passwd* nobody = getpwnam("nobody");
  if (!nobody) GTEST_SKIP() << "no user nobody";
  TestMainWindow main;
  const std::string socketPath = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/zanti/" + std::to_string(getpid()) + ".win";
  struct stat st {};
  ASSERT_EQ(stat(socketPath.c_str(), &st), 0) << "the window layer listens at " << socketPath;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  ASSERT_LT(socketPath.size(), sizeof addr.sun_path);
  std::memcpy(addr.sun_path, socketPath.c_str(), socketPath.size() + 1);
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only async-signal-safe calls here: the parent has threads.
    int result = 0;
    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) {
      result = -1;
    } else {
      const int fd = socket(AF_UNIX, SOCK_SEQPACKET, 0);
      result = connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0 ? 0 : errno;
      if (result == 0) {
        const char request[64] = "ZWIN";  // whatever it sends, it must not be posted
        send(fd, request, sizeof request, MSG_NOSIGNAL);
      }
    }
    (void)!write(pipeFds[1], &result, sizeof result);
    _exit(0);
  }
  close(pipeFds[1]);
  int result = 0;
  ASSERT_EQ(read(pipeFds[0], &result, sizeof result), static_cast<ssize_t>(sizeof result));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_NE(result, -1) << "could not become nobody";
  EXPECT_EQ(result, EACCES) << "another user reached the main window's socket";
  EXPECT_TRUE(main.Taken().empty());
}

}  // namespace
}  // namespace zanti::iepg::testing
