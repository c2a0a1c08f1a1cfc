// MainFrameMessages.cpp: the application messages the frame handles itself (1560 to 1592),
// the iEPG handler's kept requests and the remote keys; every other number goes to the page.
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "app/config/RegistryPaths.h"
#include "app/shell/CicaModel.h"
#include "app/shell/Informer.h"
#include "app/shell/MainFrame.h"
#include "app/shell/SkinFormat.h"
#include "app/shell/SplashWnd.h"
#include "engine/program/ProgramInfos.h"
#include "platform/registry/Registry.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Process.h"
#include "platform/sys/Shell.h"
#include "platform/win/WinUser.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

namespace keys = zanti::config::keys;
namespace fr = zanti::shell::frame;

namespace {

constexpr int kMarkImage = 2473;
constexpr size_t kMmiTextOffset = 8, kMmiTextSize = 256;

}  // namespace

namespace zanti::shell::frame {

CString ServiceFailureText(CResHolder* res, WPARAM remoteFailed, LPARAM scheduleFailed) {
  CString names;
  if (remoteFailed) names = L"ZantiRemote";
  if (scheduleFailed) {
    if (!names.IsEmpty()) names += L", ";
    names += L"ZantiScheduleService";
  }
  constexpr LPCWSTR kDefault = L"Please start %s manually.";
  CString format = kDefault;
  if (res) res->LoadStrById(1046, &format, kDefault);
  return zanti::shell::FormatSkinText(format, {names}, kDefault);
}

CString MmiTextOf(const BYTE* mmi) {
  if (!mmi) return CString();
  // At most the field's 256 bytes, whether or not the module ended the text.
  const char* text = reinterpret_cast<const char*>(mmi + kMmiTextOffset);
  size_t length = strnlen(text, kMmiTextSize);
  CString out;
  for (size_t i = 0; i < length; ++i) out += static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
  return out;
}

bool IsPlainName(const CString& name) {
  if (name.IsEmpty() || name == L"." || name == L"..") return false;
  for (int i = 0; i < name.GetLength(); ++i)
    if (name[i] == L'/' || name[i] == L'\\' || name[i] < L' ') return false;
  return true;
}

bool IsGuideAddress(const CString& address) {
  CString lower = address;
  lower.MakeLower();
  if (lower.Find(L"https://") != 0 && lower.Find(L"http://") != 0) return false;
  for (int i = 0; i < address.GetLength(); ++i)
    if (address[i] <= L' ' || address[i] == L'"' || address[i] == 0x7F) return false;
  return true;
}

}  // namespace zanti::shell::frame

bool CMainFrame::OnAppMessage(UINT message, WPARAM wParam, LPARAM& lParam, LRESULT* pResult) {
  *pResult = 0;
  switch (message) {
    case zanti::msg::kViewRefresh:
      RefreshViewMark(wParam);
      return false;
    case zanti::msg::kShowPage:
      ShowRequestedPage(static_cast<int>(wParam), static_cast<UINT>(lParam));
      return true;
    case zanti::msg::kScheduleActive: {
      CSingleLock lock(&m_ScheduleLock, TRUE);
      LPARAM replacement = 0;
      if (OnActiveSchedule(lParam, &replacement)) lParam = replacement;
      return false;
    }
    case zanti::msg::kFirstRunWizard:
      if (lParam == 1) MergeSatelliteLists();
      if (lParam == 0) {
        if (m_bWizardRunning) {
          m_nDeferredMessage = zanti::msg::kFirstRunWizard;
          return true;
        }
        SetWizardRunning(TRUE, 0);
        if (wParam == 0)
          PromptSetupWizard(TRUE);
        else
          StartFirstRunWizard(TRUE);
        SetWizardRunning(FALSE, m_nDeferredMessage);
      }
      return false;
    case zanti::msg::kVolume:
      SyncMute(m_nCurrentIndex);
      if (CMorlPage* page = GetActivePage()) page->ShowVolumeOsd(static_cast<int>(wParam), lParam == 1);
      return true;
    case WM_IEPG_WATCH:
      if (!m_bWatchRequestReady) {
        m_bWatchRequestReady = TRUE;
        m_nWatchRequestW = wParam;
        m_nWatchRequestL = lParam;
        return true;
      }
      return !OnWatchRequest(wParam, lParam);
    case WM_IEPG_RECORD:
      if (!m_bRecordRequestReady) {
        m_bRecordRequestReady = TRUE;
        m_nRecordRequestW = wParam;
        m_nRecordRequestL = lParam;
        return true;
      }
      OnRecordRequest(lParam);
      return false;
    case zanti::msg::kServiceFailed:
      if (wParam || lParam)
        ::MessageBoxW(nullptr, fr::ServiceFailureText(m_pResHolder.get(), wParam, lParam), nullptr, MB_OK);
      return true;
    case zanti::msg::kLogoSetting:
      ApplyLogoSetting();
      return false;
    case zanti::msg::kRatingTables:
      UpdateRatingTables();
      RefreshViewMark(wParam);
      return false;
    case zanti::msg::kCiMmi:
      OnCiMmiData(static_cast<int>(wParam));
      return false;
    case zanti::msg::kDevicesStarted:
      return true;
    case WM_CICA_SLOT_TEXTS:
      ShowCaSlotTexts();
      return false;
    case WM_CICA_SLOT_STATUS:
      RetuneAfterCaStatus(LOWORD(lParam));
      return false;
    default:
      return false;
  }
}

