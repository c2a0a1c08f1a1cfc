// Sync.h: events, mutexes, semaphores and the waits on every waitable kernel object.
// Stands in for the synchronisation calls of kernel32 (synchapi.h). Backed by one process-wide
// wait lock and condition variable; named mutexes also by flock on files in the per-user
// runtime folder (RuntimeFolder.h).
// Differs from Windows:
// - "Global\" and "Local\" name the same per-user namespace; other users' objects are never
//   seen, so ERROR_ACCESS_DENIED for another user's object does not occur.
// - Only mutexes are shared with other processes; named events, semaphores and waitable
//   timers are shared by name within the process only.
// - A mutex left owned by a process that died is reported WAIT_ABANDONED to the next owner in
//   any process; one left by an ended thread of this process likewise.
// - Security attributes are accepted and ignored; MAXIMUM_WAIT_OBJECTS is 64 as on Windows.
// - WaitForSingleObject and WaitForMultipleObjects are also stop points of SuspendThread and
//   TerminateThread for the waiting thread.
#pragma once

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"
#include "platform/sys/KernelObject.h"

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;
typedef SECURITY_ATTRIBUTES* PSECURITY_ATTRIBUTES;

#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_ABANDONED_0 0x00000080u
#define WAIT_TIMEOUT 258u
#define WAIT_FAILED 0xFFFFFFFFu
#define STATUS_WAIT_0 0x00000000u
#define MAXIMUM_WAIT_OBJECTS 64

#define SYNCHRONIZE 0x00100000u
#define STANDARD_RIGHTS_REQUIRED 0x000F0000u
#define EVENT_MODIFY_STATE 0x0002u
#define EVENT_ALL_ACCESS 0x001F0003u
#define MUTEX_MODIFY_STATE 0x0001u
#define MUTEX_ALL_ACCESS 0x001F0001u
#define SEMAPHORE_MODIFY_STATE 0x0002u
#define SEMAPHORE_ALL_ACCESS 0x001F0003u

// --- events ---
// A named event that exists already is opened (its reset mode and state kept) and
// GetLastError() gives ERROR_ALREADY_EXISTS; a name held by another kind of object gives
// nullptr and ERROR_INVALID_HANDLE. Otherwise GetLastError() is ERROR_SUCCESS.
HANDLE CreateEventW(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState, LPCWSTR lpName);
HANDLE CreateEventA(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState, LPCSTR lpName);
HANDLE OpenEventW(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCWSTR lpName);
BOOL SetEvent(HANDLE hEvent);
BOOL ResetEvent(HANDLE hEvent);

// --- mutexes ---
// Named mutexes are shared with every process of the same user. ERROR_ALREADY_EXISTS as for
// events; bInitialOwner is then ignored, as on Windows.
HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCWSTR lpName);
HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCSTR lpName);
// nullptr and ERROR_FILE_NOT_FOUND when no process has the mutex open.
HANDLE OpenMutexW(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCWSTR lpName);
// FALSE and ERROR_NOT_OWNER when the calling thread does not own it.
BOOL ReleaseMutex(HANDLE hMutex);

// --- semaphores ---
HANDLE CreateSemaphoreW(LPSECURITY_ATTRIBUTES lpSemaphoreAttributes, LONG lInitialCount, LONG lMaximumCount, LPCWSTR lpName);
// FALSE and ERROR_TOO_MANY_POSTS when the count would pass the maximum; the count is unchanged.
BOOL ReleaseSemaphore(HANDLE hSemaphore, LONG lReleaseCount, LPLONG lpPreviousCount);

// --- waits (events, mutexes, semaphores, threads, waitable timers, change notifications) ---
// WAIT_OBJECT_0, WAIT_ABANDONED (a mutex whose owner ended without releasing it; the caller
// now owns it), WAIT_TIMEOUT, or WAIT_FAILED with ERROR_INVALID_HANDLE for a handle that is
// not waitable.
DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
// bWaitAll FALSE: WAIT_OBJECT_0 + n of the lowest signalled index n. TRUE: waits until all are
// signalled at once and takes them together. WAIT_ABANDONED_0 + n as above. WAIT_FAILED with
// ERROR_INVALID_PARAMETER for 0 or more than 64 handles, or a handle given twice with bWaitAll.
DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds);

#define CreateEvent CreateEventW
#define OpenEvent OpenEventW
#define CreateMutex CreateMutexW
#define OpenMutex OpenMutexW
#define CreateSemaphore CreateSemaphoreW
