// MsProfileLib_test.cpp: the profile helper's tables, profile building, streams and files.
#include "engine/program/MsProfileLib.h"

#include <gtest/gtest.h>

#include "platform/base/testing/TempDir.h"

namespace ZANTITV::PROGRAM {
namespace {

using zplatform::base::testing::TempDir;

// The profile page's settings for a new profile.
WmvVideoSettings NewVideo() {
  return {0, 640, 480, 30, 1033, 0, 10000, 4, 2048000, 100, 5, 0, 0, 0, 0, 0, 32, 4};
}
WmvAudioSettings NewAudio() { return {0, 0, 0, 0, 3000, 0}; }

class MsProfileLibTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(lib_.Initialize(), S_OK); }
  CMsProfileLib lib_;
};

TEST_F(MsProfileLibTest, PcmTableRunsFrom8000MonoTo48000Stereo) {
  EXPECT_EQ(lib_.GetPcmFormatCount(), 36u);
  PcmFormat f{1, 1, 1};
  ASSERT_EQ(lib_.GetPcmFormat(0, &f), S_OK);
  EXPECT_EQ(f.samplesPerSec, 8000u);
  EXPECT_EQ(f.channels, 1);
  EXPECT_EQ(f.bitsPerSample, 8);
  ASSERT_EQ(lib_.GetPcmFormat(35, &f), S_OK);
  EXPECT_EQ(f.samplesPerSec, 48000u);
  EXPECT_EQ(f.channels, 2);
  EXPECT_EQ(f.bitsPerSample, 16);
  EXPECT_EQ(lib_.GetPcmFormat(36, &f), E_INVALIDARG);
  EXPECT_EQ(f.samplesPerSec, 48000u);  // untouched
}

TEST_F(MsProfileLibTest, RawVideoRequestsAreCheckedAgainstTheTable) {
  struct Row {
    const char* what;
    int32_t index, width;
    HRESULT want;
  } rows[] = {
      {"RGB24 at 641", 1, 641, S_OK},
      {"I420 at 641", 3, 641, E_INVALIDARG},
      {"I420 at 640", 3, 640, S_OK},
      {"index 9", 9, 640, E_INVALIDARG},
      {"width 0", 2, 0, E_INVALIDARG},
  };
  for (const Row& row : rows) {
    WmvVideoSettings v = NewVideo();
    v.raw = 1;
    v.bufferWindowOrRawIndex = row.index;
    v.width = row.width;
    IWMProfile* p = nullptr;
    EXPECT_EQ(lib_.CreateVideoProfile(v, NewAudio(), L"n", L"d", &p), row.want) << row.what;
    EXPECT_EQ(p != nullptr, row.want == S_OK) << row.what;
    if (p) p->Release();
  }
}

TEST_F(MsProfileLibTest, AudioFormatIndexPastTheListIsRefused) {
  const DWORD count = lib_.GetAudioFormatCount(0);
  ASSERT_GT(count, 0u);
  WCHAR text[128];
  DWORD len = 128;
  EXPECT_EQ(lib_.GetAudioFormatDescription(0, count - 1, text, &len), S_OK);
  EXPECT_EQ(lib_.GetAudioFormatDescription(0, count, text, &len), E_NOTIMPL);
  WmvAudioSettings a = NewAudio();
  a.formatIndex = static_cast<int32_t>(count);
  IWMProfile* p = nullptr;
  EXPECT_EQ(lib_.CreateAudioProfile(a, L"n", L"d", &p), E_INVALIDARG);
  EXPECT_EQ(p, nullptr);
  // A codec without variable bit rate still lists its constant-bit-rate formats.
  EXPECT_GT(lib_.GetAudioFormatCount(1), 0u);
}

