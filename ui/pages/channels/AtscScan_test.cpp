// AtscScan_test.cpp: the ATSC programme scan over a scripted air: the plan and modulations by
// source type, the cable offsets, "major.minor" numbers, the name suffixes, the automatic
// standard-or-HRC choice, and a stop inside the table wait.
#include "ui/pages/channels/AtscScan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/pages/channels/testing/ScriptedMultiplexes.h"

namespace {

using zanti::channels::AtscScanSetup;
using zanti::channels::testing::AirPort;
using zanti::channels::testing::Entry;

TEST(AtscScanChoice, ByTypeCountryAndCablePlans) {
  struct Case {
    int type, country;
    bool cablePlans;
    const wchar_t* line;
    int plan;
    std::vector<int> modulations;
    int scanType;
  } const cases[] = {
      {0, 1, true, L"Signal Type:Air", 8, {23}, 0},
      {1, 1, false, L"Signal Type:Cable", 9, {3, 11}, 1},
      {2, 1, true, L"Signal Type:Cable", 9, {3, 11}, 2},
      {3, 1, true, L"Signal Type:Cable", 9, {3, 11}, 3},
      {4, 1, true, L"Signal Type:Cable", 9, {3, 11}, 4},
      {2, 1, false, L"Signal Type:Air", 8, {23}, 0},  // no cable plans: the air
      {5, 82, true, L"Signal Type:Cable(8vbs)", 9, {23}, 5},
      {5, 1, true, L"Signal Type:Air", 8, {23}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " country " << c.country);
    const auto choice = zanti::channels::ChooseAtscScan(c.type, c.country, c.cablePlans);
    EXPECT_EQ(std::wstring(choice.signalLine), c.line);
    EXPECT_EQ(choice.planSourceKind, c.plan);
    EXPECT_EQ(choice.modulations, c.modulations);
    EXPECT_EQ(choice.scanType, c.scanType);
  }
}

TEST(AtscScanNumbers, TuningOffsetsSuffixesAndMajorMinor) {
  struct Case {
    int scanType, channel, khz;
  } const tunings[] = {{2, 5, 77000 + 750}, {2, 6, 83000 + 750}, {2, 7, 175000 - 1250}, {3, 5, 77000 + 2000},
                       {3, 7, 175000},      {0, 5, 77000},       {1, 7, 175000}};
  const int plan[] = {0, 0, 0, 0, 0, 77000, 83000, 175000};
  for (const Case& c : tunings) {
    SCOPED_TRACE(testing::Message() << "type " << c.scanType << " channel " << c.channel);
    EXPECT_EQ(zanti::channels::AtscTuningKhz(c.scanType, c.channel, plan[c.channel]), c.khz);
  }
  EXPECT_EQ(std::wstring(zanti::channels::AtscNameSuffix(1, 3).GetString()), L"(64QAM)");
  EXPECT_EQ(std::wstring(zanti::channels::AtscNameSuffix(4, 11).GetString()), L"(256QAM)");
  EXPECT_EQ(std::wstring(zanti::channels::AtscNameSuffix(5, 23).GetString()), L"(8VBS)");
  EXPECT_TRUE(zanti::channels::AtscNameSuffix(0, 23).IsEmpty());
  EXPECT_EQ(std::wstring(zanti::channels::AtscNumber(7, 3).GetString()), L"7.3");
}

TEST(AtscProgramScan, KeepsTelevisionNumbersUnnumberedOnesAndStepsOncePerEntry) {
  AirPort port;
  port.air[569000].services = {{2, L"0.0", 0, L"WZQV"}, {4, L"0.0"}, {2, L"30.5", 1, L"News"}, {2, L"0.0", 0, L"Kids"}};
  port.air[569000].modulation = 23;
  AtscScanSetup setup;
  setup.stateCountry = 1;
  zanti::channels::RunAtscProgramScan(port, {Entry(29, 563000, 6), Entry(30, 569000, 6)}, setup);
  EXPECT_EQ(port.Range(), 2);
  EXPECT_EQ(port.Count(zanti::msg::kScanStep), 2);
  EXPECT_EQ(port.Count(zanti::msg::kScanFound), 1);
  ASSERT_EQ(port.tv.size(), 3u) << "the radio service is not kept here";
  EXPECT_TRUE(port.radio.empty());
  EXPECT_EQ(std::wstring(port.tv[0]->GetChNo().GetString()), L"30.1");
  EXPECT_EQ(std::wstring(port.tv[0]->GetOrgChNo().GetString()), L"30.1");
  EXPECT_EQ(std::wstring(port.tv[1]->GetChNo().GetString()), L"30.5");
  EXPECT_EQ(std::wstring(port.tv[2]->GetChNo().GetString()), L"30.4") << "its index on the channel";
  EXPECT_EQ(port.tv[1]->GetEnable(), 0) << "scrambled";
  EXPECT_EQ(port.tv[0]->GetDisplayName(), CString(L"WZQV")) << "air names stay";
  EXPECT_EQ(port.finishes.size(), 1u);
  EXPECT_EQ(port.log[3], L"Signal Type:Air");
  EXPECT_EQ(port.log.back().rfind(L"End Time:", 0), 0u);
}

TEST(AtscProgramScan, CableTriesQamInOrderAndNamesByTheModulationThatParsed) {
  AirPort port;
  port.air[177000].services = {{2, L"0.0", 0, L"Local"}};
  port.air[177000].modulation = 11;  // 256-QAM only
  AtscScanSetup setup;
  setup.choice = zanti::channels::ChooseAtscScan(1, 1, true);
  zanti::channels::RunAtscProgramScan(port, {Entry(7, 177000, 6)}, setup);
  EXPECT_EQ(port.tunes, (std::vector<int>{177000, 177000}));
  ASSERT_EQ(port.tv.size(), 1u);
  EXPECT_EQ(port.tv[0]->GetDisplayName(), CString(L"Local(256QAM)"));
  EXPECT_EQ(port.Count(zanti::msg::kScanStep), 1);
}

TEST(AtscProgramScan, TheAutomaticChoiceTriesHrcUntilAChannelParsesThenKeepsThePlan) {
  AirPort port;
  // Channel 7 is heard only on the HRC frequency; channel 8 (181000) then is tuned on HRC too.
  port.air[175000 - 1250].services = {{2, L"0.0"}};
  AtscScanSetup setup;
  setup.choice = zanti::channels::ChooseAtscScan(4, 1, true);
  zanti::channels::RunAtscProgramScan(port, {Entry(7, 175000, 6), Entry(8, 181000, 6)}, setup);
  // 7: standard 64, 256, then HRC 64 (parsed). 8: HRC 64, 256.
  EXPECT_EQ(port.tunes, (std::vector<int>{175000, 175000, 173750, 179750, 179750}));
  EXPECT_EQ(port.Count(zanti::msg::kScanStep), 2) << "the second try of an entry is no step";
  ASSERT_EQ(port.tv.size(), 1u);
  EXPECT_EQ(port.tv[0]->GetDisplayName(), CString(L"(64QAM)"));
}

TEST(AtscProgramScan, AStopInsideTheTableWaitTunesNoFurtherChannel) {
  AirPort port;
  port.air[563000].services = {{2, L"0.0"}};
  port.air[563000].parsePolls = 30;
  port.stopInParseWait = 1;
  zanti::channels::RunAtscProgramScan(port, {Entry(29, 563000, 6), Entry(30, 569000, 6)}, AtscScanSetup{});
  EXPECT_EQ(port.tunes.size(), 1u);
  EXPECT_LE(port.waitsAfterStop, 1);
  EXPECT_EQ(port.finishes.size(), 1u);
}

}  // namespace

namespace {

TEST(AtscRadioProgramScan, KeepsRadioOnlyAndLeavesTheEnginesOrgChNo) {
  zanti::channels::testing::AirPort port;
  port.air[569000].services = {{2, L"0.0"}, {4, L"0.0"}};
  port.air[569000].modulation = 23;
  zanti::channels::AtscScanSetup setup;
  setup.serviceType = 4;
  zanti::channels::RunAtscProgramScan(port, {zanti::channels::testing::Entry(9, 569000, 6)}, setup);
  ASSERT_EQ(port.radio.size(), 1u);
  EXPECT_TRUE(port.tv.empty());
  EXPECT_EQ(std::wstring(port.radio[0]->GetChNo().GetString()), L"9.2");
  EXPECT_EQ(std::wstring(port.radio[0]->GetOrgChNo().GetString()), L"0") << "the engine's, untouched";
}

}  // namespace
