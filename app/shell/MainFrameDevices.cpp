// MainFrameDevices.cpp: the main frame's device start-up: the device-initialisation thread, the
// first-run defaults of each device, the first view and the outside services.
#include "app/shell/MainFrame.h"

#include <cstring>
#include <cwchar>
#include <string>

#include "app/config/RegistryPaths.h"
#include "engine/core/CardInfo.h"
#include "engine/core/Logger.h"
#include "engine/core/SourceKind.h"
#include "platform/com/CoInit.h"
#include "platform/sys/FileApi.h"
#include "platform/sys/Locale.h"
#include "platform/sys/Module.h"
#include "platform/sys/Shell.h"
#include "platform/registry/Registry.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Sync.h"
#include "ui/pages/framework/PageLinker.h"

namespace {

// Pause between two looks of the first-run poll in CheckFirstRunDevices. EndDeviceThread waits for
// that poll to notice the stop flag, so a longer pause also makes closing the frame slower.
constexpr DWORD kFirstRunPollMs = 100;

// Sets a device value only when it is missing; the value in force afterwards.
template <class Get, class Set>
DWORD DefaultValue(CRegKey* key, Get get, Set set, DWORD value) {
  // Any failure of the getter counts as missing, not only an absent value. With 1 as the default,
  // a stored 0 comes back as 0 and nothing is written, while a missing value is written and comes
  // back as 1.
  DWORD stored = 0;
  if (get(key, &stored) == ERROR_SUCCESS) return stored;
  set(key, value);
  // The result of the setter is not looked at, so the caller goes on with the default even when it
  // could not be stored.
  return value;
}

// The user's locale country code as a number (the dialling code Windows names LOCALE_ICOUNTRY).
int LocaleCountry() {
  // The text "49" gives 49. A locale that cannot be read gives 0, the same number
  // InitDeviceDefaults uses for a country not known yet.
  WCHAR text[16] = {};
  if (::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, text, 16) <= 0) return 0;
  return static_cast<int>(std::wcstol(text, nullptr, 10));
}

// A 32-bit value of the key, or the default when it cannot be read.
int32_t ReadDwordOr(HKEY key, LPCWSTR name, int32_t fallback) {
  // The size limits the read to four bytes, so a longer value fails and gives the default. A value
  // of another type, such as a four-byte string, is turned away by the type check.
  DWORD value = 0, size = sizeof value, type = 0;
  if (::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
      type != REG_DWORD)
    return fallback;
  return static_cast<int32_t>(value);
}

// Whether an analog video standard counts as a 525-line (NTSC-like) one.
bool IsNtscStandard(DWORD standard) { return (standard & 0x7) != 0 || standard == 0x200 || standard == 0x800; }

// The first digital kind a card has (0 when none): DVB-T, DVB-S, DVB-C, ATSC, DMB-TH.
int DigitalKind(const CardInfo& card) {
  // The order of the tests decides for cards with several kinds: one with DVB-T and DVB-S gives 5,
  // one with DVB-S and ATSC gives 6. The numbers are also the source kinds under which channels
  // and record formats are stored.
  if (card.HasDVBT()) return 5;
  if (card.HasDVBS()) return 6;
  if (card.HasDVBC()) return 7;
  if (card.HasATSC()) return 8;
  if (card.HasDMBTH()) return 10;
  return 0;
}

// One card for which this is true is enough to clear the capture-only flag in InitializeDevices.
// FM radio is not asked about, so a card with radio and video inputs alone still counts as capture
// only.
bool HasTuner(const CardInfo& card) {
  return card.HasAnalogTV() || card.HasDVBT() || card.HasDVBC() || card.HasATSC() || card.HasDVBS() ||
         card.HasDMBTH();
}

}  // namespace

