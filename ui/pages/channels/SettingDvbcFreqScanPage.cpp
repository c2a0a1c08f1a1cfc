// SettingDvbcFreqScanPage.cpp: the DVB-C scan page: programme, grid and blind scans.
#include "ui/pages/channels/SettingDvbcFreqScanPage.h"

#include <stdexcept>

// Environment.h names GetUserName as a macro: first, so the configuration's member is named alike.
#include "platform/sys/Environment.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "engine/core/AppMessages.h"
#include "engine/program/ProgramCollector.h"
#include "outside/engine/boundary/PointerSlot.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/Clock.h"
#include "ui/pages/channels/SettingDvbcScanSettingPage.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"

namespace {
constexpr int kNoRegionText = 1068, kBlindFailedText = 1069;
constexpr DWORD kDoneWaitMs = 100;
constexpr LONG kStart = 1, kStop = 0, kRateStep = 1000;
}  // namespace

CSettingDvbcFreqScanPage::CSettingDvbcFreqScanPage(int pageId, CPageLinker* linker, int sourceKind, bool radio)
    : CDigitalFreqScanPage(pageId, linker, sourceKind, radio, L"CSettingDvbcFreqScanPage") {
  m_Sink.page = this;
  m_Sink.scan = std::make_unique<zanti::channels::DvbcBlindScan>(radio);
}

CSettingDvbcFreqScanPage::~CSettingDvbcFreqScanPage() { EndScan(); }

void CSettingDvbcFreqScanPage::Deactivated() {
  m_DvbcInfo.valid = 0;
  CDigitalFreqScanPage::Deactivated();
}

int CSettingDvbcFreqScanPage::CheckRegionAndProvider() {
  m_DvbcInfo.valid = 0;
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host != nullptr && config != nullptr) {
    if (auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName())) {
      config->GetDvbcRegion(key, m_strRegion);
      config->GetDvbcProvider(key, m_strProvider);
    }
  }
  if (!m_strRegion.IsEmpty() || !m_strProvider.IsEmpty()) return 1;
  if (host == nullptr) return 0;
  CString text;
  if (CResHolder* res = GetResHolder()) res->LoadStrById(kNoRegionText, &text);
  if (host->boxes.ShowMessageBox(text, L"ZantiQuorvane", MB_YESNO | MB_ICONINFORMATION, nullptr, FALSE) == IDYES)
    host->window.PostMessage(zanti::msg::kShowPage, kSignalPage, 0);
  return 0;
}

BOOL CSettingDvbcFreqScanPage::OnBtnClicked(UINT id) {
  if (id == kProgramScanButton && !IsScanning()) {
    if (CheckRegionAndProvider() == 0) return FALSE;
  } else if (id == kAllFreqScanButton && !IsScanning() && m_DvbcInfo.valid == 0) {
    if (m_pLinker == nullptr) return TRUE;
    BOOL opened = FALSE;
    if (!IsWizardStep()) {
      opened = m_pLinker->ActivatePage(kSettingsPage, 0);
    } else {
      if (m_pLinker->GetNextWizardPageId() != kSettingsPage) m_pLinker->InsertWizardPage(kSettingsPage);
      opened = m_pLinker->ActivateNextWizardPage(nullptr);
    }
    if (opened) {
      if (auto* settings = dynamic_cast<CSettingDVBCFreqScanSettingPage*>(m_pLinker->GetActivePage()))
        settings->SetDvbcInfo(&m_DvbcInfo);
    }
    return TRUE;
  }
  return CDigitalFreqScanPage::OnBtnClicked(id);
}

std::vector<ZANTITV::PROGRAM::ChannelPlanEntry> CSettingDvbcFreqScanPage::LoadPlan(bool allFrequencies) {
  std::vector<ZANTITV::PROGRAM::ChannelPlanEntry> plan;
  m_DvbcPlan.clear();
  if (allFrequencies) {
    m_RunInfo = m_DvbcInfo;
    if (m_RunInfo.valid != 0 && zanti::channels::CheckDvbcScanInfo(m_RunInfo) == 0) {
      ZANTITV::PROGRAM::ChannelPlanEntry first;
      first.frequency.frequency = m_RunInfo.startFrequency;
      plan.push_back(first);
    }
    return plan;
  }
  ZANTITV::PROGRAM::ProgramCollector* collector = Collector();
  if (collector == nullptr) throw std::invalid_argument("no programme collector");
  for (const auto& entry :
       collector->GetCountryChannelsEx(m_nCountryCode, kDigitalPlan, m_nSourceKind, -1, -1, m_strRegion, m_strProvider)) {
    zanti::channels::DvbcPlanEntry dvbc;
    dvbc.id = entry.number;
    dvbc.khz = entry.frequency.frequency + entry.frequency.offset;
    dvbc.symbolRateK = entry.symbolRate;
    dvbc.qam = entry.qam;
    m_DvbcPlan.push_back(dvbc);
    ZANTITV::PROGRAM::ChannelPlanEntry plain;
    plain.number = entry.number;
    plain.frequency = entry.frequency;
    plan.push_back(plain);
  }
  return plan;
}

