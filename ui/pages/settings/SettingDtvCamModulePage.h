// SettingDtvCamModulePage.h: CSettingDtvCamModulePage (pages 168 and 169), the broadcast
// standard of the CAM in each of the current device's CI slots: stored per slot, handed to the
// two-slot combo card, and the frame's CI/CA handling stopped so it starts again with them.
#pragma once

#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/settings/CamModule.h"

// Owned by the page linker; UI thread only. As a wizard step it shows the wizard's buttons.
class CSettingDtvCamModulePage : public CMorlPage {
 public:
  static constexpr int kPageId = 168, kOtherPageId = 169;
  static constexpr UINT kBack = 3208, kOk = 4159, kModule1 = 5153, kModule2 = 5154;
  CSettingDtvCamModulePage(int pageId, CPageLinker* linker);

  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // Stores both records, hands the standards to a two-slot card and stops the CI/CA handling.
  void OnSave();
  int GetModuleCount() const { return m_nModules; }

 private:
  void LoadRecords();
  void Fill(UINT id, const std::vector<zanti::settings::CamEntry>& entries, DWORD selected);
  DWORD Chosen(UINT id) const;
  void OnModule1Changed();

  zanti::settings::CamRecord m_Records[2];
  int m_nModules = 0;
  bool m_bDualCam = false;
  CFont m_NoteFont;
};
