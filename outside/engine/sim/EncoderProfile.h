// EncoderProfile.h: the sim's encoder profiles, the recording capabilities a card's encoder
// has: its format mask, the MPEG picture sizes and rates, H.264, and whether it lists AVI
// codecs and Windows Media profiles. Built-in and constant; an entry names one in the air.
#pragma once

#include <string>

#include "outside/engine/air/Air.h"
#include "platform/base/Guid.h"

namespace zoutside::engine {

struct EncoderProfile {
  const char* name;
  LONG formats;      // the card's format mask (1 MPEG-1 ... 512 H.264)
  LONG sdSizes;      // resolution mask of the tuner and SD inputs
  LONG hdSizes;      // of the HD inputs (capture pin and MPEG-2)
  LONG shiftHdSizes; // of the HD inputs' time shift
  LONG sdRateHigh, hdRateHigh;  // highest MPEG video rates, kbit/s (lowest 1000)
  bool h264;
  LONG h264Profiles, h264Levels, h264Modes, h264SdSizes, h264HdSizes;
  LONG h264RateLow, h264RateHigh, aacRates;
  bool avi;  // AVI codec lists
  bool wmf;  // Windows Media profiles
};

// "sd-hardware", "hd-hardware", "digital" (the digital side's transcoder) or "none"; any
// other name gives "none".
const EncoderProfile& EncoderProfileNamed(const std::string& name);

// The analog-side profile of an entry: its air's name, by default "sd-hardware" with an analog
// source, else "none".
const EncoderProfile& EncoderProfileOf(const AirEntry& entry);

// False for an encoder interface the profile has not (record formats without a format, H.264,
// AVI codecs, Windows Media profiles); true for every other interface.
bool OffersEncoder(const EncoderProfile& profile, REFIID riid);

}  // namespace zoutside::engine
