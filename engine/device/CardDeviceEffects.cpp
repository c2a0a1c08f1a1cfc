// CardDeviceEffects.cpp: the audio enhancement of the analog audio path, reached in two steps
// (the graph's effect interface, then the enhancement it hands out), both looked up anew and
// released on every call. DigitalTV has no analog path and answers 0.
#include "engine/device/CardDevice.h"

#include "engine/core/device/EngineLookup.h"
#include "engine/device/CardKinds.h"
#include "outside/engine/boundary/RenderInterfaces.h"

namespace ZANTITV::DEVICE {

template <typename Call>
BOOL CardDevice::OnSonabloom(Call call) {
  // Every class tests the graph: the ATSC and DVB-S hybrids have one from initialisation, but a
  // failed or undone initialisation leaves none.
  if (KindOf(m_Traits) == CardKind::kDigital || !m_pAnalogGraph) return 0;
  CComPtr<IAudioEffectSetting> effects = Lookup<IAudioEffectSetting>(*m_pAnalogGraph.p);
  if (!effects) return 0;
  CComPtr<ISonabloomSetting> sonabloom;
  if (effects->GetEffect(IID_ISonabloomSetting, reinterpret_cast<void**>(&sonabloom)) != S_OK) return 0;
  return call(sonabloom.p) == S_OK ? 1 : 0;
}

BOOL CardDevice::IsSupportSonabloom() {
  return OnSonabloom([](ISonabloomSetting*) { return S_OK; });
}

BOOL CardDevice::GetAudioVirtualMode(LONG* mode) {
  return OnSonabloom([&](ISonabloomSetting* s) { return s->GetVirtualMode(mode); });
}

BOOL CardDevice::SetAudioVirtualMode(bool mode) {
  return OnSonabloom([&](ISonabloomSetting* s) { return s->SetVirtualMode(mode ? 1 : 0); });
}

BOOL CardDevice::GetAudioStereoEffect(LONG* value, LONG* minimum, LONG* maximum) {
  return OnSonabloom([&](ISonabloomSetting* s) { return s->GetStereoEffect(value, minimum, maximum); });
}

BOOL CardDevice::SetAudioStereoEffect(LONG value) {
  return OnSonabloom([&](ISonabloomSetting* s) { return s->SetStereoEffect(value); });
}

BOOL CardDevice::GetAudioBassLevel(LONG* value, LONG* minimum, LONG* maximum) {
  return OnSonabloom([&](ISonabloomSetting* s) { return s->GetBassLevel(value, minimum, maximum); });
}

BOOL CardDevice::SetAudioBassLevel(LONG level) {
  return OnSonabloom([&](ISonabloomSetting* s) { return s->SetBassLevel(level); });
}

BOOL CardDevice::GetAudioTrebleLevel(LONG* value, LONG* minimum, LONG* maximum) {
  return OnSonabloom([&](ISonabloomSetting* s) { return s->GetTrebleLevel(value, minimum, maximum); });
}

BOOL CardDevice::SetAudioTrebleLevel(LONG level) {
  return OnSonabloom([&](ISonabloomSetting* s) { return s->SetTrebleLevel(level); });
}

}  // namespace ZANTITV::DEVICE