// pParam is the frame, which must outlive the thread. The work has two parts: InitializeDevices,
// during which m_hInitThread lets others wait for the devices, and CheckFirstRunDevices, which may
// go on polling after they are ready.
DWORD WINAPI CMainFrame::DeviceInitThreadProc(LPVOID pParam) {
  auto* frame = static_cast<CMainFrame*>(pParam);
  if (FAILED(::CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return static_cast<DWORD>(-1);
  frame->InitializeDevices();
  // Not closed here: the frame's waits hold the handle; it is closed by whoever waited last.
  frame->m_hInitThread = nullptr;
  ::CoUninitialize();
  // This must come after m_hInitThread is cleared. It calls Load3DSettings, which goes through
  // WaitForDeviceInit, and with the handle still set this thread would wait for its own end.
  frame->CheckFirstRunDevices();
  return 0;
}

void CMainFrame::WaitForDeviceInit() {
  // The member is read once into a local because the device thread sets it to null when start-up
  // is done. A null handle means there is nothing to wait for, and the call returns at once.
  if (HANDLE thread = m_hInitThread) ::WaitForSingleObject(thread, INFINITE);
}

int CMainFrame::EnsureDevicesReady() {
  WaitForDeviceInit();
  return 1;
}

void CMainFrame::Load3DSettings() {
  EnsureDevicesReady();
  HKEY devices = nullptr;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, zanti::config::keys::kProductDevice, 0, KEY_READ, &devices) != ERROR_SUCCESS)
    return;
  // Without a current view the name stays empty, and the settings are left as they were.
  const CString name = GetCurrentVideoWindow() ? GetCurrentDeviceName() : CString();
  HKEY key = nullptr;
  // The name is one subkey: a separator in it would reach another key.
  if (!name.IsEmpty() && name.Find(L'\\') < 0 && ::RegOpenKeyExW(devices, name, 0, KEY_READ, &key) == ERROR_SUCCESS) {
    const int device = GetCurrentDeviceId();
    if (device >= 0) {
      // The list is indexed by device id and grows on demand: for device 2 an empty list becomes
      // three entries, and only the last is filled from the registry here. Entries that exist
      // already keep their values.
      if (m_3DSettings.size() <= static_cast<size_t>(device)) m_3DSettings.resize(static_cast<size_t>(device) + 1);
      Stereo3DSettings& s = m_3DSettings[static_cast<size_t>(device)];
      s.nOutputMode = ReadDwordOr(key, L"3DOutputMode", 64);
      s.nInputMode = ReadDwordOr(key, L"3DInputMode", 2);
      s.nDisplayMode = ReadDwordOr(key, L"3DDisplayMode", 2);
      s.nDepthFieldLevel = ReadDwordOr(key, L"3DDepthFieldLevel", 3);
      s.nDepthPosLevel = ReadDwordOr(key, L"3DDepthPosLevel", 3);
    }
    ::RegCloseKey(key);
  }
  ::RegCloseKey(devices);
}

// Stops and joins the device thread; a second call finds no handle and does nothing. The stop flag
// has to be set before the wait, because the first-run poll can otherwise run for as long as the
// window exists.
void CMainFrame::EndDeviceThread() {
  if (!m_hDeviceThread) return;
  // The first-run poll may still run after device start-up; it must not outlive the frame.
  m_bStopDevicePoll = true;
  ::WaitForSingleObject(m_hDeviceThread, INFINITE);
  ::CloseHandle(m_hDeviceThread);
  m_hDeviceThread = nullptr;
  // The handle is closed now, so WaitForDeviceInit must not find it here any more.
  m_hInitThread = nullptr;
}

// Runs on the device thread. The order matters: the control object loads the devices, each device
// gets its defaults and perhaps a view, a start view is chosen from those, and the country and
// rating data then follow that view. When the control object fails, the method ends early and
// neither the services nor the kDevicesStarted message follow.
BOOL CMainFrame::InitializeDevices() {
  using ZANTITV::LOG::Logger;
  // 1.
  WCHAR module[MAX_PATH + 1] = {};
  // A path that does not fit comes back cut with the length MAX_PATH, and a failure gives 0. In
  // both cases Init gets a null path instead of a wrong one.
  DWORD moduleLength = ::GetModuleFileNameW(nullptr, module, MAX_PATH);
  CString userPath, activeDevice;
  m_pConfigure->GetUserPath(userPath);
  m_pConfigure->GetActiveDevicePnpID(activeDevice);

  // 2. The control object loads the devices.
  if (!m_MorlControl.Init(m_hWnd, userPath, zanti::msg::kVolume, L"ZantiQuorvane",
                          moduleLength > 0 && moduleLength < MAX_PATH ? module : nullptr, activeDevice)) {
    Logger::Error(m_pLogger, L"ERROR: Initialize CMorlControl module fail.");
    return FALSE;
  }
  // 3.
  m_MorlControl.GetMainMute(&m_bMainMute);

  // 4. Defaults of each device; only the active one stays initialised.
  const int count = m_MorlControl.GetDeviceCount();
  if (count > 0) {
    BOOL onlyCapture = TRUE;
    int insertPos = 0;
    int country = 0;
    for (int i = 0; i < count; ++i) {
      CardInfo merged;
      if (m_MorlControl.GetCardInfo(i, &merged, TRUE) && onlyCapture && HasTuner(merged)) onlyCapture = FALSE;
      // Each device starts from a fresh copy of 0, so the country stored for one device does not
      // become the default of the next. A device without a stored country therefore takes the
      // locale's.
      int deviceCountry = country;
      InitDeviceDefaults(i, &insertPos, &deviceCountry, FALSE);
      if (m_MorlControl.GetDeviceDisplayName(i) != activeDevice) m_MorlControl.ReleaseDevice(i, FALSE);
    }
    m_bOnlyCaptureDevice = onlyCapture;
    // The start view must be chosen before the country is applied and before RatingDataDevice is
    // asked, since both work on the current view.
    SelectStartView(activeDevice);
    ApplyStartCountry();
    // 5. Rating-region data.
    ResetRatingRegionTables();
    LoadRatingRegionTables();
    const CString target = WithRrt(userPath);
    CString source = m_pConfigure->GetAppPath() + L"/RRT.dat";
    // The user's file is copied from the program folder only when it is missing. The last argument
    // also makes the copy fail rather than overwrite a file that has appeared since the check.
    if (::GetFileAttributesW(target) == INVALID_FILE_ATTRIBUTES) ::CopyFileW(source, target, TRUE);
    int device = RatingDataDevice();
    if (device < 0) {
      Logger::Error(m_pLogger, L"ERROR: SetRRTStoragePath fail.");
      device = 0;
    }
    m_MorlControl.SetRRTStoragePath(device, target);
  }

  // 6. Services, whether devices were loaded or not; the IR blaster's failure is not reported.
  const bool remoteFailed = !m_pInformer || !m_pInformer->InitRemoteServ();
  if (remoteFailed && m_pInformer) m_pInformer->UninitRemoteServ();
  const bool scheduleFailed = !m_pScheduleMonitor || !m_pScheduleMonitor->InitScheduleServ();
  if (scheduleFailed && m_pScheduleMonitor) m_pScheduleMonitor->UninitScheduleServ();
  if (m_pInformer && !m_pInformer->InitIrBlaster()) m_pInformer->ReleaseIrBlaster();
  if (remoteFailed || scheduleFailed)
    PostMessage(zanti::msg::kServiceFailed, remoteFailed ? 1 : 0, scheduleFailed ? 1 : 0);
  PostMessage(zanti::msg::kDevicesStarted, 0, 0);
  return TRUE;
}

