// CriticalSection.cpp: critical sections over std::recursive_mutex.
#include "platform/sys/CriticalSection.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/sys/Thread.h"

namespace {

// Every enter and leave goes through here. A null section, or one whose LockImpl is null as
// DeleteCriticalSection leaves it, ends the program; call names the function in the message.
std::recursive_mutex& LockOf(LPCRITICAL_SECTION cs, const char* call) {
  if (!cs || !cs->LockImpl) {
    fprintf(stderr, "%s: critical section %p is not initialised\n", call, static_cast<void*>(cs));
    abort();
  }
  return *static_cast<std::recursive_mutex*>(cs->LockImpl);
}

}  // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  lpCriticalSection->LockImpl = new std::recursive_mutex;
  lpCriticalSection->RecursionCount = 0;
  lpCriticalSection->OwningThread = 0;
}

BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION lpCriticalSection, DWORD) {
  InitializeCriticalSection(lpCriticalSection);
  return TRUE;
}

void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  LockOf(lpCriticalSection, "EnterCriticalSection").lock();
  // Written only after the lock is held, so threads entering together can't overwrite each other's
  // record.
  lpCriticalSection->OwningThread = GetCurrentThreadId();
  ++lpCriticalSection->RecursionCount;
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  // The owner succeeds again here, since the mutex is recursive. On failure the record is left to
  // its owner.
  if (!LockOf(lpCriticalSection, "TryEnterCriticalSection").try_lock()) return FALSE;
  lpCriticalSection->OwningThread = GetCurrentThreadId();
  ++lpCriticalSection->RecursionCount;
  return TRUE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  std::recursive_mutex& m = LockOf(lpCriticalSection, "LeaveCriticalSection");
  // Unlocking a recursive_mutex that the thread does not own is undefined behaviour, so it is
  // stopped here.
  if (lpCriticalSection->OwningThread != GetCurrentThreadId() || lpCriticalSection->RecursionCount <= 0) {
    fprintf(stderr, "LeaveCriticalSection: %p is not owned by this thread\n", static_cast<void*>(lpCriticalSection));
    abort();
  }
  // Must precede the unlock, after which another thread may write these fields. Two enters need
  // two leaves: 2 to 1 keeps the owner, 1 to 0 clears it.
  if (--lpCriticalSection->RecursionCount == 0) lpCriticalSection->OwningThread = 0;
  m.unlock();
}

void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  delete static_cast<std::recursive_mutex*>(lpCriticalSection->LockImpl);
  lpCriticalSection->LockImpl = nullptr;
}
