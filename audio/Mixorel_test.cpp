// Mixorel_test.cpp: the exports on the simulated audio system.
#include "audio/Mixorel.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "audio/testing/ComThread.h"
#include "audio/testing/FailingAllocation.h"
#include "audio/testing/NoticeRecorder.h"
#include "platform/coreaudio/AudioPolicy.h"
#include "platform/coreaudio/MMDeviceApi.h"
#include "platform/coreaudio/SimulatedBackend.h"
#include "platform/win/WinUser.h"

namespace {

using zanti::audio::testing::AllocationFailed;
using zanti::audio::testing::FailAllocationAfter;
using zanti::audio::testing::Notice;
using zanti::audio::testing::NoticeRecorder;
using zanti::audio::testing::TestWindow;
using zplatform::coreaudio::SimulatedBackend;

// Speakers mix three sources (one with no control at all) under a master volume and a
// master mute part; the line-in capture path passes
// two volume parts and one mute part before the multiplexer.
const char* kMachine = R"(
endpoint render spk default Speakers
part 1 Speaker Jack
connector 1 out
part 2 Master
volume 2 -96 0 1 -20 -20
part 7 Master Mute
mute 7 0
part 3 Sum
part 4 Wave
volume 4 -96 0 1 0 -6
part 5 CD Audio
part 6 Line
mute 6 0
link 4 3
link 5 3
link 6 3
link 3 2
link 2 7
link 7 1
session 0.75 0
endpoint render hdmi - HDMI Output
part 1 HDMI Jack
part 2 Adapter Out
connector 1 in 2
part 3 HDMI Volume
volume 3 -48 0 1 0 0
link 3 2
endpoint render broken noname Nameless
endpoint render off disabled Disabled Output
endpoint render quiet nosession Quiet Output
part 1 Jack
connector 1 out
endpoint render lost notopology Lost Output
endpoint capture mic default Line In
part 1 Line In Jack
connector 1 in
part 2 Line Volume
volume 2 -34.5 12 1.5 0 0
mute 2 0
part 3 Boost
volume 3 0 30 10
part 4 Recording Multiplexer
selector 4
part 5 After Mux
volume 5 -10 0 1 0
link 1 2
link 2 3
link 3 4
link 4 5
endpoint capture mic2 notopology Second Mic
)";

// Runs the library's exports against a machine described in text, with a fresh context for each
// fixture test. Use loads the description into a simulated backend, installs it and makes the
// context; the tests then drive the exports and compare the answers with the simulation's own
// state, while changes made "elsewhere" on the simulation stand for other programs. Notices go to
// the recorder, and Settled gathers them. Several tests instead make one allocation after another
// fail. The backend must be in place before the context is made, and the context must be freed
// before the backend is taken away.
class MixorelTest : public ::testing::Test {
 protected:
  void SetUp() override { Use(kMachine); }
  void TearDown() override {
    // The context goes first, while the backend it was made on is still installed. FreeAudioCtrl
    // also gets null here when a test has already freed its context and cleared ctx_.
    FreeAudioCtrl(ctx_);
    ctx_ = nullptr;
    zplatform::coreaudio::UseBackend(nullptr);
  }
  void Use(const char* text) {
    // Some tests call this again after SetUp, so the earlier context has to go before its
    // simulation is replaced. On the first call ctx_ is still null.
    FreeAudioCtrl(ctx_);
    std::string error;
    sim_ = SimulatedBackend::FromText(text, &error);
    ASSERT_TRUE(sim_) << error;
    zplatform::coreaudio::UseBackend(sim_);
    ctx_ = InitAudioCtrl();
    ASSERT_NE(ctx_, nullptr);
  }
  std::vector<Notice> Settled() {
    // Settling comes before taking, so that a test compares the full list of notices and not
    // whatever had arrived so far. Taking also starts the next list afresh: a later call returns
    // only newer notices.
    sim_->Settle();
    return notices_.Take();
  }
  float SessionLevel(const wchar_t* id) {
    zplatform::coreaudio::SessionState s;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so work only
    // in void functions. Levels below has the same limit.
    EXPECT_TRUE(sim_->Session(id, &s));
    return s.level;
  }
  std::vector<float> Levels(const wchar_t* id, unsigned part) {
    std::vector<float> v;
    EXPECT_TRUE(sim_->Levels(sim_->VolumeOf(id, part), &v));
    return v;
  }

  // Declared first, so COM is initialised before the other members are built and uninitialised
  // after they are destroyed.
  zanti::audio::testing::ComThread com_;
  NoticeRecorder notices_;
  std::shared_ptr<SimulatedBackend> sim_;
  AudioCtrlContext* ctx_ = nullptr;
};

TEST_F(MixorelTest, NoDeviceAtAllGivesEmptyListsAndNullOpens) {
  // Replaces the machine that SetUp loaded, context included.
  Use("");
  WCHAR name[64];
  LPWSTR buffer = name;
  EXPECT_EQ(GetAudioWaveOutDeviceNum(ctx_), 0);
  EXPECT_EQ(GetAudioWaveInDeviceNum(ctx_), 0);
  EXPECT_EQ(OpenAudioWaveOutDevice(ctx_, 0, nullptr, nullptr), nullptr);
  EXPECT_EQ(OpenAudioWaveInDevice(ctx_, 0), nullptr);
  EXPECT_EQ(OpenAudioWaveOutDefaultDevice(ctx_, nullptr, nullptr), nullptr);
  EXPECT_FALSE(GetAudioCtrlDefaultDeviceName(ctx_, TRUE, &buffer, 64));
}

