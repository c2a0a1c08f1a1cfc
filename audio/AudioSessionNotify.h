// AudioSessionNotify.h: CAudioSessionNotify, the session event sink of a wave-out device.
// Created when the device is opened, registered with the session control it holds; posts the
// session notice to the window set by SetAudioWaveOutNotifyHandle. Events arrive on the audio
// system's threads; the window and message are guarded by m_mutex, which is held only to read
// them and post. Shutdown() unregisters and silences it before the device lets it go.
#pragma once

#include <mutex>

#include "platform/com/ComPtr.h"
#include "platform/com/UnknownImpl.h"
#include "platform/coreaudio/AudioPolicy.h"

class CAudioSessionNotify final : public zplatform::com::CUnknownImpl<IAudioSessionEvents> {
 public:
  // Registers itself with the session; the reference count starts at 1 (the device's).
  explicit CAudioSessionNotify(IAudioSessionControl* session);

  void SetTarget(HWND window, UINT message);
  // Stops every later notice and unregisters from the session.
  void Shutdown();

  HRESULT OnDisplayNameChanged(LPCWSTR, LPCGUID) override { return S_OK; }
  HRESULT OnIconPathChanged(LPCWSTR, LPCGUID) override { return S_OK; }
  // Posts (message, trunc(volume x 100), mute) when a window is set.
  HRESULT OnSimpleVolumeChanged(float NewVolume, BOOL NewMute, LPCGUID EventContext) override;
  HRESULT OnChannelVolumeChanged(DWORD, float[], DWORD, LPCGUID) override { return S_OK; }
  HRESULT OnGroupingParamChanged(LPCGUID, LPCGUID) override { return S_OK; }
  HRESULT OnStateChanged(AudioSessionState) override { return S_OK; }
  HRESULT OnSessionDisconnected(AudioSessionDisconnectReason) override { return S_OK; }

 private:
  ~CAudioSessionNotify() override = default;

  CComPtr<IAudioSessionControl> m_pSession;
  bool m_bRegistered = false;  // caller's thread
  std::mutex m_mutex;
  HWND m_hWnd = nullptr;  // guarded by m_mutex
  UINT m_nMessage = 0;    // guarded by m_mutex
  bool m_bShut = false;   // guarded by m_mutex
};
