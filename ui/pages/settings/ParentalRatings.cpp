// ParentalRatings.cpp: the rating pages' tables.
#include "ui/pages/settings/ParentalRatings.h"

namespace zanti::settings {

// The country wins over the mode: even a downloaded dimension such as mode 23 becomes mode 0 for
// kAustralia, while other countries keep the mode they came with.
int EffectiveRatingMode(int mode, int countryCode) { return countryCode == kAustralia ? kRatingTv : mode; }

// An entry's position is its level, so reordering a list would change what stored levels mean and
// part it from DefaultRatingLevel and RatingDescriptionText.
std::vector<const wchar_t*> FixedRatingEntries(int mode, bool australian) {
  switch (mode) {
    case kRatingTv:
      if (australian) {
        return {L"Block All",          L"Block G and above",  L"Block PG and above", L"Block M and above",
                L"Block MA and above", L"Block AV and above", L"Block R and above"};
      }
      return {L"None", L"TV-Y", L"TV-Y7", L"TV-G", L"TV-PG", L"TV-14", L"TV-MA"};
    case kRatingMpaa: return {L"G", L"PG", L"PG-13", L"R", L"NC-17", L"X", L"NR"};
    case kRatingCanadaEnglish: return {L"E", L"C", L"C8+", L"G", L"PG", L"14+", L"18+"};
    case kRatingCanadaFrench: return {L"E", L"G", L"8 ans+", L"13 ans+", L"16 ans+", L"18 ans+"};
    default: return {};
  }
}

// The numbers index FixedRatingEntries: 3 is "TV-G", or 2 "Block PG and above" on the Australian
// scale; 4 is "PG" in the English list and 3 is "13 ans+" in the French one.
DWORD DefaultRatingLevel(int mode, bool australian) {
  switch (mode) {
    case kRatingTv: return australian ? 2 : 3;
    case kRatingCanadaEnglish: return 4;
    case kRatingCanadaFrench: return 3;
    default: return 0;
  }
}

// The comparison is unsigned, so a huge stored value such as 0xFFFFFFFF also falls back to row 3
// and does not turn into row -1. The list needs at least four entries for that row to exist.
int ShownRatingRow(DWORD stored, int entries) { return stored < static_cast<DWORD>(entries) ? static_cast<int>(stored) : 3; }

int RatingDescriptionText(int mode, bool australian, int level) {
  switch (mode) {
    case kRatingTv: {
      static constexpr int kTv[] = {562, 544, 546, 548, 550, 552, 554};
      static constexpr int kAu[] = {562, 703, 705, 707, 709, 711, 713};
      // The fallbacks differ: the Australian scale takes its level 0 text, the other its level 3
      // text, which is also its default level.
      if (level < 0 || level > 6) return australian ? 562 : 548;
      return australian ? kAu[level] : kTv[level];
    }
    // English uses 585 to 591 and French starts right after at 592, so without the upper bound an
    // English level 7 would show the first French text.
    case kRatingCanadaEnglish: return level >= 0 && level <= 6 ? 585 + level : 0;
    case kRatingCanadaFrench: return level >= 0 && level <= 5 ? 592 + level : 0;
    default: return 0;
  }
}

const wchar_t* MpaaDescription(int index) {
  static constexpr const wchar_t* kTexts[] = {L"Suitable for all Ages",
                                              L"Parental Guidance Suggested",
                                              L"Parents Strongly Cautioned",
                                              L"Restricted, under 17 must be accompanied by adult",
                                              L"No One 17 and Under Admitted",
                                              L"No One 17 and Under Admitted",
                                              L"Not Rated by MPAA"};
  // The bound must match the seven texts above; indices 4 and 5 share the same wording on purpose
  // of the table having one text per MPAA entry.
  return index >= 0 && index < 7 ? kTexts[index] : nullptr;
}

bool AdvancedRatingsOffered(bool controlOn, int level) { return controlOn && level >= 2; }

std::array<SubRatingList, kSubRatings> SubRatingLists(int level) {
  // Fantasy violence always offers its one rating; the others grow with the level.
  switch (level) {
    case 2:
    // The counts include "None": the first list offers "None" and "TV-Y7", while the others hold
    // "None" alone and are disabled.
    case 3: return {{{2, true}, {1, false}, {1, false}, {1, false}, {1, false}}};
    case 4: return {{{2, true}, {2, true}, {2, true}, {2, true}, {2, true}}};
    case 5: return {{{2, true}, {3, true}, {3, true}, {3, true}, {3, true}}};
    // The second list stays at three entries here because SubRatingNames gives it no "TV-MA".
    case 6: return {{{2, true}, {3, true}, {4, true}, {4, true}, {4, true}}};
    default: return {};
  }
}

// A list needs at least as many names as its largest entry count in SubRatingLists less one, so
// extending one table means extending the other.
std::vector<const wchar_t*> SubRatingNames(int list) {
  if (list == 0) return {L"TV-Y7"};
  if (list == 1) return {L"TV-PG", L"TV-14"};
  return {L"TV-PG", L"TV-14", L"TV-MA"};
}

// Each default is the last entry its list offers, the count from SubRatingLists minus one: level 5
// offers 2, 3, 3, 3, 3 and stores 1, 2, 2, 2, 2. No value at all is distinct from five zeros,
// which would mean "None" in each list.
std::optional<std::array<DWORD, kSubRatings>> DefaultSubRatings(int level) {
  switch (level) {
    case 2:
    case 3: return std::array<DWORD, kSubRatings>{1, 0, 0, 0, 0};
    case 4: return std::array<DWORD, kSubRatings>{1, 1, 1, 1, 1};
    case 5: return std::array<DWORD, kSubRatings>{1, 2, 2, 2, 2};
    case 6: return std::array<DWORD, kSubRatings>{1, 2, 3, 3, 3};
    default: return std::nullopt;
  }
}

}  // namespace zanti::settings
