// ControllayerOperations_test.cpp: the operations written by hand and the table's own
// expressions: tuning and input paths, signal, audio index, source ratio, the state-coded
// parameters, the 3D hand-over and the repaints.
#include "engine/control/Controllayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/control/testing/RecordingDevice.h"
#include "engine/control/testing/StubState.h"
#include "engine/core/device/PlayBackState.h"
#include "engine/core/device/RecordState.h"
#include "engine/core/device/TimeShiftState.h"
#include "engine/device/testing/LogCapture.h"
#include "engine/program/BaseProgramInfo.h"
#include "platform/base/testing/TempDir.h"

namespace ZANTITV::CONTROL {
namespace {

using zanti::control::testing::RecordingDevice;
using ZANTITV::DEVICE::InSourceEntry;

// A device whose inputs, tuning and signal answers a test sets; every call it is asked to make
// lands in the recording device's journal.
class ScriptedDevice : public RecordingDevice {
 public:
  BOOL sourceAnswer = 1;
  int kind = 5;
  int number = 1;
  std::vector<InSourceEntry> sources;
  BOOL frequencyAnswer = 5, programAnswer = 6, strengthAnswer = 1, qualityAnswer = 4, modesAnswer = 1;
  LONG level = 0;
  BOOL parsedAnswer = 1;
  LONG parsedFlag = 0;
  BOOL videoAnswer = 1;
  uint32_t width = 1920, height = 1080;
  HWND child = nullptr;
  BOOL positionAnswer = 9;

  BOOL GetCurrentInSource(int* k, int* n) override {
    if (sourceAnswer) *k = kind, *n = number;
    return sourceAnswer;
  }
  std::vector<InSourceEntry> GetInSources() override { return sources; }
  BOOL SetInputSource(int k, int n) override { return Note("SetInputSource", {k, n}, 7); }
  BOOL SetFrequency(LONG f) override { return Note("SetFrequency", {f}, frequencyAnswer); }
  BOOL SetProgram(const ZANTITV::PROGRAM::BaseProgramInfo& p) override {
    return Note("SetProgram", {p.GetFrequency(0)}, programAnswer);
  }
  BOOL ResetSignalStatus() override { return Note("ResetSignalStatus", {}, 1); }
  BOOL RefreshSignalStatus() override { return Note("RefreshSignalStatus", {}, 1); }
  BOOL GetSignalPresent(LONG* present, LONG*, LONG*) override {
    *present = level;
    return Note("GetSignalPresent", {}, 5);
  }
  BOOL GetSignalStrength(LONG*) override { return Note("GetSignalStrength", {}, strengthAnswer); }
  BOOL GetSignalQuality(LONG*) override { return Note("GetSignalQuality", {}, qualityAnswer); }
  BOOL IsParsingProgramOK(LONG* flag) override {
    *flag = parsedFlag;
    return parsedAnswer;
  }
  BOOL GetDVBTProgramInfoCount(LONG* count) override {
    *count = 12;
    return Note("GetDVBTProgramInfoCount", {}, 1);
  }
  BOOL GetVideoInfo(zoutside::engine::VideoInfoBlockBytes* info) override {
    zoutside::engine::le::Put32(info->bytes + 8, width);
    zoutside::engine::le::Put32(info->bytes + 12, height);
    return videoAnswer;
  }
  BOOL GetAvailableTVAudioModes(LONG*) override { return Note("GetAvailableTVAudioModes", {}, modesAnswer); }
  BOOL GetAudioCurrentIndex(LONG*) override { return Note("GetAudioCurrentIndex", {}, 3); }
  BOOL ChangeState2(int code, int second) override { return Note("ChangeState2", {code, second}, 1); }
  BOOL SetCCServiceType(LONG i, LONG t) override { return Note("SetCCServiceType", {i, t}, 1); }
  BOOL SetDTVCCServiceType(LONG i, LONG t) override { return Note("SetDTVCCServiceType", {i, t}, 1); }
  BOOL SetDTVCCAttribute(LONG i, LONG a, LONG v) override { return Note("SetDTVCCAttribute", {i, a, v}, 1); }
  BOOL SetCCUsedMode(LONG i, LONG m) override { return Note("SetCCUsedMode", {i, m}, 1); }
  HWND GetChildWindow() override { return child; }
  BOOL GetSourcePosition(RECT*) override { return positionAnswer; }
  BOOL PlayNext(int step) override { return Note("PlayNext", {step}, 8); }

  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.name);
    return out;
  }

