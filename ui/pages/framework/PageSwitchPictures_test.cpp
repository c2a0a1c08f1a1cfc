// PageSwitchPictures_test.cpp: switching between pages already shown decodes no skin picture
// and copies no bitmap: the pages and their controls show the skin's one decoding of each.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/SharedBitmap.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/testing/PageHarness.h"

namespace {

using zanti::pages::testing::PageHarness;

class PageSwitchPictures : public zplatform::win::testing::WinTest {};

TEST_F(PageSwitchPictures, PagesShownBeforeDecodeAndCopyNothing) {
  PageHarness harness(2);
  // Buttons, radios, combo boxes, edit fields and a check box, each with its state pictures.
  const int pages[] = {2, 5, 8, 10};
  auto show = [&](int id) {
    SCOPED_TRACE("page " + std::to_string(id));
    ASSERT_TRUE(harness.Linker().ActivatePage(id, 0));
    CMorlPage* page = harness.Linker().GetActivePage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetPageId(), id);
    harness.Screenshot(*page, (L"page-switch-" + std::to_wstring(id)).c_str());
  };
  for (int id : pages) show(id);
  const int decodes = harness.Res().GetDecodeCount();
  const BitmapCopyCount copies = GetBitmapCopyCount();
  // Each activation makes the page's controls anew, with their pictures.
  for (int round = 0; round < 2; ++round)
    for (int id : pages) show(id);
  EXPECT_EQ(harness.Res().GetDecodeCount(), decodes);
  EXPECT_EQ(GetBitmapCopyCount().copies, copies.copies);
  EXPECT_EQ(GetBitmapCopyCount().bytes, copies.bytes);
}

}  // namespace
