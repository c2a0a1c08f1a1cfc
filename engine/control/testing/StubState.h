// StubState.h: a device state with no graph, for tests that only watch what the layer hands a
// state (3D settings, capture volume) without building anything.
#pragma once

#include "engine/core/device/TVDeviceState.h"

namespace zanti::control::testing {

class StubState : public ZANTITV::DEVICE::TVDeviceState {
 public:
  explicit StubState(int code = ZANTITV::DEVICE::STATE_PREVIEW) : TVDeviceState(code) {}
  LPCWSTR GetClassName() const override { return L"StubState"; }
  BOOL CreateStateMode(AudioCtrlContext*, BOOL, int) override { return 0; }
  BOOL ChangeAction(int) override { return 0; }
  HRESULT GetGraphInterface(REFIID, void**) override { return E_FAIL; }
  void Enable2dTo3d(BOOL) override {}
  BOOL Is2dTo3dEnabled() override { return 0; }
};

}  // namespace zanti::control::testing
