// CardDeviceLists_test.cpp: the encoder's lists through the device classes (AVI codec names and
// audio formats, the engine's Windows Media profiles) and the video check per class, against
// the simulated engine.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DeviceContract.h"
#include "engine/device/CardDevice.h"
#include "engine/device/DeviceClasses.h"
#include "engine/device/testing/CardAir.h"
#include "engine/device/testing/CardDevicePeer.h"
#include "engine/program/WmfProfileManager.h"
#include "outside/engine/boundary/EncoderInterfaces.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "outside/engine/testing/Harness.h"
#include "platform/media/WmSdk.h"

namespace ZANTITV::DEVICE {
namespace {

using zoutside::engine::testing::AnyObject;
using zoutside::engine::testing::Harness;
using zoutside::engine::testing::Playback;
using zanti::device::testing::GraphsCalled;
using zanti::device::testing::OneEntryAir;
using zanti::device::testing::ReadyDevice;
using ZANTITV::PROGRAM::WmfProfileInfo;

// Copies the list into a vector so that one EXPECT_EQ can compare both contents and order. GetNext
// returns the entry and moves the position on; the position is null after the tail, and from the
// start for an empty list, which then gives an empty vector.
std::vector<std::wstring> Texts(const CStringList& list) {
  std::vector<std::wstring> out;
  for (POSITION at = list.GetHeadPosition(); at;) out.emplace_back(static_cast<LPCWSTR>(list.GetNext(at)));
  return out;
}

TEST(CardDeviceLists, CodecNamesAreAppendedInTheEnginesOrder) {
  Harness h(OneEntryAir(R"("analog")"));
  {
    // The inner block destroys the device before ExpectNoLeaks runs; a live device would still
    // hold its engine objects.
    auto device = ReadyDevice<AnalogTV>();
    CStringList names;
    // An entry is put in beforehand to show that AppendNames adds at the tail and leaves earlier
    // names alone.
    names.AddTail(CString(L"kept"));
    EXPECT_EQ(device->GetAviSupportVideoCodec(&names), 1);
    EXPECT_EQ(Texts(names), (std::vector<std::wstring>{L"kept", L"NONE", L"MPEG-4 Video", L"Motion JPEG"}));
    CStringList audio;
    EXPECT_EQ(device->GetAviSupportAudioCodec(&audio), 1);
    EXPECT_EQ(Texts(audio), (std::vector<std::wstring>{L"PCM", L"MPEG Layer-3"}));
    // Method 8 is the audio-name query. The single journal entry must show 5 as the first
    // argument, which the device passes on its own, since the caller has no way to choose it.
    const auto calls = h.Calls(IID_IAviCodecSetting, 8);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].find("(5, "), std::string::npos) << calls[0];
  }
  h.ExpectNoLeaks();
}

// A count of 0 passes TakeRecords even without an array, so the result is 1 with nothing added. A
// caller can thus tell an empty list from a refused one, which returns 0.
TEST(CardDeviceLists, NoCodecsIsAnAnswerAndLongNamesAreCut) {
  {
    // The block ends the first device and its engine before the second pair, with other codecs, is
    // built.
    Harness h(OneEntryAir(R"("analog")", R"("avi_video_codecs": [])"));
    auto device = ReadyDevice<AnalogTV>();
    CStringList names;
    names.AddTail(CString(L"kept"));
    EXPECT_EQ(device->GetAviSupportVideoCodec(&names), 1);
    EXPECT_EQ(Texts(names), (std::vector<std::wstring>{L"kept"}));
  }
  // An entry of 256 bytes has 128 UTF-16 units, and FieldText keeps at most 128 - 1, so the 200
  // characters come back as 127.
  Harness h(OneEntryAir(R"("analog")", R"("avi_video_codecs": [")" + std::string(200, 'x') + R"("])"));
  auto device = ReadyDevice<AnalogTV>();
  CStringList names;
  EXPECT_EQ(device->GetAviSupportVideoCodec(&names), 1);
  ASSERT_EQ(names.GetCount(), 1);
  EXPECT_EQ(Texts(names)[0], std::wstring(127, L'x')) << "a 256-byte entry holds 127 characters and the end";
}

