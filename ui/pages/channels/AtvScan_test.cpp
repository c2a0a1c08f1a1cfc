// AtvScan_test.cpp: the analog programme scan and the sweep recorder over a scripted tuner:
// message counts, tuning frequencies of the cable plans, the automatic standard-or-HRC choice
// with its fix-up, entries tuned by number or skipped, the TV format source, the early ends,
// the last channel, and the sweep's progress and records.
#include "engine/core/AppMessages.h"
#include "ui/pages/channels/AtvScan.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/program/BaseProgramInfo.h"

namespace {

using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ChannelPlanEntry;
using zanti::channels::AtvScanSetup;
using zanti::channels::AtvSweep;


// Builds a plan entry from just the two fields these tests set. The value in khz also picks the
// path through the scan: a positive one is tuned as a frequency, -1 is tuned by channel number,
// and 0 or -5 is skipped.
ChannelPlanEntry Entry(int channel, int khz) {
  ChannelPlanEntry entry;
  entry.number = channel;
  entry.frequency.frequency = khz;
  return entry;
}

// A tuner with carriers at given frequencies, and a page that records what reaches it.
class ScriptedPort : public zanti::channels::AtvScanPort {
 public:
  // --- the script ---
  std::set<LONG> carriers;          // frequencies with a signal
  // Read only by TuneChannel, while carriers is read only by TuneFrequency, so a test has to fill
  // the set that matches how its entries are tuned.
  std::set<LONG> lockedChannels;    // channels with a signal when tuned by number
  // A channel missing here makes the tuner report 0 after it is tuned.
  std::map<LONG, LONG> byNumber;    // channel -> the frequency the tuner reports after it
  // One name by default, because an empty list ends the scan before it tunes.
  std::vector<CString> tvOuts{L"PAL_BG"};
  std::vector<ChannelPlanEntry> plan;
  // Each flag makes one call fail while the others go on working, so a test can tell which failure
  // ended the scan.
  bool noPlanData = false, inputFails = false, formatFails = false, readFails = false;
  // The two values differ so that a recorded format shows which of the two getters it came from.
  LONG detected = 4, tunerFormat = 16;
  // Negative means the script never raises a stop; otherwise Tuned raises it on reaching this
  // number of tunes.
  int stopAfterTunes = -1;

  // --- what happened ---
  std::vector<LONG> tunes;  // frequency, or -channel when tuned by number
  // Message and parameter in the order posted, which lets a test check which message came first as
  // well as the counts.
  std::vector<std::pair<UINT, LPARAM>> posts;
  std::vector<std::wstring> log;
  std::vector<std::unique_ptr<BaseProgramInfo>> list;
  // Both stay -1 until Plan is called, so -1 in a test means that the scan ended before asking for
  // a plan.
  int planKind = -1, planFamily = -1;
  // Stays 0 until SetTunerInputType is called; the scan tests expect 1 or 2 once it has been.
  LONG inputType = 0;
  int lastChannel = 0, stopsCleared = 0;
  bool stop = false;

