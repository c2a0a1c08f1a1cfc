// ParentalDecision.h: the decisions of parental control on their own: whether a programme's
// rating is blocked by the user's settings, the rating system a programme's region chooses, the
// DVB rating's limit and text, and the rating text built from a rating-region table. Plain
// functions over values; the frame reads the settings and applies the result.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/program/RatingRegionTable.h"

namespace zanti::shell::parental {

// The rating system of a check: US TV guidelines, US MPAA, Canadian English, Canadian French,
// the downloaded region.
enum RatingMode : int { kUsTv = 0, kMpaa = 1, kCanadaEnglish = 2, kCanadaFrench = 3, kDownloaded = 4 };

// The user's parental settings; a missing value is std::nullopt and takes the rule's default.
struct ParentalSettings {
  bool tvBlocking = false;     // "VChipTVBlocking"
  bool blockUnrated = false;   // "VChipBlockUnratedTV"
  std::optional<uint32_t> rating;  // "VChipRating"
  std::optional<uint32_t> setSubRating;  // "VChipSetTVSubRating"
  std::optional<uint32_t> subFv, subD, subL, subS, subV;  // "VChipSubRating*"
  std::array<uint32_t, 7> mpaa{};  // flags for MPAA values 2 to 8
  uint32_t canadaEnglishLimit = 4;
  uint32_t canadaFrenchLimit = 3;
};

// The "DownloadDim" record of a downloaded dimension: thirteen 32-bit fields.
using DownloadedDimension = std::array<int32_t, 13>;

// What a downloaded-region decision writes to the logs.
struct DecisionLog {
  std::function<void(const wchar_t*)> debug;
  std::function<void(const wchar_t*)> error;
};

// The decision for a programme's pairs under the mode. download is the downloaded table and
// dimensionOf reads a dimension's record (all zero when missing); both used by mode 4 only.
bool IsRatingBlocked(const ParentalSettings& settings, int mode, const std::vector<RatingPair>& pairs,
                     const RatingRegionTable& download,
                     const std::function<DownloadedDimension(int32_t)>& dimensionOf, const DecisionLog& log);

// The rating system a programme of the region chooses; mode when the region keeps it (region
// 1 or 2 without pairs). std::nullopt for a region that is no rating at all.
std::optional<int> ModeForRegion(int region, const std::vector<RatingPair>& pairs, int mode);

// The skin text of a DVB parental rating of 0 to 15; 0 for another rating.
int DvbRatingTextId(int32_t rating);
// Whether a DVB parental rating is blocked under the limit ("VChipRating", 0 when missing).
bool IsDvbRatingBlocked(uint32_t limit, int32_t rating);

// The rating text of the pairs in the table: the abbreviated texts joined by "-", "MPAA-"
// before it for a region-1 programme whose last pair is of dimension 7.
CString BuildRatingText(const RatingRegionTable& table, int region, const std::vector<RatingPair>& pairs);

}  // namespace zanti::shell::parental
