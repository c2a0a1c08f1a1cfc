// EncoderLists_test.cpp: the encoder's lists as task-memory arrays whose counts match (AVI codec
// names, audio formats per codec, Windows Media profiles), the fixed first value of the audio-name
// query, and the profiles that have no lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "outside/engine/boundary/EncoderInterfaces.h"
#include "outside/engine/boundary/EncoderRecords.h"
#include "outside/engine/testing/EngineObjects.h"
#include "outside/engine/testing/Harness.h"
#include "platform/com/TaskMem.h"

namespace zoutside::engine {
namespace {

// Entry numbers count from 1 in the order written here, and the tests below depend on that order.
// Entry 1 names no encoder and so gets the default for an analog source, entry 2 has an analog
// source but names "none", and entry 3 is the digital one.
constexpr const char* kAir = R"({"cards": [{"id": "h", "entries": [
    {"names": ["A", "A1", "A2"], "caps": ["analog"]},
    {"names": ["N", "N1", "N2"], "caps": ["analog"], "encoder": "none"},
    {"names": ["D", "D1", "D2"], "caps": ["dvbt"]}]}]})";

// Copies each record out of the block, record i from byte offset i * kSize, so the caller may free
// the block straight away and parse the copies later. The array comes in as void so that a
// char16_t block is also stepped in bytes. A count of 0 gives an empty vector; a negative one
// would turn into a huge size, so callers assert the count first.
template <size_t kSize>
std::vector<RecordBytes<kSize>> Records(LONG count, const void* array) {
  std::vector<RecordBytes<kSize>> out(static_cast<size_t>(count));
  for (LONG i = 0; i < count; ++i) std::memcpy(out[i].bytes, static_cast<const BYTE*>(array) + i * kSize, kSize);
  return out;
}

TEST(AviCodecSetting, ListsAreTaskMemoryWithMatchingCounts) {
  testing::Harness h(kAir);
  {
    testing::Entries entries;
    auto graph = entries.Built<IAnalogGraph>(1);
    auto avi = testing::Get<IAviCodecSetting>(graph.p);
    LONG count = -1;
    char16_t* names = nullptr;
    ASSERT_EQ(avi->GetVideoCodecNames(&count, &names), S_OK);
    ASSERT_EQ(count, 3);
    const auto video = Records<CodecNameEntry::kSize>(count, names);
    EXPECT_EQ(CodecNameEntry::Parse(video[1]).name, u"MPEG-4 Video");
    CoTaskMemFree(names);
    EXPECT_EQ(avi->GetAudioCodecNames(4, &count, &names), E_INVALIDARG) << "the first value is always 5";
    ASSERT_EQ(avi->GetAudioCodecNames(5, &count, &names), S_OK);
    ASSERT_EQ(count, 2);
    // The name is copied into a string of its own because the block is freed before the name is
    // used as the key for GetAudioFormats.
    const std::u16string first = CodecNameEntry::Parse(Records<CodecNameEntry::kSize>(count, names)[0]).name;
    CoTaskMemFree(names);
    BYTE* formats = nullptr;
    ASSERT_EQ(avi->GetAudioFormats(first.c_str(), &count, &formats), S_OK);
    ASSERT_EQ(count, 3);
    const auto pcm = Records<WaveFormatRecord::kSize>(count, formats);
    for (const auto& r : pcm) {
      const WaveFormatRecord f = WaveFormatRecord::Parse(r);
      // For example, 44100 samples a second with a blockAlign of 4 must give 176400 bytes a
      // second.
      EXPECT_EQ(f.bytesPerSecond, f.samplesPerSecond * f.blockAlign) << "a consistent PCM record";
    }
    CoTaskMemFree(formats);
    EXPECT_EQ(avi->GetAudioFormats(u"Unknown", &count, &formats), E_INVALIDARG);
    // The interfaces, the graph and the entries must all be gone before ExpectNoLeaks runs, hence
    // the releases and the inner scope.
    avi.Release();
    graph.Release();
    entries.Release();
  }
  h.ExpectNoLeaks();
}

