// RadioRules_test.cpp: the radio menus' entries by card and the digital radio scan pages.
#include "ui/pages/settings/RadioRules.h"

#include <gtest/gtest.h>

namespace {

using zanti::settings::RadioEntryHidden;

// Runs tables of cards and checks which radio entry is hidden and which digital radio scan page is
// chosen. Each constant is one bit of the card's capability word, so a row combines tuners with a
// plain OR. Every row goes through free functions with no state between calls.
constexpr DWORD kFm = 1u << 1, kDvbt = 1u << 4, kDvbs = 1u << 5, kDvbc = 1u << 6, kAtsc = 1u << 7,
                kDmbth = 1u << 24;

CardInfo Card(DWORD word) {
  CardInfo card;
  card.SetCapabilityWordA(word);
  return card;
}

TEST(RadioRules, EntriesFollowTheCard) {
  struct Case {
    DWORD caps;
    bool remove;
    RadioEntryHidden main, menu;
  };
  // The main page's answer depends on the remove flag and the menu's does not: for FM with DVB-T,
  // setting it turns main from kNone to kDigital while menu stays kNone.
  const Case cases[] = {
      {kFm, false, RadioEntryHidden::kDigital, RadioEntryHidden::kDigital},
      {kFm | kDvbt, false, RadioEntryHidden::kNone, RadioEntryHidden::kNone},
      {kFm | kDvbt, true, RadioEntryHidden::kDigital, RadioEntryHidden::kNone},
      // Digital only, its digital radio removed: FM stays on the settings page, the menu keeps digital.
      {kDvbt, true, RadioEntryHidden::kDigital, RadioEntryHidden::kFm},
      {kDvbc, false, RadioEntryHidden::kFm, RadioEntryHidden::kDigital},
      {kAtsc, false, RadioEntryHidden::kFm, RadioEntryHidden::kFm},
      {0, false, RadioEntryHidden::kDigital, RadioEntryHidden::kDigital},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.caps << " remove " << c.remove);
    EXPECT_EQ(zanti::settings::RadioMainHidden(Card(c.caps), c.remove), c.main);
    EXPECT_EQ(zanti::settings::RadioMenuHidden(Card(c.caps)), c.menu);
  }
}

TEST(RadioRules, DigitalRadioScanPageOfTheMenu) {
  struct Case {
    DWORD caps;
    bool multi;
    std::optional<DWORD> type;
    int page;
  };
  // With multi set the source type decides, and no type gives page 0. Otherwise the tuners rank
  // DVB-T, DMB-TH, ATSC, DVB-S, so kDvbs | kDvbt gives 54 and not 79.
  const Case cases[] = {
      {kDvbt | kDmbth, true, 5, 54}, {kDvbt | kDmbth, true, 10, 116}, {kDvbt | kDmbth, true, std::nullopt, 0},
      {kDvbs | kDvbt, false, {}, 54}, {kDmbth | kAtsc, false, {}, 116}, {kAtsc | kDvbs, false, {}, 63},
      {kDvbs, false, {}, 79},         {kDvbc | kFm, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.caps << " multi " << c.multi);
    EXPECT_EQ(zanti::settings::DigitalRadioScanPage(Card(c.caps), c.multi, c.type), c.page);
  }
}

TEST(RadioRules, DigitalRadioPageBySourceType) {
  // Only type 6 is shown with two connect values, 2 giving 170 and 1 giving 79; an unlisted type
  // gives 0 even with connect 2.
  const struct {
    DWORD type, connect;
    int page;
  } cases[] = {{5, 0, 54}, {6, 2, 170}, {6, 1, 79}, {7, 0, 163}, {8, 0, 63}, {10, 0, 116}, {9, 0, 0}, {0, 2, 0}};
  for (const auto& c : cases) EXPECT_EQ(zanti::settings::DigitalRadioSourcePage(c.type, c.connect), c.page) << c.type;
}

}  // namespace
