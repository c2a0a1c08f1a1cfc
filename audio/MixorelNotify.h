// MixorelNotify.h: CMixorelNotify, the change sink of one volume or mute part of a line control.
// Owned by its control; silent until the control is opened with a window (Arm), then posts
// (message, 0 for volume / 1 for mute, the control handle) on every change of the part. Events
// arrive on the audio system's threads; the target is guarded by mutex_, held only to read it
// and post. Shutdown() unregisters and silences it before the control lets it go.
#pragma once

#include <atomic>
#include <mutex>

#include "platform/com/ComPtr.h"
#include "platform/coreaudio/DeviceTopology.h"

struct AudioLineControl;

class CMixorelNotify final : public IControlChangeNotify {
 public:
  // Holds references to the part and to the watched control (volume or mute); count 1.
  CMixorelNotify(AudioLineControl* owner, IPart* part, IUnknown* watched, bool isMute);

  // Sets the target and registers with the part (once; a second arming only retargets).
  void Arm(HWND window, UINT message);
  void Shutdown();

  HRESULT QueryInterface(REFIID iid, void** ppv) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT OnNotify(DWORD dwSenderProcessId, LPCGUID pguidEventContext) override;

 private:
  ~CMixorelNotify();

  std::atomic<ULONG> refs_{1};
  AudioLineControl* const owner_;
  CComPtr<IPart> part_;
  CComPtr<IUnknown> watched_;
  const bool isMute_;
  bool armed_ = false;  // caller's thread
  std::mutex mutex_;
  HWND window_ = nullptr;  // guarded by mutex_
  UINT message_ = 0;       // guarded by mutex_
};
