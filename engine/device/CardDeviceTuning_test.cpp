// CardDeviceTuning_test.cpp: the analog tuner and decoder per device class against the
// simulated engine: which classes answer, the short cuts that make no call, the caller's input
// numbering, the exact-S_OK format detection and the per-class log lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/CardDevice.h"
#include "engine/device/DeviceClasses.h"
#include "engine/device/testing/CardAir.h"
#include "engine/device/testing/LogCapture.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "outside/engine/testing/Harness.h"

namespace ZANTITV::DEVICE {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using zanti::device::testing::CardOf;
using zanti::device::testing::Make;
using zanti::device::testing::Maker;
using zanti::device::testing::Ready;
using zanti::device::testing::LogCapture;
using zoutside::engine::testing::AnyObject;
using zoutside::engine::testing::Harness;

// One maker's entry with these capabilities, receiving two analog channels.
std::string TunerAir(const std::string& caps, const std::string& extra = "") {
  // Both arguments go into the JSON as raw text, so caps must already be a quoted, comma-separated
  // list such as "dvbt", "analog". The comma before extra is added only when extra has text,
  // because a trailing comma would break the JSON.
  return R"({"cards": [{"id": "c", "reception": "r", "boardtag": {"card_id": 7, "model": 0}, "entries": [
    {"names": ["Card A", "Card", "Card TV"], "caps": [)" + caps + "]" + (extra.empty() ? "" : ", " + extra) +
         R"(}]}], "receptions": {"r": {"analog": [{"channel": 21, "freq": 471250, "name": "One"},
                                                 {"channel": 40, "freq": 623250, "name": "Two"}]}}})";
}


// Counts every journalled call at one method position since the harness was made. The count is
// cumulative and covers all devices of that harness, so a test with two devices has to add their
// calls up.
size_t CallsOf(const Harness& h, int position) { return h.Calls(IID_IAnalogTVSetting, position).size(); }

// Each flag does two jobs: it is the expected return value, and it decides whether the output must
// hold the new value or stay as it was.
struct ClassRow {
  Maker make;
  const char* caps;
  BOOL tuner;    // tuning, country, mode, input types and tuner formats
  BOOL decoder;  // the decoder's TV format
};

TEST(CardDeviceTuning, WhichClassesTuneAndWhichReadTheDecoder) {
  const ClassRow rows[] = {
      {Make<AnalogTV>(), R"("analog")", 1, 1},
      {Make<CATSCTV>(), R"("atsc")", 0, 0},
      {Make<CATSCHybridTV>(), R"("atsc", "analog")", 1, 1},
      {Make<DigitalTV>(), R"("dvbt")", 0, 0},
      {Make<CDVBSTV>(), R"("dvbs")", 0, 0},
      {Make<CDVBSHybridTV>(), R"("dvbs", "analog")", 1, 1},
      {Make<HybridTV>(), R"("dvbt", "analog")", 1, 1},
      {Make<M31B>(), R"("dvbt", "analog")", 1, 1},
  };
  for (const ClassRow& row : rows) {
    // Both masks contain the bit 0x20 that is set below: 0x30 is 0x20 + 0x10, and 0x31 adds 0x01.
    // A result of 0 therefore comes from the class and not from an unavailable format.
    Harness h(TunerAir(row.caps, R"("decoder_formats": "0x30", "tuner_formats": "0x31")"));
    auto device = Ready(row.make);
    SCOPED_TRACE(row.caps);
    // 0x5A is a marker that matches none of the expected results (623250, 40, 0x20). If it is
    // still there after a refused read, the output was not written. It is put back before each
    // later read.
    LONG value = 0x5A;
    EXPECT_EQ(device->SetFrequency(623250), row.tuner);
    EXPECT_EQ(device->GetFrequency(&value), row.tuner);
    EXPECT_EQ(value, row.tuner ? 623250 : 0x5A);
    value = 0x5A;
    // 623250 is the frequency of channel 40 in the air above, so tuning by frequency shows up as
    // channel 40. This read has to come before SetAnalogChannel(21), which moves the tuner.
    EXPECT_EQ(device->GetCurrentChannel(&value), row.tuner);
    EXPECT_EQ(value, row.tuner ? 40 : 0x5A);
    EXPECT_EQ(device->SetAnalogChannel(21), row.tuner);
    EXPECT_EQ(device->SetTunerMode(1), row.tuner);
    EXPECT_EQ(device->SetTunerTVFormat(0x20), row.tuner);
    value = 0x5A;
    EXPECT_EQ(device->GetTunerTVFormat(&value), row.tuner);
    EXPECT_EQ(value, row.tuner ? 0x20 : 0x5A);
    EXPECT_EQ(device->SetDecoderTVFormat(0x20), row.decoder);
    value = 0x5A;
    EXPECT_EQ(device->GetDecoderTVFormat(&value), row.decoder);
    EXPECT_EQ(value, row.decoder ? 0x20 : 0x5A);
    value = 0x5A;
    EXPECT_EQ(device->GetDetectTVFormat(&value), row.tuner);
    EXPECT_EQ(value, row.tuner ? 0x20 : 0x5A);
    if (!row.tuner) {
      // The counts are unsigned, so their sum is zero only when both are zero.
      EXPECT_EQ(CallsOf(h, 21) + CallsOf(h, 3), 0u) << "no engine call";
    }
  }
}

