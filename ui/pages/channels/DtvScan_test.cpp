// DtvScan_test.cpp: the DVB-T scans over a scripted air of multiplexes: the lock-try limit
// table, the repeated and raised waits, service filing and numbering, the stop seen inside the
// waits, and the all-frequency grid (its steps, the jump over wide plan gaps, progress capped
// at the total).
#include "engine/core/AppMessages.h"
#include "ui/pages/channels/DtvScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/program/BaseProgramInfo.h"
#include "ui/pages/channels/testing/ScriptedMultiplexes.h"

namespace {

using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ChannelPlanEntry;
using zanti::channels::DtvGrid;
using zanti::channels::DtvScanSetup;
using zanti::channels::testing::AirPort;
using zanti::channels::testing::Entry;
using zanti::channels::testing::Mux;

// Read the rows as lock count, slowest lock, old limit and new limit. With five locked, a slowest
// lock of 4 gives 7, three tries of room. With twenty locked, a slowest lock of 5 gives 7, two
// tries of room, and also shows that the limit can rise again from 6. The last two rows start at 6
// and end at the ceiling of 10, because a slowest lock of 9 plus its room would pass it.
TEST(DtvLockTryLimit, FollowsTheSlowestLockOnceEnoughChannelsLocked) {
  struct Case {
    int locked, largest, current, expected;
  } const cases[] = {
      {1, 7, 10, 10}, {4, 1, 10, 10},  // fewer than five: unchanged
      {5, 1, 10, 6},  {5, 2, 10, 6},   {5, 4, 10, 7},  // at least 6
      {10, 1, 6, 5},  {10, 3, 6, 6},                   // at least 5
      {20, 1, 6, 4},  {20, 5, 6, 7},                   // at least 4
      {25, 9, 6, 10}, {12, 9, 6, 10},                  // never above 10
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.locked << " locked, " << c.largest << " tries");
    EXPECT_EQ(zanti::channels::NextLockTryLimit(c.locked, c.largest, c.current), c.expected);
  }
}

TEST(DtvProgramScan, FilesTvAndRadioServicesNumbersThemAndStepsOncePerEntry) {
  AirPort port;
  // Each service is its type, its channel number text and an optional scrambled mark, and "0"
  // means it brings no number. The TV counter runs 1 for the first service, 2 for the type 7
  // service that keeps its own 5, 3 for the scrambled one and 4 for the service on 490 MHz. The
  // radio service between them has a counter of its own.
  port.air[474000].services = {{2, L"0"}, {4, L"0"}, {7, L"5"}, {6, L"0"}, {2, L"0", 1}};
  port.air[490000].services = {{2, L"0"}};
  const std::vector<ChannelPlanEntry> plan = {Entry(21, 474000), Entry(22, 482000), Entry(23, 490000)};
  zanti::channels::RunDtvProgramScan(port, plan, DtvScanSetup{49, false});

  EXPECT_EQ(port.Range(), 3);
  // The entry at 482 MHz has nothing on the air, so it still costs a step but posts no found
  // message: three steps, two founds.
  EXPECT_EQ(port.Count(zanti::msg::kScanStep), 3);
  EXPECT_EQ(port.Count(zanti::msg::kScanFound), 2);
  ASSERT_EQ(port.tv.size(), 4u) << "types 2 and 7; type 6 dropped";
  ASSERT_EQ(port.radio.size(), 1u);
  // Every TV service read takes a number, so the one after the numbered service gets 4.
  const std::vector<std::wstring> numbers = {L"1", L"5", L"3", L"4"};
  for (size_t i = 0; i < numbers.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::wstring(port.tv[i]->GetChNo().GetString()), numbers[i]);
    EXPECT_EQ(port.tv[i]->GetOverScanSize(), 10);
  }
  // The TV programme scan writes the given number to both number fields; the radio page's scan
  // further down leaves this one at "0".
  EXPECT_EQ(std::wstring(port.tv[0]->GetOrgChNo().GetString()), L"1");
  EXPECT_EQ(std::wstring(port.radio[0]->GetChNo().GetString()), L"1");
  EXPECT_EQ(port.tv[0]->GetEnable(), 1);
  EXPECT_EQ(port.tv[2]->GetEnable(), 0) << "scrambled: listed unticked";
  // Comparing with a one-element vector checks two things at once: the scan finished exactly once,
  // and it did so with true.
  EXPECT_EQ(port.finishes, std::vector<bool>{true}) << "sorted, renumbered and the companion saved";

  const std::vector<std::wstring> head = {L"Country:49", L"TV Source:DVBT", L"Scan mode:Program scan",
                                          L"Signal Type:N/A", L"Total channel:3"};
  // This has to be an ASSERT, because the next check forms begin() + 5, which is undefined on a
  // shorter log.
  ASSERT_GE(port.log.size(), head.size());
  EXPECT_EQ(std::vector<std::wstring>(port.log.begin(), port.log.begin() + 5), head);
  int lockedLines = 0;
  // rfind with position 0 can match only at the start of the line, so this is a prefix test and
  // not a search.
  for (const auto& line : port.log) lockedLines += line.rfind(L"Locked channel:", 0) == 0 ? 1 : 0;
  EXPECT_EQ(lockedLines, 4) << "TV services only";
  // The frequency is logged in MHz with six decimals, so 474000 kHz reads 474.000000.
  EXPECT_NE(std::find(port.log.begin(), port.log.end(), L"Locked channel:1/474.000000"), port.log.end());
}