CString CMainFrame::WithRrt(const CString& userPath) {
  CString path = userPath;
  // One trailing slash is dropped before the name is added: "C:/User/" and "C:/User" both give
  // "C:/User/RRT.dat".
  if (!path.IsEmpty() && path[path.GetLength() - 1] == L'/') path = path.Left(path.GetLength() - 1);
  return path + L"/RRT.dat";
}

// Views exist here only for devices that InitDeviceDefaults gave one, so the stored active device
// may have none. In that case the first view wins and its device is stored as the active one,
// which keeps the setting and the screen in step.
void CMainFrame::SelectStartView(const CString& activeDevice) {
  // 4.3: the first view of the active device becomes current.
  for (size_t i = 0; i < m_VideoWnds.size(); ++i) {
    if (m_MorlControl.GetDeviceDisplayName(m_VideoWnds[i]->m_nDeviceId) != activeDevice) continue;
    m_nCurrentIndex = static_cast<int>(i);
    MarkStartDevice(activeDevice);
    return;
  }
  // 4.4: otherwise view 0 (made for device 0 when there is none) becomes current and its
  // device the active one, initialised again since 4.1 released it.
  if (m_VideoWnds.empty()) {
    auto view = std::make_unique<CVideoWnd>(0, &m_MorlControl, GetPageHost(), -1);
    CardInfo card;
    if (m_MorlControl.GetCardInfo(0, &card, FALSE) && card.GetMergeFlag() == 1) view->m_bDeviceReady = 1;
    // The list holds plain pointers, so the view passes out of the unique_ptr's ownership here.
    m_VideoWnds.push_back(view.release());
  }
  m_nCurrentIndex = 0;
  const int device = m_VideoWnds[0]->m_nDeviceId;
  const CString name = m_MorlControl.GetDeviceDisplayName(device);
  m_pConfigure->SetActiveDevicePnpID(name);
  MarkStartDevice(name);
  // InitializeDevices released every device but the stored active one. If the names are equal the
  // device is still up and must not be created a second time.
  if (name != activeDevice) m_MorlControl.CreateDevice(device);
}

void CMainFrame::MarkStartDevice(const CString& name) {
  auto key = m_pConfigure->OpenDeviceKey(name);
  if (!key) return;
  DWORD country = 0;
  m_pConfigure->GetCountryCode(key, &country);
  m_pConfigure->SetIsPipDevice(key, 1);
}

// Hands the current device its stored country. A missing key or value leaves 0, which is passed on
// as it is.
void CMainFrame::ApplyStartCountry() {
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view) return;
  auto key = m_pConfigure->OpenDeviceKey(m_MorlControl.GetDeviceDisplayName(view->m_nDeviceId));
  DWORD country = 0;
  if (key) {
    m_pConfigure->GetCountryCode(key, &country);
    key.reset();
  }
  SetDeviceCountry(view->m_nDeviceId, static_cast<int>(country));
}

// Gives -1 without a current view; InitializeDevices logs that and falls back to device 0.
int CMainFrame::RatingDataDevice() {
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view) return -1;
  int device = view->m_nDeviceId;
  CardInfo card;
  // A combo half without the guide's broadcast kinds keeps its rating data on its partner.
  if (m_MorlControl.GetComboPartner(device) >= 0 && m_MorlControl.GetCardInfo(device, &card, FALSE) &&
      (!card.HasATSC() || !card.HasDVBT()))
    device = m_MorlControl.GetComboPartner(device);
  return device;
}

