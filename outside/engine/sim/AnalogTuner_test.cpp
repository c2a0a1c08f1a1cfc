// AnalogTuner_test.cpp: the sim's analog tuner through its COM boundary: the entry keeps its
// tuning across graphs, channels through the air and the country's plan, lock within a
// channel's fine-tune width, audio modes per channel, and the analog/FM scan on the clock with
// the registration rule.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "outside/engine/air/AirJson.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "outside/engine/testing/EngineObjects.h"
#include "outside/engine/testing/Harness.h"

namespace zoutside::engine {
namespace {

using testing::BuiltOver;
using testing::Device;
using testing::Enumerate;
using testing::Get;
using testing::Harness;
using testing::Make;

// Runs the analog tuner of one simulated entry against a small fixed air of two TV channels and
// three FM stations. The fixture builds a graph over the entry for each test and drops its
// references by hand before the leak check, as members are destroyed only after TearDown. Scan
// tests make the blocking call on a worker thread while the test thread advances the engine clock,
// and a mutex-guarded recorder collects the callbacks. Their expected counts and frequencies
// follow from this air, so a change to it moves them.
constexpr const char* kAir = R"({"cards": [{"id": "a", "reception": "r", "entries": [
    {"names": ["A", "A1", "A2"], "caps": ["analog", "fm"], "signal": {"strength": 80, "quality": 90}}]}],
  "receptions": {"r": {
    "analog": [{"channel": 21, "freq": 471250, "name": "One"},
               {"channel": 40, "freq": 623250, "name": "Two", "fine_tune_khz": 500, "audio_modes": 1}],
    "fm": [{"freq": 88000, "name": "Low", "stereo": false}, {"freq": 98500, "name": "Mid"},
           {"freq": 107000, "name": "High"}]}}})";

// One harness, the entry enumerated and an analog graph over it with its tuner.
class AnalogTunerTest : public ::testing::Test {
 protected:
  // The entry comes first because the graph is built over it and the tuner is an interface of that
  // graph.
  void SetUp() override {
    Enumerate(enumerator_, 1, &device_);
    graph_ = BuiltOver<IAnalogGraph>(device_);
    tuner_ = Get<IAnalogTVSettingEx>(graph_.p);
    ASSERT_TRUE(tuner_);
  }
  void TearDown() override {
    tuner_.Release();
    graph_.Release();
    device_.Release();
    enumerator_.Release();
    h_.ExpectNoLeaks();
  }
  // A new graph over the same entry, as the device layer makes one after a change of state.
  void RebuildGraph() {
    tuner_.Release();
    graph_.Release();
    graph_ = BuiltOver<IAnalogGraph>(device_);
    tuner_ = Get<IAnalogTVSettingEx>(graph_.p);
  }

  Harness h_{kAir};
  CComPtr<IVideoDeviceEnum> enumerator_ = Make<IVideoDeviceEnum>(CLSID_ZantivoGraphMaster);
  Device device_;
  CComPtr<IAnalogGraph> graph_;
  CComPtr<IAnalogTVSettingEx> tuner_;
};

TEST_F(AnalogTunerTest, ScriptsAndQueriesNameEitherFormOfTheInterface) {
  // Held through the extended form, row 13 is still the first form's.
  h_.Script(testing::AnyObject(), IID_IAnalogTVSetting, 13).Fail(E_ACCESSDENIED).Once();
  EXPECT_EQ(tuner_->SetTunerMode(2), E_ACCESSDENIED);
  h_.Script(testing::AnyObject(), IID_IAnalogTVSettingEx, 13).Override(S_FALSE).Once();
  EXPECT_EQ(tuner_->SetTunerMode(2), S_FALSE);
  // Both calls are listed under either interface id, the failed one as well as the overridden one.
  EXPECT_EQ(h_.Calls(IID_IAnalogTVSetting, 13).size(), 2u);
  EXPECT_EQ(h_.Calls(IID_IAnalogTVSettingEx, 13).size(), 2u);
  EXPECT_TRUE(h_.Calls(IID_IAnalogTVSetting, 34).empty()) << "the extended form's own rows";
}

struct SelectRow {
  LONG code, number;
  HRESULT result;
  LONG inUse;  // the code reported afterwards
};

