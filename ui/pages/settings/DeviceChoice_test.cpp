// DeviceChoice_test.cpp: card descriptions to listed devices, shown texts and used names.
#include "ui/pages/settings/DeviceChoice.h"

#include <gtest/gtest.h>

namespace {

using namespace zanti::settings;

// These tests build card descriptions by hand and check the device-choice rules on them, from
// trimmed names to the capability text. Card() takes capability word A, capability word B and the
// merge flags, so a test makes a pair or a multi-entry card just by passing the masks defined
// here. In the list and used-name tests a card's place in the vector equals its index, because the
// ticked rows and the expected lists are indexes into that vector.
constexpr DWORD kPaired = 1u << 31, kMultiEntry = 1u << 22;
constexpr DWORD kPairFlag = 1u << 29;  // word B

// The defaults describe a single, unpaired, unmerged card. The two merge values work together: 1,
// 1 is the entry that stands for a merged card, 1, 0 the entry merged away.
CardInfo Card(int index, const wchar_t* display, const wchar_t* device, DWORD a = 0, DWORD b = 0, int merged = 0,
              int mergeFlag = 0) {
  CardInfo card(index, display, display, device, 0, 0);
  card.SetCapabilityWordA(a);
  card.SetCapabilityWordB(b);
  card.SetMergeFlags(merged, mergeFlag);
  return card;
}

TEST(DeviceBaseName, DropsTheEntrySuffixUnlessTheNameEndsInHash) {
  struct Case { const wchar_t* display; const wchar_t* base; };
  // "Tuner #1" loses "#1" but keeps its space, while a closing "#" keeps the whole name. Names of
  // two characters or fewer come out empty.
  const Case cases[] = {{L"Tuner #1", L"Tuner "}, {L"Tuner #", L"Tuner #"}, {L"AB", L""}, {L"A", L""}, {L"", L""}};
  for (const Case& c : cases) EXPECT_EQ(DeviceBaseName(c.display), CString(c.base)) << c.display;
}

TEST(DeviceShownText, PairsLoseTwoCharactersPerMark) {
  struct Case { DWORD a, b; const wchar_t* shown; };
  // The full name has 13 characters; either mark alone leaves 11, both together leave 9.
  const Case cases[] = {{0, 0, L"Twin Tuner A1"}, {kPaired, 0, L"Twin Tuner "}, {0, kPairFlag, L"Twin Tuner "},
                        {kPaired, kPairFlag, L"Twin Tune"}};
  for (const Case& c : cases) EXPECT_EQ(DeviceShownText(Card(0, L"x", L"Twin Tuner A1", c.a, c.b)), CString(c.shown));
}

// Three cards: a single one, a pair (two entries of one card, the first with the pair flag)
// and a merged card whose second entry is merged away; then a multi-entry card listed per entry.
TEST(ListedDevices, OneEntryPerCardExceptMultiEntryCards) {
  const std::vector<CardInfo> cards = {
      Card(0, L"Solo #1", L"Solo"),
      Card(1, L"Twin #1", L"Twin AA", kPaired, kPairFlag),
      Card(2, L"Twin #2", L"Twin AB", kPaired),
      Card(3, L"Hybrid #1", L"Hybrid", 0, 0, 1, 1),
      Card(4, L"Hybrid #2", L"Hybrid", 0, 0, 1, 0),
      Card(5, L"Quad #1", L"Quad 1", kMultiEntry),
      Card(6, L"Quad #2", L"Quad 2", kMultiEntry),
      Card(7, L"Solo #2", L"Solo again"),
  };
  // Index 2 is hidden by the pair flag on 1, and 4 is merged away. 5 and 6 both stay, being
  // multi-entry without pairing. 7 counts as a second entry of the card at 0: both display names
  // trim to "Solo ", although their device names differ.
  EXPECT_EQ(ListedDevices(cards), (std::vector<int>{0, 1, 3, 5, 6}));
  EXPECT_TRUE(ListedDevices({}).empty());
}

TEST(ListedDevices, APairedMultiEntryCardIsListedOnce) {
  // Neither card has the pair flag, so the paired bit alone must cancel the one-row-per-entry
  // treatment of multi-entry cards.
  const std::vector<CardInfo> cards = {Card(0, L"Pair #1", L"P", kMultiEntry | kPaired),
                                       Card(1, L"Pair #2", L"P", kMultiEntry | kPaired)};
  EXPECT_EQ(ListedDevices(cards), (std::vector<int>{0}));
}

TEST(UsedDeviceNames, TickingOneHalfOfAPairMarksBoth) {
  const std::vector<CardInfo> cards = {
      Card(0, L"Solo #1", L"Solo"),
      Card(1, L"Twin #1", L"Twin", kPaired, kPairFlag),
      Card(2, L"Twin #2", L"Twin", kPaired),
      Card(3, L"Main #1", L"Main", kPaired),
      Card(4, L"Main #2", L"Main", kPaired),
  };
  struct Case { int main; std::vector<int> ticked; std::vector<CString> used; };
  // The order follows the ticks, not the device indexes: with main 3 and ticks 0 and 2, the main
  // device's other half comes first, then "Solo #1", then "Twin #2" ahead of its partner "Twin
  // #1". A tick of 9 lies beyond the five cards and adds nothing.
  const Case cases[] = {
      {0, {}, {}},
      {0, {1}, {L"Twin #1", L"Twin #2"}},
      {3, {}, {L"Main #2"}},
      {3, {0, 2}, {L"Main #2", L"Solo #1", L"Twin #2", L"Twin #1"}},
      {-1, {0}, {L"Solo #1"}},
      {-1, {9}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.main);
    EXPECT_EQ(UsedDeviceNames(c.main, c.ticked, cards), c.used);
  }
}

TEST(CapabilityText, ListsWhatTheCardHasInTheFixedOrder) {
  CapabilityTexts texts;
  texts.header = L"Supports:";
  const wchar_t* names[kCapabilityCount] = {L"Analog TV", L"DVB-T", L"DVB-S",  L"DVB-C", L"ATSC", L"DMB-TH", L"Composite",
                                            L"S-Video",   L"Component", L"HDMI", L"FM", L"QAM", L"D-Sub"};
  for (int i = 0; i < kCapabilityCount; ++i) texts.names[i] = names[i];
  // analog, FM, S-Video, composite, DVB-T (word A bits 0-4), QAM (A 15), HDMI and D-Sub (B 0, 2)
  const CardInfo card = Card(0, L"x", L"x", 0x1F | (1u << 15), 0x5);
  // The text order is not the bit order: FM is bit 1 of word A but follows HDMI from word B, and
  // composite (bit 3) precedes S-Video (bit 2).
  EXPECT_EQ(CapabilityText(card, texts),
            CString(L"Supports:\nAnalog TV\nDVB-T\nComposite\nS-Video\nHDMI\nFM\nQAM\nD-Sub\n"));
  EXPECT_EQ(CapabilityText(Card(0, L"x", L"x"), texts), CString(L"Supports:\n"));
}

}  // namespace
