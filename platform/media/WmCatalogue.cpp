// WmCatalogue.cpp: our tables of Windows Media codecs, their formats and the system profiles.
// The two profile ids that the default recording formats name (WMV, WMA) are version 9.0's.
#include "platform/media/WmObjects_private.h"

#include <cstring>

namespace zplatform::media::detail {
namespace {

template <class T>
std::vector<BYTE> Bytes(const T& v) {
  std::vector<BYTE> out(sizeof v);
  std::memcpy(out.data(), &v, sizeof v);
  return out;
}

StreamData AudioStream(WORD tag, DWORD rate, WORD channels, WORD bits, DWORD bitrate) {
  StreamData s;
  s.streamType = WMMEDIATYPE_Audio;
  s.subtype = WMMediaSubtypeFromFourCC(tag);
  s.fixedSizeSamples = TRUE;
  s.formatType = WMFORMAT_WaveFormatEx;
  s.bitrate = bitrate;
  const WORD align = static_cast<WORD>(bitrate / 8 / 40 ? bitrate / 8 / 40 : 1);
  WAVEFORMATEX wf{tag, channels, rate, bitrate / 8, align, bits, 0};
  s.sampleSize = align;
  s.format = Bytes(wf);
  return s;
}

StreamData VideoStream(DWORD fourcc, LONG width, LONG height, DWORD bitrate, DWORD fps) {
  StreamData s;
  s.streamType = WMMEDIATYPE_Video;
  s.subtype = WMMediaSubtypeFromFourCC(fourcc);
  s.temporalCompression = TRUE;
  s.formatType = WMFORMAT_VideoInfo;
  s.bitrate = bitrate;
  WMVIDEOINFOHEADER vih{};
  vih.rcSource = {0, 0, width, height};
  vih.rcTarget = vih.rcSource;
  vih.dwBitRate = bitrate;
  vih.AvgTimePerFrame = 10000000 / fps;
  vih.bmiHeader.biSize = 40;
  vih.bmiHeader.biWidth = width;
  vih.bmiHeader.biHeight = height;
  vih.bmiHeader.biPlanes = 1;
  vih.bmiHeader.biBitCount = 24;
  vih.bmiHeader.biCompression = fourcc;
  s.format = Bytes(vih);
  return s;
}

std::wstring Khz(DWORD rate) { return std::to_wstring(rate / 1000) + L" kHz"; }
std::wstring Channels(WORD ch) { return ch == 1 ? L"mono" : L"stereo"; }

CodecFormat Cbr(WORD tag, DWORD rate, WORD ch, DWORD bitrate) {
  return {std::to_wstring(bitrate / 1000) + L" kbps, " + Khz(rate) + L", " + Channels(ch) + L" CBR",
          AudioStream(tag, rate, ch, 16, bitrate)};
}
CodecFormat VbrQuality(WORD tag, DWORD quality, DWORD rate, WORD ch, DWORD nominal) {
  return {L"VBR Quality " + std::to_wstring(quality) + L", " + Khz(rate) + L", " + std::to_wstring(ch) +
              L" channel 16 bit 1-pass VBR",
          AudioStream(tag, rate, ch, 16, nominal)};
}
CodecFormat VbrBitrate(WORD tag, DWORD rate, WORD ch, DWORD bitrate) {
  return {std::to_wstring(bitrate / 1000) + L" kbps, " + Khz(rate) + L", " + std::to_wstring(ch) +
              L" channel 16 bit 2-pass VBR",
          AudioStream(tag, rate, ch, 16, bitrate)};
}

constexpr WORD kWma9Tag = 0x0161;
constexpr WORD kVoiceTag = 0x000A;

Codec VideoCodec(const wchar_t* name, bool vbr, DWORD fourcc) {
  CodecFormat f{L"", VideoStream(fourcc, 320, 240, 250000, 30)};
  return {name, vbr, {f}, {f}, {f}};
}

// Fresh ids for the system profiles beside the two the recording defaults name.
DEFINE_GUID(kProfileV7Audio, 0xE6BB24E7, 0xE50A, 0x4D0A, 0x9C, 0x71, 0x7A, 0x53, 0x5B, 0xD6, 0x36, 0xB4);
DEFINE_GUID(kProfileV7Video, 0x5D9D8BFD, 0x9BF8, 0x4CED, 0xA2, 0x2F, 0x8E, 0x0F, 0x9A, 0x71, 0xF6, 0xC1);
DEFINE_GUID(kProfileV8Audio, 0xFF932959, 0x6C7E, 0x4AF8, 0x82, 0xDA, 0x13, 0x26, 0xF0, 0x32, 0x5F, 0x3D);
DEFINE_GUID(kProfileV8Video, 0xE23508FD, 0x21CF, 0x4FC8, 0x98, 0x4C, 0x8F, 0x0A, 0x30, 0x4C, 0x31, 0x33);
// The WMV and WMA defaults of the recording formats.
DEFINE_GUID(kProfileV9Video, 0xAA980124, 0xBF10, 0x4E4F, 0x9A, 0xFD, 0x43, 0x29, 0xA7, 0x39, 0x5C, 0xFF);
DEFINE_GUID(kProfileV9Audio, 0x407B9450, 0x8BDC, 0x4EE5, 0x88, 0xB8, 0x6F, 0x52, 0x7B, 0xD9, 0x41, 0xF2);

StreamData Numbered(StreamData s, WORD number, const wchar_t* name, DWORD window) {
  s.number = number;
  s.name = name;
  s.connection = name;
  s.bufferWindow = window;
  return s;
}

ProfileData Profile(WMT_VERSION version, REFGUID id, const wchar_t* name, const wchar_t* desc, DWORD videoRate,
                    DWORD videoFourcc, DWORD audioRate) {
  ProfileData p;
  p.version = version;
  p.id = id;
  p.name = name;
  p.description = desc;
  if (videoRate) {
    StreamData v = VideoStream(videoFourcc, 320, 240, videoRate, 30);
    v.quality = 75;
    v.maxKeyFrameSpacing = 80000000;
    p.streams.push_back(Numbered(v, 1, L"Video", 5000));
  }
  p.streams.push_back(Numbered(AudioStream(kWma9Tag, 44100, 2, 16, audioRate), videoRate ? 2 : 1, L"Audio",
                               videoRate ? 5000 : 3000));
  return p;
}

}  // namespace

const std::vector<Codec>& AudioCodecs() {
  static const std::vector<Codec> codecs = {
      {L"Windows Media Audio 9.2",
       true,
       {Cbr(kWma9Tag, 48000, 2, 192000), Cbr(kWma9Tag, 44100, 2, 128000), Cbr(kWma9Tag, 44100, 2, 96000),
        Cbr(kWma9Tag, 44100, 2, 64000), Cbr(kWma9Tag, 32000, 2, 48000), Cbr(kWma9Tag, 22050, 1, 20000)},
       {VbrQuality(kWma9Tag, 90, 44100, 2, 128000), VbrQuality(kWma9Tag, 75, 44100, 2, 96000),
        VbrQuality(kWma9Tag, 50, 44100, 2, 64000)},
       {VbrBitrate(kWma9Tag, 44100, 2, 192000), VbrBitrate(kWma9Tag, 44100, 2, 128000)}},
      {L"Windows Media Audio Voice 9",
       false,
       {Cbr(kVoiceTag, 8000, 1, 5000), Cbr(kVoiceTag, 16000, 1, 16000), Cbr(kVoiceTag, 22050, 1, 20000)},
       {},
       {}},
  };
  return codecs;
}

const std::vector<Codec>& VideoCodecs() {
  static const std::vector<Codec> codecs = {
      VideoCodec(L"Windows Media Video 7", false, MakeFourCC('W', 'M', 'V', '1')),
      VideoCodec(L"Windows Media Video 8", true, MakeFourCC('W', 'M', 'V', '2')),
      VideoCodec(L"Windows Media Video 9 Screen", false, MakeFourCC('M', 'S', 'S', '2')),
      VideoCodec(L"Windows Media Video 9 Advanced Profile", true, MakeFourCC('W', 'V', 'C', '1')),
      VideoCodec(L"Windows Media Video 9", true, MakeFourCC('W', 'M', 'V', '3')),
  };
  return codecs;
}

const std::vector<ProfileData>* SystemProfiles(WMT_VERSION version) {
  static const std::vector<ProfileData> v7 = {
      Profile(WMT_VER_7_0, kProfileV7Audio, L"Audio for dial-up modems (28.8 Kbps)", L"Mono audio at 22 kHz.", 0, 0, 20000),
      Profile(WMT_VER_7_0, kProfileV7Video, L"Video for broadband (100 Kbps)", L"Video and stereo audio.", 80000,
              MakeFourCC('W', 'M', 'V', '1'), 20000)};
  static const std::vector<ProfileData> v8 = {
      Profile(WMT_VER_8_0, kProfileV8Audio, L"Windows Media Audio 8 (64 Kbps)", L"Stereo audio at 44 kHz.", 0, 0, 64000),
      Profile(WMT_VER_8_0, kProfileV8Video, L"Windows Media Video 8 for LAN (384 Kbps)", L"Video and stereo audio.",
              320000, MakeFourCC('W', 'M', 'V', '2'), 64000)};
  static const std::vector<ProfileData> v9 = {
      Profile(WMT_VER_9_0, kProfileV9Video, L"Windows Media Video 9 for LAN (768 Kbps)", L"Video and stereo audio.",
              640000, MakeFourCC('W', 'M', 'V', '3'), 128000),
      Profile(WMT_VER_9_0, kProfileV9Audio, L"Windows Media Audio 9 (128 Kbps)", L"CD-quality stereo audio.", 0, 0,
              128000)};
  switch (version) {
    case WMT_VER_7_0: return &v7;
    case WMT_VER_8_0: return &v8;
    case WMT_VER_9_0: return &v9;
    default: return nullptr;
  }
}

}  // namespace zplatform::media::detail