TEST_F(AnalogTunerTest, TheTunerInputsAreSelectableByTheirCodes) {
  LONG code = -1, number = -1;
  ASSERT_EQ(tuner_->GetInputInUse(&code, &number), S_OK);
  EXPECT_EQ(code, 1) << "the TV tuner at first";
  EXPECT_EQ(number, 1);
  // The rows run in order on one tuner: the two refused rows expect code 1 because the second row
  // left it in use.
  const SelectRow rows[] = {{4, 1, S_OK, 4}, {1, 1, S_OK, 1}, {4, 2, E_INVALIDARG, 1},
                            {2, 1, E_INVALIDARG, 1}, {0, 1, S_OK, 0}};
  for (const SelectRow& row : rows) {
    EXPECT_EQ(tuner_->SelectInput(row.code, row.number), row.result) << row.code << "." << row.number;
    ASSERT_EQ(tuner_->GetInputInUse(&code, &number), S_OK);
    EXPECT_EQ(code, row.inUse) << row.code << "." << row.number;
  }
}

TEST_F(AnalogTunerTest, TheEntryKeepsItsTuningWhenTheGraphIsBuiltAgain) {
  ASSERT_EQ(tuner_->SetCountry(49), S_OK);
  ASSERT_EQ(tuner_->TuneChannel(40), S_OK);
  ASSERT_EQ(tuner_->SetTVAudioMode(1), S_OK);
  RebuildGraph();
  LONG country = 0, channel = 0, second = -1, khz = 0;
  ASSERT_EQ(tuner_->GetCountry(&country), S_OK);
  EXPECT_EQ(country, 49);
  ASSERT_EQ(tuner_->GetChannel(&channel, &second), S_OK);
  EXPECT_EQ(channel, 40);
  ASSERT_EQ(tuner_->GetFrequency(&khz), S_OK);
  EXPECT_EQ(khz, 623250);

  Air air;
  std::vector<std::string> errors;
  ASSERT_TRUE(ParseAir(kAir, &air, &errors));
  // The same text parsed again is enough: the tuning goes with the replaced air although the
  // content is equal.
  h_.SetAir(std::move(air));
  RebuildGraph();
  ASSERT_EQ(tuner_->GetCountry(&country), S_OK);
  EXPECT_EQ(country, 0) << "a new air starts every entry afresh";
}

TEST_F(AnalogTunerTest, ChannelsComeFromTheAirThenFromTheCountrysPlan) {
  struct Row {
    LONG country, channel;
    HRESULT result;
    LONG khz;  // what the tuner is on afterwards
  };
  // Row order matters. Channel 70 is refused and must leave the 48250 tuned by the row above,
  // which also shows that setting the same country again doesn't retune. Channel 14 under country
  // 1 and channel 13 under country 81 get 471250 from their plans, as neither is in the air.
  const Row rows[] = {
      {49, 21, S_OK, 471250},  // the air's channel
      {49, 5, S_OK, 175250},   // the plan's band III
      {49, 2, S_OK, 48250},
      {49, 70, E_INVALIDARG, 48250},  // beyond the plan: the tuning stays
      {1, 2, S_OK, 55250},
      {1, 14, S_OK, 471250},
      {81, 13, S_OK, 471250},
      {81, 4, S_OK, 171250},
  };
  for (const Row& row : rows) {
    ASSERT_EQ(tuner_->SetCountry(row.country), S_OK);
    EXPECT_EQ(tuner_->TuneChannel(row.channel), row.result) << row.country << "/" << row.channel;
    LONG khz = 0;
    ASSERT_EQ(tuner_->GetFrequency(&khz), S_OK);
    EXPECT_EQ(khz, row.khz) << row.country << "/" << row.channel;
  }
  LONG first = 0, last = 0;
  ASSERT_EQ(tuner_->SetCountry(1), S_OK);
  ASSERT_EQ(tuner_->GetChannelRange(&first, &last), S_OK);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 69);
  ASSERT_EQ(tuner_->SetTunerMode(2), S_OK);
  EXPECT_EQ(tuner_->TuneChannel(21), E_UNEXPECTED) << "FM tunes by frequency only";
}

TEST_F(AnalogTunerTest, LockHoldsWithinEachChannelsFineTuneWidthAndPeaksOnIt) {
  struct Row {
    LONG khz, present, level;
  };
  // The level falls in a straight line from the strength of 80 to zero at the fine-tune width:
  // 471750 is 500 off out of 1000, so 40; 470500 is 750 off, so 20. Channel 40 sets 500, so 250
  // off already halves it. An offset equal to the width, as at 472250 and 623750, has no lock.
  const Row rows[] = {
      {471250, 1, 80}, {471750, 1, 40}, {470500, 1, 20}, {472250, 0, 0},  // 1000 kHz wide
      {623250, 1, 80}, {623500, 1, 40}, {623750, 0, 0},                   // 500 kHz wide
  };
  for (const Row& row : rows) {
    ASSERT_EQ(tuner_->TuneFrequency(row.khz), S_OK);
    LONG present = -1, level = -1, lock = -1;
    ASSERT_EQ(tuner_->GetSignalPresent(&present, &level), S_OK);
    ASSERT_EQ(tuner_->GetHorizontalLock(&lock), S_OK);
    EXPECT_EQ(present, row.present) << row.khz;
    EXPECT_EQ(lock, row.present) << row.khz;
    EXPECT_EQ(level, row.level) << row.khz;
  }
}

