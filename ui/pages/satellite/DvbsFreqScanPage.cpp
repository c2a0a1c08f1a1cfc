// DvbsFreqScanPage.cpp: the DVB-S scan pages over the scan base, the DVB-S scan models and
// the frame's roles.
#include "ui/pages/satellite/DvbsFreqScanPage.h"

#include <filesystem>
#include <new>
#include <stdexcept>

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/DiseqcCommands.h"
#include "engine/control/MorlControl.h"
#include "engine/core/AppMessages.h"
#include "engine/core/DebugTrace.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/ProgramInfos.h"
#include "engine/program/SatelliteInfo.h"
#include "platform/base/Exception.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Sync.h"
#include "platform/sys/Thread.h"
#include "ui/controls/EffectProgress.h"
#include "ui/controls/ProgList.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::DiseqcCommandRecord;
using ZANTITV::PROGRAM::ProgramCollector;
using ZANTITV::PROGRAM::ProgramInfos;
using namespace zanti::satellite;

namespace {
// The same source kind goes to the base page, the list file lookup and ChangeSource, so that the
// page finds and plays lists of its own source.
constexpr int kSourceDvbs = 6;
constexpr int kBusyText = 1022, kBusyCaption = 101, kQuestionCaption = 378;
constexpr int kNoModelScanText = 1036, kNoModelBlindText = 1029;
constexpr int kTravelText = 692, kArrivedText = 693;
constexpr int kConnectionPage = 69, kTvImportPage = 75, kRadioImportPage = 76, kProgramInfoPage = 61;
constexpr int kContinuePage = 165;
// The one language value for which the motor animation is mirrored and moved to the other side.
constexpr int kRightToLeft = 1025;
constexpr LONG kRateLow = 1000, kRateHigh = 45000;
}  // namespace

// The page's device, configuration, lists, DiSEqC sender and frame window as a scan model
// reaches them. Values the UI thread owns are taken at activation.
class CSettingDvbsFreqScanPage::ScanPort : public DvbsScanPort {
 public:
  explicit ScanPort(CSettingDvbsFreqScanPage& page) : page_(page) {}

  // Taken on the UI thread when the page is activated.
  void Bind() {
    // Runs on each activation and replaces everything taken earlier, as the current device may
    // have changed in between. Without a host the name stays empty and the collector null, and
    // later lookups then fail softly.
    const PageHost* host = page_.Host();
    deviceName_.Empty();
    collector_ = nullptr;
    if (host != nullptr) {
      deviceName_ = host->views.GetCurrentDeviceName();
      collector_ = host->tuning.GetProgramCollector();
    }
    CMorlControl* control = page_.GetControl();
    sender_ = control != nullptr ? std::make_unique<ZANTITV::CONTROL::DiSEqCCommandTable>(control) : nullptr;
    // The device's lists are found or made here, on the UI thread that owns the collector.
    for (int sub = 0; sub < 2; ++sub) lists_[sub] = ResolveDeviceList(sub);
    // A snapshot, so that the scan worker reads a plain flag and does not touch the page linker.
    wizard_ = page_.m_pLinker != nullptr && page_.m_pLinker->IsInWizard() && page_.IsWizardStep();
  }

