// ControllayerDirect_test.cpp: the layer's direct operations: every table row (index test,
// entry line, target reached with its arguments in order, answer passed back), the 3D settings
// and their hand-over, the engine interface, the main mute, and suspend and resume on the
// simulated engine.
#include "engine/control/ControllayerDirect.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/control/Controllayer.h"
#include "engine/control/testing/EntryLines.h"
#include "engine/control/testing/RecordingDevice.h"
#include "engine/control/testing/StubState.h"
#include "engine/device/DeviceClasses.h"
#include "engine/device/testing/CardAir.h"
#include "engine/device/testing/LogCapture.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/testing/Harness.h"
#include "platform/base/testing/TempDir.h"
#include "platform/com/CoInit.h"
#include "platform/coreaudio/SimulatedBackend.h"

namespace ZANTITV::CONTROL {
namespace {

using zanti::control::testing::Answer;
using zanti::control::testing::EntryLines;
using zanti::control::testing::ArgumentAt;
using zanti::control::testing::FingerprintAs;
using zanti::control::testing::RecordedCall;
using zanti::control::testing::RecordingDevice;
using zanti::control::testing::StubState;
using zanti::device::testing::LogCapture;

enum Position { a1 = 1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14 };

// Records passed by value (a rectangle, a service record) are filled with their position's
// byte and compared by their bytes; every other argument as the layer table's tests do.
template <typename T>
constexpr bool kByValueRecord = std::is_class_v<T> && !std::is_reference_v<T>;

template <typename T>
T DirectArgument(int position) {
  if constexpr (kByValueRecord<T>) {
    T value{};
    std::memset(static_cast<void*>(&value), position, sizeof value);
    return value;
  } else {
    return ArgumentAt<T>(position);
  }
}

template <typename T>
uintptr_t DirectPrint(const std::remove_reference_t<T>& value) {
  if constexpr (kByValueRecord<T>) {
    uintptr_t hash = 1469598103934665603u;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (size_t i = 0; i < sizeof(T); ++i) hash = (hash ^ bytes[i]) * 1099511628211u;
    return hash;
  } else {
    return FingerprintAs<T>(value);
  }
}

template <typename R>
uintptr_t AnswerPrint() {
  if constexpr (std::is_void_v<R>)
    return 0;
  else
    return zanti::control::testing::Fingerprint(Answer<R>());
}

template <typename R, typename Call>
uintptr_t ResultOf(Call call) {
  if constexpr (std::is_void_v<R>) {
    call();
    return 0;
  } else {
    return zanti::control::testing::Fingerprint(call());
  }
}

#define ZD_PARAMS_(...) ZC_EACH(ZC_PARAM_, ZC_COMMA, __VA_ARGS__)
#define ZD_RECORD_ARG_(t, a) DirectPrint<t>(a)
#define ZD_RECORD_ARGS_(...) ZC_EACH(ZD_RECORD_ARG_, ZC_COMMA, __VA_ARGS__)
#define ZD_RECORD(R, Target, types)                                                   \
  R Target(ZD_PARAMS_ types) override {                                             \
    calls.push_back({#Target, std::vector<uintptr_t>{ZD_RECORD_ARGS_ types}});        \
    return Answer<R>();                                                              \
  }
#define ZD_RECORD_ROW(R, Name, Target, tag, types, log) ZD_RECORD(R, Target, types)
#define ZD_NONE(...)

// The recording device with the direct table's device operations too.
class DirectDevice : public RecordingDevice {
 public:
  ZANTI_DIRECT_OPERATIONS(ZD_RECORD_ROW, ZD_NONE, ZD_NONE)
};

// A state that records the direct table's state operations and the interface requests, and
// shows the 3D settings it was handed.
class DirectState : public StubState {
 public:
  std::vector<RecordedCall> calls;
  ZANTI_DIRECT_OPERATIONS(ZD_NONE, ZD_RECORD_ROW, ZD_NONE)

  HRESULT GetGraphInterface(REFIID iid, void** out) override {
    calls.push_back({"GetGraphInterface", {reinterpret_cast<uintptr_t>(&iid), reinterpret_cast<uintptr_t>(out)}});
    if (out && power) {
      power->AddRef();
      *out = static_cast<IDevicePowerSetting*>(power);
    }
    return lookup;
  }
  std::vector<int> Handed() const { return {m_3dModeFlag, m_3dInputFormat, m_3dOutputMode, m_2dTo3d}; }
  void SetActive(int active) { m_StereoActive = active; }

  HRESULT lookup = E_NOINTERFACE;
  IDevicePowerSetting* power = nullptr;  // borrowed; handed out by every lookup when set
};

#undef ZD_RECORD_ROW
#undef ZD_RECORD
#undef ZD_RECORD_ARG_
#undef ZD_RECORD_ARGS_
#undef ZD_PARAMS_

// A power setting that answers fixed results and counts its references.
class FakePower : public IDevicePowerSetting {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return static_cast<ULONG>(++references); }
  ULONG Release() override { return static_cast<ULONG>(--references); }
  HRESULT Resume() override {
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

struct Row {
  std::string name;
  std::string target;
  std::wstring entry;
  char kind;
  std::function<uintptr_t(Controllayer&, int)> call;
  std::vector<uintptr_t> arguments;
  uintptr_t answer;
};

#define ZT_ARG_(t, a) DirectArgument<t>(a)
#define ZT_PRINT_(t, a) DirectPrint<t>(DirectArgument<t>(a))
#define ZT_CALL_ARGS(...) __VA_OPT__(, ) ZC_EACH(ZT_ARG_, ZC_COMMA, __VA_ARGS__)
#define ZT_PRINTS(...) ZC_EACH(ZT_PRINT_, ZC_COMMA, __VA_ARGS__)
#define ZT_ROW(kind, R, Name, Target, tag, types)                                                 \
  Row{#Name,                                                                                      \
      Target,                                                                                     \
      L"[" #tag "]" #Name,                                                                        \
      kind,                                                                                       \
      [](Controllayer& layer, int index) {                                                        \
        return ResultOf<R>([&] { return layer.Name(index ZT_CALL_ARGS types); });                \
      },                                                                                          \
      {ZT_PRINTS types},                                                                          \
      AnswerPrint<R>()},
#define ZT_F(R, Name, Target, tag, types, log) ZT_ROW('F', R, Name, #Target, tag, types)
#define ZT_S(R, Name, Target, tag, types, log) ZT_ROW('S', R, Name, #Target, tag, types)
#define ZT_C(R, Name, tag, types, log, expr) ZT_ROW('C', R, Name, "", tag, types)

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {ZANTI_DIRECT_OPERATIONS(ZT_F, ZT_S, ZT_C)};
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

class LayerDirect : public ::testing::Test {
 protected:
  void SetUp() override {
    auto device = std::make_unique<DirectDevice>();
    device_ = device.get();
    layer_.AddDeviceForTesting(std::move(device));
  }
  DirectState* UseState() {
    auto state = std::make_unique<DirectState>();
    DirectState* kept = state.get();
    device_->UseState(std::move(state));
    return kept;
  }

  LogCapture log_;  // before the layer, which takes its logger when made
  zplatform::base::testing::TempDir folder_{"direct"};
  Controllayer layer_{CString(folder_.path().wstring().c_str())};
  DirectDevice* device_ = nullptr;
};

TEST_F(LayerDirect, EveryRowRefusesAnIndexOutsideTheListAfterItsEntryLine) {
  DirectState* state = UseState();
  for (const Row& row : Rows()) {
    for (int index : {-1, 1, INT_MIN, INT_MAX}) {
      log_.Clear();
      device_->calls.clear();
      state->calls.clear();
      EXPECT_EQ(row.call(layer_, index), 0u) << row.name << " " << index;
      EXPECT_TRUE(device_->calls.empty()) << row.name << " " << index;
      EXPECT_TRUE(state->calls.empty()) << row.name << " " << index;
      EXPECT_EQ(EntryLines(log_, row.entry).size(), 1u) << row.name << " " << index;
    }
  }
}

TEST_F(LayerDirect, ForwardRowsReachTheirTargetWithEveryArgumentInOrderAndPassTheAnswerBack) {
  DirectState* state = UseState();
  for (const Row& row : Rows()) {
    if (row.kind == 'C') continue;
    EXPECT_EQ(row.target, row.name);
    device_->calls.clear();
    state->calls.clear();
    EXPECT_EQ(row.call(layer_, 0), row.answer) << row.name;
    const std::vector<RecordedCall>& calls = row.kind == 'F' ? device_->calls : state->calls;
    EXPECT_TRUE((row.kind == 'F' ? state->calls : device_->calls).empty()) << row.name;
    ASSERT_EQ(calls.size(), 1u) << row.name;
    EXPECT_EQ(calls[0].name, row.target) << row.name;
    EXPECT_EQ(calls[0].arguments, row.arguments) << row.name;
  }
}

TEST_F(LayerDirect, StateRowsAnswerZeroWithoutAState) {
  for (const Row& row : Rows()) {
    if (row.kind != 'S') continue;
    device_->calls.clear();
    EXPECT_EQ(row.call(layer_, 0), 0u) << row.name;
    EXPECT_TRUE(device_->calls.empty()) << row.name;
  }
}

TEST_F(LayerDirect, EntryLinesNameTheOperationAndOnlyTheArgumentsTheyShow) {
  for (const Row& row : Rows()) {
    log_.Clear();
    row.call(layer_, -1);
    const auto with = kEntryWithArguments.find(row.name);
    const std::wstring expected = with == kEntryWithArguments.end() ? row.entry : with->second;
    EXPECT_EQ(EntryLines(log_, row.entry), std::vector<std::wstring>{expected}) << row.name;
  }
}

TEST_F(LayerDirect, DecoderNamesAppearInTheirEntryLinesAndANullNameLogsEmpty) {
  log_.Clear();
  EXPECT_EQ(layer_.SetVideoDecoder(0, L"Sim Video Decoder"), 7);
  EXPECT_EQ(layer_.SetAudioDecoder(0, nullptr), 7);
  EXPECT_EQ(EntryLines(log_, L"[ENTRY]SetVideoDecoder"),
            std::vector<std::wstring>{L"[ENTRY]SetVideoDecoder pszName=Sim Video Decoder"});
  EXPECT_EQ(EntryLines(log_, L"[ENTRY]SetAudioDecoder"), std::vector<std::wstring>{L"[ENTRY]SetAudioDecoder pszName="});
}

// --- the state queries written as expressions ---

TEST_F(LayerDirect, PresenterFlagAnd2dTo3dValueUseTheCurrentState) {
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
  const std::vector<int> initial = state->Handed();
  layer_.Set3DMode(1);
  layer_.Set3DInputFormat(5);
  layer_.Set3DOutputMode(8);
  layer_.Set3DVideoMode(9, 3, 1, 2, 4);
  EXPECT_EQ(state->Handed(), initial);
  EXPECT_EQ(layer_.Set3dParam(1, 1, 5, 8), 0) << "index test";
  EXPECT_EQ(state->Handed(), initial);
  EXPECT_EQ(layer_.Set3dParam(0, 1, 5, 8), 0) << "no preview";
  EXPECT_EQ(state->Handed(), (std::vector<int>{1, 5, 8, 0}));
}

// A state that keeps the 3D settings and main mute of its build.
class HandedState : public StubState {
 public:
  BOOL CreateStateMode(AudioCtrlContext*, BOOL mainMute, int) override {
    built = {m_3dModeFlag, m_3dInputFormat, m_3dOutputMode, m_VideoMode[0], m_VideoMode[1],
             m_VideoMode[2], m_VideoMode[3], m_VideoMode[4], mainMute};
    return 1;
  }
  std::vector<int> built;
};

TEST_F(LayerDirect, TheNextBuildReceivesTheStoredThreeDSettings) {
  auto made = std::make_unique<HandedState>();
  HandedState* state = made.get();
  device_->UseState(std::move(made));
  layer_.Set3DMode(1);
  layer_.Set3DInputFormat(5);
  layer_.Set3DOutputMode(8);
  layer_.Set3DVideoMode(9, 3, 1, 2, 4);
  EXPECT_EQ(layer_.CreateStateMode(0), 1);
  EXPECT_EQ(state->built, (std::vector<int>{1, 5, 8, 9, 3, 1, 2, 4, 0}));
}

// --- the engine interface and the power setting ---

TEST_F(LayerDirect, GetInterfacePassesTheIdAndOutArgumentAndAnswersFailWithoutAState) {
  void* out = &out;
  EXPECT_EQ(layer_.GetInterface(0, IID_IDevicePowerSetting, &out), E_FAIL);
  EXPECT_EQ(layer_.GetInterface(-1, IID_IDevicePowerSetting, &out), E_FAIL);
  EXPECT_EQ(out, &out);
  DirectState* state = UseState();
  state->lookup = S_FALSE;
  EXPECT_EQ(layer_.GetInterface(0, IID_IDevicePowerSetting, &out), S_FALSE);
  ASSERT_EQ(state->calls.size(), 1u);
  EXPECT_EQ(state->calls[0].arguments,
            (std::vector<uintptr_t>{reinterpret_cast<uintptr_t>(&IID_IDevicePowerSetting),
                                    reinterpret_cast<uintptr_t>(&out)}));
}

TEST_F(LayerDirect, SuspendAndResumeNeedAnExactLookupAndAnswerTheMethodsSuccess) {
  EXPECT_EQ(layer_.SuspendDevice(0), 0) << "no state";
  EXPECT_EQ(layer_.ResumeDevice(0), 0) << "no state";
  DirectState* state = UseState();
  FakePower power;
  state->power = &power;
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
      EXPECT_EQ(power.references, 0) << "released: " << r.lookup << " " << r.method;
      EXPECT_EQ(power.methods, r.lookup == S_OK ? std::vector<int>{resume ? 3 : 4} : std::vector<int>{});
    }
  }
  EXPECT_EQ(layer_.SuspendDevice(1), 0) << "index test";
  EXPECT_EQ(log_.Containing(L"[ENTRY]SuspendDevice").size(), 7u);
  EXPECT_EQ(log_.Containing(L"[ENTRY]ResumeDevice").size(), 6u);
}

TEST_F(LayerDirect, SuspendAndResumeOnTheSimulatedEngine) {
  zoutside::engine::testing::Harness h(zanti::device::testing::OneEntryAir(R"("dvbt")"));
  {
    Controllayer layer(CString(folder_.path().wstring().c_str()));
    layer.AddDeviceForTesting(zanti::device::testing::Ready(zanti::device::testing::Make<DEVICE::DigitalTV>()));
    EXPECT_EQ(layer.SuspendDevice(0), 0) << "the blank state's graph gives no power setting";
    EXPECT_EQ(layer.ResumeDevice(0), 0);
    ASSERT_EQ(layer.ChangeState2(0, DEVICE::STATE_PREVIEW), 1);
    ASSERT_EQ(layer.CreateStateMode(0), 1);
    ASSERT_EQ(layer.ChangeAction2(0, 2), 1);
    const struct {
      bool resume;
      BOOL result;
    } steps[] = {{true, 0}, {false, 1}, {false, 0}, {true, 1}, {true, 0}};
    for (const auto& s : steps) EXPECT_EQ(s.resume ? layer.ResumeDevice(0) : layer.SuspendDevice(0), s.result);
  }
  h.ExpectNoLeaks();
}

// --- the main mute ---

class LayerMainMute : public ::testing::Test {
 protected:
  void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  void TearDown() override {
    layer_.reset();
    zplatform::coreaudio::UseBackend(nullptr);
    CoUninitialize();
  }
  void Use(const std::string& machine) {
    std::string error;
    sim_ = zplatform::coreaudio::SimulatedBackend::FromText(machine, &error);
    ASSERT_TRUE(sim_) << error;
    zplatform::coreaudio::UseBackend(sim_);
    layer_ = std::make_unique<Controllayer>(CString(folder_.path().wstring().c_str()));
  }

  zplatform::base::testing::TempDir folder_{"mute"};
  std::shared_ptr<zplatform::coreaudio::SimulatedBackend> sim_;
  std::unique_ptr<Controllayer> layer_;
};

TEST_F(LayerMainMute, FollowsTheDefaultOutputAndReachesTheNextBuild) {
  Use(zplatform::coreaudio::SimulatedBackend::BuiltInDescription());
  BOOL mute = -1;
  EXPECT_EQ(layer_->GetMainMute(&mute), 0) << "no audio context yet";
  EXPECT_EQ(mute, -1);
  EXPECT_EQ(layer_->SetMainMute(1), 0);
  ASSERT_EQ(layer_->CreadSoundControl(nullptr, 1572, L"ZantiQuorvane", L""), 1);
  EXPECT_EQ(layer_->GetMainMute(nullptr), 0);

  auto device = std::make_unique<RecordingDevice>();
  auto made = std::make_unique<HandedState>();
  HandedState* state = made.get();
  device->UseState(std::move(made));
  layer_->AddDeviceForTesting(std::move(device));
  for (BOOL value : {1, 0}) {
    EXPECT_EQ(layer_->SetMainMute(value), 1) << value;
    sim_->Settle();
    EXPECT_EQ(layer_->GetMainMute(&mute), 1) << value;
    EXPECT_EQ(mute, value);
    EXPECT_EQ(layer_->CreateStateMode(0), 1);
    EXPECT_EQ(state->built.back(), value);
  }
}

TEST_F(LayerMainMute, WithoutADefaultOutputBothAnswerZero) {
  Use(R"(
endpoint capture mic default Line In
part 1 Line In Jack
connector 1 in
)");
  ASSERT_EQ(layer_->CreadSoundControl(nullptr, 1572, L"ZantiQuorvane", L""), 1);
  BOOL mute = -1;
  EXPECT_EQ(layer_->GetMainMute(&mute), 0);
  EXPECT_EQ(mute, -1);
  EXPECT_EQ(layer_->SetMainMute(1), 0);
}

}  // namespace
}  // namespace ZANTITV::CONTROL
