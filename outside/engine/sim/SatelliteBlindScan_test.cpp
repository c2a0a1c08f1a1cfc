// SatelliteBlindScan_test.cpp: the satellite blind scan of a DVB-S entry: what a pass finds in
// its IF range and polarisation, the order of its reports on the clock, and STOP as the last
// report whether the pass ends by itself or is stopped from another thread or from inside.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "outside/engine/boundary/DigitalInterfaces.h"
#include "outside/engine/boundary/ScanInterfaces.h"
#include "outside/engine/testing/EngineObjects.h"
#include "outside/engine/testing/Harness.h"

namespace zoutside::engine {
namespace {

using testing::Get;
using testing::Harness;

// Runs the blind scan through the digital graph's interfaces on the harness's test clock. The
// fixture tunes a 9750 MHz band record first, since the IFs are measured from it; OnReport then
// gathers codes and service records into a Reports that must outlive its pass. The tests cover a
// full pass per polarisation, a stop from a second thread, and a stop made inside the report
// procedure.
constexpr const char* kAir = R"({"cards": [{"id": "s", "reception": "d", "entries": [
    {"names": ["S", "S1", "S2"], "caps": ["dvbs"]}]}],
  "receptions": {"d": {"dvbs": [
    {"freq": 11494000, "symbol_rate": 22000, "polarisation": 1, "services": [{"sid": 201, "name": "A"}, {"sid": 202, "name": "B"}]},
    {"freq": 11720000, "symbol_rate": 27500, "polarisation": 2, "services": [{"sid": 301, "name": "C", "vpid": 310}]},
    {"freq": 12051000, "symbol_rate": 27500, "polarisation": 2, "services": [{"sid": 401, "name": "High"}]}]}}})";

struct Reports {
  std::vector<LONG> codes;
  std::vector<DvbsProgram> programs;
  IDvbsScanSetting* stopAtFirstProgress = nullptr;
};

void OnReport(LONG code, LONG, SatelliteScanRecordBytes record, void* context) {
  auto* r = static_cast<Reports*>(context);
  r->codes.push_back(code);
  if (code == 6) r->programs.push_back(DvbsProgram::Read(record));
  if (code == 3 && r->stopAtFirstProgress) {
    // With start at 0 the scan only stops the pass, so the null procedure and the range values are
    // not examined.
    EXPECT_EQ(r->stopAtFirstProgress->SatelliteScan(nullptr, 0, 0x10000000, 0x10000000, 1000, 45000, 0x10000000, -1,
                                                    nullptr),
              S_OK);
    // Cleared so that a later pass into the same Reports runs to its end.
    r->stopAtFirstProgress = nullptr;
  }
}

class SatelliteScanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    graph_ = entries_.Built<IDigitalGraph>(1);
    // The band record of the low band: its frequency is the oscillator (9750 MHz).
    DvbsProgram band;
    band.frequency = 9750000;
    band.serviceId = 9;
    DvbsProgramRecordBytes b;
    band.Write(&b);
    ASSERT_EQ(Get<IDvbsSetting>(graph_.p)->SetProgram(b), S_OK);
    scan_ = Get<IDvbsScanSetting2>(graph_.p);
  }
  void TearDown() override {
    scan_.Release();
    graph_.Release();
    entries_.Release();
    h_.ExpectNoLeaks();
  }
  HRESULT Start(Reports* r, LONG polarisation) {
    return scan_->SatelliteScanW(&OnReport, 1, 950000, 2150000, 1000, 45000, 0x30000000, polarisation, r);
  }
  Harness h_{kAir};
  testing::Entries entries_;
  CComPtr<IDigitalGraph> graph_;
  CComPtr<IDvbsScanSetting2> scan_;
};

