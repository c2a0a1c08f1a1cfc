// MixorelNotify.h: CMixorelNotify, the change sink of one volume or mute part of a line control.
// Owned by its control; silent until the control is opened with a window (Arm), then posts
// (message, 0 for volume / 1 for mute, the control handle) on every change of the part. Events
// arrive on the audio system's threads; the target is guarded by m_mutex, held only to read it
// and post. Shutdown() unregisters and silences it before the control lets it go.
#pragma once

#include <mutex>

#include "platform/com/ComPtr.h"
#include "platform/com/UnknownImpl.h"
#include "platform/coreaudio/DeviceTopology.h"

struct AudioLineControl;

class CMixorelNotify final : public zplatform::com::CUnknownImpl<IControlChangeNotify> {
 public:
  // Holds references to the part and to the watched control (volume or mute); count 1.
  CMixorelNotify(AudioLineControl* owner, IPart* part, IUnknown* watched, bool isMute);

  // Sets the target and registers with the part (once; a second arming only retargets).
  void Arm(HWND window, UINT message);
  void Shutdown();

  HRESULT OnNotify(DWORD dwSenderProcessId, LPCGUID pguidEventContext) override;

 private:
  // At the last release: unregisters from the part when still armed.
  ~CMixorelNotify() override;
  void Unregister();

  AudioLineControl* const m_pOwner;
  CComPtr<IPart> m_pPart;
  CComPtr<IUnknown> m_pWatched;
  const bool m_bMute;
  bool m_bArmed = false;  // caller's thread
  std::mutex m_mutex;
  HWND m_hWnd = nullptr;  // guarded by m_mutex
  UINT m_nMessage = 0;    // guarded by m_mutex
};
