// AnalogTuner.h: the sim's analog tuner and decoder behind an analog graph: formats within the
// entry's masks, channels and frequencies of the entry's reception (a channel tunes to its
// carrier; a signal is present within 1 MHz of one), tuner modes (1 TV, 2 FM), tuner input
// types, external inputs by engine code with the entry's counts, and TV audio modes (-1 steps
// to the next available one). The graph binds it to its entry at build. Any thread; guarded.
#pragma once

#include <memory>

#include "outside/engine/air/Air.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "outside/engine/media/MediaBackend.h"
#include "outside/engine/sim/GuardedFields.h"

namespace zoutside::engine {

class AnalogTuner : private GuardedFields {
 public:
  static constexpr LONG kModeTV = 1;
  static constexpr LONG kModeFM = 2;
  static constexpr LONG kAudioModes = 0x7;  // mono, stereo, second language

  // The entry and the reception it tunes; before this every call answers E_UNEXPECTED.
  void Bind(std::shared_ptr<const Air> air, int entry);

  HRESULT IAnalogTVSetting_SetDecoderTVFormat(LONG format);
  HRESULT IAnalogTVSetting_GetDecoderTVFormat(LONG* format);
  HRESULT IAnalogTVSetting_GetDecoderFormatMask(LONG* mask);
  HRESULT IAnalogTVSetting_GetHorizontalLock(LONG* lock);
  HRESULT IAnalogTVSetting_TuneChannel(LONG channel);
  HRESULT IAnalogTVSetting_GetChannel(LONG* channel, LONG* second);
  HRESULT IAnalogTVSetting_GetChannelRange(LONG* minimum, LONG* maximum);
  HRESULT IAnalogTVSetting_SetCountry(LONG country);
  HRESULT IAnalogTVSetting_GetCountry(LONG* country);
  HRESULT IAnalogTVSetting_SetTunerMode(LONG mode);
  HRESULT IAnalogTVSetting_GetTunerMode(LONG* mode);
  HRESULT IAnalogTVSetting_GetTunerModeMask(LONG* mask);
  HRESULT IAnalogTVSetting_GetTunerFormatMask(LONG* mask);
  HRESULT IAnalogTVSetting_GetTunerTVFormat(LONG* format);
  HRESULT IAnalogTVSetting_SetTunerInputType(LONG input, LONG type);
  HRESULT IAnalogTVSetting_GetTunerInputType(LONG input, LONG* type);
  HRESULT IAnalogTVSetting_GetFrequency(LONG* khz);
  HRESULT IAnalogTVSetting_TuneFrequency(LONG khz);
  HRESULT IAnalogTVSetting_GetFrequencyRange(LONG* minimum, LONG* maximum);
  HRESULT IAnalogTVSetting_SetTunerTVFormat(LONG format);
  HRESULT IAnalogTVSetting_GetTunerType(LONG* type);
  HRESULT IAnalogTVSetting_GetSignalPresent(LONG* present, LONG* second);
  HRESULT IAnalogTVSetting_GetInputCount(LONG engineCode, LONG* count);
  HRESULT IAnalogTVSetting_SelectInput(LONG engineCode, LONG number);
  HRESULT IAnalogTVSetting_GetInputInUse(LONG* engineCode, LONG* number);
  HRESULT IAnalogTVSetting_SetTVAudioMode(LONG mode);
  HRESULT IAnalogTVSetting_GetTVAudioMode(LONG* mode);
  HRESULT IAnalogTVSetting_GetAvailableTVAudioModes(LONG* mask);
  HRESULT IAnalogTVSetting_GetHardwareTVAudioModes(LONG* mask);
  HRESULT IAnalogTVSettingEx_GetDetectedTVFormat(LONG* format);

  // What the tuned frequency shows: its carrier's look (within 1 MHz), else no signal.
  ChannelLook TunedLook() const;

 private:
  // The carriers of the current mode's band, or null; caller holds mutex_.
  const std::vector<AirCarrier>* Band() const;
  // The entry, or null when unbound; caller holds mutex_.
  const AirEntry* Entry() const;

  std::shared_ptr<const Air> air_;  // guarded by mutex_
  const AirEntry* entry_ = nullptr;  // guarded by mutex_
  const AirCard* card_ = nullptr;    // guarded by mutex_
  LONG decoderFormat_ = 0;           // guarded by mutex_
  LONG tunerFormat_ = 0;             // guarded by mutex_
  LONG country_ = 0;                 // guarded by mutex_
  LONG mode_ = kModeTV;              // guarded by mutex_
  LONG channel_ = 0;                 // guarded by mutex_
  LONG khz_ = 0;                     // guarded by mutex_
  LONG inputTypes_[4] = {1, 1, 1, 1};  // guarded by mutex_: 1 air, 0 cable
  LONG inputCode_ = 0;               // guarded by mutex_: 0 the tuner
  LONG inputNumber_ = 0;             // guarded by mutex_
  LONG audioMode_ = 1;               // guarded by mutex_
};

}  // namespace zoutside::engine
