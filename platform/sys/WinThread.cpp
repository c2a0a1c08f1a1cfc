// WinThread.cpp: CWinThread over CreateThread.
#include "platform/sys/WinThread.h"

namespace {

thread_local CWinThread* t_current = nullptr;
thread_local bool t_deleteAtEnd = true;

struct ThreadEnd {
  CWinThread* thread;
  ~ThreadEnd() {
    t_current = nullptr;
    if (t_deleteAtEnd) thread->Delete();
  }
};

DWORD WINAPI ThreadEntry(LPVOID param) {
  auto* self = static_cast<CWinThread*>(param);
  t_current = self;
  t_deleteAtEnd = true;
  ThreadEnd end{self};  // also runs when AfxEndThread unwinds the stack
  if (self->m_pfnThreadProc) return self->m_pfnThreadProc(self->m_pThreadParams);
  if (!self->InitInstance()) return static_cast<DWORD>(self->ExitInstance());
  return static_cast<DWORD>(self->Run());
}

}  // namespace

CWinThread::CWinThread() = default;

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_pfnThreadProc(pfnThreadProc), m_pThreadParams(pParam) {}

CWinThread::~CWinThread() {
  if (m_hThread) CloseHandle(m_hThread);
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  // Always start suspended so m_hThread and m_nThreadID are set before the thread can end.
  DWORD tid = 0;
  HANDLE h = ::CreateThread(lpSecurityAttrs, nStackSize, ThreadEntry, this, dwCreateFlags | CREATE_SUSPENDED, &tid);
  if (!h) return FALSE;
  m_hThread = h;
  m_nThreadID = tid;
  if (!(dwCreateFlags & CREATE_SUSPENDED)) ::ResumeThread(h);
  return TRUE;
}

DWORD CWinThread::ResumeThread() { return ::ResumeThread(m_hThread); }
DWORD CWinThread::SuspendThread() { return ::SuspendThread(m_hThread); }
int CWinThread::GetThreadPriority() { return ::GetThreadPriority(m_hThread); }
BOOL CWinThread::SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }

BOOL CWinThread::InitInstance() { return FALSE; }
int CWinThread::Run() { return ExitInstance(); }
int CWinThread::ExitInstance() { return 0; }

void CWinThread::Delete() {
  if (m_bAutoDelete) delete this;
}

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  auto* thread = new CWinThread(pfnThreadProc, pParam);
  if (!thread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
    delete thread;
    return nullptr;
  }
  thread->SetThreadPriority(nPriority);
  if (!(dwCreateFlags & CREATE_SUSPENDED)) thread->ResumeThread();
  return thread;
}

void AfxEndThread(UINT nExitCode, BOOL bDelete) {
  t_deleteAtEnd = bDelete != FALSE;
  ExitThread(nExitCode);
}

CWinThread* AfxGetThread() { return t_current; }
