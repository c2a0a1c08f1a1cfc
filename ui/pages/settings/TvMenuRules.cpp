// TvMenuRules.cpp: the TV settings menus' entries.
#include "ui/pages/settings/TvMenuRules.h"

#include <optional>

namespace zanti::settings {

namespace {

// Decides where the analog TV menu's entries stand and which page a button of the digital menu
// opens. ArrangeAtvMenu edits the caller's MenuSlots, reading places with Slot and writing them
// with MoveInto; both pass over ids the layout lacks, so a smaller layout needs no special case. A
// hidden entry is only listed in hide and stays in places. DtvMenuPage is a plain lookup without
// state.
std::optional<POINT> Slot(const MenuSlots& slots, UINT id) {
  const auto it = slots.places.find(id);
  if (it == slots.places.end()) return std::nullopt;
  return it->second;
}

// id takes the place; nothing for an id the layout lacks or a place not had.
void MoveInto(MenuSlots& slots, UINT id, std::optional<POINT> place) {
  const auto it = slots.places.find(id);
  if (it != slots.places.end() && place) it->second = *place;
}

}  // namespace

void ArrangeAtvMenu(MenuSlots& slots, bool analogTv, bool loopbackExcluded, bool latency) {
  if (!analogTv) {
    slots.hide.push_back(3114);
    slots.hide.push_back(3115);
    // All places are read before the first move, because each move overwrites a place that a later
    // one needs: 3900 leaves its own place before 3759 takes it.
    const auto of3114 = Slot(slots, 3114), of3115 = Slot(slots, 3115), of3116 = Slot(slots, 3116),
               of3900 = Slot(slots, 3900), of3117 = Slot(slots, 3117), of3759 = Slot(slots, 3759);
    MoveInto(slots, 3116, of3114);
    MoveInto(slots, 3900, of3115);
    MoveInto(slots, 3117, of3116);
    MoveInto(slots, 3759, of3900);
    if (latency) {
      MoveInto(slots, 3870, of3117);
      MoveInto(slots, 4131, of3759);
    } else {
      MoveInto(slots, 4131, of3117);
    }
  }
  if (loopbackExcluded) {
    slots.hide.push_back(3759);
    // Read again after the moves above, so both steps combine. Without analog TV, with latency and
    // loopback excluded, 3759 already stands in 3900's old place; 3870 goes there and 4131 follows
    // into 3117's old place.
    const auto of3759 = Slot(slots, 3759), of3870 = Slot(slots, 3870);
    if (latency) {
      MoveInto(slots, 3870, of3759);
      MoveInto(slots, 4131, of3870);
    } else {
      MoveInto(slots, 4131, of3759);
    }
  }
  if (latency) slots.show.push_back(3870);
}

int DtvMenuPage(UINT button, DWORD sourceType, DWORD connectType) {
  // These two buttons have fixed pages, so they are answered before the source type matters.
  if (button == 3117) return 55;
  if (button == 3120) return 49;
  const bool signal = button == 3118;
  if (!signal && button != 3119) return 0;
  switch (sourceType) {
    case 5: return signal ? 47 : 48;
    case 6: return signal ? 69 : (connectType == 2 ? 167 : 68);
    case 7: return signal ? 172 : 162;
    case 8: return signal ? 84 : 62;
    case 10: return signal ? 47 : 115;
    default: return 0;
  }
}

}  // namespace zanti::settings