TEST(CardDeviceTuning, TheChannelTheTunerReportsIsNotTunedAgain) {
  Harness h(TunerAir(R"("dvbt", "analog")"));
  LogCapture log;
  auto device = Ready(Make<HybridTV>());
  // Take empties the capture, so the lines logged while the device was made ready don't count in
  // the comparisons below.
  log.Take();
  // The tuner first reports channel 0, which differs from 21, so the read is followed by one
  // tuning call at position 8.
  ASSERT_EQ(device->SetAnalogChannel(21), 1);
  EXPECT_EQ(CallsOf(h, 8), 1u);
  EXPECT_THAT(log.Take(), ElementsAre(L"Device Card A(0) GetTunerChannel 0.0(1)",
                                      L"Device Card A(0) SetAnalogChannel(int) 21(1)"));
  // Now the read answers 21, the channel asked for. The result is still 1, but the tuning count
  // stays at 1 and only the read is logged.
  EXPECT_EQ(device->SetAnalogChannel(21), 1);
  EXPECT_EQ(CallsOf(h, 8), 1u);
  EXPECT_THAT(log.Take(), ElementsAre(L"Device Card A(0) GetTunerChannel 21.0(1)"));

  // A read that fails still tunes, and the tuning call decides.
  h.Script(AnyObject(), IID_IAnalogTVSetting, 9).Fail(E_FAIL).Times(2);
  // The tuner is still on 21, but with the read failing the device can't know that, so it tunes
  // again and the count goes from 1 to 2.
  EXPECT_EQ(device->SetAnalogChannel(21), 1);
  EXPECT_EQ(CallsOf(h, 8), 2u);
  // The second of the two scripted read failures is used up by the next call. With the tuning call
  // failing as well, the answer is 0.
  h.Script(AnyObject(), IID_IAnalogTVSetting, 8).Fail(E_FAIL).Once();
  EXPECT_EQ(device->SetAnalogChannel(40), 0);
}

TEST(CardDeviceTuning, DecoderFormatZeroOrLessIsRefusedWithoutACall) {
  const Maker makers[] = {Make<AnalogTV>(), Make<CATSCHybridTV>(), Make<CDVBSHybridTV>(), Make<HybridTV>()};
  for (const Maker& make : makers) {
    Harness h(TunerAir(R"("dvbs", "atsc", "dvbt", "analog")", R"("decoder_formats": "0x30")"));
    auto device = Ready(make);
    for (LONG format : {0, -1}) EXPECT_EQ(device->SetDecoderTVFormat(format), 0) << format;
    // A format refused by the engine would also answer 0, so the return value alone can't show
    // where the refusal happened. The count of zero shows that it comes before the engine.
    EXPECT_EQ(CallsOf(h, 3), 0u);
  }
}

