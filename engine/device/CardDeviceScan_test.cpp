// CardDeviceScan_test.cpp: country, scans, signal status and the DiSEqC controller per device
// class against the simulated engine: which interface each class reaches, the exact-S_OK rule
// of the kept interfaces, the analog scan's events through the device, presence values that
// are never left unset on success, and the DiSEqC lines and traces.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/device/CardDevice.h"
#include "engine/device/DeviceClasses.h"
#include "engine/device/testing/CardAir.h"
#include "engine/device/testing/CardDevicePeer.h"
#include "engine/device/testing/LogCapture.h"
#include "outside/engine/boundary/DigitalInterfaces.h"
#include "outside/engine/boundary/ScanInterfaces.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "outside/engine/testing/Harness.h"

namespace ZANTITV::DEVICE {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using zanti::device::testing::CardOf;
using zanti::device::testing::Make;
using zanti::device::testing::Maker;
using zanti::device::testing::Ready;
using zanti::device::testing::LogCapture;
using zanti::device::testing::OneEntryAir;
using zoutside::engine::DiseqcCommand;
using zoutside::engine::testing::AnyObject;
using zoutside::engine::testing::Harness;


// A terrestrial class on a DVB-T and DVB-C card whose system is DVB-C: the engine is switched
// to it where the entry has it, and the device reports it.
template <typename C>
class OnDvbc : public C {
 public:
  explicit OnDvbc(const CardInfo& card) : C(card) {}
  // The comma expression stores 64 and then returns 1, so the call always succeeds. 64 is the same
  // bit that ReadyOnDvbc looks for in the engine's supported systems, so device and engine agree
  // on the system.
  BOOL GetDtvSystem(LONG* system) override { return *system = 64, 1; }
};

// Shared by the OnDvbc rows. "analog" is in the list so that the same entry serves the hybrid
// class as well as the digital one.
constexpr char kDvbcCaps[] = R"("dvbt", "dvbc", "analog")";

// Readies a device of any class and then moves the engine to system 64 where it can. A device
// without a digital graph, without the system interface or without that bit in its mask comes back
// as Ready left it, so one table can mix DVB-C rows with all the others.
std::unique_ptr<CardDevice> ReadyOnDvbc(const Maker& make) {
  auto device = Ready(make);
  CComPtr<IDtvSystemSetting> systems;
  // The graph is tested first because the call after it goes through that pointer.
  if (device->GetDigitalGraph() &&
      SUCCEEDED(device->GetDigitalGraph()->GetGraphInterface(IID_IDtvSystemSetting, reinterpret_cast<void**>(&systems)))) {
    LONG supported = 0;
    // The systems come as a bit mask, so a card that supports 64 among others still passes the
    // test.
    if (SUCCEEDED(systems->GetSupportedSystems(&supported)) && (supported & 64)) {
      EXPECT_EQ(systems->SetSystem(64), S_OK);
    }
  }
  return device;
}

// The number of engine calls to (iid, position) since the harness began.
size_t Calls(const Harness& h, const IID& iid, int position) { return h.Calls(iid, position).size(); }

// --- country ---

struct CountryRow {
  Maker make;
  const char* caps;
  // Forced onto the device through the test peer: 1 puts a hybrid on its analog side, 0 on its
  // digital side.
  BYTE analogMode;
  const IID* reached;  // the one interface that gets the country
  int position;
  // Scripted as the engine's answer to the one expected call.
  HRESULT answer;
  BOOL result;
};

// Shows which classes take any success code and which want exactly S_OK. S_FALSE gives 1 on the
// analog interface and for DigitalTV on DVB-T, but 0 for the ATSC and DVB-S classes on their
// digital side. E_FAIL gives 0.
TEST(CardDeviceScan, CountryGoesToOneInterfacePerClassAndSide) {
  const CountryRow rows[] = {
      {Make<AnalogTV>(), R"("analog")", 0, &IID_IAnalogTVSetting, 11, S_FALSE, 1},
      {Make<CATSCTV>(), R"("atsc")", 0, &IID_IAtscSetting, 7, S_FALSE, 0},
      {Make<CATSCTV>(), R"("atsc")", 0, &IID_IAtscSetting, 7, S_OK, 1},
      {Make<CDVBSTV>(), R"("dvbs")", 0, &IID_IDvbsSetting, 7, S_FALSE, 0},
      {Make<CATSCHybridTV>(), R"("atsc", "analog")", 1, &IID_IAnalogTVSetting, 11, S_FALSE, 1},
      {Make<CATSCHybridTV>(), R"("atsc", "analog")", 0, &IID_IAtscSetting, 7, S_FALSE, 0},
      {Make<CDVBSHybridTV>(), R"("dvbs", "analog")", 0, &IID_IDvbsSetting, 7, S_OK, 1},
      {Make<DigitalTV>(), R"("dvbt")", 0, &IID_IDvbtSetting, 7, S_FALSE, 1},
      {Make<OnDvbc<DigitalTV>>(), kDvbcCaps, 0, &IID_IDvbcSetting, 7, S_OK, 1},
      {Make<HybridTV>(), R"("dvbt", "analog")", 1, &IID_IAnalogTVSetting, 11, S_OK, 1},
      {Make<OnDvbc<HybridTV>>(), kDvbcCaps, 0, &IID_IDvbcSetting, 7, S_OK, 1},
      {Make<HybridTV>(), R"("dvbt", "analog")", 0, &IID_IDvbtSetting, 7, E_FAIL, 0},
  };
  // Every place a country could land. Each row expects one call at its own place and none at the
  // other four, so a device that sets both sides of a hybrid fails here.
  const std::pair<const IID*, int> all[] = {{&IID_IAnalogTVSetting, 11}, {&IID_IAtscSetting, 7},
                                            {&IID_IDvbsSetting, 7},      {&IID_IDvbtSetting, 7},
                                            {&IID_IDvbcSetting, 7}};
  // A new harness for each row keeps the call counts and the scripted answer from leaking into the
  // next row.
  for (const CountryRow& row : rows) {
    Harness h(OneEntryAir(row.caps));
    auto device = ReadyOnDvbc(row.make);
    // Set once the device is ready and before SetCountry, which picks the hybrid's side by it.
    CardDeviceTestPeer::SetAnalogMode(*device, row.analogMode);
    SCOPED_TRACE(std::string(row.caps) + " mode " + std::to_string(row.analogMode));
    // The override serves a single call, and only at the place this row expects.
    h.Script(AnyObject(), *row.reached, row.position).Override(row.answer).Once();
    EXPECT_EQ(device->SetCountry(49), row.result);
    // The counts run from the harness's start, so they also demand that getting ready sets no
    // country at any of these places.
    for (const auto& [iid, position] : all)
      EXPECT_EQ(Calls(h, *iid, position), iid == row.reached ? 1u : 0u) << position;
  }
}

TEST(CardDeviceScan, HybridLogsItsCountry) {
  Harness h(OneEntryAir(R"("dvbt", "analog")"));
  LogCapture log;
  auto device = Ready(Make<HybridTV>());
  // Empties the capture of the start-up lines. ElementsAre below wants exactly one line, so
  // anything left over would fail the test.
  log.Take();
  EXPECT_EQ(device->SetCountry(49), 1);
  EXPECT_THAT(log.Take(), ElementsAre(L"Device Card A(0) SetCountry 49(1)"));
}

// --- scans ---

struct ScanRow {
  Maker make;
  const char* caps;
  // The exact return values expected, not just zero or non-zero.
  BOOL fmRange, analogScan, satelliteScan;
};

// The three families are independent of each other. The DVB-S hybrid has the "fm" capability and
// scans analog channels, yet refuses the FM range, so the range follows the class and not the
// card's capabilities.
TEST(CardDeviceScan, WhichClassesScan) {
  const ScanRow rows[] = {
      {Make<AnalogTV>(), R"("analog", "fm")", 1, 1, 0},
      {Make<CATSCTV>(), R"("atsc")", 0, 0, 0},
      {Make<CATSCHybridTV>(), R"("atsc", "analog", "fm")", 1, 1, 0},
      {Make<DigitalTV>(), R"("dvbt")", 0, 0, 0},
      {Make<CDVBSTV>(), R"("dvbs")", 0, 0, 1},
      // The hybrid DVB-S card answers the satellite scans too: its engine has them, and a
      // blind scan refused here would wait for an end the engine was never asked to report.
      {Make<CDVBSHybridTV>(), R"("dvbs", "analog", "fm")", 0, 1, 1},
      {Make<HybridTV>(), R"("dvbt", "analog", "fm")", 1, 1, 0},
  };
  for (const ScanRow& row : rows) {
    Harness h(OneEntryAir(row.caps));
    auto device = Ready(row.make);
    SCOPED_TRACE(row.caps);
    const LONG low = 88000, high = 99000;
    // The limits are passed by pointer. A class that refuses must do so without an engine call,
    // which the count on the next line checks.
    EXPECT_EQ(device->SetFMScanRange(&low, &high), row.fmRange);
    EXPECT_EQ(Calls(h, IID_IAnalogTVSettingEx, 34), row.fmRange ? 1u : 0u);
    // A null callback asks for a stop. It still has to travel to the engine, so a scanning class
    // shows one call although no scan was running.
    EXPECT_EQ(device->AutoScan(nullptr, 0, nullptr), row.analogScan) << "the stop form";
    EXPECT_EQ(Calls(h, IID_IAnalogTVSetting, 33), row.analogScan ? 1u : 0u);
    const LONG stop = 0x10000000;
    // The three satellite entry points share one expected value, so a class cannot answer one of
    // them and refuse another.
    EXPECT_EQ(device->SatelliteAutoScanW(nullptr, 0, stop, stop, 1000, 45000, stop, -1, nullptr), row.satelliteScan);
    EXPECT_EQ(device->SatelliteAutoScanWEx(nullptr, 0, stop, stop, 1000, 45000, stop, -1, nullptr), row.satelliteScan);
    EXPECT_EQ(device->SatelliteAutoScan(nullptr, 0, stop, stop, 1000, 45000, stop, -1, nullptr), row.satelliteScan);
  }
}

// Either limit missing is refused before the engine is reached, so no half-set range can result.
TEST(CardDeviceScan, FmRangeNeedsBothLimits) {
  Harness h(OneEntryAir(R"("analog", "fm")"));
  auto device = Ready(Make<AnalogTV>());
  const LONG low = 88000;
  EXPECT_EQ(device->SetFMScanRange(&low, nullptr), 0);
  EXPECT_EQ(device->SetFMScanRange(nullptr, &low), 0);
  EXPECT_EQ(Calls(h, IID_IAnalogTVSettingEx, 34), 0u);
}

// Collects the scan's event codes. The callback and the test body may run on different threads,
// hence the lock.
struct Events {
  std::mutex mutex;
  std::vector<LONG> codes;  // guarded by mutex
  // Returns a copy made under the lock, so the caller can examine it while further events may
  // still arrive.
  std::vector<LONG> Taken() {
    std::lock_guard lock(mutex);
    return codes;
  }
};

// The context is the Events object given to AllFreqScan. It must outlive the scan and any late
// event, so the test keeps it in scope until its last check.
void OnAnalogScan(LONG code, LONG, LONG, void* context) {
  auto* events = static_cast<Events*>(context);
  std::lock_guard lock(events->mutex);
  events->codes.push_back(code);
}

// Here the scan call runs on a thread of its own while the test thread moves the simulated time
// forward and sends the stop.
TEST(CardDeviceScan, AnalogScanReportsThroughTheDeviceAndStopsFromAnotherThread) {
  // One carrier, at 471250 kHz, gives the scan something to find on its way.
  Harness h(R"({"cards": [{"id": "c", "reception": "r", "boardtag": {"card_id": 7, "model": 0}, "entries": [
    {"names": ["Card A", "Card", "Card TV"], "caps": ["dvbt", "analog"]}]}],
    "receptions": {"r": {"analog": [{"channel": 21, "freq": 471250, "name": "One"}]}}})");
  auto device = Ready(Make<HybridTV>());
  Events events;
  // -1 means the call has not returned yet, as the device answers 0 or 1.
  std::atomic<BOOL> result{-1};
  // The loop below waits until the engine has work pending, since time moved forward before the
  // scan has begun would be lost on it. It also ends when the call returns, so a refused scan
  // fails the checks instead of hanging the test.
  std::thread scan([&] { result = device->AllFreqScan(&OnAnalogScan, 1, &events); });
  while (h.Pending() == 0 && result == -1) std::this_thread::yield();
  h.RunFor(3000);  // past the carrier, not to the end
  EXPECT_EQ(device->AutoScan(nullptr, 0, nullptr), 1);
  // The join comes before the events are read, so the list holds everything reported up to the
  // return of the scan call.
  scan.join();
  EXPECT_EQ(result, 1);
  const std::vector<LONG> seen = events.Taken();
  ASSERT_FALSE(seen.empty());
  // 1001 has to be the first code. 1003 and 1002 only have to occur, in whatever order.
  EXPECT_EQ(seen.front(), 1001);
  EXPECT_THAT(seen, Contains(1003));
  EXPECT_THAT(seen, Contains(1002));
  // Moves time well past the stop. The size must stay that of the earlier copy, so a single late
  // event shows up.
  h.RunFor(10000);
  EXPECT_EQ(events.Taken().size(), seen.size()) << "nothing after the stop";
}

