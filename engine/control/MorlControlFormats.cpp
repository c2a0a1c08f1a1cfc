// MorlControlFormats.cpp: recording-format questions turned into the encoder's capability
// masks, each asked of the half of a combo card that owns the capability.
#include <cstring>
#include <utility>

#include "engine/control/MorlControl.h"

using zoutside::engine::RecordParamsBytes;

namespace {

// Reads a 32-bit field at a byte offset of the raw record block. Copying with memcpy avoids any
// alignment demand on the offset, and the value stays signed, so callers must range-check it
// before using it as a shift count.
LONG At(const RecordParamsBytes& block, size_t offset) {
  int32_t value = 0;
  std::memcpy(&value, block.bytes + offset, sizeof value);
  return value;
}

struct Size {
  LONG width, height, mask;
};

// Picture sizes by table; 0 for a size in none of the entries.
constexpr Size kStandardSizes[] = {{160, 120, 1},  {176, 144, 1},  {320, 240, 2},  {384, 288, 2},  {352, 240, 4},
                                   {352, 288, 4},  {352, 480, 8},  {352, 576, 8},  {480, 480, 16}, {480, 576, 16},
                                   {640, 480, 32}, {704, 576, 32}, {720, 480, 64}, {720, 576, 64}};
// Holds 240- and 480-line heights, plus 160x120. A 720x576 block therefore gets 0 here and the
// plain H.264 query refuses it, while the extended query finds 64 for it through the standard
// table.
constexpr Size kH264Sizes[] = {{160, 120, 1},  {320, 240, 2},  {352, 240, 4}, {352, 480, 8},
                               {480, 480, 16}, {640, 480, 32}, {720, 480, 64}};
// These bits start at 0x80, just above the highest standard bit (64), so a mask from either table
// stays unambiguous.
constexpr Size kExtendedSizes[] = {{1280, 720, 0x80},     {1440, 1080, 0x100},   {1920, 1080, 0x200},
                                   {800, 600, 0x400},     {1024, 768, 0x800},    {1280, 768, 0x1000},
                                   {1280, 800, 0x2000},   {1280, 1024, 0x4000},  {1360, 768, 0x8000},
                                   {1366, 768, 0x10000},  {1440, 900, 0x20000},  {1600, 1200, 0x40000},
                                   {1680, 1050, 0x80000}};

// Width and height must both match exactly; nothing is rounded to a near size. Callers treat 0 as
// a refusal, so no entry may have a zero mask.
template <size_t N>
LONG SizeMask(const Size (&table)[N], LONG width, LONG height) {
  for (const Size& s : table)
    if (s.width == width && s.height == height) return s.mask;
  return 0;
}

LONG StandardSize(const RecordParamsBytes& b) { return SizeMask(kStandardSizes, At(b, 524), At(b, 528)); }

LONG ExtendedSize(const RecordParamsBytes& b) {
  const LONG standard = StandardSize(b);
  return standard ? standard : SizeMask(kExtendedSizes, At(b, 524), At(b, 528));
}

}  // namespace

// Returns 1 for a listed rate and 0 otherwise, leaving *mask untouched on failure. A null mask
// just tests the rate. The bits can't be computed from the position in the list: 64 gives 0x8 but
// 80 gives 0x20, with 0x10 skipped.
int CMorlControl::AudioBitRateToMask(int rate, LONG* mask) {
  static constexpr std::pair<int, LONG> kRates[] = {
      {32, 0x1},    {48, 0x2},    {56, 0x4},    {64, 0x8},     {80, 0x20},    {96, 0x40},    {112, 0x80},
      {128, 0x100}, {160, 0x200}, {192, 0x400}, {224, 0x800},  {256, 0x1000}, {320, 0x2000}, {384, 0x4000}};
  for (const auto& [value, bits] : kRates) {
    if (value != rate) continue;
    if (mask) *mask = bits;
    return 1;
  }
  return 0;
}

int CMorlControl::SampleRateToMask(int rate, LONG* mask) {
  static constexpr std::pair<int, LONG> kRates[] = {{32000, 0x1}, {44100, 0x2}, {48000, 0x4}};
  for (const auto& [value, bits] : kRates) {
    if (value != rate) continue;
    if (mask) *mask = bits;
    return 1;
  }
  return 0;
}

