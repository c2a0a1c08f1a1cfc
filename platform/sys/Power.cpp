// Power.cpp: the recorded execution state.
#include "platform/sys/Power.h"

#include <atomic>
#include <mutex>

#include "platform/sys/Environment.h"
#include "platform/sys/ThreadSafety.h"

namespace {

// Checks the requested flags, then swaps them into one process-wide record under a mutex and hands
// back the record's former value.
zplatform::sys::Mutex g_mutex;
EXECUTION_STATE g_continuous GUARDED_BY(g_mutex) = ES_CONTINUOUS;
std::once_flag g_noted;

}  // namespace

EXECUTION_STATE SetThreadExecutionState(EXECUTION_STATE esFlags) {
  constexpr EXECUTION_STATE kKnown =
      ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED | ES_USER_PRESENT | ES_AWAYMODE_REQUIRED | ES_CONTINUOUS;
  if ((esFlags & ~kKnown) || ((esFlags & ES_AWAYMODE_REQUIRED) && !(esFlags & ES_CONTINUOUS))) return 0;
  std::call_once(g_noted, [] {
    OutputDebugStringA("SetThreadExecutionState: recorded only; the desktop is not asked to stay awake\n");
  });
  zplatform::sys::MutexLock lock(g_mutex);
  const EXECUTION_STATE previous = g_continuous;
  // Without ES_CONTINUOUS the request leaves the record alone. ES_USER_PRESENT is dropped, so it
  // never shows up in a later return value.
  if (esFlags & ES_CONTINUOUS) g_continuous = ES_CONTINUOUS | (esFlags & ~ES_USER_PRESENT);
  return previous;
}
