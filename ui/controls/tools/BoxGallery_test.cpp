// BoxGallery_test.cpp: the gallery's pages of boxes with the default skin on the headless
// screen: every part is there and drew.
#include "ui/controls/tools/BoxGallery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "platform/win/Screen.h"

#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;

namespace {

struct Probe {
  const char* what;
  int x, y;
};

double Luminance(COLORREF c) {
  auto channel = [](int v) {
    const double x = v / 255.0;
    return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
}

// The contrast of what is written in `box` of the shot with its ground: the most common colour
// is the ground, the pixel farthest from it the ink.
double Contrast(HBITMAP shot, const CRect& box) {
  std::map<COLORREF, int> counts;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) ++counts[PixelOf(shot, x, y)];
  const COLORREF ground =
      std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  double best = 1.0;
  for (const auto& entry : counts) {
    const double a = Luminance(ground), b = Luminance(entry.first);
    best = std::max(best, (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
  }
  return best;
}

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

// The CI box writes its module's headings and position in dark text on the background it shares
// with the message box, whose texts are white: both must read.
TEST_F(BoxGallery, TheCiBoxHeadingsAndTheMessageBoxTextsRead) {
  ASSERT_TRUE(res.Init());
  CBoxGallery gallery(&res, CString(ZANTI_BIN_DIR "/Res/Default"));
  ASSERT_TRUE(gallery.Build());
  zplatform::win::testing::Pump();
  HBITMAP shot = CaptureScreenRect({0, 0, 1280, 720});
  // The gallery's CI box stands at (40, 480) at 270 / 640 of its design size.
  auto onScreen = [](int l, int t, int r, int b) {
    auto at = [](int v, int origin) { return origin + v * 270 / 640; };
    return CRect(at(l, 40), at(t, 480), at(r, 40), at(b, 480));
  };
  struct Case {
    const char* what;
    CRect box;
  };
  const Case cases[] = {{"CI title", onScreen(20, 74, 630, 100)},
                        {"CI subtitle", onScreen(20, 104, 630, 130)},
                        {"message box caption", CRect(70, 87, 500, 120)}};
  for (const Case& c : cases) EXPECT_GE(Contrast(shot, c.box), 4.5) << c.what;
  ::DeleteObject(shot);
}

TEST_F(BoxGallery, TheSettingsBoxesDrawWithTheDefaultSkin) {
  ASSERT_TRUE(res.Init());
  CSettingsBoxGallery gallery(&res);
  ExpectDrawn(gallery, {{"3D box", 380, 100}, {"device box", 1000, 300}}, "skin-gallery-settings.png");
}

}  // namespace