  // Looks up the satellite file configured for input or position n and parses it. Any missing
  // piece (configuration, device key, name, file) gives null, which the models take as an empty
  // slot. The path is written only on success.
  std::unique_ptr<CSatelliteInfo> LoadSatellite(int n, bool motor, CString* path) override {
    CMorlConfigure* config = page_.GetConfigure();
    if (config == nullptr) return nullptr;
    auto key = config->OpenDeviceKey(deviceName_);
    CString name;
    if (key == nullptr || config->GetSatName(key, n, name, motor ? 1 : 0) != ERROR_SUCCESS || name.IsEmpty()) return nullptr;
    // With an error code the file check does not throw on a bad path; it simply answers false.
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(CStringA(name).GetString()), error)) return nullptr;
    auto satellite = LoadSatelliteFile(name);
    if (satellite) *path = name;
    return satellite;
  }
  LnbInfo ReadLnb(int n, bool motor) override {
    CMorlConfigure* config = page_.GetConfigure();
    // Without a configuration the defaults are returned; a null key is covered by ReadLnbInfo in
    // the same way.
    if (config == nullptr) return LnbInfo();
    auto key = config->OpenDeviceKey(deviceName_);
    return ReadLnbInfo(*config, key, n, motor);
  }
  ProgramInfos* DeviceList(int sub) override { return sub == 0 || sub == 1 ? lists_[sub] : nullptr; }
  ProgramInfos* FindList(const CString& path) override {
    if (collector_ == nullptr) return nullptr;
    // A path the collector rejects with invalid_argument counts as a list that is not there, so
    // callers have only null to test.
    try {
      return collector_->FindProgramInfos(path);
    } catch (const std::invalid_argument&) {
      return nullptr;
    }
  }
  CString UserPath() override {
    CString path;
    if (CMorlConfigure* config = page_.GetConfigure()) config->GetUserPath(path);
    return path;
  }
  void SaveList(ProgramInfos* list) override { list->Save(); }
  // The page's own lock is handed out, so that the model and the page guard the found programs
  // with the same object.
  CCriticalSection& ListLock() override { return page_.m_FoundLock; }

  // Asks the configuration for the device's list file, TV for sub 0 and radio for 1, then returns
  // the list the collector holds or creates one.
  ProgramInfos* ResolveDeviceList(int sub) {
    CMorlConfigure* config = page_.GetConfigure();
    if (config == nullptr || collector_ == nullptr) return nullptr;
    auto key = config->OpenDeviceKey(deviceName_);
    if (key == nullptr) return nullptr;
    CString path;
    config->GetProgramInfoFileName(key, kSourceDvbs, path, sub);
    if (ProgramInfos* list = FindList(path)) return list;
    return page_.CreateList(path, sub == 1);
  }

  // The device answers DiSEqC only once the scan put it in preview: asked when the scan sends.
  bool HasDiseqcSender() override {
    CMorlControl* control = page_.GetControl();
    if (!sender_ || control == nullptr || !control->IsSupportDiSEqC(page_.m_nDeviceId)) return false;
    // The sends below rely on this step: the models ask HasDiseqcSender first, and that points the
    // sender at the page's device.
    sender_->SetDevice(page_.m_nDeviceId);
    return true;
  }
  bool GetCommandData(int id, DiseqcCommandRecord* record) override {
    return sender_ && sender_->GetCommandData(id, record) == TRUE;
  }
  bool SendRawCommand(const DiseqcCommandRecord& record) override {
    // Only S_OK counts as sent; other success codes such as S_FALSE are reported as failure.
    return sender_ && sender_->SendRawCommand(record) == S_OK;
  }
  bool SendSwitchPort(int port, int connectType, DiseqcCommandRecord* stored) override {
    return sender_ && sender_->SendSwitchPort(port, connectType, stored) == S_OK;
  }
  bool GotoPosition(int position) override { return sender_ && sender_->GotoPosition(position) == S_OK; }

  bool SetProgram(const BaseProgramInfo& program) override {
    CMorlControl* control = page_.GetControl();
    return control != nullptr && control->SetProgram(page_.m_nDeviceId, program, FALSE, 2) == 1;
  }
  bool GetSignalPresent(LONG* present) override {
    CMorlControl* control = page_.GetControl();
    // The control reports strength and lock as well; the model is given only the signal flag.
    LONG strength = 0, lock = 0;
    return control != nullptr && control->GetSignalPresent(page_.m_nDeviceId, present, &strength, &lock);
  }
  bool CheckProgramParsingOK(LONG* done, LONG* count) override {
    CMorlControl* control = page_.GetControl();
    return control != nullptr && control->CheckProgramParsingOK(page_.m_nDeviceId, done, count);
  }
  bool GetCurrentProgram(LONG index, BaseProgramInfo* program) override {
    CMorlControl* control = page_.GetControl();
    return control != nullptr && control->GetCurrentProgram(page_.m_nDeviceId, index, program);
  }
  bool SatelliteAutoScanW(SatelliteScanProc proc, LONG action, LONG start, LONG end, LONG input, LONG polarisation,
                          void* context) override {
    // The proc and its context pass straight through to the control, so whatever context points to
    // must live until the blind scan has ended. The rate limits are the same for each call.
    CMorlControl* control = page_.GetControl();
    return control != nullptr &&
           control->SatelliteAutoScanW(page_.m_nDeviceId, proc, action, start, end, kRateLow, kRateHigh, input,
                                       polarisation, context);
  }

  bool IsInWizard() override { return wizard_; }
  // Posting does not wait for the UI thread. A send could block for good while that thread sits in
  // EndScan waiting for the worker to finish.
  void Post(UINT message, WPARAM wParam, LPARAM lParam) override { PostMessage(page_.m_hFrameWnd, message, wParam, lParam); }
  void Pause(DWORD milliseconds) override { Sleep(milliseconds); }
  // The line goes in as an argument, not as the format, so a percent sign in it is printed as it
  // stands.
  void Trace(const CString& line) override { DebugTrace(L"%s", line.GetString()); }

 private:
  CSettingDvbsFreqScanPage& page_;
  CString deviceName_;
  std::unique_ptr<ZANTITV::CONTROL::DiSEqCCommandTable> sender_;  // the scan worker's own
  ProgramCollector* collector_ = nullptr;
  // Borrowed pointers: lists made by CreateList belong to the collector.
  ProgramInfos* lists_[2] = {nullptr, nullptr};  // the device's TV and radio lists
  bool wizard_ = false;
};

