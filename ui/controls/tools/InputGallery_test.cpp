// InputGallery_test.cpp: the gallery's entry page with the default skin on the headless
// screen: every control is there and drew.
#include "ui/controls/tools/InputGallery.h"

#include <gtest/gtest.h>

#include "platform/win/Screen.h"
#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;

namespace {

using InputGallery = zplatform::win::testing::WinTest;

TEST_F(InputGallery, EveryEntryControlDrawsWithTheDefaultSkin) {
  CResHolder res(CString(ZANTI_BIN_DIR "/Res/Default"), L"Res.xml", 1033, 2);
  ASSERT_TRUE(res.Init()) << "the default skin is built beside the programs";
  CInputGallery gallery(&res);
  ASSERT_TRUE(gallery.Build());
  zplatform::win::testing::Pump();
  HBITMAP shot = CaptureScreenRect({0, 0, 1280, 720});
  // A point inside each control that its own drawing covers.
  struct Probe {
    const char* what;
    int x, y;
  } probes[] = {{"combo box", 60, 64},   {"editable combo", 60, 110}, {"edit field", 100, 184},
                {"guide combo", 60, 304}, {"tab bar", 600, 60},        {"keyboard", 590, 190},
                {"month calendar", 60, 420}, {"week calendar", 540, 470}};
  for (const Probe& p : probes) EXPECT_NE(PixelOf(shot, p.x, p.y), CGalleryPage::kPageColor) << p.what;
  // The date box's right end, arrow and all, ends inside the box (at 494 of its 40 to 500): the
  // page shows past it.
  EXPECT_EQ(PixelOf(shot, 498, 295), CGalleryPage::kPageColor) << "the guide combo's end is cut";
  ::DeleteObject(shot);
  EXPECT_EQ(KeyPixelsOnScreen(), 0);
  // Kept as a contact sheet of the skin in the build folder.
  EXPECT_TRUE(SaveScreenshotW(CString(ZANTI_BIN_DIR "/../skin-gallery-entry.png")));
}

}  // namespace
