// ZantiThread.h: the engine's base for a worker thread that can sleep until a time and still
// answer a stop request at once.
#pragma once

#include <memory>

#include "platform/base/WinTypes.h"
#include "platform/sys/WinThread.h"

namespace ZANTITV::THREAD {

// ZantiThread: a derived class supplies Run, the work; the base starts and stops the thread and
// offers the timed wait. Start, Stop and the destructor run on the owner's thread; Run and the
// checks below on the worker. Each instance has its own timer and events, all created
// unsignalled, so instances never disturb each other. A derived class calls Stop in its own
// destructor, before its members go; the base's destructor stops only as a last resort.
class ZantiThread {
 public:
  ZantiThread() = default;
  virtual ~ZantiThread();
  ZantiThread(const ZantiThread&) = delete;
  ZantiThread& operator=(const ZantiThread&) = delete;

  // Makes the events and the timer and starts the worker at normal priority. FALSE while a worker
  // runs (nothing changes then) or when a handle or the thread cannot be made.
  BOOL Start();
  // Cancels the timer, signals stop and wake and waits until Run has returned; then closes the
  // handles. TRUE, also when nothing runs. Afterwards the object can be started again.
  BOOL Stop();

  // Each check of a signalled event clears it, so one signal is seen by exactly one check.
  // True without a finished event, or when it is signalled.
  BOOL IsFinished();
  // True without a stop event, or when it is signalled.
  BOOL IsStopRequested();
  // True only when the wake event exists and is signalled.
  BOOL IsWakeSignalled();
  // Sleeps until the system time now plus milliseconds: 0 when that time is reached (at once for
  // a time not in the future), 1 when a stop was requested first. The stop request is looked at
  // every 500 ms at most.
  int WaitMilliseconds(int milliseconds);

 protected:
  // The work, on the worker thread; it checks IsStopRequested or waits with WaitMilliseconds
  // often enough for Stop to end it.
  virtual void Run() = 0;

 private:
  static UINT ThreadProc(LPVOID self);
  void CloseHandles();

  HANDLE m_hTimer = nullptr;     // private manual-reset waitable timer
  HANDLE m_hFinished = nullptr;  // auto-reset; set when Run has returned
  HANDLE m_hStop = nullptr;      // auto-reset; asks Run to end
  HANDLE m_hWake = nullptr;      // auto-reset; a further signal for the work
  std::unique_ptr<CWinThread> m_pThread;  // the worker, kept until Stop has waited for it
};

}  // namespace ZANTITV::THREAD