CSettingDvbsFreqScanPage::CSettingDvbsFreqScanPage(int pageId, CPageLinker* linker)
    : CSettingDvbsFreqScanPage(pageId, linker, false) {}

// The port keeps a reference to the page while the page is still being built. It only stores it
// here; nothing is read through it before Bind.
CSettingDvbsFreqScanPage::CSettingDvbsFreqScanPage(int pageId, CPageLinker* linker, bool radio)
    : CFreqScanPage(pageId, linker, kSourceDvbs, radio), m_bRadioPage(radio), m_pPort(std::make_unique<ScanPort>(*this)) {}

CSettingDvbsFreqScanPage::~CSettingDvbsFreqScanPage() {
  // The worker runs the model through the port: both must outlive it.
  EndScan();
}

// Takes the wizard's connection data on the TV page only. Data of another type, or none, leaves
// the earlier m_Wizard in place.
void CSettingDvbsFreqScanPage::SetActivateData(const CPageRecord& data) {
  const auto* in = data.Get<DvbsWizardPort>();
  if (in == nullptr || m_bRadioPage) return;
  m_Wizard = *in;
}

// Chooses the model from the device's stored connect type. The radio page gets no model if the
// type cannot be read. The TV page treats an unreadable type, 0 or anything above 10 as a single
// direct LNB: a stored 11 (not chosen yet) becomes 1 and is written back if the key exists.
std::unique_ptr<CDvbsBaseScan> CSettingDvbsFreqScanPage::CreateScanModel() {
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (config == nullptr || host == nullptr) return nullptr;
  auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
  DWORD type = 0;
  const bool read = key != nullptr && config->GetConnectType(key, &type) == ERROR_SUCCESS;
  if (m_bRadioPage) {
    if (!read) return nullptr;
  } else if (!read || type == 0 || type > static_cast<DWORD>(kLastSwitchType)) {
    type = kConnectDirect;
    if (key != nullptr) config->SetConnectType(key, type);
  }
  const int connectType = static_cast<int>(type);
  // A scan from the TV page fills both lists, one from the radio page only the radio list.
  const int flags = m_bRadioPage ? kFillRadio : kFillTv | kFillRadio;
  return DvbsScanModelFactory(connectType, flags, *m_pPort);
}

