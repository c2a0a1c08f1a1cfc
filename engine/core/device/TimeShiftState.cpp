// TimeShiftState.cpp: building, pausing and resuming the time shift.
#include "engine/core/device/TimeShiftState.h"

#include "engine/core/InfoTracker.h"
#include "engine/core/device/EngineLookup.h"
#include "outside/engine/boundary/GraphInterfaces.h"

namespace ZANTITV::DEVICE {

namespace {
const wchar_t kDefaultFile[] = L"C:\\REC_TS_TEST.MPG";
}

TimeShiftState::TimeShiftState(IDigitalGraph* digital)
    : TVDeviceState(STATE_TIMESHIFT),
      m_pLogger(ZANTITV::LOG::GetLogger(L"TVDeviceTimeShiftState")),
      m_Graph(digital),
      m_RecordParams(DefaultRecordParams(kDefaultFile)) {}

TimeShiftState::TimeShiftState(IAnalogGraph* analog)
    : TVDeviceState(STATE_TIMESHIFT),
      m_pLogger(ZANTITV::LOG::GetLogger(L"TVDeviceTimeShiftState")),
      m_Graph(analog),
      m_RecordParams(DefaultRecordParams(kDefaultFile)) {}

TimeShiftState::~TimeShiftState() {
  Act(ACTION_STOP);
  m_Graph.DestroyMode();
  ZANTITV::LOG::ReleaseLogger(m_pLogger);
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
  ApplyAspectRatioMode();
  ApplyColorValues();
  return 1;
}

BOOL TimeShiftState::BuildDigital() {
  if (!m_Graph.digital()) return 0;
  HRESULT hr = E_FAIL;
  if (CComPtr<IWideCaptureDigital> wide = LookupExact<IWideCaptureDigital>(*this)) {
    const std::u16string name = RecordParamsFileName16(m_RecordParams);
    hr = wide->BuildTimeShiftW(m_TimeShiftBlock, name.c_str());
  } else {
    const std::string name = RecordParamsFileNameAnsi(m_RecordParams);
    hr = m_Graph.digital()->BuildTimeShift(m_TimeShiftBlock, name.c_str());
  }
  if (FAILED(hr)) return 0;
  ApplyAspectRatioMode();
  return 1;
}

BOOL TimeShiftState::ChangeAction(int action) { return Act(action); }

BOOL TimeShiftState::Act(int action) {
  CComPtr<ITimeShiftSeek> seek = Lookup<ITimeShiftSeek>(*this);
  CComPtr<IGraphControl> control = Lookup<IGraphControl>(*this);
  if (!seek || !control) return 0;
  switch (action) {
    case ACTION_STOP:
      if (FAILED(control->Stop())) return 0;
      m_Action = ACTION_STOP;
      return 1;
    case ACTION_PAUSE:
      if (!m_Graph.IsAnalog() && m_Action == ACTION_STOP) return 0;
      if (FAILED(seek->Pause())) return 0;
      m_Action = ACTION_PAUSE;
      return 1;
    case ACTION_RUN: {
      BOOL result = 0;
      if (m_Action == ACTION_PAUSE)
        result = SUCCEEDED(seek->Resume());
      else if (m_Action == ACTION_STOP)
        result = SUCCEEDED(control->Run());
      if (result) m_Action = ACTION_RUN;
      ApplyColorValues();
      return result;
    }
    default:
      return 0;
  }
}

BOOL TimeShiftState::SetTimeShiftParams(const RecordParamsBytes& params, const TimeShiftBlockBytes& block) {
  m_RecordParams = params;
  m_TimeShiftBlock = block;
  return 1;
}

BOOL TimeShiftState::GetTimeShiftParams(RecordParamsBytes* params, TimeShiftBlockBytes* block) const {
  if (params) *params = m_RecordParams;
  if (block) *block = m_TimeShiftBlock;
  return 1;
}

}  // namespace ZANTITV::DEVICE
