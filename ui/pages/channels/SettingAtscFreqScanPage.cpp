// SettingAtscFreqScanPage.cpp: the ATSC channel scan page.
#include "ui/pages/channels/SettingAtscFreqScanPage.h"

#include <stdexcept>

#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "engine/core/SourceKind.h"
#include "engine/program/BaseProgramInfo.h"
#include "platform/registry/RegKey.h"
#include "ui/pages/framework/PageHost.h"

namespace {
constexpr int kVsb8 = 23;
// Splits modulations into two kinds: 23 is 8-VSB and every other value counts as the other kind.
bool IsVsb(int modulation) { return modulation == kVsb8; }
}  // namespace

CSettingAtscFreqScanPage::CSettingAtscFreqScanPage(int pageId, CPageLinker* linker)
    : CSettingAtscFreqScanPage(pageId, linker, false, L"CSettingAtscFreqScanPage") {}

CSettingAtscFreqScanPage::CSettingAtscFreqScanPage(int pageId, CPageLinker* linker, bool radio, LPCWSTR loggerName)
    : CDigitalFreqScanPage(pageId, linker, SOURCE_ATSC, radio, loggerName) {}

CSettingAtscRadioFreqScanPage::CSettingAtscRadioFreqScanPage(int pageId, CPageLinker* linker)
    : CSettingAtscFreqScanPage(pageId, linker, true, L"CSettingAtscRadioFreqScanPage") {}

// The base destructor calls EndScan again after this one, so EndScan has to bear being called
// twice.
CSettingAtscRadioFreqScanPage::~CSettingAtscRadioFreqScanPage() { EndScan(); }

// The scan is ended while m_Choice and this class's overrides still exist. Once this body is left,
// m_Choice is destroyed and virtual calls reach only the base class.
CSettingAtscFreqScanPage::~CSettingAtscFreqScanPage() { EndScan(); }

BOOL CSettingAtscFreqScanPage::Activated() {
  if (!CDigitalFreqScanPage::Activated()) return FALSE;
  // Reset first, so that a type read for another device does not survive when this one has no key
  // or no value.
  m_dwType = 0;
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host != nullptr && config != nullptr) {
    if (auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName())) {
      DWORD type = 0;
      if (config->GetAtscSourceType(key, &type) == ERROR_SUCCESS) m_dwType = static_cast<int>(type);
    }
  }
  return TRUE;
}

// Asks for the air plan whatever m_dwType says. A country for which CountryPlan throws
// invalid_argument counts as having no plan.
BOOL CSettingAtscFreqScanPage::HasChannelPlan() {
  try {
    return CountryPlan(kDigitalPlan, SOURCE_ATSC).empty() ? FALSE : TRUE;
  } catch (const std::invalid_argument&) {
    return FALSE;
  }
}

BOOL CSettingAtscFreqScanPage::PrepareScan(bool allFrequencies) {
  if (allFrequencies) return FALSE;
  const PageHost* host = Host();
  const bool cablePlans = host != nullptr && host->tuning.HasCableChannelPlans(m_nDeviceId);
  // LoadPlan, KeepsThroughScan and OnScan all read m_Choice, so it is set before the base prepares
  // the scan.
  m_Choice = zanti::channels::ChooseAtscScan(m_dwType, m_nCountryCode, cablePlans);
  return CDigitalFreqScanPage::PrepareScan(false);
}

std::vector<ZANTITV::PROGRAM::ChannelPlanEntry> CSettingAtscFreqScanPage::LoadPlan(bool) {
  return CountryPlan(kDigitalPlan, m_Choice.planSourceKind);
}

bool CSettingAtscFreqScanPage::KeepsThroughScan(const ZANTITV::PROGRAM::BaseProgramInfo& program) const {
  const int modulation = program.GetModulation();
  if (modulation <= 0) return false;  // of no known kind: replaced
  // Kept when the programme and the scan are of different kinds. If the scan's first modulation is
  // 23, a programme with 23 is replaced and one with another positive value stays. The first
  // modulation stands for the whole scan, so the list must not be empty.
  return IsVsb(modulation) != IsVsb(m_Choice.modulations.front());
}

void CSettingAtscFreqScanPage::OnScan() {
  zanti::channels::AtscScanSetup setup;
  setup.stateCountry = Setup().stateCountry;
  setup.choice = m_Choice;
  setup.atscSourceType = m_dwType;
  // The radio page asks for service type 4, the television page for 2.
  setup.serviceType = m_bRadio ? 4 : 2;
  zanti::channels::RunAtscProgramScan(Port(), m_Plan, setup);
}

// Empty because PrepareScan already refuses an all-frequency scan.
void CSettingAtscFreqScanPage::OnAllFreqScan() {}
