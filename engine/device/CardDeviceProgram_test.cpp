// CardDeviceProgram_test.cpp: digital programme tuning per device class against the simulated
// engine: the interface and record form each class and input takes, the result rule of each
// class (with the engine's S_FALSE), refusals on analog inputs, the first ATSC form's
// modulation call, and records left as they were when nothing could be read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/device/EngineLookup.h"
#include "engine/device/DeviceClasses.h"
#include "engine/device/testing/CardAir.h"
#include "engine/device/testing/LogCapture.h"
#include "engine/program/BaseProgramInfo.h"
#include "outside/engine/boundary/DigitalInterfaces.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "outside/engine/testing/Harness.h"

namespace ZANTITV::DEVICE {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using PROGRAM::BaseProgramInfo;
using zanti::device::testing::CardOf;
using zanti::device::testing::Lines;
using zoutside::engine::testing::AnyObject;
using zoutside::engine::testing::Dev;
using zoutside::engine::testing::Harness;

// One card entry with these capabilities over a reception of every digital system.
std::string Air(const std::string& caps) {
  return R"({"cards": [{"id": "c", "reception": "r", "boardtag": {"card_id": 7, "model": 0}, "entries": [
  {"names": ["Card A", "Card", "Card TV"], "inputs": {"2": 1}, "caps": [)" + caps + R"(]}]}],
 "receptions": {"r": {
  "dvbt": [{"freq": 474000, "channel": 21, "onid": 8916, "tsid": 1, "services": [
     {"sid": 101, "name": "News", "provider": "Net", "vpid": 256, "audio": [{"pid": 257, "lang": "eng"}, {"pid": 258, "lang": "fra"}]}, {"sid": 102, "name": "Sport", "vpid": 512}]}],
  "dvbc": [{"freq": 346000, "symbol_rate": 6900000, "modulation": 3, "services": [{"sid": 301, "name": "Cable", "audio": [{"pid": 311, "lang": "eng"}, {"pid": 312, "lang": "deu"}]}]}],
  "atsc": [{"channel": 30, "freq": 569000, "modulation": 23, "services": [{"sid": 3, "name": "WZQV", "major": 30, "minor": 1}]},
           {"channel": 2, "freq": 57000, "modulation": 11, "services": [{"sid": 4, "name": "QAMV", "major": 2, "minor": 4}]}],
  "dmbth": [{"freq": 666000, "services": [{"sid": 501, "name": "Dmb"}]}],
  "dvbs": [{"freq": 11494000, "symbol_rate": 22000, "polarisation": 2, "services": [{"sid": 201, "name": "Sat"}]}]}}})";
}

// Terrestrial cards whose current system is cable, as the DTV-system operations report it.
class CableDigitalTV : public DigitalTV {
 public:
  using DigitalTV::DigitalTV;
  BOOL GetDtvSystem(LONG* system) override { return *system = 64, 1; }
};
class CableHybridTV : public HybridTV {
 public:
  using HybridTV::HybridTV;
  BOOL GetDtvSystem(LONG* system) override { return *system = 64, 1; }
};

using zanti::device::testing::Maker;
using zanti::device::testing::Make;
using zanti::device::testing::Tuning;

std::unique_ptr<CardDevice> Ready(const Maker& make) {
  std::unique_ptr<CardDevice> device = make(CardOf());
  EXPECT_EQ(device->DeviceCreate(), 1);
  EXPECT_EQ(device->DeviceInitial(0), 1);
  return device;
}

// Puts the entry's digital system to cable, so that the graph offers the cable interface.
void UseCable(CardDevice& device) {
  CComPtr<IDtvSystemSetting> system = Lookup<IDtvSystemSetting>(*device.GetDigitalGraph());
  ASSERT_TRUE(system);
  ASSERT_EQ(system->SetSystem(64), S_OK);
}

// Until the engine has parsed the tables (a few polls).
void WaitParsed(CardDevice& device) {
  LONG done = 0;
  for (int i = 0; i < 20 && !done; ++i) ASSERT_EQ(device.IsParsingProgramOK(&done), 1);
  ASSERT_NE(done, 0);
}

