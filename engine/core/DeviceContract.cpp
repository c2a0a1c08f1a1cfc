// DeviceContract.cpp: the card-record filling that the device classes share.
#include "engine/core/DeviceContract.h"

namespace ZANTITV::DEVICE {

void StoreHardwareRecord(CardInfo* card, const std::array<int32_t, 7>& values) {
  card->SetCapabilityWordA(static_cast<DWORD>(values[0]));
  card->SetHardwareValue0(values[1]);
  // The last four values go in as swapped pairs, 4 before 3 and 6 before 5.
  card->SetHardwareValue(1, values[4]);
  card->SetHardwareValue(2, values[3]);
  card->SetHardwareValue(3, values[6]);
  card->SetHardwareValue(4, values[5]);
}

// The slot is the index in kCountedInputTypes, so the cases must keep that array's order: slot 0
// goes with type 3, slot 1 with type 2.
BOOL HasInputOfSlot(const CardInfo& card, int slot) {
  switch (slot) {
    case 0: return card.HasSVideo();
    case 1: return card.HasComposite();
    case 2: return card.HasComponent();
    case 3: return card.HasHDMI();
    case 4: return card.HasDSub();
    default: return 0;
  }
}

ColorControlRange RangeFromRenderer(int first, int second, int third, int fourth) {
  return ColorControlRange{1, second, first, third, fourth};
}

void HandOnCapabilityWordB(const CardInfo& previous, CardInfo* next) {
  // The whole word is replaced; without the pair flags the next card keeps its own.
  if (previous.GetPairFlags()) next->SetCapabilityWordB(previous.GetCapabilityWordB());
}

}  // namespace ZANTITV::DEVICE
