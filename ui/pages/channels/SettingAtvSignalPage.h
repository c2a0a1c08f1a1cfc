// SettingAtvSignalPage.h: CSettingAtvSignalPage, the analog signal source (page 40): how the
// device's analog tuner is fed (air, cable plans, air and cable) and the device-wide overscan.
// Overscan edits show on the picture at once; the device key changes only on OK, the wizard's
// Next or the confirmation, and leaving puts the stored overscan back on the picture.
#pragma once

#include "ui/pages/framework/MorlPage.h"

// User-interface thread only.
class CSettingAtvSignalPage : public CMorlPage {
 public:
  static constexpr int kPageId = 40;
  enum ButtonId : UINT {
    kOkButton = 3233, kCancelButton = 3234, kSignalCombo = 3236, kOverscanCheck = 3237,
    kOverscanField = 3238, kOverscanUp = 3239, kOverscanDown = 3240, kGlobalCheck = 3564,
  };

  CSettingAtvSignalPage(int pageId, CPageLinker* linker);

  void LoadSettings() override;
  BOOL Activated() override;
  void Deactivated() override;
  void ConfirmSaveSettings() override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;

  int GetAnalogSourceType() const { return m_nSourceType; }
  int GetOverscanSize() const { return m_nOverscan; }
  int GetGlobalOverscan() const { return m_nGlobalOverscan; }

 private:
  void FillSignalTypes();
  int SelectedSourceType();
  void ApplyGlobalCheck();
  void EnableOverscanCtrls(bool on);
  void ShowOverscan();
  void PreviewField();
  void CommitField();
  void SaveSettings();
  bool ShowsAnalogTv();

  CString m_strDevice;
  int m_nSourceType = 0;
  int m_nGlobalOverscan = 0;
  int m_nOverscan = 0;
  int m_nCountry = 0;
};
