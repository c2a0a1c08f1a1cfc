// LatencyRules_test.cpp: typed latencies, the proposed time-shift quality and the MPEG-2 rule.
#include "ui/pages/settings/LatencyRules.h"

#include <gtest/gtest.h>

namespace {

TEST(LatencyRules, TypedTextReadsAsTheCLibraryReadsIt) {
  // Text without digits reads as 0, which lies inside the range, so "abc" and the empty text are
  // accepted; "12ab" keeps its leading 12.
  const struct {
    const wchar_t* text;
    int value;
    bool accepted;
  } cases[] = {{L"40", 40, true},    {L"  255", 255, true}, {L"256", 256, false}, {L"-5", -5, false},
               {L"abc", 0, true},    {L"", 0, true},        {L"12ab", 12, true},  {L"+7", 7, true},
               {L"- 3", 0, true},    {L"99999999999", 2147483647, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << CString(c.text).GetString() << '"');
    EXPECT_EQ(zanti::settings::ParseDecimalLikeC(c.text), c.value);
    // The range check gets the table's value, not the parsed one, so a parsing error does not show
    // up here a second time.
    EXPECT_EQ(zanti::settings::LatencyAccepted(c.value), c.accepted);
  }
}

TEST(LatencyRules, QualityProposalAndMpeg2Sizes) {
  EXPECT_EQ(zanti::settings::DefaultTimeshiftQuality(1, 4), 1);
  EXPECT_EQ(zanti::settings::DefaultTimeshiftQuality(1, 1), 0);
  EXPECT_EQ(zanti::settings::DefaultTimeshiftQuality(0, 8), 0) << "a failed probe counts as one processor";
  // 0x41 is the smallest case with two sizes and so the first to allow low quality. 0x80 | 0x1
  // counts one, because bits above 0x40 are ignored.
  const struct {
    LONG mask;
    int count;
    bool onlyHigh;
  } cases[] = {{0, 0, true}, {0x40, 1, true}, {0x41, 2, false}, {0x80 | 0x1, 1, true}, {0x7F, 7, false}, {0xFF00, 0, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(zanti::settings::CountMpeg2Sizes(c.mask), c.count) << std::hex << c.mask;
    EXPECT_EQ(zanti::settings::OnlyHighQuality(c.mask), c.onlyHigh) << std::hex << c.mask;
  }
}

}  // namespace