void CSettingDvbcFreqScanPage::OnScan() { zanti::channels::RunDvbcProgramScan(Port(), m_DvbcPlan, m_bRadio); }

void CSettingDvbcFreqScanPage::OnAllFreqScan() {
  m_bGridScan = false;
  m_bBlindStartFailed = false;
  if (zanti::channels::IsDvbcGridScan(m_RunInfo)) {
    m_bGridScan = true;
    zanti::channels::RunDvbcGridScan(Port(), m_RunInfo, m_bRadio);
  } else {
    RunBlindScan();
  }
  m_DvbcInfo.valid = 0;
}

void CSettingDvbcFreqScanPage::RunBlindScan() {
  CMorlControl* control = GetControl();
  m_Sink.scan->Reset(m_bRadio);
  m_Sink.open = true;
  const LONG first = m_RunInfo.startFrequency, last = m_RunInfo.endFrequency, step = m_RunInfo.frequencyStep;
  const LONG rate1 = m_RunInfo.startSymbolRate * 1000, rate2 = m_RunInfo.endSymbolRate * 1000;
  const LONG mask = zanti::channels::DvbcModulationMask(m_RunInfo.modulation);
  void* context = &m_Sink;
  const BOOL started = control != nullptr && control->DvbcBlindScanW(m_nDeviceId, &BlindScanMsgProcW, &kStart, &first,
                                                                    &last, &step, &rate1, &rate2, &kRateStep, &mask,
                                                                    &context);
  if (!started) {
    m_Sink.open = false;
    m_bBlindStartFailed = true;
    Port().Trace(L"[Error][CSettingDvbcFreqScanPage::OnAllFreqScan] the blind scan did not start\n");
    Port().Finish(false);
    return;
  }
  while (!m_Sink.scan->Done() && Port().Wait(kDoneWaitMs)) {
  }
  if (!m_Sink.scan->Done()) StopEngineScan();  // left on the stop flag: the engine stops first
  m_Sink.open = false;  // nothing the engine still sends reaches the lists
  Port().Finish(true);
}

BOOL CSettingDvbcFreqScanPage::StopEngineScan() {
  CMorlControl* control = GetControl();
  if (control == nullptr) return FALSE;
  static constexpr LONG kZero = 0;
  void* context = &m_Sink;
  // The engine answers only after its stop message: no message follows the return.
  return control->DvbcBlindScanW(m_nDeviceId, &BlindScanMsgProcW, &kStop, &kZero, &kZero, &kZero, &kZero, &kZero,
                                 &kZero, &kZero, &context);
}

void CSettingDvbcFreqScanPage::OnStopAllFreqScan() {
  Port().Trace(L"[Debug][CSettingDvbcFreqScanPage::OnStopAllFreqScan] Test\n");
  CDigitalFreqScanPage::OnStopAllFreqScan();
  const bool blindRunning = m_Sink.open.load() && !m_Sink.scan->Done();
  if (blindRunning) {
    m_Sink.scan->MarkDone();
    StopEngineScan();
  }
  m_DvbcInfo.valid = 0;
}

void CSettingDvbcFreqScanPage::OnScanFinished() {
  CDigitalFreqScanPage::OnScanFinished();
  if (!m_bBlindStartFailed.exchange(false)) return;
  const PageHost* host = Host();
  if (host == nullptr) return;
  CString text;
  if (CResHolder* res = GetResHolder()) res->LoadStrById(kBlindFailedText, &text);
  host->boxes.ShowMessageBox(text, L"ZantiQuorvane", MB_OK, nullptr, FALSE);
}

void CSettingDvbcFreqScanPage::BlindScanMsgProcW(zoutside::engine::DvbcBlindScanMessageBytes bytes) {
  const auto message = zanti::channels::DvbcBlindMessage::Decode(bytes.bytes, sizeof(bytes.bytes));
  auto* sink = static_cast<BlindSink*>(GetPointerSlot32(message.context));
  if (sink == nullptr || !sink->open.load() || sink->scan == nullptr) return;  // late, or not ours
  if (sink->scan->OnMessage(sink->page->Port(), message)) sink->page->m_bStopScan = true;
}
