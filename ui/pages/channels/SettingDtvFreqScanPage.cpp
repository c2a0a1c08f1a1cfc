// SettingDtvFreqScanPage.cpp: the DVB-T and DMB-TH channel scan page.
#include "ui/pages/channels/SettingDtvFreqScanPage.h"

#include <cstdio>
#include <stdexcept>

#include "engine/core/SourceKind.h"

// Ties the shared scan page to the country's digital plan for the source kind it is given, and
// hands that plan to the programme scan or the all-frequency scan.
CSettingDtvFreqScanPage::CSettingDtvFreqScanPage(int pageId, CPageLinker* linker, int sourceKind)
    : CDigitalFreqScanPage(pageId, linker, sourceKind, false, L"CSettingDtvFreqScanPage") {}

// Ended here because virtual calls made later, from the base destructor, no longer reach this
// class's overrides.
CSettingDtvFreqScanPage::~CSettingDtvFreqScanPage() { EndScan(); }

BOOL CSettingDtvFreqScanPage::HasChannelPlan() {
  std::printf("country %d  sourcetype %d\n", m_nCountryCode, m_nSourceKind);
  try {
    return CountryPlan(kDigitalPlan, m_nSourceKind).empty() ? FALSE : TRUE;
  } catch (const std::invalid_argument&) {
    // A lookup that CountryPlan rejects by throwing counts as no plan; LoadPlan lets the same
    // exception through to its caller.
    return FALSE;
  }
}

std::vector<ZANTITV::PROGRAM::ChannelPlanEntry> CSettingDtvFreqScanPage::LoadPlan(bool) {
  return CountryPlan(kDigitalPlan, m_nSourceKind);
}

// DMB-TH is spelled "dmb-th" here but "dmbth" in CompanionSubtype.
CString CSettingDtvFreqScanPage::MainSubtype() const {
  if (m_nSourceKind == SOURCE_DVBT) return L"dvbt";
  return m_nSourceKind == SOURCE_DMBTH ? L"dmb-th" : L"";
}

CString CSettingDtvFreqScanPage::CompanionSubtype() const {
  if (m_nSourceKind == SOURCE_DVBT) return L"dvbt";
  return m_nSourceKind == SOURCE_DMBTH ? L"dmbth" : L"";
}

void CSettingDtvFreqScanPage::OnScan() {
  zanti::channels::RunDtvProgramScan(Port(), m_Plan, Setup());
}

void CSettingDtvFreqScanPage::OnAllFreqScan() {
  zanti::channels::RunDtvAllFreqScan(Port(), m_Plan, Setup());
}
