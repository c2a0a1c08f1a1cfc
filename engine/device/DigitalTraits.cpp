// DigitalTraits.cpp: the digital rules of each device class.
#include "engine/device/DigitalTraits.h"

namespace ZANTITV::DEVICE {

namespace {

constexpr DigitalTraits kNoDigital = {DigitalFamily::kNone, false, false};

struct Row {
  const DeviceTraits* traits;
  DigitalTraits digital;
};

// Rows match on the address of a traits object, not its contents, so a copy of kATSCTraits would
// find no row and get kNoDigital.
constexpr Row kRows[] = {
    {&kDigitalTVTraits, {DigitalFamily::kTerrestrial, false, false}},
    {&kHybridTVTraits, {DigitalFamily::kTerrestrial, true, false}},
    {&kATSCTraits, {DigitalFamily::kAtsc, false, false}},
    {&kATSCHybridTraits, {DigitalFamily::kAtsc, false, false}},
    {&kDVBSTraits, {DigitalFamily::kDvbs, false, false}},
    {&kDVBSHybridTraits, {DigitalFamily::kDvbs, false, true}},
};

}  // namespace

const DigitalTraits& DigitalTraitsOf(const DeviceTraits& traits) {
  for (const Row& row : kRows)
    if (row.traits == &traits) return row.digital;
  // Both results are static objects, so the returned reference stays valid for as long as the
  // program runs.
  return kNoDigital;
}

}  // namespace ZANTITV::DEVICE