bool CSettingDvbsFreqScanPage::InitAnimateWindow() {
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (config == nullptr || host == nullptr) return false;
  CString res, type;
  config->GetResPath(res);
  config->GetResType(type);
  m_pAnimate = std::make_unique<CMotorAnimateWnd>(res + L"/" + type + L"/images/Satellite Motor");
  // The frames are loaded before the image size is read, because the rectangle below is built from
  // that size.
  m_pAnimate->LoadFrames();
  const SIZE size = m_pAnimate->GetImageSize();
  DWORD language = 0;
  config->GetCurrentLanguage(&language);
  const bool rtl = language == kRightToLeft;
  const int aspect = host->views.GetAspectRatioType();
  // Top edge per aspect class 0 to 3, in the page's unscaled layout units. Class 2 in a
  // left-to-right language puts the animation at 53, 525; ScaleRect converts that when the window
  // is created or resized.
  static constexpr int kTops[] = {743, 693, 525, 567};
  if (aspect >= 0 && aspect <= 3) {
    const int left = rtl ? (m_bRadioPage ? 973 : 974) : 53;
    m_rcAnimate = CRect(left, kTops[aspect], left + size.cx, kTops[aspect] + size.cy);
  } else {
    DebugTrace(L"[Error][%s] Unknow Screen Aspect Ratio %d\n",
               m_bRadioPage ? L"CSettingDvbsRadioFreqScanPage::InitAnimateWindow" : L"CSettingDvbsFreqScanPage::InitAnimateWindow",
               aspect);
    // An unknown aspect class leaves an empty rectangle: the window still gets created, but
    // without any area.
    m_rcAnimate = CRect();
  }
  m_pAnimate->SetAspectClass(aspect);
  m_pAnimate->SetMirror(rtl);
  return true;
}

// Does nothing until Activated has created the window, so travel messages may come at any time.
void CSettingDvbsFreqScanPage::StartMotorAnimation() {
  if (!m_pAnimate || m_pAnimate->GetSafeHwnd() == nullptr) return;
  m_pAnimate->ShowWindow(SW_SHOW);
  m_pAnimate->StartAnimation();
}

void CSettingDvbsFreqScanPage::StopMotorAnimation() {
  if (!m_pAnimate || m_pAnimate->GetSafeHwnd() == nullptr) return;
  m_pAnimate->StopAnimation();
  m_pAnimate->ShowWindow(SW_HIDE);
}

ProgramInfos* CSettingDvbsFreqScanPage::CreateList(const CString& path, bool radio) {
  (void)radio;
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  ProgramCollector* collector = host != nullptr ? host->tuning.GetProgramCollector() : nullptr;
  if (collector == nullptr || config == nullptr) return nullptr;
  try {
    // Until release() the unique_ptr owns the list, so an exception in one of these steps frees
    // it. After that the collector owns it, and callers get a plain pointer they must not delete.
    auto list = std::make_unique<ProgramInfos>(path);
    list->SetUser(config->GetUserName());
    list->SetType(L"digital");
    list->SetSubtype(L"dvbs");
    list->Save();
    ProgramInfos* kept = list.get();
    collector->AddProgramInfos(list.release());
    return kept;
  } catch (const std::bad_alloc&) {
    // Running out of memory is reported to the user and turned into null; other exceptions pass on
    // to the caller.
    CMemoryException().ReportError();
    return nullptr;
  }
}

// The current list is replaced only on success, so a failed creation leaves the page showing the
// one it had.
BOOL CSettingDvbsFreqScanPage::CreateProgramInfos(const CString& fileName) {
  ProgramInfos* list = CreateList(fileName, m_bRadio);
  if (list == nullptr) return FALSE;
  m_pFoundList = list;
  return TRUE;
}

// Prepares the lists for scanning one dish position in the wizard. If a finished scan was recorded
// for the position, its TV list is reopened with its programs. Otherwise the satellite's TV and
// radio lists are found or created, and emptied. The chosen TV list becomes m_pFoundList and fills
// the rows again.
bool CSettingDvbsFreqScanPage::OpenWizardLists() {
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (config == nullptr || host == nullptr) return false;
  auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
  if (key == nullptr) return false;
  // AppendFoundPrograms adds rows for the list below, so rows left from an earlier position have
  // to go first.
  if (m_pResultList) m_pResultList->DeleteAllItems();
  CString satellite, user, scanned;
  config->GetSatName(key, m_Wizard.position, satellite, 1);
  config->GetUserPath(user);
  const CString file = SatelliteFileOfPath(satellite);
  ProgramInfos* list = nullptr;
  // GetMotorPos gives the satellite file name that OnScanFinished stored after an earlier scan of
  // this position.
  if (config->GetMotorPos(key, m_Wizard.position, scanned) == ERROR_SUCCESS && !scanned.IsEmpty())
    list = m_pPort->FindList(PerSatelliteListPath(user, 0, scanned));
  if (list == nullptr) {
    list = m_pPort->FindList(PerSatelliteListPath(user, 0, file));
    if (list == nullptr) list = CreateList(PerSatelliteListPath(user, 0, file), false);
    if (list == nullptr) return false;
    // With no recorded scan to reopen, programs left from an earlier visit are dropped so that
    // they do not mix with the new results.
    list->RemoveAll();
    // The radio list is needed even though this page shows TV: in the wizard
    // CMotorScan::FilterTransponders fails if either list is missing.
    ProgramInfos* radio = m_pPort->FindList(PerSatelliteListPath(user, 1, file));
    if (radio == nullptr) radio = CreateList(PerSatelliteListPath(user, 1, file), true);
    if (radio == nullptr) return false;
    radio->RemoveAll();
  }
  m_pFoundList = list;
  AppendFoundPrograms();
  return true;
}