// 1560: the view of device wParam - 1 shows the mark picture, and a playing view with a
// picture-in-picture view is nudged one pixel so that the renderer repaints.
void CMainFrame::RefreshViewMark(WPARAM wParam) {
  if (wParam == 0) return;
  int device = static_cast<int>(wParam) - 1;
  CVideoWnd* view = nullptr;
  for (CVideoWnd* candidate : m_VideoWnds)
    if (candidate && candidate->m_nDeviceId == device) {
      view = candidate;
      break;
    }
  if (!view) return;
  HBITMAP mark = m_pResHolder ? m_pResHolder->LoadImageById(kMarkImage) : nullptr;
  HBITMAP previous = view->ShowMark(mark ? TRUE : FALSE, mark, FALSE);
  if (previous && previous != mark) DeleteObject(previous);
  if (view->m_nState == video_state::kPlayback && view->m_pPipWnd && view->GetSafeHwnd()) {
    CRect rc;
    view->GetWindowRect(&rc);
    ScreenToClient(&rc);
    view->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height() + 1, SWP_NOZORDER);
    view->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER);
  }
}

// 1562: another page, and a button to press on it.
void CMainFrame::ShowRequestedPage(int nPageId, UINT nButton) {
  if (!m_pPageLinker) return;
  if (m_pPageLinker->IsInWizard()) {
    m_pPageLinker->ReturnToWizardList(nPageId);
    return;
  }
  if (m_pPageLinker->ActivatePage(nPageId, 0) == 1 && nButton != 0)
    if (CMorlPage* page = GetActivePage()) page->OnBtnClicked(nButton);
}

void CMainFrame::SetWizardRunning(BOOL bRunning, UINT nDeferredMessage) {
  m_bWizardRunning = bRunning;
  m_nDeferredMessage = nDeferredMessage;
  if (nDeferredMessage == 0) return;
  Sleep(1000);
  PostMessage(nDeferredMessage, 0, 0);
}

// 1571 with lParam 1: the channels found per satellite position join the device's DVB-S lists.
void CMainFrame::MergeSatelliteLists() {
  if (!m_pConfigure || !m_pProgramCollector) return;
  auto key = m_pConfigure->OpenDeviceKey(GetCurrentDeviceName());
  if (!key) return;
  CString tvPath, radioPath, userPath;
  m_pConfigure->GetProgramInfoFileName(key, 6, tvPath, 0);
  m_pConfigure->GetProgramInfoFileName(key, 6, radioPath, 1);
  m_pConfigure->GetUserPath(userPath);
  try {
    ZANTITV::PROGRAM::ProgramInfos* tv = m_pProgramCollector->FindProgramInfos(tvPath);
    ZANTITV::PROGRAM::ProgramInfos* radio = m_pProgramCollector->FindProgramInfos(radioPath);
    for (int position = 1; position <= 59; ++position) {
      CString satellite;
      if (m_pConfigure->GetMotorPos(key, position, satellite) != ERROR_SUCCESS || satellite.IsEmpty()) continue;
      // The stored name becomes part of a file name: it must stay inside the user folder.
      if (!fr::IsPlainName(satellite)) {
        ZANTITV::LOG::Logger::Warn(m_pLogger, L"Satellite name of position %d is not a plain name; skipped.", position);
        continue;
      }
      AppendSatelliteList(userPath + L"/PI_0_" + satellite, tv, 1);
      AppendSatelliteList(userPath + L"/PI_1_" + satellite, radio, 0);
      m_pConfigure->SetMotorPos(key, position, L"");
    }
  } catch (const std::invalid_argument&) {
    // The device has no DVB-S list: nothing to merge into; what was appended stays.
  }
}

