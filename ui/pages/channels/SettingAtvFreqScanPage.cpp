// SettingAtvFreqScanPage.cpp: the analog channel scan page over the control layer, the country
// data of the programme collector and the base's found list.
#include "ui/pages/channels/SettingAtvFreqScanPage.h"

#include <new>

#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "engine/core/CardInfo.h"
#include "engine/core/InfoTracker.h"
#include "engine/core/Logger.h"
#include "engine/core/SourceKind.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/ProgramInfos.h"
#include "platform/base/Exception.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Sync.h"
#include "platform/sys/Thread.h"
#include "ui/controls/ProgList.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

using ZANTITV::LOG::Logger;
using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ChannelPlanEntry;
using ZANTITV::PROGRAM::ProgramInfos;

namespace {
// How long one Settle call blocks its thread. Settle sleeps without looking at the stop flag, so a
// stop asked for during the pause is seen up to this much later.
constexpr DWORD kSettleMs = 100;
constexpr int kAnyRegion = -1;
// The start value goes to AutoScan with the callback and the page, the stop value with null for
// both.
constexpr LONG kStartSweep = 1, kStopSweep = 0;
constexpr LONG kTunerInputNumber = 1;
}  // namespace

// The page's device, country data, stop flag, frame window and found list, as the scans use them.
class CSettingAtvFreqScanPage::ScanPort : public zanti::channels::AtvScanPort {
 public:
  // Stores the reference and nothing else, so it can be built while the page is still under
  // construction. Device and country are read from the page at the time of a call, not copied
  // here.
  explicit ScanPort(CSettingAtvFreqScanPage& page) : page_(page) {}

  BOOL SetTunerInputType(LONG type) override { return Control([&](CMorlControl& c) { return c.SetTunerInputType(Device(), type, kTunerInputNumber); }); }
  BOOL SetTunerTVFormat(int format) override { return Control([&](CMorlControl& c) { return c.SetTunerTVFormat(Device(), format); }); }
  BOOL TuneChannel(LONG channel) override { return Control([&](CMorlControl& c) { return c.SetInChannel(Device(), channel); }); }
  // Shares SetInChannel with TuneChannel. The argument type tells the two apart, LONG for a
  // channel and DWORD for a frequency in kHz, so neither parameter type may be changed casually.
  BOOL TuneFrequency(DWORD khz) override { return Control([&](CMorlControl& c) { return c.SetInChannel(Device(), khz); }); }
  BOOL GetCurrentFrequency(LONG* khz) override { return Control([&](CMorlControl& c) { return c.GetCurrentFrequency(Device(), khz); }); }
  BOOL GetSignalPresent(LONG* present) override {
    // The engine call fills three values. These two are taken in locals and dropped, because the
    // scan port hands on the presence value alone.
    LONG second = 0, lock = 0;
    return Control([&](CMorlControl& c) { return c.GetSignalPresent(Device(), present, &second, &lock); });
  }
  BOOL GetDetectTVFormat(LONG* format) override { return Control([&](CMorlControl& c) { return c.GetDetectTVFormat(Device(), format); }); }
  BOOL GetTunerTVFormat(LONG* format) override { return Control([&](CMorlControl& c) { return c.GetTunerTVFormat(Device(), format); }); }

  std::vector<CString> TvOuts() override {
    ZANTITV::PROGRAM::ProgramCollector* collector = Collector();
    return collector != nullptr ? collector->GetCountryTvOuts(page_.m_nCountryCode) : std::vector<CString>{};
  }
  // A missing collector throws here, while TvOuts answers it with an empty list. A caller that
  // wants to go on without a plan has to catch std::invalid_argument.
  std::vector<ChannelPlanEntry> Plan(int signalKind, int family) override {
    ZANTITV::PROGRAM::ProgramCollector* collector = Collector();
    if (collector == nullptr) throw std::invalid_argument("no programme collector");
    return collector->GetContryChannels(page_.m_nCountryCode, SOURCE_ANALOG_TV, signalKind, kAnyRegion, family);
  }

  bool StopRequested() override { return page_.m_bStopScan.load(); }
  void ClearStop() override { page_.m_bStopScan = false; }
  void Settle() override { Sleep(kSettleMs); }
  // Posting returns without waiting for the window to handle the message, so the scan thread does
  // not block on the user-interface thread. Whatever lParam refers to must therefore still be
  // valid when the message is handled later.
  void Post(UINT message, LPARAM lParam) override { PostMessage(page_.m_hFrameWnd, message, 0, lParam); }
  // The line goes in as an argument of a fixed format, so a percent sign inside a channel name or
  // message is printed and not read as a format code.
  void Log(const CString& line) override { Logger::Info(page_.m_pLogger, L"%s", line.GetString()); }
  void ReportOutOfMemory() override { CMemoryException().ReportError(); }

