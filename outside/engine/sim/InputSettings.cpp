// InputSettings.cpp: audio inputs, HD input and digital systems of the sim.
#include "outside/engine/sim/InputSettings.h"

#include "platform/base/Utf.h"

namespace zoutside::engine {

namespace {
// Answers questions about one tuner entry's audio inputs, HD input and digital systems. BindInputs
// picks the entry and a starting system. Until it has succeeded, the getters with usable output
// pointers and the system setter return E_UNEXPECTED. The supported systems are worked out from
// the entry's capability word on each call, while the chosen system is the one value callers can
// change. The entry, the air and the chosen system share one mutex.
constexpr size_t kNameUnits = 128;
// Capability word A bit -> system bit.
struct SystemBit {
  DWORD capability;
  LONG system;
};
// Each row maps a bit to the same value, so the table acts as a filter: 1 << 4 is 16, and bits
// outside the table are dropped.
constexpr SystemBit kSystems[] = {{1u << 4, 16}, {1u << 5, 32}, {1u << 6, 64}, {1u << 7, 128}, {1u << 24, 1 << 24}};
}  // namespace

void InputSettings::BindInputs(std::shared_ptr<const Air> air, int entry) {
  std::lock_guard lock(mutex_);
  const auto entries = air->Entries();
  // An index out of range leaves any earlier binding as it was.
  if (entry < 0 || entry >= static_cast<int>(entries.size())) return;
  entry_ = entries[entry].entry;
  // Held so that the air behind entry_ stays alive as long as the pointer is used.
  air_ = std::move(air);
  const LONG supported = SupportedLocked();
  // Supported 48 (32 and 16) gives 16; with no supported system the result is 0.
  system_ = supported & -supported;  // the lowest system the card has
}

LONG InputSettings::SupportedLocked() const {
  LONG bits = 0;
  for (const SystemBit& s : kSystems)
    if (entry_ && (entry_->capA & s.capability)) bits |= s.system;
  return bits;
}

HRESULT InputSettings::IAudioInputSetting_GetAudioInputCount(LONG* count) {
  std::lock_guard lock(mutex_);
  if (!entry_) return E_UNEXPECTED;
  return Put(count, static_cast<LONG>(entry_->audioInputs.size()));
}

HRESULT InputSettings::IAudioInputSetting_GetAudioInputName(LONG index, char16_t* name) {
  if (!name) return E_POINTER;
  std::lock_guard lock(mutex_);
  if (!entry_) return E_UNEXPECTED;
  // Counted from 1, as the callers walk them.
  if (index < 1 || index > static_cast<LONG>(entry_->audioInputs.size())) return E_INVALIDARG;
  namespace t = zplatform::base::detail;
  const std::u16string text = t::WideToUtf16(t::Utf8ToWide(entry_->audioInputs[index - 1]));
  // At most 127 units are copied, so the terminator fits at index 127 of a 128-unit buffer.
  const size_t n = std::min(text.size(), kNameUnits - 1);
  std::copy(text.begin(), text.begin() + static_cast<long>(n), name);
  name[n] = 0;
  return S_OK;
}

HRESULT InputSettings::IHDInputSetting_GetHDVideoInfo(LONG* scanType, LONG* second, LONG* width, LONG* height) {
  // All pointers are checked before the first write, so a failing call leaves the outputs
  // untouched.
  if (!scanType || !second || !width || !height) return E_POINTER;
  std::lock_guard lock(mutex_);
  if (!entry_) return E_UNEXPECTED;
  *scanType = entry_->hdInput.scanType;
  *second = entry_->hdInput.rate;
  *width = entry_->hdInput.width;
  *height = entry_->hdInput.height;
  return S_OK;
}

// The preview runs at the input's own format.
HRESULT InputSettings::IHDInputSetting_GetPreviewVideoInfo(LONG* scanType, LONG* second, LONG* width, LONG* height) {
  return IHDInputSetting_GetHDVideoInfo(scanType, second, width, height);
}

HRESULT InputSettings::IHDInputSetting_GetHDAudioInfo(LONG* channels, LONG* rate) {
  if (!channels || !rate) return E_POINTER;
  std::lock_guard lock(mutex_);
  if (!entry_) return E_UNEXPECTED;
  *channels = entry_->hdInput.channels;
  *rate = entry_->hdInput.audioRate;
  return S_OK;
}

HRESULT InputSettings::IHDInputSetting_GetPreviewAudioInfo(LONG* channels, LONG* rate) {
  return IHDInputSetting_GetHDAudioInfo(channels, rate);
}

HRESULT InputSettings::IHDInputSetting_Reconnect() {
  std::lock_guard lock(mutex_);
  // Nothing is reopened; the call just reports whether an entry is bound.
  return entry_ ? S_OK : E_UNEXPECTED;
}

HRESULT InputSettings::IDtvSystemSetting_GetSupportedSystems(LONG* systems) {
  std::lock_guard lock(mutex_);
  if (!entry_) return E_UNEXPECTED;
  return Put(systems, SupportedLocked());
}

HRESULT InputSettings::IDtvSystemSetting_GetCurrentSystem(LONG* system) {
  std::lock_guard lock(mutex_);
  if (!entry_) return E_UNEXPECTED;
  return Put(system, system_);
}

HRESULT InputSettings::IDtvSystemSetting_SetSystem(LONG system) {
  std::lock_guard lock(mutex_);
  if (!entry_) return E_UNEXPECTED;
  // Tested against the entry's own mask; a refused value leaves the current system in place.
  if (!OneBitOf(system, static_cast<unsigned long>(SupportedLocked()))) return E_INVALIDARG;
  system_ = system;
  return S_OK;
}

}  // namespace zoutside::engine
