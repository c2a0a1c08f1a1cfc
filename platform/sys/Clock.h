// Clock.h: tick counts, the performance counter and Sleep, with a test clock.
// Stands in for GetTickCount, GetTickCount64, QueryPerformanceCounter/Frequency and Sleep of
// kernel32. Backed by CLOCK_MONOTONIC and CLOCK_REALTIME through std::chrono.
// Differs from Windows: the tick count starts near 0 when the process starts, not at boot;
// the performance counter runs at 10 MHz. Under the test clock, Sleep advances virtual time
// instead of waiting, and Sleep(0) only yields.
#pragma once

#include "platform/base/WinTypes.h"

// Milliseconds since the process started; wraps after 49.7 days.
DWORD GetTickCount();
ULONGLONG GetTickCount64();
BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency);
// Also a stop point for SuspendThread and TerminateThread of the calling thread.
void Sleep(DWORD dwMilliseconds);

// --- test clock ---
// Switches tick counts, system time, waits with time-outs and waitable timers to virtual
// time starting at systemTime (UTC); virtual time moves only by AdvanceTestClockForTesting
// or Sleep. Call before any object that measures time is in use.
void UseTestClockForTesting(const FILETIME& systemTime);
void AdvanceTestClockForTesting(DWORD milliseconds);
void UseRealClockForTesting();
// Waits (really) until at least count threads are blocked in a wait, Sleep or suspension of
// this folder, so a test advances the test clock only once its workers wait. FALSE after 10 s.
BOOL WaitForBlockedThreadsForTesting(DWORD count);