// Appends copies of the list's programmes, numbered after the target's count (plus offset),
// saves the target and only then drops the merged list with its file.
void CMainFrame::AppendSatelliteList(const CString& strPath, ZANTITV::PROGRAM::ProgramInfos* pTarget, int nOffset) {
  ZANTITV::PROGRAM::ProgramInfos* list = nullptr;
  try {
    list = m_pProgramCollector->FindProgramInfos(strPath);
  } catch (const std::invalid_argument&) {
    return;
  }
  for (int i = 0; i < list->GetCount(); ++i) {
    auto* copy = new ZANTITV::PROGRAM::BaseProgramInfo(*list->GetAt(i));
    int number = pTarget->GetCount() + nOffset;
    CString text;
    text.Format(L"%d", number);
    copy->SetChannel(text);
    copy->SetUid(number);
    pTarget->AddProgram(copy);
  }
  if (pTarget->Save()) m_pProgramCollector->RemoveProgramInfos(list);
}

// 1573 after start-up: tune the channel the iEPG handler asks for on the current device and
// show live TV; false when the request ends here (the page does not see it).
bool CMainFrame::OnWatchRequest(WPARAM wParam, LPARAM lParam) {
  WaitForDeviceInit();
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view || !m_pPageLinker || !m_pConfigure || !m_pProgramCollector) return false;
  if (m_pPageLinker->ActivatePage(2, 0) != 1) return false;
  auto key = m_pConfigure->OpenDeviceKey(GetCurrentDeviceName());
  if (!key) return false;
  if (m_bZonviewMode || view->m_pPipWnd) StopDevice();
  const bool analog = wParam == 1;
  const int kind = analog ? 1 : 8;
  CString channel;
  if (analog)
    channel.Format(L"%d", static_cast<int>(HIWORD(lParam)));
  else
    channel.Format(L"%d.%d", static_cast<int>(HIWORD(lParam)), static_cast<int>(LOWORD(lParam)));
  bool busyWithKind = view->m_nState != video_state::kBlank && view->m_nSourceKind == kind;
  if (!busyWithKind && !SetInputSource(kind, 1, FALSE, FALSE)) {
    return false;
  }
  CString listPath;
  m_pConfigure->GetProgramInfoFileName(key, kind, listPath, 0);
  key.reset();
  try {
    ZANTITV::PROGRAM::ProgramInfos* list = m_pProgramCollector->FindProgramInfos(listPath);
    ZANTITV::PROGRAM::BaseProgramInfo* program = list->Find(channel, 0, m_nLookupMode);
    if (m_MorlControl.SetProgram(view->m_nDeviceId, *program, TRUE, video_state::kPreview))
      SetCurrentProgramId(program->GetUid());
  } catch (const std::invalid_argument&) {
    ShowMessageBox(SkinText(1005, nullptr), SkinText(261, nullptr), MB_OK, nullptr, FALSE);
    return false;
  }
  return m_pPageLinker->ActivatePage(3, 0) == 1;
}

// 1574 after start-up: the request file "<n>.iepg"; the number keeps the name a plain one.
void CMainFrame::OnRecordRequest(LPARAM lParam) {
  WaitForDeviceInit();
  CString name;
  name.Format(L"%d%s", static_cast<int>(lParam), L".iepg");
  AddIepgSchedule(name);
}

void CMainFrame::ApplyLogoSetting() {
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view || !view->GetSafeHwnd() || !m_pConfigure) return;
  DWORD enable = 0;
  m_pConfigure->GetZantiLogoEnable(&enable);
  view->ShowLogo(enable ? TRUE : FALSE);
}

// 1590: the slot texts of the CI model. The message's parameters are the addresses of the
// model's texts; they are never read, as the model may be gone by now: the texts are copied
// from the model itself under its lock, when it still exists.
void CMainFrame::ShowCaSlotTexts() {
  if (!m_pCicaModel) return;
  CString slot1, slot2;
  m_pCicaModel->CopySlotTexts(&slot1, &slot2);
  LONG first = 0, second = 0;
  CString text;
  if (m_MorlControl.GetCamSlotsExistence(GetCurrentDeviceId(), &first, &second)) {
    if (first && second)
      text.Format(L"Slot1:%s\n\nSlot2:%s\n\n", static_cast<LPCWSTR>(slot1), static_cast<LPCWSTR>(slot2));
    else if (first)
      text.Format(L"Slot1:%s\n", static_cast<LPCWSTR>(slot1));
  }
  if (!m_pMessageBox) {
    ShowMessageBox(text, L"ZantiQuorvane", MB_OK, nullptr, FALSE);
  } else {
    m_pMessageBox->SetText(text);
    m_pMessageBox->Invalidate(TRUE);
  }
}