TEST(CardDeviceLists, AudioFormatsOfOneCodecAreTheEnginesRecords) {
  Harness h(OneEntryAir(R"("analog", "dvbt")"));
  auto device = ReadyDevice<HybridTV>();
  // One marked format goes in first: the three PCM formats must follow it, giving 1 + 3 = 4
  // entries.
  std::vector<WAVEFORMATEX> formats(1);
  formats[0].wFormatTag = 0x77;
  EXPECT_EQ(device->GetAviAudioCodecAttribute(L"PCM", &formats), 1);
  ASSERT_EQ(formats.size(), 4u);
  // The unary plus turns the field into a plain value. EXPECT_EQ binds its arguments by reference,
  // which compilers may refuse for a member of a packed structure such as WAVEFORMATEX.
  EXPECT_EQ(+formats[0].wFormatTag, 0x77) << "appended, never cleared";
  const DWORD rates[] = {48000, 44100, 32000};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(+formats[i + 1].wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(+formats[i + 1].nSamplesPerSec, rates[i]);
  }
  EXPECT_EQ(+formats[3].nChannels, 1);
  // An unknown codec fails in TakeRecords, before the first push_back, so the size stays at 4.
  EXPECT_EQ(device->GetAviAudioCodecAttribute(L"No such codec", &formats), 0);
  EXPECT_EQ(formats.size(), 4u);
  std::vector<WAVEFORMATEX> mp3;
  ASSERT_EQ(device->GetAviAudioCodecAttribute(L"MPEG Layer-3", &mp3), 1);
  ASSERT_EQ(mp3.size(), 2u);
  // The device fills WAVEFORMATEX by position, not by name. The five values checked here all
  // differ, so two of these fields swapped in that initializer would show up.
  EXPECT_EQ(+mp3[0].wFormatTag, 0x55);
  EXPECT_EQ(+mp3[0].nAvgBytesPerSec, 16000u);
  EXPECT_EQ(+mp3[0].nBlockAlign, 1);
  EXPECT_EQ(+mp3[0].wBitsPerSample, 0);
  EXPECT_EQ(+mp3[0].cbSize, 12) << "every field of the record";
}

// S_FALSE counts as success for SUCCEEDED, but TakeRecords accepts S_OK alone. The arrays have
// been allocated by then, so TaskArray must free them on the refusal path too.
TEST(CardDeviceLists, RefusedListsAppendNothingAndLeakNothing) {
  Harness h(OneEntryAir(R"("analog")"));
  {
    auto device = ReadyDevice<AnalogTV>();
    CStringList names;
    std::vector<WAVEFORMATEX> formats;
    std::vector<WmfProfileInfo> profiles;
    // The engine ran and handed out its arrays, but did not answer S_OK.
    h.Script(AnyObject(), IID_IAviCodecSetting, 3).Override(S_FALSE).Once();
    // Methods 3 and 10 of IAviCodecSetting are the video-name and audio-format queries, and method
    // 3 of IWmfProfileSetting lists the profiles. Each override covers one call.
    h.Script(AnyObject(), IID_IAviCodecSetting, 10).Override(S_FALSE).Once();
    h.Script(AnyObject(), IID_IWmfProfileSetting, 3).Override(S_FALSE).Once();
    EXPECT_EQ(device->GetAviSupportVideoCodec(&names), 0);
    EXPECT_EQ(device->GetAviAudioCodecAttribute(L"PCM", &formats), 0);
    EXPECT_EQ(device->GetWMFSystemProfile(&profiles), 0);
    EXPECT_EQ(names.GetCount(), 0);
    EXPECT_TRUE(formats.empty());
    EXPECT_TRUE(profiles.empty());
    // From here the interface itself cannot be had, so the audio query returns at its null check,
    // before any array exists.
    h.NotOffered(AnyObject(), IID_IAviCodecSetting);
    EXPECT_EQ(device->GetAviSupportAudioCodec(&names), 0);
  }
  h.ExpectNoLeaks();
}

TEST(CardDeviceLists, DigitalTvHasNoAviCodecs) {
  Harness h(OneEntryAir(R"("dvbt")"));
  auto device = ReadyDevice<DigitalTV>();
  // Building the device already made engine calls, so the test compares the journal's length with
  // this mark instead of expecting it to be empty. All three queries must return before their
  // Lookup.
  const size_t from = h.Journal().size();
  CStringList names;
  std::vector<WAVEFORMATEX> formats;
  EXPECT_EQ(device->GetAviSupportVideoCodec(&names), 0);
  EXPECT_EQ(device->GetAviSupportAudioCodec(&names), 0);
  EXPECT_EQ(device->GetAviAudioCodecAttribute(L"PCM", &formats), 0);
  EXPECT_EQ(h.Journal().size(), from) << "no engine call";
}

// --- Windows Media profiles ---

