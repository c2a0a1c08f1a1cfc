// AudioSessionNotify.cpp: the session event sink.
#include "audio/AudioSessionNotify.h"

#include "audio/WindowPost.h"

CAudioSessionNotify::CAudioSessionNotify(IAudioSessionControl* session) {
  if (!session) return;
  session_ = session;
  registered_ = SUCCEEDED(session_->RegisterAudioSessionNotification(this));
}

void CAudioSessionNotify::SetTarget(HWND window, UINT message) {
  std::lock_guard lock(mutex_);
  window_ = window;
  message_ = message;
}

void CAudioSessionNotify::Shutdown() {
  {
    std::lock_guard lock(mutex_);
    shut_ = true;
    window_ = nullptr;
  }
  if (registered_) session_->UnregisterAudioSessionNotification(this);
  registered_ = false;
  session_.Release();
}

HRESULT CAudioSessionNotify::QueryInterface(REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IAudioSessionEvents) {
    *ppv = static_cast<IAudioSessionEvents*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

ULONG CAudioSessionNotify::AddRef() { return ++refs_; }

ULONG CAudioSessionNotify::Release() {
  const ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}

HRESULT CAudioSessionNotify::OnSimpleVolumeChanged(float NewVolume, BOOL NewMute, LPCGUID) {
  std::lock_guard lock(mutex_);
  if (shut_ || !window_) return S_OK;
  const auto percent = static_cast<WPARAM>(static_cast<double>(NewVolume) * 100.0);
  mixorel::PostToWindow(window_, message_, percent, NewMute ? 1 : 0);
  return S_OK;
}
