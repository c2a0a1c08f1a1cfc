// AnalogTuner.cpp: the sim's analog tuner and decoder.
#include "outside/engine/sim/AnalogTuner.h"

#include <cstdlib>

namespace zoutside::engine {

namespace {
constexpr LONG kChannelMin = 1;
constexpr LONG kChannelMax = 125;
constexpr LONG kTvKhzMin = 44000;
constexpr LONG kTvKhzMax = 870000;
constexpr LONG kFmKhzMin = 87500;
constexpr LONG kFmKhzMax = 108000;
constexpr LONG kFineTuneKhz = 1000;
constexpr LONG kTunerType = 1;
constexpr LONG kTunerInputs = 4;
// Engine input codes an entry may have beside its tuner (0).
constexpr LONG kInputCodes[] = {2, 3, 9, 11, 12};

#define RETURN_UNLESS_BOUND            \
  if (!Entry()) return E_UNEXPECTED
}  // namespace

void AnalogTuner::Bind(std::shared_ptr<const Air> air, int entry) {
  std::lock_guard lock(mutex_);
  const auto entries = air->Entries();
  if (entry < 0 || entry >= static_cast<int>(entries.size())) return;
  entry_ = entries[entry].entry;
  card_ = entries[entry].card;
  air_ = std::move(air);
  decoderFormat_ = tunerFormat_ = static_cast<LONG>(entry_->decoderFormats & (~entry_->decoderFormats + 1));
}

const AirEntry* AnalogTuner::Entry() const { return entry_; }

const std::vector<AirCarrier>* AnalogTuner::Band() const {
  auto it = air_->receptions.find(card_->reception);
  if (it == air_->receptions.end()) return nullptr;
  auto band = it->second.byKind.find(mode_ == kModeFM ? "fm" : "analog");
  return band == it->second.byKind.end() ? nullptr : &band->second;
}

HRESULT AnalogTuner::IAnalogTVSetting_SetDecoderTVFormat(LONG format) {
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  // One standard, and one the decoder has.
  if (!OneBitOf(format, entry_->decoderFormats)) return E_INVALIDARG;
  decoderFormat_ = format;
  return S_OK;
}

HRESULT AnalogTuner::IAnalogTVSetting_GetDecoderTVFormat(LONG* format) {
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  return Put(format, decoderFormat_);
}

HRESULT AnalogTuner::IAnalogTVSetting_GetDecoderFormatMask(LONG* mask) {
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  return Put(mask, static_cast<LONG>(entry_->decoderFormats));
}

HRESULT AnalogTuner::IAnalogTVSetting_GetHorizontalLock(LONG* lock) {
  LONG present = 0, second = 0;
  const HRESULT hr = IAnalogTVSetting_GetSignalPresent(&present, &second);
  if (FAILED(hr)) return hr;
  return Put(lock, present);
}

HRESULT AnalogTuner::IAnalogTVSetting_TuneChannel(LONG channel) {
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  if (channel < kChannelMin || channel > kChannelMax) return E_INVALIDARG;
  channel_ = channel;
  khz_ = 0;
  if (const auto* band = Band())
    for (const AirCarrier& c : *band)
      if (c.channel == channel) khz_ = c.freq;
  return S_OK;
}

HRESULT AnalogTuner::IAnalogTVSetting_GetChannel(LONG* channel, LONG* second) {
  if (!channel || !second) return E_POINTER;
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  *channel = channel_;
  *second = 0;
  return S_OK;
}

HRESULT AnalogTuner::IAnalogTVSetting_GetChannelRange(LONG* minimum, LONG* maximum) {
  if (!minimum || !maximum) return E_POINTER;
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  *minimum = kChannelMin;
  *maximum = kChannelMax;
  return S_OK;
}

HRESULT AnalogTuner::IAnalogTVSetting_SetCountry(LONG country) {
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  country_ = country;
  return S_OK;
}

HRESULT AnalogTuner::IAnalogTVSetting_GetCountry(LONG* country) {
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  return Put(country, country_);
}

HRESULT AnalogTuner::IAnalogTVSetting_SetTunerMode(LONG mode) {
  LONG mask = 0;
  if (const HRESULT hr = IAnalogTVSetting_GetTunerModeMask(&mask); FAILED(hr)) return hr;
  if ((mode != kModeTV && mode != kModeFM) || !(mode & mask)) return E_INVALIDARG;
  std::lock_guard lock(mutex_);
  mode_ = mode;
  return S_OK;
}

HRESULT AnalogTuner::IAnalogTVSetting_GetTunerMode(LONG* mode) {
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  return Put(mode, mode_);
}

HRESULT AnalogTuner::IAnalogTVSetting_GetTunerModeMask(LONG* mask) {
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  const DWORD a = entry_->capA;
  return Put(mask, static_cast<LONG>(((a & 1u) ? kModeTV : 0) | ((a & (1u << 1 | 1u << 30)) ? kModeFM : 0)));
}

HRESULT AnalogTuner::IAnalogTVSetting_GetTunerFormatMask(LONG* mask) {
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  return Put(mask, static_cast<LONG>(entry_->tunerFormats));
}

HRESULT AnalogTuner::IAnalogTVSetting_GetTunerTVFormat(LONG* format) {
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  return Put(format, tunerFormat_);
}

HRESULT AnalogTuner::IAnalogTVSetting_SetTunerTVFormat(LONG format) {
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  if (!OneBitOf(format, entry_->tunerFormats)) return E_INVALIDARG;
  tunerFormat_ = format;
  return S_OK;
}

HRESULT AnalogTuner::IAnalogTVSetting_SetTunerInputType(LONG input, LONG type) {
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  if (input < 0 || input >= kTunerInputs || (type != 0 && type != 1)) return E_INVALIDARG;
  inputTypes_[input] = type;
  return S_OK;
}

HRESULT AnalogTuner::IAnalogTVSetting_GetTunerInputType(LONG input, LONG* type) {
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  if (input < 0 || input >= kTunerInputs) return E_INVALIDARG;
  return Put(type, inputTypes_[input]);
}

HRESULT AnalogTuner::IAnalogTVSetting_GetFrequency(LONG* khz) {
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  return Put(khz, khz_);
}

HRESULT AnalogTuner::IAnalogTVSetting_TuneFrequency(LONG khz) {
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  const bool fm = mode_ == kModeFM;
  if (khz < (fm ? kFmKhzMin : kTvKhzMin) || khz > (fm ? kFmKhzMax : kTvKhzMax)) return E_INVALIDARG;
  khz_ = khz;
  channel_ = 0;
  if (const auto* band = Band())
    for (const AirCarrier& c : *band)
      if (c.freq == khz) channel_ = c.channel;
  return S_OK;
}

HRESULT AnalogTuner::IAnalogTVSetting_GetFrequencyRange(LONG* minimum, LONG* maximum) {
  if (!minimum || !maximum) return E_POINTER;
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  *minimum = mode_ == kModeFM ? kFmKhzMin : kTvKhzMin;
  *maximum = mode_ == kModeFM ? kFmKhzMax : kTvKhzMax;
  return S_OK;
}

HRESULT AnalogTuner::IAnalogTVSetting_GetTunerType(LONG* type) {
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  return Put(type, kTunerType);
}

// Present within the fine-tune width of a carrier; the second value peaks at its frequency.
HRESULT AnalogTuner::IAnalogTVSetting_GetSignalPresent(LONG* present, LONG* second) {
  if (!present || !second) return E_POINTER;
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  *present = 0;
  *second = 0;
  if (inputCode_ != 0) {
    *present = 1;  // an external input always carries a picture in the sim
    return S_OK;
  }
  if (const auto* band = Band()) {
    for (const AirCarrier& c : *band) {
      const LONG off = std::labs(static_cast<long>(c.freq - khz_));
      if (khz_ == 0 || off >= kFineTuneKhz) continue;
      *present = 1;
      *second = entry_->strength * (kFineTuneKhz - off) / kFineTuneKhz;
    }
  }
  return S_OK;
}

HRESULT AnalogTuner::IAnalogTVSetting_GetInputCount(LONG engineCode, LONG* count) {
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  auto it = entry_->inputs.find(engineCode);
  return Put(count, static_cast<LONG>(it == entry_->inputs.end() ? 0 : it->second));
}

HRESULT AnalogTuner::IAnalogTVSetting_SelectInput(LONG engineCode, LONG number) {
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  if (engineCode != 0) {
    bool known = false;
    for (LONG code : kInputCodes) known = known || code == engineCode;
    auto it = entry_->inputs.find(engineCode);
    if (!known || it == entry_->inputs.end() || number < 1 || number > it->second) return E_INVALIDARG;
  }
  inputCode_ = engineCode;
  inputNumber_ = engineCode == 0 ? 0 : number;
  return S_OK;
}

HRESULT AnalogTuner::IAnalogTVSetting_GetInputInUse(LONG* engineCode, LONG* number) {
  if (!engineCode || !number) return E_POINTER;
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  *engineCode = inputCode_;
  *number = inputNumber_;
  return S_OK;
}

HRESULT AnalogTuner::IAnalogTVSetting_SetTVAudioMode(LONG mode) {
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  if (mode == -1) {
    // The next available mode after the current one, wrapping.
    LONG next = audioMode_;
    do next = next >= 4 ? 1 : next << 1;
    while (!(next & kAudioModes));
    audioMode_ = next;
    return S_OK;
  }
  if (!OneBitOf(mode, kAudioModes)) return E_INVALIDARG;
  audioMode_ = mode;
  return S_OK;
}

HRESULT AnalogTuner::IAnalogTVSetting_GetTVAudioMode(LONG* mode) {
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  return Put(mode, audioMode_);
}

HRESULT AnalogTuner::IAnalogTVSetting_GetAvailableTVAudioModes(LONG* mask) {
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  return Put(mask, kAudioModes);
}

HRESULT AnalogTuner::IAnalogTVSetting_GetHardwareTVAudioModes(LONG* mask) {
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  return Put(mask, kAudioModes);
}

HRESULT AnalogTuner::IAnalogTVSettingEx_GetDetectedTVFormat(LONG* format) {
  std::lock_guard lock(mutex_);
  RETURN_UNLESS_BOUND;
  return Put(format, decoderFormat_);
}

}  // namespace zoutside::engine

namespace zoutside::engine {

ChannelLook AnalogTuner::TunedLook() const {
  std::lock_guard lock(mutex_);
  ChannelLook look;
  look.signal = false;
  if (Entry())
    if (const auto* band = Band())
      for (size_t i = 0; i < band->size(); ++i)
        if (std::abs((*band)[i].freq - khz_) <= 1000) {
          look = LookOfCarrier((*band)[i].name, static_cast<int>(i));
          break;
        }
  look.soundOnly = mode_ == kModeFM;
  return look;
}

}  // namespace zoutside::engine