TEST_F(MixorelTest, ListsHoldActiveReadableEndpointsInOrder) {
  // The position in this list is the index the other tests open by: 0 is spk, 1 hdmi, 2 quiet and
  // 3 lost. Adding or moving an active endpoint in kMachine shifts those numbers throughout the
  // tests.
  ASSERT_EQ(GetAudioWaveOutDeviceNum(ctx_), 4);  // the nameless and the disabled are left out
  EXPECT_STREQ(GetAudioWaveOutDeviceName(ctx_, 0), L"Speakers");
  EXPECT_STREQ(GetAudioWaveOutDeviceName(ctx_, 1), L"HDMI Output");
  EXPECT_STREQ(GetAudioWaveOutDeviceName(ctx_, 2), L"Quiet Output");
  EXPECT_STREQ(GetAudioWaveOutDeviceName(ctx_, 3), L"Lost Output");
  ASSERT_EQ(GetAudioWaveInDeviceNum(ctx_), 2);
  EXPECT_STREQ(GetAudioWaveInDeviceName(ctx_, 0), L"Line In");
  // The bad indexes are the two edges: -1, and the count itself, which is the first index past the
  // end.
  for (int bad : {-1, 4}) EXPECT_EQ(GetAudioWaveOutDeviceName(ctx_, bad), nullptr) << bad;
  for (int bad : {-1, 2}) EXPECT_EQ(GetAudioWaveInDeviceName(ctx_, bad), nullptr) << bad;
  EXPECT_EQ(OpenAudioWaveOutDevice(ctx_, -1, nullptr, nullptr), nullptr);
  EXPECT_EQ(OpenAudioWaveOutDevice(ctx_, 4, nullptr, nullptr), nullptr);
}

TEST_F(MixorelTest, OpeningTwiceGivesTheSameHandleAndKeepsTheFirstTexts) {
  AudioEndpoint* first = OpenAudioWaveOutDevice(ctx_, 0, L"TV", L"/icons/tv.png");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(OpenAudioWaveOutDevice(ctx_, 0, L"Other", L"/icons/other.png"), first);
  // The default render endpoint is spk, the same device as index 0, so opening by default and
  // opening by index must share one handle.
  EXPECT_EQ(OpenAudioWaveOutDefaultDevice(ctx_, L"Third", nullptr), first);

  // Read the session's texts as another client would.
  IMMDeviceEnumerator* e = nullptr;
  ASSERT_EQ(CreateMMDeviceEnumerator(IID_IMMDeviceEnumerator, reinterpret_cast<void**>(&e)), S_OK);
  IMMDevice* d = nullptr;
  ASSERT_EQ(e->GetDevice(L"spk", &d), S_OK);
  IAudioSessionManager* m = nullptr;
  ASSERT_EQ(d->Activate(IID_IAudioSessionManager, CLSCTX_ALL, nullptr, reinterpret_cast<void**>(&m)), S_OK);
  IAudioSessionControl* s = nullptr;
  // A null session id asks for the process's default session, so this separately activated manager
  // reaches the session the library wrote its texts to.
  ASSERT_EQ(m->GetAudioSessionControl(nullptr, 0, &s), S_OK);
  LPWSTR name = nullptr, icon = nullptr;
  ASSERT_EQ(s->GetDisplayName(&name), S_OK);
  ASSERT_EQ(s->GetIconPath(&icon), S_OK);
  EXPECT_STREQ(name, L"TV");
  EXPECT_STREQ(icon, L"/icons/tv.png");
  // Both getters hand over strings allocated with the COM task allocator, which the caller has to
  // free.
  CoTaskMemFree(name);
  CoTaskMemFree(icon);
  s->Release();
  m->Release();
  d->Release();
  e->Release();
}

TEST_F(MixorelTest, DevicesWithoutTopologyDoNotOpen) {
  // Index 3 is Lost Output, which is listed by name but has no topology; capture index 1, Second
  // Mic, is the same. Being listed therefore does not promise that a device opens.
  EXPECT_EQ(OpenAudioWaveOutDevice(ctx_, 3, L"TV", nullptr), nullptr);
  EXPECT_EQ(OpenAudioWaveOutDevice(ctx_, 3, L"TV", nullptr), nullptr);  // and again, leaking nothing
  EXPECT_EQ(OpenAudioWaveInDevice(ctx_, 1), nullptr);
  // A refused open must leave the context usable for the other devices.
  EXPECT_NE(OpenAudioWaveInDevice(ctx_, 0), nullptr);
}

