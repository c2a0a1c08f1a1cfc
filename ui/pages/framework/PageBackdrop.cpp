// PageBackdrop.cpp: the common backdrop of the page bases.
#include "ui/pages/framework/PageBackdrop.h"

#include "app/config/MorlConfigure.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageLinker.h"

namespace zanti::pages {

void ShowBackdrop(CMorlPage& page, int logoId, int titleId, int subtitleId) {
  page.EnableBackground(TRUE);
  page.LoadBackground(logoId);
  page.ShowTitleBar(TRUE);
  page.ShowBkgTitle(TRUE, titleId);
  if (subtitleId != 0) page.ShowBkgSubtitle(TRUE, subtitleId);
  page.ShowDate(TRUE);
  page.ShowTime(TRUE);
}

void HideBackdrop(CMorlPage& page) {
  page.EnableBackground(FALSE);
  page.ShowTitleBar(FALSE);
  page.ShowBkgTitle(FALSE, 0);
  page.ShowBkgSubtitle(FALSE, 0);
  page.ShowDate(FALSE);
  page.ShowTime(FALSE);
}

DWORD PageLanguage(const CMorlPage& page) {
  DWORD language = 0;
  if (CMorlConfigure* config = page.GetConfigure()) config->GetCurrentLanguage(&language);
  return language;
}

int PageAspectIndex(const CMorlPage& page) {
  const int aspect = page.GetLinker() != nullptr ? page.GetLinker()->GetAspectClass() : 0;
  return aspect >= 0 && aspect < 4 ? aspect : 0;
}

}  // namespace zanti::pages
