// Thread_test.cpp: conformance of thread creation, suspension, exit codes and termination.
#include "platform/sys/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/sys/Clock.h"

namespace {

// Checks how threads start, suspend, resume, end and refuse bad handles, by running small start
// routines and looking at their waits and exit codes. CountAndReturn and ExitEarly report through
// the shared counter g_runs, so a test that reads it sets it to 0 first and reads the final count
// only after a wait on the thread. WaitOnEvent and SleepForever keep a thread alive until the test
// releases or terminates it.
std::atomic<int> g_runs{0};

// Hands its parameter back as the exit code, so a test that passes 42 can tell its own thread's
// code from a default.
DWORD WINAPI CountAndReturn(LPVOID param) {
  ++g_runs;
  return static_cast<DWORD>(reinterpret_cast<uintptr_t>(param));
}

DWORD WINAPI WaitOnEvent(LPVOID param) {
  WaitForSingleObject(static_cast<HANDLE>(param), INFINITE);
  return 7;
}

DWORD WINAPI ExitEarly(LPVOID) {
  struct Flag {
    ~Flag() { ++g_runs; }  // proves the stack unwinds
  } flag;
  // 259 is also what GetExitCodeThread reports for a running thread, so only a wait can show that
  // this one has ended.
  ExitThread(STILL_ACTIVE);
}

// Tells when the thread has begun and when its stack has unwound, so a test can wait until it is
// really gone.
struct Lifetime {
  std::atomic<bool> begun{false}, gone{false};
};

// The loop has no way out, so gone can be set only by the destructor of the local guard as the
// stack unwinds. The Lifetime passed in must outlive the thread.
DWORD WINAPI SleepForever(LPVOID param) {
  struct Gone {
    Lifetime* life;
    ~Gone() { life->gone = true; }
  } gone{static_cast<Lifetime*>(param)};
  gone.life->begun = true;
  for (;;) Sleep(1000);
}

// Polls each millisecond for up to 10 seconds and returns the flag itself, so running out of time
// gives false and not a hang.
bool WaitUntil(const std::atomic<bool>& flag) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!flag && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return flag;
}

