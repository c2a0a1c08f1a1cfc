// CardDeviceFormats_test.cpp: the recording-format queries per class against the simulated
// engine: which graph answers each family, the result rules (S_FALSE counts for the MPEG
// family, not for H.264), arguments passed bit for bit and outputs untouched on failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/device/CardDevice.h"
#include "engine/device/DeviceClasses.h"
#include "engine/device/testing/CardAir.h"
#include "engine/device/testing/CardDevicePeer.h"
#include "outside/engine/boundary/EncoderInterfaces.h"
#include "outside/engine/testing/Harness.h"

namespace ZANTITV::DEVICE {
namespace {

using zoutside::engine::testing::AnyObject;
using zoutside::engine::testing::Harness;
using zanti::device::testing::GraphsCalled;
using zanti::device::testing::OneEntryAir;
using zanti::device::testing::ReadyDevice;

using Make = std::function<std::unique_ptr<CardDevice>()>;

// One query of each family, with values the sim accepts.
struct Query {
  const char* family;
  const char* iface;
  // GraphsCalled looks for the interface name and this method position among the journal lines, so
  // a position that does not belong to the method called in the same row would report no graph at
  // all.
  int position;
  std::function<BOOL(CardDevice&)> call;
};

// The order here is the column order of ClassRow::graphs. The H.264 query stands twice because its
// first argument picks the side: 1 asks the analog graph, 0 the digital one.
const Query kQueries[] = {
    {"mask", "IRecordFormatSetting", 3, [](CardDevice& d) { LONG m = 0; return d.GetCardSupportFormat(&m); }},
    {"sd", "IRecordFormatSetting", 10,
     [](CardDevice& d) { return d.IsMPEG1SupportFormat(1, 1 << 6, 6000, 2, 8, 16384, 4, 2, 1 << 10, 4, 1, 4); }},
    {"ex", "IRecordFormatSettingEx", 23,
     [](CardDevice& d) {
       // Twelve separate elements, so each output pointer has its own target.
       LONG v[12] = {};
       return d.GetTimeShiftSupportFormatEx(11, 1, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8],
                                            &v[9], &v[10], &v[11]);
     }},
    {"pin", "IRecordFormatSettingEx", 22,
     [](CardDevice& d) { LONG r = 0, w = 0; return d.GetCapturePinSupportFormatEx(11, 1, &r, &w); }},
    {"h264 analog", "IH264FormatSetting", 5,
     [](CardDevice& d) { LONG p = 0, l = 0, f = 0; return d.GetH264SupportProfile(1, 1, &p, &l, &f); }},
    {"h264 digital", "IH264FormatSetting", 5,
     [](CardDevice& d) { LONG p = 0, l = 0, f = 0; return d.GetH264SupportProfile(0, 1, &p, &l, &f); }},
};

struct ClassRow {
  const char* name;
  const char* caps;
  Make make;
  // A new query in kQueries needs one more string in each row. A shorter list still compiles, but
  // leaves a null pointer that cannot be compared with the std::string of the test.
  const char* graphs[std::size(kQueries)];  // per query: the graph called, "" for none
};

TEST(CardDeviceFormats, EachClassAsksTheGraphOfItsFamilyRule) {
  // The two CATSCTV rows differ by their analog inputs alone: with "composite" and "hdmi" the
  // format mask and the MPEG queries go to graph A, without them the mask goes to D and the other
  // MPEG queries to none. H.264 follows its side argument in both.
  const ClassRow rows[] = {
      {"AnalogTV", R"("analog", "hdmi")", ReadyDevice<AnalogTV>, {"A", "A", "A", "A", "A", ""}},
      {"DigitalTV", R"("dvbt")", ReadyDevice<DigitalTV>, {"", "", "", "", "", "D"}},
      {"CATSCTV without analog", R"("atsc")", ReadyDevice<CATSCTV>, {"D", "", "", "", "", "D"}},
      {"CATSCTV analog-capable", R"("atsc", "composite", "hdmi")", ReadyDevice<CATSCTV>, {"A", "A", "A", "A", "A", "D"}},
      {"CDVBSTV analog-capable", R"("dvbs", "composite", "hdmi")", ReadyDevice<CDVBSTV>, {"A", "A", "A", "A", "A", "D"}},
      {"CATSCHybridTV", R"("atsc", "analog", "hdmi")", ReadyDevice<CATSCHybridTV>, {"A", "A", "A", "A", "A", "D"}},
      {"CDVBSHybridTV", R"("dvbs", "analog", "hdmi")", ReadyDevice<CDVBSHybridTV>, {"A", "A", "A", "A", "A", "D"}},
      {"HybridTV", R"("dvbt", "analog", "hdmi")", ReadyDevice<HybridTV>, {"A", "A", "A", "A", "A", "D"}},
  };
  for (const ClassRow& row : rows) {
    // A new engine for each row. It is declared before the device, so the device is destroyed
    // while the engine still exists.
    Harness h(OneEntryAir(row.caps, R"("encoder": "hd-hardware")"));
    auto device = row.make();
    for (size_t q = 0; q < std::size(kQueries); ++q) {
      // The journal keeps growing through the row, so its length before the call marks where the
      // lines of this query begin.
      const size_t from = h.Journal().size();
      const BOOL result = kQueries[q].call(*device);
      const std::string called = GraphsCalled(h, kQueries[q].iface, kQueries[q].position, from);
      EXPECT_EQ(called, row.graphs[q]) << row.name << ", " << kQueries[q].family;
      // The expected result follows from the graph: 1 when a graph was asked, since the values are
      // ones the sim accepts, and 0 when none was.
      EXPECT_EQ(result, called.empty() ? 0 : 1) << row.name << ", " << kQueries[q].family;
    }
  }
}

// Sets up a state in which the analog graph exists while the device is not analog-capable, which
// separates the queries that look at the graph from those that look at the capability.
TEST(CardDeviceFormats, CapturePinExAsksAnyAnalogGraphOfTheAtscClass) {
  // The entry has a composite input; the card record says it has none.
  Harness h(OneEntryAir(R"("atsc", "composite")", R"("encoder": "hd-hardware")"));
  CardInfo card = zanti::device::testing::CardOf();
  // Clears bit 3 (value 8) of the capability word and keeps the other bits, so the card record
  // contradicts the entry.
  card.SetCapabilityWordA(card.GetCapabilityWordA() & ~(1u << 3));
  auto device = std::make_unique<CATSCTV>(card);
  ASSERT_EQ(device->DeviceCreate(), 1);
  ASSERT_EQ(device->DeviceInitial(0), 1);
  ASSERT_EQ(device->IsAnalogCapable(), 0);
  ASSERT_EQ(device->GetAnalogGraph(), nullptr);
  // Initialisation has built no analog graph, as the line before asserts, so the peer builds it
  // directly.
  ASSERT_EQ(CardDeviceTestPeer::BuildAnalogGraph(*device), 1);
  size_t from = h.Journal().size();
  LONG resolutions = -5, word2 = -5;
  // The result is not checked here, as the point is which graph gets the question.
  device->GetCapturePinSupportFormatEx(11, 1, &resolutions, &word2);
  EXPECT_EQ(GraphsCalled(h, "IRecordFormatSettingEx", 22, from), "A");
  from = h.Journal().size();
  EXPECT_EQ(device->IsMPEG2SupportFormat(1, 1 << 6, 6000, 2, 8, 16384, 4, 2, 1 << 10, 4, 1, 4), 0);
  EXPECT_EQ(GraphsCalled(h, "IRecordFormatSetting", 11, from), "") << "not analog-capable";
  LONG mask = 0;
  EXPECT_EQ(device->GetCardSupportFormat(&mask), 1);
  // The sum is 770. Graph A exists by now, yet the mask still comes from the digital side, because
  // this query goes by the capability and not by the graph.
  EXPECT_EQ(mask, 2 | 256 | 512) << "the digital side's formats, though an analog graph exists";
}

// One engine answer and what the two families make of it.
struct ResultRow {
  HRESULT engine;
  BOOL mpeg, h264;
};

// S_FALSE is the telling row: it is a success code with the value 1, so a SUCCEEDED test accepts
// it and a comparison with S_OK does not.
TEST(CardDeviceFormats, MpegCountsAnySuccessH264OnlySOk) {
  Harness h(OneEntryAir(R"("analog")", R"("encoder": "hd-hardware")"));
  auto device = ReadyDevice<AnalogTV>();
  const ResultRow rows[] = {{S_OK, 1, 1}, {S_FALSE, 1, 0}, {E_INVALIDARG, 0, 0}};
  for (const ResultRow& row : rows) {
    // Each override serves one call, so both are scripted anew for every row and used up by the
    // two queries below.
    h.Script(AnyObject(), IID_IRecordFormatSettingEx, 11).Override(row.engine).Once();
    h.Script(AnyObject(), IID_IH264FormatSettingEx, 4).Override(row.engine).Once();
    EXPECT_EQ(device->IsMPEG2SupportFormat(1, 1 << 6, 6000, 2, 8, 16384, 4, 2, 1 << 10, 4, 1, 4), row.mpeg)
        << row.engine;
    EXPECT_EQ(device->IsH264SupportFormat(1, 1, 1, 1, 1, 1 << 3, 8, 4000, 6000, 2, 4, 1 << 7, 2048), row.h264)
        << row.engine;
  }
}

TEST(CardDeviceFormats, ArgumentsReachTheEngineBitForBit) {
  Harness h(OneEntryAir(R"("analog")"));
  auto device = ReadyDevice<AnalogTV>();
  EXPECT_EQ(device->IsMPEG2SupportFormat(2, 64, 6000, 2, 4, 2048, 4, 2, 2048, 4, 1, 4), 1);
  // The harness is new in this test, so the one call expected here can only be the query above.
  const auto calls = h.Calls(IID_IRecordFormatSettingEx, 11);
  ASSERT_EQ(calls.size(), 1u);
  // Looking for the whole bracketed list checks value and order together: two swapped arguments or
  // a changed bit would break the match.
  EXPECT_NE(calls[0].find("(2, 64, 6000, 2, 4, 2048, 4, 2, 2048, 4, 1, 4)"), std::string::npos) << calls[0];
}

TEST(CardDeviceFormats, FailedGetLeavesEveryOutputAsTheCallerSetIt) {
  Harness h(OneEntryAir(R"("analog", "dvbt")"));
  auto digital = ReadyDevice<DigitalTV>();
  auto analog = ReadyDevice<AnalogTV>();
  // The single failure is meant for the analog device. The digital one runs first and has no graph
  // for this family, so it must return 0 without using the script up; otherwise the analog call
  // would meet the normal simulation.
  h.Script(AnyObject(), IID_IRecordFormatSettingEx, 5).Fail(E_FAIL).Once();
  for (CardDevice* device : {static_cast<CardDevice*>(digital.get()), static_cast<CardDevice*>(analog.get())}) {
    LONG v[12];
    // A non-zero mark, so that an output set to zero on failure shows up as well as one filled
    // with a format.
    std::fill(std::begin(v), std::end(v), 0x5A);
    EXPECT_EQ(device->GetMPEG2SupportFormat(1, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9],
                                            &v[10], &v[11]),
              0);
    for (LONG x : v) EXPECT_EQ(x, 0x5A);
  }
  LONG profiles = 0x5A, levels = 0x5A, further = 0x5A;
  // The harness was made without an encoder setting, unlike the tests above that ask for
  // "hd-hardware", so the refusal comes without any script.
  EXPECT_EQ(analog->GetH264SupportProfile(1, 1, &profiles, &levels, &further), 0) << "sd-hardware has no H.264";
  EXPECT_EQ(profiles, 0x5A);
}

