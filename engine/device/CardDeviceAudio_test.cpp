// CardDeviceAudio_test.cpp: TV audio modes and audio tracks per class against the simulated
// engine: which interface each class asks, when it compares first, and what the outputs keep.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/DebuggerOutput.h"
#include "engine/core/InfoTracker.h"
#include "engine/device/CardDevice.h"
#include "engine/device/DeviceClasses.h"
#include "engine/device/testing/CardAir.h"
#include "engine/device/testing/CardDevicePeer.h"
#include "engine/device/testing/LogCapture.h"
#include "outside/engine/boundary/DigitalInterfaces.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "outside/engine/testing/Harness.h"

namespace ZANTITV::DEVICE {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using zoutside::engine::testing::AnyObject;
using zoutside::engine::testing::Dev;
using zoutside::engine::testing::Harness;
using zanti::device::testing::CardOf;

// One entry of the given capabilities receiving an analog channel with stereo (modes 1 and 2)
// and one service per digital system with two tracks.
std::string AudioAir(const std::string& caps) {
  return R"({"cards": [{"id": "c", "reception": "r", "boardtag": {"card_id": 7, "model": 0},
    "entries": [{"names": ["Card A", "Card", "Card TV"], "caps": [)" + caps + R"(]}]}],
   "receptions": {"r": {
    "analog": [{"freq": 175250, "name": "One", "audio_modes": 3}],
    "dvbt": [{"freq": 474000, "services": [{"sid": 101, "name": "News", "vpid": 256,
      "audio": [{"pid": 257, "lang": "english", "second": 3}, {"pid": 258, "lang": "fra"}]}]}],
    "atsc": [{"channel": 30, "freq": 569000, "modulation": 23, "services": [{"sid": 3, "name": "WZQV",
      "major": 30, "minor": 1, "audio": [{"pid": 52, "lang": "eng"}, {"pid": 53, "lang": "spa"}]}]}],
    "dvbs": [{"freq": 11494000, "symbol_rate": 22000, "polarisation": 2, "services": [{"sid": 201,
      "name": "Sat", "audio": [{"pid": 601, "lang": "ita"}, {"pid": 602, "lang": "deu"}]}]}]}}})";
}

// The engine calls of method `position` of one interface family (journalled under its widest
// form, "IDvbtSetting3.11 ...").
std::vector<std::string> CallsOf(const Harness& h, const std::string& family, int position) {
  std::vector<std::string> out;
  for (const std::string& t : h.Texts()) {
    const size_t dot = t.find('.');
    if (dot == std::string::npos || t.compare(0, family.size(), family) != 0) continue;
    const std::string rest = t.substr(family.size(), dot - family.size());
    if ((rest.empty() || rest == "2" || rest == "3" || rest == "4" || rest == "Ex") &&
        t.compare(dot + 1, std::to_string(position).size() + 1, std::to_string(position) + " ") == 0)
      out.push_back(t);
  }
  return out;
}

template <typename C>
std::unique_ptr<C> Ready() {
  auto device = std::make_unique<C>(CardOf());
  EXPECT_EQ(device->DeviceCreate(), 1);
  EXPECT_EQ(device->DeviceInitial(0), 1) << device->GetClassName();
  return device;
}

template <typename I>
CComPtr<I> FromDigital(CardDevice& device) {
  CComPtr<I> p;
  EXPECT_EQ(device.GetDigitalGraph()->GetGraphInterface(zplatform::com::IidOf<I>(), reinterpret_cast<void**>(&p)),
            S_OK);
  return p;
}

// Tunes the air's service of the class's system straight on the engine.
void TuneDigital(CardDevice& device, const std::string& system) {
  if (system == "dvbt") {
    zoutside::engine::DvbtProgram p;
    p.frequency = 474000;
    p.serviceId = 101;
    DvbtProgramRecordBytes b;
    p.Write(&b);
    ASSERT_EQ(FromDigital<IDvbtSetting>(device)->SetProgram(b), S_OK);
  } else if (system == "atsc") {
    zoutside::engine::AtscProgram p;
    p.frequency = 569000;
    p.serviceId = 3;
    AtscProgramRecordBytes b;
    p.Write(&b);
    ASSERT_EQ(FromDigital<IAtscSetting>(device)->SetProgram(b), S_OK);
  } else {
    zoutside::engine::DvbsProgram p;
    p.frequency = 11494000;
    p.serviceId = 201;
    p.symbolRate = 22000;
    p.polarisation = 2;
    DvbsProgramRecordBytes b;
    p.Write(&b);
    ASSERT_EQ(FromDigital<IDvbsSetting>(device)->SetProgram(b), S_OK);
  }
}

