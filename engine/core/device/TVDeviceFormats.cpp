// TVDeviceFormats.cpp: the base answers of the encoder queries and lists: 0, with every
// argument untouched, for the card classes that have no encoder of that kind.
#include "engine/core/device/TVDevice.h"

namespace ZANTITV::DEVICE {

// The base reads none of the arguments; the layouts keep their names for the overriders.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

BOOL TVDevice::GetCardSupportFormat(LONG* formats) { return 0; }
// The ZE_ macros stand for shared parameter lists. MPEG-1, MPEG-2, DVD and time shift use the same
// one, so a change to it alters all those signatures and every override must follow.
BOOL TVDevice::GetMPEG1SupportFormat(LONG standard, ZE_MPEG_GET_OUTS) { return 0; }
BOOL TVDevice::GetMPEG2SupportFormat(LONG standard, ZE_MPEG_GET_OUTS) { return 0; }
// Spelled out instead of using the MPEG list, because the VCD query has its own set of outputs.
BOOL TVDevice::GetVCDSupportFormat(LONG standard, LONG* word2, LONG* audioRates, LONG* sampleRates, LONG* word6,
                                   LONG* word7) {
  return 0;
}
// Reports the rate as a low and a high bound; IsSVCDSupportFormat takes one rate to be judged.
BOOL TVDevice::GetSVCDSupportFormat(LONG standard, LONG* rateLow, LONG* rateHigh, LONG* audioRates, LONG* word6,
                                    LONG* word7) {
  return 0;
}
BOOL TVDevice::GetDVDSupportFormat(LONG standard, ZE_MPEG_GET_OUTS) { return 0; }
// The capture pin has its own pair of lists, one of outputs and one of values.
BOOL TVDevice::GetCapturePinSupportFormat(LONG standard, ZE_PIN_GET_OUTS) { return 0; }
// In the Is queries, 0 means the combination is not supported, which is the right answer for a
// card without the encoder.
BOOL TVDevice::IsMPEG1SupportFormat(LONG standard, ZE_MPEG_IS_VALUES) { return 0; }
BOOL TVDevice::IsMPEG2SupportFormat(LONG standard, ZE_MPEG_IS_VALUES) { return 0; }
BOOL TVDevice::IsVCDSupportFormat(LONG standard, LONG word2, LONG audioRate, LONG sampleRate, LONG word6,
                                  LONG word7) {
  return 0;
}
BOOL TVDevice::IsSVCDSupportFormat(LONG standard, LONG rate, LONG audioRate, LONG word6, LONG word7) { return 0; }
BOOL TVDevice::IsDVDSupportFormat(LONG standard, ZE_MPEG_IS_VALUES) { return 0; }
BOOL TVDevice::IsCapturePinSupportFormat(LONG standard, ZE_PIN_IS_VALUES) { return 0; }
// The outputs stay unwritten, so a caller must look at the result before reading profiles or
// levels.
BOOL TVDevice::GetH264SupportProfile(int side, LONG standard, LONG* profiles, LONG* levels, LONG* further) {
  return 0;
}
BOOL TVDevice::GetH264SupportFormat(int side, ZE_H264_GET_PARAMS) { return 0; }
BOOL TVDevice::IsH264SupportFormat(int side, ZE_H264_IS_PARAMS) { return 0; }
// The Ex forms add the input ahead of the standard; for H.264 it follows the side. Overrides must
// keep that order, since neighbouring LONG arguments can be swapped without a compile error.
BOOL TVDevice::GetH264SupportFormatEx(int side, LONG input, ZE_H264_GET_PARAMS) { return 0; }
BOOL TVDevice::IsH264SupportFormatEx(int side, LONG input, ZE_H264_IS_PARAMS) { return 0; }
BOOL TVDevice::GetH264SupportParamEx(int side, LONG input, LONG standard, LONG* profiles, LONG* levels,
                                     LONG* further) {
  return 0;
}
BOOL TVDevice::IsCapturePinSupportFormatEx(LONG input, LONG standard, ZE_PIN_IS_VALUES) { return 0; }
BOOL TVDevice::GetCapturePinSupportFormatEx(LONG input, LONG standard, ZE_PIN_GET_OUTS) { return 0; }
BOOL TVDevice::IsMPEG2SupportFormatEx(LONG input, LONG standard, ZE_MPEG_IS_VALUES) { return 0; }
BOOL TVDevice::GetMPEG2SupportFormatEx(LONG input, LONG standard, ZE_MPEG_GET_OUTS) { return 0; }
// Time shift is asked per input only; there is no form without one here.
BOOL TVDevice::IsTimeShiftSupportFormatEx(LONG input, LONG standard, ZE_MPEG_IS_VALUES) { return 0; }
BOOL TVDevice::GetTimeShiftSupportFormatEx(LONG input, LONG standard, ZE_MPEG_GET_OUTS) { return 0; }
// The list is neither filled nor cleared, so one that is reused keeps its earlier names.
BOOL TVDevice::GetAviSupportVideoCodec(CStringList* names) { return 0; }
BOOL TVDevice::GetAviSupportAudioCodec(CStringList* names) { return 0; }
// Same rule for the vector: old entries survive a 0.
BOOL TVDevice::GetAviAudioCodecAttribute(LPCWSTR codec, std::vector<WAVEFORMATEX>* formats) { return 0; }
// Needs no standard or input, and likewise leaves the vector as it was.
BOOL TVDevice::GetWMFSystemProfile(std::vector<ZANTITV::PROGRAM::WmfProfileInfo>* profiles) { return 0; }

#pragma GCC diagnostic pop

}  // namespace ZANTITV::DEVICE