struct CableRow {
  Maker make;
  BOOL result;
};

// The cable callback receives only the message bytes and no context, so its count has to be
// global. It is reset for each row.
std::atomic<int> g_cableMessages{0};
void OnCableMessage(DvbcBlindScanMessageBytes) { ++g_cableMessages; }

// Checks that the device reads its pointer arguments and hands plain values to the engine. The
// accepted classes are DigitalTV and HybridTV.
TEST(CardDeviceScan, CableBlindScanPassesTheValuesReadThroughThePointers) {
  const CableRow rows[] = {{Make<DigitalTV>(), 1}, {Make<HybridTV>(), 1}, {Make<CATSCHybridTV>(), 0},
                           {Make<CDVBSHybridTV>(), 0}, {Make<AnalogTV>(), 0}};
  for (const CableRow& row : rows) {
    // Every row gets the same card with all the capabilities, so a refusal can only come from the
    // device class.
    Harness h(R"({"cards": [{"id": "c", "reception": "k", "boardtag": {"card_id": 7, "model": 0}, "entries": [
      {"names": ["Card A", "Card", "Card TV"], "caps": ["dvbt", "dvbc", "analog", "atsc", "dvbs"]}]}],
      "receptions": {"k": {"dvbc": [{"freq": 346000, "symbol_rate": 6900000, "modulation": 3,
                                     "services": [{"sid": 1, "name": "A"}]}]}}})");
    auto device = Ready(row.make);
    g_cableMessages = 0;
    // A start value of 1 begins the scan. The same variable is set to 0 further down for the stop
    // request.
    LONG start = 1, first = 100000, last = 860000, step = 8000, rateLow = 5000000, rateHigh = 7000000,
         rateStep = 1000, mask = 8;
    void* context = &start;
    EXPECT_EQ(device->DvbcBlindScanW(&OnCableMessage, &start, &first, &last, &step, &rateLow, &rateHigh, &rateStep,
                                     &mask, &context),
              row.result);
    // Gives the simulated engine time to send messages. The refusing classes must have received
    // none by then.
    h.RunFor(1500);
    EXPECT_EQ(g_cableMessages > 0, row.result != 0);
    if (row.result) {
      // The engine's log shows the frequency and rate limits in hex: 100000 is 0x186a0, 860000 is
      // 0xd1f60, 5000000 is 0x4c4b40 and 7000000 is 0x6acfc0. The steps and the mask stay decimal.
      EXPECT_THAT(h.Calls(IID_IDvbcBlindScanSetting2, 4),
                  ElementsAre(testing::StartsWith("IDvbcBlindScanSetting2.4 DvbcBlindScanW(ptr, 1, 0x186a0, 0xd1f60, "
                                                  "8000, 0x4c4b40, 0x6acfc0, 1000, 8, ")));
    }
    start = 0;
    // A stop needs no useful values, but the pointers to them are still passed and must not be
    // null.
    first = last = step = rateLow = rateHigh = rateStep = mask = 0;
    EXPECT_EQ(device->DvbcBlindScanW(nullptr, &start, &first, &last, &step, &rateLow, &rateHigh, &rateStep, &mask,
                                     &context),
              row.result)
        << "the stop request";
    // The variant without the W must give the same answer to the same stop request.
    EXPECT_EQ(device->DvbcBlindScan(nullptr, &start, &first, &last, &step, &rateLow, &rateHigh, &rateStep, &mask,
                                    &context),
              row.result);
    // One null pointer is enough for a refusal, even with start at 0 and in the classes that do
    // support the scan.
    EXPECT_EQ(device->DvbcBlindScanW(nullptr, &start, nullptr, &last, &step, &rateLow, &rateHigh, &rateStep, &mask,
                                     &context),
              0)
        << "a missing value";
  }
}

