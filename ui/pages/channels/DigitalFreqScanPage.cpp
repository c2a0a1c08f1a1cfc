// DigitalFreqScanPage.cpp: the digital scan pages' port, companion list and row actions.
#include "ui/pages/channels/DigitalFreqScanPage.h"

#include <new>
#include <stdexcept>

// Environment.h names GetUserName as a macro: first, so the configuration's member is named alike.
#include "platform/sys/Environment.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "engine/core/Logger.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/ProgramInfos.h"
#include "platform/base/Exception.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Sync.h"
#include "ui/controls/ProgList.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"

using ZANTITV::LOG::Logger;
using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ChannelPlanEntry;
using ZANTITV::PROGRAM::ProgramInfos;

namespace {
// PlayFoundProgram loads these two strings for the box it shows while the device records or
// time-shifts.
constexpr int kBusyText = 1022, kBusyCaption = 101;
constexpr DWORD kStopSliceMs = 100;  // how soon a wait sees the stop flag

// Sorted by uid, then numbered 1, 2, 3 ... in list order.
void SortAndRenumber(ProgramInfos& list) {
  // The sort has to come first, because the loop writes uids by position: uids 9, 2, 5 are put in
  // the order 2, 5, 9 and then become 1, 2, 3.
  list.SortByUid();
  for (int i = 0; i < list.GetCount(); ++i) list.GetAt(i)->SetUid(i + 1);
}
}  // namespace

// Joins the scan code to the device and the page's lists. Restart empties the two vectors and
// copies aside the records to keep, Append files each found service, and Finish moves both vectors
// into the lists. Calls to the device go through Control.
class CDigitalFreqScanPage::ScanPort : public zanti::channels::DtvScanPort {
 public:
  explicit ScanPort(CDigitalFreqScanPage& page) : page_(page) {}

  BOOL Tune(const BaseProgramInfo& program) override {
    // A result of 1 counts as tuned; other values, nonzero ones included, come back as FALSE.
    return Control([&](CMorlControl& c) { return c.SetProgram(page_.m_nDeviceId, program, FALSE, morl_codes::kPreview) == 1; });
  }
  BOOL GetSignalPresent(LONG* present) override {
    // The engine call fills three values; the scan asks just for the first, so these two are
    // dropped.
    LONG second = 0, lock = 0;
    return Control([&](CMorlControl& c) { return c.GetSignalPresent(page_.m_nDeviceId, present, &second, &lock) != 0; });
  }
  BOOL CheckParsing(LONG* done, LONG* count) override {
    return Control([&](CMorlControl& c) { return c.CheckProgramParsingOK(page_.m_nDeviceId, done, count) != 0; });
  }
  BOOL ReadService(LONG index, BaseProgramInfo* program) override {
    return Control([&](CMorlControl& c) { return c.GetCurrentProgram(page_.m_nDeviceId, index, program) != 0; });
  }
  bool StopRequested() override { return page_.m_bStopScan.load(); }
  bool Wait(DWORD ms) override {
    // Wait(250) sleeps 100, 100 and 50 ms and looks at the stop flag before each slice. Wait(0)
    // skips the loop and just reports the flag.
    for (DWORD waited = 0; waited < ms; waited += kStopSliceMs) {
      if (page_.m_bStopScan.load()) return false;
      Sleep(std::min(kStopSliceMs, ms - waited));
    }
    return !page_.m_bStopScan.load();
  }
  ULONGLONG SteadyMs() override { return GetTickCount64(); }
  // Posting queues the message and returns, so the worker does not wait for the window's thread to
  // handle it.
  void Post(UINT message, LPARAM lParam) override { PostMessage(page_.m_hFrameWnd, message, 0, lParam); }
  void Log(const CString& line) override {
    // The line goes in as an argument of "%s", so a percent sign in a service name is not read as
    // a format.
    if (page_.m_pLogger != nullptr) Logger::Info(page_.m_pLogger, L"%s", line.GetString());
  }
  void Trace(const CString& line) override { OutputDebugStringW(line.GetString()); }
  void Append(std::unique_ptr<BaseProgramInfo> program, bool radio) override {
    // A service of the page's own kind enters the main list at once; on a radio page a TV service
    // is staged instead.
    if (radio == page_.m_bRadio) {
      // The release sits behind the null check, so with no list the unique_ptr still owns the
      // record and frees it.
      CSingleLock lock(&page_.m_FoundLock, TRUE);
      if (page_.m_pFoundList != nullptr) page_.m_pFoundList->AddProgram(program.release());
    } else {
      staged_.push_back(std::move(program));  // the companion list changes only at the end
    }
  }
  // The main list keeps what was found and regains the kept records, while the companion's content
  // is replaced as a whole. saveCompanion concerns the companion alone; the main list is not saved
  // here.
  void Finish(bool saveCompanion) override {
    CSingleLock lock(&page_.m_FoundLock, TRUE);
    if (page_.m_pFoundList != nullptr) {
      // The kept records go back before the sort, so they take their place by uid among the new
      // ones and are renumbered with them.
      for (auto& program : kept_) page_.m_pFoundList->AddProgram(program.release());
      SortAndRenumber(*page_.m_pFoundList);
    }
    // Drops the emptied pointers, or the copies themselves when there was no main list to take
    // them.
    kept_.clear();
    ProgramInfos* companion = page_.m_pCompanion;
    // Without a companion the staged services of the other kind are discarded.
    if (companion == nullptr) {
      staged_.clear();
      return;
    }
    companion->RemoveAll();
    for (auto& program : staged_) companion->AddProgram(program.release());
    staged_.clear();
    SortAndRenumber(*companion);
    if (saveCompanion) companion->Save();
  }
  // A new scan: what the page keeps of the main list through it is copied aside.
  void Restart() {
    // Anything a scan left behind without reaching Finish would otherwise end up in this scan's
    // lists.
    staged_.clear();
    kept_.clear();
    CSingleLock lock(&page_.m_FoundLock, TRUE);
    if (page_.m_pFoundList == nullptr) return;
    for (int i = 0; i < page_.m_pFoundList->GetCount(); ++i) {
      // A copy is kept rather than the list's pointer, so kept_ does not depend on the list's own
      // record staying alive.
      const BaseProgramInfo* program = page_.m_pFoundList->GetAt(i);
      if (!page_.KeepsThroughScan(*program)) continue;
      kept_.push_back(std::make_unique<BaseProgramInfo>());
      BaseProgramInfo::CopyTo(*program, *kept_.back());
    }
  }