// 1592: a CAM slot of the current view's source kind changed; its programme is tuned again.
void CMainFrame::RetuneAfterCaStatus(int nSourceKind) {
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view || view->m_nSourceKind != nSourceKind) return;
  RetuneCurrentProgram();
}

// 1585: a CI menu, list or enquiry goes to the CI box; a text to the page.
void CMainFrame::OnCiMmiData(int nKind) {
  TakeMmiBlock();
  if (nKind == 2 || nKind == 3 || nKind == 5) {
    if (!m_pCicaBox) {
      ShowCicaBoxEx(m_pMmiData);
    } else {
      m_pCicaBox->SetMmiData(m_pMmiData);
      m_pCicaBox->UpdateMmi();
    }
  } else if (nKind == 4) {
    if (CMorlPage* page = GetActivePage()) page->ShowChannelTextOsd(fr::MmiTextOf(m_pMmiData));
  }
}

// --- remote keys ---

bool CMainFrame::OnRemoteKey(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  *pResult = 0;
  if (m_bSuspended) return true;
  if (m_b3DFullScreen && wParam != 27 && wParam != 28) return false;
  if (!m_pInformer || !m_pPageLinker) {
    // Start-up: the key ends the splash and comes back once the modules exist.
    if (m_pSplash) {
      m_pSplash->EndModalLoop(1);
      m_pSplash = nullptr;
    }
    PostMessage(message, wParam, lParam);
    return true;
  }
  if (!GetCurrentVideoWindow()) return false;
  m_pInformer->m_bLivePageActive = m_pPageLinker->GetActivePageId() == 3 ? 1 : 0;
  if (!m_pInformer->GetActiveDeviceName().IsEmpty() && !OnSetTopBoxKey(message, wParam)) return false;
  *pResult = m_pInformer->OnRemoteMessage(message, wParam, lParam);
  return true;
}

// The set-top-box part of a remote key; false when the key goes to the page instead.
bool CMainFrame::OnSetTopBoxKey(UINT message, WPARAM key) {
  CString device = GetCurrentDeviceName();
  m_pInformer->SetActivePnpId(device);
  bool boxInput = m_pInformer->GetIrInputSource(device) == m_pInformer->GetDeviceInputSource(device);
  if (!boxInput) {
    SetStbUsed(device, 0);
    if (m_nIrKeyTimer) KillTimer(m_nIrKeyTimer);
    m_nIrKeyTimer = 0;
    return true;
  }
  bool timeShiftKey = (key >= 29 && key <= 40) || key == 52 || key == 64;
  if (GetCurrentDeviceState() == video_state::kTimeShift && timeShiftKey) return false;
  SetStbUsed(device, 1);
  if (message != zanti::msg::kRemoteKeyUp) return true;
  if (key == 1) {
    LONG present = 0, strength = 0, quality = 0;
    if (m_MorlControl.GetSignalPresent(GetCurrentDeviceId(), &present, &strength, &quality) && present)
      m_pInformer->IrSendPower(L"ZantiQuorvane", device);
  } else if (key == 14 && m_pConfigure) {
    OpenProgramGuide();
  }
  return true;
}

void CMainFrame::SetStbUsed(const CString& device, DWORD value) {
  // The device's own subkey only: a name with a separator would reach another key.
  if (device.IsEmpty() || device.Find(L'\\') >= 0) return;
  CString path = CString(keys::kProductDevice) + L"\\" + device;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
  RegSetValueExW(key, L"IsSTBUsed", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

// Remote key 14 on a set-top box and the guide pages: the programme guide in the desktop's web
// browser, only for a web address.
void CMainFrame::OpenProgramGuide() {
  CString address;
  if (m_pConfigure->GetTitanWeb(address) != ERROR_SUCCESS || address.IsEmpty())
    address = L"https://guide.zantivo.example/";
  if (!fr::IsGuideAddress(address)) {
    ZANTITV::LOG::Logger::Warn(m_pLogger, L"The programme guide address is not a web address; nothing started.");
    return;
  }
  // The desktop's opener takes the address as one argument; no program comes from a setting.
  ShellExecuteW(nullptr, L"open", address.GetString(), nullptr, nullptr, SW_SHOWNORMAL);
}