  // Ownership passes to the found list. Without a list, release is not reached and the unique_ptr
  // deletes the programme on return.
  void Append(std::unique_ptr<BaseProgramInfo> program) override {
    CSingleLock lock(&page_.m_FoundLock, TRUE);
    if (page_.m_pFoundList != nullptr) page_.m_pFoundList->AddProgram(program.release());
  }
  // The index is checked under the same lock as the access, so the list cannot shrink between the
  // two for code that also takes the lock. An index outside the list is ignored.
  void SetFrequencyAt(int index, int khz) override {
    CSingleLock lock(&page_.m_FoundLock, TRUE);
    if (page_.m_pFoundList != nullptr && index >= 0 && index < page_.m_pFoundList->GetCount())
      page_.m_pFoundList->GetAt(index)->SetFrequency(khz);
  }
  void StoreLastChannel(int uid) override {
    const PageHost* host = page_.Host();
    CMorlConfigure* config = page_.GetConfigure();
    if (host == nullptr || config == nullptr) return;
    auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
    if (key == nullptr) return;
    const CVideoWnd* view = host->views.GetCurrentVideoWindow();
    // The view's own source kind has priority, and the page's kind serves when no video window
    // exists. The channel is stored per kind, so a wrong kind would overwrite another source's
    // last channel.
    const int kind = view != nullptr ? view->m_nSourceKind : page_.m_nSourceKind;
    config->SetSourceCh(key, kind, static_cast<DWORD>(uid), host->views.IsRadioMode());
  }

 private:
  int Device() const { return page_.m_nDeviceId; }
  // Fetches the control layer anew for each call and turns any non-zero result into TRUE. Without
  // a control layer the call is skipped and gives FALSE, leaving the caller's output variables as
  // they were.
  template <typename Call>
  BOOL Control(Call call) {
    CMorlControl* control = page_.GetControl();
    return control != nullptr && call(*control) ? TRUE : FALSE;
  }
  ZANTITV::PROGRAM::ProgramCollector* Collector() const {
    const PageHost* host = page_.Host();
    return host != nullptr ? host->tuning.GetProgramCollector() : nullptr;
  }
  CSettingAtvFreqScanPage& page_;
};

CSettingAtvFreqScanPage::CSettingAtvFreqScanPage(int pageId, CPageLinker* linker)
    : CFreqScanPage(pageId, linker, SOURCE_ANALOG_TV, false),
      m_pLogger(ZANTITV::LOG::GetLogger(L"CSettingAtvFreqScanPage")),
      m_pPort(std::make_unique<ScanPort>(*this)) {}

// The body runs before the members are destroyed, so the scan has ended while the port and the
// logger still exist. Releasing the logger first would leave a running scan with a dead pointer.
CSettingAtvFreqScanPage::~CSettingAtvFreqScanPage() {
  EndScan();
  if (m_pLogger != nullptr) ZANTITV::LOG::ReleaseLogger(m_pLogger);
}

// The type is reset before the read, so a missing host, key or value gives 0 and not the type of
// the device shown before. CreateProgramInfos files 0 as air.
BOOL CSettingAtvFreqScanPage::Activated() {
  m_nAnalogSourceType = 0;
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host != nullptr && config != nullptr) {
    if (auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName())) {
      DWORD type = 0;
      if (config->GetAnalogSourceType(key, &type) == ERROR_SUCCESS) m_nAnalogSourceType = static_cast<int>(type);
    }
  }
  return CFreqScanPage::Activated();
}

// Tests whether the tuner can receive the country's first listed standard; later entries are not
// tried. Both sides are bit masks: with tuner formats 0x3, a first standard of 0x1 passes and one
// of 0x4 gives 0 and so FALSE.
BOOL CSettingAtvFreqScanPage::HasChannelPlan() {
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  ZANTITV::PROGRAM::ProgramCollector* collector = host != nullptr ? host->tuning.GetProgramCollector() : nullptr;
  if (collector == nullptr || control == nullptr) return FALSE;
  const std::vector<CString> tvOuts = collector->GetCountryTvOuts(m_nCountryCode);
  if (tvOuts.empty()) return FALSE;
  CardInfo info;
  if (control->GetCardInfo(host->views.GetCurrentDeviceId(), &info, TRUE) != 1) return FALSE;
  return (static_cast<DWORD>(info.GetTunerAvailableTVFormats()) & VideoStandardFromName(tvOuts.front())) != 0 ? TRUE
                                                                                                             : FALSE;
}

