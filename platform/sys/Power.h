// Power.h: asking the system to stay awake while the program runs.
// Stands in for SetThreadExecutionState of kernel32. Backed by a process-wide record only.
// Differs from Windows: the request is recorded and returned as Windows would, but the
// desktop is not told (no screen-saver or suspend inhibition yet); the first request notes
// that once on the debugger output. The continuous state is kept per process, not per thread.
#pragma once

#include "platform/base/WinTypes.h"

typedef DWORD EXECUTION_STATE;
#define ES_SYSTEM_REQUIRED 0x00000001u
#define ES_DISPLAY_REQUIRED 0x00000002u
#define ES_USER_PRESENT 0x00000004u
#define ES_AWAYMODE_REQUIRED 0x00000040u
#define ES_CONTINUOUS 0x80000000u

// Returns the state before the call (ES_CONTINUOUS included), or 0 for an invalid
// combination (ES_AWAYMODE_REQUIRED without ES_CONTINUOUS, unknown bits).
EXECUTION_STATE SetThreadExecutionState(EXECUTION_STATE esFlags);