TEST(CardDeviceFormats, H264SideWithoutItsGraphMakesNoEngineCall) {
  Harness h(OneEntryAir(R"("dvbt", "analog")", R"("encoder": "hd-hardware")"));
  HybridTV device(zanti::device::testing::CardOf());
  ASSERT_EQ(device.DeviceCreate(), 1);
  // DeviceInitial is left out on purpose. Only the analog graph gets built, so side 0 has no graph
  // to ask while side 1 has one.
  ASSERT_EQ(CardDeviceTestPeer::BuildAnalogGraph(device), 1);
  const size_t from = h.Journal().size();
  LONG modes = -1, res = -1, w2 = -1, lo = -1, hi = -1, w8 = -1, sr = -1, aac = -1, w9 = -1;
  // The outputs keep their -1 through this call's failure path or get overwritten by the next one;
  // what counts here is the 0 and the empty journal below.
  EXPECT_EQ(device.GetH264SupportFormat(0, 1, 1, 1, &modes, &res, &w2, &lo, &hi, &w8, &sr, &aac, &w9), 0);
  EXPECT_EQ(GraphsCalled(h, "IH264FormatSetting", 3, from), "");
  EXPECT_EQ(device.GetH264SupportFormat(1, 1, 1, 1, &modes, &res, &w2, &lo, &hi, &w8, &sr, &aac, &w9), 1);
  EXPECT_EQ(modes, 0x3);
  EXPECT_EQ(w9, 2048);
}

TEST(CardDeviceFormats, InterfacesTakenForACallAreGivenBack) {
  Harness h(OneEntryAir(R"("analog", "hdmi")", R"("encoder": "hd-hardware")"));
  {
    // The device lives in an inner scope, so its own references are gone before the leak check
    // after the block.
    auto device = ReadyDevice<AnalogTV>();
    for (const Query& q : kQueries) q.call(*device);
    // Withdrawn after the first round of queries, so the same device is seen once with the
    // interface and once without it; the failing path must give back what it took, too.
    h.NotOffered(AnyObject(), IID_IRecordFormatSettingEx);
    LONG r = 0, w = 0;
    EXPECT_EQ(device->GetCapturePinSupportFormatEx(11, 1, &r, &w), 0);
  }
  h.ExpectNoLeaks();
}

}  // namespace
}  // namespace ZANTITV::DEVICE
