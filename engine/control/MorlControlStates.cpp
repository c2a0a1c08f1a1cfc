// MorlControlStates.cpp: moving a device between its states, each as the fixed sequence of
// layer calls that builds the new state, connects it to the video window and keeps the mute.
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/control/MorlControl.h"
#include "engine/core/SourceKind.h"
#include "engine/core/device/RecordState.h"
#include "platform/win/WinUser.h"

using zoutside::engine::RecordParamsBytes;
using zoutside::engine::TimeShiftBlockBytes;

using namespace morl_codes;

// With no layer object the answer is 0, so the loops in SuspendDevices and ResumeDevices need no
// check of their own.
int CMorlControl::LayerSuspendDevice(int index) { return m_pControllayer ? m_pControllayer->SuspendDevice(index) : 0; }
int CMorlControl::LayerResumeDevice(int index) { return m_pControllayer ? m_pControllayer->ResumeDevice(index) : 0; }

// Takes the device's turn for just the two PIP preview names and hands the hold to the caller,
// which must keep the returned value for as long as the forwarded call runs. Other names get
// nullopt and do not wait.
std::optional<zanti::control::DeviceTurns::Hold> CMorlControl::ForwardTurn(std::string_view name, int index) {
  if (name == "SetPIPPreview" || name == "ClosePIPPreview") return m_Turns.Take(index);
  return std::nullopt;
}

void CMorlControl::SuspendDevices() {
  for (int i = 0; i < RecordCount(); ++i) LayerSuspendDevice(i);
}

void CMorlControl::ResumeDevices() {
  for (int i = 0; i < RecordCount(); ++i) LayerResumeDevice(i);
}

// Returns true only when the device has an audio source of its own or wave input and the layer
// answers 1. Callers restore the mute only on true, so a device without sound is left alone;
// *muted is FALSE on every other path.
bool CMorlControl::ReadMute(int index, BOOL* muted) {
  const CDeviceStateInfo* r = Record(index);
  *muted = FALSE;
  if (!r || !(r->m_CommParams.m_DeviceAudio || r->m_bWaveIn)) return false;
  return m_pControllayer->GetMute(index, muted) == 1;
}

// Record(index) must be non-null here; the callers check it first. A null rect connects the
// windows and leaves the picture size as it is.
void CMorlControl::SetUpWindows(int index, const RECT* rect) {
  const HWND window = Record(index)->m_hVideoWnd;
  m_pControllayer->SetEventWindow(index, window);
  m_pControllayer->SetVideoWindow(index, window);
  if (rect) m_pControllayer->ResizeVideoWindow(index, rect->left, rect->top, rect->right, rect->bottom);
}

// The shared path of preview, recording and time shift. setUp runs between the state change and
// CreateStateMode, for parameters the new state must have before it is built; connected runs only
// once the build succeeded. Either may be empty. Returns 0 on failure, otherwise what
// CreateStateMode answered.
int CMorlControl::BuildState(int index, int stateId, const RECT* rect, BOOL run, const std::function<void()>& setUp,
                             const std::function<void()>& connected) {
  // Held until the method returns, so the sequence is not interleaved with another holder's.
  // ChangeAction below takes the same device's turn again, so Take has to allow nesting.
  const auto turn = m_Turns.Take(index);
  CDeviceStateInfo* r = Record(index);
  if (!r) return 0;
  BOOL muted = FALSE;
  // Read before ChangeState2, because the mute belongs to the state about to be replaced and is
  // put back on the new one below.
  const bool haveMute = ReadMute(index, &muted);
  if (m_pControllayer->ChangeState2(index, stateId) == 0) return 0;
  m_pControllayer->SetCommParams(index, r->m_CommParams);
  if (setUp) setUp();
  const int result = m_pControllayer->CreateStateMode(index);
  if (result == 0) {
    // A state that could not be built is not left current. This goes to the layer directly, not
    // through EnterBlankState, so the stored programme is not reset.
    m_pControllayer->ChangeState2(index, kBlank);
    return 0;
  }
  if (connected) connected();
  SetUpWindows(index, rect);
  if (haveMute) m_pControllayer->SetMute(index, muted);
  // Running comes last, when the windows and the mute are already in place.
  if (run) ChangeAction(index, kRun);
  return result;
}

int CMorlControl::StartPreview(int index, const RECT* rect, BOOL run) {
  return BuildState(index, kPreview, rect, run, {});
}