// --- signal ---

TEST(CardDeviceScan, AnalogPresenceIsAFailureWhenTheTunerCannotBeAsked) {
  // Covers an analog device that loses its tuner interfaces: the call fails and leaves the
  // presence untouched, while the lock is still written as 0.
  Harness h(OneEntryAir(R"("analog")"));
  auto device = Ready(Make<AnalogTV>());
  // Withdrawn only after the device is ready, so start-up succeeds and just the later lookups
  // fail.
  h.NotOffered(AnyObject(), IID_IAnalogTVSetting);
  h.NotOffered(AnyObject(), IID_IAnalogTVSettingEx);
  // 0x5A is neither 0 nor 1, so a variable that still holds it was not written.
  LONG present = 0x5A, second = 0x5A, lock = 0x5A;
  EXPECT_EQ(device->GetSignalPresent(&present, &second, &lock), 0) << "no presence was read";
  EXPECT_EQ(present, 0x5A);
  EXPECT_EQ(lock, 0) << "the decoder could not say";
}

TEST(CardDeviceScan, AnalogPresenceOnACarrier) {
  Harness h(R"({"cards": [{"id": "c", "reception": "r", "boardtag": {"card_id": 7, "model": 0}, "entries": [
    {"names": ["Card A", "Card", "Card TV"], "caps": ["analog"]}]}],
    "receptions": {"r": {"analog": [{"channel": 21, "freq": 471250, "name": "One"}]}}})");
  auto device = Ready(Make<AnalogTV>());
  // The frequency is that of the reception's only channel, so the tuner stands on a carrier.
  ASSERT_EQ(device->SetFrequency(471250), 1);
  LONG present = 0, second = 0, lock = 0;
  EXPECT_EQ(device->GetSignalPresent(&present, &second, &lock), 1);
  EXPECT_EQ(present, 1);
  EXPECT_GT(second, 0);
  EXPECT_EQ(lock, 1);
  // Cleared first, so the 1 checked below must come from this second call.
  present = 0;
  EXPECT_EQ(device->GetSignalPresent(&present, nullptr, nullptr), 1) << "second and lock may be null";
  EXPECT_EQ(present, 1);
  // The presence pointer is the one that is required, even when the other two are given.
  EXPECT_EQ(device->GetSignalPresent(nullptr, &second, &lock), 0);
}

