// TuningTraits.h: how each tuner device class tunes its analog side, sets its country, runs
// scans, reports its signal and reaches the DiSEqC controller, as one row per class beside the
// class's DeviceTraits. Read by CardDeviceTuning.cpp and CardDeviceScan.cpp.
#pragma once

#include "engine/device/DeviceTraits.h"

namespace ZANTITV::DEVICE {

// Which side answers the country, the signal presence and the digital quality.
enum class SideRule {
  kAnalog,         // the analog tuner only
  kKept,           // the kept ATSC or DVB-S interface only
  kAnalogOrKept,   // the analog tuner in analog mode, else the kept interface
  kTerrestrial,    // the DVB-C or the DVB-T interface of the digital graph, by the current input
  kHybrid,         // the analog tuner in analog mode, else as kTerrestrial
};

// The digital signal quality's interface.
enum class QualityRule { kNone, kSignalSetting, kTerrestrial };

// The decoder's TV format operations.
enum class DecoderRule {
  kNone,        // the device base's answer
  kSilent,      // on the analog graph, no log line
  kShortCut,    // as kSilent, and a set of the format the decoder has already makes no call
  kLogged,      // on the analog graph, with log lines
};

struct TuningTraits {
  bool tuner;             // the analog tuner operations and members are answered
  bool logsTuner;         // they write their "Device %s(%d) ..." lines
  DecoderRule decoder;
  bool tunerFormatShortCut;  // a set of the tuner's current TV format makes no call
  SideRule country;
  bool logsCountry;
  bool fmScanRange;
  bool analogScan;
  bool logsAllFreqScan;
  bool satelliteScans;
  SideRule signal;
  QualityRule quality;
  bool diseqc;
  LPCWSTR diseqcSendTrace;  // the class tag of the traced send outcome, or null
  bool dvbcBlindScan;
};

// The row of the class these traits describe.
const TuningTraits& TuningTraitsOf(const DeviceTraits& traits);

}  // namespace ZANTITV::DEVICE