// A non-combo device answers for itself. For a combo card, an analog request moves to the partner
// when this half has no analog TV, and a digital request when it has no digital source.
int CMorlControl::HalfForRecordFormat(int index, BOOL analog) {
  if (!IsComboDevice(index)) return index;
  CardInfo info;
  m_pControllayer->GetCardInfo(index, &info);
  const bool partner = analog == 0 ? !info.HasDigitalSource() : (analog != 0) != (info.HasAnalogTV() != 0);
  return partner ? GetComboPartner(index) : index;
}

// Prefers the half with an HD input. Only when the query moves to the partner is *analog
// overwritten, with what that partner offers; otherwise the caller's flag stands.
int CMorlControl::HalfForRecordFormatEx(int index, BOOL* analog) {
  if (!IsComboDevice(index)) return index;
  CardInfo info;
  m_pControllayer->GetCardInfo(index, &info);
  if (info.HasHDInput()) return index;
  const int half = GetComboPartner(index);
  CardInfo chosen;
  m_pControllayer->GetCardInfo(half, &chosen);
  *analog = chosen.HasAnalogSource() ? TRUE : FALSE;
  return half;
}

bool CMorlControl::H264Masks(const RecordParamsBytes& b, bool extended, std::vector<LONG>* masks) const {
  const LONG profile = At(b, 532), level = At(b, 536), s556 = At(b, 556), s572 = At(b, 572), s584 = At(b, 584);
  // These limits also keep the later shifts valid: profile 1 becomes 2, level 3 becomes 8, and a
  // field 572 of 8 becomes 1 << 1 = 2.
  if (profile < 0 || profile > 2 || level < 0 || level > 15 || (s556 != 0 && s556 != 1)) return false;
  if (s572 < 7 || s572 > 9) return false;
  const LONG size = extended ? ExtendedSize(b) : SizeMask(kH264Sizes, At(b, 524), At(b, 528));
  if (size == 0) return false;
  // Unlike the other fields, an unlisted value is not refused: 1 to 13 shift to their own bit, 15
  // maps to bit 15, and the rest, 0 and 14 included, fall back to 1.
  const LONG m584 = s584 >= 1 && s584 <= 13 ? (LONG{1} << s584) : s584 == 15 ? 0x8000 : 1;
  *masks = {LONG{1} << profile, LONG{1} << level, s556 == 0 ? LONG{1} : LONG{2}, size, LONG{1} << (s572 - 7), m584};
  return true;
}

int CMorlControl::IsRecordFormatSupported(int index, BOOL is525, const RecordParamsBytes& b, BOOL analog) {
  const int half = HalfForRecordFormat(index, analog);
  const LONG format = At(b, 0);
  const LONG s = is525 ? 1 : 2, r = is525 ? 8 : 4, x = is525 ? 0x4000 : 0x800;
  const LONG bitRate = At(b, 540);
  // The size must be in the standard table for all six formats, even 2 and 3, whose queries don't
  // pass it on.
  if (format >= 0 && format <= 5) {
    const LONG size = StandardSize(b);
    if (size == 0) return 0;
    LONG audio = 0, sample = 0;
    // Format 5 sends no audio values, so its audio fields are not checked.
    if (format != 5 && (!AudioBitRateToMask(At(b, 568), &audio) || !SampleRateToMask(At(b, 564), &sample))) return 0;
    const std::vector<LONG> mpeg = {s, size, bitRate, 2, r, x, 4, 2, audio, sample, 1, 4};
    switch (format) {
      case 0: return LayerIsMPEG1SupportFormat(half, mpeg);
      case 1: return LayerIsMPEG2SupportFormat(half, mpeg);
      case 4: return LayerIsDVDSupportFormat(half, mpeg);
      case 2: return LayerIsVCDSupportFormat(half, {s, r, audio, sample, 1, 4});
      case 3: return LayerIsSVCDSupportFormat(half, {s, bitRate, audio, 1, 4});
      default: return LayerIsCapturePinSupportFormat(half, {s, size, r});
    }
  }
  // Answered from one bit of the card's own format mask; no field of the block besides the format
  // is looked at.
  if (format == 7) {
    LONG mask = 0;
    return LayerGetCardSupportFormat(half, &mask) == 1 && (mask & 0x80) ? 1 : 0;
  }
  // Accepted without asking the device.
  if (format == 8) return 1;
  if (format == 9) {
    std::vector<LONG> m;
    if (!H264Masks(b, false, &m)) return 0;
    return LayerIsH264SupportFormat(
        half, {analog, s, m[0], m[1], m[2], m[3], r, At(b, 548), At(b, 552), 2, m[4], m[5], 0x800});
  }
  return 0;
}

