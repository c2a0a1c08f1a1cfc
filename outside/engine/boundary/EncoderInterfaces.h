// EncoderInterfaces.h: the card's recording capabilities as a graph answers them: the format
// mask and the Get and Is queries per format (MPEG, VCD, SVCD, DVD, capture pin, H.264, with
// their per-input Ex forms), AVI codecs and Windows Media profiles. Get queries write the card's
// choices after the video standard (1 = 525 lines); Is queries take one choice per value and
// answer S_OK when the card can record it. Arrays handed out are task memory the caller frees.
#pragma once

#include "outside/engine/boundary/Guids.h"
#include "outside/engine/boundary/XMacro.h"

// The MPEG Get layout after the standard: resolutions, lowest and highest video rate (kbit/s),
// capability words 1-5, audio-rate mask, sample-rate mask, capability words 6 and 7.
#define ZE_MPEG_GET_OUTS                                                                           \
  LONG *resolutions, LONG *rateLow, LONG *rateHigh, LONG *word1, LONG *word2, LONG *word3, LONG *word4, \
      LONG *word5, LONG *audioRates, LONG *sampleRates, LONG *word6, LONG *word7
#define ZE_MPEG_GET_OUT_ARGS \
  resolutions, rateLow, rateHigh, word1, word2, word3, word4, word5, audioRates, sampleRates, word6, word7
// The MPEG Is layout after the standard: one value where Get has the rate range.
#define ZE_MPEG_IS_VALUES                                                                          \
  LONG resolution, LONG rate, LONG word1, LONG word2, LONG word3, LONG word4, LONG word5, LONG audioRate, \
      LONG sampleRate, LONG word6, LONG word7
#define ZE_MPEG_IS_ARGS resolution, rate, word1, word2, word3, word4, word5, audioRate, sampleRate, word6, word7
#define ZE_PIN_GET_OUTS LONG *resolutions, LONG *word2
#define ZE_PIN_IS_VALUES LONG resolution, LONG word2

#define ZE_IRECORDFORMATSETTING(M, I)                                                              \
  M(I, 3, GetCardSupportFormat, (LONG * formats), (formats))                                       \
  M(I, 4, GetMPEG1SupportFormat, (LONG standard, ZE_MPEG_GET_OUTS), (standard, ZE_MPEG_GET_OUT_ARGS)) \
  M(I, 5, GetMPEG2SupportFormat, (LONG standard, ZE_MPEG_GET_OUTS), (standard, ZE_MPEG_GET_OUT_ARGS)) \
  M(I, 6, GetVCDSupportFormat,                                                                     \
    (LONG standard, LONG* word2, LONG* audioRates, LONG* sampleRates, LONG* word6, LONG* word7),   \
    (standard, word2, audioRates, sampleRates, word6, word7))                                      \
  M(I, 7, GetSVCDSupportFormat,                                                                    \
    (LONG standard, LONG* rateLow, LONG* rateHigh, LONG* audioRates, LONG* word6, LONG* word7),    \
    (standard, rateLow, rateHigh, audioRates, word6, word7))                                       \
  M(I, 8, GetDVDSupportFormat, (LONG standard, ZE_MPEG_GET_OUTS), (standard, ZE_MPEG_GET_OUT_ARGS)) \
  M(I, 9, GetCapturePinSupportFormat, (LONG standard, ZE_PIN_GET_OUTS), (standard, resolutions, word2)) \
  M(I, 10, IsMPEG1SupportFormat, (LONG standard, ZE_MPEG_IS_VALUES), (standard, ZE_MPEG_IS_ARGS))  \
  M(I, 11, IsMPEG2SupportFormat, (LONG standard, ZE_MPEG_IS_VALUES), (standard, ZE_MPEG_IS_ARGS))  \
  M(I, 12, IsVCDSupportFormat,                                                                     \
    (LONG standard, LONG word2, LONG audioRate, LONG sampleRate, LONG word6, LONG word7),          \
    (standard, word2, audioRate, sampleRate, word6, word7))                                        \
  M(I, 13, IsSVCDSupportFormat, (LONG standard, LONG rate, LONG audioRate, LONG word6, LONG word7), \
    (standard, rate, audioRate, word6, word7))                                                     \
  M(I, 14, IsDVDSupportFormat, (LONG standard, ZE_MPEG_IS_VALUES), (standard, ZE_MPEG_IS_ARGS))    \
  M(I, 15, IsCapturePinSupportFormat, (LONG standard, ZE_PIN_IS_VALUES), (standard, resolution, word2))
ZE_INTERFACE(IRecordFormatSetting, IUnknown, ZE_IRECORDFORMATSETTING)

