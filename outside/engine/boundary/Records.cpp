// Records.cpp: the little-endian serialisers of the engine's byte layouts.
#include "outside/engine/boundary/Records.h"

#include <algorithm>

#include "platform/base/CString.h"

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

RecordBytes<RecordParams::kSize> RecordParams::Serialize() const {
  RecordBytes<kSize> b;
  le::PutI32(b.bytes, formatId);
  le::PutText16(b.bytes + 4, 260, fileName);
  std::memcpy(b.bytes + kParamOffset, params.data(), params.size());
  return b;
}

RecordParams RecordParams::Parse(const RecordBytes<kSize>& b) {
  RecordParams r;
  r.formatId = le::GetI32(b.bytes);
  r.fileName = le::GetText16(b.bytes + 4, 260);
  std::memcpy(r.params.data(), b.bytes + kParamOffset, r.params.size());
  return r;
}

// --- NarrowRecordParams ---

RecordParams NarrowRecordParams::Widened() const {
  RecordParams wide;
  wide.formatId = formatId;
  namespace text = zplatform::base::detail;
  wide.fileName = text::WideToUtf16(text::Utf8ToWide(fileName));
  if (formatId >= 0 && formatId <= 4) std::memcpy(wide.params.data(), params.data(), 52);
  return wide;
}

uint64_t NarrowRecordParams::BytesPerSecond() const {
  const size_t shift = RecordParams::kParamOffset - kParamOffset;
  return RateOf(formatId, le::GetI32(params.data() + kVideoRate - shift - kParamOffset),
                le::GetI32(params.data() + kAudioRate - shift - kParamOffset));
}

RecordBytes<NarrowRecordParams::kSize> NarrowRecordParams::Serialize() const {
  RecordBytes<kSize> b;
  le::PutI32(b.bytes, formatId);
  le::PutText8(b.bytes + 4, 260, fileName);
  std::memcpy(b.bytes + kParamOffset, params.data(), params.size());
  return b;
}

NarrowRecordParams NarrowRecordParams::Parse(const RecordBytes<kSize>& b) {
  NarrowRecordParams r;
  r.formatId = le::GetI32(b.bytes);
  r.fileName = le::GetText8(b.bytes + 4, 260);
  std::memcpy(r.params.data(), b.bytes + kParamOffset, r.params.size());
  return r;
}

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

}  // namespace zoutside::engine
