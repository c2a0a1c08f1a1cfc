// MorlPageButtons.cpp: the shared function-bar buttons shown and enabled by the current view's
// device state (preview, record, time-shift, playback, PIP, multi-programme sub-view, DVD).
#include "ui/pages/framework/MorlPage.h"

#include <initializer_list>

#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "engine/program/BaseProgramInfo.h"
#include "platform/com/TaskMem.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

namespace {

// Button states: bit 0 shown, bit 1 enabled.
constexpr int kOff = 0;
constexpr int kShownDisabled = 1;
constexpr int kHiddenEnabled = 2;
constexpr int kOn = 3;

enum Button : int {
  kChannelDown = 3007,
  kChannelUp = 3008,
  kPlay = 3009,
  kPause = 3010,
  kRecord = 3011,
  kPrevTitle = 3012,
  kNextTitle = 3013,
  kMute = 3014,
  kVolumeDown = 3015,
  kVolumeUp = 3016,
  kStop = 3017,
  kTimeShift = 3018,
  kForward = 3019,
  kRewind = 3020,
  kSnapshot = 3021,
  kAudioTrack = 3025,
  kUnmute = 3026,
  kMultiDevice = 3027,
  kMultiProgramme = 3028,
  kAspect = 3029,
  k3D = 3032,
  k2DTo3D = 3033,
  k3DSettings = 3034,
};

constexpr int kActionStopped = 0;
constexpr int kActionPaused = 1;
constexpr int kActionRunning = 2;

bool IsExternal(int kind) { return kind == 2 || kind == 3 || kind == 11 || kind == 12 || kind == 13; }
bool IsDigital(int kind) { return kind >= 5 && kind <= 10; }
int OnIf(bool on) { return on ? kOn : kShownDisabled; }

}  // namespace

// What the button columns read, fresh on every UpdateButtonStates.
struct CMorlPage::ButtonContext {
  const PageHost* host = nullptr;
  CMorlControl* control = nullptr;
  CVideoWnd* video = nullptr;
  int device = -1;
  int state = video_state::kBlank;
  int kind = 0;
  int views = 0;
  bool multi = false;
  bool zonview = false;
  bool radio = false;
  bool multiple = false;
  bool combo = false;
  int action = kActionStopped;
  void Set(int id, int value) const { host->bars.SetToolButtonState(id, value); }
  void Set(std::initializer_list<int> ids, int value) const {
    for (int id : ids) Set(id, value);
  }
};

// --- CMorlPage button states ---

void CMorlPage::UpdateButtonStates() {
  const PageHost* host = Host();
  if (host == nullptr) return;
  ButtonContext c;
  c.host = host;
  c.control = GetControl();
  c.video = host->views.GetCurrentVideoWindow();
  c.views = host->views.GetVideoWindowCount();
  c.multi = host->views.IsMultiView() != FALSE;
  c.zonview = host->views.IsZonviewMode() != FALSE;
  if (c.video != nullptr) {
    c.device = host->views.GetCurrentDeviceId();
    c.state = host->views.GetCurrentDeviceState();
    c.kind = host->views.GetCurrentSourceKind();
    c.radio = host->views.IsRadioMode() != FALSE;
    c.multiple = host->views.HasMultiplePrograms() != FALSE;
    c.combo = c.control != nullptr && c.control->IsComboDevice(c.device);
  }
  c.Set(kMultiProgramme, kShownDisabled);
  c.Set({k3D, k2DTo3D, k3DSettings}, kShownDisabled);
  switch (c.state) {
    case video_state::kPreview: PreviewButtons(c); break;
    case video_state::kRecord: RecordButtons(c); break;
    case video_state::kTimeShift: TimeShiftButtons(c); break;
    case video_state::kPlayback: PlaybackButtons(c); break;
    case video_state::kPip: PipButtons(c); break;
    case video_state::kZonviewSub: SubViewButtons(c); break;
    case video_state::kDvd: DvdButtons(c); break;
    default: DefaultButtons(c); break;
  }
}

