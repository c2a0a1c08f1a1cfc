// PageFactory.cpp: the page families of the program, one line each. A family is a folder under
// ui/pages made with zanti_page_family() and its maker listed here.
#include "app/shell/PageFactory.h"

#include "ui/pages/channels/ChannelPages.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/media/MediaPages.h"
#include "ui/pages/record/RecordPages.h"
#include "ui/pages/satellite/SatellitePages.h"
#include "ui/pages/settings/SettingsPages.h"
#include "ui/pages/tv/TvPages.h"

namespace {

constexpr PageFamilyMaker kPageFamilies[] = {
    &zanti::pages::MakeMediaPage,
    &zanti::pages::MakeTvPage,
    &zanti::pages::MakeChannelPage,
    &zanti::pages::MakeSettingsPage,
    &zanti::pages::MakeRecordPage,
    &zanti::pages::MakeSatellitePage,
};

}  // namespace

std::unique_ptr<CMorlPage> MakeBuiltPage(const PageClassSpec& spec, CPageLinker* linker) {
  for (PageFamilyMaker make : kPageFamilies) {
    if (std::unique_ptr<CMorlPage> page = make(spec, linker)) return page;
  }
  return nullptr;
}