void TuneAnalog(CardDevice& device) {
  CComPtr<IAnalogTVSetting> tv;
  ASSERT_EQ(device.GetAnalogGraph()->GetGraphInterface(IID_IAnalogTVSetting, reinterpret_cast<void**>(&tv)), S_OK);
  ASSERT_EQ(tv->TuneFrequency(175250), S_OK);
}

using zanti::device::testing::LogCapture;

TEST(CardDeviceAudioLog, LinesPerClassAlsoOnFailure) {
  struct Row {
    const char* caps;
    std::unique_ptr<CardDevice> (*make)();
    bool analogInput;
    const wchar_t* next;   // the SetNextAudio line, or null
    const wchar_t* index;  // the GetAudioCurrentIndex line, or null
    const wchar_t* available;
  };
  const Row rows[] = {
      {R"("analog")", [] { return std::unique_ptr<CardDevice>(Ready<AnalogTV>()); }, true, nullptr, nullptr, nullptr},
      {R"("analog", "dvbt")", [] { return std::unique_ptr<CardDevice>(Ready<HybridTV>()); }, false,
       L"SetNextAudio (0)", L"GetAudioCurrentIndex 0(0)", L"GetAvailableTVAudioModes"},
      {R"("atsc", "analog")", [] { return std::unique_ptr<CardDevice>(Ready<CATSCHybridTV>()); }, false,
       L"SetNextAudio (0)", L"GetAudioCurrentIndex 0(0)", L"GetAvailableTVAudioModes"},
      {R"("dvbs", "analog")", [] { return std::unique_ptr<CardDevice>(Ready<CDVBSHybridTV>()); }, false,
       L"SetNextAudio (0)", L"GetAudioCurrentIndex 0(0)", L"GetAvailableTVAudioModes"},
      {R"("dvbs")", [] { return std::unique_ptr<CardDevice>(Ready<CDVBSTV>()); }, false, L"SetNextAudio (0)",
       L"GetAudioCurrentIndex 0(0)", nullptr},
      {R"("atsc")", [] { return std::unique_ptr<CardDevice>(Ready<CATSCTV>()); }, false, nullptr, nullptr, nullptr},
      {R"("dvbt")", [] { return std::unique_ptr<CardDevice>(Ready<DigitalTV>()); }, false, nullptr, nullptr, nullptr},
  };
  for (const Row& row : rows) {
    Harness h(AudioAir(row.caps));
    LogCapture log;
    auto device = row.make();
    if (!row.analogInput) CardDeviceTestPeer::SetAnalogMode(*device, 0);
    // Nothing tuned: the track operations fail, and the lines say so with the out-value as left.
    LONG index = 0, modes = 0;
    EXPECT_EQ(device->SetNextAudio(), row.analogInput ? 1 : 0) << row.caps;
    device->GetAudioCurrentIndex(&index);
    device->GetAvailableTVAudioModes(&modes);
    EXPECT_EQ(log.Containing(L"SetNextAudio").size(), row.next ? 1u : 0u) << row.caps;
    if (row.next) {
      EXPECT_EQ(log.Containing(row.next).size(), 1u) << row.caps;
    }
    EXPECT_EQ(log.Containing(L"GetAudioCurrentIndex").size(), row.index ? 1u : 0u) << row.caps;
    if (row.index) {
      EXPECT_EQ(log.Containing(row.index).size(), 1u) << row.caps;
    }
    EXPECT_EQ(log.Containing(L"GetAvailableTVAudioModes").size(), row.available ? 1u : 0u) << row.caps;
    device.reset();
  }
}