 private:
  BOOL Note(const char* name, std::vector<long> values, BOOL answer) {
    std::vector<uintptr_t> arguments;
    for (long v : values) arguments.push_back(static_cast<uintptr_t>(v));
    calls.push_back({name, arguments});
    return answer;
  }
};

// The guide hooks noted in the device's journal.
class HookedLayer : public Controllayer {
 public:
  using Controllayer::Controllayer;
  ScriptedDevice* device = nullptr;

 protected:
  void StopGuideCollection(int index) override { device->calls.push_back({"StopGuide", {uintptr_t(index)}}); }
  void SelectGuideForProgram(int index, const ZANTITV::PROGRAM::BaseProgramInfo& program, BOOL start) override {
    device->calls.push_back({"SelectGuide", {uintptr_t(index), uintptr_t(program.GetFrequency(0)), uintptr_t(start)}});
  }
};

class LayerOperations : public ::testing::Test {
 protected:
  void SetUp() override {
    auto made = std::make_unique<ScriptedDevice>();
    device_ = made.get();
    layer_.device = device_;
    layer_.AddDevice(std::move(made));
  }

  zanti::device::testing::LogCapture log_;
  zplatform::base::testing::TempDir folder_{"layer"};
  HookedLayer layer_{CString(folder_.path().wstring().c_str())};
  ScriptedDevice* device_ = nullptr;
};

TEST_F(LayerOperations, SetInChannelTunesEachSourceFamilyItsOwnWay) {
  const struct {
    int kind;
    int serviceType;
    BOOL programAnswer;
    std::vector<std::string> calls;
    BOOL result;
  } rows[] = {
      {1, 1, 1, {"SetTunerTVFormat", "SetFrequency"}, 5},
      {4, 1, 1, {"SetFrequency", "SetTVAudioMode"}, 5},
      {2, 1, 1, {"SetFrequency"}, 5},
      {12, 1, 1, {"SetFrequency"}, 5},
      {5, 1, 6, {"ResetSignalStatus", "StopGuide", "EnableDVBSubtitle", "SetProgram", "SelectGuide"}, 6},
      {5, 1, 0, {"ResetSignalStatus", "StopGuide", "EnableDVBSubtitle", "SetProgram"}, 0},
      {8, 0, 6, {"ResetSignalStatus", "StopGuide", "EnableDVBSubtitle", "SetProgram"}, 6},
  };
  for (const auto& r : rows) {
    device_->kind = r.kind;
    device_->programAnswer = r.programAnswer;
    device_->calls.clear();
    ZANTITV::PROGRAM::BaseProgramInfo program;
    program.SetFrequency(474000);
    program.SetFrequencyOffset(166);
    program.SetServiceType(r.serviceType);
    program.SetAudioMode(1);
    EXPECT_EQ(layer_.SetInChannel(0, program, TRUE), r.result) << r.kind;
    EXPECT_EQ(device_->Names(), r.calls) << r.kind;
    for (const auto& call : device_->calls) {
      if (call.name == "SetFrequency" || call.name == "SetProgram") {
        EXPECT_EQ(call.arguments[0], 474166u);
      } else if (call.name == "SetTVAudioMode") {
        EXPECT_EQ(call.arguments[0], 2u);
      } else if (call.name == "EnableDVBSubtitle") {
        EXPECT_EQ(call.arguments[0], 0u);
      } else if (call.name == "SelectGuide") {
        EXPECT_EQ(call.arguments, (std::vector<uintptr_t>{0, 474166, 1}));
      }
    }
  }
}

