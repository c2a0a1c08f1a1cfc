// GeneralOptions_test.cpp: the sleep-kind buttons, the renderer list, the renderer change table and the status marks.
#include "ui/pages/settings/GeneralOptions.h"

#include <gtest/gtest.h>

namespace {

using namespace zanti::settings;

// Each rule is called directly with small tables of inputs, without a page or a frame. The tables
// cover the known values, the edges between them and values outside them, so a changed fallback
// shows up as well as a changed case.
TEST(GeneralOptions, SleepKindsRoundTripAndUnknownKindsFallBack) {
  for (int kind : {0, 1, 3, 4}) EXPECT_EQ(SleepKindOf(SleepRadioOf(kind)), kind) << kind;
  for (int kind : {2, 5, -1}) EXPECT_EQ(SleepRadioOf(kind), 3315u) << kind;
  EXPECT_EQ(SleepKindOf(0), 0);
}

TEST(GeneralOptions, LegacyRendererOnlyUpToVersion61) {
  // The major number decides first: 5.2 is offered despite its higher minor, and 10.0 is not
  // despite its lower one. 6.1 and 6.2 are the two sides of the limit.
  EXPECT_TRUE(LegacyRendererOffered(6, 1));
  EXPECT_TRUE(LegacyRendererOffered(5, 2));
  EXPECT_FALSE(LegacyRendererOffered(6, 2));
  EXPECT_FALSE(LegacyRendererOffered(10, 0));
  std::vector<int> codes;
  for (const RendererItem& item : RendererItems(false)) codes.push_back(item.code);
  EXPECT_EQ(codes, (std::vector<int>{0, 3, 4}));
  // Code 1 must come second, between 0 and 3.
  EXPECT_EQ(RendererItems(true).at(1).code, 1);
}

TEST(GeneralOptions, RendererChangeTable) {
  // The rows run by target: to 0, to 3 or 4, to 1, then the changes that ask nothing. Pairs such
  // as 0 over 1 on machines 3 and 1 differ only in the machine value.
  constexpr auto R = RendererAnswer::kRestart, N = RendererAnswer::kNotice, X = RendererAnswer::kNothing;
  struct Case {
    int next, previous, machine;
    RendererAnswer answer;
  } cases[] = {
      {0, 1, 3, R}, {0, 1, 1, X}, {0, 3, 1, N}, {0, 4, 1, N}, {0, 3, 3, X},
      {3, 1, 3, R}, {4, 1, 1, R}, {3, 0, 1, R}, {4, 0, 3, X},
      {1, 3, 3, N}, {1, 4, 1, N}, {1, 0, 3, N}, {1, 0, 1, X},
      {3, 4, 1, X}, {0, 0, 1, X}, {1, 1, 3, X},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RendererChange(c.next, c.previous, c.machine), c.answer) << c.next << " over " << c.previous << " machine " << c.machine;
  }
}

TEST(GeneralOptions, StatusMarkByStateAndAction) {
  // State 3 gives its mark under both actions. States 4 and 5 give none for actions 0 and 3, and
  // states 2 and 0 give none even with a known action.
  const struct {
    int state, action, image;
  } rows[] = {{3, 0, 2439}, {3, 1, 2439}, {4, 2, 2440}, {5, 2, 2441}, {4, 1, 2442}, {5, 1, 2442},
              {4, 0, 0},    {5, 3, 0},    {2, 2, 0},    {0, 1, 0}};
  for (const auto& r : rows) EXPECT_EQ(StatusMarkImage(r.state, r.action), r.image) << r.state << "/" << r.action;
}

}  // namespace
