// SettingMenuRules.h: which entries the settings menus show, from the device's card, its stored
// values and the country; plain functions so tables test them without a frame.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/CardInfo.h"
#include "platform/base/WinTypes.h"

namespace zanti::settings {

// The radio entry stays unless the device key opened and says neither FM radio nor anything
// but "RemoveDigitalRadio" 1 (a missing value reads as false and 0).
bool KeepsRadioEntry(bool keyOpened, DWORD isFmRadio, DWORD removeDigitalRadio);

// A 525-line standard: any of NTSC_M, NTSC_M_J, NTSC_433, or exactly PAL_M or PAL_60.
bool IsLine525Standard(DWORD standard);

// The TV menu's device-dependent entries.
bool ShowsAnalogEntry(const CardInfo& card);
bool ShowsDigitalEntry(const CardInfo& card);

// Parental control: countries 1 and 2 want an ATSC card among the loaded ones, 61 a DVB-T one;
// any other country has no entry.
bool ParentalAvailable(int country, const std::vector<CardInfo>& devices);

// Captions: the country's standard when it is 525-line, else the first 525-line one among the
// device's stored input formats (unreadable ones are empty and skipped).
bool CaptionAvailable(DWORD countryStandard, const std::vector<std::optional<DWORD>>& inputFormats);

// Counted for "run the wizard again" unless it is a combo device whose unmerged card carries a
// merge flag other than 1.
bool CountsForWizard(bool combo, int mergeFlag);

// The settings menu's highlight for entry 3101 + index at the screen's aspect class (any class
// outside 0..3 takes 0's column); the image id and its design position.
struct MenuHighlight {
  int imageId;
  POINT position;
};
MenuHighlight MainMenuHighlight(int index, int aspect, bool onlyCapture);
constexpr int kMainMenuEntries = 6;

}  // namespace zanti::settings