// On this input the hybrid answers success with zero for presence and second, and still fills in
// the lock.
TEST(CardDeviceScan, HybridOnDSubReportsNoSignalButTheDecoderLock) {
  Harness h(OneEntryAir(R"("dvbt", "analog", "dsub")", R"("inputs": {"12": 1})"));
  auto device = Ready(Make<HybridTV>());
  // Start-up may already have selected an input, so the check below counts one call more than this
  // and not a fixed total.
  const size_t selected = Calls(h, IID_IAnalogTVSetting, 27);
  ASSERT_EQ(device->SetInputSource(13, 1), 1);
  EXPECT_EQ(Calls(h, IID_IAnalogTVSetting, 27), selected + 1) << "the analog graph takes the D-Sub input";
  LONG decoderLock = 0x5A;
  // The lock is read on its own first, so the later comparison holds whichever value the simulated
  // decoder gives.
  ASSERT_EQ(device->GetDecoderHLocked(&decoderLock), 1);
  LONG present = 0x5A, second = 0x5A, lock = 0x5A;
  EXPECT_EQ(device->GetSignalPresent(&present, &second, &lock), 1);
  EXPECT_EQ(present, 0);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(lock, decoderLock) << "the lock is read on every analog input";
  // No call reached this position since the harness began, so the two zeros were not read through
  // it.
  EXPECT_EQ(Calls(h, IID_IAnalogTVSetting, 25), 0u);
}

