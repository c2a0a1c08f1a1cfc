// Records.h: the byte layouts that cross between the device layer and the streaming engine,
// each a record of plain fields with explicit little-endian serialisers; the bytes themselves
// travel as RecordBytes<N>, whose size is checked at compile time.
// Texts: 8-bit fields hold the ANSI page (UTF-8 here), UTF-16 fields char16_t units; a text is
// written cut to its field with a terminator inside it, and read only up to the field's end.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "outside/engine/boundary/Export.h"
#include "platform/base/WinTypes.h"

namespace zoutside::engine {

template <size_t N>
struct RecordBytes {
  BYTE bytes[N] = {};
  static constexpr size_t kSize = N;
  bool operator==(const RecordBytes&) const = default;
};

namespace le {
inline void Put32(BYTE* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<BYTE>(v >> (8 * i));
}
inline uint32_t Get32(const BYTE* at) {
  return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}
inline void PutI32(BYTE* at, int32_t v) { Put32(at, static_cast<uint32_t>(v)); }
inline int32_t GetI32(const BYTE* at) { return static_cast<int32_t>(Get32(at)); }
// An 8-bit text cut to size - 1 bytes (never inside a UTF-8 sequence), the rest of the field zero.
inline void PutText8(BYTE* at, size_t size, std::string_view text) {
  std::memset(at, 0, size);
  size_t n = std::min(text.size(), size - 1);
  while (n > 0 && n < text.size() && (static_cast<BYTE>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(at, text.data(), n);
}
inline std::string GetText8(const BYTE* at, size_t size) {
  const void* end = std::memchr(at, 0, size);
  return std::string(reinterpret_cast<const char*>(at), end ? static_cast<const BYTE*>(end) - at : size);
}
// A UTF-16 text of at most units - 1 code units (never half a surrogate pair), little-endian.
// GCC 12 at -O2 reports the cut branch's last unit as out of bounds for short literal texts,
// a branch it cannot take for them; the reads stay within the view.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
inline void PutText16(BYTE* at, size_t units, std::u16string_view text) {
  std::memset(at, 0, units * 2);
  std::u16string_view kept = text.substr(0, units - 1);
  // A cut never keeps the first half of a pair without its second.
  if (kept.size() < text.size() && !kept.empty() && kept.back() >= 0xD800 && kept.back() < 0xDC00) {
    kept.remove_suffix(1);
  }
  size_t i = 0;
  for (const char16_t c : kept) {
    at[2 * i] = static_cast<BYTE>(c);
    at[2 * i + 1] = static_cast<BYTE>(c >> 8);
    ++i;
  }
}
#pragma GCC diagnostic pop
inline std::u16string GetText16(const BYTE* at, size_t units) {
  std::u16string text;
  for (size_t i = 0; i < units; ++i) {
    const char16_t c = static_cast<char16_t>(at[2 * i] | at[2 * i + 1] << 8);
    if (!c) break;
    text += c;
  }
  return text;
}
}  // namespace le

// The capture block a capture graph is built over (280 bytes): the five filters' 32-bit slots
// at 0, the constant 1 at 20, name A at 24 and name B at 152 (128 bytes each).
struct ZOUTSIDE_API CaptureBlock {
  static constexpr size_t kSize = 280;
  std::array<DWORD, 5> filterSlots{};
  int32_t one = 1;
  std::string nameA;
  std::string nameB;

  RecordBytes<kSize> Serialize() const;
  static CaptureBlock Parse(const RecordBytes<kSize>& b);
};
using CaptureBlockBytes = RecordBytes<CaptureBlock::kSize>;

// The record parameter block, wide form (1080 bytes): format id at 0, the output file name in
// 260 UTF-16 units at 4, the format's parameters from 524 (kept as bytes; their meaning is
// the format's).
struct ZOUTSIDE_API RecordParams {
  static constexpr size_t kSize = 1080;
  static constexpr size_t kParamOffset = 524;
  int32_t formatId = 0;
  std::u16string fileName;
  std::array<BYTE, kSize - kParamOffset> params{};

  // An integer of the parameters at its wide offset (524 and on); 0 outside the block.
  int32_t ParamAt(size_t offset) const;
  void SetParamAt(size_t offset, int32_t v);
  // Bytes per second the profile writes: video and audio bit rates (kbit/s at 540 and 568)
  // for the MPEG family, else a fixed 6 Mbit/s, at least 1 byte.
  uint64_t BytesPerSecond() const;

  RecordBytes<kSize> Serialize() const;
  static RecordParams Parse(const RecordBytes<kSize>& b);
};
using RecordParamsBytes = RecordBytes<RecordParams::kSize>;

// The narrow form (564 bytes): format id at 0, the file name in 260 ANSI bytes at 4, the
// parameters from 264 (the MPEG family keeps the wide layout shifted by 260 bytes).
struct ZOUTSIDE_API NarrowRecordParams {
  static constexpr size_t kSize = 564;
  static constexpr size_t kParamOffset = 264;
  int32_t formatId = 0;
  std::string fileName;
  std::array<BYTE, kSize - kParamOffset> params{};

  // As RecordParams::BytesPerSecond, reading the narrow offsets.
  uint64_t BytesPerSecond() const;
  // The same parameters in the wide form's terms, for one notion of a recording.
  RecordParams Widened() const;

  RecordBytes<kSize> Serialize() const;
  static NarrowRecordParams Parse(const RecordBytes<kSize>& b);
};
using NarrowRecordParamsBytes = RecordBytes<NarrowRecordParams::kSize>;

// The time-shift block (16 bytes): keep-file flag at 0 (1 keeps the buffer file after the
// mode ends), then three words the engine ignores.
struct ZOUTSIDE_API TimeShiftBlock {
  static constexpr size_t kSize = 16;
  int32_t keepFile = 0;
  std::array<int32_t, 3> reserved{};

  RecordBytes<kSize> Serialize() const;
  static TimeShiftBlock Parse(const RecordBytes<kSize>& b);
};
using TimeShiftBlockBytes = RecordBytes<TimeShiftBlock::kSize>;

// The hardware-information record (seven int32): [0] capability word A, [1] hardware value 0,
// [2] unused, [4], [3], [6], [5] hardware values 1 to 4.
struct ZOUTSIDE_API HardwareRecord {
  static constexpr size_t kSize = 28;
  std::array<int32_t, 7> values{};

  RecordBytes<kSize> Serialize() const;
  static HardwareRecord Parse(const RecordBytes<kSize>& b);
};
using HardwareRecordBytes = RecordBytes<HardwareRecord::kSize>;

// A DiSEqC command (16 bytes): sequence number, message length, up to 8 message bytes.
struct ZOUTSIDE_API DiseqcCommand {
  static constexpr size_t kSize = 16;
  int32_t sequence = 0;
  int32_t length = 0;
  std::array<BYTE, 8> message{};

  RecordBytes<kSize> Serialize() const;
  static DiseqcCommand Parse(const RecordBytes<kSize>& b);
};
using DiseqcCommandBytes = RecordBytes<DiseqcCommand::kSize>;

// An OSD item (36 bytes): bitmap handle (32-bit) at 0, destination rectangle at 4, colour key
// at 20 (pixels of it stay transparent), flag at 24, a value at 28, the caller's value at 32.
struct ZOUTSIDE_API OsdItem {
  static constexpr size_t kSize = 36;
  DWORD bitmap = 0;
  RECT rect{};
  DWORD colorKey = 0x101010;
  int32_t flag = 1;
  int32_t value = 0;
  int32_t callerValue = 1;

  RecordBytes<kSize> Serialize() const;
  static OsdItem Parse(const RecordBytes<kSize>& b);
};
using OsdItemBytes = RecordBytes<OsdItem::kSize>;

// One service of a multi-programme view (276 bytes): video PID at 0, service id at 8; the rest
// is the engine's own and comes back unchanged.
struct ZOUTSIDE_API ZonviewServiceInfo {
  static constexpr size_t kSize = 276;
  int32_t videoPid = 0;
  int32_t serviceId = 0;
  std::array<BYTE, kSize> raw{};  // the whole record as the engine made it

  RecordBytes<kSize> Serialize() const;
  static ZonviewServiceInfo Parse(const RecordBytes<kSize>& b);
};
using ZonviewServiceInfoBytes = RecordBytes<ZonviewServiceInfo::kSize>;

// The video-information block (twelve 32-bit words): width at words 0 and 2, height at 1 and 3,
// whole frames per second as int64 at words 4-5, progressive flag at word 10, the rest 0.
struct ZOUTSIDE_API VideoInfoBlock {
  static constexpr size_t kSize = 48;
  int32_t width = 0;
  int32_t height = 0;
  int64_t framesPerSecond = 0;
  int32_t progressive = 0;

  RecordBytes<kSize> Serialize() const;
  static VideoInfoBlock Parse(const RecordBytes<kSize>& b);
};
using VideoInfoBlockBytes = RecordBytes<VideoInfoBlock::kSize>;

// A DVB-C blind-scan message (1644 bytes): code at 0, progress at 4, the found service at 8
// (frequency in Hz, symbol rate in symbols per second, modulation, network id, then the
// engine's own bytes), the 32-bit context slot at 1640.
struct ZOUTSIDE_API DvbcBlindScanMessage {
  static constexpr size_t kSize = 1644;
  static constexpr size_t kServiceSize = 1632;
  int32_t code = 0;
  int32_t progress = 0;
  int32_t frequencyHz = 0;
  int32_t symbolRate = 0;
  int32_t modulation = 0;
  int32_t networkId = 0;
  DWORD context = 0;

  RecordBytes<kSize> Serialize() const;
  static DvbcBlindScanMessage Parse(const RecordBytes<kSize>& b);
};
using DvbcBlindScanMessageBytes = RecordBytes<DvbcBlindScanMessage::kSize>;

// CA status block (16 bytes): progress 0-100 at 0, module present at 4, CA system id at 8.
struct ZOUTSIDE_API CaStatusBlock {
  static constexpr size_t kSize = 16;
  int32_t progress = 0;
  int32_t modulePresent = 0;
  int32_t systemId = 0;

  RecordBytes<kSize> Serialize() const;
  static CaStatusBlock Parse(const RecordBytes<kSize>& b);
};

// CA MMI-control block (16 bytes): object pending at 0, type (0-5, 9) at 4.
struct ZOUTSIDE_API CaMmiControlBlock {
  static constexpr size_t kSize = 16;
  int32_t pending = 0;
  int32_t type = 0;

  RecordBytes<kSize> Serialize() const;
  static CaMmiControlBlock Parse(const RecordBytes<kSize>& b);
};

// CA display block (16,540 bytes): show-text flag at 0; kind (1 enquiry, 2 menu, 3 list) at 17,
// item count (at most 125) at 18, answer expected at 19, answer length at 20, blind flag at 24;
// from 28, 128 text slots of 128 bytes (title or prompt, subtitle, bottom, items), each at most
// 127 bytes and a terminator; the last 128 bytes stay zero so a 256-byte read of slot 127 is
// still inside.
struct ZOUTSIDE_API CaDisplayBlock {
  static constexpr size_t kSize = 16540;
  static constexpr size_t kSlots = 128;
  static constexpr size_t kSlotSize = 128;
  static constexpr int kMaxItems = 125;
  int32_t showText = 0;
  BYTE kind = 0;
  BYTE itemCount = 0;  // written at most 125
  BYTE answerExpected = 0;
  int32_t answerLength = 0;
  int32_t blind = 0;
  std::vector<std::string> texts;  // at most 128 are written

  RecordBytes<kSize> Serialize() const;
  static CaDisplayBlock Parse(const RecordBytes<kSize>& b);
};

// CA status data handed to the status callback (52 bytes): status at 0 (0 no module, 1
// initialising, 2 module name known, 3 ready), the slot (0 or 1) at 1, the module name at 2
// (at most 49 bytes and a terminator).
struct ZOUTSIDE_API CaStatusData {
  static constexpr size_t kSize = 52;
  static constexpr size_t kNameSize = 50;
  BYTE status = 0;
  BYTE slot = 0;
  std::string name;

  RecordBytes<kSize> Serialize() const;
  static CaStatusData Parse(const RecordBytes<kSize>& b);
};

// CA MMI data handed to the MMI callback (32,776 bytes): type at 0 (0 none, 1 CI information,
// 2 menu, 3 list, 4 text, 5 enquiry, 9 close), the slot at 1; at 6 the number of header texts
// (menu, list) or bit 7 for a hidden answer (enquiry); at 7 the choice count (menu, list) or the
// answer-expected flag (enquiry); title, prompt or text at 8, subtitle at 264, bottom at 520,
// then 125 choices of 256 bytes from 776. Every text at most 255 bytes and a terminator.
struct ZOUTSIDE_API CaMmiData {
  static constexpr size_t kSize = 32776;
  static constexpr size_t kTextSize = 256;
  static constexpr int kMaxChoices = 125;
  BYTE type = 0;
  BYTE slot = 0;
  BYTE headerOrHidden = 0;
  BYTE countOrExpected = 0;
  std::string title;  // the prompt of an enquiry, the text of a text object
  std::string subtitle;
  std::string bottom;
  std::vector<std::string> choices;  // at most 125 are written; the count byte says how many

  RecordBytes<kSize> Serialize() const;
  static CaMmiData Parse(const RecordBytes<kSize>& b);
};

// A content-advisory record in text form (440 bytes): region at 0, then UTF-16 texts: region
// name (35 units) at 4, abbreviated rating (11) at 74, rating (153) at 96, description (19) at
// 402.
struct ZOUTSIDE_API RatingTextRecord {
  static constexpr size_t kSize = 440;
  int32_t region = 0;
  std::u16string regionName;
  std::u16string abbreviation;
  std::u16string rating;
  std::u16string description;

  RecordBytes<kSize> Serialize() const;
  static RatingTextRecord Parse(const RecordBytes<kSize>& b);
};

// A content-advisory record in dimension form (448 bytes): region at 0, pair count at 4, up to
// 50 (dimension, value) pairs from 8, a UTF-16 description of 20 units at 408.
struct ZOUTSIDE_API RatingDimensionRecord {
  static constexpr size_t kSize = 448;
  static constexpr int kMaxPairs = 50;
  int32_t region = 0;
  std::vector<std::array<int32_t, 2>> pairs;  // at most 50 are written
  std::u16string description;

  RecordBytes<kSize> Serialize() const;
  // The count read is bounded by the 50 places.
  static RatingDimensionRecord Parse(const RecordBytes<kSize>& b);
};

namespace detail {
// Up to count rating records into consecutive slots of Record::kSize from at.
template <typename Record>
void PutRatingSlots(BYTE* at, const std::vector<Record>& slots, size_t count) {
  for (size_t i = 0; i < std::min(slots.size(), count); ++i) {
    const auto bytes = slots[i].Serialize();
    std::memcpy(at + i * Record::kSize, bytes.bytes, Record::kSize);
  }
}
// The filled slots (region above 0); with stopAtEmpty the first empty slot ends the list.
template <typename Record>
std::vector<Record> GetRatingSlots(const BYTE* at, size_t count, bool stopAtEmpty) {
  std::vector<Record> slots;
  for (size_t i = 0; i < count; ++i) {
    RecordBytes<Record::kSize> bytes;
    std::memcpy(bytes.bytes, at + i * Record::kSize, Record::kSize);
    if (le::GetI32(bytes.bytes) > 0)
      slots.push_back(Record::Parse(bytes));
    else if (stopAtEmpty)
      break;
  }
  return slots;
}
}  // namespace detail

static_assert(sizeof(CaptureBlockBytes) == 280 && sizeof(RecordParamsBytes) == 1080 &&
              sizeof(NarrowRecordParamsBytes) == 564 && sizeof(TimeShiftBlockBytes) == 16 &&
              sizeof(HardwareRecordBytes) == 28 && sizeof(DiseqcCommandBytes) == 16 && sizeof(OsdItemBytes) == 36 &&
              sizeof(ZonviewServiceInfoBytes) == 276 && sizeof(VideoInfoBlockBytes) == 48 &&
              sizeof(RecordBytes<RatingTextRecord::kSize>) == 440 &&
              sizeof(RecordBytes<RatingDimensionRecord::kSize>) == 448 && 8 + 50 * 8 == 408 &&
              sizeof(DvbcBlindScanMessageBytes) == 1644 && sizeof(RecordBytes<CaDisplayBlock::kSize>) == 16540 &&
              CaDisplayBlock::kSize == 28 + CaDisplayBlock::kSlots * CaDisplayBlock::kSlotSize + 128 &&
              sizeof(RecordBytes<CaStatusData::kSize>) == 52 && sizeof(RecordBytes<CaMmiData::kSize>) == 32776 &&
              CaMmiData::kSize == 776 + CaMmiData::kMaxChoices * CaMmiData::kTextSize);

}  // namespace zoutside::engine