struct ChoiceRow {
  const char* name;
  Maker make;
  const char* caps;
  std::vector<const IID*> notOffered;  // before initialisation, so kept forms are missing too
  BaseProgramInfo program;
  std::vector<std::string> calls;  // the tuning calls, by prefix, in order
};

TEST(CardDeviceProgram, EachClassTunesWithTheNewestFormItHasForItsInput) {
  const BaseProgramInfo dvbt = Tuning(474000, 101), atsc = Tuning(569000, 3, 23), sat = Tuning(11494000, 201);
  const ChoiceRow rows[] = {
      {"DigitalTV", Make<DigitalTV>(), R"("dvbt")", {}, dvbt, {"IDvbtSetting3.22 "}},
      {"DigitalTV, no third form", Make<DigitalTV>(), R"("dvbt")", {&IID_IDvbtSetting3}, dvbt, {"IDvbtSetting2.18 "}},
      {"DigitalTV, first form only", Make<DigitalTV>(), R"("dvbt")", {&IID_IDvbtSetting3, &IID_IDvbtSetting2}, dvbt,
       {"IDvbtSetting.14 "}},
      {"DigitalTV, DMB-TH", Make<DigitalTV>(), R"("dmbth")", {}, Tuning(666000, 501), {"IDvbtSetting3.22 "}},
      {"HybridTV, digital input", Make<HybridTV>(), R"("analog", "dvbt")", {}, dvbt, {"IDvbtSetting3.22 "}},
      {"M31B", Make<M31B>(), R"("analog", "dvbt")", {}, dvbt, {"IDvbtSetting3.22 "}},
      {"CATSCTV", Make<CATSCTV>(), R"("atsc")", {}, atsc, {"IAtscSetting4.28 "}},
      {"CATSCTV, third form", Make<CATSCTV>(), R"("atsc")", {&IID_IAtscSetting4}, atsc, {"IAtscSetting3.24 "}},
      {"CATSCTV, second form", Make<CATSCTV>(), R"("atsc")", {&IID_IAtscSetting4, &IID_IAtscSetting3}, atsc,
       {"IAtscSetting2.18 "}},
      {"CATSCTV, first form", Make<CATSCTV>(), R"("atsc")",
       {&IID_IAtscSetting4, &IID_IAtscSetting3, &IID_IAtscSetting2}, atsc,
       {"IDtvSignalSetting2.3 SetModulation(23)", "IAtscSetting.14 "}},
      {"CATSCTV, first form, no signal interface", Make<CATSCTV>(), R"("atsc")",
       {&IID_IAtscSetting4, &IID_IAtscSetting3, &IID_IAtscSetting2, &IID_IDtvSignalSetting2}, atsc,
       {"IAtscSetting.14 "}},
      {"CATSCHybridTV", Make<CATSCHybridTV>(), R"("atsc", "composite")", {}, atsc, {"IAtscSetting4.28 "}},
      {"CDVBSTV", Make<CDVBSTV>(), R"("dvbs")", {}, sat, {"IDvbsSetting2.18 "}},
      {"CDVBSHybridTV, first form", Make<CDVBSHybridTV>(), R"("dvbs", "composite")", {&IID_IDvbsSetting2}, sat,
       {"IDvbsSetting.14 "}},
  };
  const std::vector<std::string> prefixes = {"IDvbtSetting", "IDvbcSetting", "IAtscSetting", "IDvbsSetting",
                                             "IDtvSignalSetting2"};
  for (const ChoiceRow& row : rows) {
    SCOPED_TRACE(row.name);
    Harness h(Air(row.caps));
    for (const IID* iid : row.notOffered) h.NotOffered(AnyObject(), *iid);
    {
      auto device = Ready(row.make);
      device->SetInputSource(device->Traits().digitalKind ? device->Traits().digitalKind : 5, 1);
      const size_t mark = h.Texts().size();
      EXPECT_EQ(device->SetProgram(row.program), 1);
      std::vector<std::string> calls;
      for (const std::string& line : Lines(h, prefixes, mark)) {
        for (const std::string& want : row.calls)
          if (line.rfind(want, 0) == 0) calls.push_back(want);
      }
      EXPECT_EQ(calls, row.calls);
      EXPECT_EQ(Lines(h, prefixes, mark).size(), row.calls.size()) << "no other front-end call";
      WaitParsed(*device);
    }
    h.ExpectNoLeaks();
  }
}