// Fills in what a device's key lacks and adds its view. pnCountry goes both ways: the caller's
// proposal comes in, the country in force goes out. pnInsertPos carries the insert position from
// device to device. bCreate is TRUE for a device that is not initialised yet. The result is false
// when the card or its key cannot be had, or when memory runs out for the view.
bool CMainFrame::InitDeviceDefaults(int nDevice, int* pnInsertPos, int* pnCountry, BOOL bCreate) {
  // 1.
  CardInfo card;
  if (!m_MorlControl.GetCardInfo(nDevice, &card, FALSE)) return false;
  auto key = m_pConfigure->CreateDeviceKey(card.GetDisplayName());
  if (!key) return false;
  CMorlConfigure* cfg = m_pConfigure.get();
  // Joins a getter and setter pair to DefaultValue for this key. The result is the value in force,
  // so a stored choice of the user also steers the steps that use it.
  auto dword = [cfg, key = key.get()](LONG (CMorlConfigure::*get)(CRegKey*, DWORD*),
                                      LONG (CMorlConfigure::*set)(CRegKey*, DWORD), DWORD value) {
    return DefaultValue(
        key, [cfg, get](CRegKey* k, DWORD* v) { return (cfg->*get)(k, v); },
        [cfg, set](CRegKey* k, DWORD v) { return (cfg->*set)(k, v); }, value);
  };

  // 2 and 3: a view for each device shown at start.
  const DWORD pip = dword(&CMorlConfigure::GetIsPipDevice, &CMorlConfigure::SetIsPipDevice, 1);
  // The two halves of a merged card would otherwise get a view each; only the half with merge flag
  // 1 gets one.
  if (pip == 1 && (!card.IsMergedCard() || card.GetMergeFlag() == 1)) {
    try {
      auto view = std::make_unique<CVideoWnd>(nDevice, &m_MorlControl, GetPageHost(), -1);
      if (card.GetMergeFlag() == 1) view->m_bDeviceReady = 1;
      const int pos = std::min(std::max(*pnInsertPos, 0), static_cast<int>(m_VideoWnds.size()));
      m_VideoWnds.insert(m_VideoWnds.begin() + pos, view.release());
      // The position moves on only for multi-entry cards during start-up, which puts them in front
      // in their own order. For devices 0 (multi), 1 (single), 2 (single) and 3 (multi), all
      // shown, the list grows as 0, then 0 1, then 0 2 1, then 0 3 2 1.
      if (card.IsMultiEntryCard() && m_hInitThread) ++*pnInsertPos;
    } catch (const std::bad_alloc&) {
      return false;
    }
  }

  // 4. Country.
  DWORD country = 0;
  if (m_pConfigure->GetCountryCode(key, &country) == ERROR_SUCCESS) {
    *pnCountry = static_cast<int>(country);
  } else {
    // A stored country wins over the caller's. Without one, a caller's 49 is stored as 49, and a
    // caller's 0 is first replaced by the locale's country.
    if (*pnCountry == 0) *pnCountry = LocaleCountry();
    m_pConfigure->SetCountryCode(key, static_cast<DWORD>(*pnCountry));
  }

  // 5. Video standard and the 525-line flag.
  std::vector<CString> tvOuts = m_pProgramCollector ? m_pProgramCollector->GetCountryTvOuts(*pnCountry)
                                                    : std::vector<CString>();
  // Only the country's first TV-out counts. With none known the standard is 1, which
  // IsNtscStandard accepts, so a missing flag is stored as 1.
  const DWORD standard = tvOuts.empty() ? 1 : VideoStandardFromName(tvOuts.front());
  const BOOL ntsc = dword(&CMorlConfigure::GetIsNTSC, &CMorlConfigure::SetIsNTSC, IsNtscStandard(standard) ? 1 : 0) ? 1 : 0;

  // 6. Analog video inputs.
  if (card.HasAnalogVideoSource()) {
    DWORD input = 0;
    // A stored 0 counts as no choice. The chain takes the first input the card has, S-Video (3)
    // before composite (2), and writes nothing if it has none of them.
    if (m_pConfigure->GetInputSource(key, &input) != ERROR_SUCCESS || input == 0) {
      const DWORD first = card.HasAnalogTV() ? 1 : card.HasSVideo() ? 3 : card.HasComposite() ? 2
                          : card.HasComponent() ? 11 : card.HasHDMI() ? 12 : card.HasDSub() ? 13 : 0;
      if (first) m_pConfigure->SetInputSource(key, first);
    }
    if (card.HasAnalogTV()) {
      const int countryStandard = m_pProgramCollector ? m_pProgramCollector->GetCountryVideoStandard(*pnCountry) : 0;
      dword(&CMorlConfigure::GetAnalogSourceType, &CMorlConfigure::SetAnalogSourceType, countryStandard == 1 ? 1 : 0);
      DWORD channel = 0;
      if (m_pConfigure->GetSourceCh(key, 1, &channel, FALSE) != ERROR_SUCCESS) m_pConfigure->SetSourceCh(key, 1, 1, FALSE);
      dword(&CMorlConfigure::GetGlobalAnalogOverscan, &CMorlConfigure::SetGlobalAnalogOverscan, 1);
      // 10 is the starting value, used unless GetDefOverscan puts the configured default in its
      // place.
      DWORD overscan = 10;
      m_pConfigure->GetDefOverscan(&overscan);
      dword(&CMorlConfigure::GetAnalogTvOverscan, &CMorlConfigure::SetAnalogTvOverscan, overscan);
    }
    if (card.HasAnalogTV()) WriteAnalogRecordDefault(key, nDevice, ntsc, bCreate);
    dword(&CMorlConfigure::GetGlobalAnalogColor, &CMorlConfigure::SetGlobalAnalogColor, 1);
    // A card without usable loop-back audio has the flag set to 0 at each start, whatever was
    // stored. For other cards a stored flag, even 0, is left alone together with the line
    // settings.
    if (card.IsLoopbackExcluded() || card.HasLoopbackAudio() != 1) {
      m_pConfigure->SetIsLoopbackDevice(key, 0);
    } else {
      DWORD loopback = 0;
      if (m_pConfigure->GetIsLoopbackDevice(key, &loopback) != ERROR_SUCCESS) WriteLoopbackDefaults(key);
    }
  }

  // 7. External inputs take the country's standard, or the decoder's when it has not that one.
  if (card.HasExternalInput()) {
    // The formats are a bit mask. With standard 1 and a mask of 0x10 the test gives 0, so the
    // decoder's current format is used; if that cannot be read either, the country's standard
    // stays.
    DWORD external = standard;
    LONG current = 0;
    if ((static_cast<DWORD>(card.GetDecoderAvailableTVFormats()) & standard) == 0 &&
        m_MorlControl.GetDecoderTVFormat(nDevice, &current))
      external = static_cast<DWORD>(current);
    if (card.HasSVideo()) dword(&CMorlConfigure::GetSVideoFormat, &CMorlConfigure::SetSVideoFormat, external);
    if (card.HasComposite()) dword(&CMorlConfigure::GetCompositeFormat, &CMorlConfigure::SetCompositeFormat, external);
    if (card.HasComponent()) dword(&CMorlConfigure::GetComponentFormat, &CMorlConfigure::SetComponentFormat, external);
    if (card.HasHDMI()) dword(&CMorlConfigure::GetHdmiFormat, &CMorlConfigure::SetHdmiFormat, external);
  }

  // 8. High-definition inputs record in their own profiles.
  if (card.HasHDInput() || card.IsDSubSupported()) {
    CString format;
    if (m_pConfigure->GetSourceRecord(key, SOURCE_HDMI, format, FALSE) != ERROR_SUCCESS)
      m_pConfigure->SetSourceRecord(key, SOURCE_HDMI, L"MPEG2", FALSE);
    WriteHdRecordFormats();
  }

  // 9 to 13. Digital kinds.
  const int digital = DigitalKind(card);
  if (digital == 6) CopySatelliteData();
  if (digital == 8) dword(&CMorlConfigure::GetAtscSourceType, &CMorlConfigure::SetAtscSourceType, 0);
  DWORD installerLanguage = 0;
  m_pConfigure->GetSystemCurrentLanguage(&installerLanguage);
  DWORD removeRadio = 0;
  // The default is 1 for a card without a digital kind, and for an ATSC card when the current
  // language is 1033; otherwise it is 0.
  if (m_pConfigure->GetRemoveDigitalRadio(key, &removeRadio) != ERROR_SUCCESS)
    m_pConfigure->SetRemoveDigitalRadio(key, ((card.HasATSC() && installerLanguage == 1033) || digital == 0) ? 1 : 0);
  dword(&CMorlConfigure::GetIsFmRadio, &CMorlConfigure::SetIsFmRadio, card.HasFMRadio() ? 1 : 0);
  // A card with both DVB-T and DMB-TH keeps its choice in the key. Without one, country 86 or 852
  // starts with 10 and other countries with 5.
  int kind = digital;
  if (card.HasDVBT() && card.HasDMBTH())
    kind = static_cast<int>(dword(&CMorlConfigure::GetDigitalSourceType, &CMorlConfigure::SetDigitalSourceType,
                                  (*pnCountry == 86 || *pnCountry == 852) ? 10 : 5));
  if (kind != 0) WriteDigitalDefaults(key, kind, card.HasDVBT() && card.HasDMBTH());

  // 14 and 15.
  if (card.HasFMRadio()) {
    DWORD channel = 0;
    if (m_pConfigure->GetSourceCh(key, SOURCE_FM_RADIO, &channel, FALSE) != ERROR_SUCCESS)
      m_pConfigure->SetSourceCh(key, SOURCE_FM_RADIO, 1, FALSE);
    CString format;
    if (m_pConfigure->GetSourceRecord(key, SOURCE_FM_RADIO, format, FALSE) != ERROR_SUCCESS)
      m_pConfigure->SetSourceRecord(key, SOURCE_FM_RADIO, L"WAV", FALSE);
  }
  dword(&CMorlConfigure::GetInputSourceIdx, &CMorlConfigure::SetInputSourceIdx, 1);
  // 16.
  return true;
}