int CMorlPage::ReadAction(ButtonContext& c) {
  int action = kActionStopped;
  if (c.control == nullptr || !c.control->GetCurrentAction(c.device, &action)) action = kActionStopped;
  c.action = action;
  return action;
}

bool CMorlPage::CanCapture(const ButtonContext& c) {
  LONG can = 0;
  return c.control != nullptr && c.control->CanCaptureImage(c.device, &can) && can != 0;
}

void CMorlPage::SetMutePair(const ButtonContext& c) {
  BOOL muted = FALSE;
  const bool on = c.host->tuning.GetMainMute(&muted) && muted;
  c.Set(kMute, on ? kOff : kOn);
  c.Set(kUnmute, on ? kOn : kOff);
}

// The multi-device button while recording or time-shifting.
int CMorlPage::RecordMultiDeviceState(const ButtonContext& c) const {
  if (c.views == 0 || (c.views == 1 && !c.combo) || (c.views >= 2 && c.zonview)) return kShownDisabled;
  if (m_bWizardStep || c.host->views.IsCurrentDeviceModel(149) || c.host->views.IsCurrentDeviceModel(600)) {
    return kShownDisabled;
  }
  return kOn;
}

void CMorlPage::SetRadioOrCapture(const ButtonContext& c) {
  if (c.radio) {
    c.Set({kSnapshot, kAspect}, kShownDisabled);
  } else {
    c.Set(kAspect, kOn);
    c.Set(kSnapshot, OnIf(CanCapture(c)));
  }
}

void CMorlPage::PreviewButtons(ButtonContext& c) {
  LONG evr = 0;
  const bool ready3D = c.control != nullptr && c.control->IsEvr(c.device, &evr) && evr != 0 &&
                       c.control->Is3dSupport(c.device) && !c.multi && !c.zonview;
  if (ready3D) {
    if (c.kind == 1) {
      c.Set(k3D, kShownDisabled);
    } else if (IsDigital(c.kind) || IsExternal(c.kind)) {
      c.Set(k3D, kOn);
    }
    c.Set({k2DTo3D, k3DSettings}, kOn);
  }
  ReadIrInputSource();
  if (c.views > 1 && !c.zonview) {
    c.Set(kMultiDevice, m_bWizardStep ? kShownDisabled : kOn);
  } else if (c.views == 1) {
    c.Set(kMultiDevice, c.combo && !m_bWizardStep ? kOn : kShownDisabled);
  } else {
    c.Set(kMultiDevice, kShownDisabled);
  }
  c.Set({kVolumeDown, kVolumeUp}, kOn);
  c.Set({kForward, kRewind}, kShownDisabled);
  c.Set({kPlay, kPause}, kOff);
  c.Set({kPrevTitle, kNextTitle}, kShownDisabled);
  c.Set(kAspect, kOn);
  c.Set(kStop, kHiddenEnabled);  // hidden, but the stop command still works
  c.Set(kMultiProgramme, ZonviewAvailable(c) ? kOn : kShownDisabled);
  c.host->access.CheckParentalControl(c.host->views.GetCurrentIndex());
  const bool blocked = c.video->m_bStatusText != 0 && !c.host->access.IsParentalUnlocked();
  const int recordState = c.zonview || blocked ? kShownDisabled : kOn;
  c.Set({kRecord, kTimeShift}, recordState);
  c.Set(kAudioTrack, IsExternal(c.kind) ? kShownDisabled : kOn);
  if (c.radio) {
    c.Set({kSnapshot, kAspect, k3D, k2DTo3D, k3DSettings}, kShownDisabled);
  } else {
    c.Set(kAspect, kOn);
    c.Set(kSnapshot, CanCapture(c) && c.video->m_bStatusText == 0 ? kOn : kShownDisabled);
  }
  const int channels = OnIf(c.multiple || c.kind == m_nIrInputSource);
  c.Set({kChannelDown, kChannelUp}, channels);
  SetMutePair(c);
  if (c.kind == 5 || c.kind == 6 || c.kind == 7 || c.kind == 10) {
    const ZANTITV::PROGRAM::BaseProgramInfo* program =
        c.control != nullptr ? c.control->GetProgramInfo(c.device) : nullptr;
    if (program != nullptr && program->GetServiceType() == 7) c.Set(kTimeShift, kOn);
  }
  if (!IsExternal(c.kind) && !c.video->m_bHasPrograms) {
    c.Set({kMultiDevice, kForward, kRewind, kVolumeDown, kVolumeUp, kMute, kSnapshot, kPrevTitle, kNextTitle,
           kChannelUp, kChannelDown, kRecord, kTimeShift, kAudioTrack, kAspect, kMultiProgramme},
          kShownDisabled);
    c.Set({kPlay, kStop, kPause, kUnmute}, kOff);
  }
}

