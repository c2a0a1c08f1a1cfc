// PreviewState.cpp: building, running and stopping the preview mode.
#include "engine/core/device/PreviewState.h"

#include "engine/core/device/EngineLookup.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/boundary/RenderInterfaces.h"

namespace ZANTITV::DEVICE {

namespace {
// Runs a live preview on an analog or a digital capture graph, picked by the constructor.
// CreateStateMode prepares stereo, builds the graph, applies renderer settings and lets the stereo
// check decide the result. ChangeAction and the destructor share Act, which records the new action
// only after the engine has accepted it. Engine interfaces are looked up again for each request,
// and a missing one is reported as 0.
constexpr LONG kChildWindowStyle = 0x42000000;  // WS_CHILD | WS_CLIPCHILDREN
const wchar_t kLoggerName[] = L"TVDevicePreviewState";

// The named enhanced-renderer call; 1 when the engine accepts.
template <typename Call>
BOOL OnEvr(TVDeviceState& state, Call call) {
  // The pointer is tested before the call, so the callable never receives null, and the reference
  // is held until the call returns.
  CComPtr<IEvrSetting> evr = Lookup<IEvrSetting>(state);
  return evr && SUCCEEDED(call(evr.p)) ? 1 : 0;
}

}  // namespace

PreviewState::PreviewState(IDigitalGraph* digital) : CaptureState(STATE_PREVIEW, CaptureGraph(digital), kLoggerName) {}

PreviewState::PreviewState(IAnalogGraph* analog) : CaptureState(STATE_PREVIEW, CaptureGraph(analog), kLoggerName) {}

PreviewState::~PreviewState() {
  // The stop must come before DestroyMode, so that a running graph isn't torn down. A digital
  // preview that is already stopped sends no Stop here, while an analog one does.
  Act(ACTION_STOP);
  m_Graph.DestroyMode();
}

BOOL PreviewState::CreateStateMode(AudioCtrlContext* context, BOOL mainMute, int) {
  return m_Graph.IsAnalog() ? BuildAnalog(context, mainMute) : BuildDigital();
}

BOOL PreviewState::BuildAnalog(AudioCtrlContext* context, BOOL mainMute) {
  const CommParams& p = m_CommParams;
  StereoBeforeBuild(StereoTexts::kAnalog);
  // Only a mainMute of exactly 1 passes false as the last argument; 0 and any other value pass
  // true.
  if (UsesCaptureLines()) OpenCaptureAudio(context, 0, mainMute != 1);
  HRESULT hr = E_FAIL;
  CComPtr<IWaveInPreview> waveIn;
  // LookupExact treats an S_FALSE answer as absent, and the build then falls back to the analog
  // graph's own BuildPreview.
  if (p.m_DeviceAudio == 0 && p.m_WaveIn == 1) waveIn = LookupExact<IWaveInPreview>(*this);
  if (waveIn)
    hr = waveIn->BuildPreviewWaveIn(p.m_AudioInputIndex, p.m_EngineSourceCode, p.m_ReservedC, p.m_Is525Lines,
                                    p.m_DeviceAudio);
  else
    hr = m_Graph.analog()->BuildPreview(p.m_EngineSourceCode, p.m_ReservedC, p.m_Is525Lines, p.m_DeviceAudio);
  // Leaving here keeps colour and aspect settings from being sent for a graph that wasn't built.
  if (FAILED(hr)) return 0;
  ApplyColorValues();
  ApplyAspectRatioMode();
  // The stereo check has the last word, so 0 can be returned although the graph itself was built.
  return StereoAfterBuild(StereoTexts::kAnalog);
}

BOOL PreviewState::BuildDigital() {
  StereoBeforeBuild(StereoTexts::kDigital);
  // A null digital graph is caught before the build call. Colour values are not sent here: Act
  // sends them after Run.
  if (!m_Graph.digital() || FAILED(m_Graph.digital()->BuildPreview())) return 0;
  ApplyAspectRatioMode();
  return StereoAfterBuild(StereoTexts::kDigital);
}

BOOL PreviewState::ChangeAction(int action) { return Act(action); }

BOOL PreviewState::Act(int action) {
  if (action != ACTION_STOP && action != ACTION_RUN) return 0;
  const bool analog = m_Graph.IsAnalog();
  // An analog graph never leaves here, so a repeated run or stop reaches its control every time.
  if (!analog && action == m_Action) return 1;  // the digital graph is asked only for a change
  CComPtr<IGraphControl> control = Lookup<IGraphControl>(*this);
  if (!control) return 0;
  if (action == ACTION_STOP) {
    if (FAILED(control->Stop())) return 0;
  } else {
    if (FAILED(control->Run())) return 0;
    if (!analog) ApplyColorValues();
  }
  // A failed Stop or Run returns earlier and leaves m_Action as it was. On a digital graph that
  // also lets the same action be tried again, because it still differs from the stored one.
  m_Action = action;
  return 1;
}

BOOL PreviewState::SetOwnerWindow(const HWND& owner) {
  CComPtr<IGraphControl> control = Lookup<IGraphControl>(*this);
  return control && SUCCEEDED(control->SetOwner(owner, -1, kChildWindowStyle)) ? 1 : 0;
}

BOOL PreviewState::SetWindowRect(const RECT& rect) {
  CComPtr<IGraphControl> control = Lookup<IGraphControl>(*this);
  return control && SUCCEEDED(control->SetWindowRect(rect.left, rect.top, rect.right, rect.bottom)) ? 1 : 0;
}

BOOL PreviewState::Set3dParam(BOOL apply, int inputFormat, int outputMode) {
  if (m_Graph.IsAnalog()) return 0;
  CComPtr<IStereoPresenter2> presenter = Lookup<IStereoPresenter2>(*this);
  if (!presenter) return 0;
  LONG active = 0;
  // This happens even when apply is 0, so such a call can switch the presenter on and still return
  // 0. The result of Enable isn't checked; the second IsActive below decides.
  if (SUCCEEDED(presenter->IsActive(&active)) && active == 0) presenter->Enable(1);
  if (!apply) return 0;
  if (FAILED(presenter->IsActive(&active))) return 0;
  m_StereoActive = active;
  if (!active) return 0;
  LONG currentInput = 0;
  LONG currentOutput = 0;
  // Both values start at 0, and that is what gets compared if a getter writes nothing.
  presenter->GetInputFormat(&currentInput);
  presenter->GetOutputMode(&currentOutput);
  if (currentInput != inputFormat && FAILED(presenter->SetInputFormat(inputFormat))) return 0;
  if (currentOutput == outputMode) return 1;
  // Bit 0 is added on the way out: a requested 8 is sent as 9.
  return SUCCEEDED(presenter->SetOutputMode(outputMode | 1)) ? 1 : 0;
}

BOOL PreviewState::Is3dSupport() {
  LONG mode = 0;
  // The mode is looked at only after the query has succeeded.
  return GetPresenterSupported3dMode(&mode) && mode != 0 ? 1 : 0;
}

BOOL PreviewState::IsEvr(LONG* present) {
  return OnEvr(*this, [&](IEvrSetting* e) { return e->IsPresent(present); });
}
BOOL PreviewState::EvrRepaintVideo() {
  return OnEvr(*this, [&](IEvrSetting* e) { return e->Repaint(); });
}
BOOL PreviewState::EvrSetFullScreen(LONG on) {
  return OnEvr(*this, [&](IEvrSetting* e) { return e->SetFullScreen(on); });
}
BOOL PreviewState::EvrGetFullScreen(LONG* on) {
  return OnEvr(*this, [&](IEvrSetting* e) { return e->GetFullScreen(on); });
}
BOOL PreviewState::EvrSetNonLinerStretch(LONG on) {
  return OnEvr(*this, [&](IEvrSetting* e) { return e->SetNonLinearStretch(on); });
}
BOOL PreviewState::EvrGetNonLinerStretch(LONG* on) {
  return OnEvr(*this, [&](IEvrSetting* e) { return e->GetNonLinearStretch(on); });
}

}  // namespace ZANTITV::DEVICE
