// ControllayerDirect_test.cpp: the layer's direct operations: every table row (index test,
// entry line, target reached with its arguments in order, answer passed back), the 3D settings
// and their hand-over, the engine interface, the main mute, and suspend and resume on the
// simulated engine.
#include "engine/control/ControllayerDirect.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/control/Controllayer.h"
#include "engine/control/testing/EntryLines.h"
#include "engine/control/testing/RecordingDevice.h"
#include "engine/control/testing/SimulatedAudioLayer.h"
#include "engine/control/testing/StubState.h"
#include "engine/control/testing/TableRows.h"
#include "engine/device/DeviceClasses.h"
#include "engine/device/testing/CardAir.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/testing/Harness.h"
#include "platform/base/testing/TempDir.h"
#include "platform/coreaudio/SimulatedBackend.h"

namespace ZANTITV::CONTROL {
namespace {

using zanti::control::testing::EntryLines;
using zanti::control::testing::RecordedCall;
using zanti::control::testing::RecordingDevice;
using zanti::control::testing::StubState;
using zanti::control::testing::TableRow;

// The recording device with the direct table's device operations too.
class DirectDevice : public RecordingDevice {
 public:
  // Only the F slot gets the recording macro. The state rows and expression rows add nothing to
  // this class, so a call that lands in its list came through a device row.
  ZANTI_DIRECT_OPERATIONS(ZC_RECORD_F, ZC_RECORD_NONE, ZC_RECORD_NONE)
};

// A state that records the direct table's state operations and the interface requests, and
// shows the 3D settings it was handed.
class DirectState : public StubState {
 public:
  std::vector<RecordedCall> calls;
  // The mirror of DirectDevice: here the S slot records and the other two add nothing.
  ZANTI_DIRECT_OPERATIONS(ZC_RECORD_NONE, ZC_RECORD_F, ZC_RECORD_NONE)

  HRESULT GetGraphInterface(REFIID iid, void** out) override {
    // Stores the addresses of both arguments and not their contents, so a test can prove that the
    // caller's own id and out pointer came through.
    calls.push_back({"GetGraphInterface", {reinterpret_cast<uintptr_t>(&iid), reinterpret_cast<uintptr_t>(out)}});
    // The object is handed out whatever lookup says, even with S_FALSE or an error code. That lets
    // a test check that a reference arriving with a refused result is still released. As usual in
    // COM, the receiver owns the reference added here.
    if (out && power) {
      power->AddRef();
      *out = static_cast<IDevicePowerSetting*>(power);
    }
    return lookup;
  }
  // In order: 3D mode, input format, output mode and 2D-to-3D value. Tests rely on these
  // positions, for example index 3 for Set2dTo3d.
  std::vector<int> Handed() const { return {m_3dModeFlag, m_3dInputFormat, m_3dOutputMode, m_2dTo3d}; }
  void SetActive(int active) { m_StereoActive = active; }

