// SettingsPages.cpp: the settings page classes by page id; a class joins the family with one line.
#include "ui/pages/settings/SettingsPages.h"

#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/settings/SettingMenuPages.h"

namespace zanti::pages {

std::unique_ptr<CMorlPage> MakeSettingsPage(const PageClassSpec& spec, CPageLinker* linker) {
  switch (spec.nPageId) {
    case CSettingMainPage::kPageId: return std::make_unique<CSettingMainPage>(spec.nPageId, linker);
    case CSettingGeneralPage::kPageId: return std::make_unique<CSettingGeneralPage>(spec.nPageId, linker);
    case CSettingTvPage::kPageId: return std::make_unique<CSettingTvPage>(spec.nPageId, linker);
    default: return nullptr;
  }
}

}  // namespace zanti::pages
