// MixerLineSelector.cpp: device and line selection over the handed-in mixer.
#include "engine/program/MixerLineSelector.h"

#include <algorithm>

namespace ZANTITV::PROGRAM {

namespace {

// A name from the mixer, always terminated whatever the mixer wrote.
bool ReadName(int result, char (&buffer)[MixerLineSelector::kNameSize], std::string* out) {
  if (result < 0) return false;
  buffer[MixerLineSelector::kNameSize - 1] = '\0';
  *out = buffer;
  return true;
}

}  // namespace

MixerLineSelector::MixerLineSelector(int mode, IMixerLines* mixer) : m_Mode(mode), m_pMixer(mixer) {
  if (!m_pMixer) return;
  int count = 0;
  if ((Second() ? m_pMixer->GetDeviceCountEx(&count) : m_pMixer->GetDeviceCount(&count)) < 0) return;
  for (int i = 0; i < count; ++i) {
    char buffer[kNameSize] = {};
    std::string name;
    const int r =
        Second() ? m_pMixer->GetDeviceNameEx(i, buffer, kNameSize) : m_pMixer->GetDeviceName(i, buffer, kNameSize);
    if (ReadName(r, buffer, &name)) m_DeviceNames.push_back(std::move(name));
  }
  if (!m_DeviceNames.empty()) SelectDevice(0);
}

int MixerLineSelector::SelectDevice(int index) {
  if (!m_pMixer || index < 0 || static_cast<size_t>(index) >= m_DeviceNames.size()) return 0;
  const char* name = m_DeviceNames[static_cast<size_t>(index)].c_str();
  if ((Second() ? m_pMixer->SelectDeviceEx(name) : m_pMixer->SelectDevice(name)) < 0) return 0;
  if (Second()) {
    if (m_pMixer->GetProperty(kVolumeProperty, &m_Volume) < 0) return 0;
    if (m_pMixer->GetProperty(kVolumeCompanionProperty, &m_VolumeCompanion) < 0) return 0;
  }
  m_Lines.clear();
  for (int i = 0;; ++i) {
    char buffer[kNameSize] = {};
    std::string line;
    const int r =
        Second() ? m_pMixer->GetLineNameEx(i, buffer, kNameSize) : m_pMixer->GetLineName(i, buffer, kNameSize);
    if (r != 0 || !ReadName(r, buffer, &line)) break;
    int id = 0;
    if ((Second() ? m_pMixer->GetLineIdEx(i, &id) : m_pMixer->GetLineId(i, &id)) < 0) continue;
    m_Lines.emplace_back(std::move(line), id);
  }
  if (m_Lines.empty()) return 1;
  return SelectLine(0);
}

int MixerLineSelector::SelectLine(int index) {
  if (!m_pMixer || index < 0 || static_cast<size_t>(index) >= m_Lines.size()) return 0;
  const char* name = m_Lines[static_cast<size_t>(index)].first.c_str();
  if ((Second() ? m_pMixer->SelectLineEx(name) : m_pMixer->SelectLine(name)) < 0) return 0;
  if ((Second() ? m_pMixer->GetLineOnEx(&m_LineOn) : m_pMixer->GetLineOn(&m_LineOn)) < 0) return 0;
  if ((Second() ? m_pMixer->GetValueEx(&m_LineValue) : m_pMixer->GetValue(&m_LineValue)) < 0) return 0;
  return 1;
}

int MixerLineSelector::GetVolume() {
  if (m_pMixer && Second()) {
    int volume = 0;
    if (m_pMixer->GetProperty(kVolumeProperty, &volume) >= 0) m_Volume = volume;
  }
  return m_Volume;
}

int MixerLineSelector::AddVolume(int delta) {
  if (!m_pMixer || !Second()) return 0;
  int volume = 0;
  if (m_pMixer->GetProperty(kVolumeProperty, &volume) < 0) return 0;
  volume = std::clamp(volume + delta, 0, 100);
  if (m_pMixer->SetProperty(kVolumeProperty, volume) < 0) return 0;
  m_Volume = volume;
  return 1;
}

int MixerLineSelector::IsMuted() {
  int on = 0;
  return m_pMixer && m_pMixer->GetLineOnEx(&on) >= 0 && on == 0 ? 1 : 0;
}

int MixerLineSelector::SetMute(int mute, int toggle) {
  if (!m_pMixer) return 0;
  if (toggle) {
    int on = 0;
    if (m_pMixer->GetLineOnEx(&on) < 0) return 0;
    mute = on != 0;
  }
  if (!Second()) return 0;
  return m_pMixer->SetLineOnEx(mute ? 0 : 1) >= 0 ? 1 : 0;
}

int MixerLineSelector::SelectNamedLine(const char* name) {
  if (!m_pMixer || Second()) return 0;
  for (const auto& [line, id] : m_Lines) {
    if (line != name) continue;
    return m_pMixer->SelectLine(line.c_str()) >= 0 && m_pMixer->ActivateLine(1) >= 0 ? 1 : 0;
  }
  return 0;
}

}  // namespace ZANTITV::PROGRAM