// The order matters. The base page comes up first, Bind then takes the device and its lists, and
// only then is the model created on the port. The animation window follows, hidden until a travel
// message arrives.
BOOL CSettingDvbsFreqScanPage::Activated() {
  if (!CFreqScanPage::Activated()) return FALSE;
  m_pPort->Bind();
  // A model that is still there is kept; Deactivated drops it, so a changed connect type takes
  // effect at the next activation.
  if (!m_pModel) m_pModel = CreateScanModel();
  if (!m_pAnimate) InitAnimateWindow();
  if (m_pAnimate && m_pAnimate->GetSafeHwnd() == nullptr) {
    CRect rect;
    ScaleRect(m_rcAnimate, rect);
    const PageHost* host = Host();
    m_pAnimate->Create(nullptr, m_bRadioPage ? L"Loading" : L"Turning", WS_CHILD, rect, host != nullptr ? &host->window : nullptr,
                       m_bRadioPage ? 3030 : 0);
    m_pAnimate->ShowWindow(SW_HIDE);
  }
  ShowCtrl(kPositionText, SW_HIDE);
  ShowCtrl(kCountdownText, SW_HIDE);
  // A positioner step in the wizard cannot work without its lists, so activation is undone and
  // refused.
  if (!m_bRadioPage && m_pModel && m_pModel->IsMotor() && IsWizardStep() && !OpenWizardLists()) {
    Deactivated();
    return FALSE;
  }
  return TRUE;
}

void CSettingDvbsFreqScanPage::Deactivated() {
  // The worker and the engine's callback use the model: stop and join before it goes.
  EndScan();
  if (m_pAnimate) {
    // The window has to be destroyed before its C++ object goes away.
    if (m_pAnimate->GetSafeHwnd() != nullptr) m_pAnimate->DestroyWindow();
    m_pAnimate.reset();
  }
  m_pModel.reset();
  // Cleared so that the next travel saves the progress bar's range afresh instead of restoring an
  // old one.
  m_bTravelling = false;
  // The wizard step on the TV page also stops the device when it is left. This comes after
  // EndScan, so no worker is still tuning it.
  if (!m_bRadioPage && IsWizardStep()) OnPopupMenuCommand(zanti::ids::kMenuStopDevice);
  CFreqScanPage::Deactivated();
}

void CSettingDvbsFreqScanPage::OnSize(UINT type, int cx, int cy) {
  CFreqScanPage::OnSize(type, cx, cy);
  if (m_pAnimate && m_pAnimate->GetSafeHwnd() != nullptr) {
    CRect rect;
    // Scaled again from the layout rectangle each time, so rounding does not build up over
    // repeated resizing.
    ScaleRect(m_rcAnimate, rect);
    m_pAnimate->MoveWindow(&rect, TRUE);
  }
}

void CSettingDvbsFreqScanPage::OnScan() {
  if (!m_pModel) return;
  // Handed over at each start, because m_pFoundList may have been replaced since the model was
  // created, for example by OpenWizardLists.
  m_pModel->SetProgramInfos(m_pFoundList, false);
  m_pModel->OnScan();
}

void CSettingDvbsFreqScanPage::OnAllFreqScan() {
  if (!m_pModel) return;
  m_pModel->SetProgramInfos(m_pFoundList, false);
  m_pModel->OnAllFreqScan();
}

void CSettingDvbsFreqScanPage::OnStopAllFreqScan() {
  CFreqScanPage::OnStopAllFreqScan();
  if (m_pModel) m_pModel->StopScan();
}