 private:
  template <typename Call>
  BOOL Control(Call call) {
    // The control is fetched anew for each call, and a missing one reads as a failed call, so the
    // methods above need no null check.
    CMorlControl* control = page_.GetControl();
    return control != nullptr && call(*control) ? TRUE : FALSE;
  }
  CDigitalFreqScanPage& page_;
  std::vector<std::unique_ptr<BaseProgramInfo>> staged_;  // worker only
  std::vector<std::unique_ptr<BaseProgramInfo>> kept_;    // worker only
};

// The port receives *this while the page is still being built; that works because its constructor
// just stores the reference.
CDigitalFreqScanPage::CDigitalFreqScanPage(int pageId, CPageLinker* linker, int sourceKind, bool radio,
                                           LPCWSTR loggerName)
    : CFreqScanPage(pageId, linker, sourceKind, radio),
      m_pLogger(ZANTITV::LOG::GetLogger(loggerName)),
      m_pPort(std::make_unique<ScanPort>(*this)) {}

CDigitalFreqScanPage::~CDigitalFreqScanPage() {
  // The scan is ended before the logger is released, since the port's Log writes through
  // m_pLogger.
  EndScan();
  if (m_pLogger != nullptr) ZANTITV::LOG::ReleaseLogger(m_pLogger);
}

zanti::channels::DtvScanPort& CDigitalFreqScanPage::Port() { return *m_pPort; }

zanti::channels::DtvScanSetup CDigitalFreqScanPage::Setup() const {
  zanti::channels::DtvScanSetup setup;
  CMorlControl* control = GetControl();
  setup.stateCountry = control != nullptr ? control->GetStateCountry(m_nDeviceId) : 0;
  setup.radio = m_bRadio;
  return setup;
}

ZANTITV::PROGRAM::ProgramCollector* CDigitalFreqScanPage::Collector() const {
  const PageHost* host = Host();
  return host != nullptr ? host->tuning.GetProgramCollector() : nullptr;
}

std::vector<ChannelPlanEntry> CDigitalFreqScanPage::CountryPlan(int planKind, int subKind) const {
  ZANTITV::PROGRAM::ProgramCollector* collector = Collector();
  // Throws the same type as a country without data, so the one catch in PrepareScan covers both
  // cases.
  if (collector == nullptr) throw std::invalid_argument("no programme collector");
  return collector->GetContryChannels(m_nCountryCode, planKind, subKind, -1, -1);
}

BOOL CDigitalFreqScanPage::PrepareScan(bool allFrequencies) {
  try {
    // Loading comes before Restart and the companion lookup because it can throw, and at this
    // point neither has been touched.
    m_Plan = LoadPlan(allFrequencies);
  } catch (const std::invalid_argument&) {
    m_Plan.clear();
    m_bStopScan = false;
    return FALSE;
  }
  if (m_Plan.empty()) return FALSE;  // nothing to scan: the lists stay as they are
  m_pPort->Restart();
  // Looked up for each scan, so the pointer follows the device that is current now; null makes
  // Finish drop the staged services.
  m_pCompanion = HasCompanion() ? FindOrMakeCompanion() : nullptr;
  return TRUE;
}

