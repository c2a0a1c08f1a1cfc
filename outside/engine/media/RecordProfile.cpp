// RecordProfile.cpp: the record blocks' layouts read into writer profiles, and record names.
#include "outside/engine/media/RecordProfile.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <vector>

#include "platform/base/Utf.h"
#include "platform/com/ComPtr.h"
#include "platform/media/WmSdk.h"

namespace zoutside::engine {

namespace {

namespace fs = std::filesystem;

// The cast to unsigned char matters: std::tolower is undefined for negative values, and UTF-8
// bytes above 0x7F are negative where char is signed. In the default C locale those bytes pass
// unchanged, which the "\xc2\xb5-law" test in Wav relies on.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// A compressor name of 128 UTF-16 units at a wide offset, lower case, UTF-8.
std::string NameAt(const RecordParams& p, size_t offset) {
  // Offsets count from the start of the whole block, as in ParamAt, so the start of the parameter
  // area is taken off first. A name spans 256 bytes: in Avi the one at 568 ends where the one at
  // 824 begins.
  const BYTE* at = p.params.data() + (offset - RecordParams::kParamOffset);
  namespace t = zplatform::base::detail;
  return Lower(t::WideToUtf8(t::Utf16ToWide(le::GetText16(at, 128))));
}

// Zero and negative fields both count as not set.
int OrDefault(int32_t v, int fallback) { return v > 0 ? v : fallback; }

// 480-line sizes are the 30000/1001 Hz world, the others 25 Hz.
void RateForHeight(RecordProfile* r) {
  // Reads the height, so callers set it first. Just 240 and 480 count as 30000/1001 Hz; either way
  // a keyframe comes about every half second (15 frames at 29.97, 12 at 25).
  const bool ntsc = r->height == 240 || r->height == 480;
  r->fpsNum = ntsc ? 30000 : 25;
  r->fpsDen = ntsc ? 1001 : 1;
  r->gop = ntsc ? 15 : 12;
}

// Both sides must be even and within range. *why is written without a null check, so callers pass
// a real string.
bool SizeFits(const RecordProfile& r, std::string* why) {
  if (r.width < 16 || r.height < 16 || r.width > 4096 || r.height > 2304 || r.width % 2 || r.height % 2) {
    *why = "picture size " + std::to_string(r.width) + "x" + std::to_string(r.height) + " out of range";
    return false;
  }
  return true;
}

bool AudioFits(const RecordProfile& r, std::string* why) {
  if (r.sampleRate < 8000 || r.sampleRate > 96000 || r.channels < 1 || r.channels > 2) {
    *why = "audio " + std::to_string(r.sampleRate) + " Hz, " + std::to_string(r.channels) + " channels out of range";
    return false;
  }
  return true;
}

// The MPEG layout: size at 524/528, video kbit/s at 540, audio Hz at 564 and kbit/s at 568.
void ReadMpeg(const RecordParams& p, RecordProfile* r, int width, int height) {
  // The fallback size comes from the calling format; the rate fallbacks are shared. Channels are
  // not read and stay at the profile's 2.
  r->width = OrDefault(p.ParamAt(524), width);
  r->height = OrDefault(p.ParamAt(528), height);
  // Widened before the multiplication, since a large kbit/s value times 1000 would overflow an
  // int. A field of 5000 gives 5,000,000 bit/s here and a ceiling of 7,500,000 below.
  r->videoBitRate = int64_t(OrDefault(p.ParamAt(540), 5000)) * 1000;
  r->sampleRate = OrDefault(p.ParamAt(564), 48000);
  r->audioBitRate = int64_t(OrDefault(p.ParamAt(568), 224)) * 1000;
  r->audioCodec = "mp2";
  r->videoMaxRate = r->videoBitRate * 3 / 2;
  r->videoBufferBits = 1835008;
  RateForHeight(r);
}

// Each case reads the block through ReadMpeg first and then overwrites what its disc format fixes.
// The order matters: called later, ReadMpeg would put the block's own values back.
bool MpegFamily(const RecordParams& p, RecordProfile* r, std::string* why) {
  switch (p.formatId) {
    case 0:
      ReadMpeg(p, r, 320, 240);
      r->videoCodec = "mpeg1video";
      r->muxer = "mpeg";
      // The constrained-parameters decoder buffer (40 KiB) where the rate allows it: a bigger
      // one lets the encoder run well above the rate for seconds.
      if (r->videoBitRate <= 1856000) r->videoBufferBits = 327680;
      break;
    case 1:
      ReadMpeg(p, r, 720, 480);
      r->videoCodec = "mpeg2video";
      r->muxer = "vob";
      break;
    case 2:  // the disc's fixed sizes and constant rates
      ReadMpeg(p, r, 352, 240);
      r->videoCodec = "mpeg1video";
      r->muxer = "vcd";
      r->width = 352;
      // Snaps to one of two heights: 576 in the block becomes 288.
      r->height = r->height <= 240 ? 240 : 288;
      // The block's own rate is dropped: 8000 kbit/s still records at 1,150,000, with the ceiling
      // equal to the average.
      r->videoBitRate = r->videoMaxRate = 1150000;
      r->constantRate = true;
      r->videoBufferBits = 327680;
      r->sampleRate = 44100;
      r->audioBitRate = 224000;
      break;
    case 3:
      ReadMpeg(p, r, 480, 480);
      r->videoCodec = "mpeg2video";
      r->muxer = "svcd";
      r->width = 480;
      r->height = r->height <= 480 ? 480 : 576;
      // A cap, not a fixed rate: 2200 kbit/s stays 2,200,000, while a block with no rate falls
      // from the default 5,000,000 to 2,516,000.
      r->videoBitRate = std::min<int64_t>(r->videoBitRate, 2516000);
      r->videoMaxRate = 2516000;
      r->sampleRate = 44100;
      break;
    case 4:
      ReadMpeg(p, r, 720, 480);
      r->videoCodec = "mpeg2video";
      r->muxer = "dvd";
      // A width of 704 is recorded as 720.
      r->width = 720;
      r->height = r->height <= 480 ? 480 : 576;
      r->videoBitRate = std::min<int64_t>(r->videoBitRate, 9000000);
      r->videoMaxRate = 9000000;
      r->sampleRate = 48000;
      break;
    default:
      return false;
  }
  // Keeps the rule that the ceiling is never below the average, whichever case set them.
  r->videoMaxRate = std::max(r->videoMaxRate, r->videoBitRate);
  // The size is checked first, so when both are out of range the reason names the picture.
  return SizeFits(*r, why) && AudioFits(*r, why);
}

bool Avi(const RecordParams& p, RecordProfile* r, std::string* why) {
  r->muxer = "avi";
  r->width = OrDefault(p.ParamAt(524), 720);
  r->height = OrDefault(p.ParamAt(528), 480);
  RateForHeight(r);
  r->sampleRate = OrDefault(p.ParamAt(552), 44100);
  r->sampleBits = OrDefault(p.ParamAt(556), 16);
  r->channels = OrDefault(p.ParamAt(560), 2);
  const std::string video = NameAt(p, 568);
  const std::string audio = NameAt(p, 824);
  // The block names no video rate: the compressors' usual one at 720x576, scaled by the area.
  const auto scaled = [r](int64_t sdRate) {
    // Width and height must be set before this is called. 720x480 at 4,000,000 gives 4,000,000 *
    // 345,600 / 414,720 = 3,333,333; small pictures stop at the floor of 500,000.
    return std::max<int64_t>(sdRate * r->width * r->height / (720 * 576), 500000);
  };
  // The names are already lower case, and the order of the tests decides: "mpeg-4 avc" holds both
  // "avc" and "mpeg-4" and is taken as H.264 because that test comes first. Raw video leaves the
  // bit rate at 0.
  if (video.empty() || video == "none") {
    r->videoCodec = "rawvideo";
  } else if (Has(video, "264") || Has(video, "avc")) {
    r->videoCodec = "libx264";
    r->videoBitRate = scaled(4000000);
  } else if (Has(video, "jpeg") || Has(video, "mjpg")) {
    r->videoCodec = "mjpeg";
    r->videoBitRate = scaled(8000000);
  } else if (Has(video, "mpeg-4") || Has(video, "mpeg4") || Has(video, "xvid") || Has(video, "divx")) {
    r->videoCodec = "mpeg4";
    r->videoBitRate = scaled(4000000);
  } else {
    *why = "video compressor \"" + video + "\" unknown";
    return false;
  }
  // An empty name means PCM, whose bit rate stays 0.
  if (audio.empty() || Has(audio, "pcm")) {
    r->audioCodec = r->sampleBits == 8 ? "pcm_u8" : "pcm_s16le";
  } else if (Has(audio, "mp3") || Has(audio, "layer-3") || Has(audio, "layer 3")) {
    r->audioCodec = "libmp3lame";
    r->audioBitRate = 128000;
  } else {
    *why = "audio compressor \"" + audio + "\" unknown";
    return false;
  }
  return SizeFits(*r, why) && AudioFits(*r, why);
}

bool Wav(const RecordParams& p, RecordProfile* r, std::string* why) {
  r->muxer = "wav";
  r->sampleRate = OrDefault(p.ParamAt(536), 44100);
  r->sampleBits = OrDefault(p.ParamAt(540), 16);
  r->channels = OrDefault(p.ParamAt(544), 2);
  const std::string name = NameAt(p, 552);
  // The two companded forms are looked for before PCM, so a name holding both "a-law" and "pcm" is
  // not written as plain PCM.
  if (Has(name, "a-law") || Has(name, "alaw")) {
    r->audioCodec = "pcm_alaw";
  } else if (Has(name, "u-law") || Has(name, "mulaw") || Has(name, "mu-law") || Has(name, "\xc2\xb5-law")) {
    r->audioCodec = "pcm_mulaw";
  } else if (name.empty() || Has(name, "pcm")) {
    // The sample size is checked for PCM alone; 12 bits is refused here, before a codec is picked.
    // WAV stores 8-bit samples unsigned and 16-bit ones signed.
    if (r->sampleBits != 8 && r->sampleBits != 16) {
      *why = std::to_string(r->sampleBits) + "-bit PCM unsupported";
      return false;
    }
    r->audioCodec = r->sampleBits == 8 ? "pcm_u8" : "pcm_s16le";
  } else {
    *why = "audio compressor \"" + name + "\" unknown";
    return false;
  }
  return AudioFits(*r, why);
}

// The Windows Media profile's video size and rate and its audio format, from the profile
// manager; false when it knows no profile of that id.
bool WmProfile(const GUID& id, RecordProfile* r) {
  CComPtr<IWMProfileManager> manager;
  CComPtr<IWMProfile> profile;
  // The second call runs only if the first gave a manager. On this return the profile is still
  // untouched, so WindowsMedia can fill in its own values.
  if (FAILED(WMCreateProfileManager(&manager)) || FAILED(manager->LoadProfileByID(id, &profile))) return false;
  DWORD count = 0;
  profile->GetStreamCount(&count);
  for (DWORD i = 0; i < count; ++i) {
    CComPtr<IWMStreamConfig> stream;
    if (FAILED(profile->GetStream(i, &stream))) continue;
    // Starts as a zero GUID, so a stream whose type cannot be read matches neither branch below
    // and is skipped.
    GUID type{};
    DWORD bitrate = 0;
    stream->GetStreamType(&type);
    stream->GetBitrate(&bitrate);
    CComPtr<IWMMediaProps> props;
    if (FAILED(stream->QueryInterface(IID_IWMMediaProps, reinterpret_cast<void**>(&props)))) continue;
    DWORD bytes = 0;
    // Called with null first to learn the size. The answer exceeds the struct when a format block
    // follows it, so the buffer is sized in bytes.
    if (FAILED(props->GetMediaType(nullptr, &bytes)) || bytes < sizeof(WM_MEDIA_TYPE)) continue;
    std::vector<BYTE> buffer(bytes);
    auto* media = reinterpret_cast<WM_MEDIA_TYPE*>(buffer.data());
    if (FAILED(props->GetMediaType(media, &bytes))) continue;
    // The format block's length is checked before the copy, as its size comes from the profile.
    if (IsEqualGUID(type, WMMEDIATYPE_Video) && media->cbFormat >= sizeof(WMVIDEOINFOHEADER)) {
      WMVIDEOINFOHEADER info;
      std::memcpy(&info, media->pbFormat, sizeof info);
      r->videoCodec = "wmv2";
      // Rounded down to even, as SizeFits refuses odd sides: 321 becomes 320.
      r->width = info.bmiHeader.biWidth & ~1;
      // A bitmap header may give a negative height for a top-down picture.
      r->height = std::abs(info.bmiHeader.biHeight) & ~1;
      r->videoBitRate = bitrate ? bitrate : 500000;
      if (info.AvgTimePerFrame > 0) {
        // Frame times are in 100 ns units: 400,000 gives 10,000,000 / 400,000 = 25 frames a
        // second. The clamp keeps very long frame times from giving 0.
        r->fpsNum = static_cast<int>(std::clamp<int64_t>(10000000 / info.AvgTimePerFrame, 1, 60));
        r->fpsDen = 1;
      }
    } else if (IsEqualGUID(type, WMMEDIATYPE_Audio) && media->cbFormat >= sizeof(WAVEFORMATEX)) {
      WAVEFORMATEX wave;
      std::memcpy(&wave, media->pbFormat, sizeof wave);
      r->audioCodec = "wmav2";
      r->sampleRate = static_cast<int>(wave.nSamplesPerSec);
      r->channels = wave.nChannels;
      r->audioBitRate = bitrate ? bitrate : 64000;
    }
  }
  // One usable stream is enough, so a sound-only profile passes. With several streams of one kind
  // the last one read stands.
  return r->HasVideo() || r->HasAudio();
}

bool WindowsMedia(const RecordParams& p, RecordProfile* r, std::string* why) {
  r->muxer = "asf";
  r->gop = 25;
  GUID id{};
  // The profile's GUID is the first 16 bytes of the parameter area, copied out because that area
  // need not be aligned for a GUID.
  std::memcpy(&id, p.params.data(), sizeof id);
  if (!WmProfile(id, r)) {
    // Id 8 must name a profile the manager has; id 10, the other id sent here, goes on with the
    // values below.
    if (p.formatId == 8) {
      *why = "no Windows Media profile of that id";
      return false;
    }
    // A custom profile the manager does not hold: its common size and rates.
    r->videoCodec = "wmv2";
    r->width = 320;
    r->height = 240;
    r->videoBitRate = 500000;
    r->audioCodec = "wmav2";
    r->sampleRate = 44100;
    r->audioBitRate = 64000;
  }
  // A second's buffer holds the encoder to the profile's rate.
  r->videoMaxRate = r->videoBitRate * 3 / 2;
  r->videoBufferBits = r->videoBitRate;
  // Each check applies only to a stream that exists: a sound-only profile has size 0x0, which
  // SizeFits would refuse.
  return (!r->HasVideo() || SizeFits(*r, why)) && (!r->HasAudio() || AudioFits(*r, why));
}

bool H264(const RecordParams& p, RecordProfile* r, std::string* why) {
  static constexpr int kAudioKbit[16] = {16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 176, 192, 208, 224, 128, 256};
  r->muxer = "mp4";
  r->faststart = true;
  r->videoCodec = "libx264";
  r->width = OrDefault(p.ParamAt(524), 320);
  r->height = OrDefault(p.ParamAt(528), 240);
  RateForHeight(r);
  r->h264Profile = std::clamp(p.ParamAt(532), 0, 2);
  static constexpr int kLevels[15] = {10, 11, 12, 13, 20, 21, 22, 30, 31, 32, 40, 41, 42, 50, 51};
  const int32_t level = p.ParamAt(536);
  // Codes 0 to 14 index the table, so 7 gives 30 (level 3.0). Any other code gives 0 and leaves
  // the level to the encoder.
  r->h264Level = level >= 0 && level < 15 ? kLevels[level] : 0;
  r->videoBitRate = int64_t(OrDefault(p.ParamAt(548), 1000)) * 1000;
  // A peak that is missing or below the average is raised to the average. With both fields 0 the
  // two are 1,000,000 and the buffer is 2,000,000 bits, two seconds at the peak.
  r->videoMaxRate = std::max<int64_t>(int64_t(p.ParamAt(552)) * 1000, r->videoBitRate);
  r->videoBufferBits = r->videoMaxRate * 2;
  r->audioCodec = "aac";
  const int32_t rateCode = p.ParamAt(572);
  // Any code but 7 and 8 means 48000. The rate is thus one of three valid ones and channels stay
  // 2, so only the size is checked at the end.
  r->sampleRate = rateCode == 7 ? 32000 : rateCode == 8 ? 44100 : 48000;
  // The clamp keeps the index inside the table: code 7 gives 128,000, and codes above 15 give
  // 256,000.
  r->audioBitRate = int64_t(kAudioKbit[std::clamp(p.ParamAt(584), 0, 15)]) * 1000;
  return SizeFits(*r, why);
}

}  // namespace

Aspect DisplayAspectOf(int width, int height, bool wide) {
  // Tests width / height >= 1.70 in whole numbers: 1280x720 compares 128,000 with 122,400 and is
  // 16:9; 720x576 compares 72,000 with 97,920 and is 4:3.
  if (wide || (height > 0 && int64_t(width) * 100 >= int64_t(height) * 170)) return {16, 9};
  return {4, 3};
}

Aspect PixelAspectOf(int width, int height, Aspect display) {
  // Unusable sizes or shapes give square pixels, which also keeps zero out of the divisions below.
  if (width <= 0 || height <= 0 || display.num <= 0 || display.den <= 0) return {1, 1};
  // Pixel shape is display shape times height over width. For 720x576 at 4:3 that is 2304 / 2160,
  // and dividing by 144 gives 16:15.
  int64_t num = int64_t(display.num) * height, den = int64_t(display.den) * width;
  const int64_t g = std::gcd(num, den);
  return {static_cast<int>(num / g), static_cast<int>(den / g)};
}

RecordProfile TimeShiftProfile(int width, int height, int videoKbit, int audioKbit) {
  RecordProfile r;
  r.muxer = "mpegts";
  r.videoCodec = "mpeg2video";
  r.width = width;
  r.height = height;
  RateForHeight(&r);
  // A given rate is capped at 40,000 kbit/s; zero or less picks by width, so 1920 takes 15,000,000
  // and 720 takes 8,000,000.
  r.videoBitRate = videoKbit > 0 ? int64_t(std::min(videoKbit, 40000)) * 1000 : width > 720 ? 15000000 : 8000000;
  r.videoMaxRate = r.videoBitRate * 3 / 2;
  r.videoBufferBits = 1835008;
  r.audioCodec = "mp2";
  r.sampleRate = 48000;
  // The rates MPEG audio layer II has at 48 kHz.
  static constexpr int kLayer2Kbit[] = {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
  // Stays unless the request equals a listed rate: 224 is taken, 100 keeps 192,000.
  r.audioBitRate = 192000;
  for (int k : kLayer2Kbit)
    if (k == audioKbit) r.audioBitRate = int64_t(k) * 1000;
  return r;
}

bool ProfileOfParams(const RecordParams& params, RecordProfile* profile, std::string* why) {
  // Built in a local and copied out only on success, so a refused block leaves the caller's
  // profile as it was.
  RecordProfile r;
  std::string reason;
  bool ok = false;
  switch (params.formatId) {
    case 0: case 1: case 2: case 3: case 4: ok = MpegFamily(params, &r, &reason); break;
    case 5: ok = Avi(params, &r, &reason); break;
    case 6:
      // No video codec is set, so a picture size in the block is ignored.
      r.muxer = "mp2";
      r.audioCodec = "mp2";
      r.sampleRate = OrDefault(params.ParamAt(564), 48000);
      r.audioBitRate = int64_t(OrDefault(params.ParamAt(568), 224)) * 1000;
      ok = AudioFits(r, &reason);
      break;
    case 7: ok = Wav(params, &r, &reason); break;
    case 8: case 10: ok = WindowsMedia(params, &r, &reason); break;
    case 9: ok = H264(params, &r, &reason); break;
    default:
      r = TimeShiftProfile(720, 576, params.ParamAt(540), params.ParamAt(568));
      // Only these two rates replace the 48000 that TimeShiftProfile sets; zero or any other value
      // keeps it.
      if (params.ParamAt(564) == 44100 || params.ParamAt(564) == 32000) r.sampleRate = params.ParamAt(564);
      ok = true;
      break;
  }
  if (!ok) {
    // The caller may pass null for why; the helpers always get the local string. A refusal reads
    // like "format 7: 12-bit PCM unsupported".
    if (why) *why = "format " + std::to_string(params.formatId) + ": " + reason;
    return false;
  }
  *profile = r;
  return true;
}

std::string PartFileName(const std::string& path, int part) {
  // Zero and negative parts give the plain name too.
  if (part <= 1) return path;
  const fs::path p(path);
  // The number goes before the last dot only: "a.b.ts" with part 2 becomes "a.b_2.ts".
  return (p.parent_path() / (p.stem().string() + "_" + std::to_string(part) + p.extension().string())).string();
}

std::string FreeFileName(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return path;
  for (int n = 2;; ++n) {
    // Built from the original path each time, so the numbers do not pile up: after "a_2.ts" comes
    // "a_3.ts", not "a_2_3.ts".
    std::string name = PartFileName(path, n);
    if (!fs::exists(name, ec)) return name;
  }
}

}  // namespace zoutside::engine