// The first analog record profile the device can record, "DVD" when none can. An arriving
// device is not initialised yet, so it is brought up for the query only.
void CMainFrame::WriteAnalogRecordDefault(CRegKey* key, int nDevice, BOOL bNtsc, BOOL bCreate) {
  CString format;
  // A stored format ends the method before the device is brought up, so the create and release
  // calls below stay paired.
  if (m_pConfigure->GetSourceRecord(key, SOURCE_ANALOG_TV, format, FALSE) == ERROR_SUCCESS) return;
  if (bCreate) m_MorlControl.CreateDevice(nDevice);
  CString chosen = L"DVD";
  // The order is the order of preference. If DVD is refused and MPEG2 accepted, MPEG2 is stored
  // and MPEG1 is not asked about. A name without a stored profile is passed over.
  for (LPCWSTR name : {L"DVD", L"MPEG2", L"MPEG1", L"SVCD", L"VCD", L"AVI"}) {
    zanti::config::RecordFormatProfile profile;
    if (m_pConfigure->GetRecordFormat(name, profile) != ERROR_SUCCESS) continue;
    zoutside::engine::RecordParamsBytes block;
    std::memcpy(block.bytes, profile.data(), sizeof block.bytes);
    if (m_MorlControl.IsRecordFormatSupported(nDevice, bNtsc, block, TRUE)) {
      chosen = name;
      break;
    }
  }
  m_pConfigure->SetSourceRecord(key, SOURCE_ANALOG_TV, chosen, FALSE);
  if (bCreate) m_MorlControl.ReleaseDevice(nDevice, TRUE);
}