// The result only says whether there is a model to take the position; the position itself is not
// checked here.
bool CSettingDvbsFreqScanPage::AddScanEntry(int position) {
  if (!m_pModel) return false;
  m_pModel->AddScanEntry(position);
  return true;
}

bool CSettingDvbsFreqScanPage::SetMotorPositions(ScanEntries& entries) {
  if (!m_pModel) return false;
  m_pModel->SetMotorPositions(entries);
  return true;
}

// Tells the user that no connection is set up and offers to open the connection page. Without
// resources the box still appears, with empty texts. The linker is needed only after a Yes.
void CSettingDvbsFreqScanPage::AskForConnection(int text) {
  const PageHost* host = Host();
  CResHolder* res = GetResHolder();
  if (host == nullptr) return;
  CString body, caption;
  if (res != nullptr) {
    res->LoadStrById(text, &body);
    res->LoadStrById(kQuestionCaption, &caption);
  }
  if (host->boxes.ShowMessageBox(body, caption, MB_YESNO | MB_ICONQUESTION, nullptr, FALSE) == IDYES && m_pLinker != nullptr)
    m_pLinker->ActivatePage(kConnectionPage, 0);
}

// Moves the wizard on from this page; outside a wizard step it does nothing. Forward, a positioner
// goes to the continue page with the current data, while other connections go on to the next list
// of wizard pages. Backward, the data returns to the previous page.
void CSettingDvbsFreqScanPage::LeaveWizardStep(bool forward) {
  if (m_pLinker == nullptr || !IsWizardStep()) return;
  m_WizardOut = m_Wizard;
  if (forward) {
    if (m_Wizard.connectType == kConnectMotor) {
      // Inserted only if it is not already next; otherwise each further pass through this step
      // would add another copy.
      if (m_pLinker->GetNextWizardPageId() != kContinuePage) m_pLinker->InsertWizardPage(kContinuePage);
      const CPageRecord sent(m_WizardOut);
      m_pLinker->ActivateNextWizardPage(&sent);
    } else {
      m_pLinker->ActivateNextWizardList(nullptr);
    }
  } else {
    if (IsSwitchConnectType(m_Wizard.connectType)) {
      CMorlConfigure* config = GetConfigure();
      const PageHost* host = Host();
      if (config != nullptr && host != nullptr) {
        if (auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName())) {
          DWORD saved = 0;
          // Going back from a switch input lowers the count of saved inputs by one, but not below
          // 1: 3 becomes 2, and 1 stays 1.
          if (config->GetTotalSwitchSaved(key, &saved) == ERROR_SUCCESS && saved > 1) config->SetTotalSwitchSaved(key, saved - 1);
        }
      }
    }
    const CPageRecord sent(m_WizardOut);
    m_pLinker->ActivatePreviousWizardPageWithData(&sent);
  }
}

BOOL CSettingDvbsFreqScanPage::OnBtnClicked(UINT id) {
  switch (id) {
    case kProgramScanButton:
    case kAllFreqScanButton:
      // Without a model the TV page asks for a connection and stops there; the radio page goes on
      // to the base handler.
      if (!m_pModel) {
        if (!m_bRadioPage) {
          AskForConnection(id == kProgramScanButton ? kNoModelScanText : kNoModelBlindText);
          return TRUE;
        }
      } else if (m_pModel->IsScanning() && (m_bRadioPage || id == kProgramScanButton)) {
        // The model is told to stop first, and the base handler then deals with the click as
        // usual. On the TV page the blind-scan button skips this; OnStopAllFreqScan has its own
        // call to stop the model.
        m_pModel->StopScan();
      }
      return CFreqScanPage::OnBtnClicked(id);
    case kImportButton:
      if (m_pLinker != nullptr) m_pLinker->ActivatePage(m_bRadioPage ? kRadioImportPage : kTvImportPage, 0);
      return TRUE;
    case zanti::ids::kWizardBack:
    case zanti::ids::kWizardNext:
      if (m_bRadioPage) return CFreqScanPage::OnBtnClicked(id);
      // Next has no target outside the wizard, so the click is swallowed before the scan or the
      // device is stopped.
      if (id == zanti::ids::kWizardNext && !IsWizardStep()) return TRUE;
      // The worker must have ended before the device is stopped, since it tunes that device, and
      // before the page is left.
      if (IsScanning()) EndScan();
      OnPopupMenuCommand(zanti::ids::kMenuStopDevice);
      LeaveWizardStep(id == zanti::ids::kWizardNext);
      return TRUE;
    default:
      return CFreqScanPage::OnBtnClicked(id);
  }
}

