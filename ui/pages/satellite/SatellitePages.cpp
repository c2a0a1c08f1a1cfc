// SatellitePages.cpp: the satellite setup and wizard page classes by page id; a class joins the family with one line.
#include "ui/pages/satellite/SatellitePages.h"

#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageLinker.h"

namespace zanti::pages {

std::unique_ptr<CMorlPage> MakeSatellitePage(const PageClassSpec& spec, CPageLinker* linker) {
  (void)linker;
  switch (spec.nPageId) {
    default: return nullptr;
  }
}

}  // namespace zanti::pages
