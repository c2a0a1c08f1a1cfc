// CardDeviceInputs_test.cpp: listing, selecting and reporting inputs per class, the audio inputs
// of analog cards and the HD-input information, against the simulated engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/device/CardDevice.h"
#include "engine/device/DeviceClasses.h"
#include "engine/device/testing/CardAir.h"
#include "engine/device/testing/CardDevicePeer.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "outside/engine/testing/Harness.h"

namespace ZANTITV::DEVICE {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using zoutside::engine::testing::AnyObject;
using zoutside::engine::testing::Harness;
using zanti::device::testing::CardOf;
using zanti::device::testing::OneEntryAir;

// Created and initialised; classes the engine cannot initialise yet get their analog graph alone.
template <typename C>
std::unique_ptr<C> Ready() {
  auto device = std::make_unique<C>(CardOf());
  EXPECT_EQ(device->DeviceCreate(), 1);
  if (!device->DeviceInitial(0)) {
    EXPECT_EQ(CardDeviceTestPeer::BuildAnalogGraph(*device), 1);
  }
  return device;
}

struct Listed {
  std::wstring name;
  int kind, number;
  bool operator==(const Listed&) const = default;
};

std::vector<Listed> List(CardDevice& device, int kind) {
  std::vector<InSourceEntry> entries;
  EXPECT_EQ(device.GetInSourcesByType(kind, &entries), 1);
  std::vector<Listed> out;
  for (const auto& e : entries) out.push_back({static_cast<LPCWSTR>(e.m_Name), e.m_SourceKind, e.m_Number});
  return out;
}

size_t EngineCalls(const Harness& h) { return h.Texts().size(); }

// Journal lines that begin with prefix ("IAnalogTVSetting.13 ").
std::vector<std::string> Lines(const Harness& h, const std::string& prefix) {
  return zanti::device::testing::Lines(h, {prefix});
}

TEST(CardDeviceInputs, AnalogTVListsAtLeastOneInputOfAKind) {
  {
    Harness h(OneEntryAir(R"("analog", "composite")", R"("inputs": {"2": 0})"));
    auto device = Ready<AnalogTV>();
    EXPECT_THAT(List(*device, 2), ElementsAre(Listed{L"Composite", 2, 1}));
  }
  {
    Harness h(OneEntryAir(R"("analog", "composite")", R"("inputs": {"2": 3})"));
    auto device = Ready<AnalogTV>();
    EXPECT_THAT(List(*device, 2), ElementsAre(Listed{L"Composite", 2, 1}, Listed{L"Composite 2", 2, 2},
                                              Listed{L"Composite 3", 2, 3}));
    EXPECT_THAT(List(*device, 8), ElementsAre(Listed{L"ATSC", 8, 1})) << "kinds from 5 on: one entry, no engine call";
    h.Script(AnyObject(), IID_IAnalogTVSettingEx, 26).Fail(E_FAIL).Once();
    EXPECT_TRUE(List(*device, 2).empty());
  }
}

TEST(CardDeviceInputs, HybridAtscListsNothingForNoInputsAndItsDigitalKindOnce) {
  Harness h(OneEntryAir(R"("atsc", "composite")", R"("inputs": {"2": 0})"));
  auto device = Ready<CATSCHybridTV>();
  EXPECT_TRUE(List(*device, 2).empty());
  EXPECT_THAT(List(*device, 8), ElementsAre(Listed{L"ATSC", 8, 1}));
  EXPECT_TRUE(List(*device, 6).empty());
  EXPECT_TRUE(List(*device, 11).empty());
}

TEST(CardDeviceInputs, DigitalOnlyClassesListTheirOwnKind) {
  Harness h(OneEntryAir(R"("atsc", "dmbth", "dvbs")"));
  const CardInfo card = CardOf();
  CATSCTV atsc(card);
  EXPECT_TRUE(List(atsc, 2).empty());
  EXPECT_THAT(List(atsc, 8), ElementsAre(Listed{L"ATSC", 8, 1}));
  CDVBSTV sat(card);
  EXPECT_THAT(List(sat, 6), ElementsAre(Listed{L"DVB-S", 6, 1}));
  EXPECT_TRUE(List(sat, 8).empty());
  DigitalTV digital(card);
  EXPECT_TRUE(List(digital, 10).empty()) << "DMB-TH is not listed";
  EXPECT_TRUE(List(digital, 7).empty());
  EXPECT_THAT(List(digital, 5), ElementsAre(Listed{L"DVB-T", 5, 1}));
  int kind = -7, number = -7;
  EXPECT_EQ(digital.GetCurrentInSource(&kind, &number), 1);
  EXPECT_EQ(kind, 10);
  EXPECT_EQ(number, 1);
  EXPECT_EQ(digital.GetInSourcesByType(5, nullptr), 0);
}

TEST(CardDeviceInputs, HybridDigitalSelectionMakesNoEngineCall) {
  Harness h(OneEntryAir(R"("analog", "composite", "dvbt")"));
  auto device = Ready<HybridTV>();
  const size_t calls = EngineCalls(h);
  EXPECT_EQ(device->SetInputSource(5, 1), 1);
  EXPECT_EQ(EngineCalls(h), calls);
  EXPECT_EQ(device->IsAnalogMode(), 0);
  int kind = 0, number = 0;
  EXPECT_EQ(device->GetCurrentInSource(&kind, &number), 1);
  EXPECT_EQ(kind, 5);
  EXPECT_EQ(number, 1);
}

TEST(CardDeviceInputs, HybridAnalogSelectionThatFailsKeepsTheDigitalSide) {
  Harness h(OneEntryAir(R"("analog", "composite", "dvbt")"));
  auto device = Ready<HybridTV>();
  ASSERT_EQ(device->SetInputSource(5, 1), 1);
  h.NotOffered(AnyObject(), IID_IAnalogTVSetting);
  h.NotOffered(AnyObject(), IID_IAnalogTVSettingEx);
  EXPECT_EQ(device->SetInputSource(2, 1), 0);
  EXPECT_EQ(device->IsAnalogMode(), 0) << "the digital operations stay usable";
}

struct SelectRow {
  int kind;
  BOOL result;
  bool engineCalled;
};

TEST(CardDeviceInputs, SelectionRulesOfTheDigitalAndHybridClasses) {
  Harness h(OneEntryAir(R"("atsc", "composite", "analog", "fm")", R"("inputs": {"2": 1})"));
  {
    CATSCTV atsc(CardOf());
    const SelectRow rows[] = {{1, 0, false}, {2, 0, false}, {8, 1, false}, {6, 0, false}};
    for (const SelectRow& row : rows) {
      const size_t calls = EngineCalls(h);
      EXPECT_EQ(atsc.SetInputSource(row.kind, 1), row.result) << row.kind;
      EXPECT_EQ(EngineCalls(h) > calls, row.engineCalled) << row.kind;
    }
    int kind = 0, number = 0;
    EXPECT_EQ(atsc.GetCurrentInSource(&kind, &number), 1);
    EXPECT_EQ(kind, 8);
  }
  auto hybrid = Ready<CATSCHybridTV>();
  EXPECT_EQ(hybrid->SetInputSource(13, 1), 0) << "D-Sub is not an analog kind here";
  EXPECT_EQ(hybrid->SetInputSource(2, 1), 1);
  EXPECT_EQ(hybrid->IsAnalogMode(), 1);
  EXPECT_EQ(hybrid->SetInputSource(8, 1), 1);
  EXPECT_EQ(hybrid->IsAnalogMode(), 0);
  int kind = 0, number = 0;
  EXPECT_EQ(hybrid->GetAnalogInSource(&kind, &number), 1);
  EXPECT_EQ(kind, 8);
  EXPECT_EQ(DigitalTV(CardOf()).SetInputSource(99, 99), 1);
}

TEST(CardDeviceInputs, TunerModeFollowsTvAndRadioSelections) {
  Harness h(OneEntryAir(R"("analog", "fm", "composite")", R"("inputs": {"2": 1})"));
  auto device = Ready<AnalogTV>();
  ASSERT_EQ(device->SetInputSource(4, 1), 1);
  int kind = 0, number = 0;
  EXPECT_EQ(device->GetCurrentInSource(&kind, &number), 1);
  EXPECT_EQ(kind, 4) << "the radio input is the one in use";

  ASSERT_FALSE(Lines(h, "IAnalogTVSetting.13 ").empty());
  EXPECT_THAT(Lines(h, "IAnalogTVSetting.13 ").back(), HasSubstr("(2)"));
  ASSERT_EQ(device->SetInputSource(1, 1), 1);
  EXPECT_THAT(Lines(h, "IAnalogTVSetting.13 ").back(), HasSubstr("(1)"));
  const size_t modes = Lines(h, "IAnalogTVSetting.13 ").size();
  ASSERT_EQ(device->SetInputSource(2, 1), 1);
  EXPECT_EQ(Lines(h, "IAnalogTVSetting.13 ").size(), modes) << "composite leaves the tuner mode";
  EXPECT_EQ(device->GetCurrentInSource(&kind, &number), 1);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(number, 1);
}

TEST(CardDeviceInputs, EngineCodeWithoutASourceKindIsAFailure) {
  Harness h(OneEntryAir(R"("analog", "composite", "dsub", "atsc")", R"("inputs": {"12": 1})"));
  auto device = Ready<AnalogTV>();
  CComPtr<IAnalogTVSetting> tv;
  ASSERT_EQ(device->GetAnalogGraph()->GetGraphInterface(IID_IAnalogTVSetting, reinterpret_cast<void**>(&tv)), S_OK);
  ASSERT_EQ(tv->SelectInput(0, 1), S_OK);  // no input: engine code 0
  int kind = 0x5A, number = 0x5A;
  EXPECT_EQ(device->GetCurrentInSource(&kind, &number), 0);
  EXPECT_EQ(kind, 0x5A);
  EXPECT_EQ(number, 0x5A);
  ASSERT_EQ(tv->SelectInput(12, 1), S_OK);
  EXPECT_EQ(device->GetCurrentInSource(&kind, &number), 1);
  EXPECT_EQ(kind, 13) << "engine code 12 is D-Sub";
  tv.Release();
}

TEST(CardDeviceInputs, NewDevicesReportTheirStartingSide) {
  Harness h(OneEntryAir(R"("analog", "composite", "dvbt", "atsc")"));
  int kind = 0, number = 0;
  EXPECT_EQ(CATSCTV(CardOf()).GetCurrentInSource(&kind, &number), 1);
  EXPECT_EQ(kind, 8);
  auto hybrid = Ready<HybridTV>();
  const size_t asked = Lines(h, "IAnalogTVSetting.28 ").size();
  hybrid->GetCurrentInSource(&kind, &number);
  EXPECT_EQ(Lines(h, "IAnalogTVSetting.28 ").size(), asked + 1) << "analog mode at start";
}

// A terrestrial device whose DTV system answers a fixed value.
class FixedSystemTV : public DigitalTV {
 public:
  FixedSystemTV(const CardInfo& card, BOOL ok, LONG system) : DigitalTV(card), ok_(ok), system_(system) {}
  BOOL GetDtvSystem(LONG* system) override { return ok_ ? (*system = system_, 1) : 0; }

