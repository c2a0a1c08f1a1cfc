// TunerInterfaces.h: the analog tuner and decoder, its extended form, the audio inputs and the
// HD input, as the analog graph answers them, and the digital graph's choice of system. All values are 32-bit; "out" values are written
// only on success. Tuner inputs count from 0 here (the callers count from 1).
#pragma once

#include "outside/engine/boundary/Guids.h"
#include "outside/engine/boundary/XMacro.h"

// The analog and FM scan's callback: (event 1001/1002/1003, value, audio mode with 1003 on FM
// else 0, context).
typedef void (*AnalogScanProc)(LONG event, LONG value, LONG third, void* context);

#define ZE_IANALOGTVSETTING(M, I)                                                                  \
  M(I, 3, SetDecoderTVFormat, (LONG format), (format))                                             \
  M(I, 4, GetDecoderTVFormat, (LONG * format), (format))                                           \
  M(I, 5, GetDecoderFormatMask, (LONG * mask), (mask))                                             \
  M(I, 6, GetHorizontalLock, (LONG * lock), (lock))                                                \
  M(I, 7, Reserved7, (), ())                                                                       \
  M(I, 8, TuneChannel, (LONG channel), (channel))                                                  \
  M(I, 9, GetChannel, (LONG * channel, LONG* second), (channel, second))                           \
  M(I, 10, GetChannelRange, (LONG * minimum, LONG* maximum), (minimum, maximum))                   \
  M(I, 11, SetCountry, (LONG country), (country))                                                  \
  M(I, 12, GetCountry, (LONG * country), (country))                                                \
  M(I, 13, SetTunerMode, (LONG mode), (mode))                                                      \
  M(I, 14, GetTunerMode, (LONG * mode), (mode))                                                    \
  M(I, 15, GetTunerModeMask, (LONG * mask), (mask))                                                \
  M(I, 16, GetTunerFormatMask, (LONG * mask), (mask))                                              \
  M(I, 17, GetTunerTVFormat, (LONG * format), (format))                                            \
  M(I, 18, SetTunerInputType, (LONG input, LONG type), (input, type))                              \
  M(I, 19, GetTunerInputType, (LONG input, LONG* type), (input, type))                             \
  M(I, 20, GetFrequency, (LONG * khz), (khz))                                                      \
  M(I, 21, TuneFrequency, (LONG khz), (khz))                                                       \
  M(I, 22, GetFrequencyRange, (LONG * minimum, LONG* maximum), (minimum, maximum))                 \
  M(I, 23, SetTunerTVFormat, (LONG format), (format))                                              \
  M(I, 24, GetTunerType, (LONG * type), (type))                                                    \
  M(I, 25, GetSignalPresent, (LONG * present, LONG* second), (present, second))                    \
  M(I, 26, GetInputCount, (LONG engineCode, LONG* count), (engineCode, count))                     \
  M(I, 27, SelectInput, (LONG engineCode, LONG number), (engineCode, number))                      \
  M(I, 28, GetInputInUse, (LONG * engineCode, LONG* number), (engineCode, number))                 \
  M(I, 29, SetTVAudioMode, (LONG mode), (mode))                                                    \
  M(I, 30, GetTVAudioMode, (LONG * mode), (mode))                                                  \
  M(I, 31, GetAvailableTVAudioModes, (LONG * mask), (mask))                                        \
  M(I, 32, GetHardwareTVAudioModes, (LONG * mask), (mask))                                         \
  M(I, 33, Scan, (AnalogScanProc callback, LONG start, void* context), (callback, start, context))
ZE_INTERFACE(IAnalogTVSetting, IUnknown, ZE_IANALOGTVSETTING)

#define ZE_IANALOGTVSETTINGEX(M, I)                                                                \
  M(I, 34, SetFMScanRange, (LONG lowerKhz, LONG upperKhz), (lowerKhz, upperKhz))                   \
  M(I, 35, Reserved35, (), ()) M(I, 36, Reserved36, (), ()) M(I, 37, Reserved37, (), ())           \
  M(I, 38, GetDetectedTVFormat, (LONG * format), (format))
ZE_INTERFACE(IAnalogTVSettingEx, IAnalogTVSetting, ZE_IANALOGTVSETTINGEX)

// Names are 128 UTF-16 units, terminated inside the buffer; indexes count from 1.
#define ZE_IAUDIOINPUTSETTING(M, I)                                                                \
  M(I, 3, GetAudioInputCount, (LONG * count), (count))                                             \
  M(I, 4, GetAudioInputName, (LONG index, char16_t* name), (index, name))
ZE_INTERFACE(IAudioInputSetting, IUnknown, ZE_IAUDIOINPUTSETTING)

// Only an exact S_OK counts.
#define ZE_IHDINPUTSETTING(M, I)                                                                   \
  M(I, 3, GetHDVideoInfo, (LONG * scanType, LONG* second, LONG* width, LONG* height),              \
    (scanType, second, width, height))                                                             \
  M(I, 4, GetPreviewVideoInfo, (LONG * scanType, LONG* second, LONG* width, LONG* height),         \
    (scanType, second, width, height))                                                             \
  M(I, 5, GetHDAudioInfo, (LONG * channels, LONG* rate), (channels, rate))                         \
  M(I, 6, GetPreviewAudioInfo, (LONG * channels, LONG* rate), (channels, rate))                    \
  M(I, 7, Reconnect, (), ())
ZE_INTERFACE(IHDInputSetting, IUnknown, ZE_IHDINPUTSETTING)

// Digital systems by bit: 16 DVB-T, 32 DVB-S, 64 DVB-C, 128 ATSC, 1 << 24 DMB-TH; set takes one.
#define ZE_IDTVSYSTEMSETTING(M, I)                                                                 \
  M(I, 3, GetSupportedSystems, (LONG * systems), (systems))                                        \
  M(I, 4, GetCurrentSystem, (LONG * system), (system))                                             \
  M(I, 5, SetSystem, (LONG system), (system))
ZE_INTERFACE(IDtvSystemSetting, IUnknown, ZE_IDTVSYSTEMSETTING)
