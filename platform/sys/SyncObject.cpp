// SyncObject.cpp: the class library's lock classes.
#include "platform/sys/SyncObject.h"

// --- CSyncObject ---

CSyncObject::CSyncObject(LPCWSTR) {}

// Closes the handle that a derived constructor stored. A creation that failed left null, and then
// there is nothing to close.
CSyncObject::~CSyncObject() {
  if (m_hObject) CloseHandle(m_hObject);
}

BOOL CSyncObject::Lock(DWORD dwTimeout) {
  const DWORD r = WaitForSingleObject(m_hObject, dwTimeout);
  // An abandoned mutex counts as locked, because the caller now owns it and has to unlock it.
  return r == WAIT_OBJECT_0 || r == WAIT_ABANDONED;
}

// --- CCriticalSection ---

CCriticalSection::CCriticalSection() : CSyncObject(nullptr) { InitializeCriticalSection(&m_sect); }

CCriticalSection::~CCriticalSection() { DeleteCriticalSection(&m_sect); }

BOOL CCriticalSection::Lock() {
  EnterCriticalSection(&m_sect);
  return TRUE;
}

// The timeout is ignored: the call blocks until the section is entered.
BOOL CCriticalSection::Lock(DWORD) { return Lock(); }

BOOL CCriticalSection::Unlock() {
  LeaveCriticalSection(&m_sect);
  return TRUE;
}

// --- CMutex ---

CMutex::CMutex(BOOL bInitiallyOwn, LPCWSTR lpszName, LPSECURITY_ATTRIBUTES lpsaAttribute) : CSyncObject(lpszName) {
  m_hObject = CreateMutexW(lpsaAttribute, bInitiallyOwn, lpszName);
}

BOOL CMutex::Unlock() { return ReleaseMutex(m_hObject); }

// --- CEvent ---

CEvent::CEvent(BOOL bInitiallyOwn, BOOL bManualReset, LPCWSTR lpszName, LPSECURITY_ATTRIBUTES lpsaAttribute)
    : CSyncObject(lpszName) {
  // bInitiallyOwn becomes the initial state, so TRUE creates the event already signalled. Note
  // that the two flags swap places in the call.
  m_hObject = CreateEventW(lpsaAttribute, bManualReset, bInitiallyOwn, lpszName);
}

// The :: is needed because the member hides the global function of the same name.
BOOL CEvent::SetEvent() { return ::SetEvent(m_hObject); }
BOOL CEvent::ResetEvent() { return ::ResetEvent(m_hObject); }

// --- CSemaphore ---

CSemaphore::CSemaphore(LONG lInitialCount, LONG lMaxCount, LPCWSTR pstrName, LPSECURITY_ATTRIBUTES lpsaAttributes)
    : CSyncObject(pstrName) {
  m_hObject = CreateSemaphoreW(lpsaAttributes, lInitialCount, lMaxCount, pstrName);
}

BOOL CSemaphore::Unlock(LONG lCount, LPLONG lprevCount) { return ReleaseSemaphore(m_hObject, lCount, lprevCount); }

// --- CSingleLock ---

CSingleLock::CSingleLock(CSyncObject* pObject, BOOL bInitialLock) : m_pObject(pObject) {
  if (bInitialLock) Lock();
}

// Does nothing if the lock was never acquired or was already given back.
CSingleLock::~CSingleLock() { Unlock(); }

BOOL CSingleLock::Lock(DWORD dwTimeOut) {
  // A repeated Lock doesn't reach the object again, so a single Unlock always balances it.
  if (m_bAcquired) return TRUE;
  m_bAcquired = m_pObject->Lock(dwTimeOut);
  return m_bAcquired;
}

BOOL CSingleLock::Unlock() {
  // The flag clears only if the object really unlocked; on failure it stays set and the call
  // returns FALSE. Without a lock held, the result is TRUE.
  if (m_bAcquired) m_bAcquired = !m_pObject->Unlock();
  return !m_bAcquired;
}