TEST(CardDeviceProgram, CableInputUsesTheCableInterfaceOnlyAndIsNotOverwrittenByATerrestrialRead) {
  Harness h(Air(R"("dvbt", "dvbc")"));
  {
    auto device = Ready(Make<CableDigitalTV>());
    UseCable(*device);
    const size_t mark = h.Texts().size();
    ASSERT_EQ(device->SetProgram(Tuning(346000, 301, 3)), 1);
    EXPECT_THAT(Lines(h, {"IDvbcSetting.18 "}, mark).size(), 1u);
    EXPECT_THAT(Lines(h, {"IDvbtSetting"}, mark), IsEmpty());
    WaitParsed(*device);
    LONG count = 0;
    ASSERT_EQ(device->GetDVBTProgramInfoCount(&count), 1);
    EXPECT_EQ(count, 1);

    BaseProgramInfo read;
    ASSERT_EQ(device->GetCurrentProgram(&read), 1);
    EXPECT_EQ(read.enable, 1) << "read from the cable record";
    EXPECT_EQ(read.SymbolRate, 6900000);
    EXPECT_EQ(read.Modulation, 3);
    EXPECT_STREQ(read.programname.GetString(), L"Cable");
    EXPECT_THAT(Lines(h, {"IDvbtSetting"}, mark), IsEmpty()) << "no terrestrial pass on a cable input";

    BaseProgramInfo byIndex;
    ASSERT_EQ(device->GetCurrentProgram(0, &byIndex), 1);
    EXPECT_EQ(byIndex.SymbolRate, 6900000);
    EXPECT_EQ(Lines(h, {"IDvbcSetting.21 "}, mark).size(), 1u);

    ASSERT_EQ(device->SetNextDigitalAudio(), 1);
    EXPECT_EQ(Lines(h, {"IDvbcSetting.11 "}, mark).size(), 1u);

    h.NotOffered(AnyObject(), IID_IDvbcSetting);
    EXPECT_EQ(device->SetProgram(Tuning(474000, 101)), 0) << "no fallback to the terrestrial forms";
    EXPECT_THAT(Lines(h, {"IDvbtSetting"}, mark), IsEmpty());
  }
  h.ExpectNoLeaks();
}

TEST(CardDeviceProgram, TerrestrialTuningUsesFrequencyPlusOffsetAndReadsTheMultiplexBack) {
  Harness h(Air(R"("dvbt")"));
  {
    auto device = Ready(Make<DigitalTV>());
    BaseProgramInfo p = Tuning(400000, 102);
    p.frequency.offset = 74000;
    ASSERT_EQ(device->SetProgram(p), 1);
    WaitParsed(*device);
    LONG count = 0;
    ASSERT_EQ(device->GetDVBTProgramInfoCount(&count), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Lines(h, {"IDvbtSetting2.20 "}).size(), 1u);

    BaseProgramInfo read;
    read.frequency.offset = 5;
    ASSERT_EQ(device->GetCurrentProgram(&read), 1);
    EXPECT_EQ(read.frequency.frequency, 474000);
    EXPECT_EQ(read.frequency.offset, 0);
    EXPECT_EQ(read.serviceid, 102);
    EXPECT_STREQ(read.programname.GetString(), L"Sport");
    EXPECT_STREQ(read.ch.GetString(), L"21");
    // DigitalTV reads twice, the second pass with the newest form.
    EXPECT_EQ(Lines(h, {"IDvbtSetting2.19 ", "IDvbtSetting3.23 "}).size(), 2u);

    BaseProgramInfo first;
    ASSERT_EQ(device->GetCurrentProgram(0, &first), 1);
    EXPECT_EQ(first.serviceid, 101);
    EXPECT_STREQ(first.provider.GetString(), L"Net");
    EXPECT_EQ(Lines(h, {"IDvbtSetting3.25 "}).size(), 1u);
  }
  h.ExpectNoLeaks();
}

// Scripts name the object's newest form, which answers every inherited method too.
// The answer S_FALSE: counted as success by the terrestrial classes, refused where the class
// needs exactly S_OK; E_FAIL is a failure everywhere.
struct RuleRow {
  const char* name;
  Maker make;
  const char* caps;
  const IID* iid;
  int position;
  std::function<BOOL(CardDevice&)> op;
  BOOL onFalse;
};

