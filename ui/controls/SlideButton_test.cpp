// SlideButton_test.cpp: three-part stretching, state mapping and alpha drawing of the slide
// button and the slide switch.
#include "ui/controls/SlideButton.h"

#include <gtest/gtest.h>

#include "platform/gdi/testing/GoldenImage.h"
#include "ui/controls/SlideCheckBox.h"
#include "ui/controls/testing/ControlHarness.h"

using namespace zanti::controls::testing;
using zplatform::win::testing::Pump;

namespace {

using SlideButton = zplatform::win::testing::WinTest;

// Caps 8 wide in red/green, middle 4 wide in blue, 20 high.
void GiveGroup(CCommonControl& c, int g, COLORREF tint) {
  // The tint is OR-ed into each colour, so a green tint of 30 turns the left cap from (220, 0, 0)
  // into (220, 30, 0) and tells two sets of groups apart.
  c.SetImage(g, SolidBitmap(8, 20, RGB(220, 0, 0) | tint));
  c.SetImage(g + 1, SolidBitmap(4, 20, RGB(0, 0, 220) | tint));
  c.SetImage(g + 2, SolidBitmap(8, 20, RGB(0, 220, 0) | tint));
}

TEST_F(SlideButton, CapsKeepTheirWidthAndOnlyTheMiddleStretches) {
  TestParent parent;
  // Two widths with the same caps: only the middle may differ between them.
  for (int width : {60, 150}) {
    CSlideButton b;
    b.SetControlSize(width, 20);
    for (int g : {4, 7, 10, 13}) GiveGroup(b, g, 0);
    ASSERT_TRUE(b.IsThreePart());
    ASSERT_TRUE(b.Create(L"", WS_VISIBLE, {0, 0, width, 20}, &parent, 1));
    HBITMAP bmp = PrintControl(&b);
    // The four points sit on both sides of each seam. At width 60 the left cap ends at 7, the
    // middle runs from 8 to 51 and the right cap starts at 52.
    EXPECT_EQ(PixelOf(bmp, 7, 10), RGB(220, 0, 0)) << width;
    EXPECT_EQ(PixelOf(bmp, 8, 10), RGB(0, 0, 220)) << width;
    EXPECT_EQ(PixelOf(bmp, width - 9, 10), RGB(0, 0, 220)) << width;
    EXPECT_EQ(PixelOf(bmp, width - 8, 10), RGB(0, 220, 0)) << width;
    if (width == 150) {
      EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(bmp, Golden("slide_150.png"), 0), "");
    }
    ::DeleteObject(bmp);
  }
}

TEST_F(SlideButton, ThreePartModeMapsStatesAndRefusesOthers) {
  TestParent parent;
  CSlideButton b;
  b.SetControlSize(60, 20);
  for (int g : {4, 7, 10, 13}) GiveGroup(b, g, 0);
  ASSERT_TRUE(b.Create(L"", WS_VISIBLE, {0, 0, 60, 20}, &parent, 1));
  EXPECT_EQ(b.GetCurrentImageIndex(), 4);
  b.SetState(1);
  EXPECT_EQ(b.GetCurrentImageIndex(), 7);
  b.SetState(5);  // refused
  EXPECT_EQ(b.GetCurrentImageIndex(), 7);
  // An entry number that starts a group is taken as it is, without mapping.
  b.SetState(13);
  EXPECT_EQ(b.GetCurrentImageIndex(), 13);
  // Entry 0 must be the very same bitmap as entry 4, not an equal one.
  EXPECT_EQ(b.GetImage(0), b.GetImage(4));
  b.SetImage(0, SolidBitmap(60, 20, 0));  // back to single images
  EXPECT_FALSE(b.IsThreePart());
}

