// CableBlindScan_test.cpp: the DVB-C blind scan of a cable entry: what a pass finds within its
// frequency, symbol-rate and modulation limits, the messages it sends on the clock with the
// caller's context, and STOP as the last message however the pass ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "outside/engine/boundary/PointerSlot.h"
#include "outside/engine/boundary/ScanInterfaces.h"
#include "outside/engine/testing/EngineObjects.h"
#include "outside/engine/testing/Harness.h"

namespace zoutside::engine {
namespace {

using testing::Get;
using testing::Harness;

// Drives the cable blind scan over a simulated reception of three multiplexes and checks the
// messages that come back. Start hands the scan a Messages as its context; OnMessage finds that
// object again through the message's pointer slot and appends to it under its mutex. Messages are
// expected once the test runs the harness clock, and the test then reads a copy through Taken. The
// frequencies and modulations here decide the expected results, so a change to them must be
// carried into the rows and the code sequence below.
constexpr const char* kAir = R"({"cards": [{"id": "c", "reception": "k", "entries": [
    {"names": ["C", "C1", "C2"], "caps": ["dvbt", "dvbc"]}]}],
  "receptions": {"k": {"dvbc": [
    {"freq": 346000, "symbol_rate": 6900000, "modulation": 3, "onid": 61441, "services": [{"sid": 1, "name": "A"}, {"sid": 2, "name": "B"}]},
    {"freq": 450000, "symbol_rate": 6875000, "modulation": 11, "onid": 61441, "services": [{"sid": 3, "name": "C"}]},
    {"freq": 602000, "symbol_rate": 5217000, "modulation": 1, "services": [{"sid": 4, "name": "D"}]}]}}})";

struct Messages {
  std::mutex mutex;
  std::vector<DvbcBlindScanMessage> seen;  // guarded by mutex
  // Gives a copy made under the lock, so a caller can loop over it without holding the mutex.
  std::vector<DvbcBlindScanMessage> Taken() {
    std::lock_guard lock(mutex);
    return seen;
  }
};

void OnMessage(DvbcBlindScanMessageBytes bytes) {
  const DvbcBlindScanMessage m = DvbcBlindScanMessage::Parse(bytes);
  auto* messages = static_cast<Messages*>(GetPointerSlot32(m.context));
  // ASSERT_NE returns from this void function, so a null slot is recorded as a failure and not
  // dereferenced below.
  ASSERT_NE(messages, nullptr) << "code " << m.code << ": the context's slot names it";
  std::lock_guard lock(messages->mutex);
  messages->seen.push_back(m);
}

class CableScanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    graph_ = entries_.Built<IDigitalGraph>(1);
    scan_ = Get<IDvbcBlindScanSetting2>(graph_.p);
    ASSERT_TRUE(scan_);
  }
  void TearDown() override {
    scan_.Release();
    graph_.Release();
    entries_.Release();
    h_.ExpectNoLeaks();
  }
  // The fixed symbol-rate limits, 5000000 to 7000000, take in kAir's three rates (5217000 to
  // 6900000), so what a test finds depends on its mask and frequencies.
  HRESULT Start(Messages* m, LONG mask, LONG firstKhz = 100000, LONG lastKhz = 860000) {
    return scan_->DvbcBlindScanW(&OnMessage, 1, firstKhz, lastKhz, 8000, 5000000, 7000000, 1000, mask, m);
  }
  HRESULT Stop() { return scan_->DvbcBlindScanW(nullptr, 0, 0, 0, 0, 0, 0, 0, 0, nullptr); }

  Harness h_{kAir};
  testing::Entries entries_;
  CComPtr<IDigitalGraph> graph_;
  CComPtr<IDvbcBlindScanSetting2> scan_;
};

struct FindRow {
  LONG mask, firstKhz, lastKhz;
  std::vector<LONG> hz;  // the frequencies of the 4 messages
};

TEST_F(CableScanTest, APassFindsTheMultiplexesWithinItsLimitsInOrder) {
  // Masks 0 and -1 both let the three multiplexes through. Limits go in as kHz and reports come
  // back in Hz: 400000 to 500000 leaves the one at 450000, reported as 450000000.
  const FindRow rows[] = {
      {0, 100000, 860000, {346000000, 450000000, 602000000}},
      {-1, 100000, 860000, {346000000, 450000000, 602000000}},
      {8 | 32, 100000, 860000, {346000000, 450000000}},  // 64- and 256-QAM
      {2, 100000, 860000, {602000000}},
      {0, 400000, 500000, {450000000}},
  };
  for (const FindRow& row : rows) {
    Messages m;
    ASSERT_EQ(Start(&m, row.mask, row.firstKhz, row.lastKhz), S_OK);
    EXPECT_TRUE(m.Taken().empty()) << "the start returns at once";
    h_.RunFor(1500);
    const auto seen = m.Taken();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().code, 1);
    EXPECT_EQ(seen.back().code, 2);
    std::vector<LONG> hz;
    LONG lastProgress = 0;
    for (const DvbcBlindScanMessage& msg : seen) {
      if (msg.code == 4) hz.push_back(msg.frequencyHz);
      if (msg.code == 3) lastProgress = msg.progress;
    }
    EXPECT_EQ(hz, row.hz) << row.mask;
    EXPECT_EQ(lastProgress, 100);
  }
}

TEST_F(CableScanTest, ServicesComeWithTheirMultiplexAndTheSlotEndsWithStop) {
  Messages m;
  ASSERT_EQ(Start(&m, 8), S_OK);
  h_.RunFor(1500);
  std::vector<LONG> codes;
  for (const DvbcBlindScanMessage& msg : m.Taken()) {
    codes.push_back(msg.code);
    if (msg.code >= 4 && msg.code <= 6) {
      EXPECT_EQ(msg.symbolRate, 6900000);
      EXPECT_EQ(msg.modulation, 3);
      EXPECT_EQ(msg.networkId, 61441);
    }
  }
  // Mask 8 leaves the 346000 multiplex with its two services, hence two 6s. std::search wants the
  // four codes side by side in this order.
  const std::vector<LONG> found = {4, 5, 6, 6};
  EXPECT_NE(std::search(codes.begin(), codes.end(), found.begin(), found.end()), codes.end());
  EXPECT_EQ(GetPointerSlot32(m.Taken().back().context), nullptr) << "no report names the context after STOP";
}

TEST_F(CableScanTest, AStopFromAnotherThreadReturnsAfterStopAndNothingFollows) {
  Messages m;
  ASSERT_EQ(Start(&m, 0), S_OK);
  h_.RunFor(250);
  std::atomic<bool> stopped{false};
  std::thread stopper([&] {
    EXPECT_EQ(Stop(), S_OK);
    stopped = true;
  });
  // The stop returns after the STOP message, so this thread keeps the engine's work going until
  // then; joining at once would block it.
  while (!stopped) {
    h_.RunUntilIdle();
    std::this_thread::yield();
  }
  stopper.join();
  const size_t reports = m.Taken().size();
  ASSERT_GT(reports, 0u);
  EXPECT_EQ(m.Taken().back().code, 2);
  // Longer than the 1500 ms the tests above give a whole pass, so a leftover step would show as an
  // extra message.
  h_.RunFor(2000);
  EXPECT_EQ(m.Taken().size(), reports) << "nothing after STOP";
  EXPECT_EQ(Stop(), S_OK) << "stopping again is no error";
  EXPECT_EQ(scan_->DvbcBlindScanW(&OnMessage, 1, 900000, 100000, 8000, 5000000, 7000000, 1000, 0, &m),
            E_INVALIDARG);
}

}  // namespace
}  // namespace zoutside::engine