TEST(CardDeviceLists, ProfilesAreCopiedWholeAndAppendedEachTime) {
  Harness h(OneEntryAir(R"("analog")"));
  auto device = ReadyDevice<AnalogTV>();
  std::vector<WmfProfileInfo> profiles;
  ASSERT_EQ(device->GetWMFSystemProfile(&profiles), 1);
  // How many profiles there are is up to the engine, so the first answer sets the measure for the
  // second: n entries, then 2 * n.
  const size_t n = profiles.size();
  ASSERT_GE(n, 4u);
  ASSERT_EQ(device->GetWMFSystemProfile(&profiles), 1);
  EXPECT_EQ(profiles.size(), 2 * n) << "the caller clears its vector before asking";
  // Entry n is the first one of the second answer, so it must repeat entry 0.
  EXPECT_TRUE(IsEqualGUID(profiles[0].id, profiles[n].id));
  // The profile is searched for by its width, so its place in the list does not matter. The
  // pointer leads into the vector and would dangle if more profiles were appended before the
  // checks.
  const WmfProfileInfo* video = nullptr;
  for (const WmfProfileInfo& p : profiles)
    if (p.hasVideo && p.videoWidth == 640) video = &p;
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(video->videoHeight, 480u);
  EXPECT_EQ(video->hasAudio, 1u);
  EXPECT_EQ(video->channels, 2);
  EXPECT_EQ(video->bitsPerSample, 16);
  EXPECT_STREQ(video->name, L"Video for local playback, 1.5 Mbps");
  EXPECT_EQ(profiles[0].hasVideo, 0u) << "the audio-only profiles come first";
}

// One case of the graph choice in GetWMFSystemProfile: the card's abilities, the device class and
// the analog mode go in, the letter of the graph that must be asked comes out.
struct WmfRow {
  const char* name;
  const char* caps;
  std::function<std::unique_ptr<CardDevice>()> make;
  BYTE analogMode;
  const char* graph;  // "A", "D" or "" (none)
};


// The two CATSCTV rows both have analog mode 1 and differ only in the composite input: without it
// the digital graph is asked, with it the analog one. The hybrid classes switch on the mode alone.
TEST(CardDeviceLists, ProfilesComeFromTheGraphOfTheInput) {
  const WmfRow rows[] = {
      {"AnalogTV", R"("analog")", ReadyDevice<AnalogTV>, 0, "A"},
      {"DigitalTV", R"("dvbt")", ReadyDevice<DigitalTV>, 0, "D"},
      {"HybridTV analog", R"("analog", "dvbt")", ReadyDevice<HybridTV>, 1, "A"},
      {"HybridTV digital", R"("analog", "dvbt")", ReadyDevice<HybridTV>, 0, "D"},
      {"CDVBSHybridTV analog", R"("dvbs", "analog")", ReadyDevice<CDVBSHybridTV>, 1, "A"},
      {"CDVBSHybridTV digital", R"("dvbs", "analog")", ReadyDevice<CDVBSHybridTV>, 0, "D"},
      {"CATSCTV not capable, analog mode", R"("atsc")", ReadyDevice<CATSCTV>, 1, "D"},
      {"CATSCTV capable, analog mode", R"("atsc", "composite")", ReadyDevice<CATSCTV>, 1, "A"},
  };
  for (const WmfRow& row : rows) {
    Harness h(OneEntryAir(row.caps));
    auto device = row.make();
    CardDeviceTestPeer::SetAnalogMode(*device, row.analogMode);
    // Taken after the setup so that GraphsCalled looks only at calls made by the query below.
    const size_t from = h.Journal().size();
    std::vector<WmfProfileInfo> profiles;
    // An empty graph text would mean that no graph can answer, and then the expected result is 0.
    EXPECT_EQ(device->GetWMFSystemProfile(&profiles), row.graph[0] ? 1 : 0) << row.name;
    EXPECT_EQ(GraphsCalled(h, "IWmfProfileSetting", 3, from), row.graph) << row.name;
  }
}

// --- the video check ---

// A device of class C whose input in use is fixed: kind 0 means the query fails.
template <typename C>
class FixedSource : public C {
 public:
  FixedSource(const CardInfo& card, int kind) : C(card), kind_(kind) {}
  // Replaces the query that CheckVideo makes when the source decides, so a row can pick any input,
  // or a failure, without tuning the device.
  BOOL GetCurrentInSource(int* kind, int* number) override {
    // On failure both outputs stay unwritten, which CheckVideo allows for by reading kind only
    // after a nonzero result.
    if (!kind_) return 0;
    *kind = kind_;
    *number = 1;
    return 1;
  }

 private:
  int kind_;
};

struct VideoRow {
  const char* name;
  const char* caps;
  std::function<std::unique_ptr<CardDevice>(int kind)> make;
  // Kind 4 is the FM radio, the one source for which CheckVideo writes 0; any other kind that can
  // be read gives 1.
  int kind;         // the input in use, 0 when it cannot be told
  BYTE analogMode;
  BOOL result;
  LONG video;       // 9: untouched
};

