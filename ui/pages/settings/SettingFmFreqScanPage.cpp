// SettingFmFreqScanPage.cpp: the FM band scan over the control layer and the country data.
#include "ui/pages/settings/SettingFmFreqScanPage.h"

#include <new>

#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "engine/core/Logger.h"
#include "engine/core/SourceKind.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/ProgramInfos.h"
#include "platform/base/Exception.h"
#include "platform/sys/Sync.h"
#include "platform/sys/Time.h"
#include "ui/controls/ProgList.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/settings/SettingRadioPages.h"

using ZANTITV::LOG::Logger;
using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ProgramInfos;

namespace {
// Scans the FM band and collects the stations found. CreateProgramInfos makes the list that
// receives them, then OnAllFreqScan looks up the country's band, hands it to the device and starts
// the scan. Each scan event passes through ProcFmScanMsg to the sweep, which acts on the page only
// through ScanPort. The toggle and play methods then work on rows of the same list.
constexpr LONG kStartScan = 1, kStopScan = 0;
constexpr LONG kMonoMode = 0x1, kStereoMode = 0x2;

// Fields are zero-padded to a fixed width, so a local time of 9:05:03 ends the line with 090503.
CString TimeLine(LPCWSTR head) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  CString line;
  line.Format(L"%s:%04d%02d%02d%02d%02d%02d", head, now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
              now.wSecond);
  return line;
}
}  // namespace

class CSettingFmFreqScanPage::ScanPort : public zanti::settings::FmScanPort {
 public:
  explicit ScanPort(CSettingFmFreqScanPage& page) : page_(page) {}
  void Post(UINT message, LPARAM lParam) override { PostMessage(page_.m_hFrameWnd, message, 0, lParam); }
  // The lock guards the list against the thread that runs the scan callback. With a list present,
  // release() hands the station over to it; with none, the station is freed when the parameter
  // goes out of scope.
  void Append(std::unique_ptr<BaseProgramInfo> station) override {
    CSingleLock lock(&page_.m_FoundLock, TRUE);
    if (page_.m_pFoundList != nullptr) page_.m_pFoundList->AddProgram(station.release());
  }
  void Log(const CString& line) override {
    if (page_.m_pLogger != nullptr) Logger::Info(page_.m_pLogger, L"%s", line.GetString());
  }
  void ReportOutOfMemory() override { CMemoryException().ReportError(); }

 private:
  CSettingFmFreqScanPage& page_;
};

CSettingFmFreqScanPage::CSettingFmFreqScanPage(int pageId, CPageLinker* linker)
    : CFreqScanPage(pageId, linker, SOURCE_FM_RADIO, true),
      m_pLogger(ZANTITV::LOG::GetLogger(L"CSettingFmFreqScanPage")),
      m_pPort(std::make_unique<ScanPort>(*this)) {}

CSettingFmFreqScanPage::~CSettingFmFreqScanPage() {
  EndScan();
  if (m_pLogger != nullptr) ZANTITV::LOG::ReleaseLogger(m_pLogger);
}

// The collector takes over the new list and m_pFoundList remains a plain pointer to it, so the
// page must not delete it. Without a collector or a configuration nothing is created.
BOOL CSettingFmFreqScanPage::CreateProgramInfos(const CString& fileName) {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  ZANTITV::PROGRAM::ProgramCollector* collector = host != nullptr ? host->tuning.GetProgramCollector() : nullptr;
  if (collector == nullptr || config == nullptr) return FALSE;
  try {
    auto list = std::make_unique<ProgramInfos>(fileName);
    list->SetUser(config->GetUserName());
    list->SetType(L"analog");
    list->SetSubtype(L"fm");
    list->Save();
    m_pFoundList = list.get();
    collector->AddProgramInfos(list.release());
  } catch (const std::bad_alloc&) {
    CMemoryException().ReportError();
    return FALSE;
  }
  return TRUE;
}

void CSettingFmFreqScanPage::OnAllFreqScan() {
  CMorlControl* control = GetControl();
  const PageHost* host = Host();
  if (control == nullptr || host == nullptr) return;
  CString line;
  line.Format(L"Country:%d", control->GetStateCountry(m_nDeviceId));
  m_pPort->Log(line);
  m_pPort->Log(L"TV Source:FM");
  m_pPort->Log(L"Scan mode:All Freq scan");
  m_pPort->Log(TimeLine(L"Start Time"));
  ZANTITV::PROGRAM::ProgramCollector* collector = host->tuning.GetProgramCollector();
  // Without a collector the band is handed over as 0 to 0. The band is looked up by
  // m_nCountryCode, while the country logged above is the one the control layer reports for the
  // device.
  m_nBandLow = collector != nullptr ? collector->GetCountryAudioMin(m_nCountryCode) : 0;
  m_nBandHigh = collector != nullptr ? collector->GetCountryAudioMax(m_nCountryCode) : 0;
  control->SetFMScanRange(m_nDeviceId, &m_nBandLow, &m_nBandHigh);
  // The call returns when the scan is over, which is why the end time can be logged straight after
  // it. The page travels along as the callback's context.
  control->AutoScan(m_nDeviceId, &ProcFmScanMsg, kStartScan, this);
  m_pPort->Log(TimeLine(L"End Time"));
}

// Static because the engine takes a plain function pointer. The context must be the exact pointer
// type passed to AutoScan, since a cast from void* adjusts nothing.
void CSettingFmFreqScanPage::ProcFmScanMsg(LONG event, LONG value, LONG audio, void* context) {
  auto* page = static_cast<CSettingFmFreqScanPage*>(context);
  if (page != nullptr) page->m_Sweep.OnEvent(*page->m_pPort, event, value, audio);
}

void CSettingFmFreqScanPage::OnStopAllFreqScan() {
  CFreqScanPage::OnStopAllFreqScan();
  if (CMorlControl* control = GetControl()) control->AutoScan(m_nDeviceId, nullptr, kStopScan, nullptr);
}

void CSettingFmFreqScanPage::ToggleFoundProgram(int row) {
  // No lock is taken here, so the scanning test is what keeps this apart from stations being
  // appended.
  if (IsScanning() || m_pFoundList == nullptr || row < 0 || row >= m_pFoundList->GetCount()) return;
  BaseProgramInfo* station = m_pFoundList->GetAt(row);
  const int enabled = station->GetEnable() != 0 ? 0 : 1;
  station->SetEnable(enabled);
  if (m_pResultList) m_pResultList->SetItemCheck(row, enabled);
}

void CSettingFmFreqScanPage::PlayFoundProgram(int row) {
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (host == nullptr || control == nullptr || m_pFoundList == nullptr || row < 0 || row >= m_pFoundList->GetCount())
    return;
  LONG modes = 0;
  if (!control->GetHardwareSupportedTVAudioModes(host->views.GetCurrentDeviceId(), &modes)) return;
  // Both bits are required: modes 0x3 goes on, 0x1 alone returns without opening the page.
  if ((modes & kMonoMode) == 0 || (modes & kStereoMode) == 0) return;
  if (!GetLinker()->ActivatePage(kAudioModePage, 0)) return;
  // The active page is the audio mode page only after the activation succeeded. The station is set
  // before the load, which works on it.
  if (auto* page = dynamic_cast<CSettingFmAuModePage*>(GetLinker()->GetActivePage())) {
    page->SetProgram(m_pFoundList, row);
    page->LoadProgramAudioMode();
  }
}
