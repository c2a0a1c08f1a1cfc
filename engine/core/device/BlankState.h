// BlankState.h: the state of a device with no graph.
// BlankState: made by the device at initialisation and whenever a mode fails to build; it keeps
// only the mute asked for until a mode with a graph takes over.
#pragma once

#include "engine/core/device/TVDeviceState.h"

namespace ZANTITV::DEVICE {

class BlankState : public TVDeviceState {
 public:
  BlankState() : TVDeviceState(STATE_BLANK) {}
  LPCWSTR GetClassName() const override { return L"TVDeviceBlankState"; }
  BOOL CreateStateMode(AudioCtrlContext*, BOOL, int) override { return 0; }
  // Accepts any action and stays stopped.
  BOOL ChangeAction(int) override { return 1; }
  HRESULT GetGraphInterface(REFIID, void**) override { return E_FAIL; }
  // Stored as the saved mute; GetMute stays the base one.
  BOOL SetMute(BOOL mute) override;
  void Enable2dTo3d(BOOL) override {}
  BOOL Is2dTo3dEnabled() override { return 0; }
  virtual BOOL GetSavedMute(BOOL* mute);

 private:
  BOOL m_SavedMute = 0;
};

}  // namespace ZANTITV::DEVICE
