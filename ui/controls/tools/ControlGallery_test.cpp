// ControlGallery_test.cpp: the gallery with the default skin on the headless screen: every
// control is there and drew, no key colour is left, and the screenshot is kept.
#include "ui/controls/tools/ControlGallery.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/win/Screen.h"
#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;

namespace {

using ControlGallery = zplatform::win::testing::WinTest;

TEST_F(ControlGallery, EveryControlDrawsWithTheDefaultSkin) {
  CResHolder res(CString(ZANTI_BIN_DIR "/Res/Default"), L"Res.xml", 1033, 2);
  ASSERT_TRUE(res.Init()) << "the default skin is built beside the programs";
  CControlGallery gallery(&res);
  ASSERT_TRUE(gallery.Build());
  zplatform::win::testing::Pump();
  HBITMAP shot = CaptureScreenRect({0, 0, 1280, 720});
  const COLORREF page = RGB(24, 40, 64);
  // A point inside each control that its own drawing covers.
  struct Probe {
    const char* what;
    int x, y;
  } probes[] = {{"button", 140, 65},    {"check box", 50, 130},  {"slide button", 590, 65},
                {"progress", 100, 460}, {"time slider", 340, 620}, {"list", 900, 340},
                {"scroll bar", 1172, 500}};
  for (const Probe& p : probes) EXPECT_NE(PixelOf(shot, p.x, p.y), page) << p.what;
  ::DeleteObject(shot);
  EXPECT_EQ(KeyPixelsOnScreen(), 0);
  // The screenshot is kept as a contact sheet of the skin in the build folder.
  const std::filesystem::path out = ZANTI_BIN_DIR "/../skin-gallery-controls.png";
  ASSERT_TRUE(SaveScreenshotW(CString(out.c_str())));
  EXPECT_GT(std::filesystem::file_size(out), 1000u);
}

// The playback pages' time slider (719 design units wide, a 16-point font) writes its start and
// end times centred beside its track, inside the band's rounded ends, and the current time above
// the thumb in a part 20 units wider: each must have room for a whole time.
TEST_F(ControlGallery, TheTimeSliderHasRoomForItsTimes) {
  CResHolder res(CString(ZANTI_BIN_DIR "/Res/Default"), L"Res.xml", 1033, 2);
  ASSERT_TRUE(res.Init());
  HBITMAP track = res.LoadImageById(2247);
  ASSERT_NE(track, nullptr);
  BITMAP bm{};
  ::GetObjectW(track, sizeof bm, &bm);
  ::DeleteObject(track);
  CFont font;
  font.CreatePointFont(160, L"MS Shell Dlg");
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont* old = dc.SelectObject(&font);
  const int end = (719 - bm.bmWidth) / 2;
  constexpr int kRoundedEnd = 8;
  EXPECT_LE(dc.GetTextExtent(L"00:00").cx, end - 2 * kRoundedEnd);
  EXPECT_LE(dc.GetTextExtent(L"00:00:00").cx, end + 20);
  dc.SelectObject(old);
}

}  // namespace
