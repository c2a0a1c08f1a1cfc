// SettingDtvRadioFreqScanPage.cpp: the DVB-T and DMB-TH radio scan page.
#include "ui/pages/channels/SettingDtvRadioFreqScanPage.h"

#include <stdexcept>

#include "engine/core/SourceKind.h"

// The radio counterpart of the TV scan page: it looks up the same digital plan but passes true to
// the shared base and runs the radio programme scan.
CSettingDtvRadioFreqScanPage::CSettingDtvRadioFreqScanPage(int pageId, CPageLinker* linker, int sourceKind)
    : CDigitalFreqScanPage(pageId, linker, sourceKind, true, L"CSettingDtvRadioFreqScanPage") {}

// Ends the scan before this class's part of the object is gone.
CSettingDtvRadioFreqScanPage::~CSettingDtvRadioFreqScanPage() { EndScan(); }

BOOL CSettingDtvRadioFreqScanPage::HasChannelPlan() {
  try {
    return CountryPlan(kDigitalPlan, m_nSourceKind).empty() ? FALSE : TRUE;
  } catch (const std::invalid_argument&) {
    // A lookup rejected by CountryPlan is reported as no plan instead of an error.
    return FALSE;
  }
}

std::vector<ZANTITV::PROGRAM::ChannelPlanEntry> CSettingDtvRadioFreqScanPage::LoadPlan(bool) {
  return CountryPlan(kDigitalPlan, m_nSourceKind);
}

CString CSettingDtvRadioFreqScanPage::CompanionSubtype() const {
  if (m_nSourceKind == SOURCE_DVBT) return L"dvbt";
  return m_nSourceKind == SOURCE_DMBTH ? L"dmbth" : L"";
}

void CSettingDtvRadioFreqScanPage::OnScan() { zanti::channels::RunDtvRadioProgramScan(Port(), m_Plan, Setup()); }

// The TV page makes the same call, so any difference for radio must come in through Port(), m_Plan
// or Setup().
void CSettingDtvRadioFreqScanPage::OnAllFreqScan() { zanti::channels::RunDtvAllFreqScan(Port(), m_Plan, Setup()); }
