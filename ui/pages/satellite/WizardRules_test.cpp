// WizardRules_test.cpp: the wizard's plain rules by tables: which source lines a source page
// shows with which icon, device names of paired cards, and the LNB step's subtitles.
#include "ui/pages/satellite/WizardRules.h"

#include <gtest/gtest.h>

#include "engine/core/CardInfo.h"

namespace {

using namespace zanti::satellite;

// Builds a card from raw capability words, so each test sets exactly the bits it needs. The one
// name fills all three string arguments of the constructor.
CardInfo CardWith(DWORD wordA, DWORD wordB = 0, const wchar_t* name = L"Card") {
  CardInfo card(0, name, name, name, 1, 1);
  card.SetCapabilityWordA(wordA);
  card.SetCapabilityWordB(wordB);
  return card;
}

// These are bit masks for capability word A, not the kKind values: DVB-S is bit 5 here but kind 6
// in the rules.
constexpr DWORD kAnalog = 1u << 0, kFm = 1u << 1, kDvbt = 1u << 4, kDvbs = 1u << 5, kDvbc = 1u << 6, kAtsc = 1u << 7;

// Takes one row through its states: current on its own page, then passed on the summary page with
// and without visited steps, then completed.
TEST(WizardSourceLines, ADvbsOnlyDeviceShowsOneLineThatPulsesOnItsPageAndIsDoneOnlyWhenVisited) {
  const CardInfo card = CardWith(kDvbs);
  const auto none = [](int) { return false; };
  const auto all = [](int) { return true; };
  auto lines = WizardSourceLines(card, kKindDvbs, false, none);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].textId, 131);
  EXPECT_STREQ(lines[0].suffix, L"(DVBS)");
  EXPECT_TRUE(lines[0].enabled);
  EXPECT_EQ(lines[0].icon, SourceIcon::kCurrent);
  // On the summary page the row has passed, so the icon depends on the callback alone: kNone when
  // it answers false, kDone when it answers true.
  EXPECT_EQ(WizardSourceLines(card, kKindSummary, false, none)[0].icon, SourceIcon::kNone);
  EXPECT_EQ(WizardSourceLines(card, kKindSummary, false, all)[0].icon, SourceIcon::kDone);
  // The completed-source page of the same kind counts the source as passed.
  lines = WizardSourceLines(card, kKindDvbs, true, all);
  EXPECT_FALSE(lines[0].enabled);
  EXPECT_EQ(lines[0].icon, SourceIcon::kDone);
}

// The callback answers true for each list, so a kNone in the table can only mean that the page
// kind has not passed that row.
TEST(WizardSourceLines, IconsFollowThePageKindNotTheListOrder) {
  const CardInfo card = CardWith(kAnalog | kFm | kDvbt | kDvbs | kDvbc | kAtsc);
  const auto all = [](int) { return true; };
  struct Row {
    int pageKind;
    SourceIcon analog, dvbt, dvbc, dvbs, atsc, fm;
  } rows[] = {
      // On the DVB-S introduction DVB-T (5) has passed, DVB-C (7) has not though its list came first.
      {kKindDvbs, SourceIcon::kDone, SourceIcon::kDone, SourceIcon::kNone, SourceIcon::kCurrent, SourceIcon::kNone, SourceIcon::kNone},
      {kKindAnalog, SourceIcon::kCurrent, SourceIcon::kNone, SourceIcon::kNone, SourceIcon::kNone, SourceIcon::kNone, SourceIcon::kNone},
      {kKindFm, SourceIcon::kDone, SourceIcon::kDone, SourceIcon::kDone, SourceIcon::kDone, SourceIcon::kDone, SourceIcon::kCurrent},
      {kKindSummary, SourceIcon::kDone, SourceIcon::kDone, SourceIcon::kDone, SourceIcon::kDone, SourceIcon::kDone, SourceIcon::kDone},
  };
  for (const Row& row : rows) {
    const auto lines = WizardSourceLines(card, row.pageKind, false, all);
    // Has to be an ASSERT: the loop below indexes want by line number, and want holds six entries.
    ASSERT_EQ(lines.size(), 6u);
    // Follows kSourceOrder without DMB-TH, which this card lacks. The order differs from the kind
    // numbers, as DVB-C (7) stands before DVB-S (6).
    const SourceIcon want[] = {row.analog, row.dvbt, row.dvbc, row.dvbs, row.atsc, row.fm};
    for (size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(lines[i].icon, want[i]) << "page kind " << row.pageKind << " line " << i;
  }
}

// Covers no flag, one flag, both flags, and a one-character name that is shorter than the cut and
// must come out empty.
TEST(WizardDeviceName, PairedHalvesLoseTheirTails) {
  constexpr DWORD kPairedA = 1u << 31, kPairB = 1u << 29;
  EXPECT_EQ(WizardDeviceName(CardWith(0, 0, L"Zantivo Sat")), L"Zantivo Sat");
  EXPECT_EQ(WizardDeviceName(CardWith(kPairedA, 0, L"Combo A#1")), L"Combo A");
  EXPECT_EQ(WizardDeviceName(CardWith(kPairedA, kPairB, L"Combo A#1 1")), L"Combo A");
  EXPECT_EQ(WizardDeviceName(CardWith(kPairedA, 0, L"X")), L"");
}

// Includes the limits of the port ranges: type 9 with port 16 gives 661 + 16 = 677, while type 7
// with port 5 and type 6 with port 3 lie just outside and fall back to 120.
TEST(WizardLnbSubtitle, NamesThePortOfEachConnection) {
  struct Row {
    int type, port, text;
  } rows[] = {{1, 0, 362}, {2, 7, 662}, {3, 1, 371}, {3, 2, 372}, {4, 2, 374}, {5, 4, 370}, {6, 2, 364},
              {7, 3, 365}, {7, 5, 120}, {8, 6, 667}, {9, 16, 677}, {10, 4, 366}, {11, 1, 120}, {6, 3, 120}};
  for (const Row& row : rows) EXPECT_EQ(WizardLnbSubtitle(row.type, row.port), row.text) << row.type << "/" << row.port;
}

}  // namespace
