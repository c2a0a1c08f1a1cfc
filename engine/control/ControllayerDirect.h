// ControllayerDirect.h: the control layer's direct operations, which the control object calls
// without the virtual interface: the 3D settings and 3D queries, the engine-interface accessor,
// the main mute, the recording-format and audio-effect queries, the latency timer, renderer and
// decoder choice, device suspend and resume, and the multi-programme view.
// The plain forwards form one table (ZANTI_DIRECT_OPERATIONS), shaped like the layer's operation
// table (LayerOperationTable.h), from which the class declares and defines them and the tests
// walk them. Every row tests its device index after its entry line and answers the result
// type's zero (nothing for void rows) when it fails, without touching a device.
#pragma once

#include <vector>

#include "audio/Mixorel.h"
#include "engine/control/LayerDevices.h"
#include "engine/control/LayerOperationTable.h"
#include "engine/core/device/TVDevice.h"
#include "engine/core/device/TVDeviceState.h"
#include "outside/engine/boundary/Records.h"
#include "platform/base/WinTypes.h"

namespace ZANTITV::DEVICE {
class PreviewState;
}

// The rows, in the class's order. F: the TVDevice operation of the same name with every
// argument; S: the current state's operation of the same name, zero without a state; C: the
// expression, over the device d, the index and the arguments.
// clang-format off
#define ZANTI_DIRECT_OPERATIONS(F, S, C) \
  C(BOOL, Is3dPresenterEnable, ENTRY, (), (""), CurrentStateOf(d) ? CurrentStateOf(d)->IsStereoActive() : 0) \
  C(BOOL, Is3dSupport, ENTRY, (), (""), CurrentPreviewOf(d) ? CurrentPreviewOf(d)->Is3dSupport() : 0) \
  S(void, Enable2dTo3d, Enable2dTo3d, ENTRY, (BOOL), ("")) \
  S(BOOL, Is2dTo3dEnabled, Is2dTo3dEnabled, ENTRY, (), ("")) \
  S(BOOL, Is2dTo3dSupport, Is2dTo3dSupport, ENTRY, (), ("")) \
  S(BOOL, GetSupport3DMode, GetSupport3DMode, ENTRY, (LONG*), ("")) \
  S(BOOL, GetAvalible3dMode, GetAvalible3dMode, ENTRY, (LONG*), ("")) \
  S(BOOL, Get3dMode, Get3dMode, ENTRY, (LONG*), ("")) \
  C(void, Set2dTo3d, ENTRY, (int), (""), CurrentStateOf(d) ? CurrentStateOf(d)->Set2dTo3d(a1) : void()) \
  F(BOOL, GetCardSupportFormat, GetCardSupportFormat, ENTRY, (LONG*), ("")) \
  F(BOOL, GetMPEG1SupportFormat, GetMPEG1SupportFormat, ENTRY, \
    (LONG, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*), ("")) \
  F(BOOL, GetMPEG2SupportFormat, GetMPEG2SupportFormat, ENTRY, \
    (LONG, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*), ("")) \
  F(BOOL, GetVCDSupportFormat, GetVCDSupportFormat, ENTRY, (LONG, LONG*, LONG*, LONG*, LONG*, LONG*), ("")) \
  F(BOOL, GetSVCDSupportFormat, GetSVCDSupportFormat, ENTRY, (LONG, LONG*, LONG*, LONG*, LONG*, LONG*), ("")) \
  F(BOOL, GetDVDSupportFormat, GetDVDSupportFormat, ENTRY, \
    (LONG, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*), ("")) \
  F(BOOL, GetCapturePinSupportFormat, GetCapturePinSupportFormat, ENTRY, (LONG, LONG*, LONG*), ("")) \
  F(BOOL, IsMPEG1SupportFormat, IsMPEG1SupportFormat, ENTRY, \
    (LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG), ("")) \
  F(BOOL, IsMPEG2SupportFormat, IsMPEG2SupportFormat, ENTRY, \
    (LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG), ("")) \
  F(BOOL, IsVCDSupportFormat, IsVCDSupportFormat, ENTRY, (LONG, LONG, LONG, LONG, LONG, LONG), ("")) \
  F(BOOL, IsSVCDSupportFormat, IsSVCDSupportFormat, ENTRY, (LONG, LONG, LONG, LONG, LONG), ("")) \
  F(BOOL, IsDVDSupportFormat, IsDVDSupportFormat, ENTRY, \
    (LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG), ("")) \
  F(BOOL, IsCapturePinSupportFormat, IsCapturePinSupportFormat, ENTRY, (LONG, LONG, LONG), ("")) \
  F(BOOL, GetH264SupportProfile, GetH264SupportProfile, ENTRY, (int, LONG, LONG*, LONG*, LONG*), ("")) \
  F(BOOL, GetH264SupportFormat, GetH264SupportFormat, ENTRY, \
    (int, LONG, LONG, LONG, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*), ("")) \
  F(BOOL, IsH264SupportFormat, IsH264SupportFormat, ENTRY, \
    (int, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG), ("")) \
  F(BOOL, GetH264SupportFormatEx, GetH264SupportFormatEx, ENTRY, \
    (int, LONG, LONG, LONG, LONG, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*), ("")) \
  F(BOOL, IsH264SupportFormatEx, IsH264SupportFormatEx, ENTRY, \
    (int, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG), ("")) \
  F(BOOL, GetH264SupportParamEx, GetH264SupportParamEx, ENTRY, (int, LONG, LONG, LONG*, LONG*, LONG*), ("")) \
  F(BOOL, IsMPEG2SupportFormatEx, IsMPEG2SupportFormatEx, ENTRY, \
    (LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG), ("")) \
  F(BOOL, GetMPEG2SupportFormatEx, GetMPEG2SupportFormatEx, ENTRY, \
    (LONG, LONG, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*), ("")) \
  F(BOOL, IsCapturePinSupportFormatEx, IsCapturePinSupportFormatEx, ENTRY, (LONG, LONG, LONG, LONG), ("")) \
  F(BOOL, GetCapturePinSupportFormatEx, GetCapturePinSupportFormatEx, ENTRY, (LONG, LONG, LONG*, LONG*), ("")) \
  F(BOOL, IsTimeShiftSupportFormatEx, IsTimeShiftSupportFormatEx, ENTRY, \
    (LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG), ("")) \
  F(BOOL, GetTimeShiftSupportFormatEx, GetTimeShiftSupportFormatEx, ENTRY, \
    (LONG, LONG, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*), ("")) \
  F(BOOL, GetAviSupportVideoCodec, GetAviSupportVideoCodec, ENTRY, (CStringList*), ("")) \
  F(BOOL, GetAviSupportAudioCodec, GetAviSupportAudioCodec, ENTRY, (CStringList*), ("")) \
  F(BOOL, GetAviAudioCodecAttribute, GetAviAudioCodecAttribute, ENTRY, (LPCWSTR, std::vector<WAVEFORMATEX>*), ("")) \
  F(BOOL, IsSupportSonabloom, IsSupportSonabloom, ENTRY, (), ("")) \
  F(BOOL, GetAudioVirtualMode, GetAudioVirtualMode, ENTRY, (LONG*), ("")) \
  F(BOOL, SetAudioVirtualMode, SetAudioVirtualMode, ENTRY, (bool), ("")) \
  F(BOOL, GetAudioStereoEffect, GetAudioStereoEffect, ENTRY, (LONG*, LONG*, LONG*), ("")) \
  F(BOOL, SetAudioStereoEffect, SetAudioStereoEffect, ENTRY, (LONG), ("")) \
  F(BOOL, GetAudioBassLevel, GetAudioBassLevel, ENTRY, (LONG*, LONG*, LONG*), ("")) \
  F(BOOL, SetAudioBassLevel, SetAudioBassLevel, ENTRY, (LONG), ("")) \
  F(BOOL, GetAudioTrebleLevel, GetAudioTrebleLevel, ENTRY, (LONG*, LONG*, LONG*), ("")) \
  F(BOOL, SetAudioTrebleLevel, SetAudioTrebleLevel, ENTRY, (LONG), ("")) \
  C(BOOL, IsSupportLatencyTimer, ENTRY, (), (""), d->IsSupportLatencyTimer()) \
  C(BOOL, GetLatencyTimer, ENTRY, (LONG*), (""), d->GetLatencyTimer(a1)) \
  C(BOOL, SetLatencyTimer, ENTRY, (LONG), (""), d->SetLatencyTimer(a1)) \
  F(BOOL, SetTimeshiftMode, SetTimeshiftMode, ENTRY, (int), (" eTimeshiftMode=%d", a1)) \
  F(BOOL, SetVideoRender, SetVideoRender, ENTRY, (int), (" eVideoRender=%d", a1)) \
  F(BOOL, SetAudioRender, SetAudioRender, ENTRY, (LONG), (" lAudioRenderMode=%d", a1)) \
  F(BOOL, SetVideoDecoder, SetVideoDecoder, ENTRY, (LPCWSTR), (" pszName=%s", TextOf(a1))) \
  F(BOOL, SetAudioDecoder, SetAudioDecoder, ENTRY, (LPCWSTR), (" pszName=%s", TextOf(a1))) \
  F(BOOL, SetOSDMode, SetOSDMode, ENTRY, (int), (" eOsdMode=%d", a1)) \
  F(BOOL, IsSupportZonview, IsSupportZonview, ENTRY, (), ("")) \
  F(BOOL, InitZonview, InitZonview, ENTRY, (LONG), (" lCount=%d", a1)) \
  F(BOOL, FreeZonview, FreeZonview, ENTRY, (), ("")) \
  F(BOOL, GetZonviewNumber, GetZonviewNumber, ENTRY, (LONG*), ("")) \
  F(BOOL, GetZonviewServiceInfo, GetZonviewServiceInfo, ENTRY, (LONG*, BYTE**), ("")) \
  F(BOOL, SetZonviewService, SetZonviewService, ENTRY, (LONG, zoutside::engine::ZonviewServiceInfoBytes), ("")) \
  F(BOOL, SetZonviewParentWindow, SetZonviewParentWindow, ENTRY, (LONG, HWND, LONG, LONG), ("")) \
  F(BOOL, GetZonviewChildWindow, GetZonviewChildWindow, ENTRY, (LONG, HWND*), ("")) \
  F(BOOL, SetZonviewVideoRect, SetZonviewVideoRect, ENTRY, (LONG, RECT), \
    (" rcVideo.left=%d, rcVideo.top=%d, rcVideo.right=%d, rcVideo.bottom=%d", a2.left, a2.top, a2.right, a2.bottom)) \
  F(BOOL, GetZonviewVideoRect, GetZonviewVideoRect, ENTRY, (LONG, RECT*), ("")) \
  F(BOOL, IsZonviewCaptureImageSupported, IsZonviewCaptureImageSupported, ENTRY, (LONG, LONG*), ("")) \
  F(BOOL, CaptureZonviewImage, CaptureZonviewImage, ENTRY, (LONG, BYTE**), ("")) \
  F(BOOL, SetZonviewMute, SetZonviewMute, ENTRY, (LONG, LONG), (" lIndex=%d, bMute=%d", a1, a2)) \
  F(BOOL, GetZonviewMute, GetZonviewMute, ENTRY, (LONG, LONG*), ("")) \
  F(BOOL, SetZonviewAudioMix, SetZonviewAudioMix, ENTRY, (LONG, LONG), ("")) \
  F(BOOL, GetZonviewAudioMix, GetZonviewAudioMix, ENTRY, (LONG, LONG*), ("")) \
  F(BOOL, SetZonviewNextAudio, SetZonviewNextAudio, ENTRY, (LONG), ("")) \
  F(BOOL, GetZonviewAudioCurrentIndex, GetZonviewAudioCurrentIndex, ENTRY, (LONG, LONG*), ("")) \
  F(BOOL, GetZonviewAudioCount, GetZonviewAudioCount, ENTRY, (LONG, LONG*), ("")) \
  F(BOOL, GetZonviewAudioPID, GetZonviewAudioPID, ENTRY, (LONG, LONG, LONG*, LONG*, LPWSTR), ("")) \
  F(BOOL, SetZonviewVideoDestPos, SetZonviewVideoDestPos, ENTRY, (LONG, const RECT*), (""))
