// BoxGallery_test.cpp: the gallery's pages of boxes with the default skin on the headless
// screen: every part is there and drew.
#include "ui/controls/tools/BoxGallery.h"

#include <gtest/gtest.h>

#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;

namespace {

using BoxGallery = zplatform::win::testing::WinTest;

TEST_F(BoxGallery, EveryPartDrawsWithTheDefaultSkin) {
  CResHolder res(CString(ZANTI_BIN_DIR "/Res/Default"), L"Res.xml", 1033, 2);
  ASSERT_TRUE(res.Init()) << "the default skin is built beside the programs";
  CBoxGallery gallery(&res, CString(ZANTI_BIN_DIR "/Res/Default"));
  ASSERT_TRUE(gallery.Build());
  zplatform::win::testing::Pump();
  HBITMAP shot = CaptureScreenRect({0, 0, 1280, 720});
  const COLORREF page = RGB(24, 40, 64);
  struct Probe {
    const char* what;
    int x, y;
  } probes[] = {{"guide grid", 900, 90}, {"settings panel", 700, 440}, {"message box button", 160, 420}};
  for (const Probe& p : probes) EXPECT_NE(PixelOf(shot, p.x, p.y), page) << p.what;
  ::DeleteObject(shot);
}

TEST_F(BoxGallery, TheSettingsBoxesDrawWithTheDefaultSkin) {
  CResHolder res(CString(ZANTI_BIN_DIR "/Res/Default"), L"Res.xml", 1033, 2);
  ASSERT_TRUE(res.Init());
  CSettingsBoxGallery gallery(&res);
  ASSERT_TRUE(gallery.Build());
  zplatform::win::testing::Pump();
  HBITMAP shot = CaptureScreenRect({0, 0, 1280, 720});
  const COLORREF page = RGB(24, 40, 64);
  EXPECT_NE(PixelOf(shot, 380, 100), page) << "3D box";
  EXPECT_NE(PixelOf(shot, 1000, 300), page) << "device box";
  ::DeleteObject(shot);
}

}  // namespace