  // The type is recorded even when the call is scripted to fail.
  BOOL SetTunerInputType(LONG type) override {
    inputType = type;
    return inputFails ? FALSE : TRUE;
  }
  BOOL SetTunerTVFormat(int) override { return formatFails ? FALSE : TRUE; }
  // Recorded as a negative number, so that tunes can hold both ways of tuning in one sequence:
  // channel 4 appears as -4 and a frequency of 55250 as 55250.
  BOOL TuneChannel(LONG channel) override {
    Tuned(-channel);
    current_ = byNumber.count(channel) ? byNumber[channel] : 0;
    signal_ = lockedChannels.count(channel) != 0;
    return TRUE;
  }
  // Signal and reported frequency follow the latest tune, so an attempt on a frequency without a
  // carrier also clears the signal of the one before.
  BOOL TuneFrequency(DWORD khz) override {
    Tuned(static_cast<LONG>(khz));
    current_ = static_cast<LONG>(khz);
    signal_ = carriers.count(current_) != 0;
    return TRUE;
  }
  // The output is written even when the read is scripted to fail, so only the return value tells
  // the caller that it failed.
  BOOL GetCurrentFrequency(LONG* khz) override {
    *khz = current_;
    return readFails ? FALSE : TRUE;
  }
  BOOL GetSignalPresent(LONG* present) override {
    *present = signal_ ? 1 : 0;
    return TRUE;
  }
  BOOL GetDetectTVFormat(LONG* format) override {
    *format = detected;
    return TRUE;
  }
  BOOL GetTunerTVFormat(LONG* format) override {
    *format = tunerFormat;
    return TRUE;
  }
  std::vector<CString> TvOuts() override { return tvOuts; }
  // The arguments are stored before the throw, so they can be checked even when the country has no
  // plan data.
  std::vector<ChannelPlanEntry> Plan(int kind, int family) override {
    planKind = kind;
    planFamily = family;
    if (noPlanData) throw std::invalid_argument("country");
    return plan;
  }
  bool StopRequested() override { return stop; }
  // Counts the calls as well as clearing the flag, since a flag that was never set would look the
  // same either way.
  void ClearStop() override {
    stop = false;
    ++stopsCleared;
  }
  void Settle() override {}
  void Post(UINT message, LPARAM lParam) override { posts.emplace_back(message, lParam); }
  void Log(const CString& line) override { log.emplace_back(line.GetString()); }
  void ReportOutOfMemory() override {}
  // The list takes ownership of each record, which keeps it alive for the checks after the scan.
  void Append(std::unique_ptr<BaseProgramInfo> program) override { list.push_back(std::move(program)); }
  // The index is a position in list, in order of appending. at() throws for a position that was
  // never appended, so a wrong index fails the test instead of writing out of bounds.
  void SetFrequencyAt(int index, int khz) override { list.at(static_cast<size_t>(index))->SetFrequency(khz); }
  void StoreLastChannel(int uid) override { lastChannel = uid; }

  int Count(UINT message) const {
    int n = 0;
    for (const auto& [m, l] : posts) n += m == message ? 1 : 0;
    return n;
  }
  // One frequency per record in list order, including those found without a signal.
  std::vector<int> Frequencies() const {
    std::vector<int> out;
    for (const auto& p : list) out.push_back(p->GetFrequency(1));
    return out;
  }
  // The enable value of each record: 1 where the channel locked, 0 where it was recorded without a
  // signal.
  std::vector<int> Kept() const {
    std::vector<int> out;
    for (const auto& p : list) out.push_back(p->GetEnable());
    return out;
  }
  bool Logged(const std::wstring& line) const {
    for (const std::wstring& l : log)
      if (l == line) return true;
    return false;
  }

