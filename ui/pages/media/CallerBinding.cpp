// CallerBinding.cpp: the caller of an asking page.
#include "ui/pages/media/CallerBinding.h"

#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageLinker.h"

namespace zanti::pages {

// Finds the opener by position: with the linker's current index at 2 it answers entry 1, and at 0
// or without a linker null.
CMorlPage* PageBelow(const CMorlPage& page) {
  CPageLinker* linker = page.GetLinker();
  if (linker == nullptr) return nullptr;
  const int at = linker->GetCurrentIndex();
  CMorlPage* below = at > 0 ? linker->GetPageAt(at - 1) : nullptr;
  return below != &page ? below : nullptr;
}

}  // namespace zanti::pages
