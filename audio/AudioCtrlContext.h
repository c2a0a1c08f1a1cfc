// AudioCtrlContext.h: the records behind the handles: AudioCtrlContext (the enumerator and
// the two device lists) and AudioEndpoint (one device: its endpoint when open, id, name, own
// line control, session volume and session notifier).
// A context is made by InitAudioCtrl and freed by FreeAudioCtrl with everything in it; it is
// used on one caller thread at a time.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioLineControl.h"
#include "audio/AudioSessionNotify.h"
#include "platform/com/ComPtr.h"
#include "platform/coreaudio/AudioPolicy.h"
#include "platform/coreaudio/MMDeviceApi.h"

struct AudioEndpoint {
  bool render = true;
  CComPtr<IMMDevice> device;  // set while open
  std::wstring id;
  std::wstring name;
  AudioLineControl control;           // control index 0
  CComPtr<ISimpleAudioVolume> sessionVolume;  // render only
  CAudioSessionNotify* notifier = nullptr;            // owned reference; render only

  // What stood before the library first changed the session, and what it set last.
  std::optional<float> levelBefore;
  float levelSet = 0.0f;
  std::optional<BOOL> muteBefore;
  BOOL muteSet = FALSE;

  AudioEndpoint() = default;
  AudioEndpoint(const AudioEndpoint&) = delete;
  AudioEndpoint& operator=(const AudioEndpoint&) = delete;
  // Silences and releases the notifier, puts back a session volume or mute that still stands
  // as the library left it, then frees the controls (which do the same for theirs).
  ~AudioEndpoint();
  // Stops every notice of the device and its controls.
  void Silence();
};

struct AudioCtrlContext {
  CComPtr<IMMDeviceEnumerator> enumerator;
  std::vector<std::unique_ptr<AudioEndpoint>> waveOut;
  std::vector<std::unique_ptr<AudioEndpoint>> waveIn;

  // Every notice stops before anything is put back, so that no notice names a freed handle.
  ~AudioCtrlContext() {
    for (auto* list : {&waveOut, &waveIn}) {
      for (auto& device : *list) device->Silence();
    }
    waveOut.clear();
    waveIn.clear();
    enumerator.Release();
  }
};
