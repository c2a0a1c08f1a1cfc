// ProgramRecords.cpp: the little-endian serialisers of the programme records.
#include "outside/engine/boundary/ProgramRecords.h"

#include "platform/base/Utf.h"

namespace zoutside::engine {

namespace {

// Consecutive int32 fields from at, in the order of the tuple.
template <typename Tuple>
void PutNumbers(BYTE* at, const Tuple& numbers) {
  // Counts fields, not bytes: the third number goes to at + 8.
  size_t i = 0;
  // A fold over the comma operator runs strictly left to right, so i++ follows the tuple's order.
  // The order inside Numbers() is therefore the record layout, and swapping two members there
  // moves bytes.
  std::apply([&](const auto&... v) { ((le::PutI32(at + 4 * i++, v)), ...); }, numbers);
}
// The tuple comes by value because it holds references from std::tie: copying it copies the
// references, and the assignments still land in the caller's fields.
template <typename Tuple>
void GetNumbers(const BYTE* at, Tuple numbers) {
  size_t i = 0;
  std::apply([&](auto&... v) { ((v = le::GetI32(at + 4 * i++)), ...); }, numbers);
}

// size is in bytes of UTF-8, not characters, so a text with accented letters fills the field
// sooner.
void PutNarrow(BYTE* at, size_t size, const std::u16string& text) {
  namespace t = zplatform::base::detail;
  le::PutText8(at, size, t::WideToUtf8(t::Utf16ToWide(text)));
}
std::u16string GetNarrow(const BYTE* at, size_t size) {
  namespace t = zplatform::base::detail;
  return t::WideToUtf16(t::Utf8ToWide(le::GetText8(at, size)));
}

// Numbers() ties mutable references and so can't be called on a const record. The writers use this
// only to read the fields; nothing may be assigned through the result.
template <typename P>
P& Mutable(const P& p) { return const_cast<P&>(p); }

// The numbers from 0, then provider and name at their offsets (260 units or bytes each).
template <typename P, size_t N>
void PutProgram(RecordBytes<N>* out, const P& p, size_t providerAt, size_t nameAt, bool wide) {
  *out = {};
  // The record is cleared first, so bytes between the numbers and the texts, and after a short
  // text, are zero and not leftovers.
  PutNumbers(out->bytes, Mutable(p).Numbers());
  if (wide) {
    // 260 counts UTF-16 units, or 520 bytes: a provider at 568 ends at 1088, where the name
    // starts.
    le::PutText16(out->bytes + providerAt, 260, p.provider);
    le::PutText16(out->bytes + nameAt, 260, p.name);
  } else {
    // Here 260 counts bytes: a provider at 308 ends at 568.
    PutNarrow(out->bytes + providerAt, 260, p.provider);
    PutNarrow(out->bytes + nameAt, 260, p.name);
  }
}

// Offsets and width must be the ones the matching Write passes, as nothing in the bytes tells the
// forms apart.
template <typename P, size_t N>
P GetProgram(const RecordBytes<N>& b, size_t providerAt, size_t nameAt, bool wide) {
  P p;
  GetNumbers(b.bytes, p.Numbers());
  p.provider = wide ? le::GetText16(b.bytes + providerAt, 260) : GetNarrow(b.bytes + providerAt, 260);
  p.name = wide ? le::GetText16(b.bytes + nameAt, 260) : GetNarrow(b.bytes + nameAt, 260);
  return p;
}

}  // namespace

// --- DvbtProgram ---

void DvbtProgram::Write(DvbtProgramRecordBytes* out) const { PutProgram(out, *this, 308, 568, false); }
void DvbtProgram::Write(DvbtProgramRecord2Bytes* out) const { PutProgram(out, *this, 568, 1088, true); }

void DvbtProgram::Write(DvbtProgramRecord3Bytes* out) const {
  PutProgram(out, *this, 588, 1108, true);
  // Twelve numbers end at byte 48, where these three follow. They must be written after
  // PutProgram, which clears the whole record.
  PutNumbers(out->bytes + 48, std::tie(videoType, audioType, caSystemId));
}

DvbtProgram DvbtProgram::Read(const DvbtProgramRecordBytes& b) { return GetProgram<DvbtProgram>(b, 308, 568, false); }
DvbtProgram DvbtProgram::Read(const DvbtProgramRecord2Bytes& b) { return GetProgram<DvbtProgram>(b, 568, 1088, true); }

DvbtProgram DvbtProgram::Read(const DvbtProgramRecord3Bytes& b) {
  DvbtProgram p = GetProgram<DvbtProgram>(b, 588, 1108, true);
  GetNumbers(b.bytes + 48, std::tie(p.videoType, p.audioType, p.caSystemId));
  return p;
}

// --- DvbcProgram ---

void DvbcProgram::Write(DvbcProgramRecordBytes* out) const { PutProgram(out, *this, 592, 1112, true); }
// The name field ends at 1112 + 520 = 1632, the size of the record.
DvbcProgram DvbcProgram::Read(const DvbcProgramRecordBytes& b) { return GetProgram<DvbcProgram>(b, 592, 1112, true); }

// --- DvbsProgram ---

void DvbsProgram::Write(DvbsProgramRecordBytes* out) const { PutProgram(out, *this, 328, 588, false); }
void DvbsProgram::Write(DvbsProgramRecord2Bytes* out) const { PutProgram(out, *this, 588, 1108, true); }
DvbsProgram DvbsProgram::Read(const DvbsProgramRecordBytes& b) { return GetProgram<DvbsProgram>(b, 328, 588, false); }
DvbsProgram DvbsProgram::Read(const DvbsProgramRecord2Bytes& b) { return GetProgram<DvbsProgram>(b, 588, 1108, true); }

// --- AtscProgram ---

namespace {
// Without the modulation, videoPid lies at 16; in the later forms it lies at 20.
auto FirstFormNumbers(AtscProgram& p) {
  return std::tie(p.frequency, p.rfChannel, p.majorChannel, p.minorChannel, p.videoPid, p.audioPid, p.serviceId,
                  p.transportStreamId, p.pmtPid, p.pcrPid, p.serviceType, p.scrambled);
}
auto LaterFormNumbers(AtscProgram& p) {
  return std::tie(p.frequency, p.rfChannel, p.majorChannel, p.minorChannel, p.modulation, p.videoPid, p.audioPid,
                  p.serviceId, p.transportStreamId, p.pmtPid, p.pcrPid, p.serviceType, p.scrambled);
}
// Bytes 0-603, shared by the second, third and fourth forms.
void PutAtscCommon(BYTE* at, const AtscProgram& p) {
  PutNumbers(at, LaterFormNumbers(Mutable(p)));
  // 15 units take 30 bytes, 52 to 82, and 261 units take 522 more, up to 604 where the rating
  // slots begin.
  le::PutText16(at + 52, 15, p.shortName);
  le::PutText16(at + 82, 261, p.longName);
}
void GetAtscCommon(const BYTE* at, AtscProgram* p) {
  GetNumbers(at, LaterFormNumbers(*p));
  p->shortName = le::GetText16(at + 52, 15);
  p->longName = le::GetText16(at + 82, 261);
}
}  // namespace

void AtscProgram::Write(AtscProgramRecordBytes* out) const {
  *out = {};
  PutNumbers(out->bytes, FirstFormNumbers(Mutable(*this)));
  PutNarrow(out->bytes + 48, 15, shortName);
  PutNarrow(out->bytes + 63, 261, longName);
}

void AtscProgram::Write(AtscProgramRecord2Bytes* out) const {
  *out = {};
  PutAtscCommon(out->bytes, *this);
}

void AtscProgram::Write(AtscProgramRecord3Bytes* out) const {
  *out = {};
  PutAtscCommon(out->bytes, *this);
  // Eight slots of 440 bytes end at 4124; the last eight bytes of the record stay zero from the
  // clearing.
  detail::PutRatingSlots(out->bytes + 604, ratings, AtscProgram::kRatingSlots);
}

void AtscProgram::Write(AtscProgramRecord4Bytes* out) const {
  *out = {};
  PutAtscCommon(out->bytes, *this);
  detail::PutRatingSlots(out->bytes + 604, ratings2, AtscProgram::kRatingSlots);
}

AtscProgram AtscProgram::Read(const AtscProgramRecordBytes& b) {
  AtscProgram p;
  // The modulation isn't in this form, so it keeps its default of 0.
  GetNumbers(b.bytes, FirstFormNumbers(p));
  p.shortName = GetNarrow(b.bytes + 48, 15);
  p.longName = GetNarrow(b.bytes + 63, 261);
  return p;
}

AtscProgram AtscProgram::Read(const AtscProgramRecord2Bytes& b) {
  AtscProgram p;
  GetAtscCommon(b.bytes, &p);
  return p;
}

AtscProgram AtscProgram::Read(const AtscProgramRecord3Bytes& b) {
  AtscProgram p;
  GetAtscCommon(b.bytes, &p);
  // Only the vector of this form is filled; ratings2 stays empty.
  p.ratings = detail::GetRatingSlots<RatingTextRecord>(b.bytes + 604, AtscProgram::kRatingSlots, false);
  return p;
}

AtscProgram AtscProgram::Read(const AtscProgramRecord4Bytes& b) {
  AtscProgram p;
  GetAtscCommon(b.bytes, &p);
  p.ratings2 = detail::GetRatingSlots<RatingDimensionRecord>(b.bytes + 604, AtscProgram::kRatingSlots, false);
  return p;
}

}  // namespace zoutside::engine