int CMorlControl::StartRecord(int index, const RECT* rect, const RecordParamsBytes* params, int splitFileSize,
                              BOOL run) {
  if (!params) return 0;
  // Both lambdas capture by reference, which holds because BuildState calls them before it returns
  // and does not store them.
  return BuildState(
      index, kRecord, rect, run,
      [&] {
        // The record state exists only after ChangeState2, so its split size can be set no earlier
        // than here. If the current state is of another type, the size is skipped.
        m_pControllayer->SetRecordParams(index, *params);
        if (auto* record = dynamic_cast<ZANTITV::DEVICE::RecordState*>(m_pControllayer->GetCurrentState(index)))
          record->SetSplitFileSize(splitFileSize);
      },
      [&] { m_pControllayer->SetFileChangeNotified(index, Record(index)->m_hVideoWnd, m_nFileChangeMessage); });
}

// Fills the block by byte offset: a leading 1, the UTF-16 file name from 4, the picture and sound
// values from 524. GetTimeShiftFileName reads the name back from the same place, so the two must
// change together.
RecordParamsBytes CMorlControl::TimeShiftRecordParams(int index, int quality, LPCWSTR fileName, int kind) {
  RecordParamsBytes b;
  auto put = [&](size_t at, int32_t v) { std::memcpy(b.bytes + at, &v, sizeof v); };
  put(0, 1);
  const std::wstring name = fileName ? fileName : L"";
  // The name field has 260 units, bytes 4 to 523, just below the width at 524. At most 259 are
  // written, the last at byte 520, so a longer name is cut and the final unit keeps its initial
  // value.
  for (size_t i = 0; i < name.size() && i < 259; ++i) {
    // NOLINTNEXTLINE(bugprone-signed-char-misuse): a wchar_t, not a char
    const uint16_t unit = static_cast<uint16_t>(name[i] > 0xFFFF ? L'?' : name[i]);
    std::memcpy(b.bytes + 4 + 2 * i, &unit, sizeof unit);
  }
  int width = 0, height = 0, video = 0, audio = 0;
  switch (quality) {
    case 0: width = 352, height = 240, video = 5000, audio = 224; break;
    case 1: width = 720, height = 480, video = 6000, audio = 224; break;
    case 2: {
      width = 1920, height = 1080, video = 15000, audio = 384;
      LONG scan = 0, second = 0, w = 0, h = 0;
      // Only kinds 11 and 12 ask the input for its size; if the layer does not answer 1, 1920x1080
      // stays.
      if ((kind == 11 || kind == 12) && m_pControllayer->GetHDInputVideoInfo(index, &scan, &second, &w, &h) == 1) {
        // The width decides first: 640x480 becomes 720x480 and 2560x1440 becomes 1920x1080,
        // whatever height was reported. In between the width is kept and the height is clamped, so
        // 1280x400 becomes 1280x480.
        if (w < 720) width = 720, height = 480;
        else if (w > 1920) width = 1920, height = 1080;
        else width = w, height = std::clamp<int>(h, 480, 1080);
      }
      break;
    }
    default: break;
  }
  put(524, width), put(528, height), put(540, video), put(548, 0), put(552, 1), put(556, 15), put(560, 3);
  put(564, 48000), put(568, audio), put(572, 0);
  // An unknown quality left the sizes and rates at 0 above; this clears the 48000 just written
  // too.
  if (quality < 0 || quality > 2) put(564, 0);
  return b;
}

int CMorlControl::StartTimeShift(int index, const RECT* rect, BOOL keepFile, int quality, LPCWSTR fileName, BOOL run,
                                 int kind) {
  if (!Record(index)) return 0;
  TimeShiftBlockBytes block;
  const int32_t keep = keepFile ? 1 : 0;
  std::memcpy(block.bytes, &keep, sizeof keep);
  // Built before BuildState changes the state, so an HD input is asked for its size while the
  // device is still in its old state.
  const RecordParamsBytes params = TimeShiftRecordParams(index, quality, fileName, kind);
  return BuildState(index, kTimeShift, rect, run, [&] { m_pControllayer->SetTimeShiftParams(index, params, block); });
}

