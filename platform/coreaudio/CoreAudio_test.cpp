// CoreAudio_test.cpp: the endpoint interfaces' result codes over the simulated back-end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/com/ComPtr.h"
#include "platform/com/UnknownImpl.h"

#include "platform/coreaudio/AudioPolicy.h"
#include "platform/coreaudio/DeviceTopology.h"
#include "platform/coreaudio/EndpointVolume.h"
#include "platform/coreaudio/MMDeviceApi.h"
#include "platform/coreaudio/PulseBackend.h"
#include "platform/coreaudio/SimulatedBackend.h"

namespace zplatform::coreaudio {
namespace {

// The out slot of a smart pointer as the void** that Activate and QueryInterface take.
template <class T>
void** Pv(CComPtr<T>& ptr) {
  // The cast hides the interface type from the compiler, so each call must name the interface id
  // that matches the pointer's type. A mismatched pair still compiles and leaves a pointer of the
  // wrong type.
  return reinterpret_cast<void**>(&ptr);
}

// Several tests take their expected values from this text: two render endpoints of which one is
// disabled, a microphone that is not the default, and a master part with two channels, a range of
// -60 to 0 dB and mute on. The link runs from part 2 to part 1, so the jack has an incoming part
// and no outgoing one. Change a line here and the counts and levels below must follow.
const char* kMachine = R"(
endpoint render spk default Speakers
part 1 Jack
connector 1 out
part 2 Master
volume 2 -60 0 1 -6 -6
mute 2 1
link 2 1
master 2
endpoint render off disabled Old Speakers
endpoint capture mic - Microphone
part 1 Mic Jack
connector 1 in
)";

// Builds a new simulated machine for each test, so a level or mute changed in one test is not seen
// by the next. The asserts in SetUp are fatal, and the test body is skipped when one fails.
class CoreAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim_ = SimulatedBackend::FromText(kMachine);
    ASSERT_TRUE(sim_);
    UseBackend(sim_);
    ASSERT_EQ(CreateMMDeviceEnumerator(IID_IMMDeviceEnumerator, Pv(enumerator_)), S_OK);
    ASSERT_EQ(enumerator_->GetDevice(L"spk", &speakers_), S_OK);
  }
  // Runs before the fixture's members are destroyed, so the enumerator and the speakers are
  // released after the back-end has been unset.
  void TearDown() override { UseBackend(nullptr); }

  std::shared_ptr<SimulatedBackend> sim_;
  CComPtr<IMMDeviceEnumerator> enumerator_;
  CComPtr<IMMDevice> speakers_;
};

TEST(SimulatedDescription, MalformedTextsNameTheirLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"part 1 Jack", "line 1: part before any endpoint"},
      {"endpoint speaker a - A", "line 1: endpoint <render|capture>"},
      {"endpoint render a loud A", "line 1: unknown flag loud"},
      {"endpoint render a - A\npart 1 Jack\nlink 1 2", "line 3: link <from> <to>"},
      {"endpoint render a - A\npart 1 Jack\nvolume 1 0 -5 1", "line 3: volume"},
      {"endpoint render a - A\nmute 4 0", "line 2: no part 4"},
      {"endpoint render a - A\npart 1 X\npart 1 Y", "line 3: part 1 twice"},
      {"endpoint render a - A\npart 1 X\npart 2 Y\nlink 1 2\nlink 2 1", "line 5: link makes a loop"},
      {"endpoint render a - A\npart 1 X\nlink 1 1", "line 3: link makes a loop"},
      {"endpoint render a - A\nsession -0.5 0", "line 2: session <level 0..1>"},
      {"endpoint render a - A\nsession 1.5 0", "line 2: session <level 0..1>"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(SimulatedBackend::FromText(c.text, &error), nullptr) << c.text;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the expected text may be just the beginning of a longer message.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  EXPECT_TRUE(SimulatedBackend::FromText(SimulatedBackend::BuiltInDescription()));
}

