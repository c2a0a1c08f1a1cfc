// CriticalSection.h: the process-local recursive lock of kernel32.
// Stands in for InitializeCriticalSection ... DeleteCriticalSection (synchapi.h). Backed by
// std::recursive_mutex, created by InitializeCriticalSection.
// Differs from Windows: the record's fields are our own; entering a section that was never
// initialised or was deleted aborts with a message instead of corrupting memory. Spin counts
// are accepted and ignored.
#pragma once

#include "platform/base/WinTypes.h"

struct CRITICAL_SECTION {
  void* LockImpl;        // owned, created by Initialize..., freed by DeleteCriticalSection
  LONG RecursionCount;   // for debuggers; written by the owner only
  DWORD OwningThread;
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;
typedef CRITICAL_SECTION* PCRITICAL_SECTION;

void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION lpCriticalSection, DWORD dwSpinCount);
void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
// TRUE when entered (also recursively by the owner), FALSE when another thread owns it.
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