TEST_F(MixorelTest, SessionVolumeMapsPercentToLevel) {
  struct Case {
    UINT percent;
    float level;
    int readBack;
  };
  // Levels carry an extra 0.001, capped at 1, because reading back truncates. For 29 percent,
  // 0.291 gives 29.1 and reads as 29, while a plain 0.29f lies just under 0.29 and would read as
  // 28. Zero writes 0.001, which still reads as 0. Anything above 100 counts as 100, including -1
  // turned into the largest UINT.
  const Case cases[] = {
      {100, 1.0f, 100}, {50, 0.501f, 50}, {0, 0.001f, 0}, {150, 1.0f, 100}, {static_cast<UINT>(-1), 1.0f, 100}, {29, 0.291f, 29},
  };
  AudioEndpoint* spk = OpenAudioWaveOutDevice(ctx_, 0, nullptr, nullptr);
  ASSERT_NE(spk, nullptr);
  for (const Case& c : cases) {
    ASSERT_TRUE(SetAudioVolume(spk, c.percent)) << c.percent;
    EXPECT_FLOAT_EQ(SessionLevel(L"spk"), c.level) << c.percent;
    int percent = -1;
    ASSERT_TRUE(GetAudioVolume(spk, &percent));
    EXPECT_EQ(percent, c.readBack) << c.percent;
  }
}

TEST_F(MixorelTest, SessionVolumeAtSilenceReadsZero) {
  AudioEndpoint* spk = OpenAudioWaveOutDevice(ctx_, 0, nullptr, nullptr);
  // Exact silence has to come from outside, since the library's own 0 percent writes 0.001 and not
  // 0.
  ASSERT_TRUE(sim_->SetSessionElsewhere(L"spk", {0.0f, false}));
  int percent = -1;
  ASSERT_TRUE(GetAudioVolume(spk, &percent));
  EXPECT_EQ(percent, 0);
}

TEST_F(MixorelTest, SessionMuteRoundTrips) {
  AudioEndpoint* spk = OpenAudioWaveOutDevice(ctx_, 0, nullptr, nullptr);
  // Neither TRUE nor FALSE, so a getter that reports success without storing an answer fails the
  // comparison.
  BOOL mute = -1;
  ASSERT_TRUE(SetAudioMute(spk, TRUE));
  ASSERT_TRUE(GetAudioMute(spk, &mute));
  EXPECT_EQ(mute, TRUE);
  ASSERT_TRUE(SetAudioMute(spk, FALSE));
  ASSERT_TRUE(GetAudioMute(spk, &mute));
  EXPECT_EQ(mute, FALSE);
}

TEST_F(MixorelTest, DevicesWithoutSessionAnswerZero) {
  AudioEndpoint* in = OpenAudioWaveInDevice(ctx_, 0);
  // Giving a display text to a device without a session does not make the open fail. The capture
  // device has no session controls either, so both must answer alike.
  AudioEndpoint* quiet = OpenAudioWaveOutDevice(ctx_, 2, L"TV", nullptr);
  ASSERT_NE(in, nullptr);
  ASSERT_NE(quiet, nullptr);
  for (AudioEndpoint* d : {in, quiet}) {
    int percent = 0;
    BOOL mute = 0;
    EXPECT_FALSE(GetAudioVolume(d, &percent));
    EXPECT_FALSE(SetAudioVolume(d, 10));
    EXPECT_FALSE(GetAudioMute(d, &mute));
    EXPECT_FALSE(SetAudioMute(d, TRUE));
    SetAudioWaveOutNotifyHandle(d, TestWindow(5), 1572);  // nothing to set; must not crash
  }
}

TEST_F(MixorelTest, SessionNoticeCarriesTruncatedVolumeAndMute) {
  AudioEndpoint* spk = OpenAudioWaveOutDevice(ctx_, 0, nullptr, nullptr);
  ASSERT_TRUE(sim_->SetSessionElsewhere(L"spk", {0.5f, false}));
  // This also empties the recorder, so the list compared at the end holds only what follows the
  // arming.
  EXPECT_TRUE(Settled().empty());  // no window yet

  SetAudioWaveOutNotifyHandle(spk, TestWindow(7), 1572);
  ASSERT_TRUE(sim_->SetSessionElsewhere(L"spk", {0.29f, false}));
  ASSERT_TRUE(sim_->SetSessionElsewhere(L"spk", {0.29f, true}));
  ASSERT_TRUE(SetAudioVolume(spk, 100));  // our own change is told as well
  // wParam is the volume in percent and lParam the mute state. A notice passes the level on
  // without the setter's extra 0.001, so 0.29f truncates to 28. Each notice carries both values:
  // the mute change repeats 28, and the volume set to 100 still reports mute 1.
  const std::vector<Notice> expected = {
      {TestWindow(7), 1572, 28, 0}, {TestWindow(7), 1572, 28, 1}, {TestWindow(7), 1572, 100, 1}};
  EXPECT_EQ(Settled(), expected);
}