void CSettingDvbsFreqScanPage::OnScanFinished() {
  if (m_bRadioPage) return;
  // For a positioner step the satellite's file name is stored under the position. OpenWizardLists
  // finds it on the next visit and reopens the results instead of clearing them.
  if (m_pModel && m_pModel->IsMotor() && IsWizardStep()) {
    CMorlConfigure* config = GetConfigure();
    const PageHost* host = Host();
    if (config != nullptr && host != nullptr) {
      if (auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName())) {
        CString satellite;
        if (config->GetSatName(key, m_Wizard.position, satellite, 1) == ERROR_SUCCESS && !satellite.IsEmpty())
          config->SetMotorPos(key, m_Wizard.position, SatelliteFileOfPath(satellite));
      }
    }
  }
  if (m_pFoundList != nullptr) m_pFoundList->Save();
}

// Shows the dish travel that CMotorScan::SelectInput reports once a second. A wParam of 0x00040003
// means 3 of 4 seconds are left. Bit 16 of lParam marks arrival, and the low word is the position.
// The first travel message saves the progress bar, each one updates the countdown, and arrival
// puts everything back.
void CSettingDvbsFreqScanPage::OnPositionerTravel(WPARAM wParam, LPARAM lParam) {
  const PageHost* host = Host();
  const int remaining = static_cast<int>(wParam & 0xFFFF);
  const int total = static_cast<int>(wParam >> 16);
  const int position = static_cast<int>(lParam & 0xFFFF);
  const bool arrived = (lParam & 0x10000) != 0;
  CResHolder* res = GetResHolder();
  if (!arrived) {
    if (!m_bTravelling) {
      // The bar counts the travel's seconds, then returns to the scan's steps.
      m_bTravelling = true;
      if (m_pProgress) {
        // Saved on the first travel message only; a later one would save the travel's own range
        // and lose the scan's.
        m_pProgress->GetRange(m_nSavedMin, m_nSavedMax);
        m_nSavedPos = m_pProgress->GetPos();
        m_pProgress->SetRange(0, total);
        m_pProgress->SetPos(0);
      }
    }
    if (m_bRadioPage) {
      OnPopupMenuCommand(zanti::ids::kMenuStopDevice);
    } else if (host != nullptr) {
      // The video window is shrunk to nothing during the travel; arrival moves it back to its
      // scaled rectangle.
      if (CVideoWnd* view = host->views.GetCurrentVideoWindow()) view->MoveWindow(0, 0, 0, 0, TRUE);
    }
    StartMotorAnimation();
    ShowCtrl(kPositionText, SW_HIDE);
    CString text, line;
    if (res != nullptr) res->LoadStrById(kTravelText, &text);
    line.Format(L"%s....%d Secs", text.GetString(), remaining);
    SetLabelText(kCountdownText, line);
    ShowCtrl(kCountdownText, SW_SHOW);
    if (m_pProgress) m_pProgress->StepIt();
    return;
  }
  if (m_bRadioPage) {
    ShowVideoFrame(TRUE);
    if (host != nullptr) {
      CRect rect;
      ScaleRect(m_rcVideo, rect);
      // The radio page stopped the device during the travel, so the preview has to be started
      // again, not just moved back.
      host->tuning.StartPreview(&rect);
    }
  } else if (host != nullptr) {
    if (CVideoWnd* view = host->views.GetCurrentVideoWindow()) {
      CRect rect;
      ScaleRect(m_rcVideo, rect);
      view->MoveWindow(&rect, TRUE);
    }
  }
  StopMotorAnimation();
  if (CMorlConfigure* config = GetConfigure(); config != nullptr && host != nullptr) {
    if (auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName())) {
      CString path;
      // If the position has no satellite name or its file cannot be loaded, the label keeps its
      // earlier text and is still shown below.
      if (config->GetSatName(key, position, path, 1) == ERROR_SUCCESS && !path.IsEmpty()) {
        if (auto satellite = LoadSatelliteFile(path)) {
          CString text, line;
          if (res != nullptr) res->LoadStrById(kArrivedText, &text);
          // Position 3 with a satellite at 192 reads, after the resource text, "Pos 3 - [19.2E]"
          // and the name.
          line.Format(L"%sPos %d - [%03.1fE] %s", text.GetString(), position, satellite->m_nPosition / 10.0,
                      satellite->m_strName.GetString());
          SetLabelText(kPositionText, line);
        }
      }
    }
  }
  ShowCtrl(kPositionText, SW_SHOW);
  ShowCtrl(kCountdownText, SW_HIDE);
  // Restores the bar only if a travel was seen; without one there is no range saved for this
  // travel to put back.
  if (m_bTravelling && m_pProgress) {
    m_pProgress->SetRange(m_nSavedMin, m_nSavedMax);
    m_pProgress->SetPos(m_nSavedPos);
  }
  m_bTravelling = false;
}

