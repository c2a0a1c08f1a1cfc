// AnalogTuner.h: the sim's analog tuner and decoder behind an analog graph: formats within the
// entry's masks, channels and frequencies of the entry's reception (a channel tunes to its
// carrier; a signal is present within 1 MHz of one), tuner modes (1 TV, 2 FM), tuner input
// types, the tuner's TV and FM inputs and the external ones by engine code with the entry's
// counts (at least one tuner input), and TV audio modes (-1 steps
// to the next available one). The graph binds it to its entry at build; the tuning itself is
// the entry's (AnalogTunerState, kept in the engine's entry state), so it survives the graph.
// Any thread; the binding is guarded by mutex_, the tuning by the state's own mutex.
#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "outside/engine/air/Air.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "outside/engine/media/MediaBackend.h"
#include "outside/engine/sim/AnalogScan.h"
#include "outside/engine/sim/EntryBinding.h"
#include "outside/engine/sim/GuardedFields.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {

// What an entry's analog tuner is set to; shared by every analog graph over the entry.
struct AnalogTunerState {
  mutable zplatform::sys::Mutex mutex;
  LONG decoderFormat GUARDED_BY(mutex) = 0;
  LONG tunerFormat GUARDED_BY(mutex) = 0;
  LONG country GUARDED_BY(mutex) = 0;
  LONG mode GUARDED_BY(mutex) = 1;  // 1 TV, 2 FM
  LONG channel GUARDED_BY(mutex) = 0;
  LONG khz GUARDED_BY(mutex) = 0;
  LONG inputTypes[4] GUARDED_BY(mutex) = {1, 1, 1, 1};  // 1 air, 0 cable
  LONG inputCode GUARDED_BY(mutex) = 1;                 // 1 TV and 4 FM the tuner, 0 none
  LONG inputNumber GUARDED_BY(mutex) = 1;
  LONG audioMode GUARDED_BY(mutex) = 1;
  LONG fmLowKhz GUARDED_BY(mutex) = 87500;  // the FM scan's range
  LONG fmHighKhz GUARDED_BY(mutex) = 108000;
};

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
  // Start 1 sweeps the current mode's band (FM: the FM scan range) and blocks until the sweep
  // ends or a stop; start 0 stops it (see AnalogScan.h).
  HRESULT IAnalogTVSetting_Scan(AnalogScanProc callback, LONG start, void* context);
  // Within the FM band, lower below upper; else E_INVALIDARG.
  HRESULT IAnalogTVSettingEx_SetFMScanRange(LONG lowerKhz, LONG upperKhz);
  HRESULT IAnalogTVSettingEx_GetDetectedTVFormat(LONG* format);

  // What the tuned frequency shows: its carrier's look (within 1 MHz), else no signal.
  ChannelLook TunedLook() const;
  // The RDS of the FM station tuned (within its fine-tune width), or nothing.
  std::optional<AirCarrier::Rds> TunedRds() const;
  // The line-21 captions of the TV channel tuned, or none.
  std::vector<AirCaption> TunedCaptions() const;
  bool HasFm() const;

 private:
  using Binding = EntryBinding<AnalogTunerState>::Bound;
  // The carriers of mode's band, or null.
  static const std::vector<AirCarrier>* Band(const Binding& b, LONG mode);
  // The carrier within its fine-tune width of khz (the nearest), or null.
  static const AirCarrier* CarrierNear(const Binding& b, LONG mode, LONG khz);
  // The audio modes the tuned carrier offers (all off a carrier); caller holds the state's mutex.
  static LONG AvailableAudioModes(const Binding& b, const AnalogTunerState& t) REQUIRES(t.mutex);

  AnalogScan scan_;

  EntryBinding<AnalogTunerState> binding_;
};

}  // namespace zoutside::engine
