// ZantiThread.cpp: start, stop, the event checks and the timed wait.
#include "engine/core/ZantiThread.h"

#include <algorithm>

#include "platform/sys/KernelObject.h"
#include "platform/sys/Sync.h"
#include "platform/sys/Time.h"
#include "platform/sys/WaitableTimer.h"

namespace ZANTITV::THREAD {
namespace {

constexpr DWORD kStopPollMilliseconds = 500;

BOOL CheckAndClear(HANDLE event) { return WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }

}  // namespace

ZantiThread::~ZantiThread() { Stop(); }

BOOL ZantiThread::Start() {
  if (m_pThread) {
    if (WaitForSingleObject(m_pThread->m_hThread, 0) == WAIT_TIMEOUT) return FALSE;
    Stop();  // the last run has ended: close its handles first
  }
  m_hWake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  m_hFinished = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  m_hStop = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  m_hTimer = CreateWaitableTimerW(nullptr, TRUE, nullptr);
  if (!m_hWake || !m_hFinished || !m_hStop || !m_hTimer) {
    CloseHandles();
    return FALSE;
  }
  CWinThread* thread = AfxBeginThread(&ThreadProc, this, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  if (!thread) {
    CloseHandles();
    return FALSE;
  }
  thread->m_bAutoDelete = FALSE;  // kept so that Stop can wait on its handle
  m_pThread.reset(thread);
  thread->ResumeThread();
  return TRUE;
}

BOOL ZantiThread::Stop() {
  if (!m_pThread) return TRUE;
  CancelWaitableTimer(m_hTimer);
  SetEvent(m_hStop);
  SetEvent(m_hWake);
  // The work itself may ask to stop: it is told, and the owner's Stop does the rest.
  if (m_pThread->m_nThreadID == GetCurrentThreadId()) return TRUE;
  WaitForSingleObject(m_pThread->m_hThread, INFINITE);
  m_pThread.reset();
  CloseHandles();
  return TRUE;
}

void ZantiThread::CloseHandles() {
  for (HANDLE* handle : {&m_hTimer, &m_hFinished, &m_hStop, &m_hWake}) {
    if (*handle) CloseHandle(*handle);
    *handle = nullptr;
  }
}

UINT ZantiThread::ThreadProc(LPVOID self) {
  auto* thread = static_cast<ZantiThread*>(self);
  thread->Run();
  SetEvent(thread->m_hFinished);
  return 0;
}

BOOL ZantiThread::IsFinished() { return !m_hFinished || CheckAndClear(m_hFinished); }
BOOL ZantiThread::IsStopRequested() { return !m_hStop || CheckAndClear(m_hStop); }
BOOL ZantiThread::IsWakeSignalled() { return m_hWake && CheckAndClear(m_hWake); }

int ZantiThread::WaitMilliseconds(int milliseconds) {
  // A time not in the future is reached already. Waiting on the timer for it could hang: a Stop
  // that cancels the timer between setting it and the wait would leave it unsignalled for good.
  if (milliseconds <= 0) return 0;
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  LARGE_INTEGER due{};
  due.QuadPart = static_cast<LONGLONG>((static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime) +
                 static_cast<LONGLONG>(milliseconds) * 10000;
  SetWaitableTimer(m_hTimer, &due, 0, nullptr, nullptr, FALSE);
  const DWORD slice = std::min<DWORD>(static_cast<DWORD>(milliseconds), kStopPollMilliseconds);
  for (;;) {
    if (WaitForSingleObject(m_hTimer, slice) == WAIT_OBJECT_0) return 0;
    if (IsStopRequested()) return 1;
  }
}

}  // namespace ZANTITV::THREAD