TEST_F(MixorelTest, DefaultDeviceNameNeedsRoomForTheTerminator) {
  struct Case {
    BOOL render;
    int capacity;
    BOOL ok;
    const wchar_t* name;
  };
  // Capacity counts the terminator: "Speakers" has 8 characters and needs 9, "Line In" has 7 and
  // needs 8. One less must fail and leave an empty string, not a shortened name.
  const Case cases[] = {
      {TRUE, 9, TRUE, L"Speakers"}, {TRUE, 8, FALSE, L""}, {FALSE, 8, TRUE, L"Line In"}, {FALSE, 7, FALSE, L""}, {TRUE, 0, FALSE, L""},
  };
  for (const Case& c : cases) {
    WCHAR buffer[16] = {};
    LPWSTR out = buffer;
    EXPECT_EQ(GetAudioCtrlDefaultDeviceName(ctx_, c.render, &out, c.capacity), c.ok) << c.capacity;
    EXPECT_STREQ(buffer, c.name) << c.capacity;
  }
}

TEST_F(MixorelTest, CapturePathWithTwoVolumePartsGivesTwoControls) {
  AudioEndpoint* in = OpenAudioWaveInDevice(ctx_, 0);
  ASSERT_NE(in, nullptr);
  // Line Volume and Boost lie on one path, yet each volume part begins a control of its own. After
  // Mux has a volume too, but it sits behind the multiplexer and is not reached.
  ASSERT_EQ(GetMixorelNum(in), 2);  // the walk ends at the multiplexer
  EXPECT_STREQ(GetMixorelName(in, 0), L"Line Volume");
  EXPECT_STREQ(GetMixorelName(in, 1), L"Boost");
  BOOL mute = -1;
  // The mute sits on the same part as Line Volume and belongs to that control alone. Boost has
  // none, so both its mute calls answer 0.
  EXPECT_TRUE(GetAudioCtrlMute(OpenMixorel(in, 0, nullptr, 0), &mute));
  EXPECT_EQ(mute, FALSE);
  EXPECT_FALSE(GetAudioCtrlMute(OpenMixorel(in, 1, nullptr, 0), &mute));
  EXPECT_FALSE(SetAudioCtrlMute(OpenMixorel(in, 1, nullptr, 0), TRUE));
}

// Each allocation of an open fails in turn, on a fresh context each time. The open never
// throws; when it answers null, the device opens whole on the next try, with no control left
// over from the half walk. (An interface that cannot be made for want of memory is skipped
// like any other, so an open may also succeed with less.)
TEST_F(MixorelTest, RunningOutOfMemoryWhileOpeningFailsCleanly) {
  struct Case {
    const char* what;
    std::function<AudioEndpoint*(AudioCtrlContext*)> open;
    int controls;
  } cases[] = {
      {"wave-in", [](AudioCtrlContext* c) { return OpenAudioWaveInDevice(c, 0); }, 2},
      {"wave-out", [](AudioCtrlContext* c) { return OpenAudioWaveOutDevice(c, 0, L"TV", nullptr); }, 3},
      {"default wave-out", [](AudioCtrlContext* c) { return OpenAudioWaveOutDefaultDevice(c, L"TV", nullptr); }, 3},
  };
  for (const auto& c : cases) {
    // Each round lets k allocations pass and fails the next. If an open makes 3, rounds 0, 1 and 2
    // each hit one of them, and round 3 runs through untouched and ends the loop. The limit of
    // 100000 stops a loop that would otherwise not end.
    for (int k = 0;; ++k) {
      ASSERT_LT(k, 100000) << c.what;
      // A fresh context is needed because a device that is already open is handed back as it is,
      // which would skip the work under test. This must come before the countdown starts, or its
      // own allocations would use it up.
      Use(kMachine);
      AudioEndpoint* device = nullptr;
      FailAllocationAfter(k);
      EXPECT_NO_THROW(device = c.open(ctx_)) << c.what << ", allocation " << k;
      // Read before the countdown is cleared, since FailAllocationAfter also resets this flag.
      const bool failed = AllocationFailed();
      // Cleared before the checks, because gtest may allocate while it reports and would then hit
      // the planned failure.
      FailAllocationAfter(-1);
      if (!failed) {
        ASSERT_NE(device, nullptr) << c.what;
        EXPECT_EQ(GetMixorelNum(device), c.controls) << c.what;
        break;
      }
      // The open succeeded in spite of the failed allocation, perhaps with fewer controls, so the
      // count is not compared here.
      if (device) continue;
      // The second try runs on the same context, so anything kept from the failed walk would show
      // up as a wrong count.
      device = c.open(ctx_);
      ASSERT_NE(device, nullptr) << c.what << ", allocation " << k;
      EXPECT_EQ(GetMixorelNum(device), c.controls) << c.what << ", allocation " << k;
    }
  }
}

// A context made while each of its allocations fails in turn: null or a context, never a throw.
TEST_F(MixorelTest, RunningOutOfMemoryWhileMakingAContextGivesNull) {
  for (int k = 0;; ++k) {
    ASSERT_LT(k, 100000);
    AudioCtrlContext* context = nullptr;
    FailAllocationAfter(k);
    // This context lives beside the fixture's own, which stays open throughout.
    EXPECT_NO_THROW(context = InitAudioCtrl()) << "allocation " << k;
    const bool failed = AllocationFailed();
    FailAllocationAfter(-1);
    // Freed in every round, also when it is null, and only after the countdown is cleared, so that
    // the freeing is not part of what is tested here.
    FreeAudioCtrl(context);
    if (!failed) {
      EXPECT_NE(context, nullptr);
      break;
    }
  }
}