TEST_F(SatelliteScanTest, APassFindsItsPolarisationsCarriersWithinTheRangeAndEndsWithStop) {
  struct Row {
    LONG polarisation;
    std::vector<LONG> sids;
    LONG ifKhz;
  };
  // Polarisation 2 has two carriers: 11720000 - 9750000 = 1970000 is in range, while 12051000
  // gives 2301000, past the 2150000 limit, so service 401 is not found. Polarisation 1 has one,
  // 11494000, at 1744000.
  const Row rows[] = {{2, {301}, 1970000}, {1, {201, 202}, 1744000}};
  for (const Row& row : rows) {
    Reports r;
    ASSERT_EQ(Start(&r, row.polarisation), S_OK);
    EXPECT_TRUE(r.codes.empty()) << "the start returns at once; reports come from the engine";
    h_.RunFor(500);
    EXPECT_EQ(r.codes.size(), 6u) << "START and five steps of 100 ms";
    h_.RunFor(1000);
    ASSERT_FALSE(r.codes.empty());
    EXPECT_EQ(r.codes.front(), 1);
    EXPECT_EQ(r.codes.back(), 2);
    std::vector<LONG> sids;
    for (const DvbsProgram& p : r.programs) {
      sids.push_back(p.serviceId);
      EXPECT_EQ(p.frequency, row.ifKhz) << "the carrier's IF at offset 0";
      EXPECT_EQ(p.input, 0x30000000);
    }
    EXPECT_EQ(sids, row.sids);
    // Ten progress reports at 100 ms steps make a pass of about a second, within the 1500 ms run
    // above.
    EXPECT_EQ(std::count(r.codes.begin(), r.codes.end(), 3), 10);
  }
}

TEST_F(SatelliteScanTest, AStopFromAnotherThreadReturnsAfterStopAndNothingFollows) {
  Reports r;
  ASSERT_EQ(Start(&r, 2), S_OK);
  // Two of the ten steps have passed, so the pass is still running when the stop comes.
  h_.RunFor(250);
  std::atomic<bool> stopped{false};
  // The stop waits for STOP to be delivered, and the test's own thread is the one that runs the
  // engine, so the call needs a second thread.
  std::thread stopper([&] {
    EXPECT_EQ(scan_->SatelliteScanW(nullptr, 0, 0x10000000, 0x10000000, 1000, 45000, 0x10000000, -1, nullptr), S_OK);
    stopped = true;
  });
  while (!stopped) {
    h_.RunUntilIdle();  // the engine delivers STOP while the stop call waits
    std::this_thread::yield();
  }
  stopper.join();
  ASSERT_FALSE(r.codes.empty());
  EXPECT_EQ(r.codes.back(), 2) << "the stop returned after STOP";
  const size_t reports = r.codes.size();
  h_.RunFor(2000);
  EXPECT_EQ(r.codes.size(), reports) << "nothing after STOP";
  Reports again;
  EXPECT_EQ(Start(&again, 2), S_OK) << "a new pass may start";
  h_.RunFor(1500);
  EXPECT_EQ(again.codes.back(), 2);
}

TEST_F(SatelliteScanTest, AStopFromInsideTheProcedureEndsThePassWithStop) {
  Reports r;
  r.stopAtFirstProgress = scan_;
  ASSERT_EQ(Start(&r, 2), S_OK);
  h_.RunFor(2000);
  // START, one progress report, then STOP: stopping inside the first progress report leaves no
  // further steps.
  EXPECT_EQ(r.codes, (std::vector<LONG>{1, 3, 2}));
  EXPECT_EQ(Start(&r, 2), S_OK);
  EXPECT_EQ(Start(&r, 2), E_UNEXPECTED) << "one pass at a time";
  // The null procedure is refused before the running pass is considered, hence E_POINTER and not
  // E_UNEXPECTED.
  EXPECT_EQ(scan_->SatelliteScanW(nullptr, 1, 0, 1, 1000, 45000, 0, 2, nullptr), E_POINTER);
  h_.RunFor(2000);  // the second pass ends before its reports' owner goes
}

}  // namespace
}  // namespace zoutside::engine
