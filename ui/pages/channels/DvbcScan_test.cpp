// DvbcScan_test.cpp: the DVB-C scans over a scripted air: the settings check, grid step counts
// and modulation order, the blind-scan mask, filing by the page's kind, and the blind-scan
// message fixture decoded to its record, its progress capped and its late end.
#include "ui/pages/channels/DvbcScan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ui/pages/channels/testing/ScriptedMultiplexes.h"

namespace {

using zanti::channels::DvbcBlindMessage;
using zanti::channels::DvbcScanInfo;
using ZANTITV::PROGRAM::BaseProgramInfo;
using zanti::channels::testing::AirPort;

// Arguments run frequency range in kHz, symbol rate range in ksym/s, then step. The default
// modulation 3 is the code DvbcModulationOfQam gives for 64, so a grid scan tries one modulation
// unless a test passes -1.
DvbcScanInfo Info(int f1, int f2, int s1, int s2, int step, int modulation = 3) {
  DvbcScanInfo info;
  info.valid = 1;
  info.startFrequency = f1;
  info.endFrequency = f2;
  info.startSymbolRate = s1;
  info.endSymbolRate = s2;
  info.frequencyStep = step;
  info.modulation = modulation;
  return info;
}

// Both ends of a range count: 550000 / 200 + 1 = 2751 frequencies, and 6900 - 6875 + 1 = 26 rates.
// Each refused row breaks just one rule, so the expected code does not depend on the order of the
// checks.
TEST(DvbcScanInfoCheck, RefusesWhatNoScanCanUseAndCountsGridSteps) {
  struct Case {
    DvbcScanInfo info;
    int wrong;
    int64_t steps;
  } const cases[] = {
      {Info(300000, 850000, 6900, 6900, 200), 0, 2751},  // the default range, one rate
      {Info(474000, 474000, 6900, 6900, 200), 0, 1},
      {Info(474000, 474000, 6875, 6900, 200), 0, 26},
      {Info(474000, 482000, 6900, 6900, 0), 3, 0},        // step 0 would never advance
      {Info(474000, 482000, 6900, 6900, -8000), 3, 0},
      {Info(482000, 474000, 6900, 6900, 200), 1, 0},      // end below start
      {Info(474000, 474000, 6900, 6875, 200), 2, 0},
      {Info(0, 474000, 6900, 6900, 200), 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.info.startFrequency << "-" << c.info.endFrequency << " step "
                                    << c.info.frequencyStep);
    EXPECT_EQ(zanti::channels::CheckDvbcScanInfo(c.info), c.wrong);
    EXPECT_EQ(zanti::channels::DvbcGridSteps(c.info), c.steps);
  }
}

TEST(DvbcModulation, MaskAndPlanQam) {
  // The last two pairs differ on purpose: -1 means not set and gives no bits, while the unknown
  // code 0 gives -1, which has every bit set.
  const std::pair<int, LONG> masks[] = {{1, 2}, {2, 4}, {3, 8}, {7, 16}, {11, 32}, {15, 64}, {19, 128}, {-1, 0}, {0, -1}};
  for (const auto& [modulation, mask] : masks) EXPECT_EQ(zanti::channels::DvbcModulationMask(modulation), mask) << modulation;
  const std::pair<int, int> qams[] = {{16, 1}, {32, 2}, {64, 3}, {128, 7}, {256, 11}, {512, 0}, {0, 0}};
  for (const auto& [qam, code] : qams) EXPECT_EQ(zanti::channels::DvbcModulationOfQam(qam), code) << qam;
}

TEST(DvbcGridScan, OneStepForASingleFrequencyAndRateFilingByThePagesKind) {
  // Both pages must end with the same lists and numbers, because the list follows the service type
  // and each list has its own counter; the flag only swaps which one is the main list.
  for (const bool radioPage : {false, true}) {
    SCOPED_TRACE(radioPage);
    AirPort port;
    port.air[474000].services = {{2, L"0"}, {4, L"0"}, {7, L"12"}, {6, L"0"}, {2, L"0", 1}};
    zanti::channels::RunDvbcGridScan(port, Info(474000, 474000, 6900, 6900, 200), radioPage);
    EXPECT_EQ(port.Range(), 1);
    EXPECT_EQ(port.Count(zanti::msg::kScanStep), 1);
    EXPECT_EQ(port.tunes, std::vector<int>{474000});
    ASSERT_EQ(port.tv.size(), 3u);
    ASSERT_EQ(port.radio.size(), 1u);
    // Each list counts every service filed, numbered or not.
    EXPECT_EQ(std::wstring(port.tv[0]->GetChNo().GetString()), L"1");
    // The type 7 service is second in the TV list and keeps 12, yet it uses up count 2, so the
    // next TV service gets 3.
    EXPECT_EQ(std::wstring(port.tv[1]->GetChNo().GetString()), L"12");
    EXPECT_EQ(std::wstring(port.tv[2]->GetChNo().GetString()), L"3");
    EXPECT_EQ(std::wstring(port.radio[0]->GetChNo().GetString()), L"1");
    EXPECT_EQ(port.tv[2]->GetEnable(), 1) << "cable keeps scrambled services ticked";
    EXPECT_EQ(port.finishes.size(), 1u);
  }
}

TEST(DvbcGridScan, AutomaticModulationTriesTheSevenQamOrdersInTurn) {
  struct ModulatedPort : AirPort {
    std::vector<int> modulations;
    // The override notes the modulation and then passes the call on, so the scripted air answers
    // as it would for a plain AirPort.
    BOOL Tune(const BaseProgramInfo& program) override {
      modulations.push_back(program.GetModulation());
      return AirPort::Tune(program);
    }
  };
  ModulatedPort port;
  zanti::channels::RunDvbcGridScan(port, Info(474000, 474000, 6900, 6900, 200, -1), false);
  // Nothing is on the air here, so no modulation parses and the whole order is tried.
  EXPECT_EQ(port.modulations, (std::vector<int>{1, 2, 3, 7, 11, 15, 19}));
  ModulatedPort found;
  found.air[474000].services = {{2, L"0"}};
  // The multiplex answers only to code 3, so 1 and 2 have to fail first and 7 must never be tuned.
  found.air[474000].modulation = 3;
  zanti::channels::RunDvbcGridScan(found, Info(474000, 474000, 6900, 6900, 200, -1), false);
  EXPECT_EQ(found.modulations, (std::vector<int>{1, 2, 3})) << "the order stops at the one that parses";
  EXPECT_EQ(found.tv.size(), 1u);
}

TEST(DvbcGridScan, RefusedSettingsScanNothingAndTheLastStepStaysInRange) {
  AirPort zero;
  zanti::channels::RunDvbcGridScan(zero, Info(474000, 482000, 6900, 6900, 0), false);
  EXPECT_TRUE(zero.tunes.empty());
  // With step 0 the scan posts no range message at all, which Range() reports as -1.
  EXPECT_EQ(zero.Range(), -1);
  AirPort walk;
  zanti::channels::RunDvbcGridScan(walk, Info(474000, 482000, 6900, 6900, 3000), false);
  // The next frequency would be 483000, past the end, so the walk stops at 480000 and does not
  // tune 482000.
  EXPECT_EQ(walk.tunes, (std::vector<int>{474000, 477000, 480000}));
  // The posted steps must equal the announced range, 8000 / 3000 + 1 = 3, or the progress would
  // stop short or overrun.
  EXPECT_EQ(walk.Count(zanti::msg::kScanStep), walk.Range());
}

TEST(DvbcProgramScan, TunesEachPlanEntryWithItsRateAndQam) {
  struct RatePort : AirPort {
    std::vector<std::pair<int, int>> tuned;  // symbol rate, modulation
    BOOL Tune(const BaseProgramInfo& program) override {
      tuned.emplace_back(program.SymbolRate, program.GetModulation());
      return AirPort::Tune(program);
    }
  };
  RatePort port;
  port.air[346000].services = {{2, L"0"}};
  // The fields are id, kHz, ksym/s and QAM. Only the first entry is on the air, so the other two
  // show that an entry without a signal is still tuned and stepped.
  zanti::channels::RunDvbcProgramScan(port, {{21, 346000, 6900, 256}, {22, 354000, 6875, 64}, {23, 362000, 6900, 512}},
                                      false);
  // Rates arrive multiplied by 1000, and QAM 256 and 64 as codes 11 and 3. QAM 512 has no code, so
  // it is tuned with 0 and not skipped.
  EXPECT_EQ(port.tuned, (std::vector<std::pair<int, int>>{{6900000, 11}, {6875000, 3}, {6900000, 0}}));
  EXPECT_EQ(port.Count(zanti::msg::kScanStep), 3);
  EXPECT_EQ(port.Count(zanti::msg::kScanFound), 1);
  EXPECT_EQ(port.tv.size(), 1u);
}

// A 1644-byte engine message laid out field by field.
std::vector<uint8_t> MessageBytes(int code, int progress, int dvbType, const std::u16string& name, DWORD context) {
  // The zero fill also ends the texts, since the text helper writes no terminator itself.
  std::vector<uint8_t> bytes(DvbcBlindMessage::kSize, 0);
  auto put = [&](size_t offset, int32_t value) {
    // Low byte first, the order ReadInt puts back together.
    for (int i = 0; i < 4; ++i) bytes[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
  };
  auto text = [&](size_t offset, const std::u16string& s) {
    // The cap at 260 units keeps a long name inside its field; without it the text would run into
    // the context at 1640.
    for (size_t i = 0; i < s.size() && i < 260; ++i) {
      bytes[offset + 2 * i] = static_cast<uint8_t>(s[i] & 0xFF);
      bytes[offset + 2 * i + 1] = static_cast<uint8_t>(s[i] >> 8);
    }
  };
  put(0, code);
  put(4, progress);
  // The offsets are written out here and not taken from kServiceOffset, so a change to that
  // constant makes the test fail instead of moving both sides together.
  const size_t s = 8;
  // These are the thirteen ints from service offset 0 to 48 in the order Decode reads them:
  // frequency, symbol rate, modulation, network, stream and service id, channel number, video and
  // audio choice, PMT and PCR pid, service type, scrambled.
  const int32_t fields[] = {474000000, 6900000, 11, 8916, 3, 101, 0, 1, 2, 255, 256, dvbType, 1};
  for (size_t i = 0; i < std::size(fields); ++i) put(s + 4 * i, fields[i]);
  text(s + 592, u"Zanti Net");
  text(s + 1112, name);
  put(1640, static_cast<int32_t>(context));
  return bytes;
}

TEST(DvbcBlindMessageFixture, DecodesToItsProgrammeRecord) {
  const auto bytes = MessageBytes(6, 0, 22, u"Kabel Eins", 0x1234);
  const DvbcBlindMessage m = DvbcBlindMessage::Decode(bytes.data(), bytes.size());
  EXPECT_EQ(m.code, 6);
  EXPECT_EQ(m.context, 0x1234u);
  auto program = zanti::channels::MakeDvbcBlindProgram(m);
  EXPECT_EQ(program->GetFrequency(0), 474000) << "Hz to kHz";
  EXPECT_EQ(program->SymbolRate, 6900000);
  EXPECT_EQ(program->GetModulation(), 11);
  EXPECT_EQ(program->networkid, 8916);
  EXPECT_EQ(program->tstreamid, 3);
  EXPECT_EQ(program->GetServiceId(), 101);
  // The number stays "0" because making the record does not number it; that happens when the filer
  // takes it.
  EXPECT_EQ(std::wstring(program->GetChNo().GetString()), L"0");
  EXPECT_EQ(program->pmtid, 255);
  EXPECT_EQ(program->pcrid, 256);
  // DVB service type 22 from the message becomes type 7 in the record.
  EXPECT_EQ(program->GetServiceType(), 7);
  EXPECT_EQ(program->IsNotScrambled(), 0);
  EXPECT_EQ(program->GetProvider(), CString(L"Zanti Net"));
  EXPECT_EQ(program->GetProgramName(), CString(L"Kabel Eins"));
  EXPECT_EQ(program->GetOverScanSize(), 10);
  EXPECT_EQ(program->GetEnable(), 1);

  // A name filling its whole field ends at the field, and a short buffer decodes to nothing.
  const auto full = MessageBytes(6, 0, 1, std::u16string(400, u'x'), 1);
  // The 400 characters are cut to 260 by the helper, which leaves the field without a zero, so
  // ReadText has to stop at its own limit.
  EXPECT_EQ(DvbcBlindMessage::Decode(full.data(), full.size()).name.GetLength(), 260);
  // Only the length passed in differs here: 100 is below the 1644 bytes of a message, so Decode
  // returns the default message with code 0 without reading any field.
  EXPECT_EQ(DvbcBlindMessage::Decode(full.data(), 100).code, 0);
  const std::pair<int, int> types[] = {{1, 2}, {2, 4}, {12, 6}, {22, 7}, {240, 5}, {3, 0}};
  for (const auto& [dvb, ours] : types) EXPECT_EQ(zanti::channels::MapDvbServiceType(dvb), ours) << dvb;
}

TEST(DvbcBlindScanMessages, ProgressIsCountedAndCappedServicesFiledByKindStopEnds) {
  AirPort port;
  zanti::channels::DvbcBlindScan scan(false);
  // Messages go through their bytes and Decode, so this test covers the decoding and the handling
  // together.
  auto send = [&](int code, int progress, int dvbType = 1) {
    const auto bytes = MessageBytes(code, progress, dvbType, u"S", 1);
    return scan.OnMessage(port, DvbcBlindMessage::Decode(bytes.data(), bytes.size()));
  };
  send(1, 0);
  send(3, 25);
  EXPECT_EQ(port.Count(zanti::msg::kScanStep), 25);
  send(3, 40);
  EXPECT_EQ(port.Count(zanti::msg::kScanStep), 40) << "fifteen more";
  send(3, 20);
  EXPECT_EQ(port.Count(zanti::msg::kScanStep), 40) << "back: nothing";
  send(3, 150);
  // From 40 the bar takes only 60 more steps, although the message says 150.
  EXPECT_EQ(port.Count(zanti::msg::kScanStep), 100) << "never past the bar's end";

  send(6, 0, 1);   // TV: main list, 1556
  send(6, 0, 2);   // radio: the other list, no 1556
  send(6, 0, 12);  // data: dropped
  send(6, 0, 22);
  ASSERT_EQ(port.tv.size(), 2u);
  ASSERT_EQ(port.radio.size(), 1u);
  EXPECT_EQ(std::wstring(port.tv[0]->GetChNo().GetString()), L"1");
  // The radio service has its own counter and the data service is dropped before any counting, so
  // the second TV service gets 2.
  EXPECT_EQ(std::wstring(port.tv[1]->GetChNo().GetString()), L"2");
  EXPECT_EQ(std::wstring(port.radio[0]->GetChNo().GetString()), L"1");
  // The two TV services each post a found message; the radio service is filed but goes to the
  // other list on this page.
  EXPECT_EQ(port.Count(zanti::msg::kScanFound), 2);

  EXPECT_FALSE(send(7, 0)) << "an unknown code is only traced";
  EXPECT_FALSE(scan.Done());
  // Only the stop message returns true, and it also sets the flag that Done() reads.
  EXPECT_TRUE(send(2, 0));
  EXPECT_TRUE(scan.Done());
}

}  // namespace
