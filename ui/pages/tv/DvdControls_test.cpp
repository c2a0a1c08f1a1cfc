// DvdControls_test.cpp: the live page's DVD rules: time codes both ways, the slider's place, the
// panel's menus, angles and stream texts.
#include "ui/pages/tv/DvdControls.h"

#include <gtest/gtest.h>

namespace {

using namespace zanti::pages::tv::dvd;

// Calls the DVD rules directly, with tables of inputs and expected values that mix ordinary cases
// with ones outside the accepted range.
TEST(DvdControls, TimeCodesAndSecondsMatchAndNeverWrap) {
  const struct {
    int seconds;
    int h, m, s;
  } cases[] = {
      {0, 0, 0, 0},         {5420, 1, 30, 20},  {3725, 1, 2, 5},
      {65536, 18, 12, 16},  // past 16 bits
      {-5, 0, 0, 0},        {999999, 255, 59, 59},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    const DVD_HMSF_TIMECODE code = TimeCode(c.seconds);
    EXPECT_EQ(code.bHours, c.h);
    EXPECT_EQ(code.bMinutes, c.m);
    EXPECT_EQ(code.bSeconds, c.s);
    EXPECT_EQ(code.bFrames, 0);
    // 921600 s is 256 hours, the first value the hour field cannot hold, so the way back is
    // checked below it only; -5 and 999999 come back clamped.
    if (c.seconds >= 0 && c.seconds < 921600) {
      EXPECT_EQ(Seconds(code), c.seconds);
    }
  }
  EXPECT_EQ(Seconds(DVD_HMSF_TIMECODE{1, 30, 20, 24}), 5420) << "frames are dropped";
}

TEST(DvdControls, SliderTopsByAspectClass) {
  // The fifth entry is for aspect 4, which lies outside the four classes and falls back to the 788
  // of class 0.
  const int tops[] = {788, 788, 590, 670, 788};
  for (int aspect = 0; aspect < 5; ++aspect) EXPECT_EQ(SliderTop(aspect), tops[aspect]) << aspect;
}

TEST(DvdControls, MenuChoicesAnglesAndStreamTexts) {
  const DVD_MENU_ID menus[] = {DVD_MENU_Title, DVD_MENU_Root, DVD_MENU_Subpicture, DVD_MENU_Audio, DVD_MENU_Angle,
                               DVD_MENU_Chapter};
  for (int choice = 0; choice < 6; ++choice) {
    DVD_MENU_ID menu = DVD_MENU_Title;
    ASSERT_TRUE(MenuOfChoice(choice, &menu));
    EXPECT_EQ(menu, menus[choice]);
  }
  DVD_MENU_ID menu = DVD_MENU_Title;
  EXPECT_FALSE(MenuOfChoice(6, &menu));
  EXPECT_FALSE(MenuOfChoice(-1, &menu));
  // The navigator's angle 1 is the first choice, both ways.
  EXPECT_EQ(AngleOfChoice(0), 1u);
  EXPECT_EQ(ChoiceOfAngle(1), 0);
  EXPECT_EQ(ChoiceOfAngle(3), 2);
  // Angle 0 shares choice 0 with angle 1; a plain subtraction would give -1, which is no row.
  EXPECT_EQ(ChoiceOfAngle(0), 0);
  // Streams count from 0, so stream 1 reads "2".
  EXPECT_EQ(StreamText(0, 1), CString(L"2")) << "a stream without a language shows its number";
  EXPECT_EQ(StreamText(0x0409, 0), CString(L"English"));
}

}  // namespace
