// EncoderProfile.cpp: the built-in encoder profiles.
#include "outside/engine/sim/EncoderProfile.h"

#include <iterator>

#include "outside/engine/boundary/Guids.h"

namespace zoutside::engine {

namespace {

// Bits 1 to 4 and 6, together 0x5E. Bit 5 is left out here, and the "hd-hardware" row adds it for
// H.264 only.
constexpr LONG kSdSizes = 1 << 1 | 1 << 2 | 1 << 3 | 1 << 4 | 1 << 6;
constexpr LONG kHdSizes = 1 << 7 | 1 << 9;
// The HD time-shift page's three steps: 352-line, 720-line SD and 1080-line.
constexpr LONG kShiftHdSizes = 1 << 1 | 1 << 2 | 1 << 6 | kHdSizes;
constexpr LONG kH264Profiles = 0x7;
constexpr LONG kH264Levels = 0x7FFF | 1 << 15;                // levels 1 to 5.1 and the further choice
// Bits 0 to 13 and bit 15, together 0xBFFF; bit 14 stays clear.
constexpr LONG kAacRates = ((1 << 14) - 1) | 1 << 15;  // 16 to 224 and 256 kbit/s

// The values are positional and follow the field order of EncoderProfile, so a field inserted
// there shifts each value after it. "none" must stay the last row, because EncoderProfileNamed
// falls back to the last one.
constexpr EncoderProfile kProfiles[] = {
    {"sd-hardware", 1 | 2 | 8 | 16 | 32 | 64 | 128 | 256, kSdSizes, kHdSizes, kShiftHdSizes, 15000, 25000, false, 0,
     0, 0, 0, 0, 0, 0, 0, true, true},
    {"hd-hardware", 1 | 2 | 8 | 16 | 32 | 64 | 128 | 256 | 512, kSdSizes, kHdSizes, kShiftHdSizes, 15000, 25000, true,
     kH264Profiles, kH264Levels, 0x3, kSdSizes | 1 << 5, kHdSizes, 500, 20000, kAacRates, true, true},
    // The digital side records the stream as MPEG-2 or transcodes it to H.264 or Windows Media.
    {"digital", 2 | 256 | 512, 1 << 6 | kHdSizes, 1 << 6 | kHdSizes, kShiftHdSizes, 25000, 25000, true, kH264Profiles, 0x3FF, 0x3,
     1 << 6, kHdSizes, 1000, 20000, kAacRates, false, true},
    {"none", 0, 0, 0, 0, 0, 0, false, 0, 0, 0, 0, 0, 0, 0, 0, false, false},
};

constexpr DWORD kAnalogBitsA = 1u << 0 | 1u << 1 | 1u << 2 | 1u << 3 | 1u << 29 | 1u << 30;
constexpr DWORD kAnalogBitsB = 1u << 0 | 1u << 2;

}  // namespace

const EncoderProfile& EncoderProfileNamed(const std::string& name) {
  for (const EncoderProfile& p : kProfiles)
    if (name == p.name) return p;
  return kProfiles[std::size(kProfiles) - 1];
}

const EncoderProfile& EncoderProfileOf(const AirEntry& entry) {
  // A name in the air wins over the capability bits, so "none" silences even an analog entry. A
  // misspelt name also ends at "none", not at the default below.
  if (!entry.encoder.empty()) return EncoderProfileNamed(entry.encoder);
  // One matching bit is enough: a capA of 0x8088 meets the mask 0x6000000F in bit 3 and counts as
  // analog, while 0xC00050 shares no bit with it.
  const bool analog = (entry.capA & kAnalogBitsA) || (entry.capB & kAnalogBitsB);
  return EncoderProfileNamed(analog ? "sd-hardware" : "none");
}

bool OffersEncoder(const EncoderProfile& profile, REFIID riid) {
  if (IsEqualIID(riid, IID_IRecordFormatSetting) || IsEqualIID(riid, IID_IRecordFormatSettingEx))
    return profile.formats != 0;
  if (IsEqualIID(riid, IID_IH264FormatSetting) || IsEqualIID(riid, IID_IH264FormatSettingEx)) return profile.h264;
  if (IsEqualIID(riid, IID_IAviCodecSetting)) return profile.avi;
  if (IsEqualIID(riid, IID_IWmfProfileSetting)) return profile.wmf;
  // True here means only that the profile has no objection; whether the object implements the
  // interface is for the caller to settle.
  return true;
}

}  // namespace zoutside::engine