void CMorlControl::PlaybackFullScreen(int index) {
  m_pControllayer->EvrSetFullScreen(index, 1);
  HWND window = nullptr;
  if (GetVideoWindow(index, &window) != 1 || !window) return;
  const LONG style = GetWindowLong(window, GWL_STYLE);
  // A window without a parent must be a popup, not a child. WS_POPUP is the top bit and needs the
  // cast to fit the signed LONG.
  SetWindowLong(window, GWL_STYLE, (style & ~(WS_CHILD | WS_CLIPCHILDREN)) | static_cast<LONG>(WS_POPUP));
  SetParent(window, nullptr);
  const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  SetWindowPos(window, HWND_TOPMOST, 0, 0, cx, cy, 0);
  // SetWindowPos sizes only the window; the picture inside it is sized separately through the
  // layer.
  ResizeVideoWindow(index, RECT{0, 0, cx, cy});
  m_pControllayer->EvrRepaintVideo(index);
}

// A device already in playback takes the new list in place, without a rebuild; from any other
// state playback is built first, and a failed build falls back to blank. The result is what
// PlayNext answered, or 0 if it was not reached.
int CMorlControl::StartPlayback(int index, const RECT* rect, const std::vector<CString>& files, BOOL ac3, BOOL run) {
  const auto turn = m_Turns.Take(index);
  CDeviceStateInfo* r = Record(index);
  if (!r) return 0;
  BOOL muted = FALSE;
  const bool haveMute = ReadMute(index, &muted);
  int result = 0;
  auto connect = [&] {
    SetUpWindows(index, rect);
    if (haveMute) m_pControllayer->SetMute(index, muted);
    if (run) ChangeAction(index, kRun);
  };
  if (m_pControllayer->GetCurrentStateID(index) == kPlayback) {
    // A list the running playback refuses leaves it as it is.
    if (m_pControllayer->SetPlaybackParams(index, files) == 0) return 0;
    result = m_pControllayer->PlayNext(index, 0);
    connect();
  } else if (m_pControllayer->ChangeState2(index, kPlayback) != 0) {
    EnableAC3Support(index, ac3);
    m_pControllayer->SetCommParams(index, r->m_CommParams);
    m_pControllayer->SetPlaybackParams(index, files);
    if (m_pControllayer->CreateStateMode(index) == 0) {
      m_pControllayer->ChangeState2(index, kBlank);
    } else {
      result = m_pControllayer->PlayNext(index, 0);
      if (result == 1) connect();
    }
  }
  // Done after connect, whose resize to the caller's rect would otherwise undo the full-screen
  // size.
  if (m_n3DMode != 0) PlaybackFullScreen(index);
  return result;
}

// Differs from BuildState in three ways: a change that does not answer 1 returns that answer
// itself, the mute is written back even when it could not be read (then as unmuted), and only run
// == 1 starts the device, not any non-zero value.
int CMorlControl::StartDvdPlayback(int index, const RECT* rect, BOOL run) {
  const auto turn = m_Turns.Take(index);
  CDeviceStateInfo* r = Record(index);
  if (!r) return 0;
  BOOL muted = FALSE;
  if (m_pControllayer->GetMute(index, &muted) != 1) muted = FALSE;
  const int changed = m_pControllayer->ChangeState2(index, kDvd);
  if (changed != 1) return changed;
  m_pControllayer->SetCommParams(index, r->m_CommParams);
  const int result = m_pControllayer->CreateStateMode(index);
  if (result == 0) {
    m_pControllayer->ChangeState2(index, kBlank);
    return 0;
  }
  SetUpWindows(index, rect);
  m_pControllayer->SetMute(index, muted);
  if (run == 1) ChangeAction(index, kRun);
  return result;
}

// Rebuilds the name from 16-bit units up to the first zero, or 260 at most. *fileName is untouched
// when the layer answers 0, and a null fileName just skips the copy.
int CMorlControl::GetTimeShiftFileName(int index, int* further, CString* fileName) {
  if (!m_pControllayer) return 0;
  RecordParamsBytes params;
  TimeShiftBlockBytes block;
  const int result = m_pControllayer->GetTimeShiftParams(index, &params, &block, further);
  if (result && fileName) {
    std::wstring name;
    for (size_t i = 0; i < 260; ++i) {
      uint16_t unit = 0;
      std::memcpy(&unit, params.bytes + 4 + 2 * i, sizeof unit);
      if (unit == 0) break;
      name.push_back(static_cast<wchar_t>(unit));
    }
    *fileName = name.c_str();
  }
  return result;
}