// The calls on an open device never throw when memory runs out at any of their allocations.
TEST_F(MixorelTest, RunningOutOfMemoryInTheControlCallsAnswersZero) {
  AudioEndpoint* spk = OpenAudioWaveOutDevice(ctx_, 0, nullptr, nullptr);
  ASSERT_NE(spk, nullptr);
  // The handles, and the std::function objects below, are made before any countdown starts, so the
  // failures fall inside the calls themselves.
  AudioLineControl* master = OpenMixorel(spk, 0, nullptr, 0);
  WCHAR name[64];
  LPWSTR buffer = name;
  int percent = 0;
  BOOL mute = FALSE;
  const std::function<BOOL()> calls[] = {
      [&] { return SetAudioCtrlVolume(master, 40); },
      [&] { return GetAudioCtrlVolume(master, &percent); },
      [&] { return SetAudioCtrlMute(master, TRUE); },
      [&] { return SetAudioVolume(spk, 30); },
      [&] { return SetAudioMute(spk, TRUE); },
      [&] { return GetAudioMute(spk, &mute); },
      [&] { return GetAudioCtrlDefaultDeviceName(ctx_, TRUE, &buffer, 64); },
      [&] { return OpenMixorel(spk, 1, reinterpret_cast<HWND>(1), WM_USER) ? TRUE : FALSE; },
  };
  for (size_t i = 0; i < std::size(calls); ++i) {
    for (int k = 0;; ++k) {
      ASSERT_LT(k, 100000);
      // The device stays open between rounds, so a call may run after earlier tries that stopped
      // halfway. Its answer is checked only in the round where no allocation failed.
      BOOL result = FALSE;
      FailAllocationAfter(k);
      EXPECT_NO_THROW(result = calls[i]()) << "call " << i << ", allocation " << k;
      const bool failed = AllocationFailed();
      FailAllocationAfter(-1);
      if (!failed) {
        EXPECT_EQ(result, TRUE) << "call " << i;
        break;
      }
    }
  }
}

// Freeing a context with armed controls and changed levels, while each of its allocations
// fails in turn: it never throws (nor ends the program), whatever it could not put back.
TEST_F(MixorelTest, RunningOutOfMemoryWhileFreeingStillFrees) {
  for (int k = 0;; ++k) {
    ASSERT_LT(k, 100000);
    Use(kMachine);
    AudioEndpoint* spk = OpenAudioWaveOutDevice(ctx_, 0, nullptr, nullptr);
    ASSERT_NE(spk, nullptr);
    ASSERT_TRUE(SetAudioVolume(spk, 20));
    // Controls 1 and 2 are the Wave volume and the mute-only line. Changing and arming them gives
    // the freeing both values to put back and notices to withdraw.
    ASSERT_TRUE(SetAudioCtrlVolume(OpenMixorel(spk, 1, reinterpret_cast<HWND>(1), WM_USER), 10));
    ASSERT_TRUE(SetAudioCtrlMute(OpenMixorel(spk, 2, reinterpret_cast<HWND>(1), WM_USER), TRUE));
    FailAllocationAfter(k);
    EXPECT_NO_THROW(FreeAudioCtrl(ctx_)) << "allocation " << k;
    // Cleared at once, because the next Use or TearDown would otherwise free the same context
    // again.
    ctx_ = nullptr;
    const bool failed = AllocationFailed();
    FailAllocationAfter(-1);
    if (!failed) {
      // The tolerance covers the setter's extra 0.001: 20 percent is stored as 0.201.
      EXPECT_NEAR(SessionLevel(L"spk"), 0.20f, 0.002f);  // the session is the program's own: it stays as set
      break;
    }
  }
}

TEST_F(MixorelTest, RenderMixingPointKeepsOnlyInputsWithControls) {
  AudioEndpoint* spk = OpenAudioWaveOutDevice(ctx_, 0, nullptr, nullptr);
  ASSERT_NE(spk, nullptr);
  // Walking back from the jack meets the mute on part 7 and the volume on part 2, which together
  // make one control, Master. At the sum the walk branches: Wave and Line each give a control, and
  // CD Audio, which has neither volume nor mute, gives none.
  ASSERT_EQ(GetMixorelNum(spk), 3);
  EXPECT_STREQ(GetMixorelName(spk, 0), L"Master");
  EXPECT_STREQ(GetMixorelName(spk, 1), L"Wave");
  // An empty name still means an existing control; null is kept for indexes outside the list.
  EXPECT_STREQ(GetMixorelName(spk, 2), L"");  // mute only: no volume part to name it
  int percent = 0;
  EXPECT_FALSE(GetAudioCtrlVolume(OpenMixorel(spk, 2, nullptr, 0), &percent));
  EXPECT_TRUE(SetAudioCtrlMute(OpenMixorel(spk, 2, nullptr, 0), TRUE));
}

TEST_F(MixorelTest, RenderWalkEntersAnInConnectorThroughItsPeer) {
  AudioEndpoint* hdmi = OpenAudioWaveOutDevice(ctx_, 1, nullptr, nullptr);
  ASSERT_NE(hdmi, nullptr);
  // The HDMI jack is an "in" connector whose peer is part 2, Adapter Out. The walk has to cross to
  // that peer to find the volume on part 3, which feeds it.
  ASSERT_EQ(GetMixorelNum(hdmi), 1);
  EXPECT_STREQ(GetMixorelName(hdmi, 0), L"HDMI Volume");
}

