// RadioRules.cpp: the radio settings' choices.
#include "ui/pages/settings/RadioRules.h"

namespace zanti::settings {

namespace {

// Digital is tested first, so a card with neither kind loses only the digital entry and keeps the
// FM one; both are never hidden together.
RadioEntryHidden HiddenEntry(bool fm, bool digital) {
  if (!digital) return RadioEntryHidden::kDigital;
  return fm ? RadioEntryHidden::kNone : RadioEntryHidden::kFm;
}

}  // namespace

RadioEntryHidden RadioMainHidden(const CardInfo& card, bool removeDigitalRadio) {
  bool digital = card.HasDVBT() || card.HasDVBC() || card.HasDVBS() || card.HasATSC() || card.HasDMBTH();
  // Removal counts as having no digital radio, so even a card without FM then hides the digital
  // entry and shows FM.
  if (digital && removeDigitalRadio) digital = false;
  return HiddenEntry(card.HasFMRadio() != 0, digital);
}

RadioEntryHidden RadioMenuHidden(const CardInfo& card) {
  // A card with only DVB-C hides the digital entry here, while RadioMainHidden hides FM for it
  // unless digital radio is removed.
  const bool digital = card.HasDVBT() || card.HasDVBS() || card.HasATSC() || card.HasDMBTH();
  return HiddenEntry(card.HasFMRadio() != 0, digital);
}

int DigitalRadioScanPage(const CardInfo& card, bool multiDtv, std::optional<DWORD> sourceType) {
  // With several systems the stored type decides and the card is not asked; every type except 5
  // leads to 116.
  if (multiDtv) {
    if (!sourceType) return 0;
    return *sourceType == 5 ? 54 : 116;
  }
  // The order settles cards with more than one system: DVB-T with DVB-S gives 54, not 79.
  if (card.HasDVBT()) return 54;
  if (card.HasDMBTH()) return 116;
  if (card.HasATSC()) return 63;
  if (card.HasDVBS()) return 79;
  return 0;
}

int DigitalRadioSourcePage(DWORD sourceType, DWORD connectType) {
  switch (sourceType) {
    case 5: return 54;
    // connectType matters for this type alone; any value other than 2 gives 79.
    case 6: return connectType == 2 ? 170 : 79;
    case 7: return 163;
    case 8: return 63;
    case 10: return 116;
    default: return 0;
  }
}

int FmAudioModeOfButton(int checked) {
  if (checked == 3392) return 1;
  if (checked == 3393) return 2;
  return 0;
}

// The inverse of FmAudioModeOfButton; both must change together, or a saved mode would come back
// on the wrong button.
int FmButtonOfAudioMode(int mode) {
  if (mode == 1) return 3392;
  if (mode == 2) return 3393;
  return 0;
}

}  // namespace zanti::settings