TEST(DtvProgramScan, RepeatsTheWaitAndRaisesTheFrequencyAtMostFiveTimes) {
  struct Case {
    int lockedFrom;  // kHz above the plan frequency where the repeated waits find the tables
    size_t tunes;    // first wait, repeated wait, raised waits
    bool found;
  } const cases[] = {
      {0, 2, true}, {500, 3, true}, {2500, 7, true}, {3000, 7, false},
  };
  // Tunes go 474000 for the first wait, 474000 again for the repeat, then up in 500 kHz raises. A
  // multiplex found at +500 therefore takes three tunes, and one at +2500 takes 1 + 1 + 5 = 7.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lockedFrom);
    AirPort port;
    port.air[474000].services = {{2, L"0"}};
    port.air[474000].lockedFrom = c.lockedFrom;
    port.air[474000].firstTuneParses = true;
    zanti::channels::RunDtvProgramScan(port, {Entry(21, 474000)}, DtvScanSetup{});
    EXPECT_EQ(port.tunes.size(), c.tunes);
    EXPECT_EQ(port.tv.size(), c.found ? 1u : 0u);
    // The fifth raise ends at 476500, so a multiplex that would need +3000 is given up there; that
    // is why the expected last tune is capped at 2500 above the plan frequency.
    EXPECT_EQ(port.tunes.back(), 474000 + std::min(c.lockedFrom, 2500));
  }
}

TEST(DtvProgramScan, AChannelWithoutSignalIsNotRetried) {
  AirPort port;
  const std::vector<ChannelPlanEntry> plan = {Entry(21, 474000), Entry(22, 482000)};
  zanti::channels::RunDtvProgramScan(port, plan, DtvScanSetup{});
  // One tune per entry: the repeated and raised waits of the previous test are spent on a channel
  // that has a signal, and neither of these has one.
  EXPECT_EQ(port.tunes, (std::vector<int>{474000, 482000}));
  EXPECT_EQ(port.Count(zanti::msg::kScanStep), 2);
  EXPECT_LE(port.now, 2u * 1100u) << "the lock wait of an empty channel is bounded by about 1 s";
}

TEST(DtvProgramScan, AStopInsideTheTableWaitEndsTheScanAtOnceAndStillFinishes) {
  AirPort port;
  port.air[474000].services = {{2, L"0"}};
  port.air[474000].parsePolls = 400;  // about 16 s of table wait
  // The second channel is ready to be found, so a scan that ran on after the stop would show up as
  // a second tune and a filed service.
  port.air[482000].services = {{2, L"0"}};
  port.stopInParseWait = 1;
  const std::vector<ChannelPlanEntry> plan = {Entry(21, 474000), Entry(22, 482000)};
  zanti::channels::RunDtvProgramScan(port, plan, DtvScanSetup{});
  EXPECT_EQ(port.tunes.size(), 1u);
  EXPECT_LE(port.waitsAfterStop, 1) << "the wait that saw the stop, and no other";
  // The scripted table wait is about 16 s long, so staying under 1 s shows that the wait was left
  // early and not sat out.
  EXPECT_LT(port.now, 1000u);
  EXPECT_EQ(port.Count(zanti::msg::kScanStep), 1) << "the step the stop ended";
  EXPECT_EQ(port.finishes.size(), 1u);
  EXPECT_TRUE(port.tv.empty());
}

