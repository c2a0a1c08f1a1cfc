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
  bool m_bRender = true;
  CComPtr<IMMDevice> m_pDevice;  // set while open
  std::wstring m_id;
  std::wstring m_name;
  AudioLineControl m_control;                    // control index 0
  CComPtr<ISimpleAudioVolume> m_pSessionVolume;  // render only
  CComPtr<CAudioSessionNotify> m_pNotifier;      // render only

  AudioEndpoint() = default;
  AudioEndpoint(const AudioEndpoint&) = delete;
  AudioEndpoint& operator=(const AudioEndpoint&) = delete;
  // Silences and releases the notifier, then frees the controls, which put back a line volume
  // or mute that still stands as the library left it. The session (the program's own
  // streams) is left as set.
  ~AudioEndpoint();
  // Stops every notice of the device and its controls.
  void Silence();
};

struct AudioCtrlContext {
  CComPtr<IMMDeviceEnumerator> m_pEnumerator;
  std::vector<std::unique_ptr<AudioEndpoint>> m_waveOut;
  std::vector<std::unique_ptr<AudioEndpoint>> m_waveIn;

  // Every notice stops before anything is put back, so that no notice names a freed handle.
  ~AudioCtrlContext() {
    for (auto* list : {&m_waveOut, &m_waveIn}) {
      for (auto& device : *list) device->Silence();
    }
    m_waveOut.clear();
    m_waveIn.clear();
    m_pEnumerator.Release();
  }
};