struct PresenceRow {
  Maker make;
  const char* caps;
  const IID* reached;
  bool lockRead;
};

// The digital side writes the presence and returns 1 without touching the lock, unlike the analog
// side, which writes it even when the call fails. A caller must therefore set the lock beforehand.
TEST(CardDeviceScan, DigitalPresenceLeavesTheLockAlone) {
  const PresenceRow rows[] = {
      {Make<CATSCTV>(), R"("atsc")", &IID_IAtscSetting, false},
      {Make<CDVBSTV>(), R"("dvbs")", &IID_IDvbsSetting, false},
      {Make<DigitalTV>(), R"("dvbt")", &IID_IDvbtSetting, false},
      {Make<OnDvbc<DigitalTV>>(), kDvbcCaps, &IID_IDvbcSetting, false},
  };
  for (const PresenceRow& row : rows) {
    Harness h(OneEntryAir(row.caps));
    auto device = ReadyOnDvbc(row.make);
    // Both start at 0x5A: the presence must change to 0, and the lock must keep its value.
    LONG present = 0x5A, lock = 0x5A;
    EXPECT_EQ(device->GetSignalPresent(&present, nullptr, &lock), 1) << row.caps;
    EXPECT_EQ(present, 0) << row.caps << ": nothing tuned";
    EXPECT_EQ(lock, 0x5A) << row.caps;
    EXPECT_EQ(Calls(h, *row.reached, 5), 1u) << row.caps;
  }
}

