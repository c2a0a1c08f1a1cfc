// TvPages.cpp: the TV page classes by page id; a class joins the family with one line.
#include "ui/pages/tv/TvPages.h"

#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/tv/TvLivePage.h"

namespace zanti::pages {

std::unique_ptr<CMorlPage> MakeTvPage(const PageClassSpec& spec, CPageLinker* linker) {
  switch (spec.nPageId) {
    case 3: return std::make_unique<CTvLivePage>(linker);
    default: return nullptr;
  }
}

}  // namespace zanti::pages
