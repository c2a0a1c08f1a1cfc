// MainFrameUtil.cpp: the frame's small services for the pages and its own handlers: the sleep
// time, the help document, accelerators, the next audio track, the caption switch, the tray
// icon, the recorded-programme list, the 3D settings, DiSEqC, the input restore and the
// set-top-box forwards.
#include <cwchar>
#include <limits>

#include "app/shell/FrameUtil.h"
#include "app/shell/MainFrame.h"
#include "app/shell/ProgramLookup.h"
#include "app/shell/SkinFormat.h"
#include "engine/core/Logger.h"
#include "engine/core/SourceKind.h"
#include "platform/media/DvdInterfaces.h"
#include "platform/sys/Shell.h"
#include "ui/pages/framework/MorlPage.h"

using ZANTITV::LOG::Logger;
using ZANTITV::PROGRAM::BaseProgramInfo;
using zanti::shell::FindOrNull;
namespace vs = video_state;

namespace {
constexpr const wchar_t* kAppCaption = L"ZantiQuorvane";
constexpr int kHelpMissingText = 1025, kHelpNoHandlerText = 1024;
constexpr int kTrayRecordingText = 229, kTrayTunerText = 577;
constexpr size_t kTrayTipLimit = 127;
constexpr int kSleepDigitsToApply = 3;
// The skin text naming an external input in the tray tip; 0 for D-Sub, which has none.
int TrayInputText(int kind) {
  switch (kind) {
    case SOURCE_SVIDEO: return 117;
    case SOURCE_COMPOSITE: return 116;
    case SOURCE_COMPONENT: return 520;
    case SOURCE_HDMI: return 571;
    default: return 0;
  }
}
}  // namespace