TEST_F(CoreAudioTest, EnumerationByFlowAndState) {
  struct Case {
    EDataFlow flow;
    DWORD mask;
    UINT count;
  };
  // Worked from the description: active render finds spk alone, and all states add off, making 2.
  // Both flows together give spk and mic when active, and only off when disabled.
  for (const Case& c : {Case{eRender, DEVICE_STATE_ACTIVE, 1}, Case{eRender, DEVICE_STATEMASK_ALL, 2},
                        Case{eCapture, DEVICE_STATE_ACTIVE, 1}, Case{eAll, DEVICE_STATE_ACTIVE, 2},
                        Case{eAll, DEVICE_STATE_DISABLED, 1}}) {
    CComPtr<IMMDeviceCollection> list;
    ASSERT_EQ(enumerator_->EnumAudioEndpoints(c.flow, c.mask, &list), S_OK);
    UINT count = 0;
    ASSERT_EQ(list->GetCount(&count), S_OK);
    EXPECT_EQ(count, c.count) << c.flow << " " << c.mask;
    CComPtr<IMMDevice> beyond;
    // The count itself is the first index out of range.
    EXPECT_EQ(list->Item(count, &beyond), E_INVALIDARG);
  }
  CComPtr<IMMDeviceCollection> none;
  // A state bit outside DEVICE_STATEMASK_ALL is refused, not answered with an empty list.
  EXPECT_EQ(enumerator_->EnumAudioEndpoints(eRender, 0x100, &none), E_INVALIDARG);
  CComPtr<IMMDevice> d;
  EXPECT_EQ(enumerator_->GetDevice(L"nothing", &d), E_NOTFOUND);
  EXPECT_EQ(enumerator_->GetDefaultAudioEndpoint(eCapture, eMultimedia, &d), E_NOTFOUND);  // no default mic
  ASSERT_EQ(enumerator_->GetDefaultAudioEndpoint(eRender, eMultimedia, &d), S_OK);
  LPWSTR id = nullptr;
  ASSERT_EQ(d->GetId(&id), S_OK);
  EXPECT_STREQ(id, L"spk");
  // The id string belongs to the caller, who frees it with the task allocator.
  CoTaskMemFree(id);
}

TEST_F(CoreAudioTest, PropertyStoreGivesTheFriendlyNameOnlyForReading) {
  CComPtr<IPropertyStore> store;
  EXPECT_EQ(speakers_->OpenPropertyStore(STGM_READWRITE, &store), E_ACCESSDENIED);
  ASSERT_EQ(speakers_->OpenPropertyStore(STGM_READ, &store), S_OK);
  PROPVARIANT v;
  ASSERT_EQ(store->GetValue(PKEY_Device_FriendlyName, &v), S_OK);
  ASSERT_EQ(v.vt, VT_LPWSTR);
  EXPECT_STREQ(v.pwszVal, L"Speakers");
  EXPECT_EQ(PropVariantClear(&v), S_OK);
  EXPECT_EQ(v.vt, VT_EMPTY);
  EXPECT_EQ(PropVariantClear(nullptr), E_POINTER);
  PROPERTYKEY other = PKEY_Device_FriendlyName;
  // Same fmtid with another pid makes a key the store does not hold. The call still succeeds and
  // gives VT_EMPTY, so callers must look at vt and not only at the result code.
  other.pid = 2;
  ASSERT_EQ(store->GetValue(other, &v), S_OK);
  EXPECT_EQ(v.vt, VT_EMPTY);
}

TEST_F(CoreAudioTest, PartsAnswerOnlyTheControlsTheyHave) {
  CComPtr<IDeviceTopology> topology;
  ASSERT_EQ(speakers_->Activate(IID_IDeviceTopology, CLSCTX_ALL, nullptr, Pv(topology)), S_OK);
  CComPtr<IConnector> jack;
  ASSERT_EQ(topology->GetConnector(0, &jack), S_OK);
  CComPtr<IConnector> missing;
  // Connector indexes start at 0 and count only parts with a connector line, so part 2 is not
  // reachable this way.
  EXPECT_EQ(topology->GetConnector(1, &missing), E_INVALIDARG);
  EXPECT_EQ(jack->GetConnectedTo(&missing), E_NOTFOUND);
  CComPtr<IPart> jackPart;
  ASSERT_EQ(jack->QueryInterface(IID_IPart, Pv(jackPart)), S_OK);
  CComPtr<IAudioVolumeLevel> none;
  EXPECT_EQ(jackPart->Activate(CLSCTX_ALL, IID_IAudioVolumeLevel, Pv(none)), E_NOINTERFACE);
  CComPtr<IPartsList> outgoing;
  // A part with no links in that direction gives E_NOTFOUND instead of an empty list.
  EXPECT_EQ(jackPart->EnumPartsOutgoing(&outgoing), E_NOTFOUND);
  CComPtr<IPartsList> incoming;
  ASSERT_EQ(jackPart->EnumPartsIncoming(&incoming), S_OK);
  CComPtr<IPart> master;
  ASSERT_EQ(incoming->GetPart(0, &master), S_OK);
  CComPtr<IConnector> notAConnector;
  EXPECT_EQ(master->QueryInterface(IID_IConnector, Pv(notAConnector)), E_NOINTERFACE);
  CComPtr<IAudioInputSelector> selector;
  EXPECT_EQ(master->Activate(CLSCTX_ALL, IID_IAudioInputSelector, Pv(selector)), E_NOINTERFACE);

  CComPtr<IAudioVolumeLevel> level;
  ASSERT_EQ(master->Activate(CLSCTX_ALL, IID_IAudioVolumeLevel, Pv(level)), S_OK);
  struct Case {
    float db;
    HRESULT hr;
  };
  // Both ends of the range are allowed; values just outside are refused, not clamped.
  for (const Case& c : {Case{-60.0f, S_OK}, Case{0.0f, S_OK}, Case{0.5f, E_INVALIDARG}, Case{-61.0f, E_INVALIDARG}}) {
    EXPECT_EQ(level->SetLevelUniform(c.db, nullptr), c.hr) << c.db;
  }
  float two[] = {-3.0f, -9.0f};
  // The count must equal the part's two channels, even though the array holds enough values.
  EXPECT_EQ(level->SetLevelAllChannels(two, 1, nullptr), E_INVALIDARG);
  EXPECT_EQ(level->SetLevelAllChannels(two, 2, nullptr), S_OK);
  float db = 0;
  EXPECT_EQ(level->GetLevel(1, &db), S_OK);
  // Channels count from 0, so channel 1 holds the second value, -9, and channel 2 is already out
  // of range.
  EXPECT_EQ(db, -9.0f);
  EXPECT_EQ(level->GetLevel(2, &db), E_INVALIDARG);
}