TEST(AviCodecSetting, AnEmptyListHandsOutNoBlock) {
  testing::Harness h(R"({"cards": [{"id": "h", "entries": [
      {"names": ["A", "A1", "A2"], "caps": ["analog"], "avi_video_codecs": []}]}]})");
  {
    testing::Entries entries;
    auto graph = entries.Built<IAnalogGraph>(1);
    auto avi = testing::Get<IAviCodecSetting>(graph.p);
    LONG count = -1;
    // Starts as a non-null address that is not dereferenced, so the null check below proves that
    // the call itself cleared the pointer.
    char16_t* names = reinterpret_cast<char16_t*>(&count);
    ASSERT_EQ(avi->GetVideoCodecNames(&count, &names), S_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(names, nullptr);
    avi.Release();
    graph.Release();
    entries.Release();
  }
  h.ExpectNoLeaks();
}

TEST(WmfProfileSetting, BothGraphsListTheProfilesAsRecords) {
  testing::Harness h(kAir);
  {
    testing::Entries entries;
    // Each list element holds its own reference, since the pointer returned by Built is a
    // temporary. Both graphs live until the loop ends, which is before the entries are released.
    for (const CComPtr<IUnknown>& graph : {CComPtr<IUnknown>(entries.Built<IAnalogGraph>(1).p),
                                           CComPtr<IUnknown>(entries.Built<IDigitalGraph>(3).p)}) {
      CComPtr<IWmfProfileSetting> wmf;
      ASSERT_EQ(graph->QueryInterface(IID_IWmfProfileSetting, reinterpret_cast<void**>(&wmf)), S_OK);
      LONG count = 0;
      BYTE* profiles = nullptr;
      ASSERT_EQ(wmf->GetSystemProfiles(&count, &profiles), S_OK);
      ASSERT_EQ(count, 6);
      const auto records = Records<WmfProfileInfo::kSize>(count, profiles);
      CoTaskMemFree(profiles);
      int audioOnly = 0;
      for (const auto& r : records) {
        const WmfProfileInfo p = WmfProfileInfo::Parse(r);
        EXPECT_EQ(p.hasAudio, 1) << "every system profile records sound";
        // Holds in both directions: a profile with video needs a positive width and height, and
        // one without video must not have both.
        EXPECT_EQ(p.hasVideo != 0, p.width > 0 && p.height > 0);
        audioOnly += p.hasVideo ? 0 : 1;
      }
      EXPECT_EQ(audioOnly, 3);
    }
    entries.Release();
  }
  h.ExpectNoLeaks();
}

TEST(EncoderProfile, InterfacesFollowTheProfile) {
  testing::Harness h(kAir);
  {
    testing::Entries entries;
    struct Row {
      LONG entry;
      const IID* iid;
      bool analog;
      HRESULT expected;
    };
    // Entry 1 resolves to "sd-hardware", which has AVI lists but no H.264. Entry 2 resolves to
    // "none", whose format mask is 0 and whose flags are false. Entry 3 follows "digital", with
    // formats and H.264 but no AVI lists.
    const Row rows[] = {
        {1, &IID_IAviCodecSetting, true, S_OK},        {1, &IID_IH264FormatSetting, true, E_NOINTERFACE},
        {2, &IID_IRecordFormatSetting, true, E_NOINTERFACE}, {2, &IID_IWmfProfileSetting, true, E_NOINTERFACE},
        {3, &IID_IRecordFormatSetting, false, S_OK},   {3, &IID_IH264FormatSettingEx, false, S_OK},
        {3, &IID_IAviCodecSetting, false, E_NOINTERFACE},
    };
    for (const Row& row : rows) {
      CComPtr<IUnknown> graph = row.analog ? CComPtr<IUnknown>(entries.Built<IAnalogGraph>(row.entry).p)
                                           : CComPtr<IUnknown>(entries.Built<IDigitalGraph>(row.entry).p);
      CComPtr<IUnknown> p;
      EXPECT_EQ(graph->QueryInterface(*row.iid, reinterpret_cast<void**>(&p)), row.expected) << row.entry;
    }
    entries.Release();
  }
  h.ExpectNoLeaks();
}

}  // namespace
}  // namespace zoutside::engine
