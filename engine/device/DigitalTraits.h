// DigitalTraits.h: how the device classes differ in tuning digital programmes and reading the
// guide: which engine family they drive, and the few rules only HybridTV (and M31B) and
// CDVBSHybridTV follow. Read beside the class's DeviceTraits, from one table.
#pragma once

#include "engine/device/DeviceTraits.h"

namespace ZANTITV::DEVICE {

// The engine interfaces a class tunes and reads the guide through.
enum class DigitalFamily {
  kNone,         // analog only: every digital operation is the base's
  kTerrestrial,  // DVB-T and DMB-TH, or DVB-C while that is the input; fetched per call
  kAtsc,         // the kept ATSC interfaces, newest form first
  kDvbs,         // the kept DVB-S interfaces, newest form first
};

struct DigitalTraits {
  DigitalFamily family;
  // HybridTV: refuses to tune while an analog input is selected, writes its parse, count and
  // next-audio lines and the DVB-C tuning trace, and reads the current programme in one pass
  // without the third terrestrial form.
  bool hybridRules;
  // CDVBSHybridTV: the programme count through the second DVB-S form needs exactly S_OK.
  bool exactCountOnSecondForm;
};

// The digital rules of the class whose traits these are.
const DigitalTraits& DigitalTraitsOf(const DeviceTraits& traits);

}  // namespace ZANTITV::DEVICE