TEST_F(LayerOperations, SetInChannelByFrequencyAndChannelReachTheTuner) {
  log_.Clear();
  EXPECT_EQ(layer_.SetInChannel(0, DWORD{55250}), 5);
  EXPECT_EQ(log_.Containing(L"SetInChannel by frequency : (0:55250)").size(), 1u);
  EXPECT_EQ(device_->Names(), std::vector<std::string>{"SetFrequency"});
  EXPECT_EQ(layer_.SetInChannel(1, DWORD{55250}), 0);
}

TEST_F(LayerOperations, SetInSourceSwitchesOnlyToAListedInput) {
  device_->sources = {InSourceEntry(L"Composite", 2, 1), InSourceEntry(L"S-Video", 3, 1)};
  EXPECT_EQ(layer_.SetInSource(0, 3, 2), 0);
  EXPECT_TRUE(device_->calls.empty());  // the guide collection goes on
  EXPECT_EQ(layer_.SetInSource(0, 3, 1), 7);
  EXPECT_EQ(device_->Names(), (std::vector<std::string>{"StopGuide", "SetInputSource"}));
  EXPECT_EQ(device_->calls[1].arguments, (std::vector<uintptr_t>{3, 1}));
}

TEST_F(LayerOperations, CurrentInSourceNamesTheKindAndNumbersFromTheSecond) {
  const struct {
    BOOL answer;
    int kind, number, index;
    const wchar_t* name;
    int wantKind, wantNumber;
  } rows[] = {{1, 5, 1, 0, L"DVB-T", 5, 1},      {1, 2, 3, 0, L"Composite 3", 2, 3}, {1, 12, 2, 0, L"HDMI 2", 12, 2},
              {0, 5, 1, 0, L"", -1, -1},         {1, 5, 1, 1, L"", -1, -1},          {1, 5, 1, -1, L"", -1, -1}};
  for (const auto& r : rows) {
    device_->sourceAnswer = r.answer;
    device_->kind = r.kind;
    device_->number = r.number;
    const InSourceEntry entry = layer_.GetCurrentInSource(r.index);
    EXPECT_EQ(entry.m_Name, CString(r.name)) << r.kind << " " << r.number;
    EXPECT_EQ(entry.m_SourceKind, r.wantKind);
    EXPECT_EQ(entry.m_Number, r.wantNumber);
  }
  device_->sources = {InSourceEntry(L"Composite", 2, 1)};
  EXPECT_EQ(layer_.GetInSources(0).size(), 1u);
  EXPECT_TRUE(layer_.GetInSources(1).empty());
}

TEST_F(LayerOperations, SignalPresentFollowsTheLevelAndRefreshesDigitalSources) {
  const struct {
    int kind;
    LONG level;
    LONG present;
    bool refreshed;
  } rows[] = {{5, 5, 1, true}, {5, 0, 0, true}, {5, -1, 0, true}, {1, 3, 1, false}, {1, 0, 0, false}};
  for (const auto& r : rows) {
    device_->kind = r.kind;
    device_->level = r.level;
    device_->calls.clear();
    LONG present = -7;
    EXPECT_EQ(layer_.GetSignalPresent(0, &present, nullptr, nullptr), 5);
    EXPECT_EQ(present, r.present) << r.level;
    const auto names = device_->Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "RefreshSignalStatus"), r.refreshed ? 1 : 0) << r.kind;
  }
}

TEST_F(LayerOperations, SignalStatusAsksTheQualityOnlyAfterAStrength) {
  LONG strength = 0, quality = 0;
  EXPECT_EQ(layer_.GetSignalStatus(0, &strength, &quality), 4);
  EXPECT_EQ(device_->Names(), (std::vector<std::string>{"GetSignalStrength", "GetSignalQuality"}));
  device_->strengthAnswer = 0;
  device_->calls.clear();
  EXPECT_EQ(layer_.GetSignalStatus(0, &strength, &quality), 0);
  EXPECT_EQ(device_->Names(), std::vector<std::string>{"GetSignalStrength"});
  EXPECT_EQ(layer_.GetSignalStatus(1, &strength, &quality), 0);
}

