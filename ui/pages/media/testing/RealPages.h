// RealPages.h: media page tests run the real pages of the classes they name, test pages for
// every other id.
#pragma once

#include <memory>

#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"

namespace zanti::pages::testing {

template <class... Pages>
void UseRealPages(PageHarness& harness) {
  PageMaker others = TestPageMaker(&harness.Journal(), true);
  CPageLinkerTestPeer::SetPageMaker(harness.Linker(), [others](const PageClassSpec& spec, CPageLinker* linker) {
    std::unique_ptr<CMorlPage> page;
    ((page == nullptr && spec.nPageId == Pages::kPageId ? (void)(page = std::make_unique<Pages>(linker)) : (void)0), ...);
    return page != nullptr ? std::move(page) : others(spec, linker);
  });
}

// Opens caller, then the page of class T over it; null when either does not open.
template <class T>
T* OpenOver(PageHarness& harness, int caller) {
  if (!harness.Linker().ActivatePage(caller, 0) || !harness.Linker().ActivatePage(T::kPageId, 0)) return nullptr;
  return dynamic_cast<T*>(harness.Linker().GetActivePage());
}

}  // namespace zanti::pages::testing
