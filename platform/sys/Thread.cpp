// Thread.cpp: threads over pthreads, with cooperative suspension and termination.
#include "platform/sys/Thread.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "platform/sys/KernelObject_private.h"
#include "platform/sys/Sync_private.h"
#include "platform/sys/Trace_private.h"

namespace zplatform::sys::detail {
namespace {

// Runs start routines on detached POSIX threads and shows them to callers as waitable handles.
// CreateThread puts a ThreadObject behind a handle and passes it in a StartBlock to Trampoline,
// which publishes the thread id, honours a suspended start and calls the routine. When the stack
// ends or unwinds, Finisher records the exit code and marks the object finished. Suspending or
// terminating only changes fields under WaitMutex() and wakes waiters; the target thread acts on
// them itself in ThreadCheckpoint.
class ThreadObject : public KernelObject {
 public:
  bool IsWaitable() const override { return true; }
  bool IsSignalled(DWORD) override { return finished; }
  // Guarded by WaitMutex().
  DWORD tid = 0;
  // Set once tid is valid; CreateThread waits for it before it returns.
  bool started = false;
  // Makes the handle signalled. TerminateThread sets it early, so the thread itself may still be
  // running.
  bool finished = false;
  // Tells the thread to unwind at its next checkpoint, and keeps Finisher from replacing the exit
  // code.
  bool terminated = false;
  DWORD exitCode = STILL_ACTIVE;
  DWORD suspendCount = 0;
  int priority = THREAD_PRIORITY_NORMAL;
};

// Lives on the heap because Trampoline still reads start and param after CreateThread may have
// returned. Its shared_ptr keeps the object alive even if the caller closes the handle at once.
struct StartBlock {
  std::shared_ptr<ThreadObject> self;
  LPTHREAD_START_ROUTINE start;
  LPVOID param;
};

thread_local std::shared_ptr<ThreadObject> t_self;  // null on threads we did not create
thread_local DWORD t_tid = 0;
// Points at the code field of the Finisher on this thread's stack, which is how ExitThread hands
// over its value; null on threads not made here.
thread_local DWORD* t_exitSlot = nullptr;

HANDLE PseudoCurrentThread() { return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2)); }

// An empty result for the pseudo handle means a thread not created here, so callers that support
// such threads must compare with GetCurrentThread() themselves.
std::shared_ptr<ThreadObject> ThreadOf(HANDLE h) {
  if (h == PseudoCurrentThread()) return t_self;
  return LookupHandleAs<ThreadObject>(h);
}

// Runs at thread end, also when ExitThread or a termination unwinds the stack.
struct Finisher {
  DWORD code = STILL_ACTIVE;
  ~Finisher() {
    // Done before finished is set, so whoever sees a normally ended thread's handle signalled
    // finds its mutexes already released.
    AbandonMutexesOfCurrentThread();
    {
      std::lock_guard<std::mutex> lock(WaitMutex());
      // After TerminateThread(h, 7) the code stays 7, whatever the routine returned meanwhile.
      if (!t_self->terminated) t_self->exitCode = code;
      t_self->finished = true;
    }
    WakeWaiters();
  }
};

void* Trampoline(void* arg) {
  std::unique_ptr<StartBlock> block(static_cast<StartBlock*>(arg));
  t_self = block->self;
  {
    std::lock_guard<std::mutex> lock(WaitMutex());
    t_self->tid = GetCurrentThreadId();
    t_self->started = true;
  }
  WakeWaiters();
  // Must exist before the checkpoint: a thread terminated while still suspended unwinds from
  // there, and only this destructor does its end-of-thread work.
  Finisher finisher;
  t_exitSlot = &finisher.code;
  ThreadCheckpoint();  // a thread created suspended waits here
  finisher.code = block->start(block->param);
  return nullptr;
}

int NiceFor(int priority) {
  // The idle test comes first because -15 would also pass the next one. Idle gives 19, lowest (-2)
  // gives 10, and time critical (15) falls through to -20.
  if (priority <= THREAD_PRIORITY_IDLE) return 19;
  if (priority <= THREAD_PRIORITY_LOWEST) return 10;
  if (priority == THREAD_PRIORITY_BELOW_NORMAL) return 5;
  if (priority == THREAD_PRIORITY_NORMAL) return 0;
  if (priority == THREAD_PRIORITY_ABOVE_NORMAL) return -5;
  if (priority == THREAD_PRIORITY_HIGHEST) return -10;
  return -20;
}

}  // namespace

// Blocks while the calling thread is suspended and ends it when it is terminated. Termination also
// breaks the suspension loop, so a suspended thread can still be ended. Does nothing on threads
// not created here.
void ThreadCheckpoint() {
  if (!t_self) return;
  std::unique_lock<std::mutex> lock(WaitMutex());
  while (t_self->suspendCount > 0 && !t_self->terminated) WaitForChange(lock, std::nullopt, false);
  if (t_self->terminated) {
    // Let go before the unwinding, which reaches Finisher, and that locks the same mutex.
    lock.unlock();
    pthread_exit(nullptr);
  }
}

bool ThreadStopPending() { return t_self && (t_self->suspendCount > 0 || t_self->terminated); }

}  // namespace zplatform::sys::detail