struct ShortCutRow {
  Maker make;
  size_t decoderCalls;  // method 3 calls for setting the format the decoder has
};

TEST(CardDeviceTuning, OnlyTheAnalogCardSkipsTheDecoderFormatItHas) {
  const ShortCutRow rows[] = {{Make<AnalogTV>(), 0}, {Make<HybridTV>(), 1}, {Make<CATSCHybridTV>(), 1}};
  for (const ShortCutRow& row : rows) {
    Harness h(TunerAir(R"("atsc", "dvbt", "analog")", R"("decoder_formats": "0x30")"));
    auto device = Ready(row.make);
    // The format is read from the device instead of written as a literal, so the test doesn't
    // depend on which format the simulated decoder starts with.
    LONG current = 0;
    ASSERT_EQ(device->GetDecoderTVFormat(&current), 1);
    // The answer is 1 with or without the short cut; only the call count tells the classes apart.
    EXPECT_EQ(device->SetDecoderTVFormat(current), 1);
    EXPECT_EQ(CallsOf(h, 3), row.decoderCalls);
  }
}

TEST(CardDeviceTuning, TunerFormatShortCutComparesTheTunersOwnFormat) {
  // The sim's tuner type is 1, the value of NTSC-M: the type must not stand in for the format.
  Harness h(TunerAir(R"("dvbt", "analog")", R"("decoder_formats": "0x30", "tuner_formats": "0x31")"));
  auto device = Ready(Make<HybridTV>());
  LONG type = 0;
  ASSERT_EQ(device->GetTunerType(&type), 1);
  ASSERT_EQ(type, 1);
  // The type read above equals the format asked for. A short cut that compared the type would skip
  // this call and leave the count at 0 instead of 1.
  EXPECT_EQ(device->SetTunerTVFormat(0x1), 1);
  EXPECT_EQ(CallsOf(h, 23), 1u);
  LONG format = 0;
  ASSERT_EQ(device->GetTunerTVFormat(&format), 1);
  EXPECT_EQ(format, 0x1);
  EXPECT_EQ(device->SetTunerTVFormat(0x1), 1);
  EXPECT_EQ(CallsOf(h, 23), 1u) << "the format the tuner has makes no call";
  // This second device shares the harness, so its call adds to the earlier one: 1 + 1 = 2. The
  // tuner already has format 0x1, which shows that this class doesn't compare first.
  auto analog = Ready(Make<AnalogTV>());
  EXPECT_EQ(analog->SetTunerTVFormat(0x1), 1);
  EXPECT_EQ(CallsOf(h, 23), 2u) << "the analog card always sets it";
}

TEST(CardDeviceTuning, TunerInputsCountFromOneForTheCaller) {
  Harness h(TunerAir(R"("dvbt", "analog")"));
  LogCapture log;
  auto device = Ready(Make<HybridTV>());
  log.Take();
  ASSERT_EQ(device->SetTunerInputType(1, 0), 1);
  // The caller's input 1 reaches the engine as 0, and the log line below carries the engine's
  // number too.
  EXPECT_THAT(h.Calls(IID_IAnalogTVSetting, 18), ElementsAre("IAnalogTVSetting.18 SetTunerInputType(0, 0) = S_OK"));
  EXPECT_THAT(log.Take(), ElementsAre(L"Device Card A(0) SetTunerInputType 0.0(1)"));
  LONG type = 0x5A;
  ASSERT_EQ(device->GetTunerInputType(1, &type), 1);
  EXPECT_EQ(type, 0);
  EXPECT_THAT(log.Take(), IsEmpty()) << "the read is not logged";
  // Counting from one, input 0 would turn into -1 for the engine.
  EXPECT_EQ(device->GetTunerInputType(0, &type), 0) << "no input 0";
}

