// ControllayerOperations.cpp: the operation table's rows, and the operations written by hand:
// inputs and tuning, the state parameters, signal, audio index, source ratio and the 3D hand-over.
#include "engine/control/Controllayer.h"

#include "engine/core/DebuggerOutput.h"
#include "engine/core/DeviceContract.h"
#include "engine/core/SourceKind.h"
#include "engine/core/device/PlayBackState.h"
#include "engine/core/device/RecordState.h"
#include "engine/core/device/TimeShiftState.h"
#include "engine/device/CardDevice.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/WmfProfileManager.h"

namespace ZANTITV::CONTROL {

using ZANTITV::DEVICE::STATE_PLAYBACK;
using ZANTITV::DEVICE::STATE_RECORD;
using ZANTITV::DEVICE::STATE_TIMESHIFT;
using ZANTITV::DEVICE::InSourceEntry;
using ZANTITV::DEVICE::TVDevice;
using ZANTITV::DEVICE::TVDeviceState;
using ZANTITV::LOG::Logger;

namespace {

// The current state as the state class of code, or null for another state or none.
template <typename State>
State* StateOf(TVDevice* device, int code) {
  TVDeviceState* state = device ? device->GetCurrentState() : nullptr;
  return state && state->GetStateID() == code ? dynamic_cast<State*>(state) : nullptr;
}

}  // namespace

// --- the table's rows ---
#define ZC_ENTRY(tag, Name, log) Logger::Debug(m_pLogger, L"[" #tag "]" #Name ZC_UNPAREN log)
#define ZC_DEFINE_F(R, Name, Target, tag, types, log) \
  R Controllayer::Name(ZC_PARAMS types) {             \
    ZC_ENTRY(tag, Name, log);                         \
    TVDevice* d = CheckedDevice(index);               \
    if (!d) return {};                               \
    return d->Target(ZC_ARGS types);                  \
  }
#define ZC_DEFINE_S(R, Name, Target, tag, types, log)            \
  R Controllayer::Name(ZC_PARAMS types) {                        \
    ZC_ENTRY(tag, Name, log);                                    \
    TVDevice* d = CheckedDevice(index);                          \
    TVDeviceState* s = d ? d->GetCurrentState() : nullptr;       \
    if (!s) return {};                                          \
    return s->Target(ZC_ARGS types);                             \
  }
#define ZC_DEFINE_C(R, Name, tag, types, log, expr) \
  R Controllayer::Name(ZC_PARAMS types) {           \
    ZC_ENTRY(tag, Name, log);                       \
    TVDevice* d = CheckedDevice(index);             \
    if (!d) return {};                             \
    return expr;                                    \
  }
#define ZC_DEFINE_H(R, Name, types)
ZANTI_LAYER_OPERATIONS(ZC_DEFINE_F, ZC_DEFINE_S, ZC_DEFINE_C, ZC_DEFINE_H)
#undef ZC_DEFINE_F
#undef ZC_DEFINE_S
#undef ZC_DEFINE_C
#undef ZC_DEFINE_H

// --- inputs ---
InSourceEntry Controllayer::GetCurrentInSource(int index) {
  Logger::Debug(m_pLogger, L"[ENTRY]GetCurrentInSource");
  InSourceEntry entry(L"", -1, -1);
  TVDevice* device = CheckedDevice(index);
  int kind = -1;
  int number = -1;
  if (!device || !device->GetCurrentInSource(&kind, &number)) return entry;
  entry.m_SourceKind = kind;
  entry.m_Number = number;
  entry.m_Name = ZANTITV::DEVICE::GetSourceTypeNameEx(kind);
  if (number >= 2) entry.m_Name.AppendFormat(L" %d", number);
  return entry;
}

std::vector<InSourceEntry> Controllayer::GetInSources(int index) {
  Logger::Debug(m_pLogger, L"[ENTRY]GetInSources");
  TVDevice* device = CheckedDevice(index);
  return device ? device->GetInSources() : std::vector<InSourceEntry>();
}

BOOL Controllayer::SetInSource(int index, int sourceKind, int number) {
  Logger::Debug(m_pLogger, L"[ENTRY]SetInSource inSrc=%d, inSrcNum=%d", sourceKind, number);
  TVDevice* device = CheckedDevice(index);
  if (!device) return 0;
  for (const InSourceEntry& entry : device->GetInSources()) {
    if (entry.m_SourceKind != sourceKind || entry.m_Number != number) continue;
    StopGuideCollection(index);
    return device->SetInputSource(sourceKind, number);
  }
  return 0;
}

// --- tuning ---
BOOL Controllayer::SetInChannel(int index, const ZANTITV::PROGRAM::BaseProgramInfo& program, BOOL startGuide) {
  Logger::Debug(m_pLogger, L"[ENTRY]SetInChannel");
  TVDevice* device = CheckedDevice(index);
  if (!device) return 0;
  const int kind = GetCurrentInSource(index).m_SourceKind;
  const int frequency = program.GetFrequency(0);
  if (IsAnalogSource(kind)) {
    if (kind == SOURCE_ANALOG_TV) device->SetTunerTVFormat(program.GetTVFormat());
    const BOOL result = device->SetFrequency(frequency);
    if (kind == SOURCE_FM_RADIO) device->SetTVAudioMode(program.GetAudioMode() ? 2 : 1);
    return result;
  }
  device->ResetSignalStatus();
  StopGuideCollection(index);
  EnableDVBSubtitle(index, 0);
  const BOOL result = device->SetProgram(program);
  if (program.GetServiceType() != 0 && result) SelectGuideForProgram(index, program, startGuide);
  return result;
}

BOOL Controllayer::SetInChannel(int index, DWORD frequency) {
  Logger::Debug(m_pLogger, L"[ENTRY]SetInChannel");
  TVDevice* device = CheckedDevice(index);
  if (!device) return 0;
  Logger::Debug(m_pLogger, L"SetInChannel by frequency : (%d:%d)", index, static_cast<int>(frequency));
  return device->SetFrequency(static_cast<LONG>(frequency));
}

BOOL Controllayer::CheckProgramParsingOK(int index, LONG* parsed, LONG* count) {
  Logger::Debug(m_pLogger, L"[ENTRY]CheckProgramParsingOK");
  TVDevice* device = CheckedDevice(index);
  if (!device) return 0;
  LONG local = 0;
  LONG* flag = parsed ? parsed : &local;
  const BOOL result = device->IsParsingProgramOK(flag);
  if (result && *flag) device->GetDVBTProgramInfoCount(count);
  return result;
}

// --- signal ---
BOOL Controllayer::GetSignalStatus(int index, LONG* strength, LONG* quality) {
  Logger::Debug(m_pLogger, L"[ENTRY]GetSignalStatus");
  TVDevice* device = CheckedDevice(index);
  if (!device || !device->GetSignalStrength(strength)) return 0;
  return device->GetSignalQuality(quality);
}

BOOL Controllayer::GetSignalPresent(int index, LONG* present, LONG* value2, LONG* lock) {
  Logger::Debug(m_pLogger, L"[ENTRY]GetSignalPresent");
  TVDevice* device = CheckedDevice(index);
  if (!device) return 0;
  LONG level = 0;
  const BOOL result = device->GetSignalPresent(&level, value2, lock);
  if (IsDigitalSource(GetCurrentInSource(index).m_SourceKind)) device->RefreshSignalStatus();
  if (present) *present = level > 0 ? 1 : 0;
  return result;
}

// --- state parameters: each only in its own state ---
BOOL Controllayer::SetPlaybackParams(int index, const std::vector<CString>& paths) {
  Logger::Debug(m_pLogger, L"[ENTRY]SetPlaybackParams");
  auto* state = StateOf<ZANTITV::DEVICE::PlayBackState>(CheckedDevice(index), STATE_PLAYBACK);
  return state ? state->SetPlaybackParams(paths) : 0;
}

BOOL Controllayer::SetRecordParams(int index, const RecordParamsBytes& params) {
  Logger::Debug(m_pLogger, L"[ENTRY]SetRecordParams");
  auto* state = StateOf<ZANTITV::DEVICE::RecordState>(CheckedDevice(index), STATE_RECORD);
  return state ? state->SetRecordParams(params) : 0;
}

BOOL Controllayer::GetRecordParams(int index, RecordParamsBytes* params, int* splitFileSize) {
  Logger::Debug(m_pLogger, L"[ENTRY]GetRecordParams");
  auto* state = StateOf<ZANTITV::DEVICE::RecordState>(CheckedDevice(index), STATE_RECORD);
  if (!state) return 0;
  state->GetRecordParams(params);
  if (splitFileSize) *splitFileSize = state->GetSplitFileSize();
  return 1;
}

BOOL Controllayer::SetTimeShiftParams(int index, const RecordParamsBytes& params, const TimeShiftBlockBytes& block) {
  Logger::Debug(m_pLogger, L"[ENTRY]SetTimeShiftParams");
  auto* state = StateOf<ZANTITV::DEVICE::TimeShiftState>(CheckedDevice(index), STATE_TIMESHIFT);
  return state ? state->SetTimeShiftParams(params, block) : 0;
}

BOOL Controllayer::GetTimeShiftParams(int index, RecordParamsBytes* params, TimeShiftBlockBytes* block, int* value) {
  Logger::Debug(m_pLogger, L"[ENTRY]GetTimeShiftParams");
  auto* state = StateOf<ZANTITV::DEVICE::TimeShiftState>(CheckedDevice(index), STATE_TIMESHIFT);
  if (!state) return 0;
  state->GetTimeShiftParams(params, block);
  if (value) *value = 0;
  return 1;
}

// --- audio index and picture ---
BOOL Controllayer::GetAudioCurrentIndex(int index, LONG* current) {
  Logger::Debug(m_pLogger, L"[ENTRY]GetAudioCurrentIndex");
  TVDevice* device = CheckedDevice(index);
  if (!device) return 0;
  const int kind = GetCurrentInSource(index).m_SourceKind;
  if (kind == SOURCE_FM_RADIO || kind == SOURCE_ANALOG_TV) {
    LONG modes = 0;
    if (!GetAvailableTVAudioModes(index, &modes)) return 0;
  }
  return device->GetAudioCurrentIndex(current);
}

BOOL Controllayer::GetSourceRatio(int index, float* ratio) {
  Logger::Debug(m_pLogger, L"[ENTRY]GetSourceRatio");
  TVDevice* device = CheckedDevice(index);
  if (!device) return 0;
  zoutside::engine::VideoInfoBlockBytes info;
  if (!device->GetVideoInfo(&info)) return 0;
  const uint32_t width = zoutside::engine::le::Get32(info.bytes + 8);
  const uint32_t height = zoutside::engine::le::Get32(info.bytes + 12);
  // A source without a height has no shape: a failure rather than an infinite ratio.
  if (height == 0) return 0;
  if (ratio) *ratio = static_cast<float>(static_cast<double>(width) / static_cast<double>(height));
  return 1;
}

// --- the 3D settings and the current state ---
BOOL Controllayer::CreateStateMode(int index) {
  Logger::Debug(m_pLogger, L"[ENTRY]CreateStateMode");
  TVDevice* device = CheckedDevice(index);
  TVDeviceState* state = device ? device->GetCurrentState() : nullptr;
  if (!state) return 0;
  // The default output's mute, 0 without one or when the library cannot read it.
  BOOL mainMute = 0;
  if (!GetMainMute(&mainMute)) mainMute = 0;
  state->SetStereoParam(m_3DMode);
  state->Set3DInputFormat(m_3DInputFormat);
  state->Set3DOutputMode(m_3DOutputMode);
  state->Set3DVideoMode(m_3DVideoMode[0], m_3DVideoMode[1], m_3DVideoMode[2], m_3DVideoMode[3], m_3DVideoMode[4]);
  return state->CreateStateMode(m_pAudioContext, mainMute, 0);
}

BOOL Controllayer::PlayNext(int index, int direction) {
  Logger::Debug(m_pLogger, L"[ENTRY]PlayNext direct=%d", direction);
  TVDevice* device = CheckedDevice(index);
  if (!device) return 0;
  if (TVDeviceState* state = device->GetCurrentState()) {
    state->SetStereoParam(m_3DMode);
    state->Set3DVideoMode(m_3DVideoMode[0], m_3DVideoMode[1], m_3DVideoMode[2], m_3DVideoMode[3], m_3DVideoMode[4]);
  }
  return device->PlayNext(direction);
}

BOOL Controllayer::Set3dVideoCtrl(int index, int inputFormat, int outputMode) {
  Logger::Debug(m_pLogger, L"[ENTRY]Set3dVideoCtrl");
  TVDevice* device = CheckedDevice(index);
  if (!device) return 0;
  ZANTITV::BASE::WriteDebuggerOutput(L"[Controllayer][Set3dVideoCtrl][ENTRY]");
  auto* state = StateOf<ZANTITV::DEVICE::PlayBackState>(device, STATE_PLAYBACK);
  return state ? state->Set3dVideoCtrl(inputFormat, outputMode) : 0;
}

// NOLINTNEXTLINE(bugprone-virtual-near-miss): an operation of its own beside Is3dPresenterEnable
BOOL Controllayer::Is3dPresenterEnabled(int index) {
  Logger::Debug(m_pLogger, L"[ENTRY]Is3dPresenterEnabled");
  auto* state = StateOf<ZANTITV::DEVICE::PlayBackState>(CheckedDevice(index), STATE_PLAYBACK);
  return state ? state->Is3dPresenterEnabled() : 0;
}

// --- repaints: the renderer repaints itself, so these reach no device and write no entry ---
BOOL Controllayer::EvrRepaintVideo(int) { return 1; }
BOOL Controllayer::EvrRepaintPipVideo(int) { return 1; }
BOOL Controllayer::EvrRepaintZonviewVideo(int, LONG) { return 1; }

}  // namespace ZANTITV::CONTROL