TEST(CreateThread, SuspendedThreadRunsOnlyAfterResume) {
  g_runs = 0;
  DWORD tid = 0;
  HANDLE t = CreateThread(nullptr, 0, CountAndReturn, reinterpret_cast<LPVOID>(42), CREATE_SUSPENDED, &tid);
  ASSERT_NE(t, nullptr);
  EXPECT_NE(tid, 0u);
  EXPECT_NE(tid, GetCurrentThreadId());
  EXPECT_EQ(GetThreadId(t), tid);
  EXPECT_EQ(WaitForSingleObject(t, 20), WAIT_TIMEOUT);
  EXPECT_EQ(g_runs.load(), 0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(t, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  // ResumeThread returns the count before the call: 1 from CREATE_SUSPENDED here, which drops to 0
  // and lets the thread run.
  EXPECT_EQ(ResumeThread(t), 1u);
  EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(g_runs.load(), 1);
  EXPECT_TRUE(GetExitCodeThread(t, &code));
  EXPECT_EQ(code, 42u);
  EXPECT_EQ(ResumeThread(t), 0u);  // not suspended any more
  EXPECT_TRUE(CloseHandle(t));
}

TEST(CreateThread, WithoutStartRoutineFails) {
  // A marker value, to show that a failed call leaves the id alone.
  DWORD tid = 0xDEAD;
  EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, &tid), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(tid, 0xDEADu);
}

TEST(SuspendThread, CountsNestAndARunningThreadStopsAtItsNextWait) {
  HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE t = CreateThread(nullptr, 0, WaitOnEvent, go, 0, nullptr);
  EXPECT_EQ(SuspendThread(t), 0u);
  EXPECT_EQ(SuspendThread(t), 1u);
  // The event is set while the count is 2, so from here only the suspension can hold the thread
  // back. The first resume takes the count from 2 to 1 and it stays parked; the second takes it to
  // 0 and the wait succeeds.
  SetEvent(go);
  EXPECT_EQ(WaitForSingleObject(t, 30), WAIT_TIMEOUT);  // parked at its wait
  EXPECT_EQ(ResumeThread(t), 2u);
  EXPECT_EQ(WaitForSingleObject(t, 30), WAIT_TIMEOUT);
  EXPECT_EQ(ResumeThread(t), 1u);
  EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
  CloseHandle(t);
  CloseHandle(go);
}

TEST(ExitThread, EndsWithItsCodeAndUnwinds) {
  g_runs = 0;
  HANDLE t = CreateThread(nullptr, 0, ExitEarly, nullptr, 0, nullptr);
  EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeThread(t, &code);
  EXPECT_EQ(code, STILL_ACTIVE);  // a thread may end with 259, as the CI thread does
  EXPECT_EQ(g_runs.load(), 1);
  CloseHandle(t);
}

TEST(TerminateThread, SignalsAtOnceAndEndsTheThreadAtItsSleep) {
  Lifetime life;
  HANDLE t = CreateThread(nullptr, 0, SleepForever, &life, 0, nullptr);
  // Without this wait the termination might come before the guard in SleepForever exists, and
  // life.gone would have nothing to set it.
  ASSERT_TRUE(WaitUntil(life.begun));
  EXPECT_TRUE(TerminateThread(t, 3));
  // A zero timeout only looks at the state, so the handle must be signalled already, whether or
  // not the thread has unwound. The last wait in this test also keeps life, a local, in place
  // until the thread has written to it.
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeThread(t, &code);
  EXPECT_EQ(code, 3u);
  CloseHandle(t);
  // The thread may still sit in its wait for a moment; a later test counting blocked threads
  // must not find it there.
  EXPECT_TRUE(WaitUntil(life.gone));
}

DWORD WINAPI SuspendItself(LPVOID) { return SuspendThread(GetCurrentThread()); }

TEST(SuspendThread, ThePseudoHandleSuspendsTheCallingThread) {
  HANDLE t = CreateThread(nullptr, 0, SuspendItself, nullptr, 0, nullptr);
  // Resuming a thread that has not suspended itself yet changes nothing, so try until it has.
  DWORD previous = 0;
  // The 1 ms wait paces the retries and also ends the loop if the thread finishes without ever
  // being seen suspended.
  do previous = ResumeThread(t);
  while (previous == 0 && WaitForSingleObject(t, 1) == WAIT_TIMEOUT);
  EXPECT_EQ(previous, 1u);
  ASSERT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
  DWORD code = 0xBEEF;
  EXPECT_TRUE(GetExitCodeThread(t, &code));
  EXPECT_EQ(code, 0u);  // the previous suspend count
  CloseHandle(t);
}

TEST(ThreadCalls, ClosedHandleFailsEverywhere) {
  HANDLE t = CreateThread(nullptr, 0, CountAndReturn, nullptr, 0, nullptr);
  // Lets the thread finish first, so the failures below come from the closed handle alone.
  WaitForSingleObject(t, 5000);
  CloseHandle(t);
  DWORD code = 0xBEEF;
  EXPECT_FALSE(GetExitCodeThread(t, &code));
  EXPECT_EQ(code, 0xBEEFu);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(ResumeThread(t), static_cast<DWORD>(-1));
  EXPECT_EQ(SuspendThread(t), static_cast<DWORD>(-1));
  EXPECT_FALSE(TerminateThread(t, 0));
  EXPECT_EQ(GetThreadPriority(t), THREAD_PRIORITY_ERROR_RETURN);
}

TEST(SetThreadPriority, RecordsKnownValuesAndRefusesOthers) {
  HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE t = CreateThread(nullptr, 0, WaitOnEvent, go, 0, nullptr);
  EXPECT_EQ(GetThreadPriority(t), THREAD_PRIORITY_NORMAL);
  EXPECT_TRUE(SetThreadPriority(t, THREAD_PRIORITY_BELOW_NORMAL));
  EXPECT_EQ(GetThreadPriority(t), THREAD_PRIORITY_BELOW_NORMAL);
  EXPECT_FALSE(SetThreadPriority(t, 5));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  SetEvent(go);
  WaitForSingleObject(t, 5000);
  CloseHandle(t);
  CloseHandle(go);
}

TEST(GetCurrentProcessId, IsTheProcessId) { EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid())); }

}  // namespace