struct QualityRow {
  Maker make;
  const char* caps;
  const IID* reached;  // null: no engine call
};

// The quality comes from a separate signal interface for the ATSC and DVB-S classes, and from the
// DVB-T or DVB-C interface for the terrestrial ones. AnalogTV refuses and leaves the caller's
// value as it was.
TEST(CardDeviceScan, DigitalQualityPerClass) {
  const QualityRow rows[] = {
      {Make<AnalogTV>(), R"("analog")", nullptr},
      {Make<CATSCTV>(), R"("atsc")", &IID_IDtvSignalSetting},
      {Make<CDVBSHybridTV>(), R"("dvbs", "analog")", &IID_IDtvSignalSetting},
      {Make<DigitalTV>(), R"("dvbt")", &IID_IDvbtSetting},
      {Make<OnDvbc<HybridTV>>(), kDvbcCaps, &IID_IDvbtSetting},  // analog mode: not DVB-C
      {Make<OnDvbc<DigitalTV>>(), kDvbcCaps, &IID_IDvbcSetting},
  };
  for (const QualityRow& row : rows) {
    Harness h(OneEntryAir(row.caps));
    auto device = ReadyOnDvbc(row.make);
    LONG quality = 0x5A;
    EXPECT_EQ(device->GetDtvSignalQuality(&quality), row.reached ? 1 : 0) << row.caps;
    if (row.reached) {
      // Exactly one call, so the quality is neither polled nor asked for twice.
      EXPECT_EQ(Calls(h, *row.reached, 6), 1u) << row.caps;
    } else {
      EXPECT_EQ(quality, 0x5A);
    }
  }
}

// --- DiSEqC ---

struct DiseqcRow {
  Maker make;
  const char* caps;
  BOOL supported;
};

// Support is asked first, so the answer cannot depend on an earlier message. The tone burst and
// the repeats must then agree with it in every class.
TEST(CardDeviceScan, OnlyTheSatelliteClassesReachTheDiseqcController) {
  const DiseqcRow rows[] = {
      {Make<CDVBSTV>(), R"("dvbs")", 1},           {Make<CDVBSHybridTV>(), R"("dvbs", "analog")", 1},
      {Make<AnalogTV>(), R"("analog")", 0},        {Make<CATSCTV>(), R"("atsc")", 0},
      {Make<CATSCHybridTV>(), R"("atsc", "analog")", 0}, {Make<DigitalTV>(), R"("dvbt")", 0},
      {Make<HybridTV>(), R"("dvbt", "analog")", 0},
  };
  for (const DiseqcRow& row : rows) {
    Harness h(OneEntryAir(row.caps));
    auto device = Ready(row.make);
    EXPECT_EQ(device->IsSupportDiSEqC(), row.supported) << row.caps << ": before any message";
    const LONG burst = 1, repeats = 2;
    EXPECT_EQ(device->SetDiseqCToneBurst(&burst), row.supported) << row.caps;
    EXPECT_EQ(device->SetDiSEqCRepeats(&repeats), row.supported) << row.caps;
  }
}

