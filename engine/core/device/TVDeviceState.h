// TVDeviceState.h: the operating mode of a device (blank, preview, record, time shift, file and
// DVD playback) and what every mode shares: the common capture parameters, the loopback and
// wave-in lines of the audio endpoint library, the renderer settings after a build and the
// stereo presenter set-up.
// TVDeviceState: one per device, owned by the device and replaced on every mode change; used on
// the UI thread and the device-initialisation thread, never both at once; holds no lock. The
// audio context and its lines are borrowed from the audio library, which frees them.
#pragma once

#include "audio/Mixorel.h"
#include "engine/core/CommParams.h"
#include "engine/core/DeviceContract.h"
#include "engine/core/Object.h"
#include "platform/base/WinTypes.h"
#include "platform/com/Unknown.h"

namespace ZANTITV::DEVICE {

enum StateAction : int { ACTION_STOP = 0, ACTION_PAUSE = 1, ACTION_RUN = 2 };

// Answers of CheckSpace in the recording states: the free space of the recording's file system
// is below the limit, at least the limit, or could not be read (a passing engine error, which
// must not end a recording; callers that stop on 0 go on).
enum SpaceCheck : int { SPACE_SHORT = 0, SPACE_ENOUGH = 1, SPACE_UNREAD = -1 };
// Whole megabytes of freeBytes (the remainder dropped) against limitMb; a limit of 0 is met.
SpaceCheck CompareFreeSpace(LONGLONG freeBytes, int limitMb);

// Which debugger texts the stereo set-up writes: all (analog capture graph), all with the record
// state's blank after the output-mode text, only "Disable3dpresenter" (digital), none (playback).
enum class StereoTexts { kAnalog, kAnalogRecord, kDigital, kNone };

class TVDeviceState : public ZANTITV::BASE::Object {
 public:
  TVDeviceState() : TVDeviceState(STATE_BLANK) {}
  explicit TVDeviceState(int stateCode) : m_StateCode(stateCode) {}
  // Puts back the wave-out mute and wave-in volume found when the lines were opened.
  virtual ~TVDeviceState();
  TVDeviceState(const TVDeviceState&) = delete;
  TVDeviceState& operator=(const TVDeviceState&) = delete;

  // Does nothing in every state.
  virtual void StateHook(int) {}
  virtual BOOL SetCommParams(const CommParams& params);
  virtual CommParams GetCommParams() const { return m_CommParams; }
  // Builds the mode's graph: 1 when the engine accepted (and the stereo presenter was set up).
  // context: the audio library's, borrowed for the state's life; mainMute: the control layer's.
  virtual BOOL CreateStateMode(AudioCtrlContext* context, BOOL mainMute, int reserved) = 0;
  virtual int GetStateID() const { return m_StateCode; }
  virtual int GetAction() const { return m_Action; }
  virtual BOOL ChangeAction(int action) = 0;
  // The graph's own answer; E_FAIL when the state has no graph.
  virtual HRESULT GetGraphInterface(REFIID iid, void** out) = 0;
  // The wave-out line's mute while the sound goes through the lines, else the renderer's.
  virtual BOOL GetMute(BOOL* mute);
  virtual BOOL SetMute(BOOL mute);
  // Only the record state knows a time or a size; the base answers 0.
  virtual BOOL CheckRecordTime() { return 0; }
  virtual BOOL CheckSpace(int /*limitMb*/) { return 0; }
  // Opens the loopback playback line (and, with openWaveIn, the capture line at the record
  // volume) named by the common parameters; a name not present leaves the line unopened.
  virtual void OpenCaptureAudio(AudioCtrlContext* context, BOOL openWaveIn, BOOL unmute);
  // The wave-out line's volume while the sound goes through the lines; otherwise nothing.
  virtual void SetCaptureVolume(int percent);
  virtual void Enable2dTo3d(BOOL enable) = 0;
  virtual BOOL Is2dTo3dEnabled() = 0;
  virtual BOOL Is2dTo3dSupport() { return 0; }
  virtual BOOL GetSupport3DMode(LONG*) { return 0; }
  virtual BOOL GetAvalible3dMode(LONG*) { return 0; }
  virtual BOOL Get3dMode(LONG*) { return 0; }

  // --- 3D settings, applied at the next build ---
  void SetStereoParam(int modeFlag) { m_3dModeFlag = modeFlag; }
  void Set3DInputFormat(int format) { m_3dInputFormat = format; }
  void Set3DOutputMode(int mode) { m_3dOutputMode = mode; }
  // Output mode, input mode, display mode, depth-field level, depth-position level.
  void Set3DVideoMode(int outputMode, int inputMode, int displayMode, int depthField, int depthPosition);
  void Set2dTo3d(int value) { m_2dTo3d = value; }
  int IsStereoActive() const { return m_StereoActive; }
  // 1 for the component and HDMI inputs (engine codes 9 and 11).
  BOOL IsHDSource() const;

 protected:
  // The renderer's mute, whatever the lines; 1 when the engine accepts.
  BOOL RendererGetMute(BOOL* mute);
  BOOL RendererSetMute(BOOL mute);
  // The record file's free bytes (method 8) in whole megabytes against limitMb (SpaceCheck).
  int CheckFreeSpace(int limitMb);
  // The graph's 2D-to-3D converter and stereo presenter, for the states whose graph has them;
  // each 0 (or nothing) when the graph does not answer.
  void EnableGraphConverter(BOOL enable);
  BOOL IsGraphConverterEnabled();
  BOOL HasGraphConverter();
  BOOL GetPresenterSupported3dMode(LONG* mode);
  BOOL GetPresenterAvailable3dModes(LONG* modes);
  BOOL GetPresenter3dMode(LONG* mode);
  // Renderer method 14 with the common parameters' mode.
  void ApplyAspectRatioMode();
  // Renderer method 10 for the five colour values, unless the source is an HD input.
  void ApplyColorValues();
  // Stereo set-up before a build (steps 1 and 2); failures are ignored.
  void StereoBeforeBuild(StereoTexts texts);
  // Stereo set-up after a successful build (steps 3 to 7), only with the 3D mode on; 0 ends
  // the build as failed.
  BOOL StereoAfterBuild(StereoTexts texts);
  // The sound goes through the lines rather than the engine's graph.
  bool UsesCaptureLines() const { return m_CommParams.m_DeviceAudio == 0 && m_CommParams.m_WaveIn == 0; }

  CommParams m_CommParams;
  int m_StateCode;
  int m_Action = ACTION_STOP;
  AudioCtrlContext* m_pAudioContext = nullptr;
  AudioLineControl* m_pWaveOutLine = nullptr;
  AudioLineControl* m_pWaveInLine = nullptr;
  BOOL m_SavedWaveOutMute = 0;
  int m_SavedWaveInVolume = 0;
  bool m_WaveInVolumeRead = false;  // the volume is put back only when it was read
  int m_StereoActive = 0;
  int m_2dTo3d = 0;
  int m_3dModeFlag = 0;
  int m_3dInputFormat = 2;
  int m_3dOutputMode = 64;
  int m_VideoMode[5] = {64, 2, 0, 0, 0};
};

}  // namespace ZANTITV::DEVICE