// The first playback line and the first (or selected) recording line, with their volumes
// (100 when a volume cannot be read).
void CMainFrame::WriteLoopbackDefaults(CRegKey* key) {
  m_pConfigure->SetIsLoopbackDevice(key, 1);
  // A missing entry gives an empty string. On a machine without sound devices, empty names and the
  // volume 100 are stored, and the loop-back flag is still 1.
  auto first = [](const std::vector<CString>& list, size_t at = 0) { return at < list.size() ? list[at] : CString(); };
  std::vector<CString> names, inputs;
  m_MorlControl.GetWaveOutAudioDeviceNames(&names);
  const CString playback = first(names);
  if (!playback.IsEmpty()) m_MorlControl.GetWaveOutAudioDeviceInputs(playback, &inputs);
  const CString playbackInput = first(inputs);
  int volume = 100;
  if (playbackInput.IsEmpty() || m_MorlControl.GetWaveOutAudioDeviceVolume(playback, playbackInput, &volume) != 1)
    volume = 100;
  m_pConfigure->SetLoopbackPlaybackDevice(key, playback);
  m_pConfigure->SetLoopbackPlaybackInput(key, playbackInput);
  m_pConfigure->SetLoopbackPlaybackVolume(key, static_cast<DWORD>(volume));
  names.clear();
  inputs.clear();
  m_MorlControl.GetWaveInAudioDeviceNames(&names);
  const CString record = first(names);
  int selected = 0;
  if (!record.IsEmpty()) m_MorlControl.GetWaveInAudioDeviceInputs(record, &inputs, &selected);
  // The index comes from the device and may not fit the list: with three inputs, a selected 3 or
  // -1 becomes 0. An empty list still gives an empty name.
  if (selected < 0 || static_cast<size_t>(selected) >= inputs.size()) selected = 0;
  const CString recordInput = first(inputs, static_cast<size_t>(selected));
  volume = 100;
  if (recordInput.IsEmpty() || m_MorlControl.GetWaveInAudioDeviceVolume(record, recordInput, &volume) != 1)
    volume = 100;
  m_pConfigure->SetLoopbackRecordDevice(key, record);
  m_pConfigure->SetLoopbackRecordInput(key, recordInput);
  m_pConfigure->SetLoopbackRecordVolume(key, static_cast<DWORD>(volume));
}

