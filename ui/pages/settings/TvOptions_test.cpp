// TvOptions_test.cpp: decoder masks to standard lists, country data to derived values.
#include "ui/pages/settings/TvOptions.h"

#include <gtest/gtest.h>

namespace {

using namespace zanti::settings;

// Checks the option rules with small tables of inputs and expected values, calling each function
// directly; only the digital radio test needs an object, a card with its capability word set by
// hand. The mask test covers both ends of the range: 0x100000 is still listed and 0x200000 is not.
// A combined mask such as 0x31 must split into 0x1, 0x10 and 0x20.
TEST(FormatItems, EveryNamedSingleFlagOfTheMaskInIncreasingOrder) {
  struct Case { int mask; std::vector<DWORD> flags; };
  const Case cases[] = {
      {0, {}},
      {0x1, {0x1}},
      {0x30 | 0x1, {0x1, 0x10, 0x20}},
      {0x100000, {0x100000}},
      {0x200000, {}},  // past the last standard
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    std::vector<DWORD> flags;
    for (const FormatItem& item : FormatItems(c.mask)) {
      EXPECT_FALSE(item.name.IsEmpty());
      flags.push_back(item.flag);
    }
    EXPECT_EQ(flags, c.flags);
  }
  EXPECT_EQ(FormatItems(0x10).front().name, CString(L"PAL_B"));
}

TEST(CountryStandard, TheFirstTvOutputOrNone) {
  // Only the first output counts: PAL_B gives 0x10 although NTSC_M follows it.
  EXPECT_EQ(CountryStandard({L"PAL_B", L"NTSC_M"}), 0x10u);
  EXPECT_EQ(CountryStandard({}), 0u);
  EXPECT_EQ(CountryStandard({L"unknown"}), 0u);
  // The device always gets a standard: NTSC_M where the country names none.
  EXPECT_EQ(CountryStandardForDevice({}), 0x1u);
  // A country with a standard of its own keeps it; the fallback must not replace it.
  EXPECT_EQ(CountryStandardForDevice({L"PAL_I"}), CountryStandard({L"PAL_I"}));
}

TEST(KeepsDigitalRadio, AtscCardsUnlessUsAirDigitalOtherwise) {
  constexpr DWORD kAtsc = 1u << 7, kDvbt = 1u << 4, kAnalog = 1u;
  struct Case { DWORD caps; int country; DWORD atscType; bool keeps; };
  // The ATSC rows change one condition at a time: radio is lost only with country 1 and type 0
  // together. The other cards ignore both and go by their digital source.
  const Case cases[] = {
      {kAtsc, 1, 0, false}, {kAtsc, 1, 2, true}, {kAtsc, 82, 0, true},
      {kDvbt, 1, 0, true},  {kAnalog, 44, 0, false},
  };
  for (const Case& c : cases) {
    CardInfo card;
    card.SetCapabilityWordA(c.caps);
    EXPECT_EQ(KeepsDigitalRadio(card, c.country, c.atscType), c.keeps) << c.caps << " " << c.country;
  }
}

TEST(FittedSourceTypes, CableTypesNeedPlansAndType5NeedsCountry82) {
  struct Case { DWORD type; bool cable; int country; DWORD atsc; };
  // The last row shows that cable plans do not help type 5: country 1 alone turns it into 0.
  const Case atsc[] = {
      {0, false, 1, 0}, {1, false, 1, 1}, {2, false, 1, 0}, {3, true, 1, 3}, {4, false, 82, 0},
      {5, false, 82, 5}, {5, true, 1, 0},
  };
  for (const Case& c : atsc) EXPECT_EQ(FittedAtscSourceType(c.type, c.cable, c.country), c.atsc) << c.type << c.cable << c.country;
  struct Analog { DWORD type; bool cable; int standard; DWORD fitted; };
  // Type 2 without plans becomes 1 under standard 1, while type 3 under standard 16 becomes 0.
  // Types 1 and 0 are not cable types and pass unchanged.
  const Analog analog[] = {{2, false, 1, 1}, {3, false, 16, 0}, {4, true, 1, 4}, {1, false, 16, 1}, {0, false, 1, 0}};
  for (const Analog& c : analog) EXPECT_EQ(FittedAnalogSourceType(c.type, c.cable, c.standard), c.fitted) << c.type;
}

}  // namespace