TEST_F(MixorelTest, ControlIndexesOutsideTheListGiveNull) {
  AudioEndpoint* spk = OpenAudioWaveOutDevice(ctx_, 0, nullptr, nullptr);
  EXPECT_EQ(GetMixorelName(spk, 3), nullptr);
  EXPECT_EQ(GetMixorelName(spk, -1), nullptr);
  EXPECT_EQ(OpenMixorel(spk, -1, TestWindow(1), 1), nullptr);
  EXPECT_EQ(OpenMixorel(spk, 3, TestWindow(1), 1), nullptr);
  // Arming changes only where notices go. An index keeps its one handle, so callers may open again
  // merely to look it up.
  EXPECT_EQ(OpenMixorel(spk, 1, nullptr, 0), OpenMixorel(spk, 1, TestWindow(1), 1));
}

TEST_F(MixorelTest, LinePercentMapsOverTheAmplitudeRange) {
  struct Case {
    UINT percent;
    BOOL ok;
    float db;  // the level set on both channels
    int readBack;
  };
  // Percent is a share of amplitude and not of decibels: 50 gives 20*log10(0.5) = -6.0206 dB, not
  // the midpoint of -48 dB. Reading truncates, so 10 comes back as 9. Unlike the session volume,
  // which caps values above 100, a line control refuses 101.
  const Case cases[] = {
      {0, TRUE, -96.0f, 0}, {100, TRUE, 0.0f, 100}, {50, TRUE, -6.0206f, 50}, {10, TRUE, -19.99f, 9}, {101, FALSE, 0, 0},
  };
  AudioEndpoint* spk = OpenAudioWaveOutDevice(ctx_, 0, nullptr, nullptr);
  AudioLineControl* master = OpenMixorel(spk, 0, nullptr, 0);
  for (const Case& c : cases) {
    ASSERT_EQ(SetAudioCtrlVolume(master, c.percent), c.ok) << c.percent;
    if (!c.ok) continue;
    for (float level : Levels(L"spk", 2)) EXPECT_NEAR(level, c.db, 0.01) << c.percent;
    int percent = -1;
    ASSERT_TRUE(GetAudioCtrlVolume(master, &percent));
    EXPECT_EQ(percent, c.readBack) << c.percent;
  }
}

TEST_F(MixorelTest, LinePercentIsTheLouderChannel) {
  AudioEndpoint* spk = OpenAudioWaveOutDevice(ctx_, 0, nullptr, nullptr);
  int percent = -1;
  ASSERT_TRUE(GetAudioCtrlVolume(OpenMixorel(spk, 1, nullptr, 0), &percent));  // 0 dB and -6 dB
  EXPECT_EQ(percent, 100);
  // One channel at the bottom and one at half amplitude: the louder decides, where an average
  // would give about 25.
  ASSERT_TRUE(sim_->SetLevelsElsewhere(sim_->VolumeOf(L"spk", 4), {-96.0f, -6.0206f}));
  ASSERT_TRUE(GetAudioCtrlVolume(OpenMixorel(spk, 1, nullptr, 0), &percent));
  EXPECT_EQ(percent, 49);  // 50 less the truncation of both directions
}

TEST_F(MixorelTest, LinePercentPastTheTopOfItsRangeReadsFull) {
  // Another program may push a level past the range's top; it is loud, never silent.
  AudioEndpoint* spk = OpenAudioWaveOutDevice(ctx_, 0, nullptr, nullptr);
  // Without a cap, 3 dB is an amplitude of about 1.41 and would read as 141. At 300 dB the
  // amplitude is 10^15, far beyond an int once turned into percent, so the cap has to apply before
  // the conversion to an integer.
  for (float db : {3.0f, 300.0f}) {
    ASSERT_TRUE(sim_->SetLevelsElsewhere(sim_->VolumeOf(L"spk", 4), {db, db}));
    int percent = -1;
    ASSERT_TRUE(GetAudioCtrlVolume(OpenMixorel(spk, 1, nullptr, 0), &percent));
    EXPECT_EQ(percent, 100) << db;
  }
}

TEST_F(MixorelTest, VolumePartWithoutChannels) {
  AudioEndpoint* in = OpenAudioWaveInDevice(ctx_, 0);
  // Boost is described with a range but no channel levels. Reading finds no channel and answers 0
  // percent as a success, while setting has nothing to write and fails.
  AudioLineControl* boost = OpenMixorel(in, 1, nullptr, 0);
  int percent = -1;
  EXPECT_TRUE(GetAudioCtrlVolume(boost, &percent));
  EXPECT_EQ(percent, 0);
  EXPECT_FALSE(SetAudioCtrlVolume(boost, 50));
}

