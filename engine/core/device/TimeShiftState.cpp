// TimeShiftState.cpp: building, pausing and resuming the time shift.
#include "engine/core/device/TimeShiftState.h"

#include "engine/core/device/EngineLookup.h"
#include "outside/engine/boundary/GraphInterfaces.h"

namespace ZANTITV::DEVICE {

namespace {
// Runs one time-shift mode on a borrowed capture graph, analog or digital. Building prefers the
// graph's wide interface and falls back to narrow text when it is not offered. The stored
// parameters are read only while building, so they have to be in place by then. Actions and
// destruction go through the same Act, which keeps stopping identical in both.
const wchar_t kDefaultFile[] = L"C:\\REC_TS_TEST.MPG";
const wchar_t kLoggerName[] = L"TVDeviceTimeShiftState";
}  // namespace

TimeShiftState::TimeShiftState(IDigitalGraph* digital)
    : CaptureState(STATE_TIMESHIFT, CaptureGraph(digital), kLoggerName),
      m_RecordParams(DefaultRecordParams(kDefaultFile)) {}

TimeShiftState::TimeShiftState(IAnalogGraph* analog)
    : CaptureState(STATE_TIMESHIFT, CaptureGraph(analog), kLoggerName),
      m_RecordParams(DefaultRecordParams(kDefaultFile)) {}

// Act is called directly because virtual calls do not reach further derived classes during
// destruction. The graph is stopped before its mode is destroyed, and the mode is destroyed even
// if the stop fails.
TimeShiftState::~TimeShiftState() {
  Act(ACTION_STOP);
  m_Graph.DestroyMode();
}

BOOL TimeShiftState::CreateStateMode(AudioCtrlContext* context, BOOL, int) {
  return m_Graph.IsAnalog() ? BuildAnalog(context) : BuildDigital();
}

BOOL TimeShiftState::BuildAnalog(AudioCtrlContext* context) {
  const CommParams& p = m_CommParams;
  // The user hears the engine's playback of the file, so the loopback line is opened muted.
  if (UsesCaptureLines()) OpenCaptureAudio(context, 1, 0);
  HRESULT hr = E_FAIL;
  if (CComPtr<IWideCaptureAnalog> wide = LookupExact<IWideCaptureAnalog>(*this))
    hr = wide->BuildTimeShiftW(p.m_AudioInputIndex, p.m_EngineSourceCode, p.m_Is525Lines, p.m_DeviceAudio,
                               m_RecordParams, m_TimeShiftBlock);
  else
    hr = m_Graph.analog()->BuildTimeShift(p.m_AudioInputIndex, p.m_EngineSourceCode, p.m_Is525Lines, p.m_DeviceAudio,
                                          ToNarrowRecordParams(m_RecordParams), m_TimeShiftBlock);
  if (FAILED(hr)) return 0;
  // Picture settings follow only a successful build; a failed one returns before them.
  ApplyAspectRatioMode();
  ApplyColorValues();
  return 1;
}

BOOL TimeShiftState::BuildDigital() {
  if (!m_Graph.digital()) return 0;
  HRESULT hr = E_FAIL;
  if (CComPtr<IWideCaptureDigital> wide = LookupExact<IWideCaptureDigital>(*this)) {
    // The local string keeps the text alive for the duration of the engine call. Unlike the analog
    // build, only the file name is passed on, not the whole record block.
    const std::u16string name = RecordParamsFileName16(m_RecordParams);
    hr = wide->BuildTimeShiftW(m_TimeShiftBlock, name.c_str());
  } else {
    const std::string name = RecordParamsFileNameAnsi(m_RecordParams);
    hr = m_Graph.digital()->BuildTimeShift(m_TimeShiftBlock, name.c_str());
  }
  if (FAILED(hr)) return 0;
  // Colours are not applied here; for a digital graph they follow with ACTION_RUN.
  ApplyAspectRatioMode();
  return 1;
}

BOOL TimeShiftState::ChangeAction(int action) { return Act(action); }

BOOL TimeShiftState::Act(int action) {
  CComPtr<ITimeShiftSeek> seek = Lookup<ITimeShiftSeek>(*this);
  CComPtr<IGraphControl> control = Lookup<IGraphControl>(*this);
  // Both interfaces are required for every action, so even a stop answers 0 if one is missing.
  if (!seek || !control) return 0;
  switch (action) {
    case ACTION_STOP: return StopGraph(*control);
    case ACTION_PAUSE:
      // A stopped digital graph refuses the pause here, while an analog one leaves the decision to
      // the engine.
      if (!m_Graph.IsAnalog() && m_Action == ACTION_STOP) return 0;
      if (FAILED(seek->Pause())) return 0;
      // The action is recorded only once the engine has paused, so a failed pause keeps the former
      // one.
      m_Action = ACTION_PAUSE;
      return 1;
    case ACTION_RUN: {
      const BOOL result = ResumeOrRun(*seek, *control);
      ApplyColorValues();
      return result;
    }
    default:
      return 0;
  }
}

// Only stores the blocks; a mode already built keeps its file until the next CreateStateMode.
BOOL TimeShiftState::SetTimeShiftParams(const RecordParamsBytes& params, const TimeShiftBlockBytes& block) {
  m_RecordParams = params;
  m_TimeShiftBlock = block;
  return 1;
}

BOOL TimeShiftState::GetTimeShiftParams(RecordParamsBytes* params, TimeShiftBlockBytes* block) const {
  // Either pointer may be null when the caller wants just the other block.
  if (params) *params = m_RecordParams;
  if (block) *block = m_TimeShiftBlock;
  return 1;
}

}  // namespace ZANTITV::DEVICE