TEST(DtvGridWalk, StepsAndJumpsOnTheGrid) {
  struct Case {
    const char* name;
    std::vector<ChannelPlanEntry> plan;
    std::vector<bool> found;  // per tuned frequency, missing = not found
    int total;
    std::vector<int> firstTunes;
  } const cases[] = {
      {"one channel: one bandwidth either side", {Entry(21, 474000)}, {}, 33, {466000, 466500, 467000}},
      {"a found frequency skips its width", {Entry(21, 474000)}, {true}, 33, {466000, 474000, 474500}},
      {"a 7 MHz channel in band III", {Entry(5, 177500, 7)}, {}, 29, {170500, 171000}},
  };
  for (const Case& c : cases) {
    // A total is the distance from one bandwidth below to one bandwidth above, in 500 kHz steps,
    // plus one. For 474 MHz at 8 MHz that is (482000 - 466000) / 500 + 1 = 33, and for 177.5 MHz
    // at 7 MHz it is (184500 - 170500) / 500 + 1 = 29.
    SCOPED_TRACE(c.name);
    DtvGrid grid(c.plan);
    EXPECT_EQ(grid.TotalSteps(), c.total);
    std::vector<int> tunes;
    int steps = 0;
    for (size_t i = 0; grid.Frequency() < grid.End(); ++i) {
      tunes.push_back(grid.Frequency());
      // Advance returns how many grid steps it moved, so a jump over a found channel counts for
      // its whole width. The size test must come first, since most rows list fewer results than
      // the walk has frequencies.
      steps += grid.Advance(i < c.found.size() && c.found[i]);
    }
    ASSERT_GE(tunes.size(), c.firstTunes.size());
    EXPECT_EQ(std::vector<int>(tunes.begin(), tunes.begin() + static_cast<long>(c.firstTunes.size())), c.firstTunes);
    EXPECT_LE(steps, c.total);
    // The end itself is not tuned, so the steps may add up to one less than the total, 32 of 33 in
    // the first row.
    EXPECT_GE(steps, c.total - 1);
  }
}

TEST(DtvGridWalk, AGapOfMoreThan180MhzLandsOneBandwidthBelowTheNextChannelOnTheGrid) {
  // Band III channel 12 (226.5 MHz, 7 MHz) then band IV channel 21 (474 MHz, 8 MHz).
  const std::vector<ChannelPlanEntry> plan = {Entry(12, 226500, 7), Entry(21, 474000, 8)};
  DtvGrid grid(plan);
  std::vector<int> tunes;
  while (grid.Frequency() < grid.End()) {
    tunes.push_back(grid.Frequency());
    // A walk that finds nothing moves by single grid steps, so a wider distance between two tunes
    // can come only from the gap rule.
    grid.Advance(false);
  }
  // From 219.5 MHz the walk passes channel 12, then leaves the band: at 230 MHz the next
  // channel lies 244 MHz away, so it lands on 466 MHz, 0.5 MHz grid kept.
  auto jump = std::adjacent_find(tunes.begin(), tunes.end(), [](int a, int b) { return b - a > 500; });
  // adjacent_find returns end() when no pair is more than 500 kHz apart, and the checks below
  // dereference jump, so the test must stop here in that case.
  ASSERT_NE(jump, tunes.end());
  EXPECT_EQ(*(jump + 1), 466000);
  // The landing point must be a whole number of steps from the start: 466000 - 219500 = 246500,
  // which is 493 steps of 500. It lies 8 MHz below channel 21, the bandwidth of the next channel
  // and not the 7 MHz of the one left behind.
  EXPECT_EQ((*(jump + 1) - tunes.front()) % 500, 0);
  // The end is 474000 + 8000 = 482000 and is excluded, so the last tune is one step below it.
  EXPECT_EQ(tunes.back(), 481500);
}

TEST(DtvAllFreqScan, NumbersUnnumberedServicesFromOneAndNeverStepsPastTheTotal) {
  AirPort port;
  port.air[474000].services = {{2, L"7"}, {2, L"0"}, {4, L"0"}};
  // Finding 474 MHz moves the walk on by 8 MHz, which lands exactly on this multiplex.
  port.air[482000].services = {{2, L"0"}};
  const std::vector<ChannelPlanEntry> plan = {Entry(21, 474000), Entry(22, 482000)};
  zanti::channels::RunDtvAllFreqScan(port, plan, DtvScanSetup{});
  ASSERT_EQ(port.tv.size(), 3u);
  // The service numbered 7 uses up no number here, so the next one gets 1 and the one on 482 MHz
  // gets 2. The programme scan differs: there a numbered service takes a count as well.
  EXPECT_EQ(std::wstring(port.tv[1]->GetChNo().GetString()), L"1");
  EXPECT_EQ(std::wstring(port.tv[2]->GetChNo().GetString()), L"2");
  EXPECT_EQ(std::wstring(port.radio.at(0)->GetChNo().GetString()), L"1");
  EXPECT_LE(port.Count(zanti::msg::kScanStep), port.Range());
  EXPECT_EQ(port.finishes, std::vector<bool>{false});
  EXPECT_EQ(port.log.back().rfind(L"End Time:", 0), 0u);
  // Radio services are logged too in this scan.
  int lockedLines = 0;
  for (const auto& line : port.log) lockedLines += line.rfind(L"Locked channel:", 0) == 0 ? 1 : 0;
  // Three TV services and one radio service make four lines.
  EXPECT_EQ(lockedLines, 4);
}

