// RecordFormatProfile.cpp: field access and the default profiles.
#include "app/config/RecordFormatProfile.h"

#include <cstring>

namespace zanti::config {

// Builds the value from four bytes, lowest first, so the result does not depend on the host's byte
// order: 80 BB 00 00 reads as 48000. The offset is not checked here; offset + 3 must stay below
// kSize.
int32_t RecordFormatProfile::Int(size_t offset) const {
  const BYTE* p = bytes_.data() + offset;
  // The top byte is widened to unsigned before its shift, because a value of 0x80 or more would
  // otherwise be shifted into the sign bit of an int. The final cast brings negative numbers back:
  // FF FF FF FF gives -1.
  return static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

void RecordFormatProfile::SetInt(size_t offset, int32_t value) {
  auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<BYTE>(v >> (8 * i));
}

// Ends at the first zero unit or after `units` units, so a field filled to its end without a
// terminator is still read within its bounds.
CString RecordFormatProfile::Text(size_t offset, size_t units) const {
  CString out;
  for (size_t i = 0; i < units; ++i) {
    wchar_t c = bytes_[offset + 2 * i] | (bytes_[offset + 2 * i + 1] << 8);
    if (!c) break;
    out += c;
  }
  return out;
}

// Clears the whole field first, so a shorter text leaves nothing of the older one behind and
// operator== sees equal bytes for equal texts. A null text leaves the field empty. The last unit
// is never written, which keeps the terminator: 128 units hold at most 127 characters.
void RecordFormatProfile::SetText(size_t offset, size_t units, LPCWSTR text) {
  std::memset(bytes_.data() + offset, 0, units * 2);
  for (size_t i = 0; text && text[i] && i + 1 < units; ++i) {
    auto c = static_cast<uint32_t>(text[i]);  // NOLINT(bugprone-signed-char-misuse): a wchar_t, not a char
    // Where wchar_t is wider than 16 bits, the two byte writes below would drop the high bits and
    // store another character, U+1F600 as U+F600.
    if (c > 0xFFFF) c = 0xFFFD;  // the field holds single UTF-16 units
    bytes_[offset + 2 * i] = static_cast<BYTE>(c);
    bytes_[offset + 2 * i + 1] = static_cast<BYTE>(c >> 8);
  }
}

GUID RecordFormatProfile::ProfileGuid() const {
  GUID g;
  g.Data1 = static_cast<DWORD>(Int(kParamsOffset));
  g.Data2 = static_cast<WORD>(bytes_[528] | (bytes_[529] << 8));
  g.Data3 = static_cast<WORD>(bytes_[530] | (bytes_[531] << 8));
  std::memcpy(g.Data4, bytes_.data() + 532, 8);
  return g;
}

// Overwrites bytes 524 to 539, which other formats use for integers, and leaves the format id
// alone, so callers set that themselves.
void RecordFormatProfile::SetProfileGuid(const GUID& g) {
  SetInt(kParamsOffset, static_cast<int32_t>(g.Data1));
  bytes_[528] = static_cast<BYTE>(g.Data2);
  bytes_[529] = static_cast<BYTE>(g.Data2 >> 8);
  bytes_[530] = static_cast<BYTE>(g.Data3);
  bytes_[531] = static_cast<BYTE>(g.Data3 >> 8);
  std::memcpy(bytes_.data() + 532, g.Data4, 8);
}

namespace {

// Offsets 536, 544 and 548 are not written and keep what `p` holds, so `p` must come in freshly
// zeroed.
void Mpeg(RecordFormatProfile& p, DWORD id, int w, int h, int video, int rate, int audio) {
  p.SetFormatId(id);
  const int fields[][2] = {{524, w}, {528, h}, {532, 3}, {540, video}, {552, 1},
                           {556, 15}, {560, 3}, {564, rate}, {568, audio}};
  for (const auto& f : fields) p.SetInt(f[0], f[1]);
}

// Writes every integer from 524 to 604, zeros included. `f588` and `f592` are named after the
// offsets they fill.
void H264(RecordFormatProfile& p, int w, int h, int profile, int level, int mean, int peak, int f588,
          int f592, int preset) {
  p.SetFormatId(RECORD_FORMAT_H264);
  const int fields[][2] = {{524, w},    {528, h},    {532, profile}, {536, level}, {540, 0},   {544, 1},
                           {548, mean}, {552, peak}, {556, 0},       {560, 3},     {564, 0},   {568, 1},
                           {572, 9},    {576, 1},    {580, 0},       {584, 9},     {588, f588}, {592, f592},
                           {596, 0},    {600, 1},    {604, preset}};
  for (const auto& f : fields) p.SetInt(f[0], f[1]);
}

}  // namespace

// Fills a local profile and copies it out only on a match, so an unknown name leaves `*out`
// untouched. Each name in kDefaultRecordFormatNames needs a branch here.
bool MakeDefaultRecordFormatProfile(LPCWSTR name, RecordFormatProfile* out) {
  RecordFormatProfile p;
  CString n(name);
  if (n == L"AVI") {
    p.SetFormatId(RECORD_FORMAT_AVI);
    // The last integer ends at byte 567, right before the video compressor text at 568. That text
    // takes 256 bytes, up to the audio one at 824, which ends with the block at 1079.
    const int fields[][2] = {{524, 720}, {528, 480}, {532, 3},     {536, 44100}, {540, 128}, {544, 2},
                             {548, 80},  {552, 44100}, {556, 16}, {560, 2},     {564, 176400}};
    for (const auto& f : fields) p.SetInt(f[0], f[1]);
    p.SetText(RecordFormatProfile::kAviVideoCompressorOffset, RecordFormatProfile::kCompressorUnits, L"NONE");
    p.SetText(RecordFormatProfile::kAviAudioCompressorOffset, RecordFormatProfile::kCompressorUnits, L"PCM");
  } else if (n == L"DVD") {
    Mpeg(p, RECORD_FORMAT_DVD, 720, 480, 8000, 48000, 224);
  } else if (n == L"MPEG1") {
    Mpeg(p, RECORD_FORMAT_MPEG1, 320, 240, 1152, 44100, 224);
  } else if (n == L"MPEG2") {
    Mpeg(p, RECORD_FORMAT_MPEG2, 720, 480, 8000, 48000, 224);
  } else if (n == L"SVCD") {
    Mpeg(p, RECORD_FORMAT_SVCD, 480, 480, 2200, 44100, 224);
  } else if (n == L"VCD") {
    Mpeg(p, RECORD_FORMAT_VCD, 352, 240, 1152, 44100, 224);
  } else if (n == L"AUDIOONLY") {
    Mpeg(p, RECORD_FORMAT_AUDIO_ONLY, 720, 480, 8000, 48000, 224);
  } else if (n == L"WAV") {
    p.SetFormatId(RECORD_FORMAT_WAV);
    // The integers stop at 551 because the compressor text starts at 552 in this format, where AVI
    // still keeps integers.
    const int fields[][2] = {{524, 44100}, {528, 16}, {532, 2}, {536, 44100}, {540, 16}, {544, 2}, {548, 176400}};
    for (const auto& f : fields) p.SetInt(f[0], f[1]);
    p.SetText(RecordFormatProfile::kWavAudioCompressorOffset, RecordFormatProfile::kCompressorUnits, L"PCM");
  } else if (n == L"H.264_ATV" || n == L"H.264_DTV" || n == L"H.264_HD") {
    H264(p, 320, 240, 2, 15, 1000, 5000, 1, 22, 2);
  } else if (n == L"iPod") {
    H264(p, 320, 240, 0, 3, 768, 768, 0, 20, 2);
  } else if (n == L"iPhone") {
    H264(p, 640, 480, 0, 7, 2500, 2500, 0, 20, 3);
  } else if (n == L"iPad") {
    H264(p, 720, 480, 2, 8, 5000, 5000, 0, 20, 4);
  } else if (n == L"AppleTV") {
    H264(p, 720, 480, 2, 15, 5000, 5000, 0, 20, 4);
  } else if (n == L"WMV") {
    p.SetFormatId(RECORD_FORMAT_WM);
    p.SetProfileGuid(zplatform::base::GuidFromText("{AA980124-BF10-4E4F-9AFD-4329A7395CFF}"));
  } else if (n == L"WMA") {
    p.SetFormatId(RECORD_FORMAT_WM);
    p.SetProfileGuid(zplatform::base::GuidFromText("{407B9450-8BDC-4EE5-88B8-6F527BD941F2}"));
  } else {
    return false;
  }
  *out = p;
  return true;
}

}  // namespace zanti::config
