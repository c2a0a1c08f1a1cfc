// AudioSessionNotify.h: CAudioSessionNotify, the session event sink of a wave-out device.
// Created when the device is opened, registered with the session control it holds; posts the
// session notice to the window set by SetAudioWaveOutNotifyHandle. Events arrive on the audio
// system's threads; the window and message are guarded by mutex_, which is held only to read
// them and post. Shutdown() unregisters and silences it before the device lets it go.
#pragma once

#include <atomic>
#include <mutex>

#include "platform/com/ComPtr.h"
#include "platform/coreaudio/AudioPolicy.h"

class CAudioSessionNotify final : public IAudioSessionEvents {
 public:
  // Registers itself with the session; the reference count starts at 1 (the device's).
  explicit CAudioSessionNotify(IAudioSessionControl* session);

  void SetTarget(HWND window, UINT message);
  // Stops every later notice and unregisters from the session.
  void Shutdown();

  HRESULT QueryInterface(REFIID iid, void** ppv) override;
  ULONG AddRef() override;
  ULONG Release() override;

  HRESULT OnDisplayNameChanged(LPCWSTR, LPCGUID) override { return S_OK; }
  HRESULT OnIconPathChanged(LPCWSTR, LPCGUID) override { return S_OK; }
  // Posts (message, trunc(volume x 100), mute) when a window is set.
  HRESULT OnSimpleVolumeChanged(float NewVolume, BOOL NewMute, LPCGUID EventContext) override;
  HRESULT OnChannelVolumeChanged(DWORD, float[], DWORD, LPCGUID) override { return S_OK; }
  HRESULT OnGroupingParamChanged(LPCGUID, LPCGUID) override { return S_OK; }
  HRESULT OnStateChanged(AudioSessionState) override { return S_OK; }
  HRESULT OnSessionDisconnected(AudioSessionDisconnectReason) override { return S_OK; }

 private:
  ~CAudioSessionNotify() = default;

  std::atomic<ULONG> refs_{1};
  CComPtr<IAudioSessionControl> session_;
  bool registered_ = false;  // caller's thread
  std::mutex mutex_;
  HWND window_ = nullptr;  // guarded by mutex_
  UINT message_ = 0;       // guarded by mutex_
  bool shut_ = false;      // guarded by mutex_
};