 private:
  // The stop is raised from inside the tune call, as if the user pressed it while the tuner was
  // busy. The tune is recorded first, so with stopAfterTunes at 2 the second tune is already in
  // the list when the flag goes up.
  void Tuned(LONG what) {
    tunes.push_back(what);
    if (stopAfterTunes >= 0 && static_cast<int>(tunes.size()) >= stopAfterTunes) stop = true;
  }
  LONG current_ = 0;
  bool signal_ = false;
};

// The country goes into both country fields, so these tests never cover a setup in which the two
// differ.
AtvScanSetup ScanSetup(int type, bool cablePlans = false, int country = 49) {
  AtvScanSetup setup;
  setup.analogSourceType = type;
  setup.cablePlans = cablePlans;
  setup.countryCode = country;
  setup.stateCountry = country;
  return setup;
}

// Carriers exist for channels 3 and 5 only. All four entries must still be recorded and counted,
// with the enable value telling them apart.
TEST(AtvProgramScan, EveryEntryIsRecordedOnceWithItsMessagesAndTheKeptOnesTicked) {
  ScriptedPort port;
  port.plan = {Entry(2, 48250), Entry(3, 55250), Entry(4, 62250), Entry(5, 175250)};
  port.carriers = {55250, 175250};
  zanti::channels::RunAtvProgramScan(port, ScanSetup(0));
  ASSERT_FALSE(port.posts.empty());
  // The range must come before any step or found message, and its parameter is the number of plan
  // entries.
  EXPECT_EQ(port.posts.front(), (std::pair<UINT, LPARAM>{zanti::msg::kScanRange, 4}));
  EXPECT_EQ(port.Count(zanti::msg::kScanRange), 1);
  EXPECT_EQ(port.Count(zanti::msg::kScanFound), 4);
  EXPECT_EQ(port.Count(zanti::msg::kScanStep), 4);
  EXPECT_EQ(port.Kept(), (std::vector<int>{0, 1, 0, 1}));
  EXPECT_EQ(port.Frequencies(), (std::vector<int>{48250, 55250, 62250, 175250}));
  const BaseProgramInfo& second = *port.list[1];
  EXPECT_EQ(second.GetUid(), 3);
  EXPECT_EQ(second.ch, CString(L"3"));
  EXPECT_EQ(second.OrgChNo, CString(L"3"));
  EXPECT_EQ(second.programname, CString(L"<CH 3>"));
  EXPECT_EQ(second.username, CString(L"<CH 3>"));
  EXPECT_EQ(second.overscan, 10);
  EXPECT_EQ(second.servicetype, 1);
  EXPECT_EQ(port.lastChannel, 3) << "the first kept channel becomes the device's last one";
  EXPECT_EQ(port.inputType, 1);
  EXPECT_EQ(port.planKind, 2);
  EXPECT_EQ(port.planFamily, 1) << "PAL";
  // The log in its order, the time lines by their prefix.
  ASSERT_GE(port.log.size(), 9u);
  // The size check above makes these five lines and the indexes up to 8 valid to read.
  EXPECT_EQ(std::vector<std::wstring>(port.log.begin(), port.log.begin() + 5),
            (std::vector<std::wstring>{L"Country:49", L"TV Source:Analog", L"Scan mode:Program scan", L"Signal Type:Air",
                                       L"Total channel:4"}));
  // rfind with position 0 matches only at the start of the line, so a result of 0 means the line
  // begins with the prefix.
  EXPECT_EQ(port.log[5].rfind(L"Start Time:", 0), 0u);
  // The time itself changes with each run, so only its length of 14 characters is checked.
  EXPECT_EQ(port.log[5].size(), std::wstring(L"Start Time:").size() + 14);
  EXPECT_EQ(port.log[6], L"Locked channel:3");
  EXPECT_EQ(port.log[7], L"Locked channel:5");
  EXPECT_EQ(port.log[8].rfind(L"End Time:", 0), 0u);
}

// Only -1 asks for tuning by number. Channels 1 and 4 are tuned that way and recorded on 45250 and
// 66250, the frequencies the tuner reports; channels 2 and 3 leave no record but still move the
// progress.
TEST(AtvProgramScan, EntriesWithoutAFrequencyAreTunedByNumberOrSkipped) {
  ScriptedPort port;
  port.plan = {Entry(1, -1), Entry(2, 0), Entry(3, -5), Entry(4, -1)};
  port.byNumber = {{1, 45250}, {4, 66250}};
  port.lockedChannels = {4};
  zanti::channels::RunAtvProgramScan(port, ScanSetup(0));
  EXPECT_EQ(port.tunes, (std::vector<LONG>{-1, -4})) << "by number; 0 and below are not tuned";
  EXPECT_EQ(port.Frequencies(), (std::vector<int>{45250, 66250})) << "what the tuner reports";
  EXPECT_EQ(port.Kept(), (std::vector<int>{0, 1}));
  EXPECT_EQ(port.Count(zanti::msg::kScanStep), 4) << "every entry counts as finished";
  EXPECT_EQ(port.Count(zanti::msg::kScanFound), 2);
  EXPECT_EQ(port.lastChannel, 4);
}

// Tuning succeeds here and only reading the frequency back fails. Both entries must still post
// their step, or the progress would end short of its range.
TEST(AtvProgramScan, AnEntryByNumberWhoseFrequencyCannotBeReadIsDropped) {
  ScriptedPort port;
  port.plan = {Entry(1, -1), Entry(2, -1)};
  port.readFails = true;
  zanti::channels::RunAtvProgramScan(port, ScanSetup(0));
  EXPECT_TRUE(port.list.empty());
  EXPECT_EQ(port.Count(zanti::msg::kScanStep), 2);
  EXPECT_EQ(port.Count(zanti::msg::kScanFound), 0);
}

// Type 1 uses the plan frequency as it stands. Type 2 tunes 1250 kHz lower, except channels 5 and
// 6, which go 750 higher: 100000 becomes 98750 and 200000 becomes 200750. Type 3 moves only
// channels 5 and 6, by 2000 up.
TEST(AtvProgramScan, CablePlansTuneWithTheirOffsets) {
  struct Case {
    int type;
    std::vector<LONG> tunes;  // channels 2, 5, 6, 7 at 100000, 200000, 300000, 400000 kHz
  } cases[] = {
      {1, {100000, 200000, 300000, 400000}},
      {2, {98750, 200750, 300750, 398750}},
      {3, {100000, 202000, 302000, 400000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ScriptedPort port;
    port.plan = {Entry(2, 100000), Entry(5, 200000), Entry(6, 300000), Entry(7, 400000)};
    zanti::channels::RunAtvProgramScan(port, ScanSetup(c.type, true));
    EXPECT_EQ(port.tunes, c.tunes);
    EXPECT_EQ(port.Frequencies(), std::vector<int>(c.tunes.begin(), c.tunes.end())) << "recorded as tuned";
    EXPECT_EQ(port.inputType, 2);
    EXPECT_EQ(port.planKind, 1);
    EXPECT_TRUE(port.Logged(L"Signal Type:Cable"));
  }
}

// Type 4 tries each entry on its standard frequency and then on its HRC one until something locks;
// from then on each entry is tuned once, on the plan that locked. In the first case channel 5
// locks at 200750, so channel 7 goes straight to 398750, and the records of channels 2 and 3 end
// on 98750 and 108750 although neither locked.
TEST(AtvProgramScan, TheAutomaticCableChoiceKeepsThePlanThatLockedFirst) {
  const std::vector<ChannelPlanEntry> plan = {Entry(2, 100000), Entry(3, 110000), Entry(5, 200000), Entry(7, 400000)};
  struct Case {
    const char* what;
    std::set<LONG> carriers;
    std::vector<LONG> tunes;
    std::vector<int> frequencies;
    std::vector<int> kept;
  } cases[] = {
      {"the third entry locks on its HRC attempt",
       {200750, 398750},
       {100000, 98750, 110000, 108750, 200000, 200750, 398750},
       {98750, 108750, 200750, 398750},
       {0, 0, 1, 1}},
      {"nothing locks: each entry twice, each record on its plan frequency",
       {},
       {100000, 98750, 110000, 108750, 200000, 200750, 400000, 398750},
       {100000, 110000, 200000, 400000},
       {0, 0, 0, 0}},
      {"the second entry locks on its standard attempt",
       {110000, 400000},
       {100000, 98750, 110000, 200000, 400000},
       {100000, 110000, 200000, 400000},
       {0, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedPort port;
    port.plan = plan;
    port.carriers = c.carriers;
    zanti::channels::RunAtvProgramScan(port, ScanSetup(4, true));
    EXPECT_EQ(port.tunes, c.tunes);
    EXPECT_EQ(port.Frequencies(), c.frequencies);
    EXPECT_EQ(port.Kept(), c.kept);
    EXPECT_EQ(port.Count(zanti::msg::kScanFound), 4);
    EXPECT_EQ(port.Count(zanti::msg::kScanStep), 4) << "a dropped first attempt does not count";
  }
}

// Type 0 is air with or without cable plans, and type 5 means air and cable together only without
// them. Types 2, 3 and 4 need cable plans, and 6 and -1 are refused even with them. In the refused
// rows, input 0 and plan kind -1 show that neither the tuner nor the plan was asked.
TEST(AtvProgramScan, TheSignalTypeFollowsTheCountrysCablePlans) {
  struct Case {
    int type;
    bool cablePlans;
    bool scans;
    LONG input;
    int planKind;
    const wchar_t* line;
  } cases[] = {
      {0, false, true, 1, 2, L"Signal Type:Air"},     {0, true, true, 1, 2, L"Signal Type:Air"},
      {1, false, true, 2, 1, L"Signal Type:Cable"},   {5, true, true, 2, 1, L"Signal Type:Cable"},
      {5, false, true, 2, 3, L"Signal Type:Air + Cable"}, {2, false, false, 0, -1, nullptr},
      {3, false, false, 0, -1, nullptr},              {4, false, false, 0, -1, nullptr},
      {6, true, false, 0, -1, nullptr},               {-1, true, false, 0, -1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << (c.cablePlans ? " with cable plans" : " without"));
    ScriptedPort port;
    port.plan = {Entry(2, 100000)};
    // The rows that scan still expect their range message with the stop already set, so it has to
    // be posted whatever the state of the stop.
    port.stop = true;  // set before: an early end clears it
    zanti::channels::RunAtvProgramScan(port, ScanSetup(c.type, c.cablePlans));
    EXPECT_EQ(port.inputType, c.input);
    EXPECT_EQ(port.planKind, c.planKind);
    if (c.scans) {
      EXPECT_TRUE(port.Logged(c.line));
      EXPECT_EQ(port.Count(zanti::msg::kScanRange), 1);
    } else {
      EXPECT_TRUE(port.posts.empty());
      EXPECT_EQ(port.stopsCleared, 1);
      EXPECT_FALSE(port.stop);
    }
  }
}

// The only plan entry has a carrier, so a scan that went on after the failure would tune it and
// store channel 2 as the last one. The untouched 0 shows that it did not.
TEST(AtvProgramScan, FailuresBeforeThePlanEndTheScanWithTheStopCleared) {
  struct Case {
    const char* what;
    void (*arrange)(ScriptedPort&);
  } cases[] = {
      {"the input is refused", [](ScriptedPort& p) { p.inputFails = true; }},
      {"the country has no plan data", [](ScriptedPort& p) { p.noPlanData = true; }},
      {"the TV format is refused", [](ScriptedPort& p) { p.formatFails = true; }},
      {"the country has no TV-out names", [](ScriptedPort& p) { p.tvOuts.clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedPort port;
    port.plan = {Entry(2, 100000)};
    port.carriers = {100000};
    // Runs after the common script is filled in, so each case changes just the one thing it names.
    c.arrange(port);
    zanti::channels::RunAtvProgramScan(port, ScanSetup(0));
    EXPECT_TRUE(port.posts.empty());
    EXPECT_TRUE(port.tunes.empty());
    EXPECT_EQ(port.stopsCleared, 1);
    EXPECT_EQ(port.lastChannel, 0);
    for (const std::wstring& line : port.log) EXPECT_NE(line.rfind(L"Total channel", 0), 0u) << "no total";
  }
}

// The port detects 4 and reports 16 as the tuner's format. Country 7 must record the 4 and country
// 49 the 16.
TEST(AtvProgramScan, TheTvFormatIsTheDetectedOneInTheDetectingCountryOnly) {
  struct Case {
    int country;
    int format;
  } cases[] = {{7, 4}, {49, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.country);
    ScriptedPort port;
    port.plan = {Entry(2, 100000)};
    zanti::channels::RunAtvProgramScan(port, ScanSetup(0, false, c.country));
    ASSERT_EQ(port.list.size(), 1u);
    EXPECT_EQ(port.list[0]->videostandard, c.format);
  }
}

// The stop goes up during the tune of channel 3, so channel 4 is never tuned. Channel 2 is the
// only one that locked, and it must still be stored as the last channel after a stopped scan.
TEST(AtvProgramScan, AStopEndsTheScanBeforeTheNextEntry) {
  ScriptedPort port;
  port.plan = {Entry(2, 100000), Entry(3, 110000), Entry(4, 120000)};
  port.carriers = {100000};
  port.stopAfterTunes = 2;
  zanti::channels::RunAtvProgramScan(port, ScanSetup(0));
  EXPECT_EQ(port.tunes.size(), 2u);
  EXPECT_EQ(port.list.size(), 2u) << "the entry being tuned is still recorded";
  EXPECT_EQ(port.lastChannel, 2);
}

TEST(AtvSweep, ProgressCountsWholePercentsForward) {
  ScriptedPort port;
  AtvSweep sweep;
  sweep.OnEvent(port, AtvSweep::kStarted, 0);
  EXPECT_EQ(port.posts, (std::vector<std::pair<UINT, LPARAM>>{{zanti::msg::kScanRange, 100}}));
  // The steps run in sequence on one sweep, each counted from the value before it. A fall posts
  // nothing but does become the new base: after 5 and then 3, a value of 10 posts 7 steps, not 5.
  struct Step {
    LONG value;
    int steps;
  } steps[] = {{0, 0}, {5, 5}, {5, 0}, {3, 0}, {10, 7}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.value);
    port.posts.clear();
    sweep.OnEvent(port, AtvSweep::kProgress, s.value);
    EXPECT_EQ(port.Count(zanti::msg::kScanStep), s.steps);
    // The total equals the step count, so progress posts no other kind of message.
    EXPECT_EQ(port.posts.size(), static_cast<size_t>(s.steps));
  }
  port.posts.clear();
  // An event code the sweep does not know, sent with a value that would post 40 steps if it were
  // taken as progress.
  sweep.OnEvent(port, 999, 50);
  EXPECT_TRUE(port.posts.empty()) << "other events are ignored";
}

// Both runs share one sweep, so the second passes only if the start event sets the numbering back
// to 1. The list and the log are cleared by hand because the port keeps them across runs.
TEST(AtvSweep, ReportedChannelsAreNumberedInTheOrderFoundFromEachStart) {
  ScriptedPort port;
  AtvSweep sweep;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    port.list.clear();
    port.log.clear();
    sweep.OnEvent(port, AtvSweep::kStarted, 0);
    sweep.OnEvent(port, AtvSweep::kFound, 471250);
    sweep.OnEvent(port, AtvSweep::kFound, 495250);
    ASSERT_EQ(port.list.size(), 2u);
    const BaseProgramInfo& second = *port.list[1];
    EXPECT_EQ(second.GetUid(), 2);
    EXPECT_EQ(second.ch, CString(L"2"));
    EXPECT_EQ(second.OrgChNo, CString(L"2"));
    EXPECT_EQ(second.programname, CString(L"<CH 2>")) << "named as the plan scan names its channels";
    EXPECT_EQ(second.servicetype, 1) << "a TV channel, so the channel keys step to it";
    EXPECT_EQ(second.GetFrequency(1), 495250);
    EXPECT_EQ(second.GetEnable(), 1);
    EXPECT_EQ(second.overscan, 10);
    EXPECT_EQ(second.videostandard, 16) << "the tuner's format";
    // The log gives the number and then the frequency in MHz with six decimals, so 471250 kHz
    // reads as 471.250000.
    EXPECT_EQ(port.log, (std::vector<std::wstring>{L"Locked channel:1/471.250000", L"Locked channel:2/495.250000"}));
  }
  EXPECT_EQ(port.lastChannel, 0) << "the sweep does not write the last channel";
}

}  // namespace
