// MsProfileLib.h: CMsProfileLib, the helper over the Windows Media profile and codec interfaces
// for the Windows Media recording formats: codec and format lists, the raw video and PCM tables,
// profiles built from the user's settings, the streams of a profile, system profiles and
// profile files (".prx", UTF-16LE text without byte-order mark, terminator included).
// Owned by the Windows Media profile manager and by the Windows Media profile page; user-interface
// thread only, no locks. Each profile operation makes its own profile manager.
#pragma once

#include <vector>

#include "platform/com/ComPtr.h"
#include "platform/media/WmSdk.h"

namespace ZANTITV::PROGRAM {

struct RawVideoFormat {
  DWORD compression;  // the bitmap header's FOURCC; 0 for RGB
  DWORD bitsPerPixel;
};

struct PcmFormat {
  DWORD samplesPerSec;
  WORD channels;
  WORD bitsPerSample;
};

// The video half of a profile request; also stored unchanged as a custom profile's 72-byte
// "video" value, so its layout is fixed.
struct WmvVideoSettings {
  int32_t pageValue0;  // kept by the profile page
  int32_t width;
  int32_t height;
  int32_t frameRate;
  int32_t language;  // a Windows locale id
  int32_t raw;
  int32_t bufferWindowOrRawIndex;  // compressed: ms; raw: raw video format index
  int32_t codecIndex;
  int32_t bitRate;
  int32_t quality;
  int32_t keyFrameSpacing;  // seconds
  int32_t vbr;
  int32_t vbrMode;  // 0 quality-based, 1 bit rate with peak limits, 2 bit rate without limits
  int32_t vbrQuality;
  int32_t peakBitRate;
  int32_t peakBufferWindow;
  int32_t pageValue64;
  int32_t pageValue68;
};
static_assert(sizeof(WmvVideoSettings) == 72);
static_assert(offsetof(WmvVideoSettings, codecIndex) == 28 && offsetof(WmvVideoSettings, peakBufferWindow) == 60);

// The audio half; stored unchanged as the 24-byte "audio" value.
struct WmvAudioSettings {
  int32_t pageValue0;
  int32_t language;
  int32_t raw;
  int32_t formatIndex;  // into the codec's combined format list, or the PCM table when raw
  int32_t bufferWindow;
  int32_t codecIndex;
};
static_assert(sizeof(WmvAudioSettings) == 24);
static_assert(offsetof(WmvAudioSettings, codecIndex) == 20);

// One stream of a profile: kind 1 video {width, height, bit rate}, 2 audio {samples per second,
// bits per sample, channels, bit rate}, 0 other.
struct ProfileStreamInfo {
  DWORD kind;
  DWORD values[4];
};

class CMsProfileLib {
 public:
  CMsProfileLib() = default;
  virtual ~CMsProfileLib() = default;

  // Takes the codec information (kept when already held) and fills the 9 raw video and 36 PCM
  // formats. Call once.
  HRESULT Initialize();

  // --- codecs and formats ---
  // E_FAIL without codec information.
  HRESULT GetAudioCodecCount(DWORD* count);
  HRESULT GetVideoCodecCount(DWORD* count);
  // With a null name, *length receives the length needed (characters, terminator included).
  HRESULT GetAudioCodecName(DWORD codec, WCHAR* name, DWORD* length);
  HRESULT GetVideoCodecName(DWORD codec, WCHAR* name, DWORD* length);
  DWORD GetPcmFormatCount() const { return static_cast<DWORD>(pcm_.size()); }
  // E_INVALIDARG for an index out of range (*format untouched).
  HRESULT GetPcmFormat(DWORD index, PcmFormat* format) const;
  // The codec's constant-bit-rate, then one-pass and two-pass variable-bit-rate formats.
  DWORD GetAudioFormatCount(DWORD codec);
  // E_NOTIMPL for an index past the list.
  HRESULT GetAudioFormatDescription(DWORD codec, DWORD index, WCHAR* text, DWORD* length);

  // --- profiles ---
  // Appends the system profiles of versions 7.0, 8.0 and 9.0 in that order; the caller releases
  // them. Answers the last SDK call's result.
  HRESULT LoadSystemProfiles(std::vector<IWMProfile*>* profiles);
  // A version 9.0 profile with stream 1 "Video" and stream 2 "Audio" (connection names the same);
  // *profile (one reference) only on success.
  HRESULT CreateVideoProfile(const WmvVideoSettings& video, const WmvAudioSettings& audio, LPCWSTR name,
                             LPCWSTR description, IWMProfile** profile);
  // A version 9.0 profile with stream 1 "Audio", no connection name.
  HRESULT CreateAudioProfile(const WmvAudioSettings& audio, LPCWSTR name, LPCWSTR description, IWMProfile** profile);
  // One entry per stream in stream order; a failing call ends the walk (entries so far stay).
  HRESULT GetProfileStreams(IWMProfile* profile, std::vector<ProfileStreamInfo>* streams);
  // E_FAIL for an empty path or no profile; Win32 failures as HRESULTs.
  HRESULT SaveProfile(LPCWSTR path, IWMProfile* profile);
  // NS_E_WM_NOT_A_DISK_FILE for a path that is not a regular file.
  HRESULT LoadProfile(LPCWSTR path, IWMProfile** profile);

 private:
  struct AudioCounts {
    DWORD codec = 0;
    bool valid = false;
    DWORD counts[3] = {};  // CBR, VBR 1 pass, VBR 2 passes
  };
  // Sets "_VBRENABLED" (and "_PASSESUSED" when on) for the codec's format lists.
  HRESULT SetEnumeration(IWMCodecInfo3* info, REFGUID type, DWORD codec, bool vbr, DWORD passes);
  void RefreshAudioCounts(DWORD codec);
  // Resolves a combined index: the list (0, 1, 2) and the index in it; false past the end.
  bool ResolveAudioFormat(DWORD codec, DWORD index, int* list, DWORD* inList);
  HRESULT AddVideoStream(IWMProfile* profile, const WmvVideoSettings& video);
  HRESULT AddAudioStream(IWMProfile* profile, const WmvAudioSettings& audio, WORD number, bool connection);
  HRESULT NewProfile(IWMProfile** profile);

  CComPtr<IWMCodecInfo3> m_pCodecInfo;
  std::vector<RawVideoFormat> rawVideo_;
  std::vector<PcmFormat> pcm_;
  AudioCounts audioCounts_;
};

}  // namespace ZANTITV::PROGRAM
