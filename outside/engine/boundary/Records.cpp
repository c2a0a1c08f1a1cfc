// Records.cpp: the little-endian serialisers of the engine's byte layouts.
#include "outside/engine/boundary/Records.h"

#include <algorithm>

#include "platform/base/Utf.h"

namespace zoutside::engine {

namespace {
// MPEG family (format ids 0 to 4): video bit rate at wide 540, audio at 568, kbit/s.
constexpr size_t kVideoRate = 540;
constexpr size_t kAudioRate = 568;
constexpr uint64_t kOtherRate = 6'000'000 / 8;

uint64_t RateOf(int32_t formatId, int32_t videoKbit, int32_t audioKbit) {
  if (formatId < 0 || formatId > 4) return kOtherRate;
  const int64_t kbit = int64_t(std::max(videoKbit, 0)) + std::max(audioKbit, 0);
  return std::max<uint64_t>(1, static_cast<uint64_t>(kbit) * 1000 / 8);
}

// Both forms of the record parameter block: format id at 0, the file name in 260 units of the
// form's own width at 4, the parameters from the form's offset.
constexpr size_t kFileNameUnits = 260;
void PutFileName(BYTE* at, std::u16string_view name) { le::PutText16(at, kFileNameUnits, name); }
void PutFileName(BYTE* at, std::string_view name) { le::PutText8(at, kFileNameUnits, name); }
void GetFileName(const BYTE* at, std::u16string& name) { name = le::GetText16(at, kFileNameUnits); }
void GetFileName(const BYTE* at, std::string& name) { name = le::GetText8(at, kFileNameUnits); }

template <typename Params>
RecordBytes<Params::kSize> SerializeParams(const Params& p) {
  RecordBytes<Params::kSize> b;
  le::PutI32(b.bytes, p.formatId);
  PutFileName(b.bytes + 4, p.fileName);
  std::memcpy(b.bytes + Params::kParamOffset, p.params.data(), p.params.size());
  return b;
}

template <typename Params>
Params ParseParams(const RecordBytes<Params::kSize>& b) {
  Params r;
  r.formatId = le::GetI32(b.bytes);
  GetFileName(b.bytes + 4, r.fileName);
  std::memcpy(r.params.data(), b.bytes + Params::kParamOffset, r.params.size());
  return r;
}
}  // namespace

// --- CaptureBlock ---

RecordBytes<CaptureBlock::kSize> CaptureBlock::Serialize() const {
  RecordBytes<kSize> b;
  for (size_t i = 0; i < filterSlots.size(); ++i) le::Put32(b.bytes + 4 * i, filterSlots[i]);
  le::PutI32(b.bytes + 20, one);
  le::PutText8(b.bytes + 24, 128, nameA);
  le::PutText8(b.bytes + 152, 128, nameB);
  return b;
}

CaptureBlock CaptureBlock::Parse(const RecordBytes<kSize>& b) {
  CaptureBlock c;
  for (size_t i = 0; i < c.filterSlots.size(); ++i) c.filterSlots[i] = le::Get32(b.bytes + 4 * i);
  c.one = le::GetI32(b.bytes + 20);
  c.nameA = le::GetText8(b.bytes + 24, 128);
  c.nameB = le::GetText8(b.bytes + 152, 128);
  return c;
}

// --- RecordParams ---

int32_t RecordParams::ParamAt(size_t offset) const {
  if (offset < kParamOffset || offset + 4 > kSize) return 0;
  return le::GetI32(params.data() + offset - kParamOffset);
}

void RecordParams::SetParamAt(size_t offset, int32_t v) {
  if (offset < kParamOffset || offset + 4 > kSize) return;
  le::PutI32(params.data() + offset - kParamOffset, v);
}

uint64_t RecordParams::BytesPerSecond() const {
  return RateOf(formatId, ParamAt(kVideoRate), ParamAt(kAudioRate));
}

RecordBytes<RecordParams::kSize> RecordParams::Serialize() const { return SerializeParams(*this); }

RecordParams RecordParams::Parse(const RecordBytes<kSize>& b) { return ParseParams<RecordParams>(b); }

// --- NarrowRecordParams ---

namespace {
std::u16string Utf16Of(const std::string& s) {
  namespace text = zplatform::base;
  return text::WideToUtf16(text::Utf8ToWide(s));
}
}  // namespace

// The narrowing table read backwards: the integers where they were, the compressor names from
// their 128 ANSI bytes back into 128 UTF-16 units.
RecordParams NarrowRecordParams::Widened() const {
  RecordParams wide;
  wide.formatId = formatId;
  wide.fileName = Utf16Of(fileName);
  const auto copy = [&](size_t bytes) { std::memcpy(wide.params.data(), params.data(), bytes); };
  const auto name = [&](size_t narrowAt, size_t wideAt) {
    le::PutText16(wide.params.data() + (wideAt - RecordParams::kParamOffset), 128,
                  Utf16Of(le::GetText8(params.data() + (narrowAt - kParamOffset), 128)));
  };
  switch (formatId) {
    case 0: case 1: case 2: case 3: case 4: copy(52); break;
    case 5:
      copy(44);
      name(308, 568);
      name(436, 824);
      break;
    case 6: copy(12); break;
    case 7:
      copy(28);
      name(292, 552);
      break;
    case 8: copy(16); break;
    case 9: copy(84); break;
    default: break;
  }
  return wide;
}

uint64_t NarrowRecordParams::BytesPerSecond() const {
  const size_t shift = RecordParams::kParamOffset - kParamOffset;
  return RateOf(formatId, le::GetI32(params.data() + kVideoRate - shift - kParamOffset),
                le::GetI32(params.data() + kAudioRate - shift - kParamOffset));
}

RecordBytes<NarrowRecordParams::kSize> NarrowRecordParams::Serialize() const { return SerializeParams(*this); }

NarrowRecordParams NarrowRecordParams::Parse(const RecordBytes<kSize>& b) { return ParseParams<NarrowRecordParams>(b); }

// --- TimeShiftBlock ---

RecordBytes<TimeShiftBlock::kSize> TimeShiftBlock::Serialize() const {
  RecordBytes<kSize> b;
  le::PutI32(b.bytes, keepFile);
  for (size_t i = 0; i < reserved.size(); ++i) le::PutI32(b.bytes + 4 + 4 * i, reserved[i]);
  return b;
}

TimeShiftBlock TimeShiftBlock::Parse(const RecordBytes<kSize>& b) {
  TimeShiftBlock t;
  t.keepFile = le::GetI32(b.bytes);
  for (size_t i = 0; i < t.reserved.size(); ++i) t.reserved[i] = le::GetI32(b.bytes + 4 + 4 * i);
  return t;
}

// --- HardwareRecord ---

RecordBytes<HardwareRecord::kSize> HardwareRecord::Serialize() const {
  RecordBytes<kSize> b;
  for (size_t i = 0; i < values.size(); ++i) le::PutI32(b.bytes + 4 * i, values[i]);
  return b;
}

HardwareRecord HardwareRecord::Parse(const RecordBytes<kSize>& b) {
  HardwareRecord h;
  for (size_t i = 0; i < h.values.size(); ++i) h.values[i] = le::GetI32(b.bytes + 4 * i);
  return h;
}

// --- DiseqcCommand ---

RecordBytes<DiseqcCommand::kSize> DiseqcCommand::Serialize() const {
  RecordBytes<kSize> b;
  le::PutI32(b.bytes, sequence);
  le::PutI32(b.bytes + 4, length);
  std::memcpy(b.bytes + 8, message.data(), message.size());
  return b;
}

DiseqcCommand DiseqcCommand::Parse(const RecordBytes<kSize>& b) {
  DiseqcCommand d;
  d.sequence = le::GetI32(b.bytes);
  d.length = le::GetI32(b.bytes + 4);
  std::memcpy(d.message.data(), b.bytes + 8, d.message.size());
  return d;
}

// --- OsdItem ---

RecordBytes<OsdItem::kSize> OsdItem::Serialize() const {
  RecordBytes<kSize> b;
  le::Put32(b.bytes, bitmap);
  le::PutI32(b.bytes + 4, rect.left);
  le::PutI32(b.bytes + 8, rect.top);
  le::PutI32(b.bytes + 12, rect.right);
  le::PutI32(b.bytes + 16, rect.bottom);
  le::Put32(b.bytes + 20, colorKey);
  le::PutI32(b.bytes + 24, flag);
  le::PutI32(b.bytes + 28, value);
  le::PutI32(b.bytes + 32, callerValue);
  return b;
}

OsdItem OsdItem::Parse(const RecordBytes<kSize>& b) {
  OsdItem o;
  o.bitmap = le::Get32(b.bytes);
  o.rect = {le::GetI32(b.bytes + 4), le::GetI32(b.bytes + 8), le::GetI32(b.bytes + 12), le::GetI32(b.bytes + 16)};
  o.colorKey = le::Get32(b.bytes + 20);
  o.flag = le::GetI32(b.bytes + 24);
  o.value = le::GetI32(b.bytes + 28);
  o.callerValue = le::GetI32(b.bytes + 32);
  return o;
}

// --- ZonviewServiceInfo ---

RecordBytes<ZonviewServiceInfo::kSize> ZonviewServiceInfo::Serialize() const {
  RecordBytes<kSize> b;
  std::memcpy(b.bytes, raw.data(), kSize);
  le::PutI32(b.bytes, videoPid);
  le::PutI32(b.bytes + 8, serviceId);
  return b;
}

ZonviewServiceInfo ZonviewServiceInfo::Parse(const RecordBytes<kSize>& b) {
  ZonviewServiceInfo z;
  std::memcpy(z.raw.data(), b.bytes, kSize);
  z.videoPid = le::GetI32(b.bytes);
  z.serviceId = le::GetI32(b.bytes + 8);
  return z;
}

// --- VideoInfoBlock ---

RecordBytes<VideoInfoBlock::kSize> VideoInfoBlock::Serialize() const {
  RecordBytes<kSize> b;
  le::PutI32(b.bytes, width);
  le::PutI32(b.bytes + 4, height);
  le::PutI32(b.bytes + 8, width);
  le::PutI32(b.bytes + 12, height);
  le::Put32(b.bytes + 16, static_cast<uint32_t>(framesPerSecond));
  le::Put32(b.bytes + 20, static_cast<uint32_t>(static_cast<uint64_t>(framesPerSecond) >> 32));
  le::PutI32(b.bytes + 40, progressive);
  return b;
}

VideoInfoBlock VideoInfoBlock::Parse(const RecordBytes<kSize>& b) {
  VideoInfoBlock v;
  v.width = le::GetI32(b.bytes);
  v.height = le::GetI32(b.bytes + 4);
  v.framesPerSecond = static_cast<int64_t>(uint64_t(le::Get32(b.bytes + 16)) | uint64_t(le::Get32(b.bytes + 20)) << 32);
  v.progressive = le::GetI32(b.bytes + 40);
  return v;
}

// --- DvbcBlindScanMessage ---

RecordBytes<DvbcBlindScanMessage::kSize> DvbcBlindScanMessage::Serialize() const {
  RecordBytes<kSize> b;
  le::PutI32(b.bytes, code);
  le::PutI32(b.bytes + 4, progress);
  le::PutI32(b.bytes + 8, frequencyHz);
  le::PutI32(b.bytes + 12, symbolRate);
  le::PutI32(b.bytes + 16, modulation);
  le::PutI32(b.bytes + 20, networkId);
  le::Put32(b.bytes + 1640, context);
  return b;
}

DvbcBlindScanMessage DvbcBlindScanMessage::Parse(const RecordBytes<kSize>& b) {
  DvbcBlindScanMessage m;
  m.code = le::GetI32(b.bytes);
  m.progress = le::GetI32(b.bytes + 4);
  m.frequencyHz = le::GetI32(b.bytes + 8);
  m.symbolRate = le::GetI32(b.bytes + 12);
  m.modulation = le::GetI32(b.bytes + 16);
  m.networkId = le::GetI32(b.bytes + 20);
  m.context = le::Get32(b.bytes + 1640);
  return m;
}

// --- rating records ---

RecordBytes<RatingTextRecord::kSize> RatingTextRecord::Serialize() const {
  RecordBytes<kSize> b;
  le::PutI32(b.bytes, region);
  le::PutText16(b.bytes + 4, 35, regionName);
  le::PutText16(b.bytes + 74, 11, abbreviation);
  le::PutText16(b.bytes + 96, 153, rating);
  le::PutText16(b.bytes + 402, 19, description);
  return b;
}

RatingTextRecord RatingTextRecord::Parse(const RecordBytes<kSize>& b) {
  RatingTextRecord r;
  r.region = le::GetI32(b.bytes);
  r.regionName = le::GetText16(b.bytes + 4, 35);
  r.abbreviation = le::GetText16(b.bytes + 74, 11);
  r.rating = le::GetText16(b.bytes + 96, 153);
  r.description = le::GetText16(b.bytes + 402, 19);
  return r;
}

RecordBytes<RatingDimensionRecord::kSize> RatingDimensionRecord::Serialize() const {
  RecordBytes<kSize> b;
  const size_t n = std::min(pairs.size(), static_cast<size_t>(kMaxPairs));
  le::PutI32(b.bytes, region);
  le::PutI32(b.bytes + 4, static_cast<int32_t>(n));
  for (size_t i = 0; i < n; ++i) {
    le::PutI32(b.bytes + 8 + 8 * i, pairs[i][0]);
    le::PutI32(b.bytes + 12 + 8 * i, pairs[i][1]);
  }
  le::PutText16(b.bytes + 408, 20, description);
  return b;
}

RatingDimensionRecord RatingDimensionRecord::Parse(const RecordBytes<kSize>& b) {
  RatingDimensionRecord r;
  r.region = le::GetI32(b.bytes);
  const int32_t n = std::clamp(le::GetI32(b.bytes + 4), 0, static_cast<int32_t>(kMaxPairs));
  for (int32_t i = 0; i < n; ++i) r.pairs.push_back({le::GetI32(b.bytes + 8 + 8 * i), le::GetI32(b.bytes + 12 + 8 * i)});
  r.description = le::GetText16(b.bytes + 408, 20);
  return r;
}

// --- CA blocks ---

RecordBytes<CaStatusBlock::kSize> CaStatusBlock::Serialize() const {
  RecordBytes<kSize> b;
  le::PutI32(b.bytes, progress);
  le::PutI32(b.bytes + 4, modulePresent);
  le::PutI32(b.bytes + 8, systemId);
  return b;
}

CaStatusBlock CaStatusBlock::Parse(const RecordBytes<kSize>& b) {
  return {le::GetI32(b.bytes), le::GetI32(b.bytes + 4), le::GetI32(b.bytes + 8)};
}

RecordBytes<CaMmiControlBlock::kSize> CaMmiControlBlock::Serialize() const {
  RecordBytes<kSize> b;
  le::PutI32(b.bytes, pending);
  le::PutI32(b.bytes + 4, type);
  return b;
}

CaMmiControlBlock CaMmiControlBlock::Parse(const RecordBytes<kSize>& b) {
  return {le::GetI32(b.bytes), le::GetI32(b.bytes + 4)};
}

RecordBytes<CaStatusData::kSize> CaStatusData::Serialize() const {
  RecordBytes<kSize> b;
  b.bytes[0] = status;
  b.bytes[1] = slot;
  le::PutText8(b.bytes + 2, kNameSize, name);
  return b;
}

CaStatusData CaStatusData::Parse(const RecordBytes<kSize>& b) {
  return {b.bytes[0], b.bytes[1], le::GetText8(b.bytes + 2, kNameSize)};
}

RecordBytes<CaMmiData::kSize> CaMmiData::Serialize() const {
  RecordBytes<kSize> b;
  b.bytes[0] = type;
  b.bytes[1] = slot;
  b.bytes[6] = headerOrHidden;
  b.bytes[7] = countOrExpected;
  le::PutText8(b.bytes + 8, kTextSize, title);
  le::PutText8(b.bytes + 264, kTextSize, subtitle);
  le::PutText8(b.bytes + 520, kTextSize, bottom);
  for (size_t i = 0; i < std::min<size_t>(choices.size(), kMaxChoices); ++i)
    le::PutText8(b.bytes + 776 + i * kTextSize, kTextSize, choices[i]);
  return b;
}

CaMmiData CaMmiData::Parse(const RecordBytes<kSize>& b) {
  CaMmiData d;
  d.type = b.bytes[0];
  d.slot = b.bytes[1];
  d.headerOrHidden = b.bytes[6];
  d.countOrExpected = b.bytes[7];
  d.title = le::GetText8(b.bytes + 8, kTextSize);
  d.subtitle = le::GetText8(b.bytes + 264, kTextSize);
  d.bottom = le::GetText8(b.bytes + 520, kTextSize);
  // Menus and lists only: the count names the choices, never more than the block holds.
  if (d.type == 2 || d.type == 3)
    for (int i = 0; i < std::min<int>(d.countOrExpected, kMaxChoices); ++i)
      d.choices.push_back(le::GetText8(b.bytes + 776 + i * kTextSize, kTextSize));
  return d;
}

RecordBytes<CaDisplayBlock::kSize> CaDisplayBlock::Serialize() const {
  RecordBytes<kSize> b;
  le::PutI32(b.bytes, showText);
  b.bytes[17] = kind;
  b.bytes[18] = std::min<BYTE>(itemCount, kMaxItems);
  b.bytes[19] = answerExpected;
  le::PutI32(b.bytes + 20, answerLength);
  le::PutI32(b.bytes + 24, blind);
  for (size_t i = 0; i < std::min(texts.size(), kSlots); ++i) le::PutText8(b.bytes + 28 + i * kSlotSize, kSlotSize, texts[i]);
  return b;
}

CaDisplayBlock CaDisplayBlock::Parse(const RecordBytes<kSize>& b) {
  CaDisplayBlock d;
  d.showText = le::GetI32(b.bytes);
  d.kind = b.bytes[17];
  d.itemCount = std::min<BYTE>(b.bytes[18], kMaxItems);
  d.answerExpected = b.bytes[19];
  d.answerLength = le::GetI32(b.bytes + 20);
  d.blind = le::GetI32(b.bytes + 24);
  // Title, subtitle and bottom text, then the items the count names.
  const size_t texts = std::min<size_t>(kSlots, 3 + d.itemCount);
  for (size_t i = 0; i < texts; ++i) d.texts.push_back(le::GetText8(b.bytes + 28 + i * kSlotSize, kSlotSize - 1));
  return d;
}

}  // namespace zoutside::engine
