// RecordFormats.cpp: the sim's Get and Is queries over the entry's encoder profile.
#include "outside/engine/sim/RecordFormats.h"

#include <initializer_list>
#include <utility>

namespace zoutside::engine {

namespace {

// Single bits of the profile's formats mask. Each query tests its own bit first and answers
// E_NOTIMPL when it is missing.
constexpr LONG kMpeg1 = 1, kMpeg2 = 2, kAvi = 8, kVcd = 16, kSvcd = 32, kDvd = 64;
constexpr LONG kSampleRates = 0x7;
// The mask is 0xF00, so 256 or 768 passes Within, while 128 or 4096 does not.
constexpr LONG kAudioRates = 1 << 8 | 1 << 9 | 1 << 10 | 1 << 11;  // 128-224 kbit/s
// Inclusive bounds used in place of the profile's own rates; the Get and Is queries for SVCD share
// them.
constexpr LONG kSvcdRateLow = 1500, kSvcdRateHigh = 2600;

// A value the card offers: a non-empty part of the mask it reports.
bool Within(LONG v, LONG mask) { return v != 0 && (v & ~mask) == 0; }

// Two passes, so a null pointer anywhere in the list leaves every output untouched. Callers test
// the format before coming here, so an unsupported format gives E_NOTIMPL even when pointers are
// null.
HRESULT PutAll(std::initializer_list<std::pair<LONG*, LONG>> outs) {
  for (const auto& [out, v] : outs)
    if (!out) return E_POINTER;
  for (const auto& [out, v] : outs) *out = v;
  return S_OK;
}

// 525-line operation asks for word 2 of 8, 625-line for 4.
LONG Word2Of(LONG standard) { return standard == 1 ? 8 : 4; }

}  // namespace

// The queries answer from what is bound here. The entry is copied but the profile is only pointed
// at, so it must outlive the queries. With digital set, the named profile replaces the one the
// entry would select.
void RecordFormats::BindFormats(const AirEntry& entry, bool digital) {
  entry_ = entry;
  profile_ = digital ? &EncoderProfileNamed("digital") : &EncoderProfileOf(entry);
}

// Only inputs 9 and 11 can be HD, each by its own capability bit; any other number gives false,
// which the Ex queries turn into E_INVALIDARG.
bool RecordFormats::HdInput(LONG input) const {
  return (input == 9 && (entry_.capA & (1u << 29))) || (input == 11 && (entry_.capB & 1u));
}

// Builds the one set of masks and limits that both the Get and the Is queries use, so what is
// reported is also what is accepted. Any standard other than 1 counts as 625-line. Standard 1 in
// SD gives the words 2, 8, 16384, 4, 2; another standard in SD gives 2, 4, 2048, 4, 2, and in HD
// the third word is 16384 again.
RecordFormats::Mpeg RecordFormats::MpegOf(LONG standard, bool hd) const {
  const bool lines525 = standard == 1;
  // The values are matched to the members of Mpeg by position, so a change of order there must be
  // made here too.
  return {hd ? profile_->hdSizes : profile_->sdSizes,
          1000,
          hd ? profile_->hdRateHigh : profile_->sdRateHigh,
          {2, Word2Of(standard), lines525 || hd ? 16384 : 2048, 4, 2},
          kAudioRates,
          kSampleRates,
          1,
          4};
}

HRESULT RecordFormats::GetMpeg(const Mpeg& m, LONG* resolutions, LONG* rateLow, LONG* rateHigh, LONG* word1,
                               LONG* word2, LONG* word3, LONG* word4, LONG* word5, LONG* audioRates,
                               LONG* sampleRates, LONG* word6, LONG* word7) const {
  // No sizes means the profile has nothing for this case. This is tested before the pointers, so
  // E_NOTIMPL wins over E_POINTER.
  if (!m.resolutions) return E_NOTIMPL;
  return PutAll({{resolutions, m.resolutions}, {rateLow, m.rateLow}, {rateHigh, m.rateHigh}, {word1, m.words[0]},
                 {word2, m.words[1]}, {word3, m.words[2]}, {word4, m.words[3]}, {word5, m.words[4]},
                 {audioRates, m.audioRates}, {sampleRates, m.sampleRates}, {word6, m.word6}, {word7, m.word7}});
}

// Checks one concrete choice against the masks GetMpeg reports. A word may combine several offered
// bits but may not be 0 or hold a bit outside the mask: word2 = 4 passes for 625 lines and fails
// for 525, where the mask is 8.
HRESULT RecordFormats::IsMpeg(const Mpeg& m, LONG resolution, LONG rate, LONG word1, LONG word2, LONG word3,
                              LONG word4, LONG word5, LONG audioRate, LONG sampleRate, LONG word6, LONG word7) const {
  if (!m.resolutions) return E_NOTIMPL;
  const LONG words[5] = {word1, word2, word3, word4, word5};
  for (int i = 0; i < 5; ++i)
    if (!Within(words[i], m.words[i])) return E_INVALIDARG;
  // The rate is compared as a number with both ends included, unlike the masks: with the low end
  // of 1000, 999 is refused and 1000 accepted.
  const bool ok = Within(resolution, m.resolutions) && rate >= m.rateLow && rate <= m.rateHigh &&
                  Within(audioRate, m.audioRates) && Within(sampleRate, m.sampleRates) && Within(word6, m.word6) &&
                  Within(word7, m.word7);
  return ok ? S_OK : E_INVALIDARG;
}

HRESULT RecordFormats::IRecordFormatSetting_GetCardSupportFormat(LONG* formats) {
  return PutAll({{formats, profile_->formats}});
}

// Each format query only where the profile's mask has the format.
#define ZE_MPEG_GETS(Name, format, hd)                                                             \
  HRESULT RecordFormats::Name(LONG standard, ZE_MPEG_GET_OUTS) {                                   \
    if (!(profile_->formats & (format))) return E_NOTIMPL;                                          \
    return GetMpeg(MpegOf(standard, hd), ZE_MPEG_GET_OUT_ARGS);                                    \
  }
// The counterpart for the Is queries. The argument macro must keep the order in which IsMpeg takes
// its values: they are all LONG there, so two swapped ones would still compile.
#define ZE_MPEG_ISES(Name, format, hd)                                                             \
  HRESULT RecordFormats::Name(LONG standard, ZE_MPEG_IS_VALUES) {                                  \
    if (!(profile_->formats & (format))) return E_NOTIMPL;                                          \
    return IsMpeg(MpegOf(standard, hd), ZE_MPEG_IS_ARGS);                                          \
  }
// All three formats get the same SD answer from MpegOf; only the bit that admits the query
// differs. A change to the SD values therefore shows in each of them.
ZE_MPEG_GETS(IRecordFormatSetting_GetMPEG1SupportFormat, kMpeg1, false)
ZE_MPEG_GETS(IRecordFormatSetting_GetMPEG2SupportFormat, kMpeg2, false)
ZE_MPEG_GETS(IRecordFormatSetting_GetDVDSupportFormat, kDvd, false)
ZE_MPEG_ISES(IRecordFormatSetting_IsMPEG1SupportFormat, kMpeg1, false)
ZE_MPEG_ISES(IRecordFormatSetting_IsMPEG2SupportFormat, kMpeg2, false)
ZE_MPEG_ISES(IRecordFormatSetting_IsDVDSupportFormat, kDvd, false)
#undef ZE_MPEG_GETS
#undef ZE_MPEG_ISES

HRESULT RecordFormats::IRecordFormatSetting_GetVCDSupportFormat(LONG standard, LONG* word2, LONG* audioRates,
                                                                LONG* sampleRates, LONG* word6, LONG* word7) {
  if (!(profile_->formats & kVcd)) return E_NOTIMPL;
  // Of the fields used here only word2 depends on the standard: 8 for standard 1, otherwise 4. The
  // size mask is not looked at, so a profile without SD sizes still answers.
  const Mpeg m = MpegOf(standard, false);
  return PutAll({{word2, m.words[1]}, {audioRates, m.audioRates}, {sampleRates, m.sampleRates}, {word6, m.word6},
                 {word7, m.word7}});
}

HRESULT RecordFormats::IRecordFormatSetting_GetSVCDSupportFormat(LONG standard, LONG* rateLow, LONG* rateHigh,
                                                                 LONG* audioRates, LONG* word6, LONG* word7) {
  if (!(profile_->formats & kSvcd)) return E_NOTIMPL;
  // None of the three fields taken from m varies with the standard, so the answer is the same for
  // any value of it.
  const Mpeg m = MpegOf(standard, false);
  return PutAll({{rateLow, kSvcdRateLow}, {rateHigh, kSvcdRateHigh}, {audioRates, m.audioRates}, {word6, m.word6},
                 {word7, m.word7}});
}

HRESULT RecordFormats::IRecordFormatSetting_GetCapturePinSupportFormat(LONG standard, LONG* resolutions, LONG* word2) {
  if (!(profile_->formats & kAvi)) return E_NOTIMPL;
  // A profile with the AVI bit but no SD sizes reports a mask of 0 with S_OK, and the matching Is
  // query then refuses every resolution.
  return PutAll({{resolutions, profile_->sdSizes}, {word2, Word2Of(standard)}});
}

HRESULT RecordFormats::IRecordFormatSetting_IsVCDSupportFormat(LONG standard, LONG word2, LONG audioRate,
                                                               LONG sampleRate, LONG word6, LONG word7) {
  if (!(profile_->formats & kVcd)) return E_NOTIMPL;
  const Mpeg m = MpegOf(standard, false);
  // Zero never passes Within, so each value must be given. word6 and word7 have one-bit masks and
  // so accept exactly 1 and 4.
  const bool ok = Within(word2, m.words[1]) && Within(audioRate, m.audioRates) && Within(sampleRate, m.sampleRates) &&
                  Within(word6, m.word6) && Within(word7, m.word7);
  return ok ? S_OK : E_INVALIDARG;
}

HRESULT RecordFormats::IRecordFormatSetting_IsSVCDSupportFormat(LONG standard, LONG rate, LONG audioRate, LONG word6,
                                                                LONG word7) {
  if (!(profile_->formats & kSvcd)) return E_NOTIMPL;
  const Mpeg m = MpegOf(standard, false);
  // 1500 and 2600 themselves pass, 2601 does not. As in the Get query, the standard has no
  // influence.
  const bool ok = rate >= kSvcdRateLow && rate <= kSvcdRateHigh && Within(audioRate, m.audioRates) &&
                  Within(word6, m.word6) && Within(word7, m.word7);
  return ok ? S_OK : E_INVALIDARG;
}

HRESULT RecordFormats::IRecordFormatSetting_IsCapturePinSupportFormat(LONG standard, LONG resolution, LONG word2) {
  if (!(profile_->formats & kAvi)) return E_NOTIMPL;
  return Within(resolution, profile_->sdSizes) && Within(word2, Word2Of(standard)) ? S_OK : E_INVALIDARG;
}

// The order of the checks decides the error: E_NOTIMPL without the MPEG-2 bit, then E_INVALIDARG
// for an input that is not HD, then E_NOTIMPL again when the profile has no HD sizes, and
// E_POINTER last.
HRESULT RecordFormats::IRecordFormatSettingEx_GetMPEG2SupportFormatEx(LONG input, LONG standard, ZE_MPEG_GET_OUTS) {
  if (!(profile_->formats & kMpeg2)) return E_NOTIMPL;
  if (!HdInput(input)) return E_INVALIDARG;
  return GetMpeg(MpegOf(standard, true), ZE_MPEG_GET_OUT_ARGS);
}

HRESULT RecordFormats::IRecordFormatSettingEx_GetTimeShiftSupportFormatEx(LONG input, LONG standard, ZE_MPEG_GET_OUTS) {
  if (!(profile_->formats & kMpeg2)) return E_NOTIMPL;
  if (!HdInput(input)) return E_INVALIDARG;
  Mpeg m = MpegOf(standard, true);
  // Only the sizes differ from the MPEG-2 answer; the HD rates and words stay. They are replaced
  // before GetMpeg runs, so a profile without time-shift sizes gives E_NOTIMPL even if it has HD
  // sizes for recording.
  m.resolutions = profile_->shiftHdSizes;
  return GetMpeg(m, ZE_MPEG_GET_OUT_ARGS);
}

HRESULT RecordFormats::IRecordFormatSettingEx_GetCapturePinSupportFormatEx(LONG input, LONG standard, LONG* resolutions,
                                                                           LONG* word2) {
  if (!(profile_->formats & kAvi)) return E_NOTIMPL;
  if (!HdInput(input)) return E_INVALIDARG;
  // The sizes come from the HD mask, but word2 still follows the standard alone.
  return PutAll({{resolutions, profile_->hdSizes}, {word2, Word2Of(standard)}});
}

HRESULT RecordFormats::IRecordFormatSettingEx_IsMPEG2SupportFormatEx(LONG input, LONG standard, ZE_MPEG_IS_VALUES) {
  if (!(profile_->formats & kMpeg2)) return E_NOTIMPL;
  if (!HdInput(input)) return E_INVALIDARG;
  // With hd set, word3 must be 16384 for either standard, so the 2048 that the plain query accepts
  // for 625 lines is refused here.
  return IsMpeg(MpegOf(standard, true), ZE_MPEG_IS_ARGS);
}

HRESULT RecordFormats::IRecordFormatSettingEx_IsTimeShiftSupportFormatEx(LONG input, LONG standard, ZE_MPEG_IS_VALUES) {
  if (!(profile_->formats & kMpeg2)) return E_NOTIMPL;
  if (!HdInput(input)) return E_INVALIDARG;
  Mpeg m = MpegOf(standard, true);
  // The same replacement as in the time-shift Get query; without it this would judge the
  // resolution by the recording sizes instead of those reported for time shift.
  m.resolutions = profile_->shiftHdSizes;
  return IsMpeg(m, ZE_MPEG_IS_ARGS);
}

HRESULT RecordFormats::IRecordFormatSettingEx_IsCapturePinSupportFormatEx(LONG input, LONG standard, LONG resolution,
                                                                          LONG word2) {
  if (!(profile_->formats & kAvi)) return E_NOTIMPL;
  if (!HdInput(input)) return E_INVALIDARG;
  // Both conditions are joined before the choice of result, so either one failing gives
  // E_INVALIDARG.
  return Within(resolution, profile_->hdSizes) && Within(word2, Word2Of(standard)) ? S_OK : E_INVALIDARG;
}

// --- H.264 ---

HRESULT RecordFormats::GetH264(bool hd, LONG standard, LONG profiles, LONG levels, LONG* modes, LONG* resolutions,
                               LONG* word2, LONG* rateLow, LONG* rateHigh, LONG* word8, LONG* sampleRates,
                               LONG* aacRates, LONG* word9) const {
  const EncoderProfile& p = *profile_;
  if (!p.h264) return E_NOTIMPL;
  // Profiles and levels are inputs here, not outputs. They must lie within the masks, but which of
  // the offered ones are given does not change the answer. With a level mask of 6, the values 2, 4
  // and 6 pass while 0, 1 and 8 are refused.
  if (!Within(profiles, p.h264Profiles) || !Within(levels, p.h264Levels)) return E_INVALIDARG;
  // word8 and word9 are fixed at 2 and 2048 and have no named constant; IsH264 compares with the
  // same two numbers, so they must change together.
  return PutAll({{modes, p.h264Modes}, {resolutions, hd ? p.h264HdSizes : p.h264SdSizes}, {word2, Word2Of(standard)},
                 {rateLow, p.h264RateLow}, {rateHigh, p.h264RateHigh}, {word8, 2}, {sampleRates, kSampleRates},
                 {aacRates, p.aacRates}, {word9, 2048}});
}

HRESULT RecordFormats::IsH264(bool hd, LONG standard, LONG profile, LONG level, LONG mode, LONG resolution,
                              LONG word2, LONG rateMean, LONG ratePeak, LONG word8, LONG sampleRate, LONG aacRate,
                              LONG word9) const {
  const EncoderProfile& p = *profile_;
  if (!p.h264) return E_NOTIMPL;
  // The three rate comparisons form a chain, low <= mean <= peak <= high, which keeps both rates
  // in range. With limits of 1000 and 8000, mean 4000 with peak 6000 passes, and mean 6000 with
  // peak 4000 does not.
  const bool ok = Within(profile, p.h264Profiles) && Within(level, p.h264Levels) && Within(mode, p.h264Modes) &&
                  Within(resolution, hd ? p.h264HdSizes : p.h264SdSizes) && Within(word2, Word2Of(standard)) &&
                  rateMean >= p.h264RateLow && rateMean <= ratePeak && ratePeak <= p.h264RateHigh && word8 == 2 &&
                  Within(sampleRate, kSampleRates) && Within(aacRate, p.aacRates) && word9 == 2048;
  return ok ? S_OK : E_INVALIDARG;
}

// Takes no input number and so answers with the SD sizes without asking HdInput.
HRESULT RecordFormats::IH264FormatSetting_GetH264SupportFormat(ZE_H264_GET_PARAMS) {
  return GetH264(false, ZE_H264_GET_ARGS);
}

HRESULT RecordFormats::IH264FormatSetting_IsH264SupportFormat(ZE_H264_IS_PARAMS) { return IsH264(false, ZE_H264_IS_ARGS); }

// The standard is ignored. The two masks are the ones GetH264 and IsH264 check against, so a
// caller can ask here first and pass values from them on.
HRESULT RecordFormats::IH264FormatSetting_GetH264SupportProfile(LONG, LONG* profiles, LONG* levels, LONG* further) {
  if (!profile_->h264) return E_NOTIMPL;
  return PutAll({{profiles, profile_->h264Profiles}, {levels, profile_->h264Levels}, {further, 1}});
}

HRESULT RecordFormats::IH264FormatSettingEx_GetH264SupportFormatEx(LONG input, ZE_H264_GET_PARAMS) {
  // The input is judged only when the profile has H.264. Without it, GetH264 answers E_NOTIMPL for
  // any input, which would otherwise be hidden behind E_INVALIDARG.
  if (profile_->h264 && !HdInput(input)) return E_INVALIDARG;
  return GetH264(true, ZE_H264_GET_ARGS);
}

HRESULT RecordFormats::IH264FormatSettingEx_IsH264SupportFormatEx(LONG input, ZE_H264_IS_PARAMS) {
  if (profile_->h264 && !HdInput(input)) return E_INVALIDARG;
  return IsH264(true, ZE_H264_IS_ARGS);
}

HRESULT RecordFormats::IH264FormatSettingEx_GetH264SupportParamEx(LONG input, LONG standard, LONG* profiles,
                                                                  LONG* levels, LONG* further) {
  if (profile_->h264 && !HdInput(input)) return E_INVALIDARG;
  // Once the input is accepted the answer equals the SD one, because the profile and level masks
  // are not kept separately for HD.
  return IH264FormatSetting_GetH264SupportProfile(standard, profiles, levels, further);
}

}  // namespace zoutside::engine
