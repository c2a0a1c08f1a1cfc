// WizardLnbPage.h: CSettingWizardDvbsLNBPage (page 103), the wizard's form of the LNB settings
// page: the LNB of the port, position or single dish being set up, then on to the scan, the
// positioner or the next port.
#pragma once

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/satellite/DvbsLnbPage.h"
#include "ui/pages/satellite/DvbsWizard.h"

// Owned by the page linker; UI thread only. Receives DvbsWizardPort {position, connect type}.
class CSettingWizardDvbsLNBPage : public CSettingDvbsLNBPage {
 public:
  static constexpr int kPageId = 103;

  CSettingWizardDvbsLNBPage(int pageId, CPageLinker* linker);
  void SetActivateData(const CPageRecord& data) override;
  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;

  int GetSubtitle() const { return m_nSubtitle; }
  const zanti::satellite::LnbInfo& GetRecord() const { return m_Record; }
  const zanti::satellite::DvbsWizardPort& GetOutgoing() const { return m_Out; }

 private:
  zanti::satellite::DvbsWizardPort m_In;
  zanti::satellite::DvbsWizardPort m_Out;
  int m_nStoredConnectType = 0;
  int m_nSubtitle = 120;
  zanti::satellite::LnbInfo m_Record;
};
