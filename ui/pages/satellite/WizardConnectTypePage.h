// WizardConnectTypePage.h: CSettingWizardDvbsConnectTypePage (page 166), the wizard's question
// how the dish reaches the tuner: direct, a positioner, or one of eight switch kinds. Each
// showing resets the device's connection values, so a pass counts its ports from 0.
#pragma once

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/satellite/DvbsWizard.h"

class CBitmapComboBox;

// Owned by the page linker; UI thread only. Hands DvbsWizardPort {255, 2} (positioner),
// {0, 1} (direct) or {1, switch kind} to the next step.
class CSettingWizardDvbsConnectTypePage : public CMorlPage {
 public:
  static constexpr int kPageId = 166;
  static constexpr UINT kDirect = 4120, kMotor = 4121, kSwitch = 4122, kSwitchList = 3613;
  static constexpr int kChoosePosition = 255;

  CSettingWizardDvbsConnectTypePage(int pageId, CPageLinker* linker);

  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // Stores the choice and builds the record Next hands on.
  void OnSave();
  int GetConnectType() const { return m_nConnectType; }
  const zanti::satellite::DvbsWizardPort& GetOutgoing() const { return m_Out; }
  // Whether Next is offered (the wizard's button follows it).
  bool IsNextAllowed() const { return m_bNextAllowed; }

 private:
  CBitmapComboBox* List() const;
  int ListConnectType() const;
  bool IsChecked(UINT id) const;
  void Check(UINT id);
  void UpdateButtons();

  int m_nConnectType = 0;
  bool m_bNextAllowed = false;
  zanti::satellite::DvbsWizardPort m_Out;
};