struct DetectRow {
  HRESULT answer;
  BOOL result;
};

TEST(CardDeviceTuning, DetectedFormatNeedsExactSOk) {
  Harness h(TunerAir(R"("analog")", R"("decoder_formats": "0x30")"));
  auto device = Ready(Make<AnalogTV>());
  // S_FALSE is a success code, so a test with SUCCEEDED would accept it. That row is what pins the
  // comparison to S_OK itself.
  const DetectRow rows[] = {{S_OK, 1}, {S_FALSE, 0}, {E_FAIL, 0}};
  for (const DetectRow& row : rows) {
    // Once ties each scripted answer to a single call, so no row's answer carries over into the
    // next.
    h.Script(AnyObject(), IID_IAnalogTVSettingEx, 38).Override(row.answer).Once();
    LONG format = 0;
    EXPECT_EQ(device->GetDetectTVFormat(&format), row.result) << row.answer;
  }
}

struct LogRow {
  Maker make;
  const char* caps;
  std::vector<std::wstring> lines;
};

TEST(CardDeviceTuning, LogLinesPerClass) {
  // The number in brackets is the result, and formats are logged in decimal: 16 is 0x10 and 32 is
  // 0x20. The GetTunerTVFormat line has no call of its own below; it is the read that
  // SetTunerTVFormat makes for its short cut.
  const std::vector<std::wstring> tunerLines = {
      L"Device Card A(0) SetFrequency 623250(1)", L"Device Card A(0) GetFrequency 623250(1)",
      L"Device Card A(0) SetTunerMode 1(1)",      L"Device Card A(0) GetTunerCountryCode 0(1)",
      L"Device Card A(0) GetTunerTVFormat 16(1)", L"Device Card A(0) SetTunerTVFormat 32(1)",
      L"Device Card A(0) GetTunerFrequencyMinMax 44000.870000(1)"};
  std::vector<std::wstring> hybridLines = tunerLines;
  // One explicit decoder read gives one read line, so setting the decoder format adds no read of
  // its own.
  hybridLines.insert(hybridLines.end(), {L"Device Card A(0) GetDecoderTVFormat 16(1)",
                                         L"Device Card A(0) SetDecoderTVFormat 32(1)"});
  const LogRow rows[] = {
      {Make<AnalogTV>(), R"("analog")", {}},
      {Make<CATSCHybridTV>(), R"("atsc", "analog")", tunerLines},
      {Make<CDVBSHybridTV>(), R"("dvbs", "analog")", tunerLines},
      {Make<HybridTV>(), R"("dvbt", "analog")", hybridLines},
  };
  for (const LogRow& row : rows) {
    Harness h(TunerAir(row.caps, R"("decoder_formats": "0x30", "tuner_formats": "0x30")"));
    LogCapture log;
    auto device = Ready(row.make);
    log.Take();
    LONG value = 0, second = 0;
    // The calls follow the order of the expected lines, because the two lists are compared element
    // by element. Results aren't checked here; where a class logs, they appear in the brackets.
    device->SetFrequency(623250);
    device->GetFrequency(&value);
    device->SetTunerMode(1);
    device->GetCountry(&value);
    device->SetTunerTVFormat(0x20);
    device->GetTunerFrequencyMinMax(&value, &second);
    device->GetDecoderTVFormat(&value);
    device->SetDecoderTVFormat(0x20);
    std::vector<std::wstring> seen;
    // rfind with start position 0 can match only at the beginning, so this is a prefix test that
    // drops lines from other sources.
    for (const std::wstring& line : log.Take())
      if (line.rfind(L"Device ", 0) == 0) seen.push_back(line);
    EXPECT_EQ(seen, row.lines) << row.caps;
  }
}

}  // namespace
}  // namespace ZANTITV::DEVICE