TEST(CardDeviceProgram, ResultRulesPerClassWithTheEnginesSFalse) {
  const BaseProgramInfo dvbt = Tuning(474000, 101), atsc = Tuning(569000, 3, 23), sat = Tuning(11494000, 201);
  auto set = [](BaseProgramInfo p) { return [p](CardDevice& d) { return d.SetProgram(p); }; };
  auto parse = [](CardDevice& d) { LONG done = -7; return d.IsParsingProgramOK(&done); };
  auto count = [](CardDevice& d) { LONG n = -7; return d.GetDVBTProgramInfoCount(&n); };
  auto byIndex = [](CardDevice& d) { BaseProgramInfo p; return d.GetCurrentProgram(0, &p); };
  auto current = [](CardDevice& d) { BaseProgramInfo p; return d.GetCurrentProgram(&p); };
  const RuleRow rows[] = {
      {"DigitalTV set", Make<DigitalTV>(), R"("dvbt")", &IID_IDvbtSetting3, 22, set(dvbt), 1},
      {"CATSCTV set", Make<CATSCTV>(), R"("atsc")", &IID_IAtscSetting4, 28, set(atsc), 0},
      {"CDVBSTV set", Make<CDVBSTV>(), R"("dvbs")", &IID_IDvbsSetting2, 18, set(sat), 0},
      {"DigitalTV parse", Make<DigitalTV>(), R"("dvbt")", &IID_IDvbtSetting3, 4, parse, 1},
      {"CATSCTV parse", Make<CATSCTV>(), R"("atsc")", &IID_IAtscSetting4, 4, parse, 0},
      {"CDVBSTV parse", Make<CDVBSTV>(), R"("dvbs")", &IID_IDvbsSetting2, 4, parse, 0},
      {"DigitalTV count", Make<DigitalTV>(), R"("dvbt")", &IID_IDvbtSetting3, 20, count, 1},
      {"CATSCTV count", Make<CATSCTV>(), R"("atsc")", &IID_IAtscSetting4, 30, count, 1},
      {"CDVBSTV count", Make<CDVBSTV>(), R"("dvbs")", &IID_IDvbsSetting2, 20, count, 1},
      {"CDVBSHybridTV count", Make<CDVBSHybridTV>(), R"("dvbs", "composite")", &IID_IDvbsSetting2, 20, count, 0},
      {"DigitalTV by index", Make<DigitalTV>(), R"("dvbt")", &IID_IDvbtSetting3, 25, byIndex, 1},
      {"CATSCTV by index", Make<CATSCTV>(), R"("atsc")", &IID_IAtscSetting4, 31, byIndex, 0},
      {"CDVBSTV by index", Make<CDVBSTV>(), R"("dvbs")", &IID_IDvbsSetting2, 21, byIndex, 0},
      {"HybridTV current", Make<HybridTV>(), R"("analog", "dvbt")", &IID_IDvbtSetting3, 19, current, 1},
      {"CATSCTV current", Make<CATSCTV>(), R"("atsc")", &IID_IAtscSetting4, 29, current, 0},
  };
  for (const RuleRow& row : rows) {
    SCOPED_TRACE(row.name);
    Harness h(Air(row.caps));
    {
      auto device = Ready(row.make);
      device->SetInputSource(device->Traits().digitalKind ? device->Traits().digitalKind : 5, 1);
      const std::string caps = row.caps;
      device->SetProgram(caps.find("atsc") != std::string::npos   ? atsc
                         : caps.find("dvbs") != std::string::npos ? sat
                                                                  : dvbt);
      for (int i = 0; i < 5; ++i) parse(*device);
      EXPECT_EQ(row.op(*device), 1) << "the engine's own answer";
      h.Script(AnyObject(), *row.iid, row.position).Override(S_FALSE).Once();
      EXPECT_EQ(row.op(*device), row.onFalse) << "S_FALSE";
      h.Script(AnyObject(), *row.iid, row.position).Fail(E_FAIL).Once();
      EXPECT_EQ(row.op(*device), 0) << "E_FAIL";
    }
    h.ExpectNoLeaks();
  }
}