// The Ex queries take the engine code of an HD input first (9 component, 11 HDMI).
#define ZE_IRECORDFORMATSETTINGEX(M, I)                                                            \
  M(I, 16, Reserved16, (), ()) M(I, 17, Reserved17, (), ())                                        \
  M(I, 18, GetMPEG2SupportFormatEx, (LONG input, LONG standard, ZE_MPEG_GET_OUTS),                 \
    (input, standard, ZE_MPEG_GET_OUT_ARGS))                                                       \
  M(I, 19, Reserved19, (), ()) M(I, 20, Reserved20, (), ()) M(I, 21, Reserved21, (), ())           \
  M(I, 22, GetCapturePinSupportFormatEx, (LONG input, LONG standard, ZE_PIN_GET_OUTS),             \
    (input, standard, resolutions, word2))                                                         \
  M(I, 23, GetTimeShiftSupportFormatEx, (LONG input, LONG standard, ZE_MPEG_GET_OUTS),             \
    (input, standard, ZE_MPEG_GET_OUT_ARGS))                                                       \
  M(I, 24, Reserved24, (), ())                                                                     \
  M(I, 25, IsMPEG2SupportFormatEx, (LONG input, LONG standard, ZE_MPEG_IS_VALUES),                 \
    (input, standard, ZE_MPEG_IS_ARGS))                                                            \
  M(I, 26, Reserved26, (), ()) M(I, 27, Reserved27, (), ()) M(I, 28, Reserved28, (), ())           \
  M(I, 29, IsCapturePinSupportFormatEx, (LONG input, LONG standard, ZE_PIN_IS_VALUES),             \
    (input, standard, resolution, word2))                                                          \
  M(I, 30, IsTimeShiftSupportFormatEx, (LONG input, LONG standard, ZE_MPEG_IS_VALUES),             \
    (input, standard, ZE_MPEG_IS_ARGS))
ZE_INTERFACE(IRecordFormatSettingEx, IRecordFormatSetting, ZE_IRECORDFORMATSETTINGEX)

// H.264 after the standard: profile and level masks (inputs of both), then modes, resolutions,
// capability word 2, video rates (Get: lowest and highest; Is: mean and peak), capability word
// 8, sample rates, AAC rates, capability word 9. Only an exact S_OK counts.
#define ZE_H264_GET_PARAMS                                                                         \
  LONG standard, LONG profiles, LONG levels, LONG *modes, LONG *resolutions, LONG *word2, LONG *rateLow, \
      LONG *rateHigh, LONG *word8, LONG *sampleRates, LONG *aacRates, LONG *word9
#define ZE_H264_IS_PARAMS                                                                          \
  LONG standard, LONG profile, LONG level, LONG mode, LONG resolution, LONG word2, LONG rateMean,  \
      LONG ratePeak, LONG word8, LONG sampleRate, LONG aacRate, LONG word9
#define ZE_H264_GET_ARGS \
  standard, profiles, levels, modes, resolutions, word2, rateLow, rateHigh, word8, sampleRates, aacRates, word9
#define ZE_H264_IS_ARGS \
  standard, profile, level, mode, resolution, word2, rateMean, ratePeak, word8, sampleRate, aacRate, word9

#define ZE_IH264FORMATSETTING(M, I)                                                                \
  M(I, 3, GetH264SupportFormat, (ZE_H264_GET_PARAMS), (ZE_H264_GET_ARGS))                          \
  M(I, 4, IsH264SupportFormat, (ZE_H264_IS_PARAMS), (ZE_H264_IS_ARGS))                             \
  M(I, 5, GetH264SupportProfile, (LONG standard, LONG* profiles, LONG* levels, LONG* further),     \
    (standard, profiles, levels, further))
ZE_INTERFACE(IH264FormatSetting, IUnknown, ZE_IH264FORMATSETTING)

#define ZE_IH264FORMATSETTINGEX(M, I)                                                              \
  M(I, 6, GetH264SupportFormatEx, (LONG input, ZE_H264_GET_PARAMS), (input, ZE_H264_GET_ARGS))     \
  M(I, 7, IsH264SupportFormatEx, (LONG input, ZE_H264_IS_PARAMS), (input, ZE_H264_IS_ARGS))        \
  M(I, 8, GetH264SupportParamEx, (LONG input, LONG standard, LONG* profiles, LONG* levels, LONG* further), \
    (input, standard, profiles, levels, further))
ZE_INTERFACE(IH264FormatSettingEx, IH264FormatSetting, ZE_IH264FORMATSETTINGEX)

// Names are 256-byte UTF-16 entries (127 characters and a terminator); audio formats are packed
// 18-byte WAVEFORMATEX records; the audio-name query always gets 5 first.
#define ZE_IAVICODECSETTING(M, I)                                                                  \
  M(I, 3, GetVideoCodecNames, (LONG * count, char16_t** names), (count, names))                    \
  M(I, 4, Reserved4, (), ()) M(I, 5, Reserved5, (), ()) M(I, 6, Reserved6, (), ())                 \
  M(I, 7, Reserved7, (), ())                                                                       \
  M(I, 8, GetAudioCodecNames, (LONG five, LONG* count, char16_t** names), (five, count, names))   \
  M(I, 9, Reserved9, (), ())                                                                       \
  M(I, 10, GetAudioFormats, (const char16_t* codec, LONG* count, BYTE** formats), (codec, count, formats))
ZE_INTERFACE(IAviCodecSetting, IUnknown, ZE_IAVICODECSETTING)

// Profiles are 1588-byte WmfProfileInfo records (EncoderRecords.h).
#define ZE_IWMFPROFILESETTING(M, I) \
  M(I, 3, GetSystemProfiles, (LONG * count, BYTE** profiles), (count, profiles))
ZE_INTERFACE(IWmfProfileSetting, IUnknown, ZE_IWMFPROFILESETTING)
