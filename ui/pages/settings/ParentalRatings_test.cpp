// ParentalRatings_test.cpp: the rating pages' tables: page to mode, the country's rule, entries,
// defaults and descriptions, and what the advanced content settings offer per level.
#include "ui/pages/settings/ParentalRatings.h"

#include <gtest/gtest.h>

using namespace zanti::settings;

TEST(ParentalRatings, TheAustralianScaleReplacesEverySystem) {
  // The last mode is 4 + 19 = 23, the highest one, so the country's rule is checked for a
  // downloaded dimension too.
  for (int mode : {kRatingTv, kRatingMpaa, kRatingCanadaFrench, kRatingFirstDimension + 19}) {
    EXPECT_EQ(EffectiveRatingMode(mode, 1), mode);
    EXPECT_EQ(EffectiveRatingMode(mode, 82), mode);
    EXPECT_EQ(EffectiveRatingMode(mode, kAustralia), kRatingTv);
  }
}

TEST(ParentalRatings, EntriesDefaultsAndDescriptions) {
  // third is the entry at index 2, and description is the text expected for the default level, so
  // each row ties the three tables together.
  struct Case { int mode; bool au; size_t entries; const wchar_t* third; DWORD level; int description; };
  const Case cases[] = {
      {kRatingTv, false, 7, L"TV-Y7", 3, 548},
      {kRatingTv, true, 7, L"Block PG and above", 2, 705},
      {kRatingMpaa, false, 7, L"PG-13", 0, 0},
      {kRatingCanadaEnglish, false, 7, L"C8+", 4, 589},
      {kRatingCanadaFrench, false, 6, L"8 ans+", 3, 595},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const auto entries = FixedRatingEntries(c.mode, c.au);
    // The size has to be asserted, not just expected, because the next line reads index 2.
    ASSERT_EQ(entries.size(), c.entries);
    EXPECT_STREQ(entries[2], c.third);
    EXPECT_EQ(DefaultRatingLevel(c.mode, c.au), c.level);
    // English gives 585 + 4 = 589 and French 592 + 3 = 595; MPAA has no text number here and gives
    // 0.
    EXPECT_EQ(RatingDescriptionText(c.mode, c.au, static_cast<int>(c.level)), c.description);
  }
  EXPECT_TRUE(FixedRatingEntries(kRatingFirstDimension, false).empty());
  // Levels beyond the lists.
  EXPECT_EQ(ShownRatingRow(9, 7), 3);
  // Row 6 is the last of seven, so it is shown as stored and not replaced by row 3.
  EXPECT_EQ(ShownRatingRow(6, 7), 6);
  EXPECT_EQ(RatingDescriptionText(kRatingTv, false, 9), 548);
  EXPECT_EQ(RatingDescriptionText(kRatingTv, true, -1), 562);
  // The French list has six rows, 0 to 5, so 6 is the first level without a text.
  EXPECT_EQ(RatingDescriptionText(kRatingCanadaFrench, false, 6), 0);
  EXPECT_STREQ(MpaaDescription(6), L"Not Rated by MPAA");
  EXPECT_EQ(MpaaDescription(7), nullptr);
}

TEST(ParentalRatings, AdvancedSettingsByLevel) {
  // Level 1 is just below the threshold and level 2 is on it; the last check shows that even the
  // highest level offers nothing while control is off.
  EXPECT_FALSE(AdvancedRatingsOffered(true, 1));
  EXPECT_TRUE(AdvancedRatingsOffered(true, 2));
  EXPECT_FALSE(AdvancedRatingsOffered(false, 6));
  // counts, enabled and defaults share one index, the list number. A count includes "None", so a
  // default must stay below its count.
  struct Case { int level; int counts[kSubRatings]; bool enabled[kSubRatings]; std::optional<std::array<DWORD, kSubRatings>> defaults; };
  const Case cases[] = {
      {3, {2, 1, 1, 1, 1}, {true, false, false, false, false}, std::array<DWORD, 5>{1, 0, 0, 0, 0}},
      {4, {2, 2, 2, 2, 2}, {true, true, true, true, true}, std::array<DWORD, 5>{1, 1, 1, 1, 1}},
      {5, {2, 3, 3, 3, 3}, {true, true, true, true, true}, std::array<DWORD, 5>{1, 2, 2, 2, 2}},
      {6, {2, 3, 4, 4, 4}, {true, true, true, true, true}, std::array<DWORD, 5>{1, 2, 3, 3, 3}},
      {1, {0, 0, 0, 0, 0}, {false, false, false, false, false}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const auto lists = SubRatingLists(c.level);
    for (int i = 0; i < kSubRatings; ++i) {
      EXPECT_EQ(lists[i].entries, c.counts[i]) << i;
      EXPECT_EQ(lists[i].enabled, c.enabled[i]) << i;
      // Every offered entry past "None" has a name.
      EXPECT_LE(lists[i].entries - 1, static_cast<int>(SubRatingNames(i).size())) << i;
    }
    // An empty optional equals only another empty one, so five zeros for level 1 would fail here.
    EXPECT_EQ(DefaultSubRatings(c.level), c.defaults);
  }
  // The last list has its third name at index 2, which is entry 3 because "None" takes entry 0.
  EXPECT_STREQ(SubRatingNames(4)[2], L"TV-MA");
}