// Each missing high-definition profile is made from its standard one; MPEG-2 is raised to
// full HD at 30000 kbit/s.
void CMainFrame::WriteHdRecordFormats() {
  using zanti::config::RecordFormatProfile;
  static const struct {
    const wchar_t* hd;
    const wchar_t* from;
  } kProfiles[] = {{L"AVI_HD", L"AVI"}, {L"MPEG2_HD", L"MPEG2"}, {L"H.264_HD", L"H.264_ATV"},
                   {L"WMV_HD", L"WMV"}, {L"WMA_HD", L"WMA"}};
  // Positions of the fields inside the profile, as SetInt takes them. They must match the
  // profile's layout.
  constexpr size_t kWidth = 524, kHeight = 528, kVideoBitRate = 540;
  for (const auto& p : kProfiles) {
    RecordFormatProfile profile;
    if (m_pConfigure->GetRecordFormat(p.hd, profile) == ERROR_SUCCESS) continue;
    // Without the standard profile nothing is stored, so the next device start tries again.
    if (m_pConfigure->GetRecordFormat(p.from, profile) != ERROR_SUCCESS) continue;
    if (std::wcscmp(p.hd, L"MPEG2_HD") == 0) {
      profile.SetInt(kWidth, 1920);
      profile.SetInt(kHeight, 1080);
      profile.SetInt(kVideoBitRate, 30000);
    }
    m_pConfigure->SetRecordFormat(p.hd, profile);
  }
}

// The satellite data goes beside the user's own data once, so the user's edits stay his.
void CMainFrame::CopySatelliteData() {
  CString stored, native, user;
  // The stored path doubles as the mark that the copy was made. It is written only after the copy
  // succeeded, so a failed copy is tried again the next time a satellite device is set up.
  if (m_pConfigure->GetSatelliteNativePath(stored) == ERROR_SUCCESS) return;
  if (m_pConfigure->GetNativePath(native) != ERROR_SUCCESS || m_pConfigure->GetUserPath(user) != ERROR_SUCCESS) return;
  if (!native.IsEmpty() && native[native.GetLength() - 1] != L'/') native += L'/';
  // Both lists end with a second NUL.
  std::wstring from = std::wstring(native.GetString()) + L"Satellite";
  // The added NUL and the string's own terminator together make the double NUL. Without it the
  // shell would read on past the name for further entries.
  from.push_back(L'\0');
  std::wstring to = user.GetString();
  to.push_back(L'\0');
  SHFILEOPSTRUCTW op{};
  op.hwnd = m_hWnd;
  op.wFunc = FO_COPY;
  op.pFrom = from.c_str();
  op.pTo = to.c_str();
  op.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_NOCOPYSECURITYATTRIBS;
  if (::SHFileOperationW(&op) != 0) return;
  // The folder lands inside the user path: "C:/User/" is stored as "C:/User/Satellite/".
  if (!user.IsEmpty() && user[user.GetLength() - 1] == L'/') user = user.Left(user.GetLength() - 1);
  m_pConfigure->SetSatelliteNativePath(user + L"/Satellite/");
}

void CMainFrame::WriteDigitalDefaults(CRegKey* key, int kind, bool dvbtAndDmbth) {
  DWORD value = 0;
  // InitDeviceDefaults runs the analog step first. On a card with analog TV and DVB-T that step
  // has stored 1, so 5 is not written here and the card starts on analog.
  if (m_pConfigure->GetInputSource(key, &value) != ERROR_SUCCESS) m_pConfigure->SetInputSource(key, static_cast<DWORD>(kind));
  // A DVB-T and DMB-TH card keeps both kinds' channel and record values.
  std::vector<int> kinds = dvbtAndDmbth ? std::vector<int>{5, 10} : std::vector<int>{kind};
  for (int k : kinds) {
    if (m_pConfigure->GetSourceCh(key, k, &value, FALSE) != ERROR_SUCCESS) m_pConfigure->SetSourceCh(key, k, 1, FALSE);
    CString format;
    if (m_pConfigure->GetSourceRecord(key, k, format, FALSE) != ERROR_SUCCESS)
      m_pConfigure->SetSourceRecord(key, k, L"MPEG2", FALSE);
    // The last argument selects a second set of values, the one SaveViewProgram uses for a view
    // without video. Its record format is therefore the audio-only one.
    if (m_pConfigure->GetSourceCh(key, k, &value, TRUE) != ERROR_SUCCESS) m_pConfigure->SetSourceCh(key, k, 1, TRUE);
    if (m_pConfigure->GetSourceRecord(key, k, format, TRUE) != ERROR_SUCCESS)
      m_pConfigure->SetSourceRecord(key, k, L"AUDIOONLY", TRUE);
  }
  if (m_pConfigure->GetGlobalDigitalOverscan(key, &value) != ERROR_SUCCESS) m_pConfigure->SetGlobalDigitalOverscan(key, 1);
  if (m_pConfigure->GetDigitalTvOverscan(key, &value) != ERROR_SUCCESS) {
    DWORD overscan = 10;
    m_pConfigure->GetDefOverscan(&overscan);
    m_pConfigure->SetDigitalTvOverscan(key, overscan);
  }
  if (m_pConfigure->GetGlobalDigitalColor(key, &value) != ERROR_SUCCESS) m_pConfigure->SetGlobalDigitalColor(key, 1);
}

