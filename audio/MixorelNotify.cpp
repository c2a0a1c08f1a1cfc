// MixorelNotify.cpp: the line-control change sink.
#include "audio/MixorelNotify.h"

#include "audio/NoThrow.h"
#include "audio/WindowPost.h"
#include "platform/coreaudio/DeviceTopology.h"

// Tells a window that one volume or mute part has changed, with the owning control as the
// message's handle. The owner is a plain pointer with no reference behind it, so the owner must
// call Shutdown before it goes.
CMixorelNotify::CMixorelNotify(AudioLineControl* owner, IPart* part, IUnknown* watched, bool isMute)
    : m_pOwner(owner), m_pPart(part), m_pWatched(watched), m_bMute(isMute) {}

CMixorelNotify::~CMixorelNotify() { Unregister(); }

void CMixorelNotify::Unregister() {
  if (!m_bArmed) return;
  // Cleared first, so the destructor's call after a Shutdown does nothing.
  m_bArmed = false;
  // Out of memory the part keeps its reference to the silenced sink, which only leaks it.
  zanti::audio::NoThrow(S_OK, [this] { return m_pPart->UnregisterControlChangeCallback(this); });
}

void CMixorelNotify::Arm(HWND window, UINT message) {
  {
    std::lock_guard lock(m_mutex);
    m_hWnd = window;
    m_nMessage = message;
  }
  // A failed registration leaves m_bArmed false, so the next Arm tries again.
  if (!m_bArmed && m_pPart) {
    m_bArmed =
        SUCCEEDED(m_pPart->RegisterControlChangeCallback(m_bMute ? IID_IAudioMute : IID_IAudioVolumeLevel, this));
  }
}

void CMixorelNotify::Shutdown() {
  {
    std::lock_guard lock(m_mutex);
    m_hWnd = nullptr;
  }
  Unregister();
}

HRESULT CMixorelNotify::OnNotify(DWORD, LPCGUID) {
  std::lock_guard lock(m_mutex);
  if (!m_hWnd) return S_OK;
  zanti::audio::PostToWindow(m_hWnd, m_nMessage, m_bMute ? 1 : 0, reinterpret_cast<LPARAM>(m_pOwner));
  return S_OK;
}
