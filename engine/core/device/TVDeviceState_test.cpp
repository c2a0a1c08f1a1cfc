// TVDeviceState_test.cpp: the loopback and capture lines a state opens through the audio
// endpoint library and puts back when it ends, on the simulated audio system.
#include "engine/core/device/TVDeviceState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/com/CoInit.h"
#include "platform/coreaudio/AudioBackend.h"
#include "platform/coreaudio/SimulatedBackend.h"

namespace ZANTITV::DEVICE {
namespace {

using zplatform::coreaudio::SimulatedBackend;

// A speaker path with a "Line" source (volume, and mute upstream of it) under a master volume.
std::string Speakers(const char* id, const char* flags) {
  return std::string("endpoint render ") + id + " " + flags + R"( Speakers
part 1 Speaker Jack
connector 1 out
part 2 Master
volume 2 -96 0 1 0 0
part 3 Sum
part 4 Line
volume 4 -96 0 1 0 0
part 5 Line Mute
mute 5 0
part 6 Wave
volume 6 -96 0 1 0 0
link 5 4
link 4 3
link 6 3
link 3 2
link 2 1
)";
}

// Two devices named Speakers, and the line input's path with a "Line Volume" part.
const std::string kMachine = Speakers("spk", "default") + Speakers("spk2", "-") + R"(
endpoint capture mic default Line In
part 1 Line In Jack
connector 1 in
part 2 Line Volume
volume 2 -34.5 12 1.5 0 0
mute 2 0
part 3 Recording Multiplexer
selector 3
link 1 2
link 2 3
)";

// The shared behaviour alone, without a graph.
class LineState : public TVDeviceState {
 public:
  LineState() : TVDeviceState(STATE_PREVIEW) {}
  LPCWSTR GetClassName() const override { return L"LineState"; }
  BOOL CreateStateMode(AudioCtrlContext*, BOOL, int) override { return 0; }
  BOOL ChangeAction(int) override { return 0; }
  HRESULT GetGraphInterface(REFIID, void**) override { return E_FAIL; }
  void Enable2dTo3d(BOOL) override {}
  BOOL Is2dTo3dEnabled() override { return 0; }
};

class CaptureLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::string error;
    sim_ = SimulatedBackend::FromText(kMachine, &error);
    ASSERT_TRUE(sim_) << error;
    zplatform::coreaudio::UseBackend(sim_);
    ctx_ = InitAudioCtrl();
    ASSERT_NE(ctx_, nullptr);
  }
  void TearDown() override {
    FreeAudioCtrl(ctx_);
    zplatform::coreaudio::UseBackend(nullptr);
    CoUninitialize();
  }
  // The named line of the wave-out (or wave-in) device at index.
  AudioLineControl* Line(bool waveOut, int device, const wchar_t* name) {
    AudioEndpoint* d = waveOut ? OpenAudioWaveOutDevice(ctx_, device, nullptr, nullptr) : OpenAudioWaveInDevice(ctx_, device);
    for (int i = 0; d && i < GetMixorelNum(d); ++i)
      if (std::wstring(GetMixorelName(d, i)) == name) return OpenMixorel(d, i, nullptr, 0);
    ADD_FAILURE() << "no line";
    return nullptr;
  }
  static CommParams Params() {
    CommParams p;
    p.m_LoopbackPlayDevice = L"Speakers";
    p.m_LoopbackPlayInput = L"Line";
    p.m_RecordDevice = L"Line In";
    p.m_RecordInput = L"Line Volume";
    p.m_RecordVolume = 40;
    return p;
  }
  BOOL MuteOf(AudioLineControl* line) {
    BOOL mute = -1;
    EXPECT_TRUE(GetAudioCtrlMute(line, &mute));
    return mute;
  }
  int VolumeOf(AudioLineControl* line) {
    int percent = -1;
    EXPECT_TRUE(GetAudioCtrlVolume(line, &percent));
    return percent;
  }

  std::shared_ptr<SimulatedBackend> sim_;
  AudioCtrlContext* ctx_ = nullptr;
};

TEST_F(CaptureLinesTest, OpenedLinesAreSetAndPutBackWhenTheStateEnds) {
  AudioLineControl* out = Line(true, 0, L"Line");
  AudioLineControl* second = Line(true, 1, L"Line");
  AudioLineControl* in = Line(false, 0, L"Line Volume");
  ASSERT_TRUE(SetAudioCtrlVolume(in, 75));
  const int before = VolumeOf(in);
  {
    LineState state;
    state.SetCommParams(Params());
    state.OpenCaptureAudio(ctx_, 1, /*unmute*/ 0);
    EXPECT_EQ(MuteOf(out), 1);
    EXPECT_EQ(MuteOf(second), 0) << "only the first device of the name is used";
    EXPECT_EQ(VolumeOf(in), 40);
    BOOL mute = -1;
    EXPECT_EQ(state.GetMute(&mute), 1);
    EXPECT_EQ(mute, 1);
    EXPECT_EQ(state.SetMute(0), 1);
    EXPECT_EQ(MuteOf(out), 0);
    state.SetCaptureVolume(30);
    EXPECT_EQ(VolumeOf(out), 30);
  }
  EXPECT_EQ(MuteOf(out), 0);
  EXPECT_EQ(VolumeOf(in), before);
}

TEST_F(CaptureLinesTest, AbsentNamesOpenNothingAndChangeNothing) {
  AudioLineControl* in = Line(false, 0, L"Line Volume");
  ASSERT_TRUE(SetAudioCtrlVolume(in, 75));
  const int before = VolumeOf(in);
  {
    LineState state;
    CommParams p = Params();
    p.m_LoopbackPlayDevice = L"speakers";  // names compare exactly
    p.m_RecordInput = L"Line";
    state.SetCommParams(p);
    state.OpenCaptureAudio(ctx_, 1, 1);
    EXPECT_EQ(state.GetMute(nullptr), 0);  // no line and no graph
  }
  EXPECT_EQ(VolumeOf(in), before);
  LineState none;
  none.OpenCaptureAudio(nullptr, 1, 1);  // no context: nothing
}

TEST_F(CaptureLinesTest, WithDeviceAudioTheMuteGoesToTheGraphEvenWithALineOpen) {
  AudioLineControl* out = Line(true, 0, L"Line");
  LineState state;
  state.SetCommParams(Params());
  state.OpenCaptureAudio(ctx_, 0, 1);
  EXPECT_EQ(MuteOf(out), 0);
  CommParams p = Params();
  p.m_DeviceAudio = 1;
  state.SetCommParams(p);
  EXPECT_EQ(state.SetMute(1), 0);  // this state has no graph
  EXPECT_EQ(MuteOf(out), 0);
}

}  // namespace
}  // namespace ZANTITV::DEVICE
