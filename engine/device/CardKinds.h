// CardKinds.h: which of the seven device classes a traits table is, for the families whose
// per-class differences are too irregular for a traits field (audio, effects, conditional
// access). M31B is a HybridTV here.
#pragma once

#include "engine/device/DeviceTraits.h"

namespace ZANTITV::DEVICE {

enum class CardKind { kAnalog, kDigital, kHybrid, kAtsc, kAtscHybrid, kDvbs, kDvbsHybrid };

constexpr CardKind KindOf(const DeviceTraits& t) {
  if (&t == &kAnalogTVTraits) return CardKind::kAnalog;
  if (&t == &kDigitalTVTraits) return CardKind::kDigital;
  if (&t == &kATSCTraits) return CardKind::kAtsc;
  if (&t == &kATSCHybridTraits) return CardKind::kAtscHybrid;
  if (&t == &kDVBSTraits) return CardKind::kDvbs;
  if (&t == &kDVBSHybridTraits) return CardKind::kDvbsHybrid;
  return CardKind::kHybrid;
}

// The class's own name, as its trace tags spell it ("ZANTITV::DEVICE::CDVBSTV::...").
constexpr LPCWSTR TagNameOf(CardKind kind) {
  switch (kind) {
    case CardKind::kAnalog: return L"AnalogTV";
    case CardKind::kDigital: return L"DigitalTV";
    case CardKind::kHybrid: return L"HybridTV";
    case CardKind::kAtsc: return L"CATSCTV";
    case CardKind::kAtscHybrid: return L"CATSCHybridTV";
    case CardKind::kDvbs: return L"CDVBSTV";
    case CardKind::kDvbsHybrid: return L"CDVBSHybridTV";
  }
  return L"TVDevice";
}

}  // namespace ZANTITV::DEVICE