TEST_F(MixorelTest, ControlNoticesCarryTheHoldingControl) {
  AudioEndpoint* spk = OpenAudioWaveOutDevice(ctx_, 0, nullptr, nullptr);
  AudioLineControl* master = OpenMixorel(spk, 0, TestWindow(3), 2000);
  AudioLineControl* line = OpenMixorel(spk, 2, TestWindow(3), 2001);
  OpenMixorel(spk, 1, nullptr, 0);  // not armed: the wave part stays silent
  ASSERT_TRUE(sim_->SetMuteElsewhere(sim_->MuteOf(L"spk", 7), true));
  ASSERT_TRUE(sim_->SetLevelsElsewhere(sim_->VolumeOf(L"spk", 2), {-30.0f, -30.0f}));
  ASSERT_TRUE(sim_->SetMuteElsewhere(sim_->MuteOf(L"spk", 6), true));
  ASSERT_TRUE(sim_->SetLevelsElsewhere(sim_->VolumeOf(L"spk", 4), {-30.0f, -30.0f}));
  // wParam tells what changed, 1 for the mute and 0 for the volume, and lParam is the control's
  // handle. Master reports under one handle although its mute and volume sit on parts 7 and 2. The
  // list follows the order of the changes above, and the Wave change adds nothing.
  const std::vector<Notice> expected = {
      {TestWindow(3), 2000, 1, reinterpret_cast<LPARAM>(master)},
      {TestWindow(3), 2000, 0, reinterpret_cast<LPARAM>(master)},
      {TestWindow(3), 2001, 1, reinterpret_cast<LPARAM>(line)},
  };
  EXPECT_EQ(Settled(), expected);

  OpenMixorel(spk, 0, TestWindow(4), 3000);  // arming again retargets without doubling
  ASSERT_TRUE(sim_->SetMuteElsewhere(sim_->MuteOf(L"spk", 7), false));
  // One notice and not two: the new window and message replace the earlier ones.
  EXPECT_EQ(Settled(), (std::vector<Notice>{{TestWindow(4), 3000, 1, reinterpret_cast<LPARAM>(master)}}));
}

// Line controls are put back; the session, being the program's own streams, stays as set.
TEST_F(MixorelTest, FreeingPutsBackWhatStillStandsAsTheLibraryLeftIt) {
  AudioEndpoint* spk = OpenAudioWaveOutDevice(ctx_, 0, nullptr, nullptr);
  AudioEndpoint* in = OpenAudioWaveInDevice(ctx_, 0);
  SetAudioWaveOutNotifyHandle(spk, TestWindow(8), 1572);
  OpenMixorel(spk, 0, TestWindow(8), 2000);
  OpenMixorel(in, 0, TestWindow(8), 2001);
  ASSERT_TRUE(SetAudioVolume(spk, 20));
  ASSERT_TRUE(SetAudioMute(spk, TRUE));
  ASSERT_TRUE(SetAudioCtrlVolume(OpenMixorel(spk, 0, nullptr, 0), 100));
  ASSERT_TRUE(SetAudioCtrlMute(OpenMixorel(spk, 0, nullptr, 0), TRUE));
  ASSERT_TRUE(SetAudioCtrlVolume(OpenMixorel(in, 0, nullptr, 0), 10));
  ASSERT_TRUE(SetAudioCtrlMute(OpenMixorel(in, 0, nullptr, 0), TRUE));
  // The user moves the line-in volume elsewhere afterwards: that choice stays.
  ASSERT_TRUE(sim_->SetLevelsElsewhere(sim_->VolumeOf(L"mic", 2), {3.0f, 3.0f}));
  // Drops the notices caused by the changes above, so the empty check after freeing covers only
  // the freeing itself.
  Settled();
  FreeAudioCtrl(ctx_);
  ctx_ = nullptr;
  EXPECT_TRUE(Settled().empty());  // putting back tells no window about handles now gone

  zplatform::coreaudio::SessionState s;
  ASSERT_TRUE(sim_->Session(L"spk", &s));
  EXPECT_NEAR(s.level, 0.20f, 0.002f);
  EXPECT_TRUE(s.mute);
  // Compared exactly, because the original decibel values are to be restored, not values
  // recomputed from a percent.
  EXPECT_EQ(Levels(L"spk", 2), (std::vector<float>{-20.0f, -20.0f}));
  // Starts as true, so a read that stores nothing cannot pass for an unmuted part.
  bool muted = true;
  ASSERT_TRUE(sim_->Mute(sim_->MuteOf(L"spk", 7), &muted));
  EXPECT_FALSE(muted);
  ASSERT_TRUE(sim_->Mute(sim_->MuteOf(L"mic", 2), &muted));
  EXPECT_FALSE(muted);
  EXPECT_EQ(Levels(L"mic", 2), (std::vector<float>{3.0f, 3.0f}));
}

TEST_F(MixorelTest, NothingIsPostedAfterFreeing) {
  AudioEndpoint* spk = OpenAudioWaveOutDevice(ctx_, 0, nullptr, nullptr);
  SetAudioWaveOutNotifyHandle(spk, TestWindow(9), 1572);
  OpenMixorel(spk, 0, TestWindow(9), 2000);
  FreeAudioCtrl(ctx_);
  ctx_ = nullptr;
  // Clears out whatever came before, so that the last check sees only the two changes made after
  // the freeing.
  Settled();
  ASSERT_TRUE(sim_->SetSessionElsewhere(L"spk", {0.4f, false}));
  ASSERT_TRUE(sim_->SetMuteElsewhere(sim_->MuteOf(L"spk", 7), true));
  EXPECT_TRUE(Settled().empty());
}