using namespace zplatform::sys::detail;

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T dwStackSize, LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter,
                    DWORD dwCreationFlags, LPDWORD lpThreadId) {
  ZSYS_TRACE("CreateThread(stack %zu, flags %#x)", static_cast<size_t>(dwStackSize), dwCreationFlags);
  if (!lpStartAddress) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto obj = std::make_shared<ThreadObject>();
  obj->suspendCount = (dwCreationFlags & CREATE_SUSPENDED) ? 1 : 0;
  // The handle is made before the thread, so a failure here leaves no running thread to undo.
  HANDLE h = InsertHandle(obj);
  if (!h) return nullptr;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  // Zero keeps the system's default size; a smaller request is raised to the minimum that pthreads
  // accepts.
  if (dwStackSize > 0)
    pthread_attr_setstacksize(&attr, std::max<SIZE_T>(dwStackSize, static_cast<SIZE_T>(PTHREAD_STACK_MIN)));
  auto* block = new StartBlock{obj, lpStartAddress, lpParameter};
  pthread_t thread;
  const int rc = pthread_create(&thread, &attr, Trampoline, block);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    // On failure Trampoline never ran, so the block is still ours; after a successful start
    // Trampoline frees it.
    delete block;
    CloseHandle(h);
    // Set after CloseHandle so that the caller sees this error.
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  {
    // Waits until the new thread has stored its id. This ends for a suspended thread too, since
    // started is set ahead of the checkpoint.
    std::unique_lock<std::mutex> lock(WaitMutex());
    while (!obj->started) WaitForChange(lock, std::nullopt, false);
    if (lpThreadId) *lpThreadId = obj->tid;
  }
  return h;
}

static DWORD ChangeSuspendCount(HANDLE hThread, int delta) {
  auto t = ThreadOf(hThread);
  if (!t) {
    SetLastError(ERROR_INVALID_HANDLE);
    return static_cast<DWORD>(-1);
  }
  DWORD previous;
  {
    std::lock_guard<std::mutex> lock(WaitMutex());
    previous = t->suspendCount;
    // A resume at zero leaves the count at zero, as the unsigned value would otherwise wrap round.
    // A thread created suspended goes from 1 to 0 and the call returns 1.
    if (delta > 0) ++t->suspendCount;
    else if (previous > 0) --t->suspendCount;
  }
  WakeWaiters();
  // A thread that suspends itself stops here, with the lock already released since
  // ThreadCheckpoint takes it again; it returns after being resumed.
  if (delta > 0 && t == t_self) ThreadCheckpoint();
  return previous;
}

DWORD ResumeThread(HANDLE hThread) { return ChangeSuspendCount(hThread, -1); }
DWORD SuspendThread(HANDLE hThread) { return ChangeSuspendCount(hThread, +1); }

BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode) {
  auto t = ThreadOf(hThread);
  if (!t) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!lpExitCode) {
    SetLastError(ERROR_NOACCESS);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(WaitMutex());
  *lpExitCode = t->finished ? t->exitCode : STILL_ACTIVE;
  return TRUE;
}

void ExitThread(DWORD dwExitCode) {
  if (t_exitSlot) *t_exitSlot = dwExitCode;
  pthread_exit(nullptr);
}

BOOL TerminateThread(HANDLE hThread, DWORD dwExitCode) {
  ZSYS_TRACE("TerminateThread(%p, %u)", hThread, dwExitCode);
  auto t = ThreadOf(hThread);
  if (!t) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  {
    std::lock_guard<std::mutex> lock(WaitMutex());
    // A thread that has already ended keeps its own exit code.
    if (!t->finished) {
      t->terminated = true;
      t->finished = true;
      t->exitCode = dwExitCode;
    }
  }
  WakeWaiters();
  if (t == t_self) ThreadCheckpoint();
  return TRUE;
}

BOOL SetThreadPriority(HANDLE hThread, int nPriority) {
  auto t = ThreadOf(hThread);
  // Accepts -15, -2 to 2 and 15; a value such as 3 is refused before the handle is looked at.
  const bool known = nPriority == THREAD_PRIORITY_IDLE || nPriority == THREAD_PRIORITY_TIME_CRITICAL ||
                     (nPriority >= THREAD_PRIORITY_LOWEST && nPriority <= THREAD_PRIORITY_HIGHEST);
  if (!known) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!t && hThread != GetCurrentThread()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  DWORD tid;
  bool running;
  {
    std::lock_guard<std::mutex> lock(WaitMutex());
    tid = t ? t->tid : GetCurrentThreadId();
    running = !t || !t->finished;  // an ended thread's id may belong to another thread now
    if (t) t->priority = nPriority;
  }
  // Raising needs privileges; the recorded priority is what GetThreadPriority reports.
  if (running) setpriority(PRIO_PROCESS, static_cast<id_t>(tid), NiceFor(nPriority));
  return TRUE;
}

int GetThreadPriority(HANDLE hThread) {
  auto t = ThreadOf(hThread);
  if (!t) {
    // A thread without an object has no recorded priority, so normal is reported.
    if (hThread == GetCurrentThread()) return THREAD_PRIORITY_NORMAL;
    SetLastError(ERROR_INVALID_HANDLE);
    return THREAD_PRIORITY_ERROR_RETURN;
  }
  std::lock_guard<std::mutex> lock(WaitMutex());
  return t->priority;
}

HANDLE GetCurrentThread() { return PseudoCurrentThread(); }

DWORD GetThreadId(HANDLE Thread) {
  auto t = ThreadOf(Thread);
  if (!t) {
    if (Thread == GetCurrentThread()) return GetCurrentThreadId();
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  std::lock_guard<std::mutex> lock(WaitMutex());
  return t->tid;
}

DWORD GetCurrentThreadId() {
  // Zero marks an id not yet fetched; the kernel is asked once for each thread.
  if (t_tid == 0) t_tid = static_cast<DWORD>(gettid());
  return t_tid;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }
