// MainFrameDeviceChange.cpp: rebuilding and switching the device views after start-up: a new
// device choice, a switch of the current device, and the arrival and removal of capture and
// digital receiver devices.
#include "app/shell/MainFrame.h"

#include "platform/sys/Clock.h"
#include "platform/win/DeviceNotify.h"
#include "ui/pages/framework/PageLinker.h"

namespace fr = zanti::shell::frame;

namespace {

constexpr DWORD kArrivalSettle = 1500;
constexpr int kWizardDevicePage = 95;
constexpr UINT kHdWatchPeriod = 1000;

}  // namespace

namespace zanti::shell::frame {

CString WatchedInterfaceName(DWORD_PTR data) {
  const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(data);
  if (!header || header->dbch_devicetype != DBT_DEVTYP_DEVICEINTERFACE) return CString();
  const auto* record = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(data);
  if (record->dbcc_classguid != KSCATEGORY_BDA_RECEIVER_COMPONENT && record->dbcc_classguid != KSCATEGORY_CAPTURE)
    return CString();
  return CString(record->dbcc_name);
}

bool DeviceMatchesPath(const CString& displayName, const CString& path) {
  CString name = displayName;
  const int dollar = name.ReverseFind(L'$');
  if (dollar >= 0) name = name.Left(dollar);
  if (name.IsEmpty()) return false;
  name.MakeUpper();
  CString upper = path;
  upper.MakeUpper();
  return upper.Find(name) >= 0;
}

}  // namespace zanti::shell::frame

// --- shared steps ---

void CMainFrame::StopAllViews(bool bByPointer) {
  const int current = m_nCurrentIndex;
  for (int i = 0; i < static_cast<int>(m_VideoWnds.size()); ++i) {
    CVideoWnd* view = m_VideoWnds[static_cast<size_t>(i)];
    if (view->GetSafeHwnd()) {
      if (bByPointer)
        SelectVideoWindow(view);
      else
        SetCurrentIndex(i);
      StopDevice();
      if (bByPointer ? view->m_bPaired != 0 : (view->m_bPaired || !view->m_bDeviceReady)) ReleaseViewDevice(view);
    } else if (i == current) {
      ReleaseViewDevice(view);
    }
  }
}

void CMainFrame::ResetCaForDeviceChange() {
  if (m_bCaSessionOpen) {
    if (m_nCiInitTimer) KillTimer(m_nCiInitTimer);
    m_nCiInitTimer = 0;
    m_MorlControl.PavoCaClose(GetCurrentDeviceId());
    m_bCaSessionOpen = 0;
    m_bCaReady = 0;
    m_bShowCaProgress = 1;
    m_bRetuneAfterCa = 1;
  }
  if (m_bCicaActive) StopCica();
  SetParentalTimer(FALSE);
}

void CMainFrame::SetDeviceCountry(int nDevice, int nCountry) {
  std::vector<CString> tvOuts =
      m_pProgramCollector ? m_pProgramCollector->GetCountryTvOuts(nCountry) : std::vector<CString>();
  const int videoStandard = tvOuts.empty() ? 0 : static_cast<int>(VideoStandardFromName(tvOuts.front()));
  const int audioStandard = m_pProgramCollector ? m_pProgramCollector->GetCountryAudioStandard(nCountry) : 0;
  m_MorlControl.SetCountry(nDevice, nCountry, audioStandard, videoStandard);
}

void CMainFrame::InitDeviceWithCountry(int nDevice, bool bCompare) {
  m_MorlControl.CreateDevice(nDevice);
  if (!m_pConfigure) return;
  auto key = m_pConfigure->OpenDeviceKey(m_MorlControl.GetDeviceDisplayName(nDevice));
  if (!key) return;
  DWORD country = 0;
  m_pConfigure->GetCountryCode(key, &country);
  key.reset();
  if (!bCompare || static_cast<int>(country) != m_MorlControl.GetStateCountry(nDevice))
    SetDeviceCountry(nDevice, static_cast<int>(country));
}

void CMainFrame::RebuildViewsFromDevices() {
  if (!m_pConfigure) return;
  CString active;
  m_pConfigure->GetActiveDevicePnpID(active);
  int position = 0;
  for (int d = 0; d < m_MorlControl.GetDeviceCount(); ++d) {
    const CString name = m_MorlControl.GetDeviceDisplayName(d);
    auto key = m_pConfigure->OpenDeviceKey(name);
    if (!key) continue;
    DWORD pip = 0;
    if (m_pConfigure->GetIsPipDevice(key, &pip) != ERROR_SUCCESS || pip != 1) {
      m_pConfigure->SetIsPipDevice(key, 0);
      key.reset();
      continue;
    }
    key.reset();
    CardInfo card;
    m_MorlControl.GetCardInfo(d, &card, FALSE);
    if (card.IsMergedCard() && card.GetMergeFlag() == 0) continue;
    auto* view = new CVideoWnd(d, &m_MorlControl, GetPageHost(), -1);
    view->m_bDeviceReady = 1;
    m_VideoWnds.push_back(view);
    if (name == active) {
      m_nCurrentIndex = position;
      InitDeviceWithCountry(d, true);
    }
    ++position;
  }
  CheckFirstRunViews(false);
}

void CMainFrame::CheckFirstRunViews(bool bStartWhenPending) {
  if (m_pConfigure) {
    for (CVideoWnd* view : m_VideoWnds) {
      auto key = m_pConfigure->OpenDeviceKey(m_MorlControl.GetDeviceDisplayName(view->m_nDeviceId));
      if (!key) continue;
      DWORD firstRun = 1;
      m_pConfigure->GetIsFirstRun(key, &firstRun);
      key.reset();
      if (firstRun == 1) {
        m_bFirstRunPending = 1;
        if (!bStartWhenPending) StartFirstRunWizard(TRUE);
        break;
      }
    }
  }
  if (bStartWhenPending && m_bFirstRunPending) StartFirstRunWizard(TRUE);
}

// --- the device-choice page and the TV menu ---

void CMainFrame::ReinitializeDevices(const std::vector<int>& devices) {
  if (m_bCicaActive) StopCica();
  SetParentalTimer(FALSE);
  StopAllViews(true);
  DeleteAllViews();
  m_bMultiView = 0;
  m_bZonviewMode = 0;
  if (devices.empty()) return;
  for (int d : devices) {
    CardInfo card;
    m_MorlControl.GetCardInfo(d, &card, FALSE);
    auto* view = new CVideoWnd(d, &m_MorlControl, GetPageHost(), -1);
    view->m_bPaired = card.IsMergedCard();
    view->m_bDeviceReady = card.GetMergeFlag() != 0;
    m_VideoWnds.push_back(view);
  }
  m_nCurrentIndex = 0;
  InitDeviceWithCountry(devices.front(), true);
  CheckFirstRunViews(true);
}

void CMainFrame::ApplyDeviceChange() {
  ResetCaForDeviceChange();
  StopAllViews(false);
  DeleteAllViews();
  m_bMultiView = 0;
  m_bZonviewMode = 0;
  if (m_MorlControl.GetDeviceCount() > 0) RebuildViewsFromDevices();
}

void CMainFrame::ChangeDevice(int nIndex) {
  ResetCaForDeviceChange();
  StopAllViews(false);
  m_bMultiView = 0;
  m_bZonviewMode = 0;
  m_nCurrentIndex = -1;
  if (!m_VideoWnds.empty() || m_MorlControl.GetDeviceCount() == 0) {
    // An index that names no view leaves no view current.
    if (nIndex < 0 || nIndex >= static_cast<int>(m_VideoWnds.size())) return;
    m_nCurrentIndex = nIndex;
    m_MorlControl.CreateDevice(GetDeviceIdAt(nIndex));
  } else {
    RebuildViewsFromDevices();
  }
}

// --- arrival and removal ---

