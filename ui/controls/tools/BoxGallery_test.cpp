// BoxGallery_test.cpp: the gallery's pages of boxes with the default skin on the headless
// screen: every part is there and drew.
#include "ui/controls/tools/BoxGallery.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win/Screen.h"

#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;

namespace {

struct Probe {
  const char* what;
  int x, y;
};

struct BoxGallery : zplatform::win::testing::WinTest {
  CResHolder res{CString(ZANTI_BIN_DIR "/Res/Default"), L"Res.xml", 1033, 2};
  // Builds the page and checks that each probe shows something other than the page colour.
  // Builds the page, checks that each probe shows something other than the page colour and no
  // key colour is left, and keeps the screen as a contact sheet of the skin in the build folder.
  void ExpectDrawn(CGalleryPage& page, std::initializer_list<Probe> probes, const char* sheet) {
    ASSERT_TRUE(page.Build());
    zplatform::win::testing::Pump();
    HBITMAP shot = CaptureScreenRect({0, 0, 1280, 720});
    for (const Probe& p : probes) EXPECT_NE(PixelOf(shot, p.x, p.y), RGB(24, 40, 64)) << p.what;
    ::DeleteObject(shot);
    EXPECT_EQ(KeyPixelsOnScreen(), 0);
    EXPECT_TRUE(SaveScreenshotW(CString((std::string(ZANTI_BIN_DIR "/../") + sheet).c_str())));
  }
};

TEST_F(BoxGallery, EveryPartDrawsWithTheDefaultSkin) {
  ASSERT_TRUE(res.Init()) << "the default skin is built beside the programs";
  CBoxGallery gallery(&res, CString(ZANTI_BIN_DIR "/Res/Default"));
  ExpectDrawn(gallery, {{"title bar", 640, 20}, {"guide grid", 900, 90}, {"settings panel", 700, 440},
                        {"message box", 160, 420}, {"CI box", 150, 600}},
              "skin-gallery-boxes.png");
}

TEST_F(BoxGallery, TheSettingsBoxesDrawWithTheDefaultSkin) {
  ASSERT_TRUE(res.Init());
  CSettingsBoxGallery gallery(&res);
  ExpectDrawn(gallery, {{"3D box", 380, 100}, {"device box", 1000, 300}}, "skin-gallery-settings.png");
}

}  // namespace
