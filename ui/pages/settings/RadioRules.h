// RadioRules.h: the radio settings' choices (which entry a radio menu hides, which digital radio
// scan page a device gets); plain functions so tables test them without a frame.
#pragma once

#include <optional>

#include "engine/core/CardInfo.h"
#include "platform/base/WinTypes.h"

namespace zanti::settings {

// Which of a radio menu's two entries (FM first, digital second) is hidden.
enum class RadioEntryHidden { kNone, kFm, kDigital };

// The radio settings page: digital is any digital system, unless the device key says
// "RemoveDigitalRadio". A device without digital radio loses the digital entry, one with only
// digital radio the FM entry.
RadioEntryHidden RadioMainHidden(const CardInfo& card, bool removeDigitalRadio);
// The radio settings menu: digital is DVB-T, DVB-S, ATSC or DMB-TH (a DVB-C card has no
// digital radio scan there); the key is not read.
RadioEntryHidden RadioMenuHidden(const CardInfo& card);

// The radio menu's digital radio scan page; 0 for none. sourceType is the device's
// "DigitalSourceType" for a device of several digital systems (nullopt when its key does not
// open).
int DigitalRadioScanPage(const CardInfo& card, bool multiDtv, std::optional<DWORD> sourceType);

// The digital radio page's scan page by "DigitalSourceType" (and "ConnectType" for DVB-S:
// 2 is a positioner); 0 for an unknown type.
int DigitalRadioSourcePage(DWORD sourceType, DWORD connectType);

// The FM audio mode of the checked radio button (3392 mono 1, 3393 stereo 2); 0 for none.
int FmAudioModeOfButton(int checked);
// The button showing an audio mode; 0 for a mode neither shows.
int FmButtonOfAudioMode(int mode);

}  // namespace zanti::settings