TEST_F(AnalogTunerTest, AudioModesAreThoseTheTunedChannelCarries) {
  LONG mask = 0, mode = 0;
  ASSERT_EQ(tuner_->TuneChannel(40), S_OK);
  ASSERT_EQ(tuner_->GetAvailableTVAudioModes(&mask), S_OK);
  EXPECT_EQ(mask, 1) << "channel 40 is mono";
  EXPECT_EQ(tuner_->SetTVAudioMode(2), E_INVALIDARG);
  ASSERT_EQ(tuner_->SetTVAudioMode(-1), S_OK);
  ASSERT_EQ(tuner_->GetTVAudioMode(&mode), S_OK);
  EXPECT_EQ(mode, 1);
  ASSERT_EQ(tuner_->TuneChannel(21), S_OK);
  ASSERT_EQ(tuner_->GetAvailableTVAudioModes(&mask), S_OK);
  // Channel 21 gives no audio_modes, so it carries 7, that is 1, 2 and 4, and mode 4 below is
  // accepted.
  EXPECT_EQ(mask, 7);
  ASSERT_EQ(tuner_->SetTVAudioMode(4), S_OK);
  ASSERT_EQ(tuner_->GetHardwareTVAudioModes(&mask), S_OK);
  EXPECT_EQ(mask, 7);
}

// What a scan's callback saw; the callback may stop the scan from inside.
struct Seen {
  struct Event {
    LONG code, value, third;
    bool operator==(const Event&) const = default;
  };
  std::mutex mutex;
  std::vector<Event> events;
  IAnalogTVSetting* stopAtFirstFound = nullptr;
  HRESULT stopResult = E_FAIL;
  std::vector<Event> Taken() {
    std::lock_guard lock(mutex);
    return events;
  }
};

void OnScan(LONG code, LONG value, LONG third, void* context) {
  auto* seen = static_cast<Seen*>(context);
  {
    std::lock_guard lock(seen->mutex);
    seen->events.push_back({code, value, third});
  }
  // The recorder's mutex is already released here, so no test lock is held across the call into
  // the tuner. A start of 0 is the stop, and its result is kept for the test since the callback
  // returns nothing.
  if (code == 1003 && seen->stopAtFirstFound) seen->stopResult = seen->stopAtFirstFound->Scan(nullptr, 0, nullptr);
}

// Runs a blocking scan on a worker; the test pumps the engine meanwhile.
class ScanThread {
 public:
  // Returns once the sweep has work queued, so a following RunFor or Scan meets a scan that has
  // begun. The done_ test ends the wait if the call came back without queueing anything.
  ScanThread(Harness& h, IAnalogTVSetting* tuner, Seen* seen)
      : thread_([this, tuner, seen] { result_ = tuner->Scan(&OnScan, 1, seen); done_ = true; }) {
    while (h.Pending() == 0 && !done_) std::this_thread::yield();  // the sweep's first step is queued
  }
  // Must be called once per object, as a std::thread still joinable at destruction ends the
  // process. result_ is read after the join, so it needs no atomic.
  HRESULT Join() {
    thread_.join();
    return result_;
  }
  bool Done() const { return done_; }

 private:
  std::atomic<bool> done_{false};
  HRESULT result_ = E_FAIL;
  // Declared last, so done_ and result_ are initialised before the worker can write them.
  std::thread thread_;
};

TEST_F(AnalogTunerTest, TvScanSweepsOnTheClockAndReportsEachChannelInItsStep) {
  Seen seen;
  ScanThread scan(h_, tuner_, &seen);
  h_.RunFor(1000);
  EXPECT_EQ(seen.Taken().size(), 21u) << "1001 and the first twenty steps of 50 ms";
  EXPECT_FALSE(scan.Done()) << "the start call blocks while the sweep runs";
  h_.RunFor(5000);
  EXPECT_EQ(scan.Join(), S_OK);
  const auto events = seen.Taken();
  // One 1001, a hundred 1002 and two 1003 make 103. Up to 51 a percent sits at its own index; the
  // 1003 of channel 21 takes index 52 ahead of its step's percent, so 52 moves to index 53, and
  // the 1003 at index 72 likewise belongs to step 71.
  ASSERT_EQ(events.size(), 103u);
  EXPECT_EQ(events[0], (Seen::Event{1001, 0, 0}));
  EXPECT_EQ(events[51], (Seen::Event{1002, 51, 0}));
  EXPECT_EQ(events[52], (Seen::Event{1003, 471250, 0}));
  EXPECT_EQ(events[53], (Seen::Event{1002, 52, 0}));
  EXPECT_EQ(events[72], (Seen::Event{1003, 623250, 0}));
  EXPECT_EQ(events.back(), (Seen::Event{1002, 100, 0}));
}

