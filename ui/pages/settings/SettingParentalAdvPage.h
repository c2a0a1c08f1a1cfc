// SettingParentalAdvPage.h: the TV content settings (fantasy violence, dialogue, language, sex,
// violence) for the level being chosen on the rating page (123).
#pragma once

#include <array>

#include "ui/pages/settings/ParentalRatings.h"
#include "ui/pages/settings/SettingsPage.h"

// CSettingParentalControlAdvPage: five lists offering what the level "VChipCurSelRating" allows.
// Without content settings in force it shows the level's defaults; only OK stores them, puts them
// in force and marks them stored in this visit of the rating page. Opens only after this
// session's password check. Owned by the page linker; UI thread only.
class CSettingParentalControlAdvPage : public CSettingsPage {
 public:
  static constexpr int kPageId = 123;
  static constexpr UINT kOk = 4060, kCancel = 4061;
  static constexpr UINT kLists[zanti::settings::kSubRatings] = {4063, 4065, 4067, 4069, 4071};

  CSettingParentalControlAdvPage(int pageId, CPageLinker* linker);

  void LoadSettings() override;
  BOOL Activated() override;
  void Deactivated() override;
  void ReadControls() override;
  void SaveSettings() override;
  bool StoredDiffers() override;
  BOOL OnBtnClicked(UINT id) override;

  int GetLevel() const { return m_nLevel; }
  DWORD GetValue(int list) const { return m_Values[list]; }

 private:
  // The settings in force, else the level's defaults (zero for a level without).
  std::array<DWORD, zanti::settings::kSubRatings> ReadStored(int* level) const;

  int m_nLevel = 3;
  std::array<DWORD, zanti::settings::kSubRatings> m_Values{};
};