BOOL CMainFrame::OnDeviceChange(UINT nEventType, DWORD_PTR dwData) {
  if (nEventType == DBT_DEVICEARRIVAL && !m_bArrivalBusy) {
    m_bArrivalBusy = 1;
    const CString path = fr::WatchedInterfaceName(dwData);
    if (!path.IsEmpty()) OnDeviceArrival(path);
    if (m_bArrivalBusy && m_bHdWatchRestart) StartHdFormatWatch(kHdWatchPeriod);
    m_bArrivalBusy = 0;
  } else if (nEventType == DBT_DEVICEREMOVECOMPLETE && !m_bRemovalBusy) {
    m_bRemovalBusy = 1;
    if (m_nHdFormatTimer) m_bHdWatchRestart = 1;
    StopHdFormatWatch();
    const CString path = fr::WatchedInterfaceName(dwData);
    if (!path.IsEmpty()) OnDeviceRemoval(path);
    m_bRemovalBusy = 0;
  }
  return CBarWnd::OnDeviceChange(nEventType, dwData);
}

void CMainFrame::OnDeviceArrival(const CString& path) {
  for (int d = 0; d < m_MorlControl.GetDeviceCount(); ++d)
    if (fr::DeviceMatchesPath(m_MorlControl.GetDeviceDisplayName(d), path)) {
      m_bArrivalBusy = 0;  // a device we know: nothing to restart either
      return;
    }
  // The driver needs a moment before the new device enumerates.
  Sleep(kArrivalSettle);
  std::vector<int> added;
  if (!m_MorlControl.AddDevices(path, &added) || !m_pConfigure) return;
  int position = -1;
  for (int i = 0; i < static_cast<int>(m_VideoWnds.size()); ++i) {
    const int state = m_VideoWnds[static_cast<size_t>(i)]->m_nState;
    if (state != video_state::kPip && state != video_state::kZonviewSub) position = i;
  }
  int country = 0;
  for (int n : added) {
    for (CVideoWnd* view : m_VideoWnds)
      if (view->m_nDeviceId >= n) ++view->m_nDeviceId;
    ++position;
    if (!InitDeviceDefaults(n, &position, &country, TRUE)) continue;
    const CString name = m_MorlControl.GetDeviceDisplayName(n);
    auto key = m_pConfigure->OpenDeviceKey(name);
    DWORD pip = 0;
    if (key) m_pConfigure->GetIsPipDevice(key, &pip);
    if (m_nCurrentIndex == -1) {
      m_nCurrentIndex = 0;
      m_pConfigure->SetActiveDevicePnpID(name);
      DWORD code = 0;
      if (key) m_pConfigure->GetCountryCode(key, &code);
      m_MorlControl.CreateDevice(n);
      SetDeviceCountry(n, static_cast<int>(code));
      if (pip == 0) {
        pip = 1;
        if (key) m_pConfigure->SetIsPipDevice(key, 1);
        ++position;
        const int at = std::min(std::max(position - 1, 0), static_cast<int>(m_VideoWnds.size()));
        m_VideoWnds.insert(m_VideoWnds.begin() + at, new CVideoWnd(n, &m_MorlControl, GetPageHost(), -1));
      }
    }
    key.reset();
    PostMessage(zanti::msg::kDeviceChanged, pip == 1 ? 1 : 3, pip == 1 ? position : 0);
  }
}