// Follows one command to the engine and its reply back, then a failing send, a null command and
// the log lines.
TEST(CardDeviceScan, DiseqcMessagesTravelWholeAndTheSatelliteCardTracesTheOutcome) {
  Harness h(OneEntryAir(R"("dvbs")"));
  LogCapture log;
  auto device = Ready(Make<CDVBSTV>());
  // The start-up lines are dropped, so the list below is exactly what one send writes.
  log.Take();
  DiseqcCommand command;
  command.sequence = 3;
  command.length = 4;
  command.message = {0xE2, 0x10, 0x38, 0xF3};
  EXPECT_EQ(device->SendDiSEqCCommand(&command), 1);
  // The 16 bytes are the sequence 3 as 03000000, the length 4 as 04000000, then eight message
  // bytes, e21038f3 and four zeros. The whole buffer travels, not just the four bytes in use.
  EXPECT_THAT(h.Calls(IID_IDiSEqCSetting, 5),
              ElementsAre("IDiSEqCSetting.5 SendCommand(0300000004000000e21038f300000000) = S_OK"));
  EXPECT_THAT(log.Take(), ElementsAre(L"[ENTRY]SendDiSEqCCommand", L"[CDVBSTV::SendDiSEqCCommand] s_ok"));

  DiseqcCommand reply;
  // The reply carries the sequence number of the command it answers. Reading it uses it up, so the
  // second call returns 0.
  EXPECT_EQ(device->ReceiveDiSEqCCommand(&reply), 1);
  EXPECT_EQ(reply.sequence, 3);
  EXPECT_EQ(reply.length, 1);
  EXPECT_EQ(reply.message[0], 0xE4);
  EXPECT_EQ(device->ReceiveDiSEqCCommand(&reply), 0) << "one reply per command";

  // Fails a single send. The trace is compared letter for letter, including its upper and lower
  // case.
  h.Script(AnyObject(), IID_IDiSEqCSetting, 5).Fail(E_FAIL).Once();
  EXPECT_EQ(device->SendDiSEqCCommand(&command), 0);
  EXPECT_THAT(log.Take(), Contains(L"[CDVBSTV::SendDiseqCCommand] e_fail"));
  EXPECT_EQ(device->SendDiSEqCCommand(nullptr), 0);
}

// The only carrier belongs to West on port 2. The tuned program stays the same throughout, so the
// presence can change from 0 to 1 only through the DiSEqC message.
TEST(CardDeviceScan, ASwitchCommandBringsTheOtherSatellitesSignal) {
  Harness h(R"({"cards": [{"id": "c", "reception": "d", "boardtag": {"card_id": 7, "model": 0}, "entries": [
    {"names": ["Card A", "Card", "Card TV"], "caps": ["dvbs"]}]}],
    "receptions": {"d": {"satellites": [{"name": "East", "position": 192, "port": 1}, {"name": "West", "position": 130, "port": 2}],
      "dvbs": [{"freq": 11720000, "symbol_rate": 27500, "polarisation": 2, "satellite": "West",
                "services": [{"sid": 301, "name": "B"}]}]}}})");
  auto device = Ready(Make<CDVBSTV>());
  // The program is set straight on the engine interface the device keeps. The device itself is
  // used only for the presence and the message.
  auto* tuner = reinterpret_cast<IDvbsSetting*>(device->GetKeptInterface(IID_IDvbsSetting));
  ASSERT_NE(tuner, nullptr);
  zoutside::engine::DvbsProgram program;
  program.frequency = 11720000;
  program.serviceId = 301;
  DvbsProgramRecordBytes record;
  program.Write(&record);
  ASSERT_EQ(tuner->SetProgram(record), S_OK);
  // -1 is neither of the two expected answers, so an unwritten value would be noticed.
  LONG present = -1;
  ASSERT_EQ(device->GetSignalPresent(&present, nullptr, nullptr), 1);
  EXPECT_EQ(present, 0) << "port 1 at first";
  DiseqcCommand port2;
  port2.length = 4;
  port2.message = {0xE0, 0x10, 0x38, 0xF4};
  ASSERT_EQ(device->SendDiSEqCCommand(&port2), 1);
  ASSERT_EQ(device->GetSignalPresent(&present, nullptr, nullptr), 1);
  EXPECT_EQ(present, 1);
}

// The same send as on the plain satellite card, but here the entry line must be the only one: this
// class adds no line for the outcome.
TEST(CardDeviceScan, TheHybridSatelliteCardSendsWithoutTrace) {
  Harness h(OneEntryAir(R"("dvbs", "analog")"));
  LogCapture log;
  auto device = Ready(Make<CDVBSHybridTV>());
  log.Take();
  DiseqcCommand command;
  command.length = 3;
  command.message = {0xE0, 0x10, 0x20};
  EXPECT_EQ(device->SendDiSEqCCommand(&command), 1);
  EXPECT_THAT(log.Take(), ElementsAre(L"[ENTRY]SendDiSEqCCommand"));
}

}  // namespace
}  // namespace ZANTITV::DEVICE
