// StereoSettings.h: the sim's stereo presenter and 2D-to-3D converter behind a graph: the
// presenter is active while enabled (the sim's 3D processor always loads), and keeps the
// input format, output mode and 3D mode it is given; the converter keeps its flag and its two
// depth values. Both presenter forms share one state. Any thread; guarded inside.
#pragma once

#include "outside/engine/boundary/RenderInterfaces.h"
#include "outside/engine/sim/GuardedFields.h"

namespace zoutside::engine {

class StereoSettings : private GuardedFields {
 public:
  static constexpr LONG kAvailableModes = 0x7;

  HRESULT IStereoPresenter_Enable(LONG enable) { return Write<LONG>(active_, enable ? 1 : 0); }
  HRESULT IStereoPresenter_IsActive(LONG* active) { return Read(active_, active); }
  HRESULT IStereoPresenter_SetInputFormat(LONG format) { return Write(inputFormat_, format); }
  HRESULT IStereoPresenter_GetInputFormat(LONG* format) { return Read(inputFormat_, format); }
  HRESULT IStereoPresenter_SetOutputMode(LONG mode) { return Write(outputMode_, mode); }
  HRESULT IStereoPresenter_GetOutputMode(LONG* mode) { return Read(outputMode_, mode); }
  HRESULT IStereoPresenter_GetSupported3dMode(LONG* mode) { return Put<LONG>(mode, 1); }
  HRESULT IStereoPresenter_Set3dMode(LONG mode) { return Write(mode3d_, mode); }
  HRESULT IStereoPresenter_Get3dMode(LONG* mode) { return Read(mode3d_, mode); }
  HRESULT IStereoPresenter_GetAvailable3dModes(LONG* modes) { return Put<LONG>(modes, kAvailableModes); }

  HRESULT IStereoPresenter2_Enable(LONG enable) { return IStereoPresenter_Enable(enable); }
  HRESULT IStereoPresenter2_IsActive(LONG* active) { return IStereoPresenter_IsActive(active); }
  HRESULT IStereoPresenter2_SetInputFormat(LONG format) { return IStereoPresenter_SetInputFormat(format); }
  HRESULT IStereoPresenter2_GetInputFormat(LONG* format) { return IStereoPresenter_GetInputFormat(format); }
  HRESULT IStereoPresenter2_SetOutputMode(LONG mode) { return IStereoPresenter_SetOutputMode(mode); }
  HRESULT IStereoPresenter2_GetOutputMode(LONG* mode) { return IStereoPresenter_GetOutputMode(mode); }

  HRESULT I2dTo3dConverter_Enable(LONG enable) { return Write<LONG>(converter_, enable ? 1 : 0); }
  HRESULT I2dTo3dConverter_IsEnabled(LONG* enabled) { return Read(converter_, enabled); }
  HRESULT I2dTo3dConverter_SetDepthPosition(double v) { return Write(depthPosition_, v); }
  HRESULT I2dTo3dConverter_GetDepthPosition(double* v) { return Read(depthPosition_, v); }
  HRESULT I2dTo3dConverter_SetDepthField(double v) { return Write(depthField_, v); }
  HRESULT I2dTo3dConverter_GetDepthField(double* v) { return Read(depthField_, v); }

 private:
  LONG active_ = 0;            // guarded by mutex_
  LONG inputFormat_ = 0;       // guarded by mutex_
  LONG outputMode_ = 0;        // guarded by mutex_
  LONG mode3d_ = 0;            // guarded by mutex_
  LONG converter_ = 0;         // guarded by mutex_
  double depthPosition_ = 0;   // guarded by mutex_
  double depthField_ = 0;      // guarded by mutex_
};

}  // namespace zoutside::engine