TEST_F(MixorelTest, FailingControlsAnswerZero) {
  AudioEndpoint* spk = OpenAudioWaveOutDevice(ctx_, 0, nullptr, nullptr);
  AudioLineControl* master = OpenMixorel(spk, 0, nullptr, 0);
  // The parts break after the control was opened, so the walk still finds them and the failures
  // come from the calls on an existing handle.
  sim_->Break(sim_->VolumeOf(L"spk", 2));
  sim_->Break(sim_->MuteOf(L"spk", 7));
  int percent = -1;
  BOOL mute = -1;
  // Channels that cannot be read are passed over, so the volume reads as 0 with success, as it
  // does for a part without channels. The mute has no such fallback and answers 0.
  EXPECT_TRUE(GetAudioCtrlVolume(master, &percent));  // no channel could be read
  EXPECT_EQ(percent, 0);
  EXPECT_FALSE(SetAudioCtrlVolume(master, 50));
  EXPECT_FALSE(GetAudioCtrlMute(master, &mute));
  EXPECT_FALSE(SetAudioCtrlMute(master, TRUE));
}

TEST_F(MixorelTest, NoticesReachARealWindowThroughItsQueue) {
  // Static because the window procedure must be a lambda without captures to convert to a plain
  // function pointer. It outlives the test body, hence the clear before use.
  static std::vector<Notice> received;
  received.clear();
  WNDCLASSW wc = {};
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    // Keeps the window system's own low-numbered messages out of the list. The notice numbers used
    // here, 2572 and 2000, must therefore be 2000 or more.
    if (m >= 2000) received.push_back({h, m, wp, lp});
    return DefWindowProcW(h, m, wp, lp);
  };
  wc.lpszClassName = L"MixorelNoticeTarget";
  ASSERT_NE(RegisterClassW(&wc), 0);
  HWND window = CreateWindowExW(0, L"MixorelNoticeTarget", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  // Done before any window is armed, since the sink must not change while notices may be posted.
  zanti::audio::SetPostSink({});  // the window system's PostMessage, not the recorder

  AudioEndpoint* spk = OpenAudioWaveOutDevice(ctx_, 0, nullptr, nullptr);
  SetAudioWaveOutNotifyHandle(spk, window, 2572);
  AudioLineControl* master = OpenMixorel(spk, 0, window, 2000);
  ASSERT_TRUE(sim_->SetSessionElsewhere(L"spk", {0.5f, true}));
  ASSERT_TRUE(sim_->SetLevelsElsewhere(sim_->VolumeOf(L"spk", 2), {-3.0f, -3.0f}));
  // The notices have to be in the queue before the loop below, which ends as soon as the queue is
  // empty. Posted messages reach the procedure only when this thread, which created the window,
  // dispatches them.
  sim_->Settle();
  for (MSG msg; PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&msg);
  EXPECT_EQ(received, (std::vector<Notice>{{window, 2572, 50, 1}, {window, 2000, 0, reinterpret_cast<LPARAM>(master)}}));
  // The window goes before its class, since a class cannot be unregistered while one of its
  // windows exists.
  DestroyWindow(window);
  UnregisterClassW(L"MixorelNoticeTarget", nullptr);
}

TEST(MixorelLibrary, ContextNeedsComOnTheCallingThread) {
  // A plain TEST and not a fixture test, because the fixture's ComThread would already have
  // initialised COM on this thread.
  EXPECT_EQ(InitAudioCtrl(), nullptr);
  zanti::audio::testing::ComThread com;
  AudioCtrlContext* ctx = InitAudioCtrl();
  EXPECT_NE(ctx, nullptr);
  FreeAudioCtrl(ctx);
}

TEST(MixorelLibrary, ExportsEveryFunctionByName) {
  // RTLD_NOW resolves the library's functions at load, so an undefined one fails here and not at a
  // later call. The lookups below use plain names, which succeed only if the exports have C
  // linkage, without C++ name mangling.
  void* lib = dlopen(MIXOREL_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  for (const char* name :
       {"InitAudioCtrl", "FreeAudioCtrl", "GetAudioWaveOutDeviceNum", "GetAudioWaveInDeviceNum", "GetAudioWaveOutDeviceName",
        "GetAudioWaveInDeviceName", "OpenAudioWaveOutDevice", "OpenAudioWaveInDevice", "OpenAudioWaveOutDefaultDevice",
        "SetAudioWaveOutNotifyHandle", "GetAudioCtrlDefaultDeviceName", "GetAudioVolume", "SetAudioVolume", "GetAudioMute",
        "SetAudioMute", "GetMixorelNum", "GetMixorelName", "OpenMixorel", "GetAudioCtrlVolume", "SetAudioCtrlVolume",
        "GetAudioCtrlMute", "SetAudioCtrlMute"}) {
    // EXPECT lets the loop go on, so one run names all the missing exports.
    EXPECT_NE(dlsym(lib, name), nullptr) << name;
  }
  dlclose(lib);
}

}  // namespace
