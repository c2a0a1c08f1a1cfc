// ProgramRecords.cpp: the little-endian serialisers of the programme records.
#include "outside/engine/boundary/ProgramRecords.h"

#include "platform/base/CString.h"

namespace zoutside::engine {

namespace {

// Consecutive int32 fields from at, in the order of the tuple.
template <typename Tuple>
void PutNumbers(BYTE* at, const Tuple& numbers) {
  size_t i = 0;
  std::apply([&](const auto&... v) { ((le::PutI32(at + 4 * i++, v)), ...); }, numbers);
}
template <typename Tuple>
void GetNumbers(const BYTE* at, Tuple numbers) {
  size_t i = 0;
  std::apply([&](auto&... v) { ((v = le::GetI32(at + 4 * i++)), ...); }, numbers);
}

void PutNarrow(BYTE* at, size_t size, const std::u16string& text) {
  namespace t = zplatform::base::detail;
  le::PutText8(at, size, t::WideToUtf8(t::Utf16ToWide(text)));
}
std::u16string GetNarrow(const BYTE* at, size_t size) {
  namespace t = zplatform::base::detail;
  return t::WideToUtf16(t::Utf8ToWide(le::GetText8(at, size)));
}

template <typename P>
P& Mutable(const P& p) { return const_cast<P&>(p); }

}  // namespace

// --- DvbtProgram ---

void DvbtProgram::Write(DvbtProgramRecordBytes* out) const {
  *out = {};
  PutNumbers(out->bytes, Mutable(*this).Numbers());
  PutNarrow(out->bytes + 308, 260, provider);
  PutNarrow(out->bytes + 568, 260, name);
}

void DvbtProgram::Write(DvbtProgramRecord2Bytes* out) const {
  *out = {};
  PutNumbers(out->bytes, Mutable(*this).Numbers());
  le::PutText16(out->bytes + 568, 260, provider);
  le::PutText16(out->bytes + 1088, 260, name);
}

void DvbtProgram::Write(DvbtProgramRecord3Bytes* out) const {
  *out = {};
  PutNumbers(out->bytes, Mutable(*this).Numbers());
  PutNumbers(out->bytes + 48, std::tie(videoType, audioType, caSystemId));
  le::PutText16(out->bytes + 588, 260, provider);
  le::PutText16(out->bytes + 1108, 260, name);
}

DvbtProgram DvbtProgram::Read(const DvbtProgramRecordBytes& b) {
  DvbtProgram p;
  GetNumbers(b.bytes, p.Numbers());
  p.provider = GetNarrow(b.bytes + 308, 260);
  p.name = GetNarrow(b.bytes + 568, 260);
  return p;
}

DvbtProgram DvbtProgram::Read(const DvbtProgramRecord2Bytes& b) {
  DvbtProgram p;
  GetNumbers(b.bytes, p.Numbers());
  p.provider = le::GetText16(b.bytes + 568, 260);
  p.name = le::GetText16(b.bytes + 1088, 260);
  return p;
}

DvbtProgram DvbtProgram::Read(const DvbtProgramRecord3Bytes& b) {
  DvbtProgram p;
  GetNumbers(b.bytes, p.Numbers());
  GetNumbers(b.bytes + 48, std::tie(p.videoType, p.audioType, p.caSystemId));
  p.provider = le::GetText16(b.bytes + 588, 260);
  p.name = le::GetText16(b.bytes + 1108, 260);
  return p;
}

// --- DvbcProgram ---

void DvbcProgram::Write(DvbcProgramRecordBytes* out) const {
  *out = {};
  PutNumbers(out->bytes, Mutable(*this).Numbers());
  le::PutText16(out->bytes + 592, 260, provider);
  le::PutText16(out->bytes + 1112, 260, name);
}

DvbcProgram DvbcProgram::Read(const DvbcProgramRecordBytes& b) {
  DvbcProgram p;
  GetNumbers(b.bytes, p.Numbers());
  p.provider = le::GetText16(b.bytes + 592, 260);
  p.name = le::GetText16(b.bytes + 1112, 260);
  return p;
}

// --- DvbsProgram ---

void DvbsProgram::Write(DvbsProgramRecordBytes* out) const {
  *out = {};
  PutNumbers(out->bytes, Mutable(*this).Numbers());
  PutNarrow(out->bytes + 328, 260, provider);
  PutNarrow(out->bytes + 588, 260, name);
}

void DvbsProgram::Write(DvbsProgramRecord2Bytes* out) const {
  *out = {};
  PutNumbers(out->bytes, Mutable(*this).Numbers());
  le::PutText16(out->bytes + 588, 260, provider);
  le::PutText16(out->bytes + 1108, 260, name);
}

DvbsProgram DvbsProgram::Read(const DvbsProgramRecordBytes& b) {
  DvbsProgram p;
  GetNumbers(b.bytes, p.Numbers());
  p.provider = GetNarrow(b.bytes + 328, 260);
  p.name = GetNarrow(b.bytes + 588, 260);
  return p;
}

DvbsProgram DvbsProgram::Read(const DvbsProgramRecord2Bytes& b) {
  DvbsProgram p;
  GetNumbers(b.bytes, p.Numbers());
  p.provider = le::GetText16(b.bytes + 588, 260);
  p.name = le::GetText16(b.bytes + 1108, 260);
  return p;
}

// --- AtscProgram ---

namespace {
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
  detail::PutRatingSlots(out->bytes + 604, ratings, AtscProgram::kRatingSlots);
}

void AtscProgram::Write(AtscProgramRecord4Bytes* out) const {
  *out = {};
  PutAtscCommon(out->bytes, *this);
  detail::PutRatingSlots(out->bytes + 604, ratings2, AtscProgram::kRatingSlots);
}

AtscProgram AtscProgram::Read(const AtscProgramRecordBytes& b) {
  AtscProgram p;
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
