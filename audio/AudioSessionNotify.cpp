// AudioSessionNotify.cpp: the session event sink.
#include "audio/AudioSessionNotify.h"

#include "audio/NoThrow.h"
#include "audio/WindowPost.h"

// Passes a session's volume and mute changes on to a window as posted messages. The constructor
// registers the sink and SetTarget names the window. Shutdown silences it before unregistering, so
// an event that arrives late posts nothing.
CAudioSessionNotify::CAudioSessionNotify(IAudioSessionControl* session) {
  if (!session) return;
  m_pSession = session;
  m_bRegistered = SUCCEEDED(m_pSession->RegisterAudioSessionNotification(this));
}

void CAudioSessionNotify::SetTarget(HWND window, UINT message) {
  std::lock_guard lock(m_mutex);
  m_hWnd = window;
  m_nMessage = message;
}

void CAudioSessionNotify::Shutdown() {
  {
    // The lock ends with this block, so unregistering runs without the mutex that an event in
    // progress may be waiting for.
    std::lock_guard lock(m_mutex);
    m_bShut = true;
    m_hWnd = nullptr;
  }
  // Out of memory the session keeps its reference to the silenced sink, which only leaks it.
  if (m_bRegistered) {
    zanti::audio::NoThrow(S_OK, [this] { return m_pSession->UnregisterAudioSessionNotification(this); });
  }
  m_bRegistered = false;
  m_pSession.Release();
}

HRESULT CAudioSessionNotify::OnSimpleVolumeChanged(float NewVolume, BOOL NewMute, LPCGUID) {
  std::lock_guard lock(m_mutex);
  if (m_bShut || !m_hWnd) return S_OK;
  const auto percent = static_cast<WPARAM>(static_cast<double>(NewVolume) * 100.0);
  zanti::audio::PostToWindow(m_hWnd, m_nMessage, percent, NewMute ? 1 : 0);
  return S_OK;
}
