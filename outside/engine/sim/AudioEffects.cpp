// AudioEffects.cpp: the audio enhancement's settings.
#include "outside/engine/sim/AudioEffects.h"

namespace zoutside::engine {

// Holds one graph's enhancement settings behind one mutex, which each public method takes before
// touching them. Read and Write take no lock themselves, so a caller must already hold it for the
// level it passes in. Whether the entry has the enhancement is only recorded and reported here;
// the setters accept values either way.
void AudioEffects::BindEffects(const AirEntry& entry) {
  zplatform::sys::MutexLock lock(mutex_);
  supported_ = entry.sonabloom;
}

bool AudioEffects::HasEnhancement() const {
  zplatform::sys::MutexLock lock(mutex_);
  return supported_;
}

HRESULT AudioEffects::Read(const Level& level, LONG* value, LONG* minimum, LONG* maximum) const {
  // All three pointers are checked before the first store, so a call with one null leaves the
  // other two untouched.
  if (!value || !minimum || !maximum) return E_POINTER;
  *value = level.value;
  *minimum = level.minimum;
  *maximum = level.maximum;
  return S_OK;
}

HRESULT AudioEffects::Write(Level* level, LONG value) {
  // Both ends are allowed: bass takes -12 and 12 and refuses 13, keeping its old value.
  if (value < level->minimum || value > level->maximum) return E_INVALIDARG;
  level->value = value;
  return S_OK;
}

HRESULT AudioEffects::ISonabloomSetting_GetVirtualMode(LONG* mode) {
  if (!mode) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  *mode = virtualMode_;
  return S_OK;
}

HRESULT AudioEffects::ISonabloomSetting_SetVirtualMode(BYTE mode) {
  zplatform::sys::MutexLock lock(mutex_);
  // Any nonzero byte is stored as 1, so 7 reads back as 1.
  virtualMode_ = mode ? 1 : 0;
  return S_OK;
}

HRESULT AudioEffects::ISonabloomSetting_GetStereoEffect(LONG* value, LONG* minimum, LONG* maximum) {
  zplatform::sys::MutexLock lock(mutex_);
  return Read(stereo_, value, minimum, maximum);
}

HRESULT AudioEffects::ISonabloomSetting_SetStereoEffect(LONG value) {
  zplatform::sys::MutexLock lock(mutex_);
  return Write(&stereo_, value);
}

HRESULT AudioEffects::ISonabloomSetting_GetBassLevel(LONG* value, LONG* minimum, LONG* maximum) {
  zplatform::sys::MutexLock lock(mutex_);
  return Read(bass_, value, minimum, maximum);
}

HRESULT AudioEffects::ISonabloomSetting_SetBassLevel(LONG value) {
  zplatform::sys::MutexLock lock(mutex_);
  return Write(&bass_, value);
}

HRESULT AudioEffects::ISonabloomSetting_GetTrebleLevel(LONG* value, LONG* minimum, LONG* maximum) {
  zplatform::sys::MutexLock lock(mutex_);
  return Read(treble_, value, minimum, maximum);
}

HRESULT AudioEffects::ISonabloomSetting_SetTrebleLevel(LONG value) {
  zplatform::sys::MutexLock lock(mutex_);
  return Write(&treble_, value);
}

}  // namespace zoutside::engine
