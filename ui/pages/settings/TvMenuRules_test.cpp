// TvMenuRules_test.cpp: where the analog menu's entries stand by capability, and the digital
// menu's pages by source type.
#include "ui/pages/settings/TvMenuRules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using zanti::settings::MenuSlots;

// The entries in layout order, one row each.
constexpr UINT kEntries[] = {3114, 3115, 3116, 3117, 3759, 3870, 3900, 4131};

// Gives each entry its own row so that a place identifies its entry: the row is raised before use,
// so 3114 stands at y 10, 3116 at 30 and 4131 at 80. Being last, 4131 can be left out without
// shifting the others.
MenuSlots Layout(bool with4131 = true) {
  MenuSlots slots;
  LONG row = 0;
  for (UINT id : kEntries) {
    if (id == 4131 && !with4131) continue;
    slots.places[id] = POINT{100, 10 * ++row};
  }
  return slots;
}

// Looks in a fresh full layout, so the answer is the design row whatever the menu under test has
// done.
LONG RowOf(UINT id) { return Layout().places[id].y; }

bool Has(const std::vector<UINT>& ids, UINT id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

TEST(TvMenuRules, AnalogMenuClosesTheGapsOfHiddenEntries) {
  struct Case {
    const char* what;
    bool analog, loopbackExcluded, latency, with4131;
    std::vector<std::pair<UINT, UINT>> standsWhere;  // entry, the entry whose original row it takes
    std::vector<UINT> hidden;
  };
  // In the second case, for example, 3870 takes 3117's row at 40 and 4131 takes 3759's at 50.
  const Case cases[] = {
      {"no analog TV", false, false, false, true,
       {{3116, 3114}, {3900, 3115}, {3117, 3116}, {3759, 3900}, {4131, 3117}}, {3114, 3115}},
      {"no analog TV, latency", false, false, true, true,
       {{3116, 3114}, {3900, 3115}, {3117, 3116}, {3759, 3900}, {3870, 3117}, {4131, 3759}}, {3114, 3115}},
      {"loopback excluded, latency", true, true, true, true, {{3870, 3759}, {4131, 3870}, {3116, 3116}}, {3759}},
      {"loopback excluded", true, true, false, true, {{4131, 3759}, {3870, 3870}}, {3759}},
      {"loopback excluded, no SD audio entry", true, true, true, false, {{3870, 3759}}, {3759}},
      {"everything", true, false, true, true, {{3114, 3114}, {3870, 3870}, {4131, 4131}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuSlots slots = Layout(c.with4131);
    zanti::settings::ArrangeAtvMenu(slots, c.analog, c.loopbackExcluded, c.latency);
    // The index operator would add a missing entry, so the case without 4131 must not name it
    // here; otherwise the count check below would find it.
    for (const auto& [entry, original] : c.standsWhere) EXPECT_EQ(slots.places[entry].y, RowOf(original)) << entry;
    // Compares the order too: 3114 is expected ahead of 3115.
    EXPECT_EQ(slots.hide, c.hidden);
    EXPECT_EQ(Has(slots.show, 3870), c.latency);
    EXPECT_EQ(slots.places.count(4131), c.with4131 ? 1u : 0u);
  }
}

TEST(TvMenuRules, DigitalMenuPagesBySourceType) {
  struct Case {
    DWORD type, connect;
    int signal, scan;
  };
  // Type 6 appears twice because only its scan page depends on the connect type: 2 gives 167, 1
  // gives 68. Types 9 and 0 have no pages.
  const Case cases[] = {{5, 0, 47, 48}, {6, 2, 69, 167}, {6, 1, 69, 68}, {7, 0, 172, 162},
                        {8, 0, 84, 62}, {10, 0, 47, 115}, {9, 0, 0, 0},  {0, 2, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(zanti::settings::DtvMenuPage(3118, c.type, c.connect), c.signal);
    EXPECT_EQ(zanti::settings::DtvMenuPage(3119, c.type, c.connect), c.scan);
    EXPECT_EQ(zanti::settings::DtvMenuPage(3117, c.type, c.connect), 55);
    EXPECT_EQ(zanti::settings::DtvMenuPage(3120, c.type, c.connect), 49);
  }
  // An id that is no button of this menu gives 0 even though source type 5 is known.
  EXPECT_EQ(zanti::settings::DtvMenuPage(3114, 5, 0), 0);
}

}  // namespace
