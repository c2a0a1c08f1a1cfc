// PageBackdrop.cpp: the common backdrop of the page bases.
#include "ui/pages/framework/PageBackdrop.h"

#include "ui/pages/framework/MorlPage.h"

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

}  // namespace zanti::pages
