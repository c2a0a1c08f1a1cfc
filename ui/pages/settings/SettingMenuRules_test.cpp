// SettingMenuRules_test.cpp: the settings menus' entry rules as tables.
#include "ui/pages/settings/SettingMenuRules.h"

#include <gtest/gtest.h>

namespace {

using namespace zanti::settings;

// Checks the menu rules as tables of inputs and expected answers, with no page or frame. Card
// builds a CardInfo from raw capability words, so a test names just the bits its rule looks at.
// The loops use EXPECT with the case's inputs in the message, so one failing row doesn't hide the
// rest.
CardInfo Card(DWORD capabilityA, DWORD capabilityB = 0) {
  CardInfo card;
  card.SetCapabilityWordA(capabilityA);
  card.SetCapabilityWordB(capabilityB);
  return card;
}
// Bits of capability word A; Card leaves word B at 0 unless told otherwise.
constexpr DWORD kAnalogTv = 1u << 0, kSVideo = 1u << 2, kDvbT = 1u << 4, kDvbS = 1u << 5, kAtsc = 1u << 7,
                kDvbC = 1u << 6, kComponent = 1u << 29;

TEST(SettingMenuRules, RadioEntryGoesOnlyForADeviceThatRemovesDigitalRadioWithoutFm) {
  struct Case { bool opened; DWORD fm, remove; bool keeps; };
  // Each of the first four rows breaks one condition for removal, and the last meets all three.
  // The row with 2 shows that the value must be exactly 1, not merely nonzero.
  const Case cases[] = {{false, 0, 1, true}, {true, 1, 1, true}, {true, 0, 0, true}, {true, 0, 2, true},
                        {true, 0, 1, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(KeepsRadioEntry(c.opened, c.fm, c.remove), c.keeps) << c.opened << c.fm << c.remove;
  }
}

TEST(SettingMenuRules, Line525StandardsAreTheNtscBitsAndExactlyPalMOrPal60) {
  struct Case { DWORD standard; bool line525; };
  // 0x11 passes through its low bit although 0x10 is set too, while 0x210 is neither a low bit nor
  // exactly 0x200.
  const Case cases[] = {{0x1, true}, {0x2, true}, {0x4, true}, {0x10 | 0x1, true}, {0x200, true}, {0x800, true},
                        {0x10, false}, {0x200 | 0x10, false}, {0x400, false}, {0, false}};
  for (const Case& c : cases) EXPECT_EQ(IsLine525Standard(c.standard), c.line525) << std::hex << c.standard;
}

TEST(SettingMenuRules, TvMenuEntriesFollowTheCard) {
  EXPECT_TRUE(ShowsAnalogEntry(Card(kAnalogTv)));
  EXPECT_TRUE(ShowsAnalogEntry(Card(kSVideo)));
  EXPECT_FALSE(ShowsAnalogEntry(Card(kComponent)));  // an HD input alone has its own entry
  EXPECT_FALSE(ShowsAnalogEntry(Card(kDvbT)));
  EXPECT_TRUE(ShowsDigitalEntry(Card(kDvbS)));
  EXPECT_FALSE(ShowsDigitalEntry(Card(kDvbC)));  // cable has no digital TV systems entry
  EXPECT_FALSE(ShowsDigitalEntry(Card(kAnalogTv)));
}

TEST(SettingMenuRules, ParentalEntryByCountryAndAnyLoadedCard) {
  // The DVB-T card stands second, so the rule has to look past the first card.
  const std::vector<CardInfo> dvbtElsewhere = {Card(kAnalogTv), Card(kDvbT)};
  const std::vector<CardInfo> atsc = {Card(kAtsc)};
  struct Case { int country; const std::vector<CardInfo>* cards; bool available; };
  // The rows point to the vectors above, which must outlive the table.
  const Case cases[] = {{61, &dvbtElsewhere, true}, {61, &atsc, false}, {1, &atsc, true}, {2, &atsc, true},
                        {1, &dvbtElsewhere, false}, {49, &atsc, false}, {49, &dvbtElsewhere, false}};
  for (const Case& c : cases) EXPECT_EQ(ParentalAvailable(c.country, *c.cards), c.available) << c.country;
}

TEST(SettingMenuRules, CaptionEntryFromTheCountryOrAStoredInputFormat) {
  const DWORD pal = 0x10, ntsc = 0x1;
  EXPECT_TRUE(CaptionAvailable(ntsc, {}));
  EXPECT_FALSE(CaptionAvailable(pal, {}));
  EXPECT_TRUE(CaptionAvailable(pal, {ntsc, std::nullopt, std::nullopt, std::nullopt}));
  // The only 525-line format comes last, after empty and PAL ones, so the search may not stop
  // early.
  EXPECT_TRUE(CaptionAvailable(pal, {std::nullopt, pal, std::nullopt, 0x800}));
  EXPECT_FALSE(CaptionAvailable(pal, {pal, std::nullopt, pal, std::nullopt}));
}

TEST(SettingMenuRules, WizardCountsEveryDeviceButUnmergedComboHalves) {
  EXPECT_TRUE(CountsForWizard(false, 0));
  EXPECT_TRUE(CountsForWizard(true, 1));
  EXPECT_FALSE(CountsForWizard(true, 0));
  // A flag of 2 is refused like 0: just 1 marks a merged combo device.
  EXPECT_FALSE(CountsForWizard(true, 2));
}

TEST(SettingMenuRules, HighlightsByAspectClassWithTheCaptureImage) {
  struct Case { int index, aspect; bool capture; int image; LONG x, y; };
  // Covers the first and last index, the capture image for index 1, and class 7, which falls back
  // to the values of class 0.
  const Case cases[] = {{0, 0, false, 2021, 898, 554}, {0, 2, false, 2021, 948, 390}, {1, 1, true, 2527, 849, 548},
                        {1, 3, false, 2016, 880, 457}, {5, 3, false, 2216, 714, 443}, {3, 7, false, 2018, 751, 657}};
  for (const Case& c : cases) {
    const MenuHighlight h = MainMenuHighlight(c.index, c.aspect, c.capture);
    EXPECT_EQ(h.imageId, c.image) << c.index << "/" << c.aspect;
    EXPECT_EQ(h.position.x, c.x);
    EXPECT_EQ(h.position.y, c.y);
  }
}

}  // namespace