int CMorlControl::EnterBlankState(int index) {
  if (!m_pControllayer) return 0;
  const auto turn = m_Turns.Take(index);
  const int result = m_pControllayer->ChangeState2(index, kBlank);
  if (result == 1) {
    // The stored programme is reset only when the layer really went blank, so a refused change
    // keeps it.
    if (CDeviceStateInfo* r = Record(index)) r->m_pProgram->Reset();
  }
  return result;
}

void CMorlControl::ApplyPictureSettings(int index) {
  CDeviceStateInfo* r = Record(index);
  m_pControllayer->SetOverScanSize(index, m_bPerProgramOverscan ? r->m_pProgram->GetOverScanSize()
                                                                : r->m_CommParams.m_OverscanSize);
  // Stays 1 if IsOverlay writes nothing. Together with the device's display name it selects which
  // stored settings apply.
  LONG overlay = 1;
  m_pControllayer->IsOverlay(index, &overlay);
  ZANTITV::PROGRAM::DeviceVideoSettings settings;
  // Without stored settings, colour and noise reduction stay as they are; the overscan above has
  // already been applied.
  if (!r->m_pProgram->FindVideoSettings(overlay, m_pControllayer->GetDeviceDisplayName(index), &settings)) return;
  if (m_bPerProgramColor) {
    const LONG values[5] = {settings.brightness, settings.contrast, settings.hue, settings.saturation,
                            settings.sharpness};
    const LONG flags = 2;
    // The position in values is the control number passed to the layer, so the order of the array
    // matters.
    for (LONG control = 0; control < 5; ++control)
      m_pControllayer->SetColorControlValues(index, &control, &values[control], &flags);
  }
  m_pControllayer->EnableNoiseReduction(index, settings.NREnabled);
}

// Keeps the stored audio PID if a stream carries it, otherwise stores and selects the first
// stream's. With streams 256 and 257, a stored 257 stays and a stored 300 becomes 256. Nothing
// changes for frequency 0 or when no streams are reported.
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
  if (!m_pControllayer) return 0;
  const auto turn = m_Turns.Take(index);
  // Must be read before ChangeAction2, after which the layer would no longer report the pause that
  // decides about tuning.
  const int previous = m_pControllayer->GetCurrentAction(index);
  const int result = m_pControllayer->ChangeAction2(index, action);
  if (result == 1 && action == kRun && Record(index)) {
    ApplyPictureSettings(index);
    // Coming back from a pause keeps the tuning; a digital device started from a stop tunes
    // the programme it stored while stopped.
    CDeviceStateInfo* r = Record(index);
    if (IsDigitalSource(r->m_nSourceKind) && previous != kPause) {
      // A copy, so that SetProgram does not read its argument from the very record it works on.
      const ZANTITV::PROGRAM::BaseProgramInfo program = *r->m_pProgram;
      SetProgram(index, program, TRUE, kPreview);
      KeepAudioPidAmongStreams(index);
    }
  }
  return result;
}

int CMorlControl::SetInSource(int index, int kind, const InSourceBlock* block, int number) {
  const auto turn = m_Turns.Take(index);
  CDeviceStateInfo* r = Record(index);
  if (!r || !block) return 0;
  const int state = m_pControllayer->GetCurrentStateID(index);
  // Preview, recording and time shift are stopped before the input changes; playback may go on.
  // The device stays blank even if the layer then refuses the input.
  if (state != kBlank && state != kPlayback) m_pControllayer->ChangeState2(index, kBlank);
  const int result = m_pControllayer->SetInSource(index, kind, number);
  if (result == 0) return 0;
  SetDtvSystemBySource(index, kind);
  m_pControllayer->SetCountry(index, r->m_nCountry);
  if (IsAnalogTvSource(kind)) m_pControllayer->SetTunerTVFormat(index, r->m_nTunerTVFormat);
  // Stored only after the layer accepted the input, so a refusal leaves the record describing the
  // old one. The Start methods pass these parameters on to the new state, and ChangeAction uses
  // the source kind to decide about tuning.
  r->m_CommParams = block->params;
  r->m_bWaveIn = block->waveIn;
  r->m_nSourceKind = kind;
  for (int c = 0; c < 5; ++c) r->m_DefaultColors[c] = block->params.m_ColorValues[c];
  return result;
}