 private:
  BOOL ok_;
  LONG system_;
};

struct SystemRow {
  BOOL ok;
  LONG system;
  BOOL result;
  int kind;
};

TEST(CardDeviceInputs, TwoDigitalSystemsAskTheDtvSystem) {
  Harness h(OneEntryAir(R"("dvbt", "dvbc")"));
  const CardInfo card = CardOf();
  const SystemRow rows[] = {{1, 16, 1, 5}, {1, 0x1000000, 1, 10}, {1, 64, 1, 7}, {1, 0, 1, 7}, {0, 16, 0, -3}};
  for (const SystemRow& row : rows) {
    FixedSystemTV device(card, row.ok, row.system);
    int kind = -3, number = -3;
    EXPECT_EQ(device.GetCurrentInSource(&kind, &number), row.result) << row.system;
    EXPECT_EQ(kind, row.kind) << row.system;
  }
}

TEST(CardDeviceInputs, AudioInputsOfAnalogCardsOnly) {
  Harness h(OneEntryAir(R"("analog", "composite", "dvbt")", R"("audio_inputs": ["Line In", "Mic"])"));
  auto analog = Ready<AnalogTV>();
  LONG count = -1;
  EXPECT_EQ(analog->GetAudioInputCount(&count), 1);
  EXPECT_EQ(count, 2);
  WCHAR name[128];
  std::fill(std::begin(name), std::end(name), L'#');
  EXPECT_EQ(analog->GetAudioInputName(1, name), 1);  // the index goes to the engine unchanged
  EXPECT_STREQ(name, L"Line In");
  EXPECT_EQ(analog->GetAudioInputName(2, name), 1);
  EXPECT_STREQ(name, L"Mic") << "the callers' last index names the last input";
  auto hybrid = Ready<HybridTV>();
  count = 0x5A;
  EXPECT_EQ(hybrid->GetAudioInputCount(&count), 0);
  EXPECT_EQ(count, 0x5A);
  EXPECT_EQ(hybrid->GetAudioInputName(1, name), 0);
  EXPECT_STREQ(name, L"Mic") << "untouched";
}

struct HdRow {
  HRESULT answer;
  BOOL result;
};

TEST(CardDeviceInputs, HdInputCountsOnlyExactSOk) {
  Harness h(OneEntryAir(R"("analog", "component", "hdmi")"));
  auto device = Ready<AnalogTV>();
  const HdRow rows[] = {{S_OK, 1}, {S_FALSE, 0}, {E_FAIL, 0}};
  for (const HdRow& row : rows) {
    for (int method = 3; method <= 7; ++method) h.Script(AnyObject(), IID_IHDInputSetting, method).Override(row.answer).Once();
    LONG a = 0, b = 0, c = 0, d = 0;
    EXPECT_EQ(device->GetHDInputVideoInfo(&a, &b, &c, &d), row.result) << row.answer;
    EXPECT_EQ(device->GetCurrentPreviewVideoInfo(&a, &b, &c, &d), row.result) << row.answer;
    EXPECT_EQ(device->GetHDInputAudeoInfo(&a, &b), row.result) << row.answer;
    EXPECT_EQ(device->GetCurrentPreviewAudeoInfo(&a, &b), row.result) << row.answer;
    EXPECT_EQ(device->ReConnectHDInputPreview(), row.result) << row.answer;
  }
  LONG scan = 0, second = 0, width = 0, height = 0;
  ASSERT_EQ(device->GetHDInputVideoInfo(&scan, &second, &width, &height), 1);
  EXPECT_EQ(width, 1920);
  EXPECT_EQ(height, 1080);
  DigitalTV digital(CardOf());
  const size_t calls = EngineCalls(h);
  EXPECT_EQ(digital.GetHDInputVideoInfo(&scan, &second, &width, &height), 0);
  EXPECT_EQ(EngineCalls(h), calls);
}

}  // namespace
}  // namespace ZANTITV::DEVICE
