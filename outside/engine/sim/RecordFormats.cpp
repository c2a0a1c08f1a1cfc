// RecordFormats.cpp: the sim's built-in standard-definition hardware profile.
#include "outside/engine/sim/RecordFormats.h"

namespace zoutside::engine {

namespace {
constexpr LONG kFormats = 1 | 2 | 8 | 16 | 32 | 64 | 128 | 256;  // MPEG-1/2, AVI, VCD, SVCD, DVD, WAV, WM
constexpr LONG kSdSizes = 1 << 1 | 1 << 2 | 1 << 3 | 1 << 4 | 1 << 6;
constexpr LONG kHdSizes = 1 << 7 | 1 << 9;
constexpr LONG kAudioRates = 1 << 8 | 1 << 9 | 1 << 10 | 1 << 11;  // 128-224 kbit/s
constexpr LONG kSampleRates = 0x7;

RecordFormats::Mpeg MpegOf(LONG standard, bool hd) {
  const bool lines525 = standard == 1;
  return {hd ? kHdSizes : kSdSizes, 1000, hd ? 25000 : 15000, {2, lines525 ? 8 : 4, lines525 || hd ? 16384 : 2048, 4, 2},
          kAudioRates, kSampleRates, 1, 4};
}

// A value the card offers: a non-empty part of the mask it reports.
bool Within(LONG v, LONG mask) { return v != 0 && (v & ~mask) == 0; }

HRESULT PutAll(std::initializer_list<std::pair<LONG*, LONG>> outs) {
  for (const auto& [out, v] : outs)
    if (!out) return E_POINTER;
  for (const auto& [out, v] : outs) *out = v;
  return S_OK;
}
}  // namespace

bool RecordFormats::HdInput(LONG input) const {
  return (input == 9 && (entry_.capA & (1u << 29))) || (input == 11 && (entry_.capB & 1u));
}

HRESULT RecordFormats::GetMpeg(const Mpeg& m, LONG* resolutions, LONG* rateLow, LONG* rateHigh, LONG* word1,
                               LONG* word2, LONG* word3, LONG* word4, LONG* word5, LONG* audioRates,
                               LONG* sampleRates, LONG* word6, LONG* word7) const {
  return PutAll({{resolutions, m.resolutions}, {rateLow, m.rateLow}, {rateHigh, m.rateHigh}, {word1, m.words[0]},
                 {word2, m.words[1]}, {word3, m.words[2]}, {word4, m.words[3]}, {word5, m.words[4]},
                 {audioRates, m.audioRates}, {sampleRates, m.sampleRates}, {word6, m.word6}, {word7, m.word7}});
}

HRESULT RecordFormats::IsMpeg(const Mpeg& m, LONG resolution, LONG rate, LONG word1, LONG word2, LONG word3,
                              LONG word4, LONG word5, LONG audioRate, LONG sampleRate, LONG word6, LONG word7) const {
  const LONG words[5] = {word1, word2, word3, word4, word5};
  for (int i = 0; i < 5; ++i)
    if (!Within(words[i], m.words[i])) return E_INVALIDARG;
  const bool ok = Within(resolution, m.resolutions) && rate >= m.rateLow && rate <= m.rateHigh &&
                  Within(audioRate, m.audioRates) && Within(sampleRate, m.sampleRates) && Within(word6, m.word6) &&
                  Within(word7, m.word7);
  return ok ? S_OK : E_INVALIDARG;
}

HRESULT RecordFormats::IRecordFormatSetting_GetCardSupportFormat(LONG* formats) { return PutAll({{formats, kFormats}}); }

#define ZE_MPEG_GETS(Name, hd)                                                                     \
  HRESULT RecordFormats::Name(LONG standard, ZE_MPEG_GET_OUTS) {                                   \
    return GetMpeg(MpegOf(standard, hd), ZE_MPEG_GET_OUT_ARGS);                                    \
  }
#define ZE_MPEG_ISES(Name, hd)                                                                     \
  HRESULT RecordFormats::Name(LONG standard, ZE_MPEG_IS_VALUES) {                                  \
    return IsMpeg(MpegOf(standard, hd), ZE_MPEG_IS_ARGS);                                          \
  }
ZE_MPEG_GETS(IRecordFormatSetting_GetMPEG1SupportFormat, false)
ZE_MPEG_GETS(IRecordFormatSetting_GetMPEG2SupportFormat, false)
ZE_MPEG_GETS(IRecordFormatSetting_GetDVDSupportFormat, false)
ZE_MPEG_ISES(IRecordFormatSetting_IsMPEG1SupportFormat, false)
ZE_MPEG_ISES(IRecordFormatSetting_IsMPEG2SupportFormat, false)
ZE_MPEG_ISES(IRecordFormatSetting_IsDVDSupportFormat, false)

HRESULT RecordFormats::IRecordFormatSetting_GetVCDSupportFormat(LONG standard, LONG* word2, LONG* audioRates,
                                                                LONG* sampleRates, LONG* word6, LONG* word7) {
  const Mpeg m = MpegOf(standard, false);
  return PutAll({{word2, m.words[1]}, {audioRates, m.audioRates}, {sampleRates, m.sampleRates}, {word6, m.word6},
                 {word7, m.word7}});
}

HRESULT RecordFormats::IRecordFormatSetting_GetSVCDSupportFormat(LONG standard, LONG* rateLow, LONG* rateHigh,
                                                                 LONG* audioRates, LONG* word6, LONG* word7) {
  const Mpeg m = MpegOf(standard, false);
  return PutAll({{rateLow, 1500}, {rateHigh, 2600}, {audioRates, m.audioRates}, {word6, m.word6}, {word7, m.word7}});
}

HRESULT RecordFormats::IRecordFormatSetting_GetCapturePinSupportFormat(LONG standard, LONG* resolutions, LONG* word2) {
  const Mpeg m = MpegOf(standard, false);
  return PutAll({{resolutions, m.resolutions}, {word2, m.words[1]}});
}

HRESULT RecordFormats::IRecordFormatSetting_IsVCDSupportFormat(LONG standard, LONG word2, LONG audioRate,
                                                               LONG sampleRate, LONG word6, LONG word7) {
  const Mpeg m = MpegOf(standard, false);
  const bool ok = Within(word2, m.words[1]) && Within(audioRate, m.audioRates) && Within(sampleRate, m.sampleRates) &&
                  Within(word6, m.word6) && Within(word7, m.word7);
  return ok ? S_OK : E_INVALIDARG;
}

HRESULT RecordFormats::IRecordFormatSetting_IsSVCDSupportFormat(LONG standard, LONG rate, LONG audioRate, LONG word6,
                                                                LONG word7) {
  const Mpeg m = MpegOf(standard, false);
  const bool ok = rate >= 1500 && rate <= 2600 && Within(audioRate, m.audioRates) && Within(word6, m.word6) &&
                  Within(word7, m.word7);
  return ok ? S_OK : E_INVALIDARG;
}

HRESULT RecordFormats::IRecordFormatSetting_IsCapturePinSupportFormat(LONG standard, LONG resolution, LONG word2) {
  const Mpeg m = MpegOf(standard, false);
  return Within(resolution, m.resolutions) && Within(word2, m.words[1]) ? S_OK : E_INVALIDARG;
}

HRESULT RecordFormats::IRecordFormatSettingEx_GetMPEG2SupportFormatEx(LONG input, LONG standard, ZE_MPEG_GET_OUTS) {
  if (!HdInput(input)) return E_INVALIDARG;
  return GetMpeg(MpegOf(standard, true), ZE_MPEG_GET_OUT_ARGS);
}

HRESULT RecordFormats::IRecordFormatSettingEx_GetTimeShiftSupportFormatEx(LONG input, LONG standard, ZE_MPEG_GET_OUTS) {
  return IRecordFormatSettingEx_GetMPEG2SupportFormatEx(input, standard, ZE_MPEG_GET_OUT_ARGS);
}

HRESULT RecordFormats::IRecordFormatSettingEx_GetCapturePinSupportFormatEx(LONG input, LONG standard, LONG* resolutions,
                                                                           LONG* word2) {
  if (!HdInput(input)) return E_INVALIDARG;
  const Mpeg m = MpegOf(standard, true);
  return PutAll({{resolutions, m.resolutions}, {word2, m.words[1]}});
}

HRESULT RecordFormats::IRecordFormatSettingEx_IsMPEG2SupportFormatEx(LONG input, LONG standard, ZE_MPEG_IS_VALUES) {
  if (!HdInput(input)) return E_INVALIDARG;
  return IsMpeg(MpegOf(standard, true), ZE_MPEG_IS_ARGS);
}

HRESULT RecordFormats::IRecordFormatSettingEx_IsTimeShiftSupportFormatEx(LONG input, LONG standard, ZE_MPEG_IS_VALUES) {
  return IRecordFormatSettingEx_IsMPEG2SupportFormatEx(input, standard, ZE_MPEG_IS_ARGS);
}

HRESULT RecordFormats::IRecordFormatSettingEx_IsCapturePinSupportFormatEx(LONG input, LONG standard, LONG resolution,
                                                                          LONG word2) {
  if (!HdInput(input)) return E_INVALIDARG;
  const Mpeg m = MpegOf(standard, true);
  return Within(resolution, m.resolutions) && Within(word2, m.words[1]) ? S_OK : E_INVALIDARG;
}

}  // namespace zoutside::engine
