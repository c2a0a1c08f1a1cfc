// ParentalRatings.h: the rules of the parental rating pages on their own: which rating system a
// page shows, its entries, defaults and descriptions, the layout and what the advanced TV
// content settings offer. Plain functions over values; the pages read and store the settings.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/base/WinTypes.h"

namespace zanti::settings {

// Rating modes (the page table makes 122 mode 0 and 132 to 154 modes 1 to 23): TV guidelines (or the Australian scale), MPAA, Canadian English and French,
// then the twenty dimensions of the downloaded table (mode 4 + dimension).
inline constexpr int kRatingTv = 0, kRatingMpaa = 1, kRatingCanadaEnglish = 2, kRatingCanadaFrench = 3,
                     kRatingFirstDimension = 4, kRatingModes = 24;
inline constexpr int kAustralia = 61;

// The mode a page works in on a device of the country: the Australian scale replaces any.
int EffectiveRatingMode(int mode, int countryCode);
// The fixed entries of modes 0 to 3 (mode 0 by its scale); empty for a downloaded dimension.
std::vector<const wchar_t*> FixedRatingEntries(int mode, bool australian);
// The level shown when none is stored (modes 0, 2 and 3).
DWORD DefaultRatingLevel(int mode, bool australian);
// The list row shown for a stored level of mode 2 or 3: row 3 for a level beyond the list.
int ShownRatingRow(DWORD stored, int entries);
// The skin text describing a level: mode 0 by its scale, modes 2 and 3 by the row; 0 for none.
int RatingDescriptionText(int mode, bool australian, int level);
// The full text of an MPAA entry, for the focus description; null outside 0 to 6.
const wchar_t* MpaaDescription(int index);
// The advanced TV content settings exist for a level (TV-Y7 and above) while control is on.
bool AdvancedRatingsOffered(bool controlOn, int level);

// The advanced page's five lists (fantasy violence, dialogue, language, sex, violence).
inline constexpr int kSubRatings = 5;
struct SubRatingList {
  int entries = 0;   // 0: the list stays empty
  bool enabled = false;
};
// What each list offers at a TV-guidelines level; entry 0 is "None", entry k the k-th of
// the list's names (SubRatingNames).
std::array<SubRatingList, kSubRatings> SubRatingLists(int level);
// The names after "None" of a list.
std::vector<const wchar_t*> SubRatingNames(int list);
// The content settings stored for a level when none are in force; none for a level below TV-Y7.
std::optional<std::array<DWORD, kSubRatings>> DefaultSubRatings(int level);

}  // namespace zanti::settings
