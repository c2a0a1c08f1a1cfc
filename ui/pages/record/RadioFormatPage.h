// RadioFormatPage.h: CSettingRadioCfgRecordPage, the recording format of FM or digital radio.
#pragma once

#include "ui/pages/settings/SettingsPage.h"

// CSettingRadioCfgRecordPage (pages 112 FM and 113 digital radio): an uncompressed (FM) or
// audio-only (digital) recording, or Windows Media audio, stored as the device's "FMRecord" or
// "DigitalRadioRecord". Details opens the Windows Media page for WMA. Owned by the page linker;
// UI thread.
class CSettingRadioCfgRecordPage : public CSettingsPage {
 public:
  static constexpr int kFmPageId = 112, kDigitalPageId = 113;
  static constexpr UINT kOk = 3857, kCancel = 3858, kFormatCombo = 3860, kDetails = 3861;

  CSettingRadioCfgRecordPage(int pageId, CPageLinker* linker, BOOL digital);

  void LoadSettings() override;
  BOOL Activated() override;
  void Deactivated() override;
  void ReadControls() override;
  void SaveSettings() override;
  bool StoredDiffers() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  CString SelectedName() const;
  void StoreRecordFormat();
  void OpenFormatDetails();
  int GetSourceKind() const { return m_SourceKind; }

 private:
  int Position() const;
  BOOL Radio() const { return m_bDigital ? TRUE : FALSE; }

  BOOL m_bDigital;
  CString m_DeviceName;
  int m_SourceKind = 4;
  int m_Remembered = -1;
};
