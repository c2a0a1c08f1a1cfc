// PreviewState.h: live video and sound of the device's current input on its capture graph.
// PreviewState: made by the device for state code 2 (and kept by the playback state as its
// picture-in-picture preview); borrows the device's capture graph. Built stopped; the control
// layer runs it with ChangeAction 2. Destruction stops the graph and tears the mode down.
#pragma once

#include "engine/core/device/CaptureState.h"

namespace ZANTITV::DEVICE {

class PreviewState : public CaptureState {
 public:
  explicit PreviewState(IDigitalGraph* digital);
  explicit PreviewState(IAnalogGraph* analog);
  ~PreviewState() override;

  LPCWSTR GetClassName() const override { return L"TVDevicePreviewState"; }
  BOOL CreateStateMode(AudioCtrlContext* context, BOOL mainMute, int reserved) override;
  // 0 stops, 2 runs; 1 and values above 2 give 0 without a call.
  BOOL ChangeAction(int action) override;
  void Enable2dTo3d(BOOL enable) override { EnableGraphConverter(enable); }
  BOOL Is2dTo3dEnabled() override { return IsGraphConverterEnabled(); }
  BOOL Is2dTo3dSupport() override { return HasGraphConverter(); }
  BOOL GetSupport3DMode(LONG* mode) override { return GetPresenterSupported3dMode(mode); }
  BOOL GetAvalible3dMode(LONG* modes) override { return GetPresenterAvailable3dModes(modes); }
  BOOL Get3dMode(LONG* mode) override { return GetPresenter3dMode(mode); }
  // Graph control 8 with (window, -1, WS_CHILD | WS_CLIPCHILDREN).
  virtual BOOL SetOwnerWindow(const HWND& owner);
  virtual BOOL SetWindowRect(const RECT& rect);
  // Slots without a preview meaning: 0 whatever they are given.
  virtual BOOL UnusedSlot24(LPARAM) { return 0; }
  virtual BOOL UnusedSlot25(LPARAM) { return 0; }
  virtual BOOL UnusedSlot26(LPARAM, LPARAM) { return 0; }

  // The second form of the stereo presenter on a digital graph; 0 on an analog one.
  BOOL Set3dParam(BOOL apply, int inputFormat, int outputMode);
  // 1 when the presenter names a nonzero supported 3D mode.
  BOOL Is3dSupport();

  // --- enhanced renderer; 1 when the engine accepts ---
  BOOL IsEvr(LONG* present);
  BOOL EvrRepaintVideo();
  BOOL EvrSetFullScreen(LONG on);
  BOOL EvrGetFullScreen(LONG* on);
  BOOL EvrSetNonLinerStretch(LONG on);
  BOOL EvrGetNonLinerStretch(LONG* on);

 private:
  BOOL BuildAnalog(AudioCtrlContext* context, BOOL mainMute);
  BOOL BuildDigital();
  BOOL Act(int action);
};

}  // namespace ZANTITV::DEVICE