// Counts notifications whatever their arguments. It starts with one reference, owned by the code
// that created it.
class CountingNotify final : public zplatform::com::CUnknownImpl<IControlChangeNotify> {
 public:
  HRESULT OnNotify(DWORD, LPCGUID) override {
    ++calls;
    return S_OK;
  }
  int calls = 0;
};

// The references others hold on an object the caller holds one of.
ULONG OthersHold(IUnknown* object) {
  // Release returns what remains after undoing the AddRef, and the caller's own reference is then
  // taken off. With the caller and one registration the count goes 2, 3, 2, and the result is 1.
  // The caller must really hold a reference, since the unsigned subtraction would wrap.
  object->AddRef();
  return object->Release() - 1;
}

TEST_F(CoreAudioTest, ControlCallbacksAreHeldWhileRegistered) {
  CComPtr<IDeviceTopology> topology;
  ASSERT_EQ(speakers_->Activate(IID_IDeviceTopology, CLSCTX_ALL, nullptr, Pv(topology)), S_OK);
  CComPtr<IPart> master;
  ASSERT_EQ(topology->GetPartById(2, &master), S_OK);
  auto* notify = new CountingNotify();
  // Part 2 has no input selector, so there is no such control to watch. The failed attempt
  // registers nothing, as the next line confirms.
  EXPECT_EQ(master->RegisterControlChangeCallback(IID_IAudioInputSelector, notify), E_INVALIDARG);
  EXPECT_EQ(master->UnregisterControlChangeCallback(notify), E_NOTFOUND);
  ASSERT_EQ(master->RegisterControlChangeCallback(IID_IAudioMute, notify), S_OK);
  EXPECT_EQ(OthersHold(notify), 1u);
  // The description starts with mute on, so switching it off is a real change.
  ASSERT_TRUE(sim_->SetMuteElsewhere(sim_->MuteOf(L"spk", 2), false));
  ASSERT_TRUE(sim_->SetLevelsElsewhere(sim_->VolumeOf(L"spk", 2), {-1.0f, -1.0f}));  // not watched
  // Must come before the count is read. A result of 1 then shows that the mute change arrived and
  // the volume change did not.
  sim_->Settle();
  EXPECT_EQ(notify->calls, 1);
  ASSERT_EQ(master->UnregisterControlChangeCallback(notify), S_OK);
  EXPECT_EQ(OthersHold(notify), 0u);
  // Unregistering gave back the registration's reference, so this last Release drops the count to
  // 0.
  EXPECT_EQ(notify->Release(), 0u);
}