int CMorlControl::IsRecordFormatSupportedEx(int index, BOOL is525, const RecordParamsBytes& b, BOOL analog) {
  // Must run before the H.264 arguments are built, since it may replace the local analog flag that
  // is passed there.
  const int half = HalfForRecordFormatEx(index, &analog);
  const LONG format = At(b, 0);
  const LONG s = is525 ? 1 : 2, r = is525 ? 8 : 4;
  // Only formats 1, 5 and 9 have an extended query; the others, including 7 and 8, answer 0 here.
  if (format == 1 || format == 5) {
    const LONG size = ExtendedSize(b);
    if (size == 0) return 0;
    if (format == 5) return LayerIsCapturePinSupportFormatEx(half, {11, s, size, r});
    LONG audio = 0, sample = 0;
    if (!AudioBitRateToMask(At(b, 568), &audio) || !SampleRateToMask(At(b, 564), &sample)) return 0;
    return LayerIsMPEG2SupportFormatEx(half, {11, s, size, At(b, 540), 2, r, 0x4000, 4, 2, audio, sample, 1, 4});
  }
  if (format == 9) {
    std::vector<LONG> m;
    if (!H264Masks(b, true, &m)) return 0;
    return LayerIsH264SupportFormatEx(
        half, {analog, 11, s, m[0], m[1], m[2], m[3], r, At(b, 548), At(b, 552), 2, m[4], m[5], 0x800});
  }
  return 0;
}

namespace {

// The layer's query called with the values in order; 0 when their number is not the query's.
template <size_t N, typename Query>
int WithValues(const std::vector<LONG>& values, Query query) {
  // Checked before the values are indexed, since the expansion below reads exactly N of them.
  if (values.size() != N) return 0;
  return [&]<size_t... I>(std::index_sequence<I...>) { return query(values[I]...) ? 1 : 0; }(std::make_index_sequence<N>{});
}

}  // namespace

// The layer's format queries (its direct family) for the combo half chosen.
#define ZANTI_LAYER_QUERY(Name, Count)                                                      \
  int CMorlControl::Layer##Name(int half, const std::vector<LONG>& values) {              \
    if (!m_pControllayer) return 0;                                                         \
    return WithValues<Count>(values, [&](auto... v) { return m_pControllayer->Name(half, v...); }); \
  }
// Each count must equal the length of the list built by the callers above, not counting the device
// index. If a list grows and its count doesn't, the code still compiles but the query answers 0
// every time.
ZANTI_LAYER_QUERY(IsMPEG1SupportFormat, 12)
ZANTI_LAYER_QUERY(IsMPEG2SupportFormat, 12)
ZANTI_LAYER_QUERY(IsDVDSupportFormat, 12)
ZANTI_LAYER_QUERY(IsVCDSupportFormat, 6)
ZANTI_LAYER_QUERY(IsSVCDSupportFormat, 5)
ZANTI_LAYER_QUERY(IsCapturePinSupportFormat, 3)
ZANTI_LAYER_QUERY(IsH264SupportFormat, 13)
ZANTI_LAYER_QUERY(IsMPEG2SupportFormatEx, 13)
ZANTI_LAYER_QUERY(IsCapturePinSupportFormatEx, 4)
ZANTI_LAYER_QUERY(IsH264SupportFormatEx, 14)
#undef ZANTI_LAYER_QUERY

int CMorlControl::LayerGetCardSupportFormat(int half, LONG* mask) {
  // Reduced to exactly 1 or 0 because the caller compares with 1. Without a layer the mask is not
  // written.
  return m_pControllayer && m_pControllayer->GetCardSupportFormat(half, mask) ? 1 : 0;
}
