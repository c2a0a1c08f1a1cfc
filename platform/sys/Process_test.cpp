// Process_test.cpp: child processes start without a shell, are waited for and give exit codes.
#include "platform/sys/Process.h"

#include <gtest/gtest.h>

#include "platform/sys/Thread.h"

namespace {

// Runs real programs (sh, echo, sleep) through CreateProcessW and checks the handles, exit codes
// and errors a caller sees. Each successful start is followed by a wait before the final exit code
// is read, because the code appears only once the child has been reaped. Waits are bounded at 10
// seconds so that a hung child fails the test instead of blocking it.
TEST(CreateProcess, RunsWithArgumentsAndReportsExitCode) {
  // The quotes keep "exit 7" together as one argument for -c; split at the blank, sh would run a
  // plain "exit" and return 0.
  WCHAR cmd[] = L"sh -c \"exit 7\" ignored";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessW(nullptr, cmd, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  EXPECT_NE(pi.dwProcessId, 0u);
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(code, 7u);
  // A zero timeout is enough, since hThread refers to the same object that the wait above found
  // signalled.
  EXPECT_EQ(WaitForSingleObject(pi.hThread, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(CloseHandle(pi.hThread));
  EXPECT_TRUE(CloseHandle(pi.hProcess));
  EXPECT_FALSE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // The current process: still running; without an output the call fails with its reason.
  const HANDLE self = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));
  EXPECT_TRUE(GetExitCodeProcess(self, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  SetLastError(0);
  EXPECT_FALSE(GetExitCodeProcess(self, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_NOACCESS);
}

TEST(CreateProcess, MetacharactersAreNotInterpreted) {
  // With a shell, "; exit 3" would run; as an argument vector echo just prints it.
  WCHAR cmd[] = L"/bin/echo hello; exit 3";
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessW(nullptr, cmd, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
  WaitForSingleObject(pi.hProcess, 10000);
  DWORD code = 99;
  GetExitCodeProcess(pi.hProcess, &code);
  // Had a shell split the line at the semicolon, the code would be 3.
  EXPECT_EQ(code, 0u);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
}

TEST(CreateProcess, MissingProgramAndTermination) {
  WCHAR missing[] = L"/nonexistent/prog.exe --x";
  // Recognisable values go in beforehand, so the check on dwProcessId can show that a failed start
  // leaves the structure alone.
  PROCESS_INFORMATION pi{reinterpret_cast<HANDLE>(0x77), nullptr, 5, 5};
  EXPECT_FALSE(CreateProcessW(nullptr, missing, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(pi.dwProcessId, 5u);
  WCHAR sleeper[] = L"sleep 30";
  ASSERT_TRUE(CreateProcessW(nullptr, sleeper, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_TRUE(TerminateProcess(pi.hProcess, 4));
  // TerminateProcess returns before the child is gone; reading the code without this wait could
  // still give STILL_ACTIVE.
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
  GetExitCodeProcess(pi.hProcess, &code);
  // The requested 4 wins over the 137 that SIGKILL would otherwise give.
  EXPECT_EQ(code, 4u);
  EXPECT_FALSE(TerminateProcess(pi.hProcess, 4));
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
}

}  // namespace