// Runs on the device thread after start-up. It first applies stored settings that need the current
// device, then looks for a first run and, if the wizard is due, waits for the right moment to post
// its message.
void CMainFrame::CheckFirstRunDevices() {
  Load3DSettings();
  // A two-slot combo card whose first slot holds a CAM of standard 1 or 4 uses both slots.
  if (m_pConfigure && (IsCurrentDeviceModel(162) || IsCurrentDeviceModel(607))) {
    if (auto key = m_pConfigure->OpenDeviceKey(GetCurrentDeviceName())) {
      // The zeros matter: if the values cannot be read, the third one stays 0 and the two-slot
      // mode is left as it is. This step only switches the mode on.
      DWORD cam[3] = {0, 0, 0};
      m_pConfigure->GetCAM(key, 0, cam);
      if (cam[2] == 1 || cam[2] == 4) SetDualCamMode(TRUE);
      key.reset();
    }
  }
  // The first device seen for the first time decides whether the wizard is offered.
  for (int i = 0; i < m_MorlControl.GetDeviceCount(); ++i) {
    auto key = m_pConfigure ? m_pConfigure->OpenDeviceKey(m_MorlControl.GetDeviceDisplayName(i)) : nullptr;
    if (!key) continue;
    DWORD firstRun = 1;
    // A missing or unreadable flag counts as a first run. If device 0 has 0 stored and device 1
    // has no flag, the search ends at device 1. The wizard is then offered only if device 1 is
    // shown, and device 2 is not looked at.
    const bool isFirstRun = m_pConfigure->GetIsFirstRun(key, &firstRun) != ERROR_SUCCESS || firstRun;
    DWORD pip = 1;
    if (isFirstRun && (m_pConfigure->GetIsPipDevice(key, &pip) != ERROR_SUCCESS || pip)) m_bFirstRunPending = 1;
    key.reset();
    if (isFirstRun) break;
  }
  if (!m_bFirstRunPending) return;
  // 4. Once the home page shows and no box is open; ends when the frame goes away.
  while (!m_bStopDevicePoll && ::IsWindow(m_hWnd)) {
    CPageLinker* linker = m_pPageLinker;
    // The message is posted once and the poll ends. Looking again after each pause is needed
    // because the page and the box belong to the frame's own progress, not to this thread.
    if (linker && linker->GetActivePageId() != 0 && !IsBoxShown()) {
      PostMessage(zanti::msg::kFirstRunWizard, 0, 0);
      return;
    }
    ::Sleep(kFirstRunPollMs);
  }
}

// Widens a frame that is too narrow, centres it at the top and gives it the screen's proportions.
// On a 1920 by 1080 screen the minimum is 672, so the frame goes to x 624 with a height of 378.
void CMainFrame::EnsureMinimumWidth() {
  const int screenW = ::GetSystemMetrics(SM_CXSCREEN);
  const int screenH = ::GetSystemMetrics(SM_CYSCREEN);
  m_nMinFrameWidth = static_cast<int>(screenW * 0.35);
  CRect rect;
  GetWindowRect(&rect);
  // The minimum is stored even when the frame is wide enough. The screen width check keeps the
  // division below from dividing by zero.
  if (rect.Width() >= m_nMinFrameWidth || screenW <= 0) return;
  MoveWindow((screenW - m_nMinFrameWidth) / 2, 0, m_nMinFrameWidth, m_nMinFrameWidth * screenH / screenW, TRUE);
}

// --- the current device's model and its last programme ---

BOOL CMainFrame::IsCurrentDeviceModel(int nModel) {
  // Without a view there is no current device to ask about, so no model matches.
  if (m_VideoWnds.empty()) return FALSE;
  CardInfo card;
  return m_MorlControl.GetCardInfo(GetCurrentDeviceId(), &card, TRUE) && card.GetModelCode() == nModel;
}

// Stores the view's programme under its source kind, with a separate value for views without
// video. Programme 7 of a kind 5 view goes to the channel value of kind 5.
BOOL CMainFrame::SaveViewProgram(CVideoWnd* pView) {
  if (!pView || !m_pConfigure) return FALSE;
  const CString name = m_MorlControl.GetDeviceDisplayName(pView->m_nDeviceId);
  if (name.IsEmpty()) return FALSE;
  auto key = m_pConfigure->OpenDeviceKey(name);
  if (!key) return FALSE;
  // This result stands when the view has no programme list. Its programme number is then not
  // stored, and the earlier value survives.
  LONG result = ERROR_INVALID_DATA;
  if (pView->m_pProgramList)
    result = m_pConfigure->SetSourceCh(key, pView->m_nSourceKind, static_cast<DWORD>(pView->m_nProgramUid),
                                       pView->m_bNoVideo);
  return result == ERROR_SUCCESS;
}
