// RatingRegionTable.cpp: rating-region tables from the control layer's record and in their file form.
#include "engine/program/RatingRegionTable.h"

#include <algorithm>
#include <string>

#include "outside/engine/boundary/GuideRecords.h"
#include "platform/base/Exception.h"

namespace {

// Converts rating-region tables between the control layer's fixed-size record, the in-memory table
// and the archive stream. FromRecord derives its counts from the lists it builds, while Load takes
// them from the stream after a range check. Store and Load share one field order, so a change to
// one needs the same change in the other, or stored tables no longer read back.
CString Wide(const std::u16string& text) { return CString(zplatform::base::Utf16ToWide(text).c_str()); }

// A stored count outside 0..limit is damage, not a size to allocate.
int32_t ReadCount(CArchive& ar, int32_t limit) {
  int32_t n = 0;
  ar >> n;
  if (n < 0 || n > limit) AfxThrowArchiveException(CArchiveException::badIndex);
  return n;
}

}  // namespace

RatingRegionTable RatingRegionTable::FromRecord(const BYTE* record) {
  // Ties the size that callers allocate by to the size the record reader works with; a change to
  // only one of them stops the build.
  static_assert(kRecordSize == zoutside::engine::RrtRecord::kSize);
  const zoutside::engine::RrtRecord r = zoutside::engine::RrtRecord::Read(record);
  RatingRegionTable t;
  t.m_nRegion = r.region;
  t.m_nVersion = r.version;
  t.m_strName = Wide(r.name);
  for (const auto& d : r.dimensions) {
    RatingDimension dim;
    dim.m_nGraduated = d.graduated;
    dim.m_strName = Wide(d.name);
    for (const auto& v : d.values) dim.m_Values.push_back({Wide(v.abbreviation), Wide(v.text)});
    dim.m_nValueCount = static_cast<int32_t>(dim.m_Values.size());
    t.m_Dimensions.push_back(std::move(dim));
  }
  t.m_nDimensionCount = static_cast<int32_t>(t.m_Dimensions.size());
  return t;
}

void RatingRegionTable::Store(CArchive& ar) const {
  // A count above the list (a reset table keeps its list) writes what the list has.
  const int32_t n = std::clamp(m_nDimensionCount, 0, static_cast<int32_t>(m_Dimensions.size()));
  ar << m_nRegion << m_nVersion << m_strName << n;
  for (int32_t d = 0; d < n; ++d) {
    const RatingDimension& dim = m_Dimensions[static_cast<size_t>(d)];
    // A count of 5 beside 3 values stores 3, and a negative count stores 0, so the number written
    // matches the values that follow.
    const int32_t m = std::clamp(dim.m_nValueCount, 0, static_cast<int32_t>(dim.m_Values.size()));
    ar << dim.m_nGraduated << dim.m_strName << m;
    for (int32_t v = 0; v < m; ++v) {
      const StringPair& value = dim.m_Values[static_cast<size_t>(v)];
      ar << value.m_strFirst << value.m_strSecond;
    }
  }
}

RatingRegionTable RatingRegionTable::Load(CArchive& ar) {
  RatingRegionTable t;
  ar >> t.m_nRegion >> t.m_nVersion >> t.m_strName;
  // The count is checked before the loop uses it. A bad one throws, and the half-filled table is
  // dropped with it.
  t.m_nDimensionCount = ReadCount(ar, kMaxDimensions);
  for (int32_t d = 0; d < t.m_nDimensionCount; ++d) {
    RatingDimension dim;
    ar >> dim.m_nGraduated >> dim.m_strName;
    dim.m_nValueCount = ReadCount(ar, kMaxValues);
    for (int32_t v = 0; v < dim.m_nValueCount; ++v) {
      StringPair value;
      ar >> value.m_strFirst >> value.m_strSecond;
      dim.m_Values.push_back(value);
    }
    t.m_Dimensions.push_back(std::move(dim));
  }
  return t;
}

const RatingDimension* RatingRegionTable::DimensionAt(int32_t index) const {
  // The negative test must come before the cast, which would turn -1 into a huge size_t. The count
  // matters beside the list size: a reset table with count 0 answers null although its list still
  // has entries.
  if (index < 0 || index >= m_nDimensionCount || static_cast<size_t>(index) >= m_Dimensions.size()) return nullptr;
  return &m_Dimensions[static_cast<size_t>(index)];
}
