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

MixerLineSelector::MixerLineSelector(int mode, IMixerLines* mixer) : mode_(mode), mixer_(mixer) {
  if (!mixer_) return;
  int count = 0;
  if ((Second() ? mixer_->GetDeviceCountEx(&count) : mixer_->GetDeviceCount(&count)) < 0) return;
  for (int i = 0; i < count; ++i) {
    char buffer[kNameSize] = {};
    std::string name;
    const int r = Second() ? mixer_->GetDeviceNameEx(i, buffer, kNameSize) : mixer_->GetDeviceName(i, buffer, kNameSize);
    if (ReadName(r, buffer, &name)) deviceNames_.push_back(std::move(name));
  }
  if (!deviceNames_.empty()) SelectDevice(0);
}

int MixerLineSelector::SelectDevice(int index) {
  if (!mixer_ || index < 0 || static_cast<size_t>(index) >= deviceNames_.size()) return 0;
  const char* name = deviceNames_[static_cast<size_t>(index)].c_str();
  if ((Second() ? mixer_->SelectDeviceEx(name) : mixer_->SelectDevice(name)) < 0) return 0;
  if (Second()) {
    if (mixer_->GetProperty(kVolumeProperty, &volume_) < 0) return 0;
    if (mixer_->GetProperty(kVolumeCompanionProperty, &volumeCompanion_) < 0) return 0;
  }
  lines_.clear();
  for (int i = 0;; ++i) {
    char buffer[kNameSize] = {};
    std::string line;
    const int r = Second() ? mixer_->GetLineNameEx(i, buffer, kNameSize) : mixer_->GetLineName(i, buffer, kNameSize);
    if (r != 0 || !ReadName(r, buffer, &line)) break;
    int id = 0;
    if ((Second() ? mixer_->GetLineIdEx(i, &id) : mixer_->GetLineId(i, &id)) < 0) continue;
    lines_.emplace_back(std::move(line), id);
  }
  if (lines_.empty()) return 1;
  return SelectLine(0);
}

int MixerLineSelector::SelectLine(int index) {
  if (!mixer_ || index < 0 || static_cast<size_t>(index) >= lines_.size()) return 0;
  const char* name = lines_[static_cast<size_t>(index)].first.c_str();
  if ((Second() ? mixer_->SelectLineEx(name) : mixer_->SelectLine(name)) < 0) return 0;
  if ((Second() ? mixer_->GetLineOnEx(&lineOn_) : mixer_->GetLineOn(&lineOn_)) < 0) return 0;
  if ((Second() ? mixer_->GetValueEx(&lineValue_) : mixer_->GetValue(&lineValue_)) < 0) return 0;
  return 1;
}

int MixerLineSelector::GetVolume() {
  if (mixer_ && Second()) {
    int volume = 0;
    if (mixer_->GetProperty(kVolumeProperty, &volume) >= 0) volume_ = volume;
  }
  return volume_;
}

int MixerLineSelector::AddVolume(int delta) {
  if (!mixer_ || !Second()) return 0;
  int volume = 0;
  if (mixer_->GetProperty(kVolumeProperty, &volume) < 0) return 0;
  volume = std::clamp(volume + delta, 0, 100);
  if (mixer_->SetProperty(kVolumeProperty, volume) < 0) return 0;
  volume_ = volume;
  return 1;
}

int MixerLineSelector::IsMuted() {
  int on = 0;
  return mixer_ && mixer_->GetLineOnEx(&on) >= 0 && on == 0 ? 1 : 0;
}

int MixerLineSelector::SetMute(int mute, int toggle) {
  if (!mixer_) return 0;
  if (toggle) {
    int on = 0;
    if (mixer_->GetLineOnEx(&on) < 0) return 0;
    mute = on != 0;
  }
  if (!Second()) return 0;
  return mixer_->SetLineOnEx(mute ? 0 : 1) >= 0 ? 1 : 0;
}

int MixerLineSelector::SelectNamedLine(const char* name) {
  if (!mixer_ || Second()) return 0;
  for (const auto& [line, id] : lines_) {
    if (line != name) continue;
    return mixer_->SelectLine(line.c_str()) >= 0 && mixer_->ActivateLine(1) >= 0 ? 1 : 0;
  }
  return 0;
}

}  // namespace ZANTITV::PROGRAM
