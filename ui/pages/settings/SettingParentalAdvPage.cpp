// SettingParentalAdvPage.cpp: the content settings over the "Ui" "VChipSubRating*" values.
#include "ui/pages/settings/SettingParentalAdvPage.h"

#include "app/config/MorlConfigure.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/settings/SettingParentalItemsPage.h"

using namespace zanti::settings;

namespace {
// Shows five content lists for one rating level and stores the chosen rows as configuration
// values. ReadStored supplies either the values in force or the level's defaults; Activated fills
// the lists from them, ReadControls takes the selections back into m_Values, and SaveSettings
// writes them. The index of a list ties together its getter, setter, control id, names and value,
// so these must stay in one order. The rating page shares the level, the in-force flag and the
// saved mark through the configuration.
constexpr int kLogoImage = 2015, kTitleText = 106, kSubtitleText = 564, kNoneText = 561;
using SubGetter = LONG (CMorlConfigure::*)(DWORD*);
using SubSetter = LONG (CMorlConfigure::*)(DWORD);
// Same order as kSet and the kLists ids; a swap in one of them would store a value under another
// rating.
constexpr SubGetter kGet[kSubRatings] = {&CMorlConfigure::GetVChipSubRatingFV, &CMorlConfigure::GetVChipSubRatingD,
                                         &CMorlConfigure::GetVChipSubRatingL, &CMorlConfigure::GetVChipSubRatingS,
                                         &CMorlConfigure::GetVChipSubRatingV};
constexpr SubSetter kSet[kSubRatings] = {&CMorlConfigure::SetVChipSubRatingFV, &CMorlConfigure::SetVChipSubRatingD,
                                         &CMorlConfigure::SetVChipSubRatingL, &CMorlConfigure::SetVChipSubRatingS,
                                         &CMorlConfigure::SetVChipSubRatingV};
}  // namespace

CSettingParentalControlAdvPage::CSettingParentalControlAdvPage(int pageId, CPageLinker* linker)
    : CSettingsPage(pageId, linker, {kOk, kCancel, 0}) {}

std::array<DWORD, kSubRatings> CSettingParentalControlAdvPage::ReadStored(int* level) const {
  std::array<DWORD, kSubRatings> values{};
  CMorlConfigure* config = GetConfigure();
  DWORD d = 3;
  // Level 3 is set again here in case a failed read has changed d.
  if (config == nullptr || config->GetVChipCurSelRating(&d) != ERROR_SUCCESS) d = 3;
  *level = static_cast<int>(d);
  DWORD inForce = 0;
  // Individual values count only while the in-force flag is set; otherwise old ones are ignored in
  // favour of the defaults.
  if (config != nullptr && config->GetVChipSetTVSubRating(&inForce) == ERROR_SUCCESS && inForce != 0) {
    for (int i = 0; i < kSubRatings; ++i) {
      DWORD v = 0;
      // A value that can't be read stays 0, which is the "none" row.
      if ((config->*kGet[i])(&v) == ERROR_SUCCESS) values[i] = v;
    }
  } else if (auto defaults = DefaultSubRatings(*level)) {
    values = *defaults;
  }
  return values;
}

// Opening only shows the defaults; they are stored by OK.
void CSettingParentalControlAdvPage::LoadSettings() { m_Values = ReadStored(&m_nLevel); }

BOOL CSettingParentalControlAdvPage::Activated() {
  if (!ParentalSettingsOpen(*this)) return FALSE;
  if (!CSettingsPage::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, kLogoImage, kTitleText, kSubtitleText);
  const auto lists = SubRatingLists(m_nLevel);
  const CString none = zanti::pages::SkinText(GetResHolder(), kNoneText);
  for (int i = 0; i < kSubRatings; ++i) {
    auto* combo = Ctrl<CBitmapComboBox>(kLists[i]);
    if (combo == nullptr) continue;
    combo->ResetContent();
    const std::vector<const wchar_t*> names = SubRatingNames(i);
    for (int e = 0; e < lists[i].entries; ++e) {
      // Row 0 is "none", so row e shows names[e - 1]: three entries give none, names[0] and
      // names[1].
      combo->SetItemData(combo->AddString(e == 0 ? none.GetString() : names[e - 1]), static_cast<DWORD_PTR>(e));
    }
    // A stored value is a row number. One beyond this level's rows selects nothing, and
    // ReadControls then leaves it as it is.
    combo->SetCurSel(m_Values[i] < static_cast<DWORD>(combo->GetCount()) ? static_cast<int>(m_Values[i]) : -1);
    EnableCtrl(kLists[i], lists[i].enabled ? TRUE : FALSE);
  }
  return TRUE;
}

void CSettingParentalControlAdvPage::Deactivated() {
  zanti::pages::HideBackdrop(*this);
  CSettingsPage::Deactivated();
}

void CSettingParentalControlAdvPage::ReadControls() {
  for (int i = 0; i < kSubRatings; ++i) {
    auto* combo = Ctrl<CBitmapComboBox>(kLists[i]);
    if (combo != nullptr && combo->GetCurSel() >= 0) m_Values[i] = static_cast<DWORD>(combo->GetItemData(combo->GetCurSel()));
  }
}

bool CSettingParentalControlAdvPage::StoredDiffers() {
  int level = 0;
  // The level goes into a local, so the comparison doesn't change m_nLevel.
  return ReadStored(&level) != m_Values;
}

void CSettingParentalControlAdvPage::SaveSettings() {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return;
  // Without this flag, ReadStored would pass over the five values written next and show the
  // defaults.
  config->SetVChipSetTVSubRating(1);
  for (int i = 0; i < kSubRatings; ++i) (config->*kSet[i])(m_Values[i]);
  config->SetVChipSaveAdvSetting(1);
}

BOOL CSettingParentalControlAdvPage::OnBtnClicked(UINT id) {
  if (id == kCancel) {
    // With the mark at 0, Cancel on the rating page skips clearing the content settings.
    if (CMorlConfigure* config = GetConfigure()) config->SetVChipSaveAdvSetting(0);
  }
  return CSettingsPage::OnBtnClicked(id);
}
