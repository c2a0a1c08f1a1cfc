// TestClock.h: a stepped clock source for tests. Switches tick counts, system time, waits with
// time-outs and waitable timers to virtual time starting at systemTime (UTC); virtual time moves
// only by AdvanceTestClockForTesting or Sleep. Call before any object that measures time is in use.
#pragma once

#include "platform/base/WinTypes.h"

void UseTestClockForTesting(const FILETIME& systemTime);
void AdvanceTestClockForTesting(DWORD milliseconds);
void UseRealClockForTesting();
// Sets the virtual system time, as a user setting the clock would: tick counts, waits and timers
// keep their course.
void SetTestSystemTimeForTesting(const FILETIME& systemTime);
// Waits (really) until at least count threads are blocked in a wait, Sleep or suspension of the
// platform library, so a test advances the test clock only once its workers wait. FALSE after
// 10 s.
BOOL WaitForBlockedThreadsForTesting(DWORD count);
