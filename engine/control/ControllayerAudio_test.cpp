// ControllayerAudio_test.cpp: the layer's audio endpoint operations on the simulated audio
// system: the program's volume steps, the device and line lists and their volumes.
#include "engine/control/Controllayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/control/testing/RecordingDevice.h"
#include "engine/control/testing/StubState.h"
#include "platform/base/testing/TempDir.h"
#include "platform/com/CoInit.h"
#include "platform/coreaudio/SimulatedBackend.h"

namespace ZANTITV::CONTROL {
namespace {

using zplatform::coreaudio::SimulatedBackend;

// Speakers with a master and a wave volume and the program's session; a line-in capture device
// with a line volume and a boost.
const char* kMachine = R"(
endpoint render spk default Speakers
part 1 Speaker Jack
connector 1 out
part 2 Master
volume 2 -96 0 1 -20 -20
part 4 Wave
volume 4 -96 0 1 0 0
link 4 2
link 2 1
session 0.95 0
endpoint capture mic default Line In
part 1 Line In Jack
connector 1 in
part 2 Line Volume
volume 2 -34.5 12 1.5 0 0
part 3 Boost
volume 3 0 30 10
link 1 2
link 2 3
)";

// Only a capture device: no default wave-out device for the program's volume.
const char* kNoSpeakers = R"(
endpoint capture mic default Line In
part 1 Line In Jack
connector 1 in
)";

// A state that keeps the capture volume it was handed.
class VolumeState : public zanti::control::testing::StubState {
 public:
  void SetCaptureVolume(int percent) override { handed.push_back(percent); }
  std::vector<int> handed;
};

class LayerAudio : public ::testing::Test {
 protected:
  void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  void TearDown() override {
    layer_.reset();
    zplatform::coreaudio::UseBackend(nullptr);
    CoUninitialize();
  }
  void Use(const char* machine) {
    std::string error;
    sim_ = SimulatedBackend::FromText(machine, &error);
    ASSERT_TRUE(sim_) << error;
    zplatform::coreaudio::UseBackend(sim_);
    layer_ = std::make_unique<Controllayer>(CString(folder_.path().wstring().c_str()));
  }
  void SetProgramVolume(float level) {
    ASSERT_TRUE(sim_->SetSessionElsewhere(L"spk", {level, false}));
    sim_->Settle();
  }
  static std::vector<std::wstring> Texts(const std::vector<CString>& list) {
    std::vector<std::wstring> out;
    for (const CString& s : list) out.emplace_back(static_cast<LPCWSTR>(s));
    return out;
  }

  zplatform::base::testing::TempDir folder_{"layer"};
  std::shared_ptr<SimulatedBackend> sim_;
  std::unique_ptr<Controllayer> layer_;
};

TEST_F(LayerAudio, VolumeStepsStayWithinTheScaleAndReachEveryDevicesState) {
  Use(kMachine);
  ASSERT_EQ(layer_->CreadSoundControl(nullptr, 1572, L"ZantiQuorvane", L""), 1);
  auto device = std::make_unique<zanti::control::testing::RecordingDevice>();
  auto state = std::make_unique<VolumeState>();
  VolumeState* handed = state.get();
  device->UseState(std::move(state));
  layer_->AddDeviceForTesting(std::move(device));
  layer_->AddDeviceForTesting(std::make_unique<zanti::control::testing::RecordingDevice>());  // no state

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
    EXPECT_EQ(handed->handed, std::vector<int>{r.volume}) << r.start << " " << r.delta;
  }
}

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
  Use(kMachine);
  std::vector<CString> list;
  layer_->GetWaveInAudioDeviceNames(&list);
  layer_->GetWaveOutAudioDeviceNames(&list);
  int selection = -1;
  layer_->GetWaveInAudioDeviceInputs(L"Line In", &list, &selection);
  layer_->GetWaveOutAudioDeviceInputs(L"Speakers", &list);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(selection, 0);
  int volume = -1;
  EXPECT_EQ(layer_->GetWaveInAudioDeviceVolume(L"Line In", L"Line Volume", &volume), 0);
  EXPECT_EQ(volume, -1);
  WCHAR name[128] = L"kept";
  EXPECT_EQ(layer_->GetAudioDefaultDeviceName(1, name), 0);
  EXPECT_STREQ(name, L"kept");
}

TEST_F(LayerAudio, DevicesLinesAndTheirVolumesByName) {
  Use(kMachine);
  ASSERT_EQ(layer_->CreadSoundControl(nullptr, 1572, L"ZantiQuorvane", L""), 1);
  std::vector<CString> list;
  layer_->GetWaveOutAudioDeviceNames(&list);
  EXPECT_EQ(Texts(list), std::vector<std::wstring>{L"Speakers"});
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
  EXPECT_EQ(Texts(list), std::vector<std::wstring>{L"Wave"});  // the path's one source control

  const struct {
    bool waveOut;
    const wchar_t* device;
    const wchar_t* line;
    int result;
  } rows[] = {{false, L"Line In", L"Boost", 1},   {false, L"Line In", L"Nothing", 0},
              {false, L"Nowhere", L"Boost", 0},   {true, L"Speakers", L"Wave", 1},
              {true, L"Speakers", L"Boost", 0}};
  for (const auto& r : rows) {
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
  EXPECT_EQ(layer_->GetAudioDefaultDeviceName(1, name), 1);
  EXPECT_STREQ(name, L"Speakers");
  EXPECT_EQ(layer_->GetAudioDefaultDeviceName(0, name), 1);
  EXPECT_STREQ(name, L"Line In");
}

}  // namespace
}  // namespace ZANTITV::CONTROL
