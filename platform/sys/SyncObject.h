// SyncObject.h: the class library's lock classes CCriticalSection, CMutex, CEvent, CSemaphore
// and the scoped CSingleLock.
// Stands in for the class library's afxmt.h. Backed by CriticalSection.h and Sync.h.
// Differs from the class library: the classes do not derive from CObject (no run-time class
// information); CCriticalSection ignores a time-out as the class library does; CMultiLock is
// not offered.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/sys/CriticalSection.h"
#include "platform/sys/Sync.h"

// CSyncObject: the base of the lockable objects; owns m_hObject (closed by the destructor).
class CSyncObject {
 public:
  explicit CSyncObject(LPCWSTR pstrName);
  virtual ~CSyncObject();
  CSyncObject(const CSyncObject&) = delete;
  CSyncObject& operator=(const CSyncObject&) = delete;
  operator HANDLE() const { return m_hObject; }  // NOLINT
  // Default: waits on m_hObject; TRUE when it was taken (also when abandoned).
  virtual BOOL Lock(DWORD dwTimeout = INFINITE);
  virtual BOOL Unlock() = 0;
  virtual BOOL Unlock(LONG /*lCount*/, LPLONG /*lpPrevCount*/ = nullptr) { return TRUE; }
  HANDLE m_hObject = nullptr;
};

// CCriticalSection: a recursive in-process lock; any thread of the process.
class CCriticalSection : public CSyncObject {
 public:
  CCriticalSection();
  ~CCriticalSection() override;
  operator CRITICAL_SECTION*() { return &m_sect; }  // NOLINT
  BOOL Lock();
  BOOL Lock(DWORD dwTimeout) override;
  BOOL Unlock() override;
  CRITICAL_SECTION m_sect;
};

// CMutex: a mutex, named ones shared across processes (see Sync.h).
class CMutex : public CSyncObject {
 public:
  explicit CMutex(BOOL bInitiallyOwn = FALSE, LPCWSTR lpszName = nullptr, LPSECURITY_ATTRIBUTES lpsaAttribute = nullptr);
  BOOL Unlock() override;
};

// CEvent: an event; auto reset unless bManualReset.
class CEvent : public CSyncObject {
 public:
  explicit CEvent(BOOL bInitiallyOwn = FALSE, BOOL bManualReset = FALSE, LPCWSTR lpszName = nullptr,
                  LPSECURITY_ATTRIBUTES lpsaAttribute = nullptr);
  BOOL SetEvent();
  BOOL ResetEvent();
  BOOL Unlock() override { return TRUE; }
};

class CSemaphore : public CSyncObject {
 public:
  explicit CSemaphore(LONG lInitialCount = 1, LONG lMaxCount = 1, LPCWSTR pstrName = nullptr,
                      LPSECURITY_ATTRIBUTES lpsaAttributes = nullptr);
  BOOL Unlock() override { return Unlock(1, nullptr); }
  BOOL Unlock(LONG lCount, LPLONG lprevCount = nullptr) override;
};

// CSingleLock: locks one object for a scope. Borrowed object; it must outlive the lock. The
// destructor unlocks when still locked.
class CSingleLock {
 public:
  explicit CSingleLock(CSyncObject* pObject, BOOL bInitialLock = FALSE);
  ~CSingleLock();
  CSingleLock(const CSingleLock&) = delete;
  CSingleLock& operator=(const CSingleLock&) = delete;
  BOOL Lock(DWORD dwTimeOut = INFINITE);
  BOOL Unlock();
  BOOL IsLocked() const { return m_bAcquired; }

 private:
  CSyncObject* m_pObject;
  BOOL m_bAcquired = FALSE;
};
