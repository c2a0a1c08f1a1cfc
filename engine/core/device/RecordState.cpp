// RecordState.cpp: building, pausing and resuming a recording, and its time and space checks.
#include "engine/core/device/RecordState.h"

#include "engine/core/device/EngineLookup.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/boundary/RenderInterfaces.h"

namespace ZANTITV::DEVICE {

using ZANTITV::SCHEDULE::ScheduleProgram;
using ZANTITV::SCHEDULE::ScheduleTime;

namespace {
// Builds a recording on the analog or digital graph the state was made with, then runs, pauses and
// stops it and tells when a timer recording is over. The build reads the parameter block and split
// size as they stand at that moment, so they are set first; setting them later changes only the
// stored values. It prefers the wide capture interface and otherwise converts the block to the
// narrow form. Act serves both ChangeAction and the destructor and looks up the file and control
// interfaces anew on each call.
const wchar_t kDefaultFile[] = L"C:\\REC_TEST.MPG";
const wchar_t kLoggerName[] = L"TVDeviceRecordState";

// Year, month, day, hour, minute, second of the local time; zeros when it can't be read.
void Fields(const ScheduleTime& t, int f[6]) {
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so April 2026 arrives as 126 and 3. When the
  // read fails the offsets are left out too, which gives plain zeros rather than 1900 and 1.
  const bool ok = t.GetLocalFields(tm);
  f[0] = ok ? tm.tm_year + 1900 : 0;
  f[1] = ok ? tm.tm_mon + 1 : 0;
  f[2] = ok ? tm.tm_mday : 0;
  f[3] = ok ? tm.tm_hour : 0;
  f[4] = ok ? tm.tm_min : 0;
  f[5] = ok ? tm.tm_sec : 0;
}
}  // namespace

RecordState::RecordState(IDigitalGraph* digital)
    : CaptureState(STATE_RECORD, CaptureGraph(digital), kLoggerName),
      m_RecordParams(DefaultRecordParams(kDefaultFile)) {}

RecordState::RecordState(IAnalogGraph* analog)
    : CaptureState(STATE_RECORD, CaptureGraph(analog), kLoggerName),
      m_RecordParams(DefaultRecordParams(kDefaultFile)) {}

RecordState::~RecordState() {
  // The stop has to come before DestroyMode, because Act reaches the engine through interfaces
  // looked up on this state. If they can't be found, Act returns 0 and the teardown goes on.
  Act(ACTION_STOP);
  m_Graph.DestroyMode();
  m_pSchedule.reset();
}

BOOL RecordState::CreateStateMode(AudioCtrlContext* context, BOOL mainMute, int) {
  return m_Graph.IsAnalog() ? BuildAnalog(context, mainMute) : BuildDigital();
}

BOOL RecordState::BuildAnalog(AudioCtrlContext* context, BOOL mainMute) {
  const CommParams& p = m_CommParams;
  // The first word of the block is the format. The limited size is written back to the member, so
  // GetSplitFileSize reports what the engine was given: 2500 becomes 1900, 700 stays 700.
  if (zoutside::engine::le::GetI32(m_RecordParams.bytes) == kWavFormatId) m_SplitFileSize = WavSplitSize(m_SplitFileSize);
  StereoBeforeBuild(StereoTexts::kAnalogRecord);
  if (UsesCaptureLines()) OpenCaptureAudio(context, 1, mainMute != 1);
  HRESULT hr = E_FAIL;
  // The interface found decides the form for good: when BuildRecordW fails, the narrow call is not
  // tried after it.
  if (CComPtr<IWideCaptureAnalog> wide = LookupExact<IWideCaptureAnalog>(*this))
    hr = wide->BuildRecordW(p.m_AudioInputIndex, p.m_EngineSourceCode, p.m_Is525Lines, p.m_DeviceAudio,
                            m_SplitFileSize, m_RecordParams, 0);
  else
    hr = m_Graph.analog()->BuildRecord(p.m_AudioInputIndex, p.m_EngineSourceCode, p.m_Is525Lines, p.m_DeviceAudio,
                                       m_SplitFileSize, ToNarrowRecordParams(m_RecordParams), 0);
  // A failed build returns before the aspect ratio, the colours and the second stereo step, which
  // are applied only to a graph that was built.
  if (FAILED(hr)) return 0;
  ApplyAspectRatioMode();
  ApplyColorValues();
  return StereoAfterBuild(StereoTexts::kAnalogRecord);
}

BOOL RecordState::BuildDigital() {
  StereoBeforeBuild(StereoTexts::kDigital);
  if (!m_Graph.digital()) return 0;
  HRESULT hr = E_FAIL;
  if (CComPtr<IWideCaptureDigital> wide = LookupExact<IWideCaptureDigital>(*this))
    hr = wide->BuildRecordW(m_RecordParams, m_SplitFileSize, 0);
  else
    hr = m_Graph.digital()->BuildRecord(ToNarrowRecordParams(m_RecordParams), m_SplitFileSize, 0);
  if (FAILED(hr)) return 0;
  // No colour values are set here, unlike in the analog build; on a digital graph Act sets them
  // with each run request.
  ApplyAspectRatioMode();
  return StereoAfterBuild(StereoTexts::kDigital);
}

BOOL RecordState::ChangeAction(int action) { return Act(action); }

BOOL RecordState::Act(int action) {
  CComPtr<IRecordFile> file = Lookup<IRecordFile>(*this);
  CComPtr<IGraphControl> control = Lookup<IGraphControl>(*this);
  // Both interfaces are needed for every action, even for a stop that uses only the control.
  if (!file || !control) return 0;
  switch (action) {
    case ACTION_STOP: return StopGraph(*control);
    case ACTION_PAUSE: {
      LONG status = 0;
      // The checks run left to right, so Pause is sent only after a status read that succeeded and
      // gave exactly 1. In every other case m_Action keeps its old value.
      if (FAILED(file->GetStatus(&status)) || status != 1 || FAILED(file->Pause())) return 0;
      m_Action = ACTION_PAUSE;
      return 1;
    }
    case ACTION_RUN: {
      const BOOL result = ResumeOrRun(*file, *control);
      // This runs even when ResumeOrRun gave 0, for example because the graph was already running;
      // the result is taken first, so the colours don't affect it.
      if (!m_Graph.IsAnalog()) ApplyColorValues();
      return result;
    }
    default:
      return 0;
  }
}

BOOL RecordState::CheckRecordTime() {
  if (!m_pSchedule || m_pSchedule->GetDuration() == 0) return 1;
  const ScheduleTime now = ScheduleTime::Now();
  const ScheduleTime end = m_pSchedule->GetEndTime();
  int n[6];
  int e[6];
  Fields(now, n);
  Fields(end, e);
  ZANTITV::LOG::Logger::Debug(m_pLogger, L"%04d/%02d/%02d %02d:%02d:%02d - %04d/%02d/%02d %02d:%02d:%02d", n[0], n[1],
                              n[2], n[3], n[4], n[5], e[0], e[1], e[2], e[3], e[4], e[5]);
  // The comparison is strict, so the second of the end itself still belongs to the recording.
  return now > end ? 0 : 1;
}

int RecordState::GetScheduleKind() const { return m_pSchedule ? m_pSchedule->GetScheduleKind() : 2; }

int RecordState::GetAfterAction() const { return m_pSchedule ? m_pSchedule->GetAfterAction() : 6; }

int RecordState::GetScheduledDuration() const { return m_pSchedule ? m_pSchedule->GetDuration() : 0; }

BOOL RecordState::SetScheduleEvent(const ScheduleProgram* entry) {
  // With a null entry the rest still runs on the copy already bound: its save value replaces the
  // split size again and its occurrence restarts now.
  if (entry) m_pSchedule = entry->Clone();
  if (!m_pSchedule) return 0;
  m_SplitFileSize = m_pSchedule->GetSaveValue();
  // The end follows from the time of binding, not from the entry's planned start, so a late start
  // still gets the full duration.
  m_pSchedule->SetOccurrenceStart(ScheduleTime::Now());
  return 1;
}

BOOL RecordState::SetRecordParams(const RecordParamsBytes& params) {
  m_RecordParams = params;
  return 1;
}

BOOL RecordState::GetRecordParams(RecordParamsBytes* params) const {
  if (params) *params = m_RecordParams;
  return 1;
}

BOOL RecordState::GetFileStatus(LONG* status) {
  CComPtr<IRecordFile> file = Lookup<IRecordFile>(*this);
  return file && SUCCEEDED(file->GetStatus(status)) ? 1 : 0;
}

}  // namespace ZANTITV::DEVICE