TEST(CardDeviceProgram, RefusedReadsLeaveTheRecordAsItWas) {
  Harness h(Air(R"("atsc")"));
  {
    auto device = Ready(Make<CATSCTV>());
    ASSERT_EQ(device->SetProgram(Tuning(569000, 3, 23)), 1);
    WaitParsed(*device);
    h.Script(AnyObject(), IID_IAtscSetting4, 29).Override(S_FALSE).Once();
    h.Script(AnyObject(), IID_IAtscSetting4, 31).Fail(E_FAIL).Once();
    BaseProgramInfo p = Tuning(1, 2);
    p.modified = 0;
    p.programname = L"Kept";
    EXPECT_EQ(device->GetCurrentProgram(&p), 0);
    EXPECT_EQ(device->GetCurrentProgram(0, &p), 0);
    EXPECT_EQ(p.modified, 0);
    EXPECT_EQ(p.frequency.frequency, 1);
    EXPECT_STREQ(p.programname.GetString(), L"Kept");
    EXPECT_EQ(device->GetCurrentProgram(nullptr), 0);
  }
  h.ExpectNoLeaks();
}

TEST(CardDeviceProgram, AnalogInputsRefuseTuningButHybridTVStillAsksTheEngine) {
  {
    Harness h(Air(R"("analog", "composite", "dvbt")"));
    {
      auto device = Ready(Make<HybridTV>());
      ASSERT_EQ(device->IsAnalogMode(), 1) << "HybridTV starts on its analog side";
      const size_t mark = h.Texts().size();
      EXPECT_EQ(device->SetProgram(Tuning(474000, 101)), 0);
      EXPECT_THAT(Lines(h, {"IDvbtSetting"}, mark), IsEmpty());
      LONG done = -7;
      EXPECT_EQ(device->IsParsingProgramOK(&done), 1);
      BaseProgramInfo p;
      device->GetCurrentProgram(&p);
      EXPECT_EQ(Lines(h, {"IDvbtSetting.4 ", "IDvbtSetting2.19 "}, mark).size(), 2u);
    }
    h.ExpectNoLeaks();
  }
  {
    Harness h(Air(R"("atsc", "composite")"));
    {
      auto device = Ready(Make<CATSCHybridTV>());
      CardDeviceTestPeer::SetAnalogMode(*device, 1);  // as selecting the composite input does
      const size_t mark = h.Texts().size();
      EXPECT_EQ(device->SetProgram(Tuning(569000, 3, 23)), 0);
      EXPECT_THAT(Lines(h, {"IAtscSetting"}, mark), IsEmpty());
      ASSERT_EQ(device->SetInputSource(8, 1), 1);
      EXPECT_EQ(device->SetProgram(Tuning(569000, 3, 23)), 1);
    }
    h.ExpectNoLeaks();
  }
}

TEST(CardDeviceProgram, FirstAtscFormTakesTheModulationThroughTheSignalInterface) {
  Harness h(Air(R"("atsc")"));
  for (const IID* iid : {&IID_IAtscSetting4, &IID_IAtscSetting3, &IID_IAtscSetting2}) h.NotOffered(AnyObject(), *iid);
  {
    auto device = Ready(Make<CATSCTV>());
    const size_t mark = h.Texts().size();
    h.Script(AnyObject(), IID_IDtvSignalSetting2, 3).Fail(E_FAIL).Once();
    EXPECT_EQ(device->SetProgram(Tuning(57000, 4, 11)), 0) << "a refused modulation tunes nothing";
    EXPECT_THAT(Lines(h, {"IAtscSetting.14 "}, mark), IsEmpty());

    ASSERT_EQ(device->SetProgram(Tuning(57000, 4, 11)), 1);
    WaitParsed(*device);
    BaseProgramInfo p;
    p.modified = 0;
    ASSERT_EQ(device->GetCurrentProgram(&p), 1);
    EXPECT_EQ(p.Modulation, 11) << "the engine's modulation replaces the record's 23";
    EXPECT_EQ(p.modified, 1);
    EXPECT_STREQ(p.ch.GetString(), L"2.4");

    h.Script(AnyObject(), IID_IDtvSignalSetting2, 4).Override(S_FALSE).Once();
    ASSERT_EQ(device->GetCurrentProgram(&p), 1);
    EXPECT_EQ(p.Modulation, 23) << "only an exact S_OK replaces it";
  }
  h.ExpectNoLeaks();
}

