// Clock.h: tick counts, the performance counter and Sleep.
// Stands in for GetTickCount, GetTickCount64, QueryPerformanceCounter/Frequency and Sleep of
// kernel32. Backed by CLOCK_MONOTONIC and CLOCK_REALTIME through std::chrono, or by another
// clock source (ClockSource.h).
// Differs from Windows: the tick count starts near 0 when the process starts, not at boot;
// the performance counter runs at 10 MHz. On a stepped clock source, Sleep moves the source on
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
