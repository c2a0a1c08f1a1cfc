// FormatChoicePage.h: CSettingAtvCfgRecordPageI, the recording format of the analog TV source.
#pragma once

#include <vector>

#include "ui/pages/record/FormatRules.h"
#include "ui/pages/settings/SettingsPage.h"

// CSettingAtvCfgRecordPageI (page 42): the formats the current card records, then the device
// presets; the choice is stored as the device's "AnalogTvRecord" and on the other devices of the
// same card. Details opens the page of the chosen format. Owned by the page linker; UI thread.
class CSettingAtvCfgRecordPageI : public CSettingsPage {
 public:
  static constexpr int kPageId = 42;
  static constexpr UINT kFormatCombo = 3395, kDetails = 3396, kCancel = 3397, kOk = 3399;
  static constexpr int kSourceKind = 1;

  CSettingAtvCfgRecordPageI(int pageId, CPageLinker* linker);

  void LoadSettings() override;
  BOOL Activated() override;
  void Deactivated() override;
  void ReadControls() override;
  void SaveSettings() override;
  bool StoredDiffers() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // The selected entry's name into name; its format bit, 0 without a selection.
  int GetSelectedFormat(CString& name) const;
  void StoreRecordFormat();
  void OpenFormatDetails();
  const std::vector<zanti::record::FormatEntry>& GetEntries() const { return m_Entries; }

 private:
  void UpdateDetailsButton();

  std::vector<zanti::record::FormatEntry> m_Entries;
  CString m_FormatName;
};
