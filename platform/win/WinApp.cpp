// WinApp.cpp: the message loop, CWinUIThread, CWinApp and the program entry.
#include "platform/win/WinApp.h"

#include "platform/win/Window_private.h"

namespace {
CWinApp* g_app = nullptr;
}

// --- CWinUIThread ---

BOOL CWinUIThread::PreTranslateMessage(MSG* msg) { return AfxPreTranslateMessage(msg); }

BOOL CWinUIThread::OnIdle(LONG) { return FALSE; }

BOOL CWinUIThread::PumpMessage() {
  MSG msg;
  BOOL r = ::GetMessageW(&msg, nullptr, 0, 0);
  if (r <= 0) {
    m_nExitCode = r == 0 ? static_cast<int>(msg.wParam) : -1;
    return FALSE;
  }
  if (!PreTranslateMessage(&msg)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return TRUE;
}

int AfxRunMessageLoop(CWinUIThread* thread) {
  MSG msg;
  LONG idle = 0;
  for (;;) {
    if (thread) {
      while (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) && thread->OnIdle(idle)) ++idle;
      idle = 0;
      if (!thread->PumpMessage()) return thread->m_nExitCode;
      continue;
    }
    BOOL r = ::GetMessageW(&msg, nullptr, 0, 0);
    if (r <= 0) return r == 0 ? static_cast<int>(msg.wParam) : -1;
    if (!AfxPreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
}

// The thread's windows go before the thread ends, so a wait on the thread sees them gone.
int CWinUIThread::Run() {
  AfxRunMessageLoop(this);
  int code = ExitInstance();
  m_pMainWnd = nullptr;
  zplatform::win::detail::DestroyThreadWindows();
  return code ? code : m_nExitCode;
}

// --- CWinApp ---

CWinApp::CWinApp(LPCTSTR appName) {
  if (appName) m_strAppName = appName;
  m_pszAppName = m_strAppName.GetString();
  m_bAutoDelete = FALSE;  // a static object
  g_app = this;
}

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance() { return FALSE; }

int CWinApp::ExitInstance() { return m_nExitCode; }

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() {
  if (auto* t = dynamic_cast<CWinUIThread*>(AfxGetThread()); t && t->m_pMainWnd) return t->m_pMainWnd;
  return g_app ? g_app->m_pMainWnd : nullptr;
}

int AfxWinMain(int argc, char** argv) {
  CWinApp* app = g_app;
  if (!app) return -1;
  CString cmd;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) cmd += L" ";
    cmd += CString(argv[i]);
  }
  app->m_strCmdLine = cmd;
  app->m_lpszCmdLine = app->m_strCmdLine.GetString();
  if (app->m_strAppName.IsEmpty() && argc > 0) {
    CString path(argv[0]);
    int slash = path.ReverseFind(L'/');
    app->m_strAppName = path.Mid(slash + 1);
    app->m_pszAppName = app->m_strAppName.GetString();
  }
  if (!app->InitInstance()) return app->ExitInstance();
  return app->Run();
}

CWinThread* AfxBeginThread(CRuntimeClass* threadClass, int priority, UINT stackSize, DWORD createFlags,
                           LPSECURITY_ATTRIBUTES security) {
  CObject* obj = threadClass ? threadClass->CreateObject() : nullptr;
  auto* thread = dynamic_cast<CWinThread*>(obj);
  if (!thread) {
    delete obj;
    return nullptr;
  }
  if (!thread->CreateThread(createFlags | CREATE_SUSPENDED, stackSize, security)) {
    delete thread;
    return nullptr;
  }
  thread->SetThreadPriority(priority);
  if (!(createFlags & CREATE_SUSPENDED)) thread->ResumeThread();
  return thread;
}