// Warnings are written once per process, so the check runs in a fresh child process: another
// session than the program's is asked for twice, and a device is looked up with tracing on.
TEST_F(CoreAudioTest, PartialBehaviourWarnsOnceAndEntriesTraceOnTheChannel) {
  // The threadsafe style runs the test program anew for the child instead of only forking, so a
  // warning already written by an earlier test does not count as written there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ::setenv("ZANTI_COREAUDIO_TRACE", "1", 1);
  // Reports through its exit code: ten for each warning found, plus one if the lookup was traced.
  // One warning and a trace give 11; two warnings would give 21. An exit with 90 means the session
  // manager could not be activated.
  auto child = [this] {
    CComPtr<IAudioSessionManager> manager;
    if (speakers_->Activate(IID_IAudioSessionManager, CLSCTX_ALL, nullptr, Pv(manager)) != S_OK) std::exit(90);
    ::testing::internal::CaptureStderr();
    const GUID other = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    for (int i = 0; i < 2; ++i) {
      CComPtr<ISimpleAudioVolume> simple;
      manager->GetSimpleAudioVolume(&other, 0, &simple);
    }
    CComPtr<IMMDevice> mic;
    enumerator_->GetDevice(L"mic", &mic);
    const std::string out = ::testing::internal::GetCapturedStderr();
    const std::string warning =
        "coreaudio: partly done: IAudioSessionManager: only the program's own session is offered";
    int warnings = 0;
    // Restarts one character after each hit, so the loop counts every occurrence.
    for (size_t at = out.find(warning); at != std::string::npos; at = out.find(warning, at + 1)) ++warnings;
    const bool traced = out.find("coreaudio:") != std::string::npos && out.find("GetDevice(mic)") != std::string::npos;
    std::exit(warnings * 10 + (traced ? 1 : 0));
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(11), "");
  ::unsetenv("ZANTI_COREAUDIO_TRACE");
}

TEST_F(CoreAudioTest, SessionAndEndpointVolumesCheckTheirRanges) {
  CComPtr<IAudioSessionManager> manager;
  ASSERT_EQ(speakers_->Activate(IID_IAudioSessionManager, CLSCTX_ALL, nullptr, Pv(manager)), S_OK);
  CComPtr<ISimpleAudioVolume> simple;
  const GUID other = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  EXPECT_EQ(manager->GetSimpleAudioVolume(&other, 0, &simple), E_INVALIDARG);
  // GUID_NULL stands for the program's own session, the only one offered.
  ASSERT_EQ(manager->GetSimpleAudioVolume(&GUID_NULL, 0, &simple), S_OK);
  EXPECT_EQ(simple->SetMasterVolume(1.5f, nullptr), E_INVALIDARG);
  EXPECT_EQ(simple->SetMasterVolume(-0.1f, nullptr), E_INVALIDARG);
  EXPECT_EQ(simple->SetMasterVolume(0.25f, nullptr), S_OK);
  float level = 0;
  EXPECT_EQ(simple->GetMasterVolume(&level), S_OK);
  // Exact comparison works because 0.25 has an exact float form; the endpoint scalar further down
  // is compared with a tolerance.
  EXPECT_EQ(level, 0.25f);

  CComPtr<IMMDevice> mic;
  ASSERT_EQ(enumerator_->GetDevice(L"mic", &mic), S_OK);
  CComPtr<IAudioSessionManager> noSession;
  EXPECT_EQ(mic->Activate(IID_IAudioSessionManager, CLSCTX_ALL, nullptr, Pv(noSession)), E_NOINTERFACE);
  CComPtr<IAudioEndpointVolume> noMaster;
  // The microphone's description has no master line, so there is no part for an endpoint volume to
  // act on.
  EXPECT_EQ(mic->Activate(IID_IAudioEndpointVolume, CLSCTX_ALL, nullptr, Pv(noMaster)), E_NOINTERFACE);

  CComPtr<IAudioEndpointVolume> endpoint;
  ASSERT_EQ(speakers_->Activate(IID_IAudioEndpointVolume, CLSCTX_ALL, nullptr, Pv(endpoint)), S_OK);
  EXPECT_EQ(endpoint->SetMasterVolumeLevelScalar(1.01f, nullptr), E_INVALIDARG);
  ASSERT_EQ(endpoint->SetMasterVolumeLevelScalar(0.5f, nullptr), S_OK);
  ASSERT_EQ(endpoint->GetMasterVolumeLevelScalar(&level), S_OK);
  EXPECT_NEAR(level, 0.5f, 1e-4);
  BOOL mute = FALSE;
  ASSERT_EQ(endpoint->GetMute(&mute), S_OK);
  // Still on from the description's mute line: setting the level does not unmute.
  EXPECT_EQ(mute, TRUE);
}

TEST(PulseBackend, NoServerMeansNoBackend) {
  // A failed connection is reported as a null pointer, so the test needs no running sound server.
  EXPECT_EQ(PulseBackend::Connect("unix:/nonexistent/zanti/native", 500), nullptr);
}

}  // namespace
}  // namespace zplatform::coreaudio
