// DigitalFormatPage.h: CSettingDtvCfgRecordPage, the recording format of the digital TV source.
#pragma once

#include <vector>

#include "ui/pages/record/TimerRules.h"
#include "ui/pages/settings/SettingsPage.h"

// CSettingDtvCfgRecordPage (page 49): the transport stream, audio only, Windows Media and the H.264
// presets the device records, stored as the device's format of its digital source kind (and on
// every other ATSC device of an ATSC card). Details opens the Windows Media or the digital H.264
// page. Owned by the page linker; UI thread.
class CSettingDtvCfgRecordPage : public CSettingsPage {
 public:
  static constexpr int kPageId = 49;
  static constexpr UINT kDefaults = 3266, kOk = 3267, kCancel = 3268, kFormatCombo = 3270, kDetails = 3850,
                        kNote = 3871;

  CSettingDtvCfgRecordPage(int pageId, CPageLinker* linker);

  void LoadSettings() override;
  BOOL Activated() override;
  void Deactivated() override;
  void ReadControls() override;
  void SaveSettings() override;
  bool StoredDiffers() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  void SelectDefaultFormat();
  void StoreRecordFormat();
  void OpenFormatDetails();
  // The name of the selected entry ("MPEG2" without a selection); empty past the list.
  CString SelectedName() const;
  const std::vector<zanti::record::FormatItem>& GetEntries() const { return m_Entries; }
  int GetSourceKind() const { return m_SourceKind; }

 private:
  void UpdateControls();
  void PutButtonsInDefaultsPlace();
  bool IsAtscDevice(int index) const;

  std::vector<zanti::record::FormatItem> m_Entries;
  CString m_DeviceName;
  int m_SourceKind = 5;
  int m_Remembered = -1;
};
