// Sync_test.cpp: conformance of events, mutexes (also across processes), semaphores and waits.
#include "platform/sys/Sync.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/base/testing/LeakCounts.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Thread.h"
#include "platform/sys/testing/TestClock.h"

// Checks events, mutexes, semaphores and waits by their return values and last-error codes. Most
// tests probe with a zero time-out, which answers at once but also takes what it finds: a
// successful probe clears an auto-reset event, lowers a semaphore or takes a mutex. Tests that
// need a second process call RunChild, which starts this same program with ZANTI_SYS_CHILD set;
// the initialiser of kChildRan then does the child's work and exits.
extern char** environ;

namespace {

// A child run of this test program: ZANTI_SYS_CHILD="probe <name>" or "hold-and-die <name>".
// probe: exit code 10 * (ERROR_ALREADY_EXISTS seen) + (1 when a zero wait got the mutex).
// hold-and-die: takes the mutex, tells the parent through stdout, then exits holding it.
const bool kChildRan = [] {
  // Being a namespace-scope initialiser, this runs before main, so a child never reaches the
  // tests. In a normal run the variable is absent and start-up goes on.
  const char* spec = getenv("ZANTI_SYS_CHILD");
  if (!spec) return false;
  const std::string s = spec;
  const std::string mode = s.substr(0, s.find(' '));
  // Widens the name byte by byte, which is right for the ASCII names UniqueName makes.
  const std::wstring name(s.begin() + static_cast<long>(s.find(' ') + 1), s.end());
  HANDLE h = CreateMutexW(nullptr, FALSE, name.c_str());
  // 99 and 98 report a failed set-up and can't be mistaken for a probe result, which is 0, 1, 10
  // or 11.
  if (!h) _exit(99);
  // Read straight after the create call, before another call can replace the last error.
  const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
  if (mode == "probe") {
    const DWORD r = WaitForSingleObject(h, 0);
    if (r != WAIT_TIMEOUT) ReleaseMutex(h);
    CloseHandle(h);
    // _exit skips static destructors and exit handlers, which must not run in the middle of static
    // initialisation. A mutex that existed and was free gives 10 + 1 = 11.
    _exit((existed ? 10 : 0) + (r == WAIT_OBJECT_0 ? 1 : 0));
  }
  if (WaitForSingleObject(h, INFINITE) != WAIT_OBJECT_0) _exit(98);
  (void)!write(1, "x", 1);
  _exit(0);
}();

// Without stdoutFd, waits for the child and returns its exit code, or -1 when a signal ended it.
// With stdoutFd, returns 0 at once; the caller then must pass pidOut too, close the descriptor and
// reap the child.
int RunChild(const std::string& spec, int* stdoutFd = nullptr, pid_t* pidOut = nullptr) {
  // envp points into this string, so it has to live until posix_spawn has returned.
  std::string env = "ZANTI_SYS_CHILD=" + spec;
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  envp.push_back(env.data());
  envp.push_back(nullptr);
  int pipeFds[2];
  EXPECT_EQ(pipe(pipeFds), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  // The link is resolved in the spawned process before it loads a new image, so it still names
  // this test program.
  char self[] = "/proc/self/exe";
  char* argv[] = {self, nullptr};
  pid_t pid;
  EXPECT_EQ(posix_spawn(&pid, self, &actions, nullptr, argv, envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end closed, a read sees end of file if the child dies without writing,
  // instead of blocking for ever.
  close(pipeFds[1]);
  if (stdoutFd) {
    *stdoutFd = pipeFds[0];
    *pidOut = pid;
    return 0;
  }
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The process id keeps test runs going on at the same time apart: stem Ev in process 1234 gives
// Global\ZantiTestEv1234.
std::wstring UniqueName(const wchar_t* stem) {
  return std::wstring(L"Global\\ZantiTest") + stem + std::to_wstring(getpid());
}

TEST(CreateEvent, AutoResetWakesOneWaitThenIsClear) {
  // Baseline for the last check, which shows that closing the event gave its handle back.
  const size_t open = GetOpenHandleCountForTesting();
  HANDLE e = CreateEventW(nullptr, FALSE, TRUE, nullptr);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
  EXPECT_TRUE(SetEvent(e));
  EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(CloseHandle(e));
  EXPECT_EQ(GetOpenHandleCountForTesting(), open);
}

TEST(CreateEvent, ManualResetStaysSignalledUntilReset) {
  HANDLE e = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
  SetEvent(e);
  EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
  ResetEvent(e);
  EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
  CloseHandle(e);
}

TEST(CreateEvent, SecondCreateOfNameOpensSameEventWithAlreadyExists) {
  const std::wstring name = UniqueName(L"Ev");
  // A leftover error code, to show that creating a new name resets the last error to
  // ERROR_SUCCESS.
  SetLastError(12345);
  HANDLE a = CreateEventW(nullptr, TRUE, FALSE, name.c_str());
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  // substr(7) drops the seven characters of Global\, so this asks for the same name under Local\.
  // The reset mode and initial state differ from the first call on purpose, to show that they are
  // ignored for an existing event.
  HANDLE b = CreateEventW(nullptr, FALSE, TRUE, (L"Local\\" + name.substr(7)).c_str());
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_TIMEOUT);  // a's initial state and reset mode kept
  SetEvent(b);
  // The signal set through b is seen through a, and a second wait succeeds as well because the
  // event is still manual reset.
  EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_OBJECT_0);
  HANDLE c = OpenEventW(EVENT_ALL_ACCESS, FALSE, name.c_str());
  EXPECT_NE(c, nullptr);
  CloseHandle(a);
  CloseHandle(b);
  CloseHandle(c);
  // All three handles are closed by now, and the name goes with the last of them.
  EXPECT_EQ(OpenEventW(EVENT_ALL_ACCESS, FALSE, name.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

// Events and mutexes share one set of names, so a name in use by a mutex can't be opened as an
// event.
TEST(CreateEvent, NameOfAnotherKindFailsWithInvalidHandle) {
  const std::wstring name = UniqueName(L"Kind");
  HANDLE m = CreateMutexW(nullptr, FALSE, name.c_str());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(CreateEventW(nullptr, FALSE, FALSE, name.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  CloseHandle(m);
}

TEST(Handles, WrongOrClosedHandlesFail) {
  HANDLE e = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  CloseHandle(e);
  struct Row { const char* call; bool ok; };
  // The calls run in row order while the array is initialised, so the GetLastError check after the
  // loop sees the error of the last row.
  const Row rows[] = {
      {"SetEvent", SetEvent(e) != FALSE},
      {"ResetEvent", ResetEvent(e) != FALSE},
      {"ReleaseMutex", ReleaseMutex(e) != FALSE},
      {"CloseHandle", CloseHandle(e) != FALSE},
      {"CloseHandle(null)", CloseHandle(nullptr) != FALSE},
      {"CloseHandle(INVALID)", CloseHandle(INVALID_HANDLE_VALUE) != FALSE},
  };
  for (const Row& r : rows) EXPECT_FALSE(r.ok) << r.call;
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  HANDLE m = CreateMutexW(nullptr, FALSE, nullptr);
  EXPECT_NE(m, e);  // a closed handle's value is not handed out again at once
  EXPECT_FALSE(SetEvent(m));  // a mutex is no event
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  CloseHandle(m);
}

// A closed event's handle fails for good, however many handles come and go after it, and never
// signals the event made after it.
TEST(Handles, ClosedEventHandleNeverReachesALaterEvent) {
  HANDLE stale = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_TRUE(CloseHandle(stale));
  // Many create and close rounds, so that a scheme which soon reuses handle values would hand out
  // the stale one.
  for (int i = 0; i < 20000; ++i) {
    HANDLE h = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(h, stale) << "handed out again after " << i << " others";
    CloseHandle(h);
  }
  HANDLE later = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // Cleared so that the next check can't pass on an error left by an earlier call.
  SetLastError(0);
  EXPECT_FALSE(SetEvent(stale));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(WaitForSingleObject(later, 0), static_cast<DWORD>(WAIT_TIMEOUT));  // untouched
  EXPECT_FALSE(CloseHandle(stale));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_TRUE(CloseHandle(later));
}

TEST(CreateMutex, RecursiveOwnerAndNotOwnerRelease) {
  // TRUE makes the creator the owner with one hold, and the wait below adds a second. Two releases
  // therefore succeed and the third fails with ERROR_NOT_OWNER.
  HANDLE m = CreateMutexW(nullptr, TRUE, nullptr);
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);
  DWORD other = 0;
  std::thread([&] { other = WaitForSingleObject(m, 0); }).join();
  EXPECT_EQ(other, WAIT_TIMEOUT);
  BOOL releasedByOther = TRUE;
  DWORD err = 0;
  std::thread([&] {
    releasedByOther = ReleaseMutex(m);
    // The last error belongs to each thread, so it must be fetched on the thread whose call
    // failed.
    err = GetLastError();
  }).join();
  EXPECT_FALSE(releasedByOther);
  EXPECT_EQ(err, ERROR_NOT_OWNER);
  EXPECT_TRUE(ReleaseMutex(m));
  EXPECT_TRUE(ReleaseMutex(m));
  EXPECT_FALSE(ReleaseMutex(m));
  EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
  std::thread([&] { other = WaitForSingleObject(m, 0); }).join();
  EXPECT_EQ(other, WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_ABANDONED);  // that thread ended owning it
  EXPECT_TRUE(ReleaseMutex(m));
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(ReleaseMutex(m));
  CloseHandle(m);
}

TEST(CreateMutex, NamedMutexIsSeenByAnotherProcess) {
  const std::wstring name = UniqueName(L"Mx");
  const std::string narrow(name.begin(), name.end());
  EXPECT_EQ(RunChild("probe " + narrow), 1);  // nobody has it: created, and free
  HANDLE m = CreateMutexW(nullptr, FALSE, name.c_str());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_EQ(RunChild("probe " + narrow), 11);  // exists, free
  ASSERT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);
  EXPECT_EQ(RunChild("probe " + narrow), 10);  // exists, owned by us
  ReleaseMutex(m);
  CloseHandle(m);
  EXPECT_EQ(RunChild("probe " + narrow), 1);  // gone with our last handle
}

TEST(CreateMutex, OwnerProcessDyingGivesWaitAbandoned) {
  const std::wstring name = UniqueName(L"Die");
  const std::string narrow(name.begin(), name.end());
  HANDLE m = CreateMutexW(nullptr, FALSE, name.c_str());
  int fd;
  pid_t pid;
  // Returns while the child is still running; the read below is what waits for it to have the
  // mutex.
  RunChild("hold-and-die " + narrow, &fd, &pid);
  char c;
  ASSERT_EQ(read(fd, &c, 1), 1);  // the child holds it now
  close(fd);
  int status;
  // Reaps the child, so that it has surely ended before the mutex is tried.
  waitpid(pid, &status, 0);
  EXPECT_EQ(WaitForSingleObject(m, 5000), WAIT_ABANDONED);
  EXPECT_TRUE(ReleaseMutex(m));
  EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);  // abandoned is reported once
  ReleaseMutex(m);
  CloseHandle(m);
}

TEST(OpenMutex, MissingNameGivesFileNotFound) {
  // A non-null start value shows that the nullptr checked below came from the call.
  HANDLE poison = reinterpret_cast<HANDLE>(0x1234);
  poison = OpenMutexW(MUTEX_ALL_ACCESS, FALSE, UniqueName(L"None").c_str());
  EXPECT_EQ(poison, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(CreateSemaphore, CountsAndRefusesTooManyPosts) {
  // An initial count of 3 above the maximum of 2 is refused.
  EXPECT_EQ(CreateSemaphoreW(nullptr, 3, 2, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  HANDLE s = CreateSemaphoreW(nullptr, 1, 2, nullptr);
  EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(s, 0), WAIT_TIMEOUT);
  LONG prev = -7;
  // The count goes from 0 to 2, the maximum, and prev gets the 0. One more post would make 3, so
  // it is refused as a whole and leaves prev at -7.
  EXPECT_TRUE(ReleaseSemaphore(s, 2, &prev));
  EXPECT_EQ(prev, 0);
  prev = -7;
  EXPECT_FALSE(ReleaseSemaphore(s, 1, &prev));
  EXPECT_EQ(GetLastError(), ERROR_TOO_MANY_POSTS);
  EXPECT_EQ(prev, -7);
  CloseHandle(s);
}

TEST(WaitForMultipleObjects, AnyGivesLowestSignalledIndex) {
  // Manual-reset events, so the waits below don't change them. Only e[1] and e[2] start signalled,
  // which makes 1 the lowest ready index.
  HANDLE e[3] = {CreateEventW(nullptr, TRUE, FALSE, nullptr), CreateEventW(nullptr, TRUE, TRUE, nullptr),
                 CreateEventW(nullptr, TRUE, TRUE, nullptr)};
  EXPECT_EQ(WaitForMultipleObjects(3, e, FALSE, 0), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(WaitForMultipleObjects(3, e, TRUE, 0), WAIT_TIMEOUT);
  SetEvent(e[0]);
  EXPECT_EQ(WaitForMultipleObjects(3, e, TRUE, 0), WAIT_OBJECT_0);
  for (HANDLE h : e) CloseHandle(h);
}

TEST(WaitForMultipleObjects, AllTakesNothingUntilEverythingIsReady) {
  HANDLE a = CreateEventW(nullptr, FALSE, TRUE, nullptr);
  HANDLE b = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  HANDLE both[2] = {a, b};
  EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(a, 0), WAIT_OBJECT_0);  // a kept its signal
  // The probe above consumed the signal of a, so it is set again; b is then the only one missing.
  SetEvent(a);
  // It doesn't matter whether b is set before or during the wait; both orders must end it well
  // within the 5000 ms.
  std::thread setter([&] { SetEvent(b); });
  EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 5000), WAIT_OBJECT_0);
  setter.join();
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_TIMEOUT);  // both consumed
  CloseHandle(a);
  CloseHandle(b);
}

TEST(WaitForMultipleObjects, BadArgumentsFail) {
  HANDLE a = CreateEventW(nullptr, FALSE, TRUE, nullptr);
  // The same handle twice is refused in a wait for all.
  HANDLE twice[2] = {a, a};
  EXPECT_EQ(WaitForMultipleObjects(2, twice, TRUE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(WaitForMultipleObjects(0, twice, FALSE, 0), WAIT_FAILED);
  // One more than the 64 objects a single wait accepts.
  HANDLE many[65];
  for (HANDLE& h : many) h = a;
  EXPECT_EQ(WaitForMultipleObjects(65, many, FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  CloseHandle(a);
}

TEST(WaitForSingleObject, TimeOutRunsOnTheTestClock) {
  FILETIME start{0, 0x01D00000};
  UseTestClockForTesting(start);
  HANDLE e = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  // 12345 is no wait result, so it means the waiter has not returned yet.
  std::atomic<DWORD> result{12345};
  std::thread waiter([&] { result = WaitForSingleObject(e, 1000); });
  const ULONGLONG t0 = GetTickCount64();
  // The clock may move only once the waiter is blocked; otherwise its 1000 ms could start from the
  // later time and the sums below would fail.
  ASSERT_TRUE(WaitForBlockedThreadsForTesting(1));
  // One millisecond short of the time-out: the waiter must still be blocked, and the next step of
  // 1 ends it.
  AdvanceTestClockForTesting(999);
  ASSERT_TRUE(WaitForBlockedThreadsForTesting(1));
  EXPECT_EQ(result.load(), 12345u);
  AdvanceTestClockForTesting(1);
  waiter.join();
  EXPECT_EQ(result.load(), WAIT_TIMEOUT);
  EXPECT_EQ(GetTickCount64() - t0, 1000u);
  Sleep(250);  // advances virtual time instead of sleeping
  EXPECT_EQ(GetTickCount64() - t0, 1250u);
  // Puts the real clock back so that later tests don't depend on virtual time.
  UseRealClockForTesting();
  CloseHandle(e);
}

}  // namespace
