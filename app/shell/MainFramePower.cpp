// MainFramePower.cpp: how the frame ends and follows the machine and the session: the ordered
// close, the end of the desktop session, our own standby, hibernation and power-off, suspend
// and resume, session lock and unlock, the system-menu key, screen saving, main mute and the
// free-space check.
#include "app/config/RegistryPaths.h"
#include "app/shell/MainFrame.h"

#include <filesystem>

#include "app/shell/BarWnd.h"
#include "engine/core/Logger.h"
#include "platform/sys/FileApi.h"
#include "platform/sys/Module.h"
#include "platform/sys/Power.h"
#include "platform/sys/Clock.h"
#include "platform/win/SystemNotify.h"
#include "platform/win/SystemPower.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageLinker.h"

namespace fr = zanti::shell::frame;

namespace {

constexpr DWORD kPowerActionDelay = 5000;

void PutLe32(BYTE* p, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(u >> (8 * i));
}

}  // namespace

namespace zanti::shell::frame {

std::array<BYTE, 44> PlacementRecord(const WINDOWPLACEMENT& wp) {
  const int32_t f[11] = {static_cast<int32_t>(wp.length), static_cast<int32_t>(wp.flags),
                         static_cast<int32_t>(wp.showCmd), wp.ptMinPosition.x, wp.ptMinPosition.y,
                         wp.ptMaxPosition.x, wp.ptMaxPosition.y, wp.rcNormalPosition.left,
                         wp.rcNormalPosition.top, wp.rcNormalPosition.right, wp.rcNormalPosition.bottom};
  std::array<BYTE, 44> bytes{};
  for (int i = 0; i < 11; ++i) PutLe32(bytes.data() + 4 * i, f[i]);
  return bytes;
}

}  // namespace zanti::shell::frame

// --- closing ---

void CMainFrame::OnClose() {
  if (CMorlPage* page = GetActivePage()) page->Deactivated();
  for (UINT_PTR* timer : {&m_nRecordTimer, &m_nKeepAwakeTimer, &m_nAudioModeTimer}) {
    if (*timer) KillTimer(*timer);
    *timer = 0;
  }
  StopHdFormatWatch();
  SetParentalTimer(FALSE);
  SetThreadExecutionState(ES_CONTINUOUS);
  if (m_pLogger) ZANTITV::LOG::Logger::Debug(m_pLogger, L"SetThreadExecutionState(ES_CONTINUOUS);");
  WaitForDeviceInit();

  const int current = m_nCurrentIndex;
  for (int i = 0; i < static_cast<int>(m_VideoWnds.size()); ++i) {
    CVideoWnd* view = m_VideoWnds[static_cast<size_t>(i)];
    if (view->GetSafeHwnd()) {
      SetCurrentIndex(i);
      if (m_bZonviewMode)
        ToggleZonview();
      else
        StopDevice();
      // Leaving the multi-programme view may have taken sub-views out.
      if (i >= static_cast<int>(m_VideoWnds.size())) break;
      view = m_VideoWnds[static_cast<size_t>(i)];
      if (view->m_bPaired || !view->m_bDeviceReady) ReleaseViewDevice(view);
    } else if (i == current) {
      ReleaseViewDevice(view);
    }
  }
  DeleteAllViews();

  RegisterSessionNotification(FALSE);
  if (m_hAccel) DestroyAcceleratorTable(m_hAccel);
  m_hAccel = nullptr;
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, zanti::config::keys::kProductUi, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                      nullptr) == ERROR_SUCCESS) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (GetWindowPlacement(m_hWnd, &placement)) {
      const auto bytes = fr::PlacementRecord(placement);
      RegSetValueExW(key, L"MainFrame", 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
    }
    RegCloseKey(key);
  }
  if (m_bScreenSavingWasOn == 1) SystemParametersInfo(SPI_SETSCREENSAVEACTIVE, TRUE, nullptr, 0);
  m_bScreenSavingWasOn = 0;  // handed back; the destructor has nothing left to release
  delete m_pCicaModel;
  m_pCicaModel = nullptr;
  CBarWnd::OnClose();
}

void CMainFrame::ReleaseViewDevice(CVideoWnd* pView) {
  pView->m_nSourceKind = 0;
  m_MorlControl.ReleaseDevice(pView->m_nDeviceId, TRUE);
}

void CMainFrame::DeleteAllViews() {
  for (CVideoWnd* view : m_VideoWnds) {
    if (view->GetSafeHwnd()) view->DestroyWindow();
    delete view;
  }
  m_VideoWnds.clear();
  m_nCurrentIndex = -1;
}

void CMainFrame::OnEndSession(BOOL bEnding) {
  CBarWnd::OnEndSession(bEnding);
  if (bEnding != TRUE) return;
  OnClose();
  ReleaseModules();
}

// --- our own power actions ---