// Makes the device with its input fixed. The analog graph is built here only when DeviceCreate
// succeeds and DeviceInitial(0) returns 0.
template <typename C>
std::unique_ptr<CardDevice> WithSource(int kind) {
  auto device = std::make_unique<FixedSource<C>>(zanti::device::testing::CardOf(), kind);
  if (device->DeviceCreate() && !device->DeviceInitial(0)) CardDeviceTestPeer::BuildAnalogGraph(*device);
  return device;
}

// The unknown-source rows separate two rules: HybridTV returns 0 and leaves the 9, while
// CATSCHybridTV writes 1 before asking and keeps it, returning 1. CDVBSHybridTV in digital mode,
// CATSCTV and DigitalTV have FM radio set and still report a picture, because their rule does not
// ask the source there.
TEST(CardDeviceLists, CheckVideoPerClassAndInput) {
  const VideoRow rows[] = {
      {"AnalogTV FM radio", R"("analog", "fm")", WithSource<AnalogTV>, 4, 0, 1, 0},
      {"AnalogTV composite", R"("analog", "fm")", WithSource<AnalogTV>, 2, 0, 1, 1},
      {"AnalogTV source unknown", R"("analog", "fm")", WithSource<AnalogTV>, 0, 0, 0, 9},
      {"HybridTV digital", R"("analog", "fm", "dvbt")", WithSource<HybridTV>, 0, 0, 1, 1},
      {"HybridTV FM radio", R"("analog", "fm", "dvbt")", WithSource<HybridTV>, 4, 1, 1, 0},
      {"HybridTV source unknown", R"("analog", "fm", "dvbt")", WithSource<HybridTV>, 0, 1, 0, 9},
      {"CATSCHybridTV FM radio", R"("atsc", "analog", "fm")", WithSource<CATSCHybridTV>, 4, 1, 1, 0},
      {"CATSCHybridTV source unknown", R"("atsc", "analog", "fm")", WithSource<CATSCHybridTV>, 0, 1, 1, 1},
      {"CDVBSHybridTV digital", R"("dvbs", "analog", "fm")", WithSource<CDVBSHybridTV>, 4, 0, 1, 1},
      {"CATSCTV", R"("atsc")", WithSource<CATSCTV>, 4, 1, 1, 1},
      {"DigitalTV", R"("dvbt")", WithSource<DigitalTV>, 4, 0, 1, 1},
  };
  for (const VideoRow& row : rows) {
    Harness h(OneEntryAir(row.caps));
    auto device = row.make(row.kind);
    CardDeviceTestPeer::SetAnalogMode(*device, row.analogMode);
    // CheckVideo writes only 0 or 1, so a remaining 9 proves that it wrote nothing.
    LONG video = 9;
    EXPECT_EQ(device->CheckVideo(&video), row.result) << row.name;
    EXPECT_EQ(video, row.video) << row.name;
  }
}

TEST(CardDeviceLists, CheckVideoWithoutAStateOnlyOnDigitalTv) {
  Harness h(OneEntryAir(R"("atsc", "dvbt")"));
  const CardInfo card = zanti::device::testing::CardOf();
  // DeviceCreate is not called on either device, so CheckVideo finds no current state and the
  // class's traits alone decide.
  DigitalTV digital(card);
  CATSCTV atsc(card);
  LONG video = 9;
  EXPECT_EQ(digital.CheckVideo(&video), 1);
  EXPECT_EQ(video, 1);
  // Set back to 9 because the DigitalTV call has just written 1.
  video = 9;
  EXPECT_EQ(atsc.CheckVideo(&video), 0);
  EXPECT_EQ(video, 9);
}

TEST(CardDeviceLists, CheckVideoInPlaybackNeedsTheEnginesAnswer) {
  Harness h(OneEntryAir(R"("analog", "dvbt")"));
  auto device = ReadyDevice<HybridTV>();
  ASSERT_EQ(device->ChangeState2(STATE_PLAYBACK, 0), 1);
  LONG video = 9;
  // Method 11 is GetWindowRect, the call by which CheckVideo decides during playback. It fails
  // once, so the second CheckVideo gets the engine's real answer.
  h.Script(Playback(), IID_IGraphControl, 11).Fail(E_FAIL).Once();
  EXPECT_EQ(device->CheckVideo(&video), 0) << "no answer is not a picture";
  EXPECT_EQ(video, 9);
  // Checked before the second CheckVideo, which makes a GetWindowRect call of its own.
  EXPECT_EQ(GraphsCalled(h, "IGraphControl", 11), "P");
  EXPECT_EQ(device->CheckVideo(&video), 1);
  EXPECT_EQ(video, 1);
}

}  // namespace
}  // namespace ZANTITV::DEVICE