// clang-format on

namespace ZANTITV::CONTROL {

// ControllayerDirect: a base of Controllayer, reaching the loaded devices through Devices() and
// the main output through MainOutput(). Runs on the caller's thread; takes no lock. Besides the
// table, the operations written by hand below.
class ControllayerDirect {
 public:
  // The layer's 3D settings, handed to a state only by CreateStateMode, PlayNext and Set3dParam.
  void Set3DMode(int mode);
  void Set3DInputFormat(int format);
  void Set3DOutputMode(int mode);
  // Output mode, input mode, display mode, depth-field level, depth-position level.
  void Set3DVideoMode(int outputMode, int inputMode, int displayMode, int depthField, int depthPosition);

  // The current state's graph interface by id; E_FAIL without a state (out then untouched).
  virtual HRESULT GetInterface(int index, REFIID iid, void** out);
  // Hands the layer's 3D mode, input format and output mode to the current state, then answers
  // the preview's 3D presenter set-up; 0 without a state, and for a state that is no preview.
  virtual BOOL Set3dParam(int index, BOOL apply, int inputFormat, int outputMode);

  // The default output device's mute through the audio endpoint library; 0 without one.
  BOOL GetMainMute(BOOL* mute);
  BOOL SetMainMute(BOOL mute);

  // The engine's power setting of the current state's graph: 1 when it accepted, 0 when it
  // refused, there is no state, or the graph has no power setting.
  BOOL ResumeDevice(int index);
  BOOL SuspendDevice(int index);

#define ZC_DIRECT_DECLARE_F(R, Name, Target, tag, types, log) virtual R Name(ZC_PARAMS types);
#define ZC_DIRECT_DECLARE_C(R, Name, tag, types, log, expr) virtual R Name(ZC_PARAMS types);
  ZANTI_DIRECT_OPERATIONS(ZC_DIRECT_DECLARE_F, ZC_DIRECT_DECLARE_F, ZC_DIRECT_DECLARE_C)
#undef ZC_DIRECT_DECLARE_F
#undef ZC_DIRECT_DECLARE_C

 protected:
  ~ControllayerDirect() = default;
  // The layer's devices; Controllayer answers itself.
  virtual const LayerDevices& Devices() const = 0;
  // The audio endpoint library's default output device, or null without one.
  virtual AudioEndpoint* MainOutput() const = 0;

  // The 3D settings every new state receives.
  int m_3DMode = 0;
  int m_3DInputFormat = 2;
  int m_3DOutputMode = 64;
  // The last three are not set by the 3D operations before their first call: kept at 0.
  int m_3DVideoMode[5] = {64, 2, 0, 0, 0};
  int m_DxvaMode = -1;  // the decoder-acceleration probe's result, -1 until probed

 private:
  static DEVICE::TVDeviceState* CurrentStateOf(DEVICE::TVDevice* device);
  static DEVICE::PreviewState* CurrentPreviewOf(DEVICE::TVDevice* device);
  static LPCWSTR TextOf(LPCWSTR text) { return text ? text : L""; }
  // Writes the entry line and answers the current state of the device at index, or null.
  DEVICE::TVDeviceState* EnterState(LPCWSTR name, int index) const;
  // Power method 3 (resume) or 4 (suspend) of the current state's graph.
  BOOL Power(int index, bool resume);
};

}  // namespace ZANTITV::CONTROL