void CDigitalFreqScanPage::OnScanFinished() {
  if (!m_pResultList) return;
  // Playing and ticking use the row number as the list index. After the sort the old rows no
  // longer match, so they are removed before the list is appended again.
  m_pResultList->DeleteAllItems();
  AppendFoundPrograms();
}

ProgramInfos* CDigitalFreqScanPage::FindOrMakeCompanion() {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  ZANTITV::PROGRAM::ProgramCollector* collector = Collector();
  if (host == nullptr || config == nullptr || collector == nullptr) return nullptr;
  CString path;
  {
    auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
    if (key == nullptr) return nullptr;
    // The last argument picks the sub-list, 0 for TV and 1 for radio. The companion is the
    // opposite kind, so a TV page asks for 1 and a radio page for 0.
    config->GetProgramInfoFileName(key, m_nSourceKind, path, m_bRadio ? 0 : 1);
  }
  try {
    return collector->FindProgramInfos(path);
  } catch (const std::exception&) {
    // not registered yet: made below
  }
  try {
    auto list = std::make_unique<ProgramInfos>(path);
    list->SetUser(config->GetUserName());
    list->SetType(L"digital");
    const CString subtype = CompanionSubtype();
    if (!subtype.IsEmpty()) list->SetSubtype(subtype);
    list->Save();
    // The pointer is read before release() empties the unique_ptr; up to that point an exception
    // frees the half-built list.
    ProgramInfos* made = list.get();
    collector->AddProgramInfos(list.release());
    return made;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Makes and registers the page's main list as FindOrMakeCompanion does the other one, but with
// MainSubtype, and it reports lack of memory to the user.
BOOL CDigitalFreqScanPage::CreateProgramInfos(const CString& fileName) {
  CMorlConfigure* config = GetConfigure();
  ZANTITV::PROGRAM::ProgramCollector* collector = Collector();
  if (collector == nullptr || config == nullptr) return FALSE;
  try {
    auto list = std::make_unique<ProgramInfos>(fileName);
    list->SetUser(config->GetUserName());
    list->SetType(L"digital");
    const CString subtype = MainSubtype();
    if (!subtype.IsEmpty()) list->SetSubtype(subtype);
    list->Save();
    m_pFoundList = list.get();
    collector->AddProgramInfos(list.release());
  } catch (const std::bad_alloc&) {
    CMemoryException().ReportError();
    return FALSE;
  }
  return TRUE;
}

void CDigitalFreqScanPage::PlayFoundProgram(int row) {
  // During a scan the worker adds to the list and finally reorders it, so a row number would not
  // reliably name one record.
  if (!CanPlay() || IsScanning() || m_pFoundList == nullptr || row < 0 || row >= m_pFoundList->GetCount()) return;
  BaseProgramInfo* program = m_pFoundList->GetAt(row);
  if (program->GetEnable() == 0) return;
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (host == nullptr || control == nullptr) return;
  const int state = host->views.GetCurrentDeviceState();
  // A device that records or time-shifts is not retuned; the user gets a box instead, with empty
  // texts if there is no resource holder.
  if (state == morl_codes::kRecord || state == morl_codes::kTimeShift) {
    CString text, caption;
    if (CResHolder* res = GetResHolder()) {
      res->LoadStrById(kBusyText, &text);
      res->LoadStrById(kBusyCaption, &caption);
    }
    host->boxes.ShowMessageBox(text, caption, MB_OK, nullptr, FALSE);
    return;
  }
  // The source is changed just when the device is not in preview or shows another kind or the
  // other of TV and radio. The "!= 0" turns the mode into a bool that can be compared with
  // m_bRadio.
  if (state != morl_codes::kPreview || host->views.GetCurrentSourceKind() != m_nSourceKind ||
      (host->views.IsRadioMode() != 0) != m_bRadio)
    host->tuning.ChangeSource(&m_rcVideo, m_nSourceKind, 1, m_bRadio ? TRUE : FALSE, TRUE);
  // The current programme id moves on only after a successful tune, so a failed one leaves the
  // previous id in place.
  if (control->SetProgram(host->views.GetCurrentDeviceId(), *program, TRUE, morl_codes::kPreview) == 1)
    host->tuning.SetCurrentProgramId(program->GetUid());
  if (m_pLinker != nullptr) m_pLinker->ActivatePage(kPropertiesPage, 0);
}

void CDigitalFreqScanPage::OnFoundProgramIndex(int) {}

void CDigitalFreqScanPage::ToggleFoundProgram(int row) {
  if (IsScanning() || m_pFoundList == nullptr || row < 0 || row >= m_pFoundList->GetCount()) return;
  BaseProgramInfo* program = m_pFoundList->GetAt(row);
  // Any nonzero state becomes 0 and 0 becomes 1; the same value goes to the record and the row's
  // check mark, which keeps them in step. Nothing is saved here.
  const int kept = program->GetEnable() != 0 ? 0 : 1;
  program->SetEnable(kept);
  if (m_pResultList) m_pResultList->SetItemCheck(row, kept);
}
