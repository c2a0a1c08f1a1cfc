// SettingMediaOptionPages.h: the video options page (56), the folder the video pages browse
// ("VideoPath"), and the DVD options page (82), the optical drive the DVD pages play
// ("DvdPath"). Owned by the page linker; UI thread only.
#pragma once

#include "ui/pages/settings/SettingsPage.h"

// Field 3275 takes a typed folder when it names an existing folder or drive (else a box and the
// folder stays); 3276 chooses one on the folder page; defaults 3271 offer the user's videos
// folder. OK 3272 stores; Home asks only when a stored folder differs.
class CSettingVideoPage : public CSettingsPage {
 public:
  static constexpr int kPageId = 56;
  static constexpr UINT kDefaults = 3271, kOk = 3272, kCancel = 3273, kPathField = 3275, kChoose = 3276;
  CSettingVideoPage(int pageId, CPageLinker* linker);

  void LoadSettings() override;
  BOOL Activated() override;
  void Deactivated() override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  void ReadControls() override {}
  void SaveSettings() override;
  bool StoredDiffers() override;
  void SetDefaults() override;

  // The field's text becomes the folder when it is one; FALSE (with the box) when not.
  BOOL ValidatePath();
  const CString& GetFolder() const { return m_strFolder; }

 private:
  void ShowFolder();
  CString m_strFolder;
};

// Combo 3692 lists the optical drives; defaults 3688 pick the first, OK 3689 stores the picked
// one, Cancel 3690. Without a drive only the way back stays. Home never asks.
class CSettingDvdPage : public CMorlPage {
 public:
  static constexpr int kPageId = 82;
  static constexpr UINT kDefaults = 3688, kOk = 3689, kCancel = 3690, kDrives = 3692;
  CSettingDvdPage(int pageId, CPageLinker* linker);

  void LoadSettings() override;
  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  const CString& GetDrive() const { return m_strDrive; }

 private:
  CString m_strDrive;
};
