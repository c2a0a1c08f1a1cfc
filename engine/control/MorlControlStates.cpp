// MorlControlStates.cpp: moving a device between its states, each as the fixed sequence of
// layer calls that builds the new state, connects it to the video window and keeps the mute.
#include "engine/control/MorlControl.h"
#include "engine/core/SourceKind.h"

namespace {
constexpr int kBlank = 1;
constexpr int kPreview = 2;
constexpr int kPlayback = 5;
constexpr int kPause = 1;
constexpr int kRun = 2;
}  // namespace

int CMorlControl::LayerSuspendDevice(int /*index*/) { return 0; }
int CMorlControl::LayerResumeDevice(int /*index*/) { return 0; }

void CMorlControl::SuspendDevices() {
  for (int i = 0; i < RecordCount(); ++i) LayerSuspendDevice(i);
}

void CMorlControl::ResumeDevices() {
  for (int i = 0; i < RecordCount(); ++i) LayerResumeDevice(i);
}

bool CMorlControl::ReadMute(int index, BOOL* muted) {
  const CDeviceStateInfo* r = Record(index);
  *muted = FALSE;
  if (!r || !(r->m_CommParams.m_DeviceAudio || r->m_bWaveIn)) return false;
  return m_pControllayer->GetMute(index, muted) == 1;
}

void CMorlControl::SetUpWindows(int index, const RECT* rect) {
  const HWND window = Record(index)->m_hVideoWnd;
  m_pControllayer->SetEventWindow(index, window);
  m_pControllayer->SetVideoWindow(index, window);
  if (rect) m_pControllayer->ResizeVideoWindow(index, rect->left, rect->top, rect->right, rect->bottom);
}

int CMorlControl::StartPreview(int index, const RECT* rect, BOOL run) {
  CDeviceStateInfo* r = Record(index);
  if (!r) return 0;
  BOOL muted = FALSE;
  const bool haveMute = ReadMute(index, &muted);
  if (m_pControllayer->ChangeState2(index, kPreview) == 0) return 0;
  m_pControllayer->SetCommParams(index, r->m_CommParams);
  const int result = m_pControllayer->CreateStateMode(index);
  if (result == 0) {
    m_pControllayer->ChangeState2(index, kBlank);
    return 0;
  }
  SetUpWindows(index, rect);
  if (haveMute) m_pControllayer->SetMute(index, muted);
  if (run) ChangeAction(index, kRun);
  return result;
}

int CMorlControl::EnterBlankState(int index) {
  const int result = m_pControllayer->ChangeState2(index, kBlank);
  if (result == 1) {
    if (CDeviceStateInfo* r = Record(index)) r->m_pProgram->Reset();
  }
  return result;
}

void CMorlControl::ApplyPictureSettings(int index) {
  CDeviceStateInfo* r = Record(index);
  m_pControllayer->SetOverScanSize(index, m_bPerProgramOverscan ? r->m_pProgram->GetOverScanSize()
                                                                : r->m_CommParams.m_OverscanSize);
  LONG overlay = 1;
  m_pControllayer->IsOverlay(index, &overlay);
  ZANTITV::PROGRAM::DeviceVideoSettings settings;
  if (!r->m_pProgram->FindVideoSettings(overlay, m_pControllayer->GetDeviceDisplayName(index), &settings)) return;
  if (m_bPerProgramColor) {
    const LONG values[5] = {settings.brightness, settings.contrast, settings.hue, settings.saturation,
                            settings.sharpness};
    const LONG flags = 2;
    for (LONG control = 0; control < 5; ++control)
      m_pControllayer->SetColorControlValues(index, &control, &values[control], &flags);
  }
  m_pControllayer->EnableNoiseReduction(index, settings.NREnabled);
}

void CMorlControl::KeepAudioPidAmongStreams(int index) {
  ZANTITV::PROGRAM::BaseProgramInfo& program = *Record(index)->m_pProgram;
  LONG count = 0;
  if (program.GetFrequency(0) == 0 || m_pControllayer->GetDigitalAudioCount(index, &count) != 1 || count <= 0) return;
  LONG first = 0;
  for (LONG stream = 0; stream < count; ++stream) {
    LONG pid = 0, second = 0;
    m_pControllayer->GetAudioPID(index, stream, &pid, &second, nullptr);
    if (stream == 0) first = pid;
    if (pid == program.selectaudio) return;
  }
  program.SetSelectAudio(first);
  m_pControllayer->SetAudioPID(index, first);
}

int CMorlControl::ChangeAction(int index, int action) {
  const int previous = m_pControllayer->GetCurrentAction(index);
  const int result = m_pControllayer->ChangeAction2(index, action);
  if (result == 1 && action == kRun && Record(index)) {
    ApplyPictureSettings(index);
    // Coming back from a pause keeps the tuning; a digital device started from a stop tunes
    // the programme it stored while stopped.
    CDeviceStateInfo* r = Record(index);
    if (IsDigitalSource(r->m_nSourceKind) && previous != kPause) {
      const ZANTITV::PROGRAM::BaseProgramInfo program = *r->m_pProgram;
      SetProgram(index, program, TRUE, kPreview);
      KeepAudioPidAmongStreams(index);
    }
  }
  return result;
}

int CMorlControl::SetInSource(int index, int kind, const InSourceBlock* block, int number) {
  CDeviceStateInfo* r = Record(index);
  if (!r || !block) return 0;
  const int state = m_pControllayer->GetCurrentStateID(index);
  if (state != kBlank && state != kPlayback) m_pControllayer->ChangeState2(index, kBlank);
  const int result = m_pControllayer->SetInSource(index, kind, number);
  if (result == 0) return 0;
  SetDtvSystemBySource(index, kind);
  m_pControllayer->SetCountry(index, r->m_nCountry);
  if (IsAnalogTvSource(kind)) m_pControllayer->SetTunerTVFormat(index, r->m_nTunerTVFormat);
  r->m_CommParams = block->params;
  r->m_bWaveIn = block->waveIn;
  r->m_nSourceKind = kind;
  for (int c = 0; c < 5; ++c) r->m_DefaultColors[c] = block->params.m_ColorValues[c];
  return result;
}

int CMorlControl::SetDtvSystemBySource(int index, int kind) {
  LONG multi = 0;
  if (m_pControllayer->IsMultiDtvSystem(index, &multi) != 1 || !multi) return 1;
  LONG supported = 0, current = 0;
  if (m_pControllayer->GetSupportDtvSystem(index, &supported) != 1) return 0;
  if (m_pControllayer->GetDtvSystem(index, &current) != 1) return 0;
  LONG wanted = 0;
  switch (kind) {
    case 5: wanted = 0x10; break;
    case 6: wanted = 0x20; break;
    case 7: wanted = 0x40; break;
    case 8: wanted = 0x80; break;
    case 10: wanted = 0x1000000; break;
    default: return 1;
  }
  if (wanted == current) return 1;
  if (wanted & supported) return m_pControllayer->SetDtvSystem(index, wanted);
  return 0;
}
