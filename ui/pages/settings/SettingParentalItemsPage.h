// SettingParentalItemsPage.h: the parental control items menu (130) and the gate every parental
// settings page passes.
#pragma once

#include "ui/pages/framework/MenuBase.h"

namespace zanti::settings {
// The parental settings pages open only once the password was checked in this session (the
// frame's lock is open), whatever asked for them: another process's page request included.
bool ParentalSettingsOpen(const CMorlPage& page);
}  // namespace zanti::settings

// CSettingParentalControlItemsPage: the menu of rating systems (TV guidelines or the Australian
// scale, film, Canadian English and French, the downloaded table) and the password change.
// Refuses to activate before the session's password check. Owned by the page linker; UI thread
// only.
class CSettingParentalControlItemsPage : public CMenuBase {
 public:
  static constexpr int kPageId = 130;
  static constexpr UINT kTvRatings = 4072, kFilmRatings = 4073, kCanadaEnglish = 4074, kCanadaFrench = 4075,
                        kDownloaded = 4076, kChangePassword = 4077;

  CSettingParentalControlItemsPage(int pageId, CPageLinker* linker);

  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
};