TEST_F(MsProfileLibTest, ProfilesHaveTheirNamedNumberedStreams) {
  CComPtr<IWMProfile> both, audioOnly;
  ASSERT_EQ(lib_.CreateVideoProfile(NewVideo(), NewAudio(), L"Both", L"d", &both), S_OK);
  ASSERT_EQ(lib_.CreateAudioProfile(NewAudio(), L"Audio", L"d", &audioOnly), S_OK);
  struct Row {
    IWMProfile* profile;
    WORD number;
    const wchar_t* name;
    const wchar_t* connection;
  } rows[] = {{both, 1, L"Video", L"Video"}, {both, 2, L"Audio", L"Audio"}, {audioOnly, 1, L"Audio", L""}};
  for (const Row& row : rows) {
    CComPtr<IWMStreamConfig> s;
    ASSERT_EQ(row.profile->GetStreamByNumber(row.number, &s), S_OK);
    WCHAR text[32];
    WORD len = 32;
    ASSERT_EQ(s->GetStreamName(text, &len), S_OK);
    EXPECT_STREQ(text, row.name);
    len = 32;
    ASSERT_EQ(s->GetConnectionName(text, &len), S_OK);
    EXPECT_STREQ(text, row.connection);
  }
  std::vector<ProfileStreamInfo> streams;
  ASSERT_EQ(lib_.GetProfileStreams(both, &streams), S_OK);
  ASSERT_EQ(streams.size(), 2u);
  EXPECT_EQ(streams[0].kind, 1u);
  EXPECT_EQ(streams[0].values[0], 640u);
  EXPECT_EQ(streams[0].values[1], 480u);
  EXPECT_EQ(streams[0].values[2], 2048000u);
  EXPECT_EQ(streams[1].kind, 2u);
  EXPECT_EQ(streams[1].values[0], 48000u);  // the codec's first format
  CComPtr<IWMStreamConfig> video;
  ASSERT_EQ(both->GetStreamByNumber(1, &video), S_OK);
  CComPtr<IWMStreamConfig3> video3;
  ASSERT_EQ(video.QueryInterface(&video3), S_OK);
  WCHAR lang[16];
  WORD len = 16;
  ASSERT_EQ(video3->GetLanguage(lang, &len), S_OK);
  EXPECT_STREQ(lang, L"en-us");
}

TEST_F(MsProfileLibTest, SavedFileIsUtf16WithOneTerminatorAndLoadsBack) {
  TempDir dir("prx");
  CComPtr<IWMProfile> profile;
  ASSERT_EQ(lib_.CreateVideoProfile(NewVideo(), NewAudio(), L"Name é", L"Desc", &profile), S_OK);
  const CString path = dir.Wide("p.prx");
  ASSERT_EQ(lib_.SaveProfile(path, profile), S_OK);
  const std::string bytes = dir.Read("p.prx");
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes.size() % 2, 0u);
  EXPECT_NE(bytes.substr(0, 2), std::string("\xFF\xFE", 2));  // no byte-order mark
  EXPECT_EQ(bytes.substr(bytes.size() - 2), std::string(2, '\0'));
  EXPECT_NE(bytes.substr(bytes.size() - 4, 2), std::string(2, '\0'));  // exactly one terminator

  CComPtr<IWMProfile> loaded;
  ASSERT_EQ(lib_.LoadProfile(path, &loaded), S_OK);
  ASSERT_EQ(lib_.SaveProfile(dir.Wide("q.prx"), loaded), S_OK);
  EXPECT_EQ(dir.Read("q.prx"), bytes);

  IWMProfile* none = nullptr;
  EXPECT_EQ(lib_.LoadProfile(dir.Wide(), &none), NS_E_WM_NOT_A_DISK_FILE);
  EXPECT_EQ(lib_.SaveProfile(L"", profile), E_FAIL);
  EXPECT_EQ(lib_.SaveProfile(path, nullptr), E_FAIL);
  dir.Write("bad.prx", "garbage!");
  EXPECT_EQ(lib_.LoadProfile(dir.Wide("bad.prx"), &none), NS_E_WM_INVALID_PROFILE);
  EXPECT_EQ(none, nullptr);
}

TEST_F(MsProfileLibTest, SystemProfilesComeVersionByVersion) {
  std::vector<IWMProfile*> profiles;
  ASSERT_EQ(lib_.LoadSystemProfiles(&profiles), S_OK);
  ASSERT_GE(profiles.size(), 3u);
  WMT_VERSION first, last;
  profiles.front()->GetVersion(&first);
  profiles.back()->GetVersion(&last);
  EXPECT_EQ(first, WMT_VER_7_0);
  EXPECT_EQ(last, WMT_VER_9_0);
  for (IWMProfile* p : profiles) p->Release();
}

TEST(MsProfileLib, BeforeInitializeThereIsNoCodecInformation) {
  CMsProfileLib lib;
  DWORD count = 7;
  EXPECT_EQ(lib.GetAudioCodecCount(&count), E_FAIL);
  EXPECT_EQ(lib.GetPcmFormatCount(), 0u);
}

}  // namespace
}  // namespace ZANTITV::PROGRAM
