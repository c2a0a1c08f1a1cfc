// PlayBackState.h: playing a list of files one after the other on a playback graph of its own,
// with an optional live picture-in-picture preview of the device's input and the stereo and
// AC-3 controls of playback.
// PlayBackState: made by the device for state code 5; owns its playback graph and its preview.
// Control-layer order: SetCommParams, SetPlaybackParams, the 3D values, CreateStateMode, then
// PlayNextFile through the device (step 0 opens the first file), ChangeAction 2.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/device/PreviewState.h"
#include "engine/core/device/TVDeviceState.h"
#include "outside/engine/boundary/CaptureInterfaces.h"
#include "platform/com/ComPtr.h"

namespace ZANTITV::DEVICE {

class PlayBackState : public TVDeviceState {
 public:
  // Creates the playback graph; without one every operation that needs it answers 0.
  PlayBackState();
  ~PlayBackState() override;

  LPCWSTR GetClassName() const override { return L"TVDevicePlayBackState"; }
  // The preview gets the record first.
  BOOL SetCommParams(const CommParams& params) override;
  // Keeps the audio context for the preview; 1.
  BOOL CreateStateMode(AudioCtrlContext* context, BOOL mainMute, int reserved) override;
  // 0 stops and rewinds to 0; 1 pauses; 2 runs, sets the colour values and runs the preview.
  BOOL ChangeAction(int action) override;
  HRESULT GetGraphInterface(REFIID iid, void** out) override;
  BOOL GetMute(BOOL* mute) override { return RendererGetMute(mute); }
  BOOL SetMute(BOOL mute) override { return RendererSetMute(mute); }
  void SetCaptureVolume(int percent) override;
  void Enable2dTo3d(BOOL enable) override { EnableGraphConverter(enable); }
  BOOL Is2dTo3dEnabled() override { return IsGraphConverterEnabled(); }
  BOOL Is2dTo3dSupport() override { return HasGraphConverter(); }
  BOOL GetSupport3DMode(LONG* mode) override { return GetPresenterSupported3dMode(mode); }
  BOOL GetAvalible3dMode(LONG* modes) override { return GetPresenterAvailable3dModes(modes); }
  BOOL Get3dMode(LONG* mode) override { return GetPresenter3dMode(mode); }

  // The list from the first file on; 1.
  virtual BOOL SetPlaybackParams(const std::vector<CString>& paths);
  virtual BOOL Is3dPresenterEnabled();
  virtual BOOL Set3dVideoCtrl(int inputFormat, int outputMode);
  virtual BOOL SetPlaybackRealValue(double value);
  virtual BOOL SetPlaybackValue(LONG value);
  // Closes the current file and opens the one step places on (wrapping both ways) with the
  // device's five capture filters; the graph is left stopped. 0 when it cannot be opened.
  virtual BOOL PlayNextFile(IUnknown** filters, int step);
  virtual BOOL IsLastFile() const;
  virtual CString GetCurrentFileName() const;
  virtual int GetFileCount() const { return static_cast<int>(m_Files.size()); }
  virtual int GetCurrentFileNumber() const { return m_CurrentIndex + 1; }

  // --- picture-in-picture preview; 0 without one ---
  // A preview on the given capture graph in window, built muted; run when run is set.
  BOOL SetPIPPreview(IDigitalGraph* digital, HWND window, BOOL run);
  BOOL SetPIPPreview(IAnalogGraph* analog, HWND window, BOOL run);
  BOOL ClosePIPPreview();
  BOOL SetPIPVideoWindow(const HWND& window);
  BOOL ResizePIPVideoWindow(const RECT& rect);
  BOOL GetPIPVideoWindow(HWND* window);
  BOOL GetPIPMute(BOOL* mute);
  BOOL SetPIPMute(BOOL mute);
  BOOL CanPIPKeepAspectRatio(LONG* can);
  BOOL GetPIPKeepAspectRatio(LONG* keep);
  BOOL SetPIPAspectRatioMode(LONG mode);
  BOOL SetPIPVideoDestPos(const RECT& rect);
  int GetPIPAction() const;
  BOOL SetPIPAction(int action);
  PreviewState* GetPIPPreviewState() const { return m_pPreview.get(); }

  BOOL EnableAC3Support(BOOL enable);

 private:
  BOOL FinishPIPPreview(HWND window, BOOL run);
  BOOL Act(int action);

  ZANTITV::LOG::Logger* m_pLogger;
  CComPtr<IPlaybackGraph> m_pGraph;
  int m_CurrentIndex = 0;
  std::vector<CString> m_Files;
  std::unique_ptr<PreviewState> m_pPreview;
};

// PlayBackDvdState: the DVD graph, made by the device for state code 8; owns the graph.
class PlayBackDvdState : public TVDeviceState {
 public:
  PlayBackDvdState();
  ~PlayBackDvdState() override;

  LPCWSTR GetClassName() const override { return L"TVDevicePlayBackDvdState"; }
  // Creates, initialises and starts the DVD graph; only an exact 0 counts as success.
  BOOL CreateStateMode(AudioCtrlContext* context, BOOL mainMute, int reserved) override;
  BOOL ChangeAction(int action) override;
  HRESULT GetGraphInterface(REFIID iid, void** out) override;
  void Enable2dTo3d(BOOL) override {}
  BOOL Is2dTo3dEnabled() override { return 0; }

 private:
  ZANTITV::LOG::Logger* m_pLogger;
  CComPtr<IDvdGraph> m_pGraph;
};

}  // namespace ZANTITV::DEVICE
