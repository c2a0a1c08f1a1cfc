// ParentalDecision.cpp: the rating rules of parental control.
#include "app/shell/ParentalDecision.h"

namespace zanti::shell::parental {

namespace {

constexpr int32_t kMainDimension = 0, kChildrenDimension = 5, kMpaaDimension = 7;

// A missing setting and a stored 0 both count as off.
bool On(const std::optional<uint32_t>& value) { return value && *value != 0; }

// The first pair decides the scale. Callers must pass at least one pair, which IsRatingBlocked
// ensures by handling the empty list first.
bool UsTvBlocked(const ParentalSettings& s, const std::vector<RatingPair>& pairs) {
  // Widened to 64 bits so that an unsigned setting above INT32_MAX stays positive in the
  // comparisons.
  const int64_t limit = s.rating.value_or(3);
  const auto [d, v] = pairs.front();
  if (d == kChildrenDimension) {
    if (v > limit) return true;
    // An odd rule kept as it was: with sub-ratings on, a fantasy-violence setting of 0 blocks.
    return pairs.size() >= 2 && On(s.setSubRating) && s.subFv && *s.subFv == 0;
  }
  if (d != kMainDimension) return false;
  // Below 3 only main value 1 plays: with limit 2, values 0 and 2 are both blocked.
  if (limit < 3) return v != 1;
  // The main limit is the first blocked value, so limit 3 blocks 3 and plays 2. The children's
  // limit above is the last value that plays.
  if (v > limit - 1) return true;
  if (pairs.size() < 2 || !On(s.setSubRating)) return false;
  // The order matches sub-dimensions 1 to 4, hence the index sd - 1.
  const std::optional<uint32_t>* subs[] = {&s.subD, &s.subL, &s.subS, &s.subV};
  for (size_t i = 1; i < pairs.size(); ++i) {
    const auto [sd, sv] = pairs[i];
    if (sd < 1 || sd > 4 || sv < 1) continue;
    // Compares with the main value v, not with sv, which only has to be at least 1. A setting of 1
    // gives 1 + 2 = 3, so main value 4 is blocked and 3 plays. A missing setting counts as 0.
    if (static_cast<int64_t>(subs[sd - 1]->value_or(0)) + 2 < v) return true;
  }
  return false;
}

bool DownloadedBlocked(const std::vector<RatingPair>& pairs, const RatingRegionTable& table,
                       const std::function<DownloadedDimension(int32_t)>& dimensionOf, const DecisionLog& log) {
  for (const auto& [d, v] : pairs) {
    const DownloadedDimension record = dimensionOf(d);
    const RatingDimension* dimension = table.DimensionAt(d);
    if (!dimension) {
      if (log.debug) log.debug(L"Downloadable RRT maybe changed, but still not get newest RRT data from graph");
      // Ends the whole decision as not blocked, so later pairs are not looked at.
      return false;
    }
    if (dimension->m_nGraduated == 1) {
      if (v > record[2]) return true;
    } else if (v > 9) {
      if (log.error) log.error(L"Over Maximum rating_dimension");
    } else if (v >= 0 && record[3 + static_cast<size_t>(v)] != 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool IsRatingBlocked(const ParentalSettings& settings, int mode, const std::vector<RatingPair>& pairs,
                     const RatingRegionTable& download,
                     const std::function<DownloadedDimension(int32_t)>& dimensionOf, const DecisionLog& log) {
  if (!settings.tvBlocking) return false;
  if (pairs.empty()) return settings.blockUnrated;
  const auto [d, v] = pairs.front();
  switch (mode) {
    case kUsTv:
      return UsTvBlocked(settings, pairs);
    case kMpaa:
      // Values 2 to 8 map to flags 0 to 6, so value 5 reads mpaa[3]. The range test must come
      // before the index.
      return d == kMpaaDimension && v >= 2 && v <= 8 && settings.mpaa[static_cast<size_t>(v - 2)] != 0;
    case kCanadaEnglish:
      return d == 0 && static_cast<int64_t>(v) > static_cast<int64_t>(settings.canadaEnglishLimit);
    case kCanadaFrench:
      return d == 1 && static_cast<int64_t>(v) > static_cast<int64_t>(settings.canadaFrenchLimit);
    case kDownloaded:
      return DownloadedBlocked(pairs, download, dimensionOf, log);
    default:
      if (log.error) log.error(L"Unknown rating_region");
      // An unknown mode blocks.
      return true;
  }
}

std::optional<int> ModeForRegion(int region, const std::vector<RatingPair>& pairs, int mode) {
  switch (region) {
    case 1:
      return pairs.empty() ? mode : (pairs.front().first == kMpaaDimension ? kMpaa : kUsTv);
    case 2:
      return pairs.empty() ? mode : (pairs.front().first != 0 ? kCanadaFrench : kCanadaEnglish);
    case 5:
      return kDownloaded;
    default:
      return std::nullopt;
  }
}

int DvbRatingTextId(int32_t rating) {
  static constexpr int kTexts[16] = {702, 702, 715, 715, 716, 716, 704, 704, 706, 706, 708, 708, 710, 710, 712, 714};
  return rating >= 0 && rating <= 15 ? kTexts[rating] : 0;
}

bool IsDvbRatingBlocked(uint32_t limit, int32_t rating) {
  // The lowest rating each limit blocks; limit 6 blocks only the top rating (15 and above).
  static constexpr int32_t kFirstBlocked[7] = {INT32_MIN, 6, 8, 10, 12, 14, 15};
  // Limits above 6 block nothing, and the test of limit must precede the index. Limit 3 blocks
  // from 10 on.
  return limit <= 6 && rating >= kFirstBlocked[limit];
}

CString BuildRatingText(const RatingRegionTable& table, int region, const std::vector<RatingPair>& pairs) {
  CString text;
  for (const auto& [d, v] : pairs) {
    const RatingDimension* dimension = table.DimensionAt(d);
    if (!dimension || v < 0 || v >= dimension->m_nValueCount || static_cast<size_t>(v) >= dimension->m_Values.size())
      continue;
    text += dimension->m_Values[static_cast<size_t>(v)].m_strFirst;
    text += L"-";
  }
  // Each text added a dash after itself, so the last one is cut: "TV-14-D-" becomes "TV-14-D".
  const int dash = text.ReverseFind(L'-');
  if (dash >= 0) text = text.Left(dash);
  if (region == 1 && !pairs.empty() && pairs.back().first == kMpaaDimension) text = L"MPAA-" + text;
  return text;
}

}  // namespace zanti::shell::parental