// Builds and saves an empty list for the scan to fill, then hands it to the collector.
// m_pFoundList is a borrowed pointer to the same object and is taken before release gives up
// ownership.
BOOL CSettingAtvFreqScanPage::CreateProgramInfos(const CString& fileName) {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  ZANTITV::PROGRAM::ProgramCollector* collector = host != nullptr ? host->tuning.GetProgramCollector() : nullptr;
  if (collector == nullptr || config == nullptr) return FALSE;
  try {
    auto list = std::make_unique<ProgramInfos>(fileName);
    list->SetUser(config->GetUserName());
    list->SetType(L"analog");
    // Every non-zero source type is filed as cable, so the cable variants are not told apart in
    // the list's subtype.
    list->SetSubtype(m_nAnalogSourceType == 0 ? L"air" : L"cable");
    list->Save();
    m_pFoundList = list.get();
    collector->AddProgramInfos(list.release());
  } catch (const std::bad_alloc&) {
    CMemoryException().ReportError();
    return FALSE;
  }
  return TRUE;
}

// Collects what the scan needs into one setup before it starts, so changes to the page's source
// type or country during the scan do not alter it. The country chosen on the page and the one the
// device reports are passed separately.
void CSettingAtvFreqScanPage::OnScan() {
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (host == nullptr || control == nullptr) {
    // The scan, which can clear the flag through the port, is not run on this path, so a stop
    // request is cleared here.
    m_bStopScan = false;
    return;
  }
  zanti::channels::AtvScanSetup setup;
  setup.analogSourceType = m_nAnalogSourceType;
  setup.countryCode = m_nCountryCode;
  setup.stateCountry = control->GetStateCountry(m_nDeviceId);
  setup.cablePlans = host->tuning.HasCableChannelPlans(m_nDeviceId);
  zanti::channels::RunAtvProgramScan(*m_pPort, setup);
}

// The two time entries enclose the AutoScan call, and they are logged even when there is no
// control layer; the country is then logged as 0.
void CSettingAtvFreqScanPage::OnAllFreqScan() {
  CMorlControl* control = GetControl();
  const int country = control != nullptr ? control->GetStateCountry(m_nDeviceId) : 0;
  zanti::channels::LogAtvScanStart(*m_pPort, country, true);
  m_pPort->Log(L"Signal Type:N/A");
  m_pPort->Log(L"Total channel:N/A");
  zanti::channels::LogAtvScanTime(*m_pPort, true);
  if (control != nullptr) control->AutoScan(m_nDeviceId, &AllFreqScanCallback, kStartSweep, this);
  zanti::channels::LogAtvScanTime(*m_pPort, false);
}

// The engine takes a plain function, so the page travels as the context pointer. The sweep's state
// is a member of the page and lasts from one report to the next; the page must outlive the sweep.
void CSettingAtvFreqScanPage::AllFreqScanCallback(LONG event, LONG value, LONG, void* context) {
  auto* page = static_cast<CSettingAtvFreqScanPage*>(context);
  if (page != nullptr) page->m_Sweep.OnEvent(*page->m_pPort, event, value);
}

void CSettingAtvFreqScanPage::OnStopAllFreqScan() {
  CFreqScanPage::OnStopAllFreqScan();
  if (CMorlControl* control = GetControl()) control->AutoScan(m_nDeviceId, nullptr, kStopSweep, nullptr);
}

void CSettingAtvFreqScanPage::PlayFoundProgram(int row) { PlayIntoPropertiesPage(row, kPropertiesPage); }

void CSettingAtvFreqScanPage::OnFoundProgramIndex(int) {}

// Takes no lock on the found list and relies on the refusal during a scan, when the scan thread
// may be adding entries. The list is changed first, then the tick is drawn from the same value: an
// enabled programme goes to 0, a disabled one to 1.
void CSettingAtvFreqScanPage::ToggleFoundProgram(int row) {
  if (IsScanning() || m_pFoundList == nullptr || row < 0 || row >= m_pFoundList->GetCount()) return;
  BaseProgramInfo* program = m_pFoundList->GetAt(row);
  const int kept = program->GetEnable() != 0 ? 0 : 1;
  program->SetEnable(kept);
  if (m_pResultList) m_pResultList->SetItemCheck(row, kept);
}
