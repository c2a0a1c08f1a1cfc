// SettingParentalControlPage.h: the parental rating page, one class for every rating system:
// page 122 (TV guidelines or the Australian scale) and 132 to 154 (film, Canadian English and
// French, the twenty dimensions of the downloaded table).
#pragma once

#include <array>
#include <optional>

#include "app/config/DownloadedDimensionSetting.h"
#include "engine/program/RatingRegionTable.h"
#include "ui/pages/settings/ParentalRatings.h"
#include "ui/pages/settings/SettingsPage.h"

// CSettingParentalControlPage: every id is made as page 122 (one layout) with its rating mode
// (ParentalRatings.h). Control on and block-unrated for every mode, then the mode's
// level list or check boxes (in scroll rows of four past four). OK stores the mode's values and
// has the frame check every view again. On a device of country 61 every page shows the
// Australian scale. Opens only after this session's password check. Owned by the page linker;
// UI thread only.
class CSettingParentalControlPage : public CSettingsPage {
 public:
  static constexpr int kPageId = 122;
  static constexpr UINT kOk = 4030, kCancel = 4031, kControlOn = 4033, kBlockUnrated = 4034, kListCaption = 4035,
                        kLevelList = 4036, kDescription = 4037, kAdvanced = 4038, kFirstCheck = 4039, kScrollUp = 4049,
                        kScrollDown = 4050;
  static constexpr int kAdvancedPage = 123;

  // Every stored value the page shows; missing ones hold their defaults.
  struct Values {
    bool controlOn = false;
    bool blockUnrated = false;
    std::optional<DWORD> tvLevel;  // missing: the default of the scale in force
    std::array<DWORD, 7> mpaa{};
    DWORD canadaEnglish = 4;
    DWORD canadaFrench = 3;
    std::array<DownloadedDimensionSetting, 20> dimensions{};
    bool operator==(const Values&) const = default;
  };

  CSettingParentalControlPage(int pageId, CPageLinker* linker, int mode);

  void LoadSettings() override;
  BOOL Activated() override;
  void Deactivated() override;
  void ReadControls() override;
  void SaveSettings() override;
  bool StoredDiffers() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // The mode in force (after the country's rule) and whether check boxes replace the list.
  int GetMode() const { return m_nMode; }
  bool IsCheckLayout() const { return m_bCheckLayout; }
  int GetRowCount() const { return m_nRows; }
  const Values& GetValues() const { return m_Values; }

 private:
  Values ReadStored() const;
  bool Australian() const { return GetCountryCode() == zanti::settings::kAustralia; }
  int Dimension() const { return m_nMode - zanti::settings::kRatingFirstDimension; }
  const RatingDimension* DimensionInfo() const;
  void SetUpControls();
  void PlaceDescription();
  void ShowValues();
  void ShowDescription();
  void UpdateEnabling();
  int SelectedData(int otherwise) const;
  // Mode 0 leaving without OK: the level being looked at is the stored one again.
  void RestoreLookedAtLevel();
  void ShowClearedNotice();

  int m_nPageMode = 0;
  int m_nMode = 0;
  bool m_bCheckLayout = false;
  int m_nRows = 0;
  bool m_bToAdvanced = false;
  Values m_Values;
  RatingRegionTable m_Tables[3];  // regions 1, 2 and 5
};
