// StereoSettings.h: the sim's stereo presenter and 2D-to-3D converter behind a graph: the
// presenter is active while enabled (the sim's 3D processor always loads), and keeps the
// input format, output mode and 3D mode it is given; the converter keeps its flag and its two
// depth values. Both presenter forms share one state. Any thread; guarded inside.
#pragma once

#include <mutex>

#include "outside/engine/boundary/RenderInterfaces.h"

namespace zoutside::engine {

class StereoSettings {
 public:
  static constexpr LONG kAvailableModes = 0x7;

  HRESULT IStereoPresenter_Enable(LONG enable) { return Write(active_, enable ? 1 : 0); }
  HRESULT IStereoPresenter_IsActive(LONG* active) { return Read(active_, active); }
  HRESULT IStereoPresenter_SetInputFormat(LONG format) { return Write(inputFormat_, format); }
  HRESULT IStereoPresenter_GetInputFormat(LONG* format) { return Read(inputFormat_, format); }
  HRESULT IStereoPresenter_SetOutputMode(LONG mode) { return Write(outputMode_, mode); }
  HRESULT IStereoPresenter_GetOutputMode(LONG* mode) { return Read(outputMode_, mode); }
  HRESULT IStereoPresenter_GetSupported3dMode(LONG* mode) { return mode ? (*mode = 1, S_OK) : E_POINTER; }
  HRESULT IStereoPresenter_Set3dMode(LONG mode) { return Write(mode3d_, mode); }
  HRESULT IStereoPresenter_Get3dMode(LONG* mode) { return Read(mode3d_, mode); }
  HRESULT IStereoPresenter_GetAvailable3dModes(LONG* modes) { return modes ? (*modes = kAvailableModes, S_OK) : E_POINTER; }

  HRESULT IStereoPresenter2_Enable(LONG enable) { return IStereoPresenter_Enable(enable); }
  HRESULT IStereoPresenter2_IsActive(LONG* active) { return IStereoPresenter_IsActive(active); }
  HRESULT IStereoPresenter2_SetInputFormat(LONG format) { return IStereoPresenter_SetInputFormat(format); }
  HRESULT IStereoPresenter2_GetInputFormat(LONG* format) { return IStereoPresenter_GetInputFormat(format); }
  HRESULT IStereoPresenter2_SetOutputMode(LONG mode) { return IStereoPresenter_SetOutputMode(mode); }
  HRESULT IStereoPresenter2_GetOutputMode(LONG* mode) { return IStereoPresenter_GetOutputMode(mode); }

  HRESULT I2dTo3dConverter_Enable(LONG enable) { return Write(converter_, enable ? 1 : 0); }
  HRESULT I2dTo3dConverter_IsEnabled(LONG* enabled) { return Read(converter_, enabled); }
  HRESULT I2dTo3dConverter_SetDepthPosition(double v) { return WriteDepth(depthPosition_, v); }
  HRESULT I2dTo3dConverter_GetDepthPosition(double* v) { return ReadDepth(depthPosition_, v); }
  HRESULT I2dTo3dConverter_SetDepthField(double v) { return WriteDepth(depthField_, v); }
  HRESULT I2dTo3dConverter_GetDepthField(double* v) { return ReadDepth(depthField_, v); }

 private:
  template <typename T>
  HRESULT ReadAny(const T& field, T* out) {
    if (!out) return E_POINTER;
    std::lock_guard lock(mutex_);
    *out = field;
    return S_OK;
  }
  template <typename T>
  HRESULT WriteAny(T& field, T v) {
    std::lock_guard lock(mutex_);
    field = v;
    return S_OK;
  }
  HRESULT Read(const LONG& field, LONG* out) { return ReadAny(field, out); }
  HRESULT Write(LONG& field, LONG v) { return WriteAny(field, v); }
  HRESULT ReadDepth(const double& field, double* out) { return ReadAny(field, out); }
  HRESULT WriteDepth(double& field, double v) { return WriteAny(field, v); }

  std::mutex mutex_;
  LONG active_ = 0;            // guarded by mutex_
  LONG inputFormat_ = 0;       // guarded by mutex_
  LONG outputMode_ = 0;        // guarded by mutex_
  LONG mode3d_ = 0;            // guarded by mutex_
  LONG converter_ = 0;         // guarded by mutex_
  double depthPosition_ = 0;   // guarded by mutex_
  double depthField_ = 0;      // guarded by mutex_
};

}  // namespace zoutside::engine
