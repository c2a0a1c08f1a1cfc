// WmSdk_test.cpp: black-box tests of the profile manager, profiles, streams and codec catalogue.
#include "platform/media/WmSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/ComPtr.h"

namespace {

// Tests the profile manager through its interfaces alone, so nothing here depends on how profiles
// are stored. Tests start from a fresh manager, because codec enumeration settings belong to the
// manager and would leak from one test into another. A shared builder makes a profile with a video
// and an audio stream, which tests save, reload, damage or extend. The helpers use EXPECT because
// they return values, and a failing ASSERT can only leave a void function.
CComPtr<IWMProfileManager> Manager() {
  CComPtr<IWMProfileManager> pm;
  EXPECT_EQ(WMCreateProfileManager(&pm), S_OK);
  return pm;
}

// Calls SaveProfile twice: a null buffer yields the length, terminator included, and the second
// call fills a buffer of that size. The terminator is then dropped, because text appended behind
// it would be invisible to a reader of c_str().
std::wstring SaveText(IWMProfileManager* pm, IWMProfile* profile) {
  DWORD len = 0;
  EXPECT_EQ(pm->SaveProfile(profile, nullptr, &len), S_OK);
  std::wstring text(len, L'?');
  EXPECT_EQ(pm->SaveProfile(profile, text.data(), &len), S_OK);
  EXPECT_EQ(text.back(), L'\0');
  text.pop_back();
  return text;
}

// Tests rely on video being stream 1 and first, audio being stream 2, and on values such as
// quality 100. Each stream is set up fully before AddStream, which copies it in, so a later change
// to the local object would not reach the profile.
CComPtr<IWMProfile> BuildTwoStreamProfile(IWMProfileManager* pm) {
  CComPtr<IWMProfile> profile;
  EXPECT_EQ(pm->CreateEmptyProfile(WMT_VER_9_0, &profile), S_OK);
  // A raw line feed would split this name over two lines of the saved text, so it exercises the
  // escaping, and the backslash exercises the escape character itself.
  profile->SetName(L"Line one\nback\\slash");
  profile->SetDescription(L"A profile: ünïcode");
  CComPtr<IWMStreamConfig> video;
  EXPECT_EQ(profile->CreateNewStream(WMMEDIATYPE_Video, &video), S_OK);
  video->SetStreamNumber(1);
  video->SetStreamName(L"Video");
  video->SetConnectionName(L"Video");
  video->SetBitrate(2048000);
  video->SetBufferWindow(10000);
  CComPtr<IWMVideoMediaProps> props;
  EXPECT_EQ(video.QueryInterface(&props), S_OK);
  props->SetQuality(100);
  props->SetMaxKeyFrameSpacing(50000000);
  CComPtr<IWMPropertyVault> vault;
  EXPECT_EQ(video.QueryInterface(&vault), S_OK);
  BOOL vbr = TRUE;
  DWORD quality = 90;
  EXPECT_EQ(vault->SetProperty(g_wszVBREnabled, WMT_TYPE_BOOL, reinterpret_cast<BYTE*>(&vbr), 4), S_OK);
  EXPECT_EQ(vault->SetProperty(g_wszVBRQuality, WMT_TYPE_DWORD, reinterpret_cast<BYTE*>(&quality), 4), S_OK);
  EXPECT_EQ(profile->AddStream(video), S_OK);
  CComPtr<IWMStreamConfig> audio;
  EXPECT_EQ(profile->CreateNewStream(WMMEDIATYPE_Audio, &audio), S_OK);
  audio->SetStreamNumber(2);
  audio->SetStreamName(L"Audio");
  CComPtr<IWMStreamConfig3> audio3;
  EXPECT_EQ(audio.QueryInterface(&audio3), S_OK);
  audio3->SetLanguage(L"en-us");
  // The figures agree with each other: 2 channels of 16 bits make a block of 4 bytes, and 48000
  // blocks a second make 192000 bytes.
  WAVEFORMATEX wf{WAVE_FORMAT_PCM, 2, 48000, 192000, 4, 16, 18};
  WM_MEDIA_TYPE mt{WMMEDIATYPE_Audio, WMMEDIASUBTYPE_PCM, TRUE, FALSE, 4, WMFORMAT_WaveFormatEx, nullptr, sizeof wf,
                   reinterpret_cast<BYTE*>(&wf)};
  CComPtr<IWMMediaProps> media;
  EXPECT_EQ(audio.QueryInterface(&media), S_OK);
  EXPECT_EQ(media->SetMediaType(&mt), S_OK);
  EXPECT_EQ(profile->AddStream(audio), S_OK);
  return profile;
}

// Equal texts alone would not reveal a field that saving leaves out, as both would lack it. The
// test therefore also reads the name, the audio format and a vault property from the loaded
// profile.
TEST(WMProfileText, SavedTextLoadsBackToAnEqualProfile) {
  auto pm = Manager();
  auto profile = BuildTwoStreamProfile(pm);
  const std::wstring text = SaveText(pm, profile);
  CComPtr<IWMProfile> loaded;
  ASSERT_EQ(pm->LoadProfileByData(text.c_str(), &loaded), S_OK);
  EXPECT_EQ(SaveText(pm, loaded), text);

  WCHAR name[64];
  DWORD cch = 64;
  ASSERT_EQ(loaded->GetName(name, &cch), S_OK);
  EXPECT_STREQ(name, L"Line one\nback\\slash");
  DWORD streams = 0;
  loaded->GetStreamCount(&streams);
  ASSERT_EQ(streams, 2u);
  CComPtr<IWMStreamConfig> audio;
  ASSERT_EQ(loaded->GetStreamByNumber(2, &audio), S_OK);
  CComPtr<IWMMediaProps> media;
  ASSERT_EQ(audio.QueryInterface(&media), S_OK);
  DWORD cb = 0;
  ASSERT_EQ(media->GetMediaType(nullptr, &cb), S_OK);
  // The record is followed by the 18 bytes that cbFormat declared; the 18 in cbSize adds nothing
  // to the total.
  ASSERT_EQ(cb, sizeof(WM_MEDIA_TYPE) + sizeof(WAVEFORMATEX));
  // pbFormat will point into this buffer, so it must outlive mt and wf.
  std::vector<BYTE> block(cb);
  auto* mt = reinterpret_cast<WM_MEDIA_TYPE*>(block.data());
  ASSERT_EQ(media->GetMediaType(mt, &cb), S_OK);
  EXPECT_EQ(mt->pbFormat, block.data() + sizeof(WM_MEDIA_TYPE));
  const auto* wf = reinterpret_cast<const WAVEFORMATEX*>(mt->pbFormat);
  EXPECT_EQ(wf->nSamplesPerSec, 48000u);
  EXPECT_EQ(wf->cbSize, 18);
  CComPtr<IWMStreamConfig> video;
  ASSERT_EQ(loaded->GetStream(0, &video), S_OK);
  CComPtr<IWMPropertyVault> vault;
  ASSERT_EQ(video.QueryInterface(&vault), S_OK);
  WMT_ATTR_DATATYPE type;
  DWORD value = 0, size = 4;
  ASSERT_EQ(vault->GetPropertyByName(g_wszVBRQuality, &type, reinterpret_cast<BYTE*>(&value), &size), S_OK);
  EXPECT_EQ(type, WMT_TYPE_DWORD);
  EXPECT_EQ(value, 90u);
}

TEST(WMProfileText, EverySystemProfileRoundTrips) {
  auto pm = Manager();
  CComPtr<IWMProfileManager2> pm2;
  ASSERT_EQ(pm.QueryInterface(&pm2), S_OK);
  for (WMT_VERSION v : {WMT_VER_7_0, WMT_VER_8_0, WMT_VER_9_0}) {
    // pm and pm2 are interfaces of one manager, so the version set through pm2 decides what pm
    // counts and loads.
    ASSERT_EQ(pm2->SetSystemProfileVersion(v), S_OK);
    DWORD count = 0;
    ASSERT_EQ(pm->GetSystemProfileCount(&count), S_OK);
    EXPECT_GE(count, 2u);
    for (DWORD i = 0; i < count; ++i) {
      CComPtr<IWMProfile> p, again;
      ASSERT_EQ(pm->LoadSystemProfile(i, &p), S_OK);
      const std::wstring text = SaveText(pm, p);
      ASSERT_EQ(pm->LoadProfileByData(text.c_str(), &again), S_OK);
      EXPECT_EQ(SaveText(pm, again), text);
    }
  }
}

TEST(WMProfileText, DamagedTextIsRefusedAndHandsOutNothing) {
  auto pm = Manager();
  auto profile = BuildTwoStreamProfile(pm);
  const std::wstring good = SaveText(pm, profile);
  // The rows cut from the good text need the builder's exact values: if a pattern is missing, find
  // returns npos and replace throws, while substr would return the whole, undamaged text. The
  // added bitrate, 99999999999, exceeds the DWORD maximum of 4294967295 and also stands after the
  // end of the saved text.
  const std::vector<std::wstring> damaged = {
      L"",
      L"not a profile\n",
      good.substr(0, good.find(L"end\n")),                         // stream left open
      std::wstring(good).replace(good.find(L"number 1"), 8, L"number 0"),
      std::wstring(good).replace(good.find(L"quality 100"), 11, L"quality 101"),
      std::wstring(good).replace(good.find(L"version "), 8, L"verzion "),
      good + L"bitrate 99999999999\n",
      std::wstring(good).replace(good.find(L"name Line"), 9, L"name \\qLine"),
  };
  for (const auto& text : damaged) {
    // The non-null start value shows that the failing call itself clears the pointer; it is not
    // dereferenced.
    IWMProfile* out = reinterpret_cast<IWMProfile*>(0x1);
    EXPECT_EQ(pm->LoadProfileByData(text.c_str(), &out), NS_E_WM_INVALID_PROFILE) << text.size();
    EXPECT_EQ(out, nullptr);
  }
}

TEST(WMProfileManager, SystemProfilesHoldTheRecordingDefaultIds) {
  auto pm = Manager();
  const GUID wmv = {0xAA980124, 0xBF10, 0x4E4F, {0x9A, 0xFD, 0x43, 0x29, 0xA7, 0x39, 0x5C, 0xFF}};
  const GUID wma = {0x407B9450, 0x8BDC, 0x4EE5, {0x88, 0xB8, 0x6F, 0x52, 0x7B, 0xD9, 0x41, 0xF2}};
  struct Row {
    GUID id;
    DWORD streams;
  } rows[] = {{wmv, 2}, {wma, 1}};
  for (const Row& row : rows) {
    CComPtr<IWMProfile> p;
    ASSERT_EQ(pm->LoadProfileByID(row.id, &p), S_OK);
    CComPtr<IWMProfile2> p2;
    ASSERT_EQ(p.QueryInterface(&p2), S_OK);
    GUID id;
    p2->GetProfileID(&id);
    EXPECT_EQ(id, row.id);
    DWORD n = 0;
    p->GetStreamCount(&n);
    EXPECT_EQ(n, row.streams);
  }
  CComPtr<IWMProfileManager2> pm2;
  ASSERT_EQ(pm.QueryInterface(&pm2), S_OK);
  EXPECT_EQ(pm2->SetSystemProfileVersion(WMT_VER_4_0), E_INVALIDARG);
}

TEST(WMCodecInfo, VbrSwitchOnACodecWithoutVbrIsRefusedAndCbrFormatsStayListed) {
  auto pm = Manager();
  CComPtr<IWMCodecInfo3> info;
  ASSERT_EQ(pm.QueryInterface(&info), S_OK);
  DWORD codecs = 0;
  ASSERT_EQ(info->GetCodecInfoCount(WMMEDIATYPE_Audio, &codecs), S_OK);
  ASSERT_GE(codecs, 2u);
  BOOL off = FALSE, on = TRUE;
  // Even FALSE is refused, so a caller wanting constant bit rate must not take this result to mean
  // that the codec has no formats.
  EXPECT_EQ(info->SetCodecEnumerationSetting(WMMEDIATYPE_Audio, 1, g_wszVBREnabled, WMT_TYPE_BOOL,
                                             reinterpret_cast<BYTE*>(&off), 4),
            NS_E_WM_VBR_NOT_SUPPORTED);
  DWORD cbr = 0;
  ASSERT_EQ(info->GetCodecFormatCount(WMMEDIATYPE_Audio, 1, &cbr), S_OK);
  EXPECT_GT(cbr, 0u);

  // Codec 0 lists different formats per setting.
  DWORD counts[3] = {};
  DWORD passes[3] = {0, 1, 2};
  // Round 0 selects constant bit rate, rounds 1 and 2 variable bit rate with one and two passes;
  // passes[0] is not read. The last setting stays in force after the loop, and the description
  // lookups below depend on it.
  for (int i = 0; i < 3; ++i) {
    BOOL* flag = i ? &on : &off;
    ASSERT_EQ(info->SetCodecEnumerationSetting(WMMEDIATYPE_Audio, 0, g_wszVBREnabled, WMT_TYPE_BOOL,
                                               reinterpret_cast<BYTE*>(flag), 4),
              S_OK);
    if (i) {
      ASSERT_EQ(info->SetCodecEnumerationSetting(WMMEDIATYPE_Audio, 0, g_wszNumPasses, WMT_TYPE_DWORD,
                                                 reinterpret_cast<BYTE*>(&passes[i]), 4),
                S_OK);
    }
    ASSERT_EQ(info->GetCodecFormatCount(WMMEDIATYPE_Audio, 0, &counts[i]), S_OK);
    EXPECT_GT(counts[i], 0u);
  }
  WCHAR desc[128];
  DWORD cch = 128;
  // Format indexes run from 0 to counts[2] - 1, so this is the last one and counts[2] is the first
  // to be refused.
  ASSERT_EQ(info->GetCodecFormatDesc(WMMEDIATYPE_Audio, 0, counts[2] - 1, nullptr, desc, &cch), S_OK);
  EXPECT_NE(std::wstring(desc).find(L"2-pass"), std::wstring::npos);
  EXPECT_EQ(info->GetCodecFormatDesc(WMMEDIATYPE_Audio, 0, counts[2], nullptr, desc, &cch), E_INVALIDARG);

  DWORD videos = 0;
  ASSERT_EQ(info->GetCodecInfoCount(WMMEDIATYPE_Video, &videos), S_OK);
  EXPECT_GE(videos, 5u);  // the profile page starts a new profile on video codec 4
}

TEST(WMCodecInfo, ShortNameBufferGivesTheLengthAndStaysUntouched) {
  auto pm = Manager();
  CComPtr<IWMCodecInfo3> info;
  ASSERT_EQ(pm.QueryInterface(&info), S_OK);
  DWORD need = 0;
  ASSERT_EQ(info->GetCodecName(WMMEDIATYPE_Video, 4, nullptr, &need), S_OK);
  // The name must need more than these four characters, terminator included, or the call below
  // would succeed.
  WCHAR small[4] = {L'x', L'x', L'x', L'x'};
  DWORD cch = 4;
  EXPECT_EQ(info->GetCodecName(WMMEDIATYPE_Video, 4, small, &cch), E_INVALIDARG);
  EXPECT_EQ(cch, need);
  EXPECT_EQ(small[0], L'x');
  EXPECT_EQ(info->GetCodecName(WMMEDIATYPE_Video, 99, nullptr, &cch), E_INVALIDARG);
}

// Unset, out-of-range and taken numbers all give E_INVALIDARG, so each is tried separately: 0 as
// created, 64 as one past the limit, and 2, which the builder's audio stream holds.
TEST(WMProfile, StreamNumbersMustBeFreshAndInRange) {
  auto pm = Manager();
  auto profile = BuildTwoStreamProfile(pm);
  CComPtr<IWMStreamConfig> extra;
  ASSERT_EQ(profile->CreateNewStream(WMMEDIATYPE_Audio, &extra), S_OK);
  EXPECT_EQ(profile->AddStream(extra), E_INVALIDARG);  // number 0
  EXPECT_EQ(extra->SetStreamNumber(64), E_INVALIDARG);
  extra->SetStreamNumber(2);
  EXPECT_EQ(profile->AddStream(extra), E_INVALIDARG);  // taken
  IWMStreamConfig* none = reinterpret_cast<IWMStreamConfig*>(0x1);
  EXPECT_EQ(profile->CreateNewStream(GUID_NULL, &none), E_INVALIDARG);
  EXPECT_EQ(none, nullptr);
}

}  // namespace