TEST_F(LayerOperations, AudioIndexOfAnalogSourcesNeedsTheirAudioModes) {
  const struct {
    int kind;
    BOOL modes;
    BOOL result;
    std::vector<std::string> calls;
  } rows[] = {{1, 0, 0, {"GetAvailableTVAudioModes"}},
              {4, 0, 0, {"GetAvailableTVAudioModes"}},
              {1, 1, 3, {"GetAvailableTVAudioModes", "GetAudioCurrentIndex"}},
              {5, 0, 3, {"GetAudioCurrentIndex"}},
              {2, 0, 3, {"GetAudioCurrentIndex"}}};
  for (const auto& r : rows) {
    device_->kind = r.kind;
    device_->modesAnswer = r.modes;
    device_->calls.clear();
    LONG index = 0;
    EXPECT_EQ(layer_.GetAudioCurrentIndex(0, &index), r.result) << r.kind;
    EXPECT_EQ(device_->Names(), r.calls) << r.kind;
  }
}

TEST_F(LayerOperations, SourceRatioIsWidthOverHeightAndFailsWithoutAHeight) {
  float ratio = -1;
  EXPECT_EQ(layer_.GetSourceRatio(0, &ratio), 1);
  EXPECT_FLOAT_EQ(ratio, 1920.0f / 1080.0f);
  device_->height = 0;
  ratio = -1;
  EXPECT_EQ(layer_.GetSourceRatio(0, &ratio), 0);
  EXPECT_EQ(ratio, -1);
  device_->height = 576;
  device_->videoAnswer = 0;
  EXPECT_EQ(layer_.GetSourceRatio(0, &ratio), 0);
  EXPECT_EQ(ratio, -1);
}

TEST_F(LayerOperations, ProgramParsingCountsOnlyWhenParsed) {
  LONG parsed = -1, count = -1;
  EXPECT_EQ(layer_.CheckProgramParsingOK(0, &parsed, &count), 1);
  EXPECT_EQ(parsed, 0);
  EXPECT_EQ(count, -1);
  device_->parsedFlag = 1;
  EXPECT_EQ(layer_.CheckProgramParsingOK(0, &parsed, &count), 1);
  EXPECT_EQ(count, 12);
  device_->parsedAnswer = 0;
  count = -1;
  EXPECT_EQ(layer_.CheckProgramParsingOK(0, &parsed, &count), 0);
  EXPECT_EQ(count, -1);
}

TEST_F(LayerOperations, TableExpressionsPassTheIndexOrTheirOwnAnswers) {
  EXPECT_EQ(layer_.ChangeState2(0, 3), 1);
  EXPECT_EQ(layer_.SetCCServiceType(0, 4), 1);
  EXPECT_EQ(layer_.SetDTVCCServiceType(0, 5), 1);
  EXPECT_EQ(layer_.SetDTVCCAttribute(0, 6, 7), 1);
  EXPECT_EQ(layer_.SetCCUsedMode(0, 8), 1);
  ASSERT_EQ(device_->calls.size(), 5u);
  EXPECT_EQ(device_->calls[0].arguments, (std::vector<uintptr_t>{3, 0}));
  EXPECT_EQ(device_->calls[1].arguments, (std::vector<uintptr_t>{0, 4}));
  EXPECT_EQ(device_->calls[2].arguments, (std::vector<uintptr_t>{0, 5}));
  EXPECT_EQ(device_->calls[3].arguments, (std::vector<uintptr_t>{0, 6, 7}));
  EXPECT_EQ(device_->calls[4].arguments, (std::vector<uintptr_t>{0, 8}));

  HWND window = reinterpret_cast<HWND>(uintptr_t{5});
  EXPECT_EQ(layer_.GetVideoWindow(0, &window), 0);  // no video window: null stored
  EXPECT_EQ(window, nullptr);
  device_->child = reinterpret_cast<HWND>(uintptr_t{42});
  EXPECT_EQ(layer_.GetVideoWindow(0, &window), 1);
  EXPECT_EQ(window, device_->child);
  RECT rect{};
  EXPECT_EQ(layer_.GetSourcePosition(0, &rect), 1);  // any nonzero device answer
  for (LONG mode : {0, 1, 2}) EXPECT_EQ(layer_.SetDXVAMode(0, mode), 0);
  EXPECT_EQ(layer_.SetPIPPreview(0, nullptr, TRUE), 0);  // not a card class
}

