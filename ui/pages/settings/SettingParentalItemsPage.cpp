// SettingParentalItemsPage.cpp: the parental items menu and the parental pages' gate.
#include "ui/pages/settings/SettingParentalItemsPage.h"

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"

namespace {
// Shows the menu of rating systems and supplies the lock test that parental pages call before
// activating. The menu keeps no state of its own: activation adapts the labels and buttons to the
// country and the downloaded table, and each click hands over to the page linker.
constexpr int kLogoImage = 2015, kTitleText = 106, kSubtitleText = 536, kAustralianText = 717;
constexpr int kAustralia = 61;
constexpr int kPasswordPage = 121;
}  // namespace

namespace zanti::settings {

bool ParentalSettingsOpen(const CMorlPage& page) {
  const PageHost* host = page.Host();
  return host != nullptr && host->access.IsParentalUnlocked();
}

}  // namespace zanti::settings

CSettingParentalControlItemsPage::CSettingParentalControlItemsPage(int pageId, CPageLinker* linker)
    : CMenuBase(pageId, linker) {}

BOOL CSettingParentalControlItemsPage::Activated() {
  // The lock is tested before the base class activates, so a refused page has not touched the
  // screen.
  if (!zanti::settings::ParentalSettingsOpen(*this)) return FALSE;
  if (!CMenuBase::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, kLogoImage, kTitleText, kSubtitleText);
  if (GetCountryCode() == kAustralia) SetCtrlText(kTvRatings, kAustralianText);
  // No null check is needed, because the lock test above already fails without a host.
  const PageHost* host = Host();
  EnableCtrl(kDownloaded, host->access.GetDownloadedDimensionCount() > 0);
  return TRUE;
}

void CSettingParentalControlItemsPage::Deactivated() {
  zanti::pages::HideBackdrop(*this);
  CMenuBase::Deactivated();
}

BOOL CSettingParentalControlItemsPage::OnBtnClicked(UINT id) {
  CPageLinker* linker = GetLinker();
  switch (id) {
    case zanti::ids::kBtnBack: return linker->ReplaceActivatedPage(38), TRUE;
    case kTvRatings: return linker->ActivatePage(122, 0), TRUE;
    case kFilmRatings:
      if (CMorlConfigure* config = GetConfigure()) config->SetUiChanged(1);
      return linker->ActivatePage(132, 0), TRUE;
    case kCanadaEnglish: return linker->ActivatePage(133, 0), TRUE;
    case kCanadaFrench: return linker->ActivatePage(134, 0), TRUE;
    case kDownloaded: return linker->ActivatePage(131, 0), TRUE;
    // Parameter 1 puts the password page in set mode although a password is stored; with 0 it
    // would only ask for the old one.
    case kChangePassword: return linker->ActivatePage(kPasswordPage, 1), TRUE;
    default: return CMenuBase::OnBtnClicked(id);
  }
}