bool CMorlPage::ZonviewAvailable(const ButtonContext& c) const {
  if (!IsDigital(c.kind) || c.control == nullptr || !c.control->IsSupportZonview(c.device) || c.radio ||
      (c.multi && !c.zonview) || m_pLinker->GetActivePageId() == 12) {
    return false;
  }
  LONG count = 2;
  BYTE* table = nullptr;
  c.control->GetZonviewServiceInfo(c.device, &count, &table);
  CoTaskMemFree(table);  // only the count is asked; the views fetch their own tables
  return count != 0;
}

void CMorlPage::RecordButtons(ButtonContext& c) {
  c.Set(kMultiDevice, RecordMultiDeviceState(c));
  c.Set(kRecord, kOff);
  c.Set(kTimeShift, kShownDisabled);
  c.Set(kChannelDown, OnIf(c.multiple));
  c.Set(kChannelUp, OnIf(c.multiple));
  c.Set(kStop, kOn);
  c.Set({kForward, kRewind, kPrevTitle, kNextTitle}, kShownDisabled);
  c.Set({kPlay, kPause}, kOff);
  c.Set({kVolumeDown, kVolumeUp}, kOn);
  c.Set(kMultiProgramme, kShownDisabled);
  c.Set(kAudioTrack, IsExternal(c.kind) ? kShownDisabled : kOn);
  SetRadioOrCapture(c);
  SetMutePair(c);
  c.Set({k3D, k2DTo3D, k3DSettings}, kShownDisabled);
}

void CMorlPage::TimeShiftButtons(ButtonContext& c) {
  const bool timeShiftPage = m_pLinker->GetActivePageId() == kTimeShiftPage;
  c.Set(kMultiDevice, timeShiftPage ? kShownDisabled : RecordMultiDeviceState(c));
  const bool running = ReadAction(c) == kActionRunning;
  c.Set({kRecord, kTimeShift}, kOff);
  c.Set({kChannelUp, kChannelDown, kPrevTitle, kNextTitle}, kShownDisabled);
  c.Set({kVolumeDown, kVolumeUp}, kOn);
  c.Set(kAudioTrack, IsExternal(c.kind) ? kShownDisabled : kOn);
  SetRadioOrCapture(c);
  c.Set({kForward, kRewind}, kOn);
  c.Set(kPlay, running ? kOff : kOn);
  c.Set(kPause, running ? kOn : kOff);
  c.Set(kStop, kOn);
  SetMutePair(c);
  c.Set(kMultiProgramme, kShownDisabled);
  c.Set({k3D, k2DTo3D, k3DSettings}, kShownDisabled);
}

