// WinApp.h: the class library's application object CWinApp, user-interface threads with their
// message loop, and the program entry that runs the application.
// Stands in for CWinApp and the user-interface side of CWinThread in afxwin.h. Backed by
// platform/sys's CWinThread (the thread) and WinUser.h (the loop).
// Differs from the class library: sys's CWinThread has no loop, so a user-interface thread
// derives from CWinUIThread, whose Run is the class library's message loop; there are no
// document templates, no resources and no idle-time command updates.
#pragma once

#include "platform/sys/WinThread.h"
#include "platform/win/Wnd.h"

// The message loop of the calling thread: GetMessage, PreTranslateMessage (the thread's hook,
// then the window chain), TranslateMessage, DispatchMessage, OnIdle when the queue is empty.
// Returns WM_QUIT's exit code. `thread` may be null (only the window chain is asked).
class CWinUIThread;
int AfxRunMessageLoop(CWinUIThread* thread);

// CWinUIThread: a thread with windows and a message loop. Its InitInstance makes the windows
// (and sets m_pMainWnd); Run pumps until WM_QUIT, calls ExitInstance, then destroys the windows
// the thread still has, so that they are gone once the thread's handle is signalled.
// Also a CObject, so a derived class can be made by run-time class (AfxBeginThread below).
class CWinUIThread : public CWinThread, public CObject {
 public:
  CWinUIThread() = default;
  // Default: the message loop; returns ExitInstance().
  int Run() override;
  // Default: TRUE when an accelerator or a window of the chain took the message.
  virtual BOOL PreTranslateMessage(MSG* msg);
  // Called with an empty queue, count 0, 1, ... until it returns FALSE; default FALSE.
  virtual BOOL OnIdle(LONG count);
  // Takes one message and handles it; FALSE on WM_QUIT.
  BOOL PumpMessage();

  CWnd* m_pMainWnd = nullptr;  // borrowed; when its window is destroyed, the loop ends
  int m_nExitCode = 0;
};

// CWinApp: the one application object, made statically by the program. Lives on the main
// thread. m_pMainWnd is not deleted by the application.
class CWinApp : public CWinUIThread {
 public:
  explicit CWinApp(LPCTSTR appName = nullptr);
  ~CWinApp() override;

  // Default returns FALSE, which ends the program with ExitInstance's code.
  BOOL InitInstance() override;
  int ExitInstance() override;

  CString m_strAppName;
  LPCTSTR m_pszAppName = nullptr;
  LPCTSTR m_lpszCmdLine = nullptr;  // the arguments after the program, joined by spaces
  HINSTANCE m_hInstance = nullptr;
  int m_nCmdShow = SW_SHOWNORMAL;

 private:
  CString m_strCmdLine;
  friend int AfxWinMain(int argc, char** argv);
};

CWinApp* AfxGetApp();
// The calling thread's main window: its CWinUIThread's, else the application's.
CWnd* AfxGetMainWnd();
// Runs the application object: InitInstance, then Run (or ExitInstance); the program's exit code.
int AfxWinMain(int argc, char** argv);

// Starts a user-interface thread of a class made by run-time class (DECLARE_DYNCREATE); null
// when the class cannot be made or is not a CWinThread, or the thread cannot start.
CWinThread* AfxBeginThread(CRuntimeClass* threadClass, int priority = THREAD_PRIORITY_NORMAL, UINT stackSize = 0,
                           DWORD createFlags = 0, LPSECURITY_ATTRIBUTES security = nullptr);
