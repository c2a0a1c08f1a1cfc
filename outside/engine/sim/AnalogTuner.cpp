// AnalogTuner.cpp: the sim's analog tuner and decoder.
#include "outside/engine/sim/AnalogTuner.h"

#include <algorithm>
#include <cstdlib>

#include "outside/engine/core/Engine.h"
#include "outside/engine/sim/ChannelPlan.h"
#include "outside/engine/sim/SetTopBox.h"

namespace zoutside::engine {

namespace {
// Answers the analog tuning calls from two sources: the bound entry, which fixes what is possible,
// and the entry's shared tuning state, which holds what is selected. Nearly every call goes
// through LOCK_TUNER, which takes a copy of the binding, refuses when there is none and holds the
// state's mutex to the end of the scope. Setters check their input against the entry before they
// store it. Signal, audio modes, RDS and captions are not stored but worked out on each call from
// mode, frequency and input, by way of CarrierNear. Scan copies what it needs under the lock and
// hands it to the sweep.
constexpr LONG kTvKhzMin = 44000;
constexpr LONG kTvKhzMax = 870000;
constexpr LONG kFmKhzMin = 87500;
constexpr LONG kFmKhzMax = 108000;
constexpr LONG kTunerType = 1;
constexpr LONG kTunerInputs = 4;
// Engine input codes an entry may have beside its tuner.
constexpr LONG kInputCodes[] = {2, 3, 9, 11, 12};
constexpr LONG kTunerTV = 1;
constexpr LONG kTunerFM = 4;

// An input of the tuner (or none): its signal is the tuned carrier's.
bool OnTuner(LONG code) { return code == 0 || code == kTunerTV || code == kTunerFM; }

}  // namespace

// The binding and the locked tuning state of this call; E_UNEXPECTED before a build.
#define LOCK_TUNER                   \
  const Binding b = binding_.Get();  \
  if (!b.state) return E_UNEXPECTED; \
  AnalogTunerState& t = *b.state;    \
  zplatform::sys::MutexLock lock(t.mutex)

void AnalogTuner::Bind(std::shared_ptr<const Air> air, int entry) {
  binding_.Bind(std::move(air), entry, &EntryState::analogTuner,
                // A fresh state that no other thread has yet.
                [](AnalogTunerState& t, const AirEntry& e) NO_THREAD_SAFETY_ANALYSIS {
                  // Isolates the lowest set bit, so both formats start as a single standard: a
                  // mask of 6 gives 2, and an empty mask gives 0.
                  t.decoderFormat = t.tunerFormat = static_cast<LONG>(e.decoderFormats & (~e.decoderFormats + 1));
                });
}

// Any mode other than FM reads the analog band. A null result means there is no such band, which
// callers check before they loop.
const std::vector<AirCarrier>* AnalogTuner::Band(const Binding& b, LONG mode) {
  return b.Band(mode == kModeFM ? "fm" : "analog");
}

HRESULT AnalogTuner::IAnalogTVSetting_SetDecoderTVFormat(LONG format) {
  LOCK_TUNER;
  // One standard, and one the decoder has.
  if (!OneBitOf(format, b.entry->decoderFormats)) return E_INVALIDARG;
  t.decoderFormat = format;
  return S_OK;
}

HRESULT AnalogTuner::IAnalogTVSetting_GetDecoderTVFormat(LONG* format) {
  LOCK_TUNER;
  return Put(format, t.decoderFormat);
}

HRESULT AnalogTuner::IAnalogTVSetting_GetDecoderFormatMask(LONG* mask) {
  LOCK_TUNER;
  return Put(mask, static_cast<LONG>(b.entry->decoderFormats));
}

HRESULT AnalogTuner::IAnalogTVSetting_GetHorizontalLock(LONG* lock) {
  LONG present = 0, second = 0;
  // Called without LOCK_TUNER because GetSignalPresent takes the state's mutex itself. An unbound
  // tuner's error passes straight through.
  const HRESULT hr = IAnalogTVSetting_GetSignalPresent(&present, &second);
  if (FAILED(hr)) return hr;
  return Put(lock, present);
}

// The air's channel of that number, else the country's plan; TV mode only.
HRESULT AnalogTuner::IAnalogTVSetting_TuneChannel(LONG channel) {
  LOCK_TUNER;
  if (t.mode != kModeTV) return E_UNEXPECTED;
  // The plan's carrier is only the starting value; an air carrier with the same channel number
  // replaces it, and the last one wins if several share the number. A result still 0 means that
  // neither knows the channel, and the old tuning is kept.
  LONG khz = PlanCarrierKhz(t.country, channel);
  if (const auto* band = Band(b, t.mode))
    for (const AirCarrier& c : *band)
      if (c.channel == channel) khz = c.freq;
  if (khz == 0) return E_INVALIDARG;
  t.channel = channel;
  t.khz = khz;
  return S_OK;
}

HRESULT AnalogTuner::IAnalogTVSetting_GetChannel(LONG* channel, LONG* second) {
  if (!channel || !second) return E_POINTER;
  LOCK_TUNER;
  *channel = t.channel;
  *second = 0;
  return S_OK;
}

HRESULT AnalogTuner::IAnalogTVSetting_GetChannelRange(LONG* minimum, LONG* maximum) {
  if (!minimum || !maximum) return E_POINTER;
  LOCK_TUNER;
  PlanChannelRange(t.country, minimum, maximum);
  return S_OK;
}

HRESULT AnalogTuner::IAnalogTVSetting_SetCountry(LONG country) {
  LOCK_TUNER;
  // Does not retune: the country counts only for later channel lookups and ranges, while khz and
  // channel stay as they are.
  t.country = country;
  return S_OK;
}

HRESULT AnalogTuner::IAnalogTVSetting_GetCountry(LONG* country) {
  LOCK_TUNER;
  return Put(country, t.country);
}

HRESULT AnalogTuner::IAnalogTVSetting_SetTunerMode(LONG mode) {
  LONG mask = 0;
  // The mask is fetched before LOCK_TUNER because that call locks the same mutex.
  if (const HRESULT hr = IAnalogTVSetting_GetTunerModeMask(&mask); FAILED(hr)) return hr;
  if ((mode != kModeTV && mode != kModeFM) || !(mode & mask)) return E_INVALIDARG;
  LOCK_TUNER;
  // The frequency and channel are left as they were, so until the next tune call the old frequency
  // is looked up in the new mode's band.
  t.mode = mode;
  return S_OK;
}

HRESULT AnalogTuner::IAnalogTVSetting_GetTunerMode(LONG* mode) {
  LOCK_TUNER;
  return Put(mode, t.mode);
}

HRESULT AnalogTuner::IAnalogTVSetting_GetTunerModeMask(LONG* mask) {
  LOCK_TUNER;
  const DWORD a = b.entry->capA;
  // Bit 0 of capA gives TV, and either bit 1 or bit 30 gives FM. A capA of 3 therefore answers 3,
  // both modes, and one with only bit 30 set answers 2.
  return Put(mask, static_cast<LONG>(((a & 1u) ? kModeTV : 0) | ((a & (1u << 1 | 1u << 30)) ? kModeFM : 0)));
}

HRESULT AnalogTuner::IAnalogTVSetting_GetTunerFormatMask(LONG* mask) {
  LOCK_TUNER;
  return Put(mask, static_cast<LONG>(b.entry->tunerFormats));
}

HRESULT AnalogTuner::IAnalogTVSetting_GetTunerTVFormat(LONG* format) {
  LOCK_TUNER;
  return Put(format, t.tunerFormat);
}

HRESULT AnalogTuner::IAnalogTVSetting_SetTunerTVFormat(LONG format) {
  LOCK_TUNER;
  if (!OneBitOf(format, b.entry->tunerFormats)) return E_INVALIDARG;
  t.tunerFormat = format;
  return S_OK;
}

HRESULT AnalogTuner::IAnalogTVSetting_SetTunerInputType(LONG input, LONG type) {
  LOCK_TUNER;
  // The bounds check comes before the index into the four-element inputTypes array.
  if (input < 0 || input >= kTunerInputs || (type != 0 && type != 1)) return E_INVALIDARG;
  t.inputTypes[input] = type;
  return S_OK;
}

HRESULT AnalogTuner::IAnalogTVSetting_GetTunerInputType(LONG input, LONG* type) {
  LOCK_TUNER;
  if (input < 0 || input >= kTunerInputs) return E_INVALIDARG;
  return Put(type, t.inputTypes[input]);
}

HRESULT AnalogTuner::IAnalogTVSetting_GetFrequency(LONG* khz) {
  LOCK_TUNER;
  return Put(khz, t.khz);
}

HRESULT AnalogTuner::IAnalogTVSetting_TuneFrequency(LONG khz) {
  LOCK_TUNER;
  const bool fm = t.mode == kModeFM;
  // The limits follow the current mode: 200000 is accepted for TV and refused for FM.
  if (khz < (fm ? kFmKhzMin : kTvKhzMin) || khz > (fm ? kFmKhzMax : kTvKhzMax)) return E_INVALIDARG;
  t.khz = khz;
  // Channel 0 stands for a frequency without a channel. Only an exact match with a carrier gives a
  // number, so tuning slightly beside one still leaves 0 even where a signal is present.
  t.channel = 0;
  if (const auto* band = Band(b, t.mode))
    for (const AirCarrier& c : *band)
      if (c.freq == khz) t.channel = c.channel;
  return S_OK;
}

HRESULT AnalogTuner::IAnalogTVSetting_GetFrequencyRange(LONG* minimum, LONG* maximum) {
  if (!minimum || !maximum) return E_POINTER;
  LOCK_TUNER;
  *minimum = t.mode == kModeFM ? kFmKhzMin : kTvKhzMin;
  *maximum = t.mode == kModeFM ? kFmKhzMax : kTvKhzMax;
  return S_OK;
}

HRESULT AnalogTuner::IAnalogTVSetting_GetTunerType(LONG* type) {
  LOCK_TUNER;
  return Put(type, kTunerType);
}

// Present within the fine-tune width of a carrier; the second value peaks at its frequency.
HRESULT AnalogTuner::IAnalogTVSetting_GetSignalPresent(LONG* present, LONG* second) {
  if (!present || !second) return E_POINTER;
  LOCK_TUNER;
  *present = 0;
  *second = 0;
  // External inputs are settled here, before the carrier lookup, so the frequency left in the
  // state has no effect on them. Their second value stays 0.
  if (!OnTuner(t.inputCode)) {
    // An external input carries a picture, unless the set-top box on it is switched off.
    const auto box = SetTopBoxOn(b.air, b.entry, t.inputCode, t.inputNumber);
    *present = !box || box->on ? 1 : 0;
    return S_OK;
  }
  // CarrierNear returns only carriers whose offset is below their width, so the divisor is above
  // zero and the result is not negative. With strength 80, width 1000 and an offset of 250 the
  // value is 80 * 750 / 1000 = 60.
  if (const AirCarrier* c = CarrierNear(b, t.mode, t.khz)) {
    const LONG off = std::labs(static_cast<long>(c->freq - t.khz));
    *present = 1;
    *second = b.entry->strength * (c->fineTuneKhz - off) / c->fineTuneKhz;
  }
  return S_OK;
}

const AirCarrier* AnalogTuner::CarrierNear(const Binding& b, LONG mode, LONG khz) {
  const AirCarrier* best = nullptr;
  const auto* band = Band(b, mode);
  // A frequency of 0 means nothing has been tuned yet.
  if (!band || khz == 0) return nullptr;
  for (const AirCarrier& c : *band) {
    const LONG off = std::labs(static_cast<long>(c.freq - khz));
    // The width is exclusive and belongs to each carrier. For 100200 between carriers at 100000
    // and 100300, both 500 wide, the offsets are 200 and 100 and the second wins; on a tie the
    // earlier one stays.
    if (off < c.fineTuneKhz && (!best || off < std::labs(static_cast<long>(best->freq - khz)))) best = &c;
  }
  return best;
}

LONG AnalogTuner::AvailableAudioModes(const Binding& b, const AnalogTunerState& t) {
  const AirCarrier* c = t.mode == kModeTV && OnTuner(t.inputCode) ? CarrierNear(b, t.mode, t.khz) : nullptr;
  // Off a carrier (or on an external input) the decoder offers every mode it has.
  const LONG modes = c ? static_cast<LONG>(c->audioModes) & kAudioModes : kAudioModes;
  // The result is never 0, because the stepping loop in SetTVAudioMode ends only when it meets an
  // available bit.
  return modes ? modes : 1;
}

HRESULT AnalogTuner::IAnalogTVSetting_GetInputCount(LONG engineCode, LONG* count) {
  LOCK_TUNER;
  // This is the entry's own count, so it can be 0 for a tuner input that SelectInput still accepts
  // as number 1.
  auto it = b.entry->inputs.find(engineCode);
  return Put(count, static_cast<LONG>(it == b.entry->inputs.end() ? 0 : it->second));
}

// The tuner's TV (1) and FM (4) inputs where the entry receives that band, at least one of
// each; the external inputs the entry has; 0 selects none.
HRESULT AnalogTuner::IAnalogTVSetting_SelectInput(LONG engineCode, LONG number) {
  LONG modes = 0;
  // Fetched before LOCK_TUNER, since the mask call takes the same mutex.
  if (const HRESULT hr = IAnalogTVSetting_GetTunerModeMask(&modes); FAILED(hr)) return hr;
  LOCK_TUNER;
  auto it = b.entry->inputs.find(engineCode);
  const LONG count = it == b.entry->inputs.end() ? 0 : static_cast<LONG>(it->second);
  if (engineCode == kTunerTV || engineCode == kTunerFM) {
    // An entry that lists no tuner input still has number 1, provided it receives that band; with
    // a count of 2, numbers 1 and 2 pass.
    if (!(modes & (engineCode == kTunerTV ? kModeTV : kModeFM)) || number < 1 || number > std::max<LONG>(count, 1))
      return E_INVALIDARG;
  } else if (engineCode != 0) {
    bool known = false;
    for (LONG code : kInputCodes) known = known || code == engineCode;
    // External inputs get no such minimum: a known code that the entry lacks has a count of 0, so
    // every number is refused.
    if (!known || number < 1 || number > count) return E_INVALIDARG;
  }
  t.inputCode = engineCode;
  // Selecting none stores 0 whatever number was passed.
  t.inputNumber = engineCode == 0 ? 0 : number;
  return S_OK;
}

HRESULT AnalogTuner::IAnalogTVSetting_GetInputInUse(LONG* engineCode, LONG* number) {
  if (!engineCode || !number) return E_POINTER;
  LOCK_TUNER;
  *engineCode = t.inputCode;
  *number = t.inputNumber;
  return S_OK;
}

// Only a mode the tuned channel carries; -1 steps to the next one, wrapping.
HRESULT AnalogTuner::IAnalogTVSetting_SetTVAudioMode(LONG mode) {
  LOCK_TUNER;
  const LONG available = AvailableAudioModes(b, t);
  if (mode == -1) {
    LONG next = t.audioMode;
    // Walks 1, 2, 4 and back to 1. With 1 and 4 available, a step from 1 skips 2 and lands on 4,
    // and the next returns to 1. If one mode is available, the walk ends on it.
    do next = next >= 4 ? 1 : next << 1;
    while (!(next & available));
    t.audioMode = next;
    return S_OK;
  }
  if (!OneBitOf(mode, static_cast<unsigned long>(available))) return E_INVALIDARG;
  t.audioMode = mode;
  return S_OK;
}

HRESULT AnalogTuner::IAnalogTVSetting_GetTVAudioMode(LONG* mode) {
  LOCK_TUNER;
  // A stored mode that the current carrier lacks is answered as 1 but not overwritten, so the
  // earlier choice shows again once a carrier offers it.
  return Put(mode, t.audioMode & AvailableAudioModes(b, t) ? t.audioMode : 1);
}

HRESULT AnalogTuner::IAnalogTVSetting_GetAvailableTVAudioModes(LONG* mask) {
  LOCK_TUNER;
  return Put(mask, AvailableAudioModes(b, t));
}

HRESULT AnalogTuner::IAnalogTVSetting_GetHardwareTVAudioModes(LONG* mask) {
  LOCK_TUNER;
  return Put(mask, kAudioModes);
}

HRESULT AnalogTuner::IAnalogTVSetting_Scan(AnalogScanProc callback, LONG start, void* context) {
  // Stopping needs no binding and takes no tuner lock, so it works from inside a scan callback.
  if (start == 0) return scan_.Stop();
  LONG low = 0, high = 0;
  std::vector<AnalogScan::Found> carriers;
  {
    // Limits and carriers are copied inside this scope, so tuning done by a callback does not
    // alter the sweep under way.
    LOCK_TUNER;
    const bool fm = t.mode == kModeFM;
    low = fm ? t.fmLowKhz : kTvKhzMin;
    high = fm ? t.fmHighKhz : kTvKhzMax;
    if (const auto* band = Band(b, t.mode))
      for (const AirCarrier& c : *band) carriers.push_back({c.freq, fm ? (c.stereo ? 1 : 0) : 0});
  }
  // The tuner's lock is not held while the sweep runs: the callbacks call back into it.
  return scan_.Run(callback, context, low, high, std::move(carriers));
}

HRESULT AnalogTuner::IAnalogTVSettingEx_SetFMScanRange(LONG lowerKhz, LONG upperKhz) {
  LOCK_TUNER;
  if (lowerKhz < kFmKhzMin || upperKhz > kFmKhzMax || lowerKhz >= upperKhz) return E_INVALIDARG;
  // Stored in any mode, but read only when a scan starts in FM mode; a sweep already running keeps
  // its limits.
  t.fmLowKhz = lowerKhz;
  t.fmHighKhz = upperKhz;
  return S_OK;
}

HRESULT AnalogTuner::IAnalogTVSettingEx_GetDetectedTVFormat(LONG* format) {
  LOCK_TUNER;
  // Answers with the decoder format currently set; the signal is not consulted.
  return Put(format, t.decoderFormat);
}

}  // namespace zoutside::engine

