// TVDeviceState.cpp: the capture lines, renderer settings and stereo set-up every state shares.
#include "engine/core/device/TVDeviceState.h"

#include "engine/core/DebuggerOutput.h"
#include "engine/core/device/EngineLookup.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/boundary/RenderInterfaces.h"

namespace ZANTITV::DEVICE {

namespace {

using DeviceCount = int (*)(AudioCtrlContext*);
using DeviceName = LPCWSTR (*)(AudioCtrlContext*, int);

// The named control of the first device of that name; only the first match is opened, so no
// other line is left changed when the state ends.
AudioLineControl* OpenNamedLine(AudioCtrlContext* context, DeviceCount count, DeviceName name, bool waveOut,
                                const CString& deviceName, const CString& lineName) {
  const int devices = count(context);
  for (int i = 0; i < devices; ++i) {
    const LPCWSTR found = name(context, i);
    // A device without a name is passed over; otherwise the match must be exact.
    if (!found || deviceName != found) continue;
    AudioEndpoint* device = waveOut ? OpenAudioWaveOutDevice(context, i, nullptr, nullptr)
                                    : OpenAudioWaveInDevice(context, i);
    // The first device of that name decides. If it cannot be opened, a later one with the same
    // name is not tried.
    if (!device) return nullptr;
    const int lines = GetMixorelNum(device);
    for (int j = 0; j < lines; ++j) {
      const LPCWSTR line = GetMixorelName(device, j);
      if (line && lineName == line) return OpenMixorel(device, j, nullptr, 0);
    }
    // Device found but no such line: the search ends here too.
    return nullptr;
  }
  return nullptr;
}

// Levels 1-5 as 0.2 ... 1.0; any other level leaves the value alone.
bool DepthValue(int level, double* value) {
  static const double kValues[5] = {0.2, 0.4, 0.6, 0.8, 1.0};  // literals, so 0.6 compares equal
  // Outside 1 to 5 *value is not written, so callers must test the result first. Level 3 reads
  // entry 2, which is 0.6.
  if (level < 1 || level > 5) return false;
  *value = kValues[level - 1];
  return true;
}

// Prints for the two analog kinds; any other kind is silent.
void Say(StereoTexts texts, LPCWSTR text) {
  if (texts == StereoTexts::kAnalog || texts == StereoTexts::kAnalogRecord) ZANTITV::BASE::WriteDebuggerOutput(text);
}

}  // namespace

// Puts the card's lines back as OpenCaptureAudio found them. The wave-in volume is restored only
// if it had been read, otherwise the 0 stored in its place would silence the line.
TVDeviceState::~TVDeviceState() {
  if (m_pWaveOutLine) SetAudioCtrlMute(m_pWaveOutLine, m_SavedWaveOutMute);
  if (m_pWaveInLine && m_WaveInVolumeRead) SetAudioCtrlVolume(m_pWaveInLine, static_cast<UINT>(m_SavedWaveInVolume));
}

// Keeps a copy. It has to come before OpenCaptureAudio, which takes the device names, line names
// and record volume from it.
BOOL TVDeviceState::SetCommParams(const CommParams& params) {
  m_CommParams = params;
  return 1;
}

// The card's line answers only if m_DeviceAudio is 0 and the line was opened; in any other case
// the renderer does. SetMute chooses the same way, so both act on one place.
BOOL TVDeviceState::GetMute(BOOL* mute) {
  if (m_CommParams.m_DeviceAudio == 0 && m_pWaveOutLine) return GetAudioCtrlMute(m_pWaveOutLine, mute);
  return RendererGetMute(mute);
}

BOOL TVDeviceState::SetMute(BOOL mute) {
  if (m_CommParams.m_DeviceAudio == 0 && m_pWaveOutLine) return SetAudioCtrlMute(m_pWaveOutLine, mute);
  return RendererSetMute(mute);
}

// A null mute is allowed and simply tells whether the renderer can answer. *mute is written on
// success alone.
BOOL TVDeviceState::RendererGetMute(BOOL* mute) {
  CComPtr<IVideoRenderSetting> renderer = Lookup<IVideoRenderSetting>(*this);
  LONG value = 0;
  if (!renderer || FAILED(renderer->GetMute(&value))) return 0;
  if (mute) *mute = value;
  return 1;
}

BOOL TVDeviceState::RendererSetMute(BOOL mute) {
  CComPtr<IVideoRenderSetting> renderer = Lookup<IVideoRenderSetting>(*this);
  return renderer && SUCCEEDED(renderer->SetMute(mute)) ? 1 : 0;
}

// SPACE_UNREAD keeps "could not tell" apart from "too little": it covers a missing file interface,
// a failed read and a negative byte count.
int TVDeviceState::CheckFreeSpace(int limitMb) {
  CComPtr<IRecordFile> file = Lookup<IRecordFile>(*this);
  LONGLONG freeBytes = 0;
  if (!file || FAILED(file->GetFreeBytes(&freeBytes)) || freeBytes < 0) return SPACE_UNREAD;
  return CompareFreeSpace(freeBytes, limitMb);
}

SpaceCheck CompareFreeSpace(LONGLONG freeBytes, int limitMb) {
  // Whole megabytes, rounded down: 1048575 bytes count as 0 and fall short of a limit of 1, while
  // 1048576 are enough.
  return freeBytes / 1048576 >= limitMb ? SPACE_ENOUGH : SPACE_SHORT;
}

// Run once per state, since a second run would save the changed values as the old ones. A null
// context leaves both lines closed, and mute then goes to the renderer.
void TVDeviceState::OpenCaptureAudio(AudioCtrlContext* context, BOOL openWaveIn, BOOL unmute) {
  m_pAudioContext = context;
  if (!context) return;
  m_pWaveOutLine = OpenNamedLine(context, GetAudioWaveOutDeviceNum, GetAudioWaveOutDeviceName, true,
                                 m_CommParams.m_LoopbackPlayDevice, m_CommParams.m_LoopbackPlayInput);
  if (m_pWaveOutLine) {
    // Saved before the next line changes it, for the destructor to restore.
    GetAudioCtrlMute(m_pWaveOutLine, &m_SavedWaveOutMute);
    // The flag is turned round: unmute 1 writes mute 0.
    SetAudioCtrlMute(m_pWaveOutLine, !unmute);
  }
  if (!openWaveIn) return;
  m_pWaveInLine = OpenNamedLine(context, GetAudioWaveInDeviceNum, GetAudioWaveInDeviceName, false,
                                m_CommParams.m_RecordDevice, m_CommParams.m_RecordInput);
  if (m_pWaveInLine) {
    // Remembers whether the read worked, because the saved number alone cannot show it.
    m_WaveInVolumeRead = GetAudioCtrlVolume(m_pWaveInLine, &m_SavedWaveInVolume) != 0;
    if (!m_WaveInVolumeRead) m_SavedWaveInVolume = 0;
    SetAudioCtrlVolume(m_pWaveInLine, static_cast<UINT>(m_CommParams.m_RecordVolume));
  }
}

// Does nothing unless the card's line carries the sound, the same test as in SetMute.
void TVDeviceState::SetCaptureVolume(int percent) {
  if (m_CommParams.m_DeviceAudio == 0 && m_pWaveOutLine) SetAudioCtrlVolume(m_pWaveOutLine, static_cast<UINT>(percent));
}

// Only stores the values; the stereo steps around the next build read them. Index 0 is used for
// the output mode, 1 for the input format, 2 for the display mode, 3 and 4 for the depth levels.
void TVDeviceState::Set3DVideoMode(int outputMode, int inputMode, int displayMode, int depthField,
                                   int depthPosition) {
  m_VideoMode[0] = outputMode;
  m_VideoMode[1] = inputMode;
  m_VideoMode[2] = displayMode;
  m_VideoMode[3] = depthField;
  m_VideoMode[4] = depthPosition;
}

// Consulted by ApplyColorValues, which leaves the renderer's colours alone for these two codes.
BOOL TVDeviceState::IsHDSource() const {
  return m_CommParams.m_EngineSourceCode == 9 || m_CommParams.m_EngineSourceCode == 11;
}

void TVDeviceState::EnableGraphConverter(BOOL enable) {
  if (CComPtr<I2dTo3dConverter> converter = Lookup<I2dTo3dConverter>(*this)) converter->Enable(enable);
}

// Passes on the converter's own value, so test for nonzero and not for 1. No converter or a failed
// read counts as off.
BOOL TVDeviceState::IsGraphConverterEnabled() {
  CComPtr<I2dTo3dConverter> converter = Lookup<I2dTo3dConverter>(*this);
  LONG enabled = 0;
  if (!converter || FAILED(converter->IsEnabled(&enabled))) return 0;
  return enabled;
}

// Tells that a converter is present, not that it is switched on.
BOOL TVDeviceState::HasGraphConverter() { return Lookup<I2dTo3dConverter>(*this) ? 1 : 0; }

// Without a presenter the answer is 0 and *mode is not touched; the two queries below behave
// alike.
BOOL TVDeviceState::GetPresenterSupported3dMode(LONG* mode) {
  CComPtr<IStereoPresenter> presenter = Lookup<IStereoPresenter>(*this);
  return presenter && SUCCEEDED(presenter->GetSupported3dMode(mode)) ? 1 : 0;
}

BOOL TVDeviceState::GetPresenterAvailable3dModes(LONG* modes) {
  CComPtr<IStereoPresenter> presenter = Lookup<IStereoPresenter>(*this);
  return presenter && SUCCEEDED(presenter->GetAvailable3dModes(modes)) ? 1 : 0;
}

BOOL TVDeviceState::GetPresenter3dMode(LONG* mode) {
  CComPtr<IStereoPresenter> presenter = Lookup<IStereoPresenter>(*this);
  return presenter && SUCCEEDED(presenter->Get3dMode(mode)) ? 1 : 0;
}

void TVDeviceState::ApplyAspectRatioMode() {
  if (CComPtr<IVideoRenderSetting> renderer = Lookup<IVideoRenderSetting>(*this))
    renderer->SetAspectMode(m_CommParams.m_AspectRatioMode);
}

void TVDeviceState::ApplyColorValues() {
  if (IsHDSource()) return;
  CComPtr<IVideoRenderSetting> renderer = Lookup<IVideoRenderSetting>(*this);
  if (!renderer) return;
  // The loop index is both the place in the parameters and the renderer's colour number, so the
  // two orders must agree.
  for (int i = 0; i < 5; ++i) renderer->SetColor(i, m_CommParams.m_ColorValues[i], 2);
}

// First half of the stereo set-up: switches the presenter on or off before the graph is built.
// StereoAfterBuild then checks the outcome and sets formats and depth.
void TVDeviceState::StereoBeforeBuild(StereoTexts texts) {
  CComPtr<IStereoPresenter> presenter = Lookup<IStereoPresenter>(*this);
  if (!presenter) return;
  LONG active = 0;
  const bool read = SUCCEEDED(presenter->IsActive(&active));
  // This step can only clear the flag; StereoAfterBuild is what sets it.
  if (read && active == 0) m_StereoActive = 0;
  if (m_3dModeFlag) {
    if (read) presenter->Enable(1);
    // Display mode 2 is sent as 3, and other values go through unchanged. StereoAfterBuild reads
    // the mode back and handles it under case 3.
    const LONG mode = m_VideoMode[2] == 2 ? 3 : m_VideoMode[2];
    if (SUCCEEDED(presenter->Set3dMode(mode))) Say(texts, L"Set3dMode: ANAGLYPH | NV_3DVISION");
  } else {
    presenter->Set3dMode(0);
    presenter->Enable(0);
    // Bypasses Say, so it prints for every kind except kNone.
    if (texts != StereoTexts::kNone) ZANTITV::BASE::WriteDebuggerOutput(L"Disable3dpresenter");
  }
}

// Answers 1 when stereo is not wanted or is fully set, and 0 when the presenter is missing,
// inactive or refuses a format.
BOOL TVDeviceState::StereoAfterBuild(StereoTexts texts) {
  if (!m_3dModeFlag) return 1;
  CComPtr<IStereoPresenter> presenter = Lookup<IStereoPresenter>(*this);
  LONG active = 0;
  if (!presenter || FAILED(presenter->IsActive(&active))) return 0;
  // Stored before the check, so an inactive presenter is recorded as well.
  m_StereoActive = active;
  if (!active) return 0;

  LONG inputFormat = 0;
  LONG outputMode = 0;
  presenter->GetInputFormat(&inputFormat);
  presenter->GetOutputMode(&outputMode);
  CComPtr<I2dTo3dConverter> converter;
  LONG converterOn = 0;
  // The converter is asked of the presenter object itself, not looked up in the graph. If it is
  // absent or cannot answer, the set-up goes on as with the converter off.
  if (SUCCEEDED(presenter->QueryInterface(zplatform::com::IidOf<I2dTo3dConverter>(),
                                          reinterpret_cast<void**>(&converter))) &&
      converter && FAILED(converter->IsEnabled(&converterOn)))
    converterOn = 0;

  // With the converter on, input format 4 replaces the chosen one and a refusal is tolerated. With
  // it off, the chosen format is sent only if it differs, and a refusal ends the set-up.
  if (converterOn) {
    if (SUCCEEDED(presenter->SetInputFormat(4))) Say(texts, L"Set3dInputFormat: SIDEBYSIDE_DOUBLEWIDTH");
  } else if (inputFormat != m_VideoMode[1] && FAILED(presenter->SetInputFormat(m_VideoMode[1]))) {
    return 0;
  }

  if (outputMode != m_VideoMode[0]) {
    LONG mode = 0;
    presenter->Get3dMode(&mode);
    HRESULT hr = S_OK;
    // The presenter's current mode decides which bits join the chosen output mode: with 0x10
    // chosen, mode 1 sends 0x11 and mode 3 sends 0x112. Mode 256 sends a fixed 0x12, and an
    // unlisted mode sends nothing and counts as success.
    switch (mode) {
      case 1: hr = presenter->SetOutputMode(m_VideoMode[0] | 1); break;
      case 3:
        hr = presenter->SetOutputMode(m_VideoMode[0] | 0x102);
        if (SUCCEEDED(hr))
          Say(texts, texts == StereoTexts::kAnalogRecord ? L"Set3dOutputMode: ANAGLYPH_RED_CYAN | SOFTWARE3DVISION "
                                                         : L"Set3dOutputMode: ANAGLYPH_RED_CYAN | SOFTWARE3DVISION");
        break;
      case 4: hr = presenter->SetOutputMode(m_VideoMode[0] | 0x10002); break;
      case 8: hr = presenter->SetOutputMode(m_VideoMode[0] | 0x100002); break;
      case 256: hr = presenter->SetOutputMode(0x12); break;
      default: break;
    }
    if (FAILED(hr)) return 0;
  }

  if (converterOn) {
    double position = 0;
    double field = 0;
    converter->GetDepthPosition(&position);
    converter->GetDepthField(&field);
    double wanted = 0;
    // The && order matters: wanted is compared only after DepthValue has filled it. A level
    // outside 1 to 5, or a value already set, makes no call. Results of the depth calls do not
    // affect the answer.
    if (DepthValue(m_VideoMode[4], &wanted) && wanted != position) converter->SetDepthPosition(wanted);
    if (DepthValue(m_VideoMode[3], &wanted) && wanted != field) converter->SetDepthField(wanted);
  }
  return 1;
}

}  // namespace ZANTITV::DEVICE
