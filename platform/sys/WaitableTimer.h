// WaitableTimer.h: waitable timers, one-shot or periodic, manual or auto reset.
// Stands in for CreateWaitableTimer ... CancelWaitableTimer of kernel32 (synchapi.h). Backed
// by the wait lock of Sync.h and the clock seam of Clock.h, so timers run on the test clock too.
// Differs from Windows: completion routines (APCs) are refused with ERROR_NOT_SUPPORTED;
// fResume (wake the machine) is ignored; names are shared within the process only; an
// absolute due time is turned into a delay when the timer is set, so later changes of the
// system clock do not move it.
#pragma once

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"
#include "platform/sys/Sync.h"

#define TIMER_MODIFY_STATE 0x0002u
#define TIMER_ALL_ACCESS 0x001F0003u

typedef void(CALLBACK* PTIMERAPCROUTINE)(LPVOID lpArgToCompletionRoutine, DWORD dwTimerLowValue,
                                          DWORD dwTimerHighValue);

// Created inactive and not signalled. Names behave as for CreateEvent (ERROR_ALREADY_EXISTS).
HANDLE CreateWaitableTimerW(LPSECURITY_ATTRIBUTES lpTimerAttributes, BOOL bManualReset, LPCWSTR lpTimerName);
HANDLE OpenWaitableTimerW(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCWSTR lpTimerName);
// lpDueTime negative: a delay in 100 ns units; positive or zero: an absolute UTC FILETIME (a
// time in the past fires at once). lPeriod: milliseconds between later firings, 0 for once.
// Setting clears the signalled state. Waiting on a periodic auto-reset timer consumes one
// firing; firings missed while nobody waited are not queued.
BOOL SetWaitableTimer(HANDLE hTimer, const LARGE_INTEGER* lpDueTime, LONG lPeriod, PTIMERAPCROUTINE pfnCompletionRoutine,
                      LPVOID lpArgToCompletionRoutine, BOOL fResume);
// Stops the timer; its signalled state is left as it is.
BOOL CancelWaitableTimer(HANDLE hTimer);

#define CreateWaitableTimer CreateWaitableTimerW
#define OpenWaitableTimer OpenWaitableTimerW