TEST_F(AnalogTunerTest, FmScanKeepsToItsRangeAndGivesTheAudioModeWithEachStation) {
  ASSERT_EQ(tuner_->SetTunerMode(2), S_OK);
  EXPECT_EQ(tuner_->SetFMScanRange(99000, 90000), E_INVALIDARG);
  EXPECT_EQ(tuner_->SetFMScanRange(80000, 108000), E_INVALIDARG);
  struct Row {
    LONG low, high;
    std::vector<Seen::Event> found;
  };
  // The third value is 0 for 88000, marked not stereo, and 1 for the two others. The narrow range
  // leaves out 88000 and 107000.
  const Row rows[] = {
      {87500, 108000, {{1003, 88000, 0}, {1003, 98500, 1}, {1003, 107000, 1}}},
      {90000, 100000, {{1003, 98500, 1}}},
  };
  for (const Row& row : rows) {
    ASSERT_EQ(tuner_->SetFMScanRange(row.low, row.high), S_OK);
    Seen seen;
    ScanThread scan(h_, tuner_, &seen);
    h_.RunFor(6000);
    EXPECT_EQ(scan.Join(), S_OK);
    std::vector<Seen::Event> found;
    for (const auto& e : seen.Taken())
      if (e.code == 1003) found.push_back(e);
    EXPECT_EQ(found, row.found) << row.low;
  }
}

TEST_F(AnalogTunerTest, AStopFromAnotherThreadEndsTheScanAndNothingFollowsIt) {
  Seen seen;
  ScanThread scan(h_, tuner_, &seen);
  h_.RunFor(500);
  // At 50 ms a step, 500 ms gives the 1001 and ten percents. The 6000 ms run after the stop would
  // have finished the sweep, so an unchanged count shows that it ended.
  const size_t before = seen.Taken().size();
  EXPECT_EQ(tuner_->Scan(nullptr, 0, nullptr), S_OK);
  EXPECT_EQ(scan.Join(), S_OK) << "the start call returns once stopped";
  h_.RunFor(6000);
  EXPECT_EQ(seen.Taken().size(), before) << "no callback after the stop returned";
  EXPECT_EQ(tuner_->Scan(nullptr, 0, nullptr), S_OK) << "stopping again is no error";

  Seen again;  // the tuner scans again afterwards
  ScanThread second(h_, tuner_, &again);
  h_.RunFor(6000);
  EXPECT_EQ(second.Join(), S_OK);
  EXPECT_EQ(again.Taken().size(), 103u);
}

TEST_F(AnalogTunerTest, AStopFromInsideTheCallbackOnlyEndsTheScan) {
  Seen seen;
  seen.stopAtFirstFound = tuner_;
  ScanThread scan(h_, tuner_, &seen);
  h_.RunFor(6000);
  EXPECT_EQ(scan.Join(), S_OK);
  EXPECT_EQ(seen.stopResult, S_OK);
  const auto events = seen.Taken();
  ASSERT_FALSE(events.empty());
  // The 1002 that normally follows in the same step, 52 percent, is held back too.
  EXPECT_EQ(events.back(), (Seen::Event{1003, 471250, 0})) << "nothing after the callback that stopped it";
}

TEST_F(AnalogTunerTest, ScanNeedsACallbackAndOneScanAtATime) {
  EXPECT_EQ(tuner_->Scan(nullptr, 1, nullptr), E_POINTER);
  Seen seen;
  // The constructor's wait decides who is first: without it the second start could win and the
  // worker's be refused.
  ScanThread scan(h_, tuner_, &seen);
  Seen other;
  EXPECT_EQ(tuner_->Scan(&OnScan, 1, &other), E_UNEXPECTED);
  EXPECT_EQ(tuner_->Scan(nullptr, 0, nullptr), S_OK);
  EXPECT_EQ(scan.Join(), S_OK);
  EXPECT_TRUE(other.Taken().empty());
}

}  // namespace
}  // namespace zoutside::engine