void CMainFrame::PowerAction(int nMode) {
  LeaveStereoMode();
  // logind decides whether we may; SetSystemPowerState answers its verdict.
  Sleep(kPowerActionDelay);
  if (nMode == 0 || nMode == 1) {
    m_bPowerActionBusy = 1;
    m_bSuspended = 1;
    m_MorlControl.SuspendDevices();
    // The system sleeps after the call returns: the busy flag ends at the resume, so the
    // suspend notice of our own request does not suspend the devices twice.
    if (!SetSystemPowerState(nMode == 0, FALSE)) {
      m_bPowerActionBusy = 0;
      m_bSuspended = 0;
      m_MorlControl.ResumeDevices();
    }
  } else if (nMode == 2) {
    ExitWindowsEx(EWX_POWEROFF, 0);
  }
}

UINT CMainFrame::OnPowerBroadcast(UINT nPowerEvent, LPARAM) {
  switch (nPowerEvent) {
    case PBT_APMSUSPEND:
      if (m_bPowerActionBusy) break;
      LeaveStereoMode(false);
      m_MorlControl.SuspendDevices();
      m_bSuspended = 1;
      break;
    case PBT_APMRESUMECRITICAL:
    case PBT_APMRESUMESUSPEND:
    case PBT_APMRESUMEAUTOMATIC:
      m_bPowerActionBusy = 0;
      if (m_bSuspended != 1) break;
      m_MorlControl.ResumeDevices();
      m_bSuspended = 0;
      if (m_bRestartPreview) {
        CRect rc;
        if (CVideoWnd* view = GetCurrentVideoWindow(); view && view->GetSafeHwnd()) {
          view->GetWindowRect(&rc);
          ScreenToClient(&rc);
        }
        StartPreview(&rc);
        m_bRestartPreview = 0;
      }
      break;
    default:
      break;
  }
  return TRUE;
}

// --- the session ---

void CMainFrame::OnSessionChange(WPARAM wParam, LPARAM) {
  switch (wParam) {
    case WTS_CONSOLE_CONNECT: {
      bool remoteFailed = false, scheduleFailed = false;
      if (m_pInformer && !m_pInformer->InitRemoteServ()) {
        m_pInformer->UninitRemoteServ();
        remoteFailed = true;
      }
      if (m_pScheduleMonitor && !m_pScheduleMonitor->InitScheduleServ()) {
        m_pScheduleMonitor->UninitScheduleServ();
        scheduleFailed = true;
      }
      if (m_pInformer && !m_pInformer->InitIrBlaster()) m_pInformer->ReleaseIrBlaster();
      if (remoteFailed || scheduleFailed)
        PostMessage(zanti::msg::kServiceFailed, remoteFailed ? 1 : 0, scheduleFailed ? 1 : 0);
      m_bSessionDisconnected = 0;
      MuteForSession(FALSE);
      break;
    }
    case WTS_CONSOLE_DISCONNECT: {
      m_bSessionDisconnected = 1;
      DWORD sleepAfterClose = 1;
      if (m_pConfigure) {
        m_pConfigure->SetAspectRatioMode(static_cast<DWORD>(m_nAspectRatioMode));
        m_pConfigure->GetExeSleepAfetrClose(&sleepAfterClose);
      }
      if (m_pScheduleMonitor) {
        WCHAR path[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        m_pScheduleMonitor->SetBeginAP(path);
        if (sleepAfterClose != 1) m_pScheduleMonitor->CancelSleepTime();
        m_pScheduleMonitor->UninitScheduleServ();
      }
      if (m_pInformer) {
        m_pInformer->UninitRemoteServ();
        m_pInformer->ReleaseIrBlaster();
      }
      break;
    }
    case WTS_SESSION_LOCK:
      MuteForSession(TRUE);
      break;
    case WTS_SESSION_UNLOCK:
      if (!m_bSessionDisconnected) MuteForSession(FALSE);
      break;
    default:
      break;
  }
}

void CMainFrame::MuteForSession(BOOL bMute) {
  if (m_nCurrentIndex == -1 || m_bMainMute) return;
  if (CVideoWnd* view = GetCurrentVideoWindow()) view->SetMute(bMute);
}

// --- system hooks ---

void CMainFrame::OnSysCommand(UINT nId, LPARAM lParam) {
  // The keyboard never opens the system menu.
  if ((nId & 0xFFF0) == SC_KEYMENU) return;
  CBarWnd::OnSysCommand(nId, lParam);
}

void CMainFrame::OnSettingChange(UINT uFlags, LPCTSTR lpszSection) {
  CBarWnd::OnSettingChange(uFlags, lpszSection);
  BOOL active = FALSE;
  if (!SystemParametersInfo(SPI_GETSCREENSAVEACTIVE, 0, &active, 0)) return;
  // Only a saver that is on is ours to hand back at the close.
  if (active == 1) {
    m_bScreenSavingWasOn = 1;
    SystemParametersInfo(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, 0);
  }
}

// --- mute ---

void CMainFrame::SetMainMute(int, BOOL bMute) {
  if (m_MorlControl.SetMainMute(bMute) == 1) m_bMainMute = bMute;
}

void CMainFrame::SyncMute(int nIndex) {
  BOOL mute = FALSE;
  if (m_MorlControl.GetMainMute(&mute) != 1) return;
  m_bMainMute = mute;
  CVideoWnd* view = GetVideoWindowAt(nIndex);
  if (!view) return;
  BOOL own = FALSE;
  if (view->GetMute(&own) && own == mute) return;
  view->SetMute(mute);
}

