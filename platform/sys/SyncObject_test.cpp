// SyncObject_test.cpp: critical sections, the class library's locks and CWinThread.
#include "platform/sys/SyncObject.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/sys/Interlocked.h"
#include "platform/sys/WinThread.h"

namespace {

// Exercises the critical section, Interlocked calls, lock classes and CWinThread wrappers.
// Exclusion is probed from a second std::thread, because the owner of a recursive lock would
// simply get it again; joining that thread before reading its result avoids a race. The CWinThread
// tests start their threads suspended, so that flags and handles can be dealt with before the
// worker runs.
TEST(CriticalSection, IsRecursiveAndExcludesOtherThreads) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  EnterCriticalSection(&cs);
  EXPECT_TRUE(TryEnterCriticalSection(&cs));
  BOOL other = TRUE;
  std::thread([&] { other = TryEnterCriticalSection(&cs); }).join();
  EXPECT_FALSE(other);
  LeaveCriticalSection(&cs);
  LeaveCriticalSection(&cs);
  std::thread([&] {
    other = TryEnterCriticalSection(&cs);
    // Only the thread that entered may leave, so the probe releases the section itself.
    if (other) LeaveCriticalSection(&cs);
  }).join();
  EXPECT_TRUE(other);
  DeleteCriticalSection(&cs);
}

TEST(CriticalSectionDeathTest, EnterAfterDeleteAborts) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  DeleteCriticalSection(&cs);
  // EXPECT_DEATH runs the call in a child process and matches the text against its stderr.
  EXPECT_DEATH(EnterCriticalSection(&cs), "not initialised");
}

// Increment and decrement return the new value, the exchange calls the old one: adding 10 to 1
// returns 1 and leaves 11.
TEST(Interlocked, ReturnValuesAreWindows) {
  volatile LONG v = 5;
  EXPECT_EQ(InterlockedIncrement(&v), 6);
  EXPECT_EQ(InterlockedDecrement(&v), 5);
  EXPECT_EQ(InterlockedExchange(&v, 9), 5);
  EXPECT_EQ(InterlockedCompareExchange(&v, 1, 8), 9);  // no swap: returns current
  EXPECT_EQ(v, 9);
  EXPECT_EQ(InterlockedCompareExchange(&v, 1, 9), 9);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(InterlockedExchangeAdd(&v, 10), 1);
  EXPECT_EQ(v, 11);
}

TEST(CSingleLock, LocksForItsScopeAndUnlocksOnce) {
  CCriticalSection cs;
  {
    CSingleLock lock(&cs, TRUE);
    EXPECT_TRUE(lock.IsLocked());
    BOOL other = TRUE;
    // The lock object converts to its own CRITICAL_SECTION*, so this probes the very lock that
    // CSingleLock took.
    std::thread([&] { other = TryEnterCriticalSection(cs); }).join();
    EXPECT_FALSE(other);
    EXPECT_TRUE(lock.Unlock());
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_TRUE(lock.Unlock());  // already unlocked: nothing to do
  }
  CMutex mutex;
  CSingleLock a(&mutex);
  EXPECT_TRUE(a.Lock(0));
  BOOL got = TRUE;
  std::thread([&] {
    CSingleLock b(&mutex);
    got = b.Lock(10);
  }).join();
  EXPECT_FALSE(got);
}

TEST(CEvent, AutoResetByDefault) {
  CEvent ev;
  EXPECT_EQ(WaitForSingleObject(ev, 0), WAIT_TIMEOUT);
  ev.SetEvent();
  EXPECT_TRUE(ev.Lock(0));
  EXPECT_FALSE(ev.Lock(0));
}

UINT Worker(LPVOID p) {
  *static_cast<int*>(p) += 1;
  // Exit code 17 proves that AfxGetThread found the thread object from inside the worker.
  return AfxGetThread() ? 17 : 0;
}

UINT EndEarly(LPVOID) { AfxEndThread(5, FALSE); }

TEST(AfxBeginThread, SuspendedWorkerKeepsObjectWhenAutoDeleteCleared) {
  int runs = 0;
  CWinThread* t = AfxBeginThread(Worker, &runs, THREAD_PRIORITY_BELOW_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(t, nullptr);
  EXPECT_NE(t->m_nThreadID, 0u);
  EXPECT_EQ(t->GetThreadPriority(), THREAD_PRIORITY_BELOW_NORMAL);
  // Must be cleared before the resume; a finished worker could otherwise delete t while it is
  // still used below.
  t->m_bAutoDelete = FALSE;
  EXPECT_EQ(t->ResumeThread(), 1u);
  EXPECT_EQ(WaitForSingleObject(t->m_hThread, 5000), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeThread(t->m_hThread, &code);
  EXPECT_EQ(code, 17u);
  EXPECT_EQ(runs, 1);
  delete t;
  EXPECT_EQ(AfxGetThread(), nullptr);
}

TEST(AfxEndThread, EndsWithCodeAndKeepsObjectWhenAsked) {
  CWinThread* t = AfxBeginThread(EndEarly, nullptr, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  t->m_bAutoDelete = TRUE;
  HANDLE h = nullptr;
  h = t->m_hThread;
  t->ResumeThread();
  EXPECT_EQ(WaitForSingleObject(h, 5000), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeThread(h, &code);
  EXPECT_EQ(code, 5u);
  delete t;  // bDelete FALSE left it to us
}

}  // namespace