TEST(CardDeviceAudioLog, HybridTracesTheModeItSetsAndItsResult) {
  Harness h(AudioAir(R"("analog", "dvbt")"));
  LogCapture log;
  auto device = Ready<HybridTV>();
  TuneAnalog(*device);
  EXPECT_EQ(device->SetTVAudioMode(2), 1);
  EXPECT_EQ(log.Containing(L"[Debug][ZANTITV::DEVICE::HybridTV::SetTVAudioMode] lAudioMode 2\n").size(), 1u);
  EXPECT_EQ(log.Containing(L"[Debug][ZANTITV::DEVICE::HybridTV::SetTVAudioMode] bRetval 1\n").size(), 1u);
  EXPECT_EQ(log.Containing(L"SetTVAudioMode 2(1)").size(), 1u);
  device.reset();
}

TEST(CardDeviceAudioModes, AnalogComparesFirstAndHybridCallsEveryTime) {
  {
    Harness h(AudioAir(R"("analog")"));
    auto device = Ready<AnalogTV>();
    TuneAnalog(*device);
    EXPECT_EQ(device->SetTVAudioMode(2), 1);
    EXPECT_EQ(CallsOf(h, "IAnalogTVSetting", 29).size(), 1u);
    EXPECT_EQ(device->SetTVAudioMode(2), 1);
    EXPECT_EQ(CallsOf(h, "IAnalogTVSetting", 29).size(), 1u) << "already current: no set call";
  }
  {
    Harness h(AudioAir(R"("analog", "dvbt")"));
    auto device = Ready<HybridTV>();
    TuneAnalog(*device);
    EXPECT_EQ(device->SetTVAudioMode(2), 1);
    EXPECT_EQ(device->SetTVAudioMode(2), 1);
    EXPECT_EQ(CallsOf(h, "IAnalogTVSetting", 29).size(), 2u);
  }
}

TEST(CardDeviceAudioModes, PerClassAnswersAndLookupRule) {
  struct Row {
    const char* caps;
    std::unique_ptr<CardDevice> (*make)();
    BOOL answered;     // the three mode operations reach the engine
    BOOL withSFalse;   // a lookup answering S_FALSE still counts
  };
  const Row rows[] = {
      {R"("analog")", [] { return std::unique_ptr<CardDevice>(Ready<AnalogTV>()); }, 1, 1},
      {R"("analog", "dvbt")", [] { return std::unique_ptr<CardDevice>(Ready<HybridTV>()); }, 1, 1},
      {R"("atsc", "analog")", [] { return std::unique_ptr<CardDevice>(Ready<CATSCHybridTV>()); }, 1, 0},
      {R"("dvbs", "analog")", [] { return std::unique_ptr<CardDevice>(Ready<CDVBSHybridTV>()); }, 1, 0},
      {R"("atsc")", [] { return std::unique_ptr<CardDevice>(Ready<CATSCTV>()); }, 0, 0},
      {R"("dvbs")", [] { return std::unique_ptr<CardDevice>(Ready<CDVBSTV>()); }, 0, 0},
      {R"("dvbt")", [] { return std::unique_ptr<CardDevice>(Ready<DigitalTV>()); }, 0, 0},
  };
  for (const Row& row : rows) {
    Harness h(AudioAir(row.caps));
    auto device = row.make();
    LONG available = -7, hardware = -7;
    EXPECT_EQ(device->GetAvailableTVAudioModes(&available), row.answered) << row.caps;
    EXPECT_EQ(device->GetHardwareSupportedTVAudioModes(&hardware), row.answered) << row.caps;
    if (!row.answered) {
      EXPECT_EQ(available, -7) << row.caps;
      EXPECT_EQ(hardware, -7) << row.caps;
      EXPECT_EQ(device->SetTVAudioMode(1), 0) << row.caps;
      continue;
    }
    h.Script(Dev(0).Analog(), IID_IAnalogGraph, 10).Override(S_FALSE);
    EXPECT_EQ(device->SetTVAudioMode(1), row.withSFalse) << row.caps;
    EXPECT_EQ(device->GetAvailableTVAudioModes(&available), row.withSFalse) << row.caps;
    device.reset();
    h.ExpectNoLeaks();
  }
}

