// MixorelNotify.cpp: the line-control change sink.
#include "audio/MixorelNotify.h"

#include "audio/WindowPost.h"
#include "platform/coreaudio/DeviceTopology.h"

CMixorelNotify::CMixorelNotify(AudioLineControl* owner, IPart* part, IUnknown* watched, bool isMute)
    : owner_(owner), part_(part), watched_(watched), isMute_(isMute) {}

CMixorelNotify::~CMixorelNotify() {
  if (armed_) part_->UnregisterControlChangeCallback(this);
}

void CMixorelNotify::Arm(HWND window, UINT message) {
  {
    std::lock_guard lock(mutex_);
    window_ = window;
    message_ = message;
  }
  if (!armed_ && part_) {
    armed_ = SUCCEEDED(part_->RegisterControlChangeCallback(isMute_ ? IID_IAudioMute : IID_IAudioVolumeLevel, this));
  }
}

void CMixorelNotify::Shutdown() {
  {
    std::lock_guard lock(mutex_);
    window_ = nullptr;
  }
  if (armed_) part_->UnregisterControlChangeCallback(this);
  armed_ = false;
}

HRESULT CMixorelNotify::QueryInterface(REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IControlChangeNotify) {
    *ppv = static_cast<IControlChangeNotify*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

ULONG CMixorelNotify::AddRef() { return ++refs_; }

ULONG CMixorelNotify::Release() {
  const ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}

HRESULT CMixorelNotify::OnNotify(DWORD, LPCGUID) {
  std::lock_guard lock(mutex_);
  if (!window_) return S_OK;
  mixorel::PostToWindow(window_, message_, isMute_ ? 1 : 0, reinterpret_cast<LPARAM>(owner_));
  return S_OK;
}