namespace zoutside::engine {

ChannelLook AnalogTuner::TunedLook() const {
  ChannelLook look;
  look.signal = false;
  const Binding b = binding_.Get();
  if (!b.state) return look;
  const AnalogTunerState& t = *b.state;
  zplatform::sys::MutexLock lock(t.mutex);
  if (!OnTuner(t.inputCode))
    if (const auto box = SetTopBoxOn(b.air, b.entry, t.inputCode, t.inputNumber)) {
      // A box that is switched off leaves the look without a signal, matching what
      // GetSignalPresent answers for it.
      if (!box->on) return look;
      look = LookOfCarrier(box->name, box->index);
      // Returns before soundOnly is set, so the tuner's mode does not affect a box's picture.
      return look;
    }
  // Takes the first carrier in band order within 1000 kHz, limits included, and passes its index
  // to the look. If none matches, signal stays false.
  if (const auto* band = Band(b, t.mode))
    for (size_t i = 0; i < band->size(); ++i)
      if (std::abs((*band)[i].freq - t.khz) <= 1000) {
        look = LookOfCarrier((*band)[i].name, static_cast<int>(i));
        break;
      }
  look.soundOnly = t.mode == kModeFM;
  return look;
}

std::optional<AirCarrier::Rds> AnalogTuner::TunedRds() const {
  const Binding b = binding_.Get();
  if (!b.state) return std::nullopt;
  const AnalogTunerState& t = *b.state;
  zplatform::sys::MutexLock lock(t.mutex);
  // An external input has no station behind it, even if the state still holds an FM frequency.
  if (t.mode != kModeFM || !OnTuner(t.inputCode)) return std::nullopt;
  const AirCarrier* c = CarrierNear(b, t.mode, t.khz);
  return c && c->rds ? c->rds : std::nullopt;
}

std::vector<AirCaption> AnalogTuner::TunedCaptions() const {
  const Binding b = binding_.Get();
  if (!b.state) return {};
  const AnalogTunerState& t = *b.state;
  zplatform::sys::MutexLock lock(t.mutex);
  // Captions come only from a TV carrier on the tuner; FM and external inputs give an empty list.
  if (t.mode == kModeFM || !OnTuner(t.inputCode)) return {};
  const AirCarrier* c = CarrierNear(b, t.mode, t.khz);
  return c ? c->captions : std::vector<AirCaption>{};
}

bool AnalogTuner::HasFm() const {
  const Binding b = binding_.Get();
  // Tests the same capA bits as the FM part of the mode mask. It reads only the entry, so the
  // tuning mutex is not needed, and an unbound tuner answers false.
  return b.entry && (b.entry->capA & (1u << 1 | 1u << 30)) != 0;
}

}  // namespace zoutside::engine