TEST_F(LayerOperations, RepaintsAnswerOneAndWriteNothing) {
  log_.Clear();
  for (int index : {0, 1, -1}) {
    EXPECT_EQ(layer_.EvrRepaintVideo(index), 1);
    EXPECT_EQ(layer_.EvrRepaintPipVideo(index), 1);
    EXPECT_EQ(layer_.EvrRepaintZonviewVideo(index, 2), 1);
  }
  EXPECT_TRUE(log_.Containing(L"Repaint").empty());
  EXPECT_TRUE(device_->calls.empty());
}

TEST_F(LayerOperations, StateParametersOnlyInTheirOwnState) {
  RecordParamsBytes params;
  TimeShiftBlockBytes block;
  int value = -1;
  EXPECT_EQ(layer_.GetTimeShiftParams(0, &params, &block, &value), 0);  // no state
  device_->UseState(std::make_unique<ZANTITV::DEVICE::BlankState>());
  EXPECT_EQ(layer_.SetPlaybackParams(0, {L"a.ts"}), 0);
  EXPECT_EQ(layer_.SetRecordParams(0, params), 0);
  EXPECT_EQ(layer_.GetRecordParams(0, &params, &value), 0);
  EXPECT_EQ(layer_.SetTimeShiftParams(0, params, block), 0);
  EXPECT_EQ(layer_.GetTimeShiftParams(0, &params, &block, &value), 0);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(layer_.Set3dVideoCtrl(0, 1, 2), 0);
  EXPECT_EQ(layer_.Is3dPresenterEnabled(0), 0);

  device_->UseState(std::make_unique<ZANTITV::DEVICE::TimeShiftState>(static_cast<IDigitalGraph*>(nullptr)));
  EXPECT_EQ(layer_.GetTimeShiftParams(0, &params, &block, &value), 1);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(layer_.GetRecordParams(0, &params, &value), 0);
}

// A state that keeps what it was handed before its build.
class HandedState : public zanti::control::testing::StubState {
 public:
  BOOL CreateStateMode(AudioCtrlContext*, BOOL mainMute, int reserved) override {
    built = {m_3dModeFlag, m_3dInputFormat, m_3dOutputMode, m_VideoMode[0], m_VideoMode[1], m_VideoMode[2], mainMute,
             reserved};
    return 3;
  }
  int Mode() const { return m_3dModeFlag; }
  std::vector<int> built;
};

TEST_F(LayerOperations, NewStatesReceiveTheLayersThreeDSettings) {
  EXPECT_EQ(layer_.CreateStateMode(0), 0);  // no state
  EXPECT_EQ(layer_.PlayNext(0, 1), 8);      // with or without a state
  auto made = std::make_unique<HandedState>();
  HandedState* state = made.get();
  made->SetStereoParam(5);
  device_->UseState(std::move(made));
  EXPECT_EQ(layer_.CreateStateMode(0), 3);
  EXPECT_EQ(state->built, (std::vector<int>{0, 2, 64, 64, 2, 0, 0, 0}));
  state->SetStereoParam(5);
  EXPECT_EQ(layer_.PlayNext(0, -1), 8);
  EXPECT_EQ(state->Mode(), 0);
  EXPECT_EQ(layer_.CreateStateMode(1), 0);
}

}  // namespace
}  // namespace ZANTITV::CONTROL