// Travel messages end here. The end of a scan only hides the position label and then goes on to
// the base page, which still has to handle it.
BOOL CSettingDvbsFreqScanPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == zanti::msg::kPositionerTravel) {
    OnPositionerTravel(wParam, lParam);
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  if (message == zanti::msg::kScanFinished) ShowCtrl(kPositionText, SW_HIDE);
  return CFreqScanPage::PreWindowProc(message, wParam, lParam, result);
}

void CSettingDvbsFreqScanPage::PlayFoundProgram(int row) {
  // Nothing is played during a scan, as the scan is using the tuner. The row is checked too, since
  // it may not match an entry of the list.
  if (IsScanning() || m_pFoundList == nullptr || row < 0 || row >= m_pFoundList->GetCount()) return;
  BaseProgramInfo* program = m_pFoundList->GetAt(row);
  if (program->GetEnable() == 0) return;
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (host == nullptr || control == nullptr) return;
  const int state = host->views.GetCurrentDeviceState();
  // Playing would retune the device, so a running recording or time shift is kept and the user is
  // told that the device is busy.
  if (state == morl_codes::kRecord || state == morl_codes::kTimeShift) {
    CString text, caption;
    if (CResHolder* res = GetResHolder()) {
      res->LoadStrById(kBusyText, &text);
      res->LoadStrById(kBusyCaption, &caption);
    }
    host->boxes.ShowMessageBox(text, caption, MB_OK, nullptr, FALSE);
    return;
  }
  const BOOL radio = m_bRadio ? TRUE : FALSE;
  // The source is changed only if the device is not already previewing DVB-S in the same TV or
  // radio mode. Both sides are reduced to TRUE or FALSE, so the comparison does not depend on how
  // the mode is returned.
  if (state != morl_codes::kPreview || host->views.GetCurrentSourceKind() != kSourceDvbs ||
      (host->views.IsRadioMode() ? TRUE : FALSE) != radio)
    host->tuning.ChangeSource(&m_rcVideo, kSourceDvbs, 1, radio, TRUE);
  // The dish or switch must be set before tuning, or the tuner would look for the program on
  // whichever input was selected last.
  host->tuning.SendProgramDiseqc(program);
  // The program becomes the current one only if the control accepted it.
  if (control->SetProgram(host->views.GetCurrentDeviceId(), *program, TRUE, morl_codes::kPreview) == 1)
    host->tuning.SetCurrentProgramId(program->GetUid());
  if (m_pLinker != nullptr) m_pLinker->ActivatePage(kProgramInfoPage, 0);
}

void CSettingDvbsFreqScanPage::ToggleFoundProgram(int row) {
  if (IsScanning() || m_pFoundList == nullptr || row < 0 || row >= m_pFoundList->GetCount()) return;
  BaseProgramInfo* program = m_pFoundList->GetAt(row);
  // Any non-zero state counts as enabled and becomes 0. PlayFoundProgram then ignores the row
  // until it is checked again.
  const int kept = program->GetEnable() != 0 ? 0 : 1;
  program->SetEnable(kept);
  if (m_pResultList) m_pResultList->SetItemCheck(row, kept);
}
