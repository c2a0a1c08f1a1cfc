// WinThread.h: the class library's thread object CWinThread and AfxBeginThread for workers.
// Stands in for the thread part of the class library's afxwin.h. Backed by Thread.h.
// Differs from the class library: CWinThread does not derive from CCmdTarget and has no
// message loop of its own; Run() is a hook that the window system's user-interface threads
// override with their loop (they create the thread with CreateThread below). The
// AfxBeginThread form taking a run-time class lives with the window system.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/sys/Thread.h"

typedef UINT(*AFX_THREADPROC)(LPVOID);

// CWinThread: one thread of the program. Owned by whoever created it; with m_bAutoDelete
// (the default) it deletes itself when its thread ends, so the creator must not touch it
// afterwards unless it cleared m_bAutoDelete first (typically before ResumeThread).
class CWinThread {
 public:
  CWinThread();  // for derived classes that override InitInstance/Run
  CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
  virtual ~CWinThread();  // closes m_hThread
  CWinThread(const CWinThread&) = delete;
  CWinThread& operator=(const CWinThread&) = delete;

  // Starts the thread; FALSE (and nothing started) when the system refuses.
  BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
  DWORD ResumeThread();
  DWORD SuspendThread();
  int GetThreadPriority();
  BOOL SetThreadPriority(int nPriority);
  operator HANDLE() const { return m_hThread; }  // NOLINT

  // --- hooks, run on the new thread when no thread procedure was given ---
  // Default returns FALSE, which ends the thread with ExitInstance's code.
  virtual BOOL InitInstance();
  // Default returns ExitInstance(); user-interface threads run their message loop here.
  virtual int Run();
  // Default returns 0.
  virtual int ExitInstance();
  // Deletes the object when m_bAutoDelete is set; called at the end of the thread.
  virtual void Delete();

  HANDLE m_hThread = nullptr;
  DWORD m_nThreadID = 0;
  BOOL m_bAutoDelete = TRUE;
  AFX_THREADPROC m_pfnThreadProc = nullptr;
  LPVOID m_pThreadParams = nullptr;
};

// Creates and starts a worker thread running pfnThreadProc(pParam) at nPriority. nullptr when
// the thread can't be made. With CREATE_SUSPENDED the caller resumes it.
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
// Ends the calling CWinThread's thread with nExitCode; bDelete FALSE keeps the object.
[[noreturn]] void AfxEndThread(UINT nExitCode, BOOL bDelete = TRUE);
// The CWinThread whose thread is calling, or nullptr on other threads.
CWinThread* AfxGetThread();
