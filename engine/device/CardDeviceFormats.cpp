// CardDeviceFormats.cpp: the recording-format queries of the tuner device classes: the card's
// format mask and the Get and Is queries of its encoder, passed to the engine unchanged on the
// graph the class's rules choose. Nothing is logged; the control layer logs the entry.
#include "engine/device/CardDevice.h"

#include <type_traits>

#include "engine/core/device/EngineLookup.h"

namespace ZANTITV::DEVICE {

namespace {

// The one graph a query goes to; empty when the class or the device has none.
struct Graph {
  IAnalogGraph* analog = nullptr;
  IDigitalGraph* digital = nullptr;

  template <typename I>
  CComPtr<I> Ask() const {
    if (analog) return Lookup<I>(*analog);
    if (digital) return Lookup<I>(*digital);
    return {};
  }
};

Graph Choose(const CardDevice& d, EncoderGraph rule) {
  switch (rule) {
    case EncoderGraph::kNone: break;
    case EncoderGraph::kAnalog: return {d.GetAnalogGraph(), nullptr};
    case EncoderGraph::kAnalogIfCapable:
      if (d.IsAnalogCapable()) return {d.GetAnalogGraph(), nullptr};
      break;
    case EncoderGraph::kAnalogIfCapableElseDigital:
      // An analog-capable card asks its analog graph only; a refusal there does not fall back.
      if (d.IsAnalogCapable() && d.GetAnalogGraph()) return {d.GetAnalogGraph(), nullptr};
      return {nullptr, d.GetDigitalGraph()};
  }
  return {};
}

// side nonzero: the analog capture side; 0: the digital side.
Graph ChooseH264(const CardDevice& d, int side) {
  const H264Sides sides = FeatureTraitsOf(d.Traits()).h264;
  if (side) return sides == H264Sides::kDigitalOnly ? Graph{} : Graph{d.GetAnalogGraph(), nullptr};
  return sides == H264Sides::kAnalogOnly ? Graph{} : Graph{nullptr, d.GetDigitalGraph()};
}

// Looks I up for the one call and releases it after; the H.264 family counts only S_OK.
template <typename I, typename Call>
BOOL Pass(const Graph& graph, Call call) {
  CComPtr<I> p = graph.Ask<I>();
  if (!p) return 0;
  const HRESULT hr = call(p.p);
  constexpr bool kExact = std::is_base_of_v<IH264FormatSetting, I>;
  return (kExact ? hr == S_OK : SUCCEEDED(hr)) ? 1 : 0;
}

}  // namespace

// --- the card's format mask and the standard-definition formats ---

BOOL CardDevice::GetCardSupportFormat(LONG* formats) {
  return Pass<IRecordFormatSetting>(Choose(*this, FeatureTraitsOf(m_Traits).cardMask),
                                    [&](IRecordFormatSetting* r) { return r->GetCardSupportFormat(formats); });
}

#define ZANTI_SD_QUERY(Name, Params, Args)                                                                  \
  BOOL CardDevice::Name Params {                                                                            \
    return Pass<IRecordFormatSetting>(Choose(*this, FeatureTraitsOf(m_Traits).sdFormats),                   \
                                      [&](IRecordFormatSetting* r) { return r->Name Args; });               \
  }
ZANTI_SD_QUERY(GetMPEG1SupportFormat, (LONG standard, ZE_MPEG_GET_OUTS), (standard, ZE_MPEG_GET_OUT_ARGS))
ZANTI_SD_QUERY(GetMPEG2SupportFormat, (LONG standard, ZE_MPEG_GET_OUTS), (standard, ZE_MPEG_GET_OUT_ARGS))
ZANTI_SD_QUERY(GetVCDSupportFormat,
               (LONG standard, LONG* word2, LONG* audioRates, LONG* sampleRates, LONG* word6, LONG* word7),
               (standard, word2, audioRates, sampleRates, word6, word7))
ZANTI_SD_QUERY(GetSVCDSupportFormat,
               (LONG standard, LONG* rateLow, LONG* rateHigh, LONG* audioRates, LONG* word6, LONG* word7),
               (standard, rateLow, rateHigh, audioRates, word6, word7))
ZANTI_SD_QUERY(GetDVDSupportFormat, (LONG standard, ZE_MPEG_GET_OUTS), (standard, ZE_MPEG_GET_OUT_ARGS))
ZANTI_SD_QUERY(GetCapturePinSupportFormat, (LONG standard, ZE_PIN_GET_OUTS), (standard, resolutions, word2))
ZANTI_SD_QUERY(IsMPEG1SupportFormat, (LONG standard, ZE_MPEG_IS_VALUES), (standard, ZE_MPEG_IS_ARGS))
ZANTI_SD_QUERY(IsMPEG2SupportFormat, (LONG standard, ZE_MPEG_IS_VALUES), (standard, ZE_MPEG_IS_ARGS))
ZANTI_SD_QUERY(IsVCDSupportFormat,
               (LONG standard, LONG word2, LONG audioRate, LONG sampleRate, LONG word6, LONG word7),
               (standard, word2, audioRate, sampleRate, word6, word7))
ZANTI_SD_QUERY(IsSVCDSupportFormat, (LONG standard, LONG rate, LONG audioRate, LONG word6, LONG word7),
               (standard, rate, audioRate, word6, word7))
ZANTI_SD_QUERY(IsDVDSupportFormat, (LONG standard, ZE_MPEG_IS_VALUES), (standard, ZE_MPEG_IS_ARGS))
ZANTI_SD_QUERY(IsCapturePinSupportFormat, (LONG standard, ZE_PIN_IS_VALUES), (standard, resolution, word2))
#undef ZANTI_SD_QUERY

// --- the HD-input forms: MPEG-2 and time shift follow the standard-definition rule, the
// capture pin asks the analog graph of every class that has one ---

#define ZANTI_EX_QUERY(Name, rule, Params, Args)                                                            \
  BOOL CardDevice::Name Params {                                                                            \
    return Pass<IRecordFormatSettingEx>(Choose(*this, FeatureTraitsOf(m_Traits).rule),                      \
                                        [&](IRecordFormatSettingEx* r) { return r->Name Args; });           \
  }
ZANTI_EX_QUERY(IsCapturePinSupportFormatEx, exCapturePin, (LONG input, LONG standard, ZE_PIN_IS_VALUES),
               (input, standard, resolution, word2))
ZANTI_EX_QUERY(GetCapturePinSupportFormatEx, exCapturePin, (LONG input, LONG standard, ZE_PIN_GET_OUTS),
               (input, standard, resolutions, word2))
ZANTI_EX_QUERY(IsMPEG2SupportFormatEx, sdFormats, (LONG input, LONG standard, ZE_MPEG_IS_VALUES),
               (input, standard, ZE_MPEG_IS_ARGS))
ZANTI_EX_QUERY(GetMPEG2SupportFormatEx, sdFormats, (LONG input, LONG standard, ZE_MPEG_GET_OUTS),
               (input, standard, ZE_MPEG_GET_OUT_ARGS))
ZANTI_EX_QUERY(IsTimeShiftSupportFormatEx, sdFormats, (LONG input, LONG standard, ZE_MPEG_IS_VALUES),
               (input, standard, ZE_MPEG_IS_ARGS))
ZANTI_EX_QUERY(GetTimeShiftSupportFormatEx, sdFormats, (LONG input, LONG standard, ZE_MPEG_GET_OUTS),
               (input, standard, ZE_MPEG_GET_OUT_ARGS))
#undef ZANTI_EX_QUERY

// --- H.264: the side picks the encoder and is not passed on ---

BOOL CardDevice::GetH264SupportProfile(int side, LONG standard, LONG* profiles, LONG* levels, LONG* further) {
  return Pass<IH264FormatSetting>(ChooseH264(*this, side), [&](IH264FormatSetting* h) {
    return h->GetH264SupportProfile(standard, profiles, levels, further);
  });
}

BOOL CardDevice::GetH264SupportFormat(int side, ZE_H264_GET_PARAMS) {
  return Pass<IH264FormatSetting>(ChooseH264(*this, side),
                                  [&](IH264FormatSetting* h) { return h->GetH264SupportFormat(ZE_H264_GET_ARGS); });
}

BOOL CardDevice::IsH264SupportFormat(int side, ZE_H264_IS_PARAMS) {
  return Pass<IH264FormatSetting>(ChooseH264(*this, side),
                                  [&](IH264FormatSetting* h) { return h->IsH264SupportFormat(ZE_H264_IS_ARGS); });
}

BOOL CardDevice::GetH264SupportFormatEx(int side, LONG input, ZE_H264_GET_PARAMS) {
  return Pass<IH264FormatSettingEx>(ChooseH264(*this, side), [&](IH264FormatSettingEx* h) {
    return h->GetH264SupportFormatEx(input, ZE_H264_GET_ARGS);
  });
}

BOOL CardDevice::IsH264SupportFormatEx(int side, LONG input, ZE_H264_IS_PARAMS) {
  return Pass<IH264FormatSettingEx>(ChooseH264(*this, side), [&](IH264FormatSettingEx* h) {
    return h->IsH264SupportFormatEx(input, ZE_H264_IS_ARGS);
  });
}

BOOL CardDevice::GetH264SupportParamEx(int side, LONG input, LONG standard, LONG* profiles, LONG* levels,
                                       LONG* further) {
  return Pass<IH264FormatSettingEx>(ChooseH264(*this, side), [&](IH264FormatSettingEx* h) {
    return h->GetH264SupportParamEx(input, standard, profiles, levels, further);
  });
}

}  // namespace ZANTITV::DEVICE