void CMorlPage::PlaybackButtons(ButtonContext& c) {
  c.Set(kMultiDevice, kOn);
  const int action = ReadAction(c);
  c.Set({kMute, kVolumeDown, kVolumeUp}, kOn);
  c.Set(kRecord, kOff);
  c.Set({kChannelUp, kChannelDown}, kShownDisabled);
  c.Set(kTimeShift, kOff);
  c.Set(kStop, kOn);
  c.Set(kAudioTrack, kShownDisabled);
  const bool titles =
      c.host->tuning.GetPlaybackList().size() >= 2 ||
      (c.video->m_pRecProgInfo != nullptr && c.host->tuning.GetRecProgList().size() > 1 && action != kActionStopped);
  c.Set(kPrevTitle, OnIf(titles));
  c.Set(kNextTitle, OnIf(titles));
  c.Set(kAspect, kOn);
  c.Set(kSnapshot, OnIf(CanCapture(c)));
  if (action == kActionRunning) {
    c.Set(kPause, kOn);
    c.Set(kPlay, kOff);
    c.Set({kForward, kRewind}, kOn);
  } else {
    c.Set(kPlay, kOn);
    c.Set(kPause, kOff);
    c.Set(kForward, OnIf(action == kActionPaused));
    c.Set(kRewind, OnIf(action == kActionPaused));
  }
  SetMutePair(c);
  c.Set(kMultiProgramme, kShownDisabled);
  LONG mode = 0;
  const bool has3D = c.control != nullptr && c.control->GetAvalible3dMode(c.device, &mode) && mode != 0;
  const int state3D = has3D && !c.multi && !c.zonview ? kOn : kShownDisabled;
  c.Set({k3D, k2DTo3D, k3DSettings}, state3D);
}

void CMorlPage::PipButtons(ButtonContext& c) {
  c.Set(kChannelDown, OnIf(c.multiple));
  c.Set(kChannelUp, OnIf(c.multiple));
  c.Set({kPlay, kPause, kStop}, kOff);
  c.Set({kRecord, kPrevTitle, kNextTitle, kTimeShift, kForward, kRewind, kSnapshot, kMultiProgramme}, kShownDisabled);
  SetMutePair(c);
  c.Set({kVolumeDown, kVolumeUp, kMultiDevice, kAspect}, kOn);
  c.Set(kAudioTrack, IsExternal(c.kind) ? kShownDisabled : kOn);
}

void CMorlPage::SubViewButtons(ButtonContext& c) {
  c.Set(kChannelDown, c.video->GetZonviewTable().IsEmpty() ? kShownDisabled : kOn);
  c.Set(kChannelUp, c.video->GetZonviewTable().IsEmpty() ? kShownDisabled : kOn);
  c.Set({kPlay, kPause, kStop}, kOff);
  c.Set({kRecord, kPrevTitle, kNextTitle, kTimeShift, kForward, kRewind, kMultiDevice}, kShownDisabled);
  SetMutePair(c);
  LONG supported = 0;
  const bool capture = c.control != nullptr &&
                       c.control->IsZonviewCaptureImageSupported(c.device, c.video->m_nZonviewIndex, &supported) &&
                       supported != 0;
  c.Set(kSnapshot, OnIf(capture));
  c.Set({kVolumeDown, kVolumeUp, kAudioTrack, kMultiProgramme, kAspect}, kOn);
}

void CMorlPage::DvdButtons(ButtonContext& c) {
  c.Set(kMultiDevice, c.views < 2 ? kShownDisabled : kOn);
  const int action = ReadAction(c);
  const bool playing =
      action != kActionStopped && action != kActionPaused && c.video->m_dDvdRate == 1.0 && c.video->m_bDvdForward;
  c.Set(kPause, playing ? kOn : kOff);
  c.Set(kPlay, playing ? kOff : kOn);
  c.Set({kChannelDown, kChannelUp}, kShownDisabled);
  c.Set({kRecord, kTimeShift}, kOff);
  // The unmute button keeps its state: the disc's own sound is not the main mute.
  c.Set({kPrevTitle, kNextTitle, kMute, kVolumeDown, kVolumeUp, kStop, kForward, kRewind, kSnapshot, kAudioTrack,
         kAspect},
        kOn);
}

void CMorlPage::DefaultButtons(ButtonContext& c) {
  c.Set({kChannelDown, kChannelUp, kRecord, kPrevTitle, kNextTitle, kTimeShift, kForward, kRewind, kSnapshot,
         kAudioTrack, kMultiDevice, kAspect},
        kShownDisabled);
  c.Set({kPlay, kPause, kStop}, kOff);
  c.Set({kVolumeDown, kVolumeUp}, kOn);
  SetMutePair(c);
}