void CMainFrame::OnDeviceRemoval(const CString& path) {
  bool currentWent = false;
  std::vector<int> removedViews;
  for (int i = static_cast<int>(m_VideoWnds.size()) - 1; i >= 0; --i) {
    CVideoWnd* view = m_VideoWnds[static_cast<size_t>(i)];
    m_MorlControl.CancelEPGThread(view->m_nDeviceId);
    if (!fr::DeviceMatchesPath(m_MorlControl.GetDeviceDisplayName(view->m_nDeviceId), path)) continue;
    if (view->m_nState <= video_state::kBlank) {
      ReleaseViewDevice(view);
    } else {
      const int keep = m_nCurrentIndex;
      m_nCurrentIndex = i;
      StopDevice();
      ReleaseViewDevice(view);
      m_nCurrentIndex = keep;
    }
    if (i == m_nCurrentIndex)
      currentWent = true;
    else if (i < m_nCurrentIndex)
      --m_nCurrentIndex;
    if (view->GetSafeHwnd()) view->DestroyWindow();
    delete view;
    m_VideoWnds.erase(m_VideoWnds.begin() + i);
    removedViews.push_back(i);
    PostMessage(zanti::msg::kDeviceChanged, 0, i);
  }

  if (!m_VideoWnds.empty()) {
    const bool wizard = m_pPageLinker && m_pPageLinker->IsInWizard();
    if (currentWent || m_nCurrentIndex >= static_cast<int>(m_VideoWnds.size())) {
      m_nCurrentIndex = 0;
      if (m_pConfigure) m_pConfigure->SetActiveDevicePnpID(m_MorlControl.GetDeviceDisplayName(GetDeviceIdAt(0)));
      bool anyRunning = false;
      for (CVideoWnd* view : m_VideoWnds) anyRunning = anyRunning || view->m_nState != video_state::kBlank;
      // The current view stayed but moved off the end: it is initialised only when blank.
      if (!currentWent) anyRunning = GetCurrentDeviceState() != video_state::kBlank;
      if (anyRunning) {
        if (!m_bMainMute) m_MorlControl.SetMute(GetDeviceIdAt(0), FALSE);
      } else {
        InitDeviceWithCountry(GetDeviceIdAt(0), false);
      }
      if (wizard && currentWent) m_pPageLinker->RemoveWizardListBlock(kWizardDevicePage, 0);
    }
    if (wizard && !currentWent) AdjustSetupViewsForRemoval(removedViews);
  } else {
    m_nCurrentIndex = -1;
  }
  int running = 0;
  for (CVideoWnd* view : m_VideoWnds) running += view->m_nState > video_state::kBlank ? 1 : 0;
  m_bMultiView = running > 1;

  for (int d = m_MorlControl.GetDeviceCount() - 1; d >= 0; --d) {
    if (!fr::DeviceMatchesPath(m_MorlControl.GetDeviceDisplayName(d), path)) continue;
    FreeHeldRecord(d);
    m_MorlControl.RemoveDevice(d);
    if (removedViews.empty()) PostMessage(zanti::msg::kDeviceChanged, 2, d);
    for (CVideoWnd* view : m_VideoWnds)
      if (view->m_nDeviceId >= d) --view->m_nDeviceId;
  }

  if (m_nCurrentIndex == -1 && m_MorlControl.GetDeviceCount() > 0) {
    m_VideoWnds.push_back(new CVideoWnd(0, &m_MorlControl, GetPageHost(), -1));
    m_nCurrentIndex = 0;
    const CString name = m_MorlControl.GetDeviceDisplayName(0);
    if (m_pConfigure) {
      m_pConfigure->SetActiveDevicePnpID(name);
      if (auto key = m_pConfigure->OpenDeviceKey(name)) {
        m_pConfigure->SetIsPipDevice(key, 1);
      }
    }
    InitDeviceWithCountry(0, false);
    PostMessage(zanti::msg::kDeviceChanged, 1, 0);
  }
}

// Each entry of the pending list is a view index whose device has a block of step lists (each
// block starts with a device-choice list) after the current one; a removed view's block goes,
// and the later views' indexes move down.
void CMainFrame::AdjustSetupViewsForRemoval(const std::vector<int>& removed) {
  std::vector<int> kept;
  int block = 0;
  for (int entry : m_SetupViews) {
    bool gone = false;
    int shift = 0;
    for (int r : removed) {
      gone = gone || r == entry;
      shift += r < entry ? 1 : 0;
    }
    if (gone) {
      m_pPageLinker->RemoveWizardListBlock(kWizardDevicePage, block);
      continue;
    }
    kept.push_back(entry - shift);
    ++block;
  }
  m_SetupViews = std::move(kept);
}
