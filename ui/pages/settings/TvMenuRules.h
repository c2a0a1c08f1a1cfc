// TvMenuRules.h: the analog TV settings menu's entry places by the device's capabilities and the
// digital TV settings menu's pages by its digital source type; plain functions for the tables.
#pragma once

#include <map>
#include <vector>

#include "platform/base/WinTypes.h"

namespace zanti::settings {

// The design places of the menu's entries (those the layout has), rewritten in place, and the
// entries to hide and to show.
struct MenuSlots {
  std::map<UINT, POINT> places;
  std::vector<UINT> hide;
  std::vector<UINT> show;
};

// Without analog TV the signal (3114) and scan (3115) entries go and the rest close up; with the
// loopback audio excluded 3759 goes; the latency entry (3870) shows whenever the device has a
// latency timer, the SD audio entry (4131) takes the last free place.
void ArrangeAtvMenu(MenuSlots& slots, bool analogTv, bool loopbackExcluded, bool latency);

// The digital menu's page for button by "DigitalSourceType" (and "ConnectType" for DVB-S's
// scan: 2 is a positioner); 0 for none.
int DtvMenuPage(UINT button, DWORD sourceType, DWORD connectType);

}  // namespace zanti::settings
