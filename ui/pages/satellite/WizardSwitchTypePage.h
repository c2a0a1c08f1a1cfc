// WizardSwitchTypePage.h: CSettingWizardDvbsSwitchTypePage (page 96), the wizard page that keeps
// the device's switch type: none, 22 kHz, tone burst, both, or a DiSEqC switch.
#pragma once

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/satellite/DvbsWizard.h"

class CBitmapComboBox;

// Owned by the page linker; UI thread only. Next stores "SwitchType" (list item + 1, 1 without a
// switch) and hands {0, switch type - 1} on.
class CSettingWizardDvbsSwitchTypePage : public CMorlPage {
 public:
  static constexpr int kPageId = 96;
  static constexpr UINT kUsed = 3565, kList = 3613;

  CSettingWizardDvbsSwitchTypePage(int pageId, CPageLinker* linker);
  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  int GetSwitchType() const { return m_nSwitchType; }
  const zanti::satellite::DvbsWizardPort& GetOutgoing() const { return m_Out; }

 private:
  CBitmapComboBox* List() const;
  bool IsUsedChecked() const;

  int m_nSwitchType = 0;
  zanti::satellite::DvbsWizardPort m_Out;
};
