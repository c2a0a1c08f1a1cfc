// GuideRecords.cpp: the little-endian serialisers of the guide's records.
#include "outside/engine/boundary/GuideRecords.h"

namespace zoutside::engine {

namespace {

// Converts the guide's structs to fixed-layout records and back, each field at a literal byte
// offset that the writer and its reader must share. The event forms go through templates on the
// record size, which handle the fields the forms have in common; the ATSC overloads with ratings
// then add or read the slots at 1052. Writers start from a zeroed record, so gaps and unused
// places come out as zero. The region table works on a plain buffer and bounds its counts in both
// directions.
template <size_t N>
void PutDvbEvent(RecordBytes<N>* out, const DvbEvent& e) {
  *out = {};
  BYTE* b = out->bytes;
  le::PutI32(b, e.programId);
  le::PutI32(b + 8, e.rating);
  le::PutI32(b + 12, e.start);
  le::PutI32(b + 16, e.end);
  le::PutI32(b + 20, e.channel);
  le::PutText16(b + 28, 260, e.name);
  le::PutText16(b + 548, 260, e.shortText);
  // The last text takes what the record has left: (2100 - 1068) / 2 = 516 units, or (9268 - 1068)
  // / 2 = 4100.
  le::PutText16(b + 1068, (N - 1068) / 2, e.extendedText);
}

template <size_t N>
DvbEvent GetDvbEvent(const RecordBytes<N>& in) {
  const BYTE* b = in.bytes;
  DvbEvent e;
  e.programId = le::GetI32(b);
  e.rating = le::GetI32(b + 8);
  e.start = le::GetI32(b + 12);
  e.end = le::GetI32(b + 16);
  e.channel = le::GetI32(b + 20);
  e.name = le::GetText16(b + 28, 260);
  e.shortText = le::GetText16(b + 548, 260);
  e.extendedText = le::GetText16(b + 1068, (N - 1068) / 2);
  return e;
}

template <size_t N>
void PutAtscEvent(RecordBytes<N>* out, const AtscEvent& e) {
  *out = {};
  le::PutI32(out->bytes, e.programId);
  le::PutI32(out->bytes + 4, e.start);
  le::PutI32(out->bytes + 8, e.end);
  le::PutText16(out->bytes + 12, 260, e.title);
  le::PutText16(out->bytes + 532, 260, e.description);
}

template <size_t N>
AtscEvent GetAtscEvent(const RecordBytes<N>& in) {
  AtscEvent e;
  e.programId = le::GetI32(in.bytes);
  e.start = le::GetI32(in.bytes + 4);
  e.end = le::GetI32(in.bytes + 8);
  e.title = le::GetText16(in.bytes + 12, 260);
  e.description = le::GetText16(in.bytes + 532, 260);
  return e;
}


}  // namespace

// --- DvbEvent ---

void DvbEvent::Write(DvbEventRecordBytes* out) const { PutDvbEvent(out, *this); }
void DvbEvent::Write(DvbEventRecord2Bytes* out) const { PutDvbEvent(out, *this); }
DvbEvent DvbEvent::Read(const DvbEventRecordBytes& b) { return GetDvbEvent(b); }
DvbEvent DvbEvent::Read(const DvbEventRecord2Bytes& b) { return GetDvbEvent(b); }

// --- AtscEvent ---

void AtscEvent::Write(AtscEventRecordBytes* out) const { PutAtscEvent(out, *this); }

void AtscEvent::Write(AtscEventRecord2Bytes* out) const {
  // This must come first: it clears the whole record and would wipe slots written before it. The
  // clearing also leaves the last 8 bytes zero.
  PutAtscEvent(out, *this);
  detail::PutRatingSlots(out->bytes + 1052, ratings, AtscEvent::kRatingSlots);
}

void AtscEvent::Write(AtscEventRecord3Bytes* out) const {
  PutAtscEvent(out, *this);
  detail::PutRatingSlots(out->bytes + 1052, ratings2, AtscEvent::kRatingSlots);
}

AtscEvent AtscEvent::Read(const AtscEventRecordBytes& b) { return GetAtscEvent(b); }

AtscEvent AtscEvent::Read(const AtscEventRecord2Bytes& b) {
  AtscEvent e = GetAtscEvent(b);
  // Reading ends at the first slot without a region, so ratings written after an empty one do not
  // come back.
  e.ratings = detail::GetRatingSlots<RatingTextRecord>(b.bytes + 1052, AtscEvent::kRatingSlots, true);
  return e;
}

AtscEvent AtscEvent::Read(const AtscEventRecord3Bytes& b) {
  AtscEvent e = GetAtscEvent(b);
  e.ratings2 = detail::GetRatingSlots<RatingDimensionRecord>(b.bytes + 1052, AtscEvent::kRatingSlots, true);
  return e;
}

// --- ZonviewRatingRecord ---

RecordBytes<ZonviewRatingRecord::kSize> ZonviewRatingRecord::Serialize() const {
  RecordBytes<kSize> b;
  le::PutI32(b.bytes, programId);
  le::PutI32(b.bytes + 4, start);
  le::PutI32(b.bytes + 8, end);
  le::PutI32(b.bytes + 16, rating);
  return b;
}

ZonviewRatingRecord ZonviewRatingRecord::Parse(const RecordBytes<kSize>& b) {
  // The values fill the members by position, so their order here must stay that of the struct.
  // Bytes 12 to 15 are passed over.
  return {le::GetI32(b.bytes), le::GetI32(b.bytes + 4), le::GetI32(b.bytes + 8), le::GetI32(b.bytes + 16)};
}

// --- RrtRecord ---

void RrtRecord::Write(BYTE* out) const {
  // The caller's buffer may hold old data, and the loops below touch only the places in use; the
  // clearing makes the others zero. The buffer must have all kSize bytes.
  std::memset(out, 0, kSize);
  out[0] = region;
  out[1] = version;
  le::PutText16(out + 2, 33, name);
  const size_t n = std::min(dimensions.size(), kMaxDimensions);
  // The stored count is the cut one, so it agrees with the dimensions that follow: 21 given, 20
  // written and 20 stated.
  le::PutI32(out + 68, static_cast<int32_t>(n));
  for (size_t d = 0; d < n; ++d) {
    BYTE* at = out + 72 + d * kDimensionSize;
    const Dimension& dim = dimensions[d];
    at[0] = dim.graduated;
    at[1] = dim.alignment;
    le::PutText16(at + 2, 21, dim.name);
    const size_t values = std::min(dim.values.size(), kMaxValues);
    le::PutI32(at + 44, static_cast<int32_t>(values));
    for (size_t v = 0; v < values; ++v) {
      le::PutText16(at + 48 + v * kValueSize, 9, dim.values[v].abbreviation);
      // The text follows the abbreviation's 9 units, 18 bytes. For the second value of the second
      // dimension it starts at 72 + 5168 + 48 + 320 + 18 = 5626.
      le::PutText16(at + 48 + v * kValueSize + 18, 151, dim.values[v].text);
    }
  }
}

RrtRecord RrtRecord::Read(const BYTE* in) {
  RrtRecord r;
  r.region = in[0];
  r.version = in[1];
  r.name = le::GetText16(in + 2, 33);
  // The count comes from the buffer and steers the reads, so it is bounded first: 99 becomes 20
  // and a negative count 0.
  const int32_t n = std::clamp(le::GetI32(in + 68), 0, static_cast<int32_t>(kMaxDimensions));
  for (int32_t d = 0; d < n; ++d) {
    const BYTE* at = in + 72 + d * kDimensionSize;
    Dimension dim;
    dim.graduated = at[0];
    dim.alignment = at[1];
    dim.name = le::GetText16(at + 2, 21);
    const int32_t values = std::clamp(le::GetI32(at + 44), 0, static_cast<int32_t>(kMaxValues));
    for (int32_t v = 0; v < values; ++v)
      dim.values.push_back({le::GetText16(at + 48 + v * kValueSize, 9), le::GetText16(at + 48 + v * kValueSize + 18, 151)});
    r.dimensions.push_back(std::move(dim));
  }
  return r;
}

}  // namespace zoutside::engine
