// ControllayerAudio_test.cpp: the layer's audio endpoint operations on the simulated audio
// system: the program's volume steps, the device and line lists and their volumes.
#include "engine/control/Controllayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/control/testing/RecordingDevice.h"
#include "engine/control/testing/SimulatedAudioLayer.h"
#include "engine/control/testing/StubState.h"
#include "platform/coreaudio/SimulatedBackend.h"

namespace ZANTITV::CONTROL {
namespace {

using zanti::control::testing::kNoSpeakers;
using zplatform::coreaudio::SimulatedBackend;

// A state that keeps the capture volume it was handed.
class VolumeState : public zanti::control::testing::StubState {
 public:
  // Keeps every value in order rather than just the last, so a missing and a repeated hand-over
  // both show.
  void SetCaptureVolume(int percent) override { handed.push_back(percent); }
  std::vector<int> handed;
};

// Each test first picks the simulated audio system with Use(), then opens the layer's audio
// context with CreadSoundControl where it needs one.
class LayerAudio : public zanti::control::testing::SimulatedAudioLayer {
 protected:
  // Changes the program's session volume from outside the layer, so AddAudioVolume has to start
  // from the system's value and not from one the layer set itself. A failed ASSERT here leaves
  // only this helper, not the test that called it.
  void SetProgramVolume(float level) {
    ASSERT_TRUE(sim_->SetSessionElsewhere(L"sim-speakers", {level, false}));
    sim_->Settle();
  }
  // Copies each CString into a std::wstring, so whole lists can be compared in one expectation,
  // order included.
  static std::vector<std::wstring> Texts(const std::vector<CString>& list) {
    std::vector<std::wstring> out;
    for (const CString& s : list) out.emplace_back(static_cast<LPCWSTR>(s));
    return out;
  }
};

TEST_F(LayerAudio, VolumeStepsStayWithinTheScaleAndReachEveryDevicesState) {
  Use(SimulatedBackend::BuiltInDescription());
  ASSERT_EQ(layer_->CreadSoundControl(nullptr, 1572, L"ZantiQuorvane", L""), 1);
  auto device = std::make_unique<zanti::control::testing::RecordingDevice>();
  auto state = std::make_unique<VolumeState>();
  // The state moves into the device and the device into the layer, so this borrowed pointer is how
  // the test still reaches it.
  VolumeState* handed = state.get();
  device->UseState(std::move(state));
  layer_->AddDevice(std::move(device));
  // A device with no state must be passed over without stopping the step or changing its answer.
  layer_->AddDevice(std::make_unique<zanti::control::testing::RecordingDevice>());  // no state

  // The new volume is the start in percent plus the delta, held to 0 to 100: 0.95 and 10 give 105,
  // so 100; 0.11 and -10 give 1. A delta of 0 still counts as a step and hands 50 to the state.
  const struct {
    float start;
    int delta;
    int volume;
  } rows[] = {{0.95f, 10, 100}, {0.10f, -10, 0}, {0.11f, -10, 1}, {0.50f, -50, 0}, {0.50f, 0, 50}, {0.0f, 5, 5}};
  for (const auto& r : rows) {
    SetProgramVolume(r.start);
    handed->handed.clear();
    EXPECT_EQ(layer_->AddAudioVolume(r.delta), 1) << r.start << " " << r.delta;
    EXPECT_EQ(layer_->GetAudioVolume(), r.volume) << r.start << " " << r.delta;
    // Comparing with a one-element list demands exactly one hand-over for each step, carrying the
    // limited volume and not the raw sum.
    EXPECT_EQ(handed->handed, std::vector<int>{r.volume}) << r.start << " " << r.delta;
  }
}

// The missing output does not make CreadSoundControl fail. The volume reads -1 and a step answers
// 0 both before and after that call, while the capture side still lists its device.
TEST_F(LayerAudio, WithoutADefaultWaveOutDeviceTheVolumeOperationsStayOff) {
  Use(kNoSpeakers);
  EXPECT_EQ(layer_->GetAudioVolume(), -1);  // no context yet
  EXPECT_EQ(layer_->AddAudioVolume(10), 0);
  EXPECT_EQ(layer_->CreadSoundControl(nullptr, 1572, L"ZantiQuorvane", L""), 1);
  EXPECT_EQ(layer_->GetAudioVolume(), -1);
  EXPECT_EQ(layer_->AddAudioVolume(10), 0);
  std::vector<CString> names;
  layer_->GetWaveInAudioDeviceNames(&names);
  EXPECT_EQ(Texts(names), std::vector<std::wstring>{L"Line In"});
}

TEST_F(LayerAudio, ListsAreEmptyAndQueriesFailWithoutAContext) {
  Use(SimulatedBackend::BuiltInDescription());
  std::vector<CString> list;
  layer_->GetWaveInAudioDeviceNames(&list);
  layer_->GetWaveOutAudioDeviceNames(&list);
  // Starts at -1 so that the 0 expected below proves the call writes the selection even without a
  // context. The volume further down works the other way: its -1 has to survive the failed query.
  int selection = -1;
  layer_->GetWaveInAudioDeviceInputs(L"Line In", &list, &selection);
  layer_->GetWaveOutAudioDeviceInputs(L"Speakers", &list);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(selection, 0);
  int volume = -1;
  EXPECT_EQ(layer_->GetWaveInAudioDeviceVolume(L"Line In", L"Line Volume", &volume), 0);
  EXPECT_EQ(volume, -1);
  // The preset text shows that a failed query leaves the caller's buffer alone.
  WCHAR name[128] = L"kept";
  EXPECT_EQ(layer_->GetAudioDefaultDeviceName(1, name), 0);
  EXPECT_STREQ(name, L"kept");
}

TEST_F(LayerAudio, DevicesLinesAndTheirVolumesByName) {
  Use(SimulatedBackend::BuiltInDescription());
  ASSERT_EQ(layer_->CreadSoundControl(nullptr, 1572, L"ZantiQuorvane", L""), 1);
  std::vector<CString> list;
  layer_->GetWaveOutAudioDeviceNames(&list);
  EXPECT_EQ(Texts(list), std::vector<std::wstring>{L"Speakers"});
  // Emptied before each query, so that every expectation sees the names from its own call only.
  list.clear();
  layer_->GetWaveInAudioDeviceNames(&list);
  EXPECT_EQ(Texts(list), std::vector<std::wstring>{L"Line In"});

  list.clear();
  int selection = -1;
  layer_->GetWaveInAudioDeviceInputs(L"Line In", &list, &selection);
  EXPECT_EQ(Texts(list), std::vector<std::wstring>{L"Line Volume"});  // the device's own control only
  EXPECT_EQ(selection, 0);
  list.clear();
  layer_->GetWaveOutAudioDeviceInputs(L"Speakers", &list);
  EXPECT_EQ(Texts(list), (std::vector<std::wstring>{L"Master Volume", L"Wave", L"Line In"}));

  // A line is looked up within its own device: Line Volume exists under Line In, yet asking
  // Speakers for it answers 0. An unknown device and an unknown line fail in the same way.
  const struct {
    bool waveOut;
    const wchar_t* device;
    const wchar_t* line;
    int result;
  } rows[] = {{false, L"Line In", L"Line Volume", 1}, {false, L"Line In", L"Nothing", 0},
              {false, L"Nowhere", L"Line Volume", 0}, {true, L"Speakers", L"Wave", 1},
              {true, L"Speakers", L"Line Volume", 0}};
  for (const auto& r : rows) {
    // Reset for every row, because a failed query must leave it at -1 and a successful one must
    // write 0 or more.
    int volume = -1;
    const int result = r.waveOut ? layer_->GetWaveOutAudioDeviceVolume(r.device, r.line, &volume)
                                 : layer_->GetWaveInAudioDeviceVolume(r.device, r.line, &volume);
    EXPECT_EQ(result, r.result) << r.line;
    if (r.result)
      EXPECT_GE(volume, 0) << r.line;
    else
      EXPECT_EQ(volume, -1) << r.line;
  }

  WCHAR name[128] = {};
  // The first argument picks the direction: 1 answers the default output device, 0 the default
  // input device.
  EXPECT_EQ(layer_->GetAudioDefaultDeviceName(1, name), 1);
  EXPECT_STREQ(name, L"Speakers");
  EXPECT_EQ(layer_->GetAudioDefaultDeviceName(0, name), 1);
  EXPECT_STREQ(name, L"Line In");
}

}  // namespace
}  // namespace ZANTITV::CONTROL
