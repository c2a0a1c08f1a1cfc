// AudioLineControl.h: AudioLineControl, one volume and mute control on an endpoint's path
// through the sound adapter, with the walks that find them and the percent <-> dB mapping.
// Built when its device is opened, owned by the device (index 0) or by its parent control,
// freed with the device. Used on the caller's thread; its notifiers post from the audio
// system's threads.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/MixorelNotify.h"
#include "platform/com/ComPtr.h"
#include "platform/coreaudio/DeviceTopology.h"

struct AudioLineControl {
  std::wstring m_name;  // of the part that gave the volume part; empty when none
  CComPtr<IAudioVolumeLevel> m_pVolume;
  CComPtr<IAudioMute> m_pMute;
  CComPtr<CMixorelNotify> m_pVolumeNotify;
  CComPtr<CMixorelNotify> m_pMuteNotify;
  std::vector<std::unique_ptr<AudioLineControl>> m_nested;

  // What stood before the library first changed the control, and what it set last.
  std::optional<std::vector<float>> m_levelsBefore;
  float m_levelSet = 0.0f;
  std::optional<BOOL> m_muteBefore;
  BOOL m_muteSet = FALSE;

  AudioLineControl() = default;
  AudioLineControl(const AudioLineControl&) = delete;
  AudioLineControl& operator=(const AudioLineControl&) = delete;
  // Frees the control and its nested controls: silences and unregisters the notifiers first,
  // then puts back what the library changed where it still stands as the library left it.
  ~AudioLineControl();

  bool HasAnything() const { return m_pVolume || m_pMute || !m_nested.empty(); }

  // Takes a part's volume (with its name) or mute control, replacing one held.
  void TakeVolume(IPart* part, IAudioVolumeLevel* level, std::wstring partName);
  void TakeMute(IPart* part, IAudioMute* muteControl);
  void Arm(HWND window, UINT message);
  // Stops every notice of this control and its nested controls (they stay unregistered).
  void Silence();
  // Lets go of every part and nested control, as if never walked; nothing is put back.
  void Clear();

  // Percent as GetAudioCtrlVolume answers it; false without a volume part.
  bool GetPercent(int* percent);
  bool SetPercent(UINT percent);
  bool GetMuted(BOOL* muted);
  bool SetMuted(BOOL muted);
};

namespace zanti::audio {

// Fills the device's own control from the endpoint's topology (render or capture walk).
void WalkEndpoint(IDeviceTopology* topology, bool render, AudioLineControl* control);

// The mapping between a level in dB and percent of the amplitude range (0 to 100).
int PercentOfLevel(float minDb, float maxDb, float levelDb);
float LevelOfPercent(float minDb, float maxDb, UINT percent);

}  // namespace zanti::audio
