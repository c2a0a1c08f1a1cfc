// EncoderLists.cpp: the sim's AVI codecs, their audio formats and its Windows Media profiles.
#include "outside/engine/sim/EncoderLists.h"

#include <cstring>

#include "outside/engine/boundary/EncoderRecords.h"
#include "platform/base/Utf.h"
#include "platform/com/TaskMem.h"

namespace zoutside::engine {

namespace {

// The standard wave format tags for PCM and MPEG Layer-3.
constexpr WORD kPcm = 1, kMp3 = 0x55;

struct AudioCodec {
  const char16_t* name;
  std::vector<WaveFormatRecord> formats;
};

const std::vector<AudioCodec>& AudioCodecs() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. The fourth number is bytes per second: 48000 samples of 4 bytes give 192000 for PCM,
  // and 16000 for MPEG Layer-3 is 128 kbps.
  static const std::vector<AudioCodec> codecs = {
      {u"PCM", {{kPcm, 2, 48000, 192000, 4, 16, 0}, {kPcm, 2, 44100, 176400, 4, 16, 0}, {kPcm, 1, 32000, 64000, 2, 16, 0}}},
      {u"MPEG Layer-3", {{kMp3, 2, 44100, 16000, 1, 0, 12}, {kMp3, 2, 48000, 24000, 1, 0, 12}}},
  };
  return codecs;
}

WmfProfileInfo Profile(DWORD id, const char16_t* name, const char16_t* description, int width, int height,
                       int videoRate, int sampleRate, WORD channels, int audioRate) {
  WmfProfileInfo p;
  // The id fills the low half of the first GUID field, so id 1 gives 0x5A4E0001. Each profile
  // needs its own id, below 0x10000, to keep its GUID distinct.
  p.profile = {0x5A4E0000 | id, 0x3F21, 0x4C0B, {0x9A, 0x61, 0x2E, 0x77, 0x40, 0x1D, 0x8C, 0x35}};
  p.name = name;
  p.description = description;
  // A width of 0 marks a profile with audio only.
  p.hasVideo = width ? 1 : 0;
  p.width = width;
  p.height = height;
  p.videoBitRate = videoRate;
  p.hasAudio = 1;
  p.sampleRate = sampleRate;
  p.bitsPerSample = 16;
  p.channels = channels;
  p.audioBitRate = audioRate;
  return p;
}

const std::vector<WmfProfileInfo>& SystemProfiles() {
  // The rate in a video profile's name is video plus audio: 300000 + 40000 makes 340 kbps.
  static const std::vector<WmfProfileInfo> profiles = {
      Profile(1, u"Voice, 32 kbps", u"Speech, mono audio at 32 kbps", 0, 0, 0, 22050, 1, 32000),
      Profile(2, u"Music, 64 kbps", u"Stereo audio at 64 kbps", 0, 0, 0, 44100, 2, 64000),
      Profile(3, u"Music, 128 kbps", u"Stereo audio at 128 kbps", 0, 0, 0, 44100, 2, 128000),
      Profile(4, u"Video for the web, 340 kbps", u"320 x 240 video with stereo audio", 320, 240, 300000, 44100, 2,
              40000),
      Profile(5, u"Video for local playback, 1.5 Mbps", u"640 x 480 video with stereo audio", 640, 480, 1370000, 44100,
              2, 128000),
      Profile(6, u"Video for high definition, 6 Mbps", u"1280 x 720 video with stereo audio", 1280, 720, 5808000, 48000,
              2, 192000),
  };
  return profiles;
}

// A task-memory array of the records' bytes; null for none. E_OUTOFMEMORY leaves both untouched.
template <typename Record>
HRESULT HandOut(const std::vector<Record>& records, LONG* count, BYTE** array) {
  if (!count || !array) return E_POINTER;
  BYTE* block = nullptr;
  if (!records.empty()) {
    // One block holds the records end to end, kSize bytes each, so a single CoTaskMemFree releases
    // the whole list.
    block = static_cast<BYTE*>(CoTaskMemAlloc(records.size() * Record::kSize));
    if (!block) return E_OUTOFMEMORY;
    for (size_t i = 0; i < records.size(); ++i)
      std::memcpy(block + i * Record::kSize, records[i].Serialize().bytes, Record::kSize);
  }
  *count = static_cast<LONG>(records.size());
  *array = block;
  return S_OK;
}

HRESULT HandOutNames(const std::vector<std::u16string>& names, LONG* count, char16_t** array) {
  // The array check has to be made here, because HandOut is given the address of the local block
  // and would never see a null.
  if (!count || !array) return E_POINTER;
  std::vector<CodecNameEntry> entries;
  for (const auto& n : names) entries.push_back({n});
  BYTE* block = nullptr;
  const HRESULT hr = HandOut(entries, count, &block);
  // The result is a run of fixed-size name records, not an array of string pointers; a reader
  // moves on by CodecNameEntry::kSize bytes.
  if (SUCCEEDED(hr)) *array = reinterpret_cast<char16_t*>(block);
  return hr;
}

std::u16string Utf16Of(const std::string& utf8) {
  namespace t = zplatform::base;
  return t::WideToUtf16(t::Utf8ToWide(utf8));
}

}  // namespace

void EncoderLists::BindLists(const AirEntry& entry, const EncoderProfile& profile) {
  avi_ = profile.avi;
  wmf_ = profile.wmf;
  videoCodecs_.clear();
  // A list in the air replaces the defaults entirely, H.264 included, whatever the profile says. A
  // list that is present but empty gives a count of 0 and a null array.
  if (entry.aviVideoCodecs) {
    for (const std::string& name : *entry.aviVideoCodecs) videoCodecs_.push_back(Utf16Of(name));
  } else {
    videoCodecs_ = {u"NONE", u"MPEG-4 Video", u"Motion JPEG"};
    if (profile.h264) videoCodecs_.push_back(u"H.264 Video");
  }
}

HRESULT EncoderLists::IAviCodecSetting_GetVideoCodecNames(LONG* count, char16_t** names) {
  // Also the answer before BindLists has run, since avi_ starts false.
  if (!avi_) return E_NOTIMPL;
  return HandOutNames(videoCodecs_, count, names);
}

HRESULT EncoderLists::IAviCodecSetting_GetAudioCodecNames(LONG five, LONG* count, char16_t** names) {
  if (!avi_) return E_NOTIMPL;
  if (five != 5) return E_INVALIDARG;
  std::vector<std::u16string> list;
  for (const AudioCodec& c : AudioCodecs()) list.push_back(c.name);
  return HandOutNames(list, count, names);
}

HRESULT EncoderLists::IAviCodecSetting_GetAudioFormats(const char16_t* codec, LONG* count, BYTE** formats) {
  if (!avi_) return E_NOTIMPL;
  // Checked before the comparison, because building a string_view from null would read through it.
  // The match below is exact, including case, and an unknown name leaves the outputs untouched.
  if (!codec) return E_POINTER;
  for (const AudioCodec& c : AudioCodecs())
    if (std::u16string_view(codec) == c.name) return HandOut(c.formats, count, formats);
  return E_INVALIDARG;
}

HRESULT EncoderLists::IWmfProfileSetting_GetSystemProfiles(LONG* count, BYTE** profiles) {
  if (!wmf_) return E_NOTIMPL;
  return HandOut(SystemProfiles(), count, profiles);
}

}  // namespace zoutside::engine
