// H264Rules_test.cpp: the H.264 list entries per mask and the values a size row gives.
#include "ui/pages/record/H264Rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace r = zanti::record;

// Checks the H.264 tables by mask and by size row. Values joins the item values of a list with
// commas, so one string comparison covers both which entries exist and their order.
std::string Values(const std::vector<r::H264Entry>& entries) {
  std::string out;
  for (const r::H264Entry& e : entries) out += (out.empty() ? "" : ",") + std::to_string(e.value);
  return out;
}

TEST(H264Rules, EntriesPerMask) {
  EXPECT_EQ(Values(r::H264ProfileEntries(0x5)), "0,2");
  // The special level has the highest bit but must come out first.
  EXPECT_EQ(Values(r::H264LevelEntries(0x8000 | 0x1 | 0x4000)), "15,0,14");
  EXPECT_EQ(r::H264LevelName(8), L"3.1");
  EXPECT_EQ(Values(r::H264SampleRateEntries(0x6)), "8,9");
  const auto rates = r::H264AudioBitrateEntries(0x4000 | 0x8000 | 0x2000 | 0x1);
  EXPECT_EQ(Values(rates), "0,13,15") << "bit 0x4000 has no entry";
  EXPECT_EQ(rates[1].literal, L"224 ");
  EXPECT_EQ(rates[2].literal, L"256 ");
}

TEST(H264Rules, SizeRowValues) {
  struct Case {
    LONG row;
    int bitrate, digitalMode;
  } const cases[] = {{0x1, 500, 2},    {0x2, 1000, 2},   {0x4, 1100, 2},   {0x20, 4000, 0},      {0x40, 4500, 0},
                     {0x80, 12000, 9}, {0x100, 14000, 9}, {0x200, 15000, 9}, {0x80000, 15000, 9}, {0, 2800, 9}};
  for (const Case& c : cases) {
    EXPECT_EQ(r::H264DefaultBitrate(c.row), c.bitrate) << c.row;
    // The current mode passed in is 9, which no row yields itself, so a 9 in the table means the
    // mode was passed through.
    EXPECT_EQ(r::DigitalSizeMode(c.row, 9), c.digitalMode) << c.row;
  }
  EXPECT_EQ(r::H264SizeRowOf(384, 288), 0x2) << "the PAL half maps back to its row";
  EXPECT_EQ(r::H264SizeRowOf(320, 240), 0x2);
  EXPECT_EQ(r::H264SizeRowOf(1440, 900), 0x20000);
  // The width occurs in a row but the height does not fit, and a near match must not count.
  EXPECT_EQ(r::H264SizeRowOf(1440, 1000), 0);
}

}  // namespace