TEST(DtvAllFreqScan, AStopDuringTheSettleEndsWithoutAnotherWait) {
  AirPort port;
  port.stopAfterTunes = 2;
  zanti::channels::RunDtvAllFreqScan(port, {Entry(21, 474000)}, DtvScanSetup{});
  // Tunes 466000, 466500 and 467000 are made; the settle after the third is the last wait.
  EXPECT_EQ(port.tunes.size(), 3u);
  EXPECT_EQ(port.waitsAfterStop, 1) << "the settle that saw the stop";
  EXPECT_EQ(port.finishes.size(), 1u);
}

TEST(DtvAllFreqScan, AnEmptyPlanPostsNoRangeAndStillFinishes) {
  AirPort port;
  zanti::channels::RunDtvAllFreqScan(port, {}, DtvScanSetup{});
  // Range() gives -1 when no range message was posted, which tells an empty plan from a posted
  // range of 0.
  EXPECT_EQ(port.Range(), -1);
  EXPECT_TRUE(port.tunes.empty());
  EXPECT_EQ(port.finishes.size(), 1u);
}

}  // namespace

namespace {

using zanti::channels::DtvScanSetup;
using zanti::channels::testing::AirPort;
using zanti::channels::testing::Entry;

TEST(DtvRadioProgramScan, FilesRadioInTheMainListNumbersChOnlyAndStepsPerEntry) {
  AirPort port;
  // The radio counter runs 1, 2 and 3 over the three type 4 services; the middle one keeps its 9
  // but still uses up the 2. The TV service goes to the other list and does not disturb the count.
  port.air[474000].services = {{4, L"0"}, {2, L"0"}, {4, L"9"}, {4, L"0"}};
  port.air[482000].services = {};  // parses with no service: still 1556
  const std::vector<ChannelPlanEntry> plan = {Entry(21, 474000), Entry(22, 482000), Entry(23, 490000)};
  zanti::channels::RunDtvRadioProgramScan(port, plan, DtvScanSetup{49, true});
  EXPECT_EQ(port.Range(), 3);
  EXPECT_EQ(port.Count(zanti::msg::kScanStep), 3);
  // Both 474 and 482 MHz count as found, the latter with an empty service list; 490 MHz is not on
  // the air and posts none.
  EXPECT_EQ(port.Count(zanti::msg::kScanFound), 2);
  ASSERT_EQ(port.radio.size(), 3u);
  ASSERT_EQ(port.tv.size(), 1u);
  EXPECT_EQ(std::wstring(port.radio[0]->GetChNo().GetString()), L"1");
  EXPECT_EQ(std::wstring(port.radio[0]->GetOrgChNo().GetString()), L"0") << "the radio page leaves OrgChNo";
  EXPECT_EQ(std::wstring(port.radio[2]->GetChNo().GetString()), L"3") << "every radio service read counts";
  EXPECT_EQ(port.finishes, std::vector<bool>{false});
  EXPECT_EQ(port.log.back().rfind(L"End Time:", 0), 0u);
}

TEST(DtvRadioProgramScan, AStopInsideTheTableWaitEndsItAtOnce) {
  AirPort port;
  port.air[474000].services = {{4, L"0"}};
  port.air[474000].parsePolls = 30;
  port.stopInParseWait = 1;
  // The second entry is there so that a scan which missed the stop would make a second tune.
  zanti::channels::RunDtvRadioProgramScan(port, {Entry(21, 474000), Entry(22, 482000)}, DtvScanSetup{0, true});
  EXPECT_EQ(port.tunes.size(), 1u);
  EXPECT_LE(port.waitsAfterStop, 1);
}

TEST(DtvRadioAllFreqScan, AFrequencyParsedWithoutServicesStillSkipsItsWidth) {
  AirPort port;
  port.air[474000].services = {};
  zanti::channels::RunDtvAllFreqScan(port, {Entry(21, 474000)}, DtvScanSetup{0, true});
  // 466000 ... 473500 step by step, then 474000 parses and the walk jumps 8 MHz: to the end.
  ASSERT_FALSE(port.tunes.empty());
  // 474000 + 8000 = 482000 is the end of the walk, so nothing may be tuned after the found
  // frequency.
  EXPECT_EQ(port.tunes.back(), 474000);
  AirPort tv;
  tv.air[474000].services = {};
  zanti::channels::RunDtvAllFreqScan(tv, {Entry(21, 474000)}, DtvScanSetup{0, false});
  auto tvAt = std::find(tv.tunes.begin(), tv.tunes.end(), 474000);
  ASSERT_NE(tvAt + 1, tv.tunes.end());
  // The TV page treats the same empty multiplex as not found and moves on by one 500 kHz step.
  EXPECT_EQ(*(tvAt + 1), 474500) << "the TV page needs services to count it found";
}

}  // namespace