TEST(CardDeviceProgram, ClassesWithoutTheDigitalSideAnswerZeroAndTouchNothing) {
  const Maker makes[] = {Make<AnalogTV>(), Make<DigitalTV>()};
  Harness h(Air(R"("analog", "composite")"));
  {
    const CardInfo card = CardOf();
    for (const Maker& make : makes) {
      std::unique_ptr<CardDevice> device = make(card);  // never initialised: no graph
      const size_t mark = h.Texts().size();
      LONG value = -7;
      BaseProgramInfo p;
      p.modified = 0;
      EXPECT_EQ(device->SetProgram(Tuning(474000, 101)), 0);
      EXPECT_EQ(device->IsParsingProgramOK(&value), 0);
      EXPECT_EQ(device->GetDVBTProgramInfoCount(&value), 0);
      EXPECT_EQ(device->GetCurrentProgram(&p), 0);
      EXPECT_EQ(device->GetCurrentProgram(0, &p), 0);
      EXPECT_EQ(device->SetNextDigitalAudio(), 0);
      EXPECT_EQ(value, -7);
      EXPECT_EQ(p.modified, 0);
      EXPECT_EQ(h.Texts().size(), mark) << "no engine call";
    }
  }
  h.ExpectNoLeaks();
}

TEST(CardDeviceProgram, NextDigitalAudioStepsTheTerrestrialTrack) {
  Harness h(Air(R"("dvbt")"));
  {
    auto device = Ready(Make<DigitalTV>());
    ASSERT_EQ(device->SetProgram(Tuning(474000, 101)), 1);
    EXPECT_EQ(device->SetNextDigitalAudio(), 1);
    EXPECT_EQ(Lines(h, {"IDvbtSetting.11 "}).size(), 1u);
    h.Script(AnyObject(), IID_IDvbtSetting3, 11).Fail(E_FAIL).Once();
    EXPECT_EQ(device->SetNextDigitalAudio(), 0);
  }
  h.ExpectNoLeaks();
}

TEST(CardDeviceProgram, HybridTVLogsItsParseCountAndAudioAndTracesCableTuning) {
  struct Row {
    const char* name;
    Maker make;
    size_t lines;  // of each kind
  };
  const Row rows[] = {{"HybridTV", Make<CableHybridTV>(), 1}, {"DigitalTV", Make<CableDigitalTV>(), 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Harness h(Air(R"("analog", "dvbt", "dvbc")"));
    {
      zanti::device::testing::LogCapture log;
      auto device = Ready(row.make);
      device->SetInputSource(7, 1);
      UseCable(*device);
      BaseProgramInfo p = Tuning(346000, 301, 3);
      p.SymbolRate = 6900000;
      ASSERT_EQ(device->SetProgram(p), 1);
      WaitParsed(*device);
      LONG count = 0;
      ASSERT_EQ(device->GetDVBTProgramInfoCount(&count), 1);
      ASSERT_EQ(device->SetNextDigitalAudio(), 1);
      const std::wstring tag = L"[Debug][ZANTITV::DEVICE::HybridTV::SetProgram] ";
      EXPECT_EQ(log.Containing(tag + L"Freqency = 346000").size(), row.lines);
      EXPECT_EQ(log.Containing(tag + L"Symbolrate = 6900000").size(), row.lines);
      EXPECT_EQ(log.Containing(tag + L"Modulation = 3").size(), row.lines);
      EXPECT_EQ(log.Containing(L"Device Card A(0) IsParsingProgramOK 1(1)").size(), row.lines);
      EXPECT_EQ(log.Containing(L"Device Card A(0) GetDVBTProgramInfoCount 1(1)").size(), row.lines);
      EXPECT_EQ(log.Containing(L"Device Card A(0) SetNextAudio (1)").size(), row.lines);
      device.reset();
    }
    h.ExpectNoLeaks();
  }
}

}  // namespace
}  // namespace ZANTITV::DEVICE
