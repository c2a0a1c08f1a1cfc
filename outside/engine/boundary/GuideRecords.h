// GuideRecords.h: the guide's records: DVB and ATSC events in each form the guide interfaces
// ask, the multi-programme view's rating record, and the rating-region table (RRT). Numbers
// are little-endian int32 unless said; times are seconds since 1970 UTC; texts are UTF-16, cut
// to their field with a terminator inside and read only up to the field's end.
#pragma once

#include <vector>

#include "outside/engine/boundary/Records.h"

namespace zoutside::engine {

using DvbEventRecordBytes = RecordBytes<2100>;
using DvbEventRecord2Bytes = RecordBytes<9268>;
using AtscEventRecordBytes = RecordBytes<1052>;
using AtscEventRecord2Bytes = RecordBytes<4580>;
using AtscEventRecord3Bytes = RecordBytes<4644>;

// A DVB event: programme id at 0, parental rating at 8, start at 12, end at 16, channel value at
// 20, name (260 units) at 28, short description (260) at 548, extended description from 1068 to
// the end (516 units in the first form, 4100 in the second).
struct ZOUTSIDE_API DvbEvent {
  int32_t programId = 0;
  int32_t rating = 0;
  int32_t start = 0;
  int32_t end = 0;
  int32_t channel = 0;
  std::u16string name;
  std::u16string shortText;
  std::u16string extendedText;

  void Write(DvbEventRecordBytes* out) const;
  void Write(DvbEventRecord2Bytes* out) const;
  static DvbEvent Read(const DvbEventRecordBytes& b);
  static DvbEvent Read(const DvbEventRecord2Bytes& b);
};

// An ATSC event: programme id at 0, start at 4, end at 8, title (260 units) at 12, description
// (260) at 532; the second form adds eight text-form rating slots at 1052, the third eight
// dimension-form slots; the last 8 bytes stay zero.
struct ZOUTSIDE_API AtscEvent {
  static constexpr size_t kRatingSlots = 8;
  int32_t programId = 0;
  int32_t start = 0;
  int32_t end = 0;
  std::u16string title;
  std::u16string description;
  std::vector<RatingTextRecord> ratings;        // second form; at most 8 are written
  std::vector<RatingDimensionRecord> ratings2;  // third form; at most 8 are written

  void Write(AtscEventRecordBytes* out) const;
  void Write(AtscEventRecord2Bytes* out) const;
  void Write(AtscEventRecord3Bytes* out) const;
  static AtscEvent Read(const AtscEventRecordBytes& b);
  // The slots read back are those before the first whose region is below 1.
  static AtscEvent Read(const AtscEventRecord2Bytes& b);
  static AtscEvent Read(const AtscEventRecord3Bytes& b);
};

// The rating of a multi-programme view window's event (48 bytes): the DVB parental rating at
// 16, the programme id at 0, start and end at 4 and 8; the rest zero.
struct ZOUTSIDE_API ZonviewRatingRecord {
  static constexpr size_t kSize = 48;
  int32_t programId = 0;
  int32_t start = 0;
  int32_t end = 0;
  int32_t rating = 0;

  RecordBytes<kSize> Serialize() const;
  static ZonviewRatingRecord Parse(const RecordBytes<kSize>& b);
};
using ZonviewRatingRecordBytes = RecordBytes<ZonviewRatingRecord::kSize>;

// One rating-region table (103,432 bytes): region byte at 0, version byte at 1, name (33 units)
// at 2, dimension count (at most 20) at 68, twenty dimensions of 5168 bytes from 72. A
// dimension: graduated flag byte at 0, alignment byte at 1, name (21 units) at 2, value count
// (at most 16) at 44, sixteen values of 320 bytes from 48. A value: abbreviated text (9 units)
// at 0, text (151 units) at 18.
struct ZOUTSIDE_API RrtRecord {
  static constexpr size_t kSize = 103432;
  static constexpr size_t kMaxDimensions = 20;
  static constexpr size_t kDimensionSize = 5168;
  static constexpr size_t kMaxValues = 16;
  static constexpr size_t kValueSize = 320;
  struct Value {
    std::u16string abbreviation;
    std::u16string text;
    bool operator==(const Value&) const = default;
  };
  struct Dimension {
    BYTE graduated = 0;
    BYTE alignment = 0;
    std::u16string name;
    std::vector<Value> values;  // at most 16 are written
    bool operator==(const Dimension&) const = default;
  };
  BYTE region = 0;
  BYTE version = 0;
  std::u16string name;
  std::vector<Dimension> dimensions;  // at most 20 are written

  // Into a caller's buffer of kSize bytes (the record is large: no by-value form).
  void Write(BYTE* out) const;
  // Counts read are bounded by the places the record has.
  static RrtRecord Read(const BYTE* in);
};

static_assert(sizeof(DvbEventRecordBytes) == 2100 && sizeof(DvbEventRecord2Bytes) == 9268 &&
              sizeof(AtscEventRecordBytes) == 1052 && sizeof(AtscEventRecord2Bytes) == 4580 &&
              sizeof(AtscEventRecord3Bytes) == 4644 && sizeof(ZonviewRatingRecordBytes) == 48);
static_assert(1068 + 516 * 2 == 2100 && 1068 + 4100 * 2 == 9268 && 1052 + 8 * 440 + 8 == 4580 &&
              1052 + 8 * 448 + 8 == 4644);
static_assert(RrtRecord::kSize == 72 + RrtRecord::kMaxDimensions * RrtRecord::kDimensionSize &&
              RrtRecord::kDimensionSize == 48 + RrtRecord::kMaxValues * RrtRecord::kValueSize &&
              RrtRecord::kValueSize == 18 + 151 * 2);

}  // namespace zoutside::engine
