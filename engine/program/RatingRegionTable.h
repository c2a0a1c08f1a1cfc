// RatingRegionTable.h: the rating systems parental control decides by, as the frame keeps,
// stores and loads them: one table per rating region, its dimensions and their values.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/base/Archive.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// One content-advisory entry of a programme: (dimension index, rating value).
using RatingPair = std::pair<int32_t, int32_t>;

// The record of two texts a rating value has: abbreviated text, full text.
struct StringPair {
  CString m_strFirst;
  CString m_strSecond;
  bool operator==(const StringPair&) const = default;
};

struct RatingDimension {
  int32_t m_nGraduated = 0;  // 1 when the values form a graduated scale
  CString m_strName;
  int32_t m_nValueCount = 0;
  std::vector<StringPair> m_Values;
  bool operator==(const RatingDimension&) const = default;
};

// RatingRegionTable: one rating system (region 1 US, 2 Canada, 5 downloadable). A plain value
// the frame owns three of; the pages take copies. Any thread, no sharing.
struct RatingRegionTable {
  // The control layer's record of one table, and the places it has.
  static constexpr size_t kRecordSize = 103432;
  static constexpr int32_t kMaxDimensions = 20;
  static constexpr int32_t kMaxValues = 16;

  int32_t m_nRegion = 0;
  int32_t m_nVersion = 0;
  CString m_strName;
  int32_t m_nDimensionCount = 0;
  std::vector<RatingDimension> m_Dimensions;  // in dimension-index order

  bool operator==(const RatingRegionTable&) const = default;

  // The table of a control-layer record of kRecordSize bytes; counts are bounded by the
  // record's places and texts by their fields, ended or not.
  static RatingRegionTable FromRecord(const BYTE* record);
  // The stored file form, in the class library's archive form.
  void Store(CArchive& ar) const;
  // Reads the stored form into a new table; throws CArchiveException for a cut-short archive
  // and for counts outside the places a table has (0 to 20 dimensions, 0 to 16 values).
  static RatingRegionTable Load(CArchive& ar);
  // The dimension at index, null outside the table's count and list.
  const RatingDimension* DimensionAt(int32_t index) const;
};
