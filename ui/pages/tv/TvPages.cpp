// TvPages.cpp: the TV page classes by page id; a class joins the family with one line.
#include "ui/pages/tv/TvPages.h"

#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/tv/TvEpgEntryInfoPage.h"
#include "ui/pages/tv/TvEpgPage.h"
#include "ui/pages/tv/TvEpgSearchPage.h"
#include "ui/pages/tv/TvEpgSearchResultPage.h"
#include "ui/pages/tv/TvLivePage.h"
#include "ui/pages/tv/TvMainPage.h"
#include "ui/pages/tv/TvTeletextPage.h"
#include "ui/pages/tv/TvTimeshiftPage.h"

namespace zanti::pages {

std::unique_ptr<CMorlPage> MakeTvPage(const PageClassSpec& spec, CPageLinker* linker) {
  switch (spec.nPageId) {
    case CTvMainPage::kPageId: return std::make_unique<CTvMainPage>(linker);
    case 3: return std::make_unique<CTvLivePage>(linker);
    case CTvTeletextPage::kPageId: return std::make_unique<CTvTeletextPage>(linker);
    case CTvTimeshiftPage::kPageId: return std::make_unique<CTvTimeshiftPage>(linker);
    case CTvEpgPage::kPageId: return std::make_unique<CTvEpgPage>(linker);
    case CTvEpgSearchPage::kPageId: return std::make_unique<CTvEpgSearchPage>(linker);
    case CTvEpgSearchResultPage::kPageId: return std::make_unique<CTvEpgSearchResultPage>(linker);
    case CTvEpgEntryInfoPage::kPageId: return std::make_unique<CTvEpgEntryInfoPage>(linker);
    default: return nullptr;
  }
}

}  // namespace zanti::pages