TEST_F(SlideButton, MessageBoxButtonsBlendTheirImageOverTheBackground) {
  TestParent parent;
  // 24 bits: a faint tint of black at alpha 13: 200 x 242 / 255 = 189.8.
  CSlideButton faint;
  faint.m_bDrawByCallback = TRUE;
  faint.SetControlSize(60, 20);
  CBitmap* black = new CBitmap;
  // A depth of 24 makes OnImageSet choose the faint tint; 32 would choose per-pixel alpha.
  black->CreateBitmap(60, 20, 1, 24, nullptr);
  faint.SetImage(0, black);
  ASSERT_TRUE(faint.Create(L"", WS_VISIBLE, {0, 0, 60, 20}, &parent, 1));
  CaptureSolidBackground(faint, 60, 20, RGB(200, 200, 200));
  HBITMAP a = PrintControl(&faint);
  // The tolerance of 1 allows for rounding in the blend.
  EXPECT_NEAR(GetRValue(PixelOf(a, 30, 10)), 190, 1);
  ::DeleteObject(a);
}

TEST_F(SlideButton, SlideSwitchTogglesOnAClickAnywhere) {
  TestParent parent;
  CSlideCheckBox s(FALSE, TRUE);
  s.SetControlSize(120, 30);
  // Eight groups from 12 to 33. Those from 24 on carry the green tint, so one pixel of the left
  // cap shows whether a checked or an unchecked group was drawn.
  for (int g = 12; g < 36; g += 3) GiveGroup(s, g, g >= 24 ? RGB(0, 30, 0) : 0);
  ASSERT_TRUE(s.IsThreePart());
  ASSERT_TRUE(s.Create(L"On", WS_VISIBLE, {10, 10, 130, 40}, &parent, 7));
  Pump();
  zplatform::win::testing::Click(110, 30);  // the right end: no image part of its own there
  Pump();
  EXPECT_EQ(s.GetCheck(), 1);
  // One click must toggle once and send exactly one command.
  EXPECT_EQ(parent.Of(WM_COMMAND).size(), 1u);
  HBITMAP bmp = PrintControl(&s);
  EXPECT_EQ(PixelOf(bmp, 2, 15), RGB(220, 0, 0));  // checked focus group: untinted
  ::DeleteObject(bmp);
  s.SetCheck(0);
  bmp = PrintControl(&s);
  // After SetCheck(0) the same pixel comes from a tinted group, hence the green of 30.
  EXPECT_EQ(PixelOf(bmp, 2, 15), RGB(220, 30, 0));
  ::DeleteObject(bmp);
}

}  // namespace

#include "ui/controls/ShadeButton.h"

namespace {

TEST_F(SlideButton, ShadeButtonCastsAShadowOnlyUnderItsFocusImage) {
  TestParent parent;
  CShadeButton b(FALSE);
  b.SetControlSize(120, 60);
  // The bitmaps match the image rectangle: 120 - 8 = 112 wide and 60 - 13 = 47 high.
  for (int i = 0; i < 4; ++i) b.SetImage(i, SolidBitmap(112, 47, RGB(0, 120, 200)));
  ASSERT_TRUE(b.Create(L"", WS_VISIBLE, {0, 0, 120, 60}, &parent, 1));
  CaptureSolidBackground(b, 120, 60, RGB(240, 240, 240));
  EXPECT_EQ(b.GetImageRect(), CRect(0, 0, 112, 47));
  HBITMAP plain = PrintControl(&b);
  // (115, 52) lies right of and below the image, inside the shadow band. In the normal state it
  // must still show the plain background.
  EXPECT_EQ(PixelOf(plain, 115, 52), RGB(240, 240, 240));
  ::DeleteObject(plain);
  b.SetState(2);
  HBITMAP shaded = PrintControl(&b);
  EXPECT_LT(GetRValue(PixelOf(shaded, 115, 52)), 240);
  // A point inside the image keeps its exact colour, so the shadow must not reach over the image.
  EXPECT_EQ(PixelOf(shaded, 50, 20), RGB(0, 120, 200));
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(shaded, Golden("shade_focus.png"), 0), "");
  ::DeleteObject(shaded);
}

}  // namespace
