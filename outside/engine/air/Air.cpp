// Air.cpp: lookups over the virtual air.
#include "outside/engine/air/Air.h"

#include <iterator>

namespace zoutside::engine {

namespace {
// Answers lookups by scanning in order: capability names in a fixed table, and entries across all
// cards in card order. Entries() flattens the cards into one list, whose indexes EntryOfNumber
// returns and which PluggedCount and FindByNames also walk.
struct NamedBit {
  const char* name;
  bool wordB;
  int bit;
};
constexpr NamedBit kBits[] = {
    {"analog", false, 0},        {"fm", false, 1},          {"svideo", false, 2},      {"composite", false, 3},
    {"dvbt", false, 4},          {"dvbs", false, 5},        {"dvbc", false, 6},        {"atsc", false, 7},
    {"loopback", false, 10},     {"loopback_excluded", false, 11},                     {"atsc_qam", false, 15},
    {"multi_entry", false, 22},  {"ci", false, 23},         {"dmbth", false, 24},      {"component", false, 29},
    {"second_radio", false, 30}, {"paired", false, 31},     {"hdmi", true, 0},         {"dsub", true, 2},
    {"pair_second", true, 28},   {"pair_hand_on", true, 29},
};
}  // namespace

// For an unknown name, neither output is written.
bool CapabilityBit(const std::string& name, bool* wordB, int* bit) {
  for (const NamedBit& row : kBits) {
    if (name != row.name) continue;
    *wordB = row.wordB;
    *bit = row.bit;
    return true;
  }
  return false;
}

// A stored record wins; otherwise only capA is filled in, followed by two zeros and four -1
// values.
std::array<int32_t, 7> AirEntry::HardwareRecord() const {
  if (hardware) return *hardware;
  return {static_cast<int32_t>(capA), 0, 0, -1, -1, -1, -1};
}

bool AirEntry::HasTextService(const std::string& name) const {
  for (const std::string& s : textServices)
    if (s == name) return true;
  return false;
}

// The references point into cards, so they must not outlive a change to it.
std::vector<Air::EntryRef> Air::Entries() const {
  std::vector<EntryRef> out;
  for (const AirCard& card : cards)
    for (const AirEntry& entry : card.entries) out.push_back({&card, &entry});
  return out;
}

// Numbers start at 1 and skip unplugged entries, but the result is an index over all of them: with
// plugged, unplugged, plugged, number 2 gives index 2. Zero or a number above PluggedCount gives
// -1.
int Air::EntryOfNumber(LONG number) const {
  const auto entries = Entries();
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].entry->plugged && --number == 0) return static_cast<int>(i);
  return -1;
}

LONG Air::PluggedCount() const {
  LONG n = 0;
  for (const EntryRef& ref : Entries()) n += ref.entry->plugged ? 1 : 0;
  return n;
}

// Both names must match exactly; among duplicates the first plugged entry wins.
std::optional<Air::EntryRef> Air::FindByNames(const std::string& a, const std::string& b) const {
  for (const EntryRef& ref : Entries())
    if (ref.entry->plugged && ref.entry->names[0] == a && ref.entry->names[1] == b) return ref;
  return std::nullopt;
}

}  // namespace zoutside::engine
