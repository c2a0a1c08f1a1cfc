// DeviceFeatureTraits.h: how the tuner device classes differ in the encoder queries, the AVI and
// Windows Media lists, the video check, the digital TV system and the stream mutes: which graph
// answers, and which lines a class logs. Read by CardDevice beside its DeviceTraits.
#pragma once

#include "engine/device/DeviceTraits.h"

namespace ZANTITV::DEVICE {

// Where a query goes; kNone: the class does not answer (the base's 0).
enum class EncoderGraph {
  kNone,
  kAnalog,
  kAnalogIfCapable,          // the analog graph, only on an analog-capable card
  kAnalogIfCapableElseDigital,
};

// Which sides of the H.264 queries a class answers.
enum class H264Sides { kAnalogOnly, kDigitalOnly, kBoth };

// The graph of the Windows Media profiles.
enum class WmfGraph {
  kAnalog,
  kDigital,
  kAnalogByCapableAndMode,  // analog when analog-capable and in analog mode, else digital
  kAnalogByMode,            // analog in analog mode, else digital
  kAnalogByModeIfPresent,   // as kAnalogByMode, digital also when there is no analog graph
};

// What CheckVideo answers outside playback.
enum class VideoCheck {
  kSourceDecides,        // FM radio 0, else 1; a failed source query fails
  kSourceDecidesInMode,  // 1 while not in analog mode; else as kSourceDecides
  kPresetInMode,         // 1; in analog mode FM radio 0, and a failed source query keeps the 1
  kAlwaysPicture,        // 1
  kAlwaysPictureNoState, // 1, also without a state
};

struct DeviceFeatureTraits {
  EncoderGraph cardMask;
  EncoderGraph sdFormats;  // MPEG-1, MPEG-2, VCD, SVCD, DVD, capture pin, and the MPEG-2 and time-shift Ex forms
  EncoderGraph exCapturePin;
  H264Sides h264;
  bool aviCodecs;  // on the analog graph
  WmfGraph wmf;
  VideoCheck video;
  bool logsCheckVideo;
  bool dtvSystem;          // the five DTV-system operations
  bool tracesSetDtvSystem; // the debugger trace of SetDtvSystem
  bool digitalAc3;         // the AC-3 switch outside playback, on the digital graph
  bool streamMute;
  bool logsMuteWithoutGraph;  // the closing line, result 0, without a digital graph
};

// The rules of the class whose DeviceTraits these are.
const DeviceFeatureTraits& FeatureTraitsOf(const DeviceTraits& traits);

}  // namespace ZANTITV::DEVICE
