// Thread.h: threads, their ids, exit codes, suspension and priority.
// Stands in for the thread calls of kernel32 (processthreadsapi.h). Backed by POSIX threads.
// Differs from Windows:
// - SuspendThread on another running thread is cooperative: the thread stops at its next
//   wait, Sleep or SuspendThread of itself, not at once. A thread created suspended does not
//   run its start routine until resumed, as on Windows.
// - TerminateThread signals the thread's handle with the exit code at once, but the thread
//   itself ends (unwinding its stack) at its next wait or Sleep; code that never waits runs on,
//   and a wait inside a destructor or other noexcept code of such a thread ends the process.
// - ExitThread unwinds the thread's stack, so destructors run.
// - Priorities are recorded; below normal they lower the thread's nice value, above normal
//   they need privileges Linux programs don't have and only take effect when allowed.
// - Thread ids are the kernel's thread ids; process ids are the kernel's.
#pragma once

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"
#include "platform/sys/KernelObject.h"
#include "platform/sys/Sync.h"

#define CREATE_SUSPENDED 0x00000004u
#define STACK_SIZE_PARAM_IS_A_RESERVATION 0x00010000u
#define STILL_ACTIVE 259u
#define THREAD_PRIORITY_IDLE (-15)
#define THREAD_PRIORITY_LOWEST (-2)
#define THREAD_PRIORITY_BELOW_NORMAL (-1)
#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_ABOVE_NORMAL 1
#define THREAD_PRIORITY_HIGHEST 2
#define THREAD_PRIORITY_TIME_CRITICAL 15
#define THREAD_PRIORITY_ERROR_RETURN 0x7FFFFFFF

typedef DWORD(WINAPI* LPTHREAD_START_ROUTINE)(LPVOID lpThreadParameter);
typedef LPTHREAD_START_ROUTINE PTHREAD_START_ROUTINE;

// Starts lpStartAddress(lpParameter) on a new thread; the handle is signalled when it ends.
// *lpThreadId (optional) gets the new thread's id before CreateThread returns, also with
// CREATE_SUSPENDED. nullptr and ERROR_INVALID_PARAMETER without a start routine;
// ERROR_NOT_ENOUGH_MEMORY when the system has no thread to give.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES lpThreadAttributes, SIZE_T dwStackSize, LPTHREAD_START_ROUTINE lpStartAddress,
                    LPVOID lpParameter, DWORD dwCreationFlags, LPDWORD lpThreadId);
// Both return the previous suspend count, or (DWORD)-1 with ERROR_INVALID_HANDLE.
DWORD ResumeThread(HANDLE hThread);
DWORD SuspendThread(HANDLE hThread);
// STILL_ACTIVE while the thread runs, then its exit code.
BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode);
[[noreturn]] void ExitThread(DWORD dwExitCode);
BOOL TerminateThread(HANDLE hThread, DWORD dwExitCode);
BOOL SetThreadPriority(HANDLE hThread, int nPriority);
int GetThreadPriority(HANDLE hThread);
// The pseudo handle (HANDLE)-2 of the calling thread, for the thread calls; never closed. On a
// thread this library did not create, only the priority and id calls accept it.
HANDLE GetCurrentThread();
DWORD GetThreadId(HANDLE Thread);
DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();