  HRESULT lookup = E_NOINTERFACE;
  IDevicePowerSetting* power = nullptr;  // borrowed; handed out by every lookup when set
};

// A power setting that answers fixed results and counts its references.
class FakePower : public IDevicePowerSetting {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  // The count starts at 0 and nothing is deleted when it returns there, since the object lives on
  // the test's stack. A caller that balances its references leaves 0 behind.
  ULONG AddRef() override { return static_cast<ULONG>(++references); }
  ULONG Release() override { return static_cast<ULONG>(--references); }
  HRESULT Resume() override {
    // Resume is noted as 3 and Suspend as 4, so a test can tell which of the two ran.
    methods.push_back(3);
    return result;
  }
  HRESULT Suspend() override {
    methods.push_back(4);
    return result;
  }
  int references = 0;
  HRESULT result = S_OK;
  std::vector<int> methods;
};

// Expands the same table that declares and defines the operations, so a row added there is walked
// by these tests without further work. The list is built on first use and shared by all of them.
const std::vector<TableRow>& Rows() {
  static const std::vector<TableRow> rows = {ZANTI_DIRECT_OPERATIONS(ZT_F, ZT_S, ZT_C)};
  return rows;
}

// Entry lines that carry arguments, as the generic arguments (1, 2, ...) make them.
const std::map<std::string, std::wstring> kEntryWithArguments = {
    {"SetTimeshiftMode", L"[ENTRY]SetTimeshiftMode eTimeshiftMode=1"},
    {"SetVideoRender", L"[ENTRY]SetVideoRender eVideoRender=1"},
    {"SetAudioRender", L"[ENTRY]SetAudioRender lAudioRenderMode=1"},
    {"SetVideoDecoder", L"[ENTRY]SetVideoDecoder pszName="},
    {"SetAudioDecoder", L"[ENTRY]SetAudioDecoder pszName="},
    {"SetOSDMode", L"[ENTRY]SetOSDMode eOsdMode=1"},
    {"InitZonview", L"[ENTRY]InitZonview lCount=1"},
    {"SetZonviewVideoRect",
     L"[ENTRY]SetZonviewVideoRect rcVideo.left=33686018, rcVideo.top=33686018, rcVideo.right=33686018, "
     L"rcVideo.bottom=33686018"},
    {"SetZonviewMute", L"[ENTRY]SetZonviewMute lIndex=1, bMute=2"},
};

class LayerDirect : public zanti::control::testing::LayerWithDevice<DirectDevice> {
 protected:
  // The device takes ownership; the pointer returned is borrowed and is good only while the device
  // keeps this state. Tests that need a device without a state simply leave this call out.
  DirectState* UseState() {
    auto state = std::make_unique<DirectState>();
    DirectState* kept = state.get();
    device_->UseState(std::move(state));
    return kept;
  }
};

TEST_F(LayerDirect, EveryRowRefusesAnIndexOutsideTheListAfterItsEntryLine) {
  DirectState* state = UseState();
  for (const TableRow& row : Rows()) {
    // The list holds one device, so 1 is the first index past its end and -1 the last before it.
    // The two extremes would expose a test that goes wrong on overflow.
    for (int index : {-1, 1, INT_MIN, INT_MAX}) {
      log_.Clear();
      device_->calls.clear();
      state->calls.clear();
      EXPECT_EQ(row.call(layer_, index), 0u) << row.name << " " << index;
      EXPECT_TRUE(device_->calls.empty()) << row.name << " " << index;
      EXPECT_TRUE(state->calls.empty()) << row.name << " " << index;
      // The refusal must come after the entry line: exactly one line is expected even though
      // nothing was called.
      EXPECT_EQ(EntryLines(log_, row.entry).size(), 1u) << row.name << " " << index;
    }
  }
}

TEST_F(LayerDirect, ForwardRowsReachTheirTargetWithEveryArgumentInOrderAndPassTheAnswerBack) {
  DirectState* state = UseState();
  for (const TableRow& row : Rows()) {
    // Expression rows have no single target to compare with, so they get tests of their own below.
    if (row.kind == 'C') continue;
    EXPECT_EQ(row.target, row.name);
    device_->calls.clear();
    state->calls.clear();
    EXPECT_EQ(row.call(layer_, 0), row.answer) << row.name;
    const std::vector<RecordedCall>& calls = row.kind == 'F' ? device_->calls : state->calls;
    // The other recorder has to stay empty, which catches a row placed under the wrong kind, such
    // as a state operation sent to the device.
    EXPECT_TRUE((row.kind == 'F' ? state->calls : device_->calls).empty()) << row.name;
    ASSERT_EQ(calls.size(), 1u) << row.name;
    EXPECT_EQ(calls[0].name, row.target) << row.name;
    // Compares the whole list, so swapped, dropped or repeated arguments all fail.
    EXPECT_EQ(calls[0].arguments, row.arguments) << row.name;
  }
}

// UseState is not called, so the device exists but has no state. The rows must answer zero and
// must not fall back on the device.
TEST_F(LayerDirect, StateRowsAnswerZeroWithoutAState) {
  for (const TableRow& row : Rows()) {
    if (row.kind != 'S') continue;
    device_->calls.clear();
    EXPECT_EQ(row.call(layer_, 0), 0u) << row.name;
    EXPECT_TRUE(device_->calls.empty()) << row.name;
  }
}

TEST_F(LayerDirect, EntryLinesNameTheOperationAndOnlyTheArgumentsTheyShow) {
  for (const TableRow& row : Rows()) {
    log_.Clear();
    // The refused index is enough here, because the line with its arguments is written before the
    // index is tested, and no target gets involved.
    row.call(layer_, -1);
    // A row missing from the map must log its bare entry text, so giving a row a new logged
    // argument means adding it to the map as well.
    const auto with = kEntryWithArguments.find(row.name);
    const std::wstring expected = with == kEntryWithArguments.end() ? row.entry : with->second;
    EXPECT_EQ(EntryLines(log_, row.entry), std::vector<std::wstring>{expected}) << row.name;
  }
}

TEST_F(LayerDirect, DecoderNamesAppearInTheirEntryLinesAndANullNameLogsEmpty) {
  log_.Clear();
  // 7 is the recording device's own answer, passed back unchanged.
  EXPECT_EQ(layer_.SetVideoDecoder(0, L"Sim Video Decoder"), 7);
  // The null is replaced by an empty text only for the log line, where formatting it as a string
  // would be undefined.
  EXPECT_EQ(layer_.SetAudioDecoder(0, nullptr), 7);
  EXPECT_EQ(EntryLines(log_, L"[ENTRY]SetVideoDecoder"),
            std::vector<std::wstring>{L"[ENTRY]SetVideoDecoder pszName=Sim Video Decoder"});
  EXPECT_EQ(EntryLines(log_, L"[ENTRY]SetAudioDecoder"), std::vector<std::wstring>{L"[ENTRY]SetAudioDecoder pszName="});
}

// --- the state queries written as expressions ---

TEST_F(LayerDirect, PresenterFlagAnd2dTo3dValueUseTheCurrentState) {
  // Without a state both queries answer 0 and the setter has no effect; the same calls are
  // repeated below once a state is there.
  EXPECT_EQ(layer_.Is3dPresenterEnable(0), 0);
  EXPECT_EQ(layer_.Is3dSupport(0), 0);
  layer_.Set2dTo3d(0, 4);  // nothing to store it in
  DirectState* state = UseState();
  EXPECT_EQ(layer_.Is3dPresenterEnable(0), 0);
  state->SetActive(1);
  EXPECT_EQ(layer_.Is3dPresenterEnable(0), 1);
  EXPECT_EQ(layer_.Is3dSupport(0), 0) << "only a preview has the presenter's support test";
  layer_.Set2dTo3d(0, 4);
  EXPECT_EQ(state->Handed()[3], 4);
}

// These are expression rows, which the forwarding test leaves out, so they are called here one by
// one.
TEST_F(LayerDirect, LatencyTimerRowsReachTheDevice) {
  // The test device has no hardware interface: the device answers 0 and leaves the value.
  LONG value = -1;
  EXPECT_EQ(layer_.IsSupportLatencyTimer(0), 0);
  EXPECT_EQ(layer_.GetLatencyTimer(0, &value), 0);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(layer_.SetLatencyTimer(0, 3), 0);
}

// --- the 3D settings ---

TEST_F(LayerDirect, ThreeDSettersChangeNothingInTheStateUntilSet3dParamHandsThemOver) {
  DirectState* state = UseState();
  // The starting values are taken from the state itself, so the test does not depend on its
  // defaults.
  const std::vector<int> initial = state->Handed();
  layer_.Set3DMode(1);
  layer_.Set3DInputFormat(5);
  layer_.Set3DOutputMode(8);
  layer_.Set3DVideoMode(9, 3, 1, 2, 4);
  EXPECT_EQ(state->Handed(), initial);
  // A refused index must not hand anything over, which the unchanged list confirms.
  EXPECT_EQ(layer_.Set3dParam(1, 1, 5, 8), 0) << "index test";
  EXPECT_EQ(state->Handed(), initial);
  // The answer is 0 because this state is no preview, yet the next expectation shows that the
  // settings were handed over all the same.
  EXPECT_EQ(layer_.Set3dParam(0, 1, 5, 8), 0) << "no preview";
  // The 9 and 3 given to Set3DVideoMode do not appear: output mode 8 and input format 5 come from
  // their own setters. The last 0 is the 2D-to-3D value, which nothing set.
  EXPECT_EQ(state->Handed(), (std::vector<int>{1, 5, 8, 0}));
}

// A state that keeps the 3D settings and main mute of its build.
class HandedState : public StubState {
 public:
  // Copies the settings at the moment of the build, so they must already have been handed over
  // when the layer calls this. The mute goes last, where the main mute test reads it with back().
  BOOL CreateStateMode(AudioCtrlContext*, BOOL mainMute, int) override {
    built = {m_3dModeFlag,   m_3dInputFormat, m_3dOutputMode, m_VideoMode[0], m_VideoMode[1],
             m_VideoMode[2], m_VideoMode[3],  m_VideoMode[4], mainMute};
    return 1;
  }
  std::vector<int> built;
};

TEST_F(LayerDirect, TheNextBuildReceivesTheStoredThreeDSettings) {
  auto made = std::make_unique<HandedState>();
  // Taken before the move, because the device owns the state afterwards.
  HandedState* state = made.get();
  device_->UseState(std::move(made));
  layer_.Set3DMode(1);
  layer_.Set3DInputFormat(5);
  layer_.Set3DOutputMode(8);
  layer_.Set3DVideoMode(9, 3, 1, 2, 4);
  EXPECT_EQ(layer_.CreateStateMode(0), 1);
  // 1, 5 and 8 come from the three single setters, 9, 3, 1, 2, 4 from Set3DVideoMode in its
  // argument order, and the closing 0 is the main mute.
  EXPECT_EQ(state->built, (std::vector<int>{1, 5, 8, 9, 3, 1, 2, 4, 0}));
}

// --- the engine interface and the power setting ---

TEST_F(LayerDirect, GetInterfacePassesTheIdAndOutArgumentAndAnswersFailWithoutAState) {
  // Pointing the variable at itself gives a value that is neither null nor likely by chance, so
  // the later comparison proves that the failed calls did not write to it.
  void* out = &out;
  EXPECT_EQ(layer_.GetInterface(0, IID_IDevicePowerSetting, &out), E_FAIL);
  EXPECT_EQ(layer_.GetInterface(-1, IID_IDevicePowerSetting, &out), E_FAIL);
  EXPECT_EQ(out, &out);
  DirectState* state = UseState();
  // S_FALSE differs from both S_OK and E_FAIL, so seeing it again shows that the state's result is
  // passed back as it is and not reduced to success or failure.
  state->lookup = S_FALSE;
  EXPECT_EQ(layer_.GetInterface(0, IID_IDevicePowerSetting, &out), S_FALSE);
  ASSERT_EQ(state->calls.size(), 1u);
  EXPECT_EQ(state->calls[0].arguments, (std::vector<uintptr_t>{reinterpret_cast<uintptr_t>(&IID_IDevicePowerSetting),
                                                               reinterpret_cast<uintptr_t>(&out)}));
}

TEST_F(LayerDirect, SuspendAndResumeNeedAnExactLookupAndAnswerTheMethodsSuccess) {
  EXPECT_EQ(layer_.SuspendDevice(0), 0) << "no state";
  EXPECT_EQ(layer_.ResumeDevice(0), 0) << "no state";
  DirectState* state = UseState();
  FakePower power;
  state->power = &power;
  // The two results are judged differently. A method answering S_FALSE still counts as success,
  // while a lookup answering S_FALSE is refused although it handed out an object.
  const struct {
    HRESULT lookup;
    HRESULT method;
    BOOL result;
  } rows[] = {{S_OK, S_OK, 1}, {S_OK, S_FALSE, 1}, {S_OK, E_FAIL, 0}, {S_FALSE, S_OK, 0}, {E_NOINTERFACE, S_OK, 0}};
  for (const auto& r : rows) {
    state->lookup = r.lookup;
    power.result = r.method;
    for (bool resume : {true, false}) {
      power.methods.clear();
      EXPECT_EQ(resume ? layer_.ResumeDevice(0) : layer_.SuspendDevice(0), r.result) << r.lookup << " " << r.method;
      // Holds for the refused lookups too: the object that came with S_FALSE or E_NOINTERFACE has
      // to be released without being used.
      EXPECT_EQ(power.references, 0) << "released: " << r.lookup << " " << r.method;
      // With any lookup result but S_OK neither method may run, so the list must be empty.
      EXPECT_EQ(power.methods, r.lookup == S_OK ? std::vector<int>{resume ? 3 : 4} : std::vector<int>{});
    }
  }
  EXPECT_EQ(layer_.SuspendDevice(1), 0) << "index test";
  // Suspend was called once without a state, five times in the rows and once with a bad index,
  // which makes 7. Resume had no bad-index call, so 6.
  EXPECT_EQ(log_.Containing(L"[ENTRY]SuspendDevice").size(), 7u);
  EXPECT_EQ(log_.Containing(L"[ENTRY]ResumeDevice").size(), 6u);
}

TEST_F(LayerDirect, SuspendResumeAndThePresenterOnTheSimulatedEngine) {
  zoutside::engine::testing::Harness h(zanti::device::testing::OneEntryAir(R"("dvbt")"));
  {
    // The inner block destroys the layer and its devices before the harness counts leaks at the
    // end.
    Controllayer layer(CString(folder_.path().wstring().c_str()));
    layer.AddDevice(zanti::device::testing::Ready(zanti::device::testing::Make<DEVICE::DigitalTV>()));
    EXPECT_EQ(layer.SuspendDevice(0), 0) << "the blank state's graph gives no power setting";
    EXPECT_EQ(layer.ResumeDevice(0), 0);
    // The order matters: choose the preview state, build it, then start action 2. The power
    // setting answers only after this; on the blank state both calls gave 0 above.
    ASSERT_EQ(layer.ChangeState2(0, DEVICE::STATE_PREVIEW), 1);
    ASSERT_EQ(layer.CreateStateMode(0), 1);
    ASSERT_EQ(layer.ChangeAction2(0, 2), 1);
    const struct {
      bool resume;
      BOOL result;
    } steps[] = {{true, 0}, {false, 1}, {false, 0}, {true, 1}, {true, 0}};
    // The steps build on each other, since the engine refuses a change to the condition it is
    // already in: resuming a running graph gives 0, the first suspend 1 and the second 0, and
    // likewise for resume.
    for (const auto& s : steps) EXPECT_EQ(s.resume ? layer.ResumeDevice(0) : layer.SuspendDevice(0), s.result);

    // The preview's presenter: switched on without the apply flag, then set up and recorded.
    EXPECT_EQ(layer.Is3dPresenterEnable(0), 0);
    EXPECT_EQ(layer.Set3dParam(0, 0, 2, 64), 0);
    EXPECT_EQ(layer.Set3dParam(0, 1, 5, 8), 1);
    EXPECT_EQ(layer.Is3dPresenterEnable(0), 1);
    const std::vector<std::string> sent =
        zanti::device::testing::Lines(h, {"IStereoPresenter2.5", "IStereoPresenter2.7"});
    // Only the call with the apply flag shows up here, so the one before it sent neither setting.
    // The input format 5 arrives unchanged, while output mode 8 reaches the presenter as 9.
    EXPECT_EQ(sent, (std::vector<std::string>{"IStereoPresenter2.5 SetInputFormat(5) = S_OK",
                                              "IStereoPresenter2.7 SetOutputMode(9) = S_OK"}));
  }
  h.ExpectNoLeaks();
}

// --- the main mute ---

using LayerMainMute = zanti::control::testing::SimulatedAudioLayer;

TEST_F(LayerMainMute, FollowsTheDefaultOutputAndReachesTheNextBuild) {
  Use(zplatform::coreaudio::SimulatedBackend::BuiltInDescription());
  // -1 is neither mute value, so it shows whether a call wrote anything.
  BOOL mute = -1;
  EXPECT_EQ(layer_->GetMainMute(&mute), 0) << "no audio context yet";
  EXPECT_EQ(mute, -1);
  EXPECT_EQ(layer_->SetMainMute(1), 0);
  ASSERT_EQ(layer_->CreadSoundControl(nullptr, 1572, L"ZantiQuorvane", L""), 1);
  // With an output present, this 0 can only come from the null pointer.
  EXPECT_EQ(layer_->GetMainMute(nullptr), 0);

  auto device = std::make_unique<RecordingDevice>();
  auto made = std::make_unique<HandedState>();
  HandedState* state = made.get();
  device->UseState(std::move(made));
  layer_->AddDevice(std::move(device));
  // Muting comes first and unmuting second, so the 0 in the second round has to be a real change
  // and not a value left from the start.
  for (BOOL value : {1, 0}) {
    EXPECT_EQ(layer_->SetMainMute(value), 1) << value;
    // Lets the simulated audio system finish the change before it is read back.
    sim_->Settle();
    EXPECT_EQ(layer_->GetMainMute(&mute), 1) << value;
    EXPECT_EQ(mute, value);
    EXPECT_EQ(layer_->CreateStateMode(0), 1);
    // The build gets the mute as the endpoint has it now, so each round needs its own
    // CreateStateMode.
    EXPECT_EQ(state->built.back(), value);
  }
}

// The context opens even without speakers, so both zeros come from the missing output and not from
// a missing context.
TEST_F(LayerMainMute, WithoutADefaultOutputBothAnswerZero) {
  Use(zanti::control::testing::kNoSpeakers);
  ASSERT_EQ(layer_->CreadSoundControl(nullptr, 1572, L"ZantiQuorvane", L""), 1);
  BOOL mute = -1;
  EXPECT_EQ(layer_->GetMainMute(&mute), 0);
  EXPECT_EQ(mute, -1);
  EXPECT_EQ(layer_->SetMainMute(1), 0);
}

}  // namespace
}  // namespace ZANTITV::CONTROL
