// RecordFormats.h: the sim's recording capabilities of an entry, as a capture graph answers
// them: the card's format mask and the Get and Is queries of the MPEG family, VCD, SVCD, DVD,
// the capture pin and H.264, with their per-HD-input Ex forms. The figures come from the
// entry's encoder profile (EncoderProfile.h); the digital graph answers with the digital
// side's profile. An Is query succeeds when each mask value is a non-empty subset of what Get
// reports and each rate lies in its range. Any thread; constant after binding.
#pragma once

#include "outside/engine/air/Air.h"
#include "outside/engine/boundary/EncoderInterfaces.h"
#include "outside/engine/sim/EncoderProfile.h"

namespace zoutside::engine {

class RecordFormats {
 public:
  // The entry's analog-side profile, or the digital side's.
  void BindFormats(const AirEntry& entry, bool digital = false);
  const EncoderProfile& Profile() const { return *profile_; }

  HRESULT IRecordFormatSetting_GetCardSupportFormat(LONG* formats);
  HRESULT IRecordFormatSetting_GetMPEG1SupportFormat(LONG standard, ZE_MPEG_GET_OUTS);
  HRESULT IRecordFormatSetting_GetMPEG2SupportFormat(LONG standard, ZE_MPEG_GET_OUTS);
  HRESULT IRecordFormatSetting_GetVCDSupportFormat(LONG standard, LONG* word2, LONG* audioRates, LONG* sampleRates,
                                                   LONG* word6, LONG* word7);
  HRESULT IRecordFormatSetting_GetSVCDSupportFormat(LONG standard, LONG* rateLow, LONG* rateHigh, LONG* audioRates,
                                                    LONG* word6, LONG* word7);
  HRESULT IRecordFormatSetting_GetDVDSupportFormat(LONG standard, ZE_MPEG_GET_OUTS);
  HRESULT IRecordFormatSetting_GetCapturePinSupportFormat(LONG standard, ZE_PIN_GET_OUTS);
  HRESULT IRecordFormatSetting_IsMPEG1SupportFormat(LONG standard, ZE_MPEG_IS_VALUES);
  HRESULT IRecordFormatSetting_IsMPEG2SupportFormat(LONG standard, ZE_MPEG_IS_VALUES);
  HRESULT IRecordFormatSetting_IsVCDSupportFormat(LONG standard, LONG word2, LONG audioRate, LONG sampleRate,
                                                  LONG word6, LONG word7);
  HRESULT IRecordFormatSetting_IsSVCDSupportFormat(LONG standard, LONG rate, LONG audioRate, LONG word6, LONG word7);
  HRESULT IRecordFormatSetting_IsDVDSupportFormat(LONG standard, ZE_MPEG_IS_VALUES);
  HRESULT IRecordFormatSetting_IsCapturePinSupportFormat(LONG standard, ZE_PIN_IS_VALUES);
  // The Ex forms: E_INVALIDARG unless the input is the entry's component (9) or HDMI (11).
  HRESULT IRecordFormatSettingEx_GetMPEG2SupportFormatEx(LONG input, LONG standard, ZE_MPEG_GET_OUTS);
  HRESULT IRecordFormatSettingEx_GetCapturePinSupportFormatEx(LONG input, LONG standard, ZE_PIN_GET_OUTS);
  HRESULT IRecordFormatSettingEx_GetTimeShiftSupportFormatEx(LONG input, LONG standard, ZE_MPEG_GET_OUTS);
  HRESULT IRecordFormatSettingEx_IsMPEG2SupportFormatEx(LONG input, LONG standard, ZE_MPEG_IS_VALUES);
  HRESULT IRecordFormatSettingEx_IsCapturePinSupportFormatEx(LONG input, LONG standard, ZE_PIN_IS_VALUES);
  HRESULT IRecordFormatSettingEx_IsTimeShiftSupportFormatEx(LONG input, LONG standard, ZE_MPEG_IS_VALUES);
  // H.264: E_INVALIDARG for a profile or level the encoder lacks; E_NOTIMPL without H.264.
  HRESULT IH264FormatSetting_GetH264SupportFormat(ZE_H264_GET_PARAMS);
  HRESULT IH264FormatSetting_IsH264SupportFormat(ZE_H264_IS_PARAMS);
  HRESULT IH264FormatSetting_GetH264SupportProfile(LONG standard, LONG* profiles, LONG* levels, LONG* further);
  HRESULT IH264FormatSettingEx_GetH264SupportFormatEx(LONG input, ZE_H264_GET_PARAMS);
  HRESULT IH264FormatSettingEx_IsH264SupportFormatEx(LONG input, ZE_H264_IS_PARAMS);
  HRESULT IH264FormatSettingEx_GetH264SupportParamEx(LONG input, LONG standard, LONG* profiles, LONG* levels,
                                                     LONG* further);

  // The MPEG layout's values for one standard and source.
  struct Mpeg {
    LONG resolutions, rateLow, rateHigh, words[5], audioRates, sampleRates, word6, word7;
  };

 private:
  Mpeg MpegOf(LONG standard, bool hd) const;
  HRESULT GetMpeg(const Mpeg& m, ZE_MPEG_GET_OUTS) const;
  HRESULT IsMpeg(const Mpeg& m, ZE_MPEG_IS_VALUES) const;
  HRESULT GetH264(bool hd, ZE_H264_GET_PARAMS) const;
  HRESULT IsH264(bool hd, ZE_H264_IS_PARAMS) const;
  bool HdInput(LONG input) const;

  AirEntry entry_;
  const EncoderProfile* profile_ = &EncoderProfileNamed("none");
};

}  // namespace zoutside::engine
