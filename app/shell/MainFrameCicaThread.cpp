// MainFrameCicaThread.cpp: the CI/CA thread of the maker's CA interface: it registers the
// engine's status callback and lives until the module is ready, its start failed or the frame
// stops CA handling. The status callback runs on the engine's thread: it keeps the text and the
// ready flag and posts the rest (box text, box end, retune) to the user-interface thread.
#include "app/shell/MainFrame.h"

#include "platform/com/CoInit.h"
#include "platform/sys/Sync.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Thread.h"

namespace fr = zanti::shell::frame;

namespace {

constexpr BYTE kNoModule = 0, kInitialising = 1, kCaReady = 3;
constexpr UINT kOneSecond = 1000;
constexpr LPCWSTR kCaption = L"ZantiQuorvane";

}  // namespace

void CMainFrame::StartCicaThread() {
  StopCicaThread();
  {
    std::lock_guard lock(m_CicaThreadLock);
    m_bCicaThreadStop = false;
    m_bCicaRegistered = false;
    m_bCicaThreadDone = false;
    m_bCaInitFailed = 0;  // this start tries the module again
  }
  m_nCicaDevice = GetCurrentDeviceId();
  HANDLE thread = ::CreateThread(nullptr, 0, &CMainFrame::CicaThreadProc, this, CREATE_SUSPENDED, nullptr);
  if (!thread) return;
  m_hCicaThread = thread;
  ::ResumeThread(thread);
  // The module reports from its start on: the callback must be in place before the start.
  std::unique_lock lock(m_CicaThreadLock);
  m_CicaThreadWake.wait(lock, [this] { return m_bCicaRegistered; });
}

DWORD WINAPI CMainFrame::CicaThreadProc(LPVOID pFrame) {
  auto* frame = static_cast<CMainFrame*>(pFrame);
  const bool com = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_MULTITHREADED));
  if (com) frame->RegisterCicaCallback();
  std::unique_lock lock(frame->m_CicaThreadLock);
  frame->m_bCicaRegistered = true;
  frame->m_CicaThreadWake.notify_all();
  if (com) {
    frame->m_CicaThreadWake.wait(lock, [frame] {
      return frame->m_bCaReady || frame->m_bCaInitFailed || frame->m_bCicaThreadStop;
    });
  }
  frame->m_bCicaThreadDone = true;
  lock.unlock();
  if (!com) return static_cast<DWORD>(-1);
  ::CoUninitialize();
  return 0;
}

int CMainFrame::RegisterCicaCallback() {
  return m_MorlControl.ZantiCaSetStatusCallback(m_nCicaDevice, &CMainFrame::CicaStatusProc, this);
}

void CMainFrame::WakeCicaThread(BOOL* pFlag) {
  std::lock_guard lock(m_CicaThreadLock);
  if (pFlag) *pFlag = 1;
  m_CicaThreadWake.notify_all();
}

void CMainFrame::RequestCicaThreadStop() {
  std::lock_guard lock(m_CicaThreadLock);
  m_bCicaThreadStop = true;
  m_CicaThreadWake.notify_all();
}

void CMainFrame::StopCicaThread() {
  HANDLE thread = m_hCicaThread;
  if (!thread) return;
  RequestCicaThreadStop();
  ::WaitForSingleObject(thread, INFINITE);
  ::CloseHandle(thread);
  m_hCicaThread = nullptr;
}

bool CMainFrame::IsCicaThreadRunning() const {
  if (!m_hCicaThread) return false;
  std::lock_guard lock(m_CicaThreadLock);
  return !m_bCicaThreadDone;
}

bool CMainFrame::IsCicaThreadEnding() const {
  std::lock_guard lock(m_CicaThreadLock);
  return m_bCicaThreadDone || m_bCicaThreadStop || m_bCaReady || m_bCaInitFailed;
}

void CMainFrame::OnCicaStatus(const BYTE* data) {
  if (!data) return;
  const BYTE status = data[0];
  SetCaStatus(fr::CaStatusText(m_pResHolder.get(), data));
  if (status == kNoModule && m_bCicaRestartBySchedule.exchange(false) && m_bCicaActive) RequestCicaThreadStop();
  bool retune = false;
  if (status == kCaReady) {
    m_MorlControl.ZantiCaSetMmiDataCallback(m_nCicaDevice, &CMainFrame::CicaMmiProc, this);
    WakeCicaThread(&m_bCaReady);
    retune = true;
  }
  // Boxes, waits and tuning belong to the user-interface thread.
  PostMessage(zanti::msg::kCaStatusPosted, status, retune ? 1 : 0);
}

void CMainFrame::OnCaStatusPosted(WPARAM nStatus, LPARAM bRetune) {
  // A thread that ends by itself is joined here.
  if (m_hCicaThread && IsCicaThreadEnding()) StopCicaThread();
  if (nStatus == kInitialising && !IsBoxShown()) ShowMessageBox(CaStatus(), kCaption, 0, nullptr, FALSE);
  bool waited = false;
  if (m_pMessageBox) {
    m_nCaWaitDots = 0;
    m_pMessageBox->SetText(CaStatus());
    m_pMessageBox->Invalidate(TRUE);
    if (m_bCaReady) {
      Sleep(kOneSecond);
      waited = true;
      PostMessage(WM_CONTROL_RESULT, fr::kMessageBoxId, 0);
    }
  }
  if (bRetune) RetuneAfterCa(waited);
}