int32_t zanti::shell::frame::FileTimeDiffMs(uint64_t a, uint64_t b) {
  // Modular subtraction read as signed gives the right sign for any order of the two times.
  const double ms = static_cast<double>(static_cast<int64_t>(b - a)) * 0.0001;
  if (ms >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (ms <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(ms);
}

// --- sleep time ---

void CMainFrame::SetSleepTimeMinutes(int nMinutes) {
  DWORD mode = 0;
  if (!m_pConfigure || m_pConfigure->GetSleepMode(&mode) != ERROR_SUCCESS) return;
  // A menu item or the frame's callers may hand any int; seconds must stay an int too.
  const bool fits = nMinutes > 0 && nMinutes <= std::numeric_limits<int>::max() / 60;
  if (!fits || !m_pScheduleMonitor || !m_pScheduleMonitor->SetSleepTime(static_cast<int>(mode), nMinutes * 60))
    Logger::Error(m_pLogger, L"%s", L"ERROR: SetSleepTime fail.");
}

bool CMainFrame::GetSleepMinutesLeft(int* pnMinutes) {
  *pnMinutes = 0;
  int mode = 0, seconds = 0;
  if (!m_pScheduleMonitor || !m_pScheduleMonitor->GetSleepTime(mode, seconds)) return false;
  if (seconds > 0) *pnMinutes = seconds / 60 + (seconds % 60 != 0 ? 1 : 0);
  return true;
}

int CMainFrame::CycleSleepTime() {
  m_strSleepDigits.Empty();
  int minutes = 0;
  if (!GetSleepMinutesLeft(&minutes)) return 0;
  // Only the menu's steps move on; a time typed by hand is set again as it is.
  if (minutes % 30 == 0) minutes = minutes == 120 ? 0 : minutes + 30;
  if (minutes == 0)
    m_pScheduleMonitor->CancelSleepTime();
  else
    SetSleepTimeMinutes(minutes);
  return minutes;
}

int CMainFrame::AppendSleepDigit(wchar_t chDigit) {
  // Only digits count: the number is read back as decimal minutes.
  if (chDigit >= L'0' && chDigit <= L'9') m_strSleepDigits += chDigit;
  if (m_strSleepDigits.GetLength() >= kSleepDigitsToApply) return ApplySleepTime();
  return static_cast<int>(std::wcstol(m_strSleepDigits.GetString(), nullptr, 10));
}

int CMainFrame::SetSleepMinutes(int nMinutes) {
  // A negative time would reach the service as a negative count of seconds.
  if (nMinutes < 0) return 0;
  m_strSleepDigits.Format(L"%d", nMinutes);
  return ApplySleepTime();
}

int CMainFrame::ApplySleepTime() {
  if (m_strSleepDigits.IsEmpty()) return 0;
  const int minutes = static_cast<int>(std::wcstol(m_strSleepDigits.GetString(), nullptr, 10));
  m_strSleepDigits.Empty();
  if (minutes == 0) {
    if (m_pScheduleMonitor) m_pScheduleMonitor->CancelSleepTime();
  } else {
    SetSleepTimeMinutes(minutes);
  }
  return minutes;
}

// --- help, accelerators, context menu ---

void CMainFrame::OnHelp() {
  if (!m_pConfigure) return;
  const CString path = m_pConfigure->GetAppPath() + L"/Guide.html";
  const INT_PTR result = m_DocumentOpener(path);
  int text = 0;
  if (result == SE_ERR_FNF) text = kHelpMissingText;
  else if (result == SE_ERR_NOASSOC) text = kHelpNoHandlerText;
  if (text) ShowMessageBox(SkinText(text, nullptr), kAppCaption, MB_ICONINFORMATION, nullptr, FALSE);
}

INT_PTR CMainFrame::OpenWithDesktop(const CString& strPath) {
  return reinterpret_cast<INT_PTR>(
      ShellExecuteW(m_hWnd, L"open", strPath.GetString(), nullptr, nullptr, SW_SHOWNORMAL));
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg) {
  // Only keys typed into the frame itself; a page's edit field keeps its keys.
  if (m_hAccel && pMsg->hwnd == m_hWnd && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
    return TranslateAcceleratorW(m_hWnd, m_hAccel, pMsg);
  return CBarWnd::PreTranslateMessage(pMsg);
}

void CMainFrame::OnContextMenu(CWnd* pWnd, CPoint point) {
  if (CMorlPage* page = GetActivePage()) page->OnContextMenu(pWnd, point.x, point.y);
}

// --- audio and captions ---

void CMainFrame::NextAudioTrack() {
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view) return;
  const int device = view->m_nDeviceId;
  if (view->m_nState == vs::kDvd) {
    if (!view->m_pDvdInfo || !view->m_pDvdControl) return;
    ULONG available = 0, current = 0;
    if (FAILED(view->m_pDvdInfo->GetCurrentAudio(&available, &current))) return;
    ULONG next = current + 1;
    if (next >= available) next = 0;
    view->m_pDvdControl->SelectAudioStream(next, 0, nullptr);
    return;
  }
  if (view->m_nState == vs::kZonviewSub) {
    if (ZANTITV::CONTROL::Controllayer* layer = m_MorlControl.Layer()) layer->SetZonviewNextAudio(device, view->m_nPartner);
    return;
  }
  BaseProgramInfo* program = nullptr;
  if (view->m_pProgramList) {
    program = FindOrNull(view->m_pProgramList, view->m_nProgramUid, m_nLookupMode);
    // The user's choice replaces the mode a timer recording gave the programme.
    if (program && view->m_bRestoreAudioMode) {
      view->m_bRestoreAudioMode = 0;
      view->m_nProgramAudioMode = 0;
    }
  }
  m_MorlControl.SetNextAudioMode(device, program);
}

void CMainFrame::ToggleSubtitle() {
  if (CVideoWnd* view = GetCurrentVideoWindow()) view->m_bCaption = !view->m_bCaption;
}

// --- set-top box through the remote-control input ---

void CMainFrame::IrSendNumber(LPCWSTR pszApplication, LPCWSTR pszDevice, LONG nNumber) {
  if (m_pInformer) m_pInformer->IrSendNumber(pszApplication, pszDevice, nNumber);
}

void CMainFrame::IrSendKey(LPCWSTR pszApplication, LPCWSTR pszDevice, LPCWSTR pszKey, LPCWSTR pszSecond) {
  if (m_pInformer) m_pInformer->IrSendKey(pszApplication, pszDevice, pszKey, pszSecond);
}

int CMainFrame::GetIrDisplayMode(LPCWSTR pszApplication, LPCWSTR pszDevice) {
  return m_pInformer ? m_pInformer->GetIrDisplayMode(pszApplication, pszDevice) : 0;
}

int CMainFrame::GetStbInputSource(const CString& strDisplayName) {
  return m_pInformer ? m_pInformer->GetIrInputSource(strDisplayName.GetString()) : 0;
}

// --- tray icon ---

void CMainFrame::InitTrayIcon() {
  m_TrayIcon = TrayIconRecord{};
  // Without the recording image the icon stays blank: the program has no icon resources here.
  m_TrayIcon.m_hIcon = m_hRecordTrayIcon;
}

void CMainFrame::ShowTrayIcon(BOOL bShow) {
  // The desktop has no notification area here: the record is the icon, so showing and hiding
  // always succeed.
  if (bShow && !m_bTrayIconShown) {
    m_bTrayIconShown = 1;
  } else if (!bShow && m_bTrayIconShown) {
    m_TrayIcon.m_strTip.Empty();
    m_bTrayIconShown = 0;
  }
}

void CMainFrame::UpdateTrayTip() {
  if (!m_bTrayIconShown) return;
  CString tip;
  for (CVideoWnd* view : m_VideoWnds) {
    if (!view || view->m_nState != vs::kRecord) continue;
    CString line;
    if (IsExternalVideoSource(view->m_nSourceKind)) {
      const int input = TrayInputText(view->m_nSourceKind);
      const CString name = input ? SkinText(input, nullptr) : CString();
      line = zanti::shell::FormatSkinText(L"%s - %s", {SkinText(kTrayRecordingText, nullptr).GetString(), name.GetString()},
                                          L"%s - %s");
    } else {
      CString name, number;
      if (const BaseProgramInfo* program = FindOrNull(view->m_pProgramList, view->m_nProgramUid, m_nLookupMode)) {
        name = program->GetDisplayName();
        number = program->GetChNo();
      }
      line = zanti::shell::FormatSkinText(SkinText(kTrayTunerText, nullptr), {name.GetString(), number.GetString()},
                                          L"%s %s");
    }
    tip += line;
    tip += L"\n";
  }
  while (!tip.IsEmpty() && (tip[tip.GetLength() - 1] == L'\n' || tip[tip.GetLength() - 1] == L'\r'))
    tip.Truncate(tip.GetLength() - 1);
  if (tip.IsEmpty()) {
    ShowTrayIcon(FALSE);
    return;
  }
  if (static_cast<size_t>(tip.GetLength()) > kTrayTipLimit) tip.Truncate(static_cast<int>(kTrayTipLimit));
  m_TrayIcon.m_strTip = tip;
}

// --- recorded programmes, 3D settings ---

void CMainFrame::SetRecProgList(const std::vector<std::unique_ptr<CRecProgInfo>>* pList) {
  m_RecProgList.clear();
  if (!pList) return;
  for (const auto& rec : *pList)
    if (rec) m_RecProgList.push_back(std::make_unique<CRecProgInfo>(*rec));
}

Stereo3DSettings* CMainFrame::Get3DSettings() {
  if (GetCurrentVideoWindow() == nullptr) return nullptr;
  const int device = GetCurrentDeviceId();
  if (device < 0 || device >= static_cast<int>(m_3DSettings.size())) return nullptr;
  return &m_3DSettings[static_cast<size_t>(device)];
}

// --- DiSEqC ---

ZANTITV::CONTROL::DiSEqCCommandTable* CMainFrame::GetDiseqcSender(int nDevice) {
  if (nDevice < 0 || nDevice >= m_MorlControl.GetDeviceCount() || !m_MorlControl.IsSupportDiSEqC(nDevice))
    return nullptr;
  if (!m_pDiseqcSender) m_pDiseqcSender = std::make_unique<ZANTITV::CONTROL::DiSEqCCommandTable>(&m_MorlControl);
  m_pDiseqcSender->SetDevice(nDevice);
  return m_pDiseqcSender.get();
}

int CMainFrame::SendProgramDiseqc(BaseProgramInfo* pProgram) {
  if (!pProgram || !GetCurrentVideoWindow()) return FALSE;
  ZANTITV::CONTROL::DiSEqCCommandTable* sender = GetDiseqcSender(GetCurrentDeviceId());
  if (!sender) return FALSE;
  ZANTITV::PROGRAM::DiseqcCommandRecord record;
  pProgram->GetDiseqcSwitchCommand(&record);
  if (record.sequence == 0) pProgram->GetDiseqcMotorCommand(&record);
  if (record.sequence != 0) sender->SendRawCommand(record);
  return TRUE;
}

// --- multi-device view input ---

void CMainFrame::RestoreViewInputSource(int nKind, int nIndex) {
  if (!IsComboCaDevice()) return;
  // Two CAMs serve only the digital half of the combo card.
  if (m_nDualCamMode && IsAnalogSource(nKind)) nKind = SOURCE_DVBT;
  SetInputSource(nKind, nIndex, 0, 0);
}

// The stored country of the device with its audio standard and its first TV-out's video
// standard, when the country names a known one.
int CMainFrame::ApplyDeviceCountry(int nDevice) {
  if (!m_pConfigure || !m_pProgramCollector) return FALSE;
  auto key = m_pConfigure->OpenDeviceKey(m_MorlControl.GetDeviceDisplayName(nDevice));
  if (!key) return FALSE;
  DWORD country = 0;
  const bool read = m_pConfigure->GetCountryCode(key, &country) == ERROR_SUCCESS;
  key.reset();
  if (!read) return FALSE;
  const std::vector<CString> tvOuts = m_pProgramCollector->GetCountryTvOuts(static_cast<int>(country));
  const DWORD standard = tvOuts.empty() ? 0 : VideoStandardFromName(tvOuts.front());
  if (standard == 0) return FALSE;
  return m_MorlControl.SetCountry(nDevice, static_cast<int>(country),
                                  m_pProgramCollector->GetCountryAudioStandard(static_cast<int>(country)),
                                  static_cast<int>(standard)) != 0;
}
