// ZantiMorlAppInstance.cpp: the application's single instance, restart, companion object and
// foreground raising.
#include "app/shell/ZantiMorlApp.h"

#include "platform/com/ClassTable.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"
#include "platform/sys/Module.h"
#include "platform/sys/Shell.h"
#include "platform/sys/Sync.h"
#include "platform/sys/Thread.h"

namespace {

constexpr const wchar_t* kInstanceMutexName = L"Global\\ZantiMutexToProtectSingleInstance";
// The frame's window class and title.
constexpr const wchar_t* kFrameName = L"ZantiQuorvane";
// The whole command line of a restarted instance, in this letter case only.
constexpr const wchar_t* kRestartSwitch = L"//restart";

}  // namespace

// Sets m_nInstanceState on each path and returns FALSE on one only: the mutex was not newly made
// and a frame window was found.
BOOL CZantiMorlApp::ClaimSingleInstance() {
  CString commandLine = m_lpszCmdLine ? m_lpszCmdLine : L"";
  if (commandLine == kRestartSwitch) {
    // No window search here: a restarted instance waits for the mutex and then goes on, whatever
    // frame windows exist.
    WaitForPreviousInstance();
    m_nInstanceState = kFirstInstance;
    return TRUE;
  }
  // Owned from the start, so that a restarted instance really waits for this one to end.
  m_hMutex = ::CreateMutexW(nullptr, TRUE, kInstanceMutexName);
  // CreateMutexW also returns a handle when the mutex already exists, and then does not grant the
  // ownership asked for. Only the last error tells the two apart, so no other call may come
  // between.
  if (m_hMutex && ::GetLastError() != ERROR_ALREADY_EXISTS) {
    m_bOwnsMutex = true;
    m_nInstanceState = kFirstInstance;
    return TRUE;
  }
  HWND running = ::FindWindowW(kFrameName, kFrameName);
  if (running) {
    m_nInstanceState = kRaisedOther;
    if (::IsIconic(running)) ::ShowWindow(running, SW_RESTORE);
    ::SetForegroundWindow(running);
    ReleaseInstanceMutex();
    return FALSE;
  }
  // Reached also when CreateMutexW failed. A handle without ownership stays open until
  // ReleaseInstanceMutex closes it.
  m_nInstanceState = kOtherWithoutWindow;
  return TRUE;
}

void CZantiMorlApp::WaitForPreviousInstance() {
  m_hMutex = ::CreateMutexW(nullptr, TRUE, kInstanceMutexName);
  if (!m_hMutex) return;  // nothing to wait on; this instance runs without the mutex
  DWORD error = ::GetLastError();
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED) {
    DWORD wait = ::WaitForSingleObject(m_hMutex, INFINITE);
    // WAIT_ABANDONED means the previous owner's thread ended without releasing; ownership passes
    // to this thread all the same.
    m_bOwnsMutex = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
  } else {
    m_bOwnsMutex = true;
  }
}

void CZantiMorlApp::ReleaseInstanceMutex() {
  if (!m_hMutex) return;
  // Closing a handle does not give up ownership, so the release comes first; only the thread that
  // took the mutex can do it.
  if (m_bOwnsMutex) ::ReleaseMutex(m_hMutex);
  ::CloseHandle(m_hMutex);
  // A repeated call ends at the null test above: InitInstance releases after a failed CreateFrame,
  // and ExitInstance calls again.
  m_hMutex = nullptr;
  m_bOwnsMutex = false;
}

void CZantiMorlApp::RestartProgram() {
  WCHAR module[MAX_PATH + 1] = {};
  DWORD length = ::GetModuleFileNameW(nullptr, module, MAX_PATH);
  // A truncated path returns the buffer size given, 260, and is refused; 259 characters still fit.
  if (length == 0 || length >= MAX_PATH) return;
  // An argument list, never a shell command: the path is not split or interpreted.
  ::ShellExecuteW(nullptr, L"open", module, kRestartSwitch, nullptr, SW_SHOW);
}

// Needs COM running, so ExitInstance calls it before CoUninitialize. The pointer is released on
// return and nothing is held between start and end.
int CZantiMorlApp::SetCompanionObjectState(bool starting) {
  CComPtr<IZantiCompanion> companion;
  HRESULT hr = ::CoCreateInstance(CLSID_ZantiCompanion, nullptr, CLSCTX_LOCAL_SERVER, IID_IZantiCompanion,
                                  reinterpret_cast<void**>(&companion));
  if (FAILED(hr) || !companion) return 1;
  return SUCCEEDED(companion->SetClosing(starting ? VARIANT_FALSE : VARIANT_TRUE)) ? 1 : 0;
}

BOOL CZantiMorlApp::ForceForegroundWindow(HWND hwnd) {
  HWND foreground = ::GetForegroundWindow();
  if (!foreground) return FALSE;
  DWORD foregroundProcess = 0;
  DWORD targetProcess = 0;
  DWORD foregroundThread = ::GetWindowThreadProcessId(foreground, &foregroundProcess);
  DWORD targetThread = ::GetWindowThreadProcessId(hwnd, &targetProcess);
  bool attached = false;
  if (foregroundProcess != targetProcess) {
    // Sharing the foreground thread's input state lets the calls below act across processes. A
    // failed attach returns before any setting was changed.
    if (!::AttachThreadInput(targetThread, foregroundThread, TRUE)) return FALSE;
    attached = true;
  }
  BOOL result = ::AllowSetForegroundWindow(foregroundProcess);
  DWORD lockTimeout = 0;
  bool timeoutChanged = false;
  ::SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &lockTimeout, 0);
  // A non-zero timeout can make Windows refuse the foreground change, so it is zero during the
  // three calls below and then put back.
  if (lockTimeout != 0) {
    ::SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, SPIF_SENDCHANGE);
    timeoutChanged = true;
  }
  ::BringWindowToTop(hwnd);
  ::SetForegroundWindow(hwnd);
  ::SetActiveWindow(hwnd);
  if (timeoutChanged)
    ::SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<PVOID>(static_cast<UINT_PTR>(lockTimeout)),
                            SPIF_SENDCHANGE);
  if (attached) result = ::AttachThreadInput(targetThread, foregroundThread, FALSE);
  return result;
}