TEST(CardDeviceAudioModes, NextAndCurrentOnAnAnalogInputAreTheMode) {
  Harness h(AudioAir(R"("analog", "dvbt")"));
  auto device = Ready<HybridTV>();
  TuneAnalog(*device);
  ASSERT_EQ(device->SetTVAudioMode(1), 1);
  EXPECT_EQ(device->SetNextAudio(), 1);
  EXPECT_THAT(CallsOf(h, "IAnalogTVSetting", 29).back(), HasSubstr("(-1)"));
  LONG index = -7;
  EXPECT_EQ(device->GetAudioCurrentIndex(&index), 1);
  EXPECT_EQ(index, 2) << "the stereo bit, not a track number";
  EXPECT_TRUE(CallsOf(h, "IDvbtSetting", 11).empty());

  ASSERT_EQ(device->SetInputSource(5, 1), 1);
  TuneDigital(*device, "dvbt");
  EXPECT_EQ(device->SetNextAudio(), 1);
  EXPECT_EQ(CallsOf(h, "IDvbtSetting", 11).size(), 1u) << "a digital input steps the track";
  EXPECT_EQ(device->GetAudioCurrentIndex(&index), 1);
  EXPECT_EQ(index, 1);
}

TEST(CardDeviceAudioTracks, HybridClassesWithAnAnalogInputLeaveTrackOutputsAlone) {
  struct Row {
    const char* caps;
    std::unique_ptr<CardDevice> (*make)();
  };
  const Row rows[] = {
      {R"("atsc", "composite")", [] { return std::unique_ptr<CardDevice>(Ready<CATSCHybridTV>()); }},
      {R"("dvbs", "composite")", [] { return std::unique_ptr<CardDevice>(Ready<CDVBSHybridTV>()); }},
  };
  for (const Row& row : rows) {
    Harness h(AudioAir(row.caps));
    auto device = row.make();
    CardDeviceTestPeer::SetAnalogMode(*device, 1);
    const size_t before = h.Texts().size();
    LONG pid = -7, second = -7, count = -7;
    WCHAR buffer[4] = {L'?', L'?', L'?', L'?'};
    LPWSTR language = buffer;
    EXPECT_EQ(device->GetAudioPID(0, &pid, &second, &language), 0);
    EXPECT_EQ(device->GetAudioPID(&pid), 0);
    EXPECT_EQ(device->SetAudioPID(52), 0);
    EXPECT_EQ(device->GetDigitalAudioCount(&count), 0);
    EXPECT_EQ(h.Texts().size(), before) << row.caps << ": no engine call";
    EXPECT_EQ(pid, -7);
    EXPECT_EQ(second, -7);
    EXPECT_EQ(count, -7);
    EXPECT_EQ(buffer[0], L'?');
  }
}

TEST(CardDeviceAudioTracks, AtscWithAnExternalInputStillStepsItsTrack) {
  Harness h(AudioAir(R"("atsc")"));
  auto device = Ready<CATSCTV>();
  TuneDigital(*device, "atsc");
  CardDeviceTestPeer::SetAnalogMode(*device, 1);
  EXPECT_EQ(device->SetNextAudio(), 1);
  EXPECT_EQ(CallsOf(h, "IAtscSetting", 11).size(), 1u);
  LONG count = -7, pid = -7;
  EXPECT_EQ(device->GetDigitalAudioCount(&count), 0);
  EXPECT_EQ(device->GetAudioPID(&pid), 0);
  EXPECT_EQ(count, -7);
  EXPECT_EQ(pid, -7);
  LONG index = -7;
  EXPECT_EQ(device->GetAudioCurrentIndex(&index), 1) << "no analog graph: the track index";
  EXPECT_EQ(index, 1);
}

TEST(CardDeviceAudioTracks, LanguageIsThreeLettersAndTerminated) {
  struct Row {
    const char* caps;
    const char* system;
    std::unique_ptr<CardDevice> (*make)();
    LONG pid;
    const wchar_t* language;
  };
  const Row rows[] = {
      {R"("analog", "dvbt")", "dvbt", [] { return std::unique_ptr<CardDevice>(Ready<HybridTV>()); }, 257, L"eng"},
      // Listing a terrestrial programme works on DigitalTV too, not only on cable.
      {R"("dvbt")", "dvbt", [] { return std::unique_ptr<CardDevice>(Ready<DigitalTV>()); }, 257, L"eng"},
      {R"("atsc")", "atsc", [] { return std::unique_ptr<CardDevice>(Ready<CATSCTV>()); }, 52, L"eng"},
      {R"("dvbs")", "dvbs", [] { return std::unique_ptr<CardDevice>(Ready<CDVBSTV>()); }, 601, L"ita"},
  };
  for (const Row& row : rows) {
    Harness h(AudioAir(row.caps));
    auto device = row.make();
    device->SetInputSource(row.system == std::string("atsc") ? 8 : row.system == std::string("dvbs") ? 6 : 5, 1);
    TuneDigital(*device, row.system);
    LONG pid = -7, second = -7, count = -7;
    WCHAR buffer[4] = {L'?', L'?', L'?', L'?'};
    LPWSTR language = buffer;
    ASSERT_EQ(device->GetDigitalAudioCount(&count), 1) << row.caps;
    EXPECT_EQ(count, 2);
    ASSERT_EQ(device->GetAudioPID(0, &pid, &second, &language), 1) << row.caps;
    EXPECT_EQ(pid, row.pid);
    EXPECT_STREQ(buffer, row.language) << row.caps;
    EXPECT_EQ(device->GetAudioPID(0, &pid, nullptr, nullptr), 1) << "second value and language may be null";
    pid = -7;
    EXPECT_EQ(device->GetAudioPID(5, &pid, &second, &language), 0);
    EXPECT_EQ(pid, -7) << row.caps;
  }
}

TEST(CardDeviceAudioTracks, SetAudioPIDComparesOnlyWhereTheClassDoes) {
  struct Row {
    const char* caps;
    const char* system;
    std::unique_ptr<CardDevice> (*make)();
    const char* family;
    LONG current, other;
    size_t callsForCurrent;
  };
  const Row rows[] = {
      {R"("dvbt")", "dvbt", [] { return std::unique_ptr<CardDevice>(Ready<DigitalTV>()); }, "IDvbtSetting", 257,
       258, 0},
      {R"("analog", "dvbt")", "dvbt", [] { return std::unique_ptr<CardDevice>(Ready<HybridTV>()); },
       "IDvbtSetting", 257, 258, 0},
      {R"("atsc")", "atsc", [] { return std::unique_ptr<CardDevice>(Ready<CATSCTV>()); }, "IAtscSetting", 52, 53,
       1},
      // The satellite class selects on its own front end.
      {R"("dvbs")", "dvbs", [] { return std::unique_ptr<CardDevice>(Ready<CDVBSTV>()); }, "IDvbsSetting", 601,
       602, 1},
  };
  for (const Row& row : rows) {
    Harness h(AudioAir(row.caps));
    auto device = row.make();
    if (row.system == std::string("dvbt")) device->SetInputSource(5, 1);
    TuneDigital(*device, row.system);
    EXPECT_EQ(device->SetAudioPID(row.current), 1) << row.caps;
    EXPECT_EQ(CallsOf(h, row.family, 8).size(), row.callsForCurrent) << row.caps;
    EXPECT_EQ(device->SetAudioPID(row.other), 1) << row.caps;
    LONG pid = 0;
    EXPECT_EQ(device->GetAudioPID(&pid), 1);
    EXPECT_EQ(pid, row.other) << row.caps;
    EXPECT_EQ(device->SetAudioPID(999), 0) << row.caps << ": a PID the service lacks";
  }
}

TEST(CardDeviceAudioTracks, AnalogTVHasNoTracks) {
  Harness h(AudioAir(R"("analog")"));
  auto device = Ready<AnalogTV>();
  LONG count = -7, pid = -7;
  EXPECT_EQ(device->GetDigitalAudioCount(&count), 0);
  EXPECT_EQ(device->GetAudioPID(&pid), 0);
  EXPECT_EQ(device->SetAudioPID(1), 0);
  EXPECT_EQ(count, -7);
  EXPECT_EQ(pid, -7);
  BOOL mute = -7;
  EXPECT_EQ(device->GetPIPMute(&mute), 0) << "outside playback";
  EXPECT_EQ(mute, -7);
}

TEST(CardDeviceAudioTracks, DigitalWithoutItsGraphAnswersZero) {
  Harness h(AudioAir(R"("dvbt")"));
  auto device = Ready<DigitalTV>();
  device->DeviceUninitial();
  LONG index = -7;
  EXPECT_EQ(device->SetNextAudio(), 0);
  EXPECT_EQ(device->GetAudioCurrentIndex(&index), 0);
  EXPECT_EQ(index, -7);
}

}  // namespace
}  // namespace ZANTITV::DEVICE
