// MorlPageButtons.cpp: the shared function-bar buttons shown and enabled by the current view's
// device state (preview, record, time-shift, playback, PIP, multi-programme sub-view, DVD).
#include "app/config/CommandIds.h"
#include "ui/pages/framework/MorlPage.h"

#include <initializer_list>

#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "engine/program/BaseProgramInfo.h"
#include "platform/com/TaskMem.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

namespace ids = zanti::ids;

namespace {

// Button states: bit 0 shown, bit 1 enabled.
constexpr int kOff = 0;
constexpr int kShownDisabled = 1;
// Has bit 1 without bit 0, so the button is not seen but its command stays usable. The stop button
// in preview relies on it.
constexpr int kHiddenEnabled = 2;
constexpr int kOn = 3;

// Values as the control object reports them. Playback and time-shift test for exactly 2, while the
// DVD column takes anything other than 0 or 1 as moving.
constexpr int kActionStopped = 0;
constexpr int kActionPaused = 1;
constexpr int kActionRunning = 2;

// The external and digital groups do not overlap, and some kinds, such as 1 and 4, belong to
// neither. Code that handles both groups must still decide what happens to the rest.
bool IsExternal(int kind) { return kind == 2 || kind == 3 || kind == 11 || kind == 12 || kind == 13; }
bool IsDigital(int kind) { return kind >= 5 && kind <= 10; }
// Greys a button out instead of hiding it; columns that want a button gone use kOff.
int OnIf(bool on) { return on ? kOn : kShownDisabled; }

}  // namespace

// What the button columns read, fresh on every UpdateButtonStates.
struct CMorlPage::ButtonContext {
  const PageHost* host = nullptr;
  CMorlControl* control = nullptr;
  CVideoWnd* video = nullptr;
  // These defaults stand when there is no current view. The blank state leads to DefaultButtons,
  // the one column that must not touch video.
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
  // Writes straight through to the bar, so when a column sets a button twice the later call wins.
  // Several columns depend on that order.
  void Set(int id, int value) const { host->bars.SetToolButtonState(id, value); }
  void Set(std::initializer_list<int> buttons, int value) const {
    for (int id : buttons) Set(id, value);
  }
};

// --- CMorlPage button states ---

void CMorlPage::UpdateButtonStates() {
  // Gathers one snapshot of the current view, sets a baseline, then lets the column for the view's
  // state overwrite it. It has to be called again after a change of state, because nothing read
  // here is kept.
  const PageHost* host = Host();
  if (host == nullptr) return;
  ButtonContext c;
  c.host = host;
  c.control = GetControl();
  c.video = host->views.GetCurrentVideoWindow();
  c.views = host->views.GetVideoWindowCount();
  c.multi = host->views.IsMultiView() != FALSE;
  c.zonview = host->views.IsZonviewMode() != FALSE;
  // State is read only when a view exists, so a column picked by a named case can use c.video
  // without a check. The control may still be null, and the columns test it themselves.
  if (c.video != nullptr) {
    c.device = host->views.GetCurrentDeviceId();
    c.state = host->views.GetCurrentDeviceState();
    c.kind = host->views.GetCurrentSourceKind();
    c.radio = host->views.IsRadioMode() != FALSE;
    c.multiple = host->views.HasMultiplePrograms() != FALSE;
    c.combo = c.control != nullptr && c.control->IsComboDevice(c.device);
  }
  // Baseline for columns that say nothing about these buttons: PIP, sub-view, DVD and default
  // never set the 3D group, and the last two leave the multi-programme button out as well.
  c.Set(ids::kBtnMultiProgramme, kShownDisabled);
  c.Set({ids::kBtn3D, ids::kBtn2DTo3D, ids::kBtn3DSettings}, kShownDisabled);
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
  // A failed query counts as stopped, even if the call had already written something into action.
  if (c.control == nullptr || !c.control->GetCurrentAction(c.device, &action)) action = kActionStopped;
  c.action = action;
  return action;
}

bool CMorlPage::CanCapture(const ButtonContext& c) {
  LONG can = 0;
  // Both parts are needed: the call must succeed and the value it fills in must be non-zero.
  return c.control != nullptr && c.control->CanCaptureImage(c.device, &can) && can != 0;
}

// Shows exactly one of the two buttons. When muted, mute gets 0 and unmute gets 3; otherwise the
// reverse. If the mute state cannot be read, the sound counts as on.
void CMorlPage::SetMutePair(const ButtonContext& c) {
  BOOL muted = FALSE;
  const bool on = c.host->tuning.GetMainMute(&muted) && muted;
  c.Set(ids::kBtnMute, on ? kOff : kOn);
  c.Set(ids::kBtnUnmute, on ? kOn : kOff);
}

// The multi-device button while recording or time-shifting.
int CMorlPage::RecordMultiDeviceState(const ButtonContext& c) const {
  // A single view qualifies only on a combo device, and two or more only outside zonview mode. One
  // combo view passes this line, while three views in zonview mode stop here. The wizard and two
  // device models are then ruled out below.
  if (c.views == 0 || (c.views == 1 && !c.combo) || (c.views >= 2 && c.zonview)) return kShownDisabled;
  if (m_bWizardStep || c.host->views.IsCurrentDeviceModel(149) || c.host->views.IsCurrentDeviceModel(600)) {
    return kShownDisabled;
  }
  return kOn;
}

// Radio has no picture to capture or reshape, so both buttons are greyed. Preview does not use
// this helper, since it also looks at the status text before allowing a snapshot.
void CMorlPage::SetRadioOrCapture(const ButtonContext& c) {
  if (c.radio) {
    c.Set({ids::kBtnSnapshot, ids::kBtnAspect}, kShownDisabled);
  } else {
    c.Set(ids::kBtnAspect, kOn);
    c.Set(ids::kBtnSnapshot, OnIf(CanCapture(c)));
  }
}

void CMorlPage::PreviewButtons(ButtonContext& c) {
  LONG evr = 0;
  const bool ready3D = c.control != nullptr && c.control->IsEvr(c.device, &evr) && evr != 0 &&
                       c.control->Is3dSupport(c.device) && !c.multi && !c.zonview;
  if (ready3D) {
    // Kind 1 keeps the plain 3D button grey while conversion and settings are still offered. A
    // kind in neither group, such as 4, is left at the baseline, which is also grey.
    if (c.kind == 1) {
      c.Set(ids::kBtn3D, kShownDisabled);
    } else if (IsDigital(c.kind) || IsExternal(c.kind)) {
      c.Set(ids::kBtn3D, kOn);
    }
    c.Set({ids::kBtn2DTo3D, ids::kBtn3DSettings}, kOn);
  }
  // Called ahead of the channel buttons, which compare m_nIrInputSource with the current kind.
  ReadIrInputSource();
  // Looser than RecordMultiDeviceState: the device model plays no part in preview.
  if (c.views > 1 && !c.zonview) {
    c.Set(ids::kBtnMultiDevice, m_bWizardStep ? kShownDisabled : kOn);
  } else if (c.views == 1) {
    c.Set(ids::kBtnMultiDevice, c.combo && !m_bWizardStep ? kOn : kShownDisabled);
  } else {
    c.Set(ids::kBtnMultiDevice, kShownDisabled);
  }
  c.Set({ids::kBtnVolumeDown, ids::kBtnVolumeUp}, kOn);
  c.Set({ids::kBtnForward, ids::kBtnRewind}, kShownDisabled);
  c.Set({ids::kBtnPlay, ids::kBtnPause}, kOff);
  c.Set({ids::kBtnPrevTitle, ids::kBtnNextTitle}, kShownDisabled);
  c.Set(ids::kBtnAspect, kOn);
  c.Set(ids::kBtnStop, kHiddenEnabled);  // hidden, but the stop command still works
  c.Set(ids::kBtnMultiProgramme, ZonviewAvailable(c) ? kOn : kShownDisabled);
  // The check runs first because the unlocked state is read on the next line. Recording is blocked
  // only when status text is up and the lock has not been lifted.
  c.host->access.CheckParentalControl(c.host->views.GetCurrentIndex());
  const bool blocked = c.video->m_bStatusText != 0 && !c.host->access.IsParentalUnlocked();
  const int recordState = c.zonview || blocked ? kShownDisabled : kOn;
  c.Set({ids::kBtnRecord, ids::kBtnTimeShift}, recordState);
  c.Set(ids::kBtnAudioTrack, IsExternal(c.kind) ? kShownDisabled : kOn);
  // Has to follow the 3D block and the aspect button above, since for radio it takes back what
  // they switched on.
  if (c.radio) {
    c.Set({ids::kBtnSnapshot, ids::kBtnAspect, ids::kBtn3D, ids::kBtn2DTo3D, ids::kBtn3DSettings}, kShownDisabled);
  } else {
    c.Set(ids::kBtnAspect, kOn);
    c.Set(ids::kBtnSnapshot, CanCapture(c) && c.video->m_bStatusText == 0 ? kOn : kShownDisabled);
  }
  // Channel buttons work with several programmes to step through, or when the source is the one
  // held in m_nIrInputSource, even with a single programme.
  const int channels = OnIf(c.multiple || c.kind == m_nIrInputSource);
  c.Set({ids::kBtnChannelDown, ids::kBtnChannelUp}, channels);
  SetMutePair(c);
  if (c.kind == 5 || c.kind == 6 || c.kind == 7 || c.kind == 10) {
    const ZANTITV::PROGRAM::BaseProgramInfo* program =
        c.control != nullptr ? c.control->GetProgramInfo(c.device) : nullptr;
    if (program != nullptr && program->GetServiceType() == 7) c.Set(ids::kBtnTimeShift, kOn);
  }
  // Must stay last, as it overrules nearly everything above for a tuner-type source without
  // programmes. Unmute is hidden and mute greyed whatever SetMutePair chose, so one of the pair
  // remains visible. External sources are exempt, having no programme list to wait for.
  if (!IsExternal(c.kind) && !c.video->m_bHasPrograms) {
    c.Set(
        {ids::kBtnMultiDevice, ids::kBtnForward, ids::kBtnRewind, ids::kBtnVolumeDown, ids::kBtnVolumeUp, ids::kBtnMute,
         ids::kBtnSnapshot, ids::kBtnPrevTitle, ids::kBtnNextTitle, ids::kBtnChannelUp, ids::kBtnChannelDown,
         ids::kBtnRecord, ids::kBtnTimeShift, ids::kBtnAudioTrack, ids::kBtnAspect, ids::kBtnMultiProgramme},
        kShownDisabled);
    c.Set({ids::kBtnPlay, ids::kBtnStop, ids::kBtnPause, ids::kBtnUnmute}, kOff);
  }
}

bool CMorlPage::ZonviewAvailable(const ButtonContext& c) const {
  // Multi-view rules the feature out unless that multi-view is zonview itself, which keeps the
  // button usable while the mode is on.
  if (!IsDigital(c.kind) || c.control == nullptr || !c.control->IsSupportZonview(c.device) || c.radio ||
      (c.multi && !c.zonview) || m_pLinker->GetActivePageId() == 12) {
    return false;
  }
  // Starts non-zero and the call's result is not looked at, so only a written 0 makes the answer
  // false. If the call leaves count alone, 2 != 0 gives true.
  LONG count = 2;
  BYTE* table = nullptr;
  c.control->GetZonviewServiceInfo(c.device, &count, &table);
  // The table is allocated for the caller, who must free it; CoTaskMemFree accepts null, so no
  // test is needed.
  CoTaskMemFree(table);  // only the count is asked; the views fetch their own tables
  return count != 0;
}

void CMorlPage::RecordButtons(ButtonContext& c) {
  c.Set(ids::kBtnMultiDevice, RecordMultiDeviceState(c));
  // Record disappears instead of turning grey, and stop is lit in the same column. Time-shift
  // stays visible but cannot be started from here.
  c.Set(ids::kBtnRecord, kOff);
  c.Set(ids::kBtnTimeShift, kShownDisabled);
  c.Set(ids::kBtnChannelDown, OnIf(c.multiple));
  c.Set(ids::kBtnChannelUp, OnIf(c.multiple));
  c.Set(ids::kBtnStop, kOn);
  c.Set({ids::kBtnForward, ids::kBtnRewind, ids::kBtnPrevTitle, ids::kBtnNextTitle}, kShownDisabled);
  c.Set({ids::kBtnPlay, ids::kBtnPause}, kOff);
  c.Set({ids::kBtnVolumeDown, ids::kBtnVolumeUp}, kOn);
  c.Set(ids::kBtnMultiProgramme, kShownDisabled);
  c.Set(ids::kBtnAudioTrack, IsExternal(c.kind) ? kShownDisabled : kOn);
  SetRadioOrCapture(c);
  SetMutePair(c);
  c.Set({ids::kBtn3D, ids::kBtn2DTo3D, ids::kBtn3DSettings}, kShownDisabled);
}

void CMorlPage::TimeShiftButtons(ButtonContext& c) {
  const bool timeShiftPage = m_pLinker->GetActivePageId() == kTimeShiftPage;
  // On the time-shift page itself the button is grey regardless of views; elsewhere the recording
  // rule applies.
  c.Set(ids::kBtnMultiDevice, timeShiftPage ? kShownDisabled : RecordMultiDeviceState(c));
  const bool running = ReadAction(c) == kActionRunning;
  c.Set({ids::kBtnRecord, ids::kBtnTimeShift}, kOff);
  c.Set({ids::kBtnChannelUp, ids::kBtnChannelDown, ids::kBtnPrevTitle, ids::kBtnNextTitle}, kShownDisabled);
  c.Set({ids::kBtnVolumeDown, ids::kBtnVolumeUp}, kOn);
  c.Set(ids::kBtnAudioTrack, IsExternal(c.kind) ? kShownDisabled : kOn);
  SetRadioOrCapture(c);
  c.Set({ids::kBtnForward, ids::kBtnRewind}, kOn);
  // Play and pause swap so that one is shown at a time. Stopped and paused both show play.
  c.Set(ids::kBtnPlay, running ? kOff : kOn);
  c.Set(ids::kBtnPause, running ? kOn : kOff);
  c.Set(ids::kBtnStop, kOn);
  SetMutePair(c);
  c.Set(ids::kBtnMultiProgramme, kShownDisabled);
  c.Set({ids::kBtn3D, ids::kBtn2DTo3D, ids::kBtn3DSettings}, kShownDisabled);
}

void CMorlPage::PlaybackButtons(ButtonContext& c) {
  c.Set(ids::kBtnMultiDevice, kOn);
  const int action = ReadAction(c);
  // The mute value is provisional: SetMutePair further down hides this button again when the sound
  // is muted.
  c.Set({ids::kBtnMute, ids::kBtnVolumeDown, ids::kBtnVolumeUp}, kOn);
  c.Set(ids::kBtnRecord, kOff);
  c.Set({ids::kBtnChannelUp, ids::kBtnChannelDown}, kShownDisabled);
  c.Set(ids::kBtnTimeShift, kOff);
  c.Set(ids::kBtnStop, kOn);
  c.Set(ids::kBtnAudioTrack, kShownDisabled);
  // Title stepping needs a playlist of two or more, or a recorded programme among several that is
  // not stopped. With one playlist entry and three recordings, paused gives on and stopped gives
  // grey.
  const bool titles =
      c.host->tuning.GetPlaybackList().size() >= 2 ||
      (c.video->m_pRecProgInfo != nullptr && c.host->tuning.GetRecProgList().size() > 1 && action != kActionStopped);
  c.Set(ids::kBtnPrevTitle, OnIf(titles));
  c.Set(ids::kBtnNextTitle, OnIf(titles));
  c.Set(ids::kBtnAspect, kOn);
  c.Set(ids::kBtnSnapshot, OnIf(CanCapture(c)));
  if (action == kActionRunning) {
    c.Set(ids::kBtnPause, kOn);
    c.Set(ids::kBtnPlay, kOff);
    c.Set({ids::kBtnForward, ids::kBtnRewind}, kOn);
  } else {
    c.Set(ids::kBtnPlay, kOn);
    c.Set(ids::kBtnPause, kOff);
    // Seeking needs a stream that is open, so paused allows it and stopped greys it: stopped
    // yields play 3, pause 0, forward and rewind 1.
    c.Set(ids::kBtnForward, OnIf(action == kActionPaused));
    c.Set(ids::kBtnRewind, OnIf(action == kActionPaused));
  }
  SetMutePair(c);
  c.Set(ids::kBtnMultiProgramme, kShownDisabled);
  LONG mode = 0;
  // Playback asks which 3D modes are available, where preview asks about the renderer and device
  // support. All three buttons then share one state.
  const bool has3D = c.control != nullptr && c.control->GetAvalible3dMode(c.device, &mode) && mode != 0;
  const int state3D = has3D && !c.multi && !c.zonview ? kOn : kShownDisabled;
  c.Set({ids::kBtn3D, ids::kBtn2DTo3D, ids::kBtn3DSettings}, state3D);
}

// Transport buttons are hidden and the 3D group stays at the baseline set by UpdateButtonStates.
void CMorlPage::PipButtons(ButtonContext& c) {
  c.Set(ids::kBtnChannelDown, OnIf(c.multiple));
  c.Set(ids::kBtnChannelUp, OnIf(c.multiple));
  c.Set({ids::kBtnPlay, ids::kBtnPause, ids::kBtnStop}, kOff);
  c.Set({ids::kBtnRecord, ids::kBtnPrevTitle, ids::kBtnNextTitle, ids::kBtnTimeShift, ids::kBtnForward, ids::kBtnRewind,
         ids::kBtnSnapshot, ids::kBtnMultiProgramme},
        kShownDisabled);
  SetMutePair(c);
  c.Set({ids::kBtnVolumeDown, ids::kBtnVolumeUp, ids::kBtnMultiDevice, ids::kBtnAspect}, kOn);
  c.Set(ids::kBtnAudioTrack, IsExternal(c.kind) ? kShownDisabled : kOn);
}

void CMorlPage::SubViewButtons(ButtonContext& c) {
  // Channel stepping here moves within the view's own zonview table, so an empty table disables
  // it, and c.multiple is not consulted.
  c.Set(ids::kBtnChannelDown, c.video->GetZonviewTable().IsEmpty() ? kShownDisabled : kOn);
  c.Set(ids::kBtnChannelUp, c.video->GetZonviewTable().IsEmpty() ? kShownDisabled : kOn);
  c.Set({ids::kBtnPlay, ids::kBtnPause, ids::kBtnStop}, kOff);
  c.Set({ids::kBtnRecord, ids::kBtnPrevTitle, ids::kBtnNextTitle, ids::kBtnTimeShift, ids::kBtnForward, ids::kBtnRewind,
         ids::kBtnMultiDevice},
        kShownDisabled);
  SetMutePair(c);
  LONG supported = 0;
  // Capture is asked for this sub-view by its index, because CanCapture only answers for the
  // device as a whole.
  const bool capture = c.control != nullptr &&
                       c.control->IsZonviewCaptureImageSupported(c.device, c.video->m_nZonviewIndex, &supported) &&
                       supported != 0;
  c.Set(ids::kBtnSnapshot, OnIf(capture));
  c.Set({ids::kBtnVolumeDown, ids::kBtnVolumeUp, ids::kBtnAudioTrack, ids::kBtnMultiProgramme, ids::kBtnAspect}, kOn);
}

void CMorlPage::DvdButtons(ButtonContext& c) {
  c.Set(ids::kBtnMultiDevice, c.views < 2 ? kShownDisabled : kOn);
  const int action = ReadAction(c);
  const bool playing =
      action != kActionStopped && action != kActionPaused && c.video->m_dDvdRate == 1.0 && c.video->m_bDvdForward;
  c.Set(ids::kBtnPause, playing ? kOn : kOff);
  c.Set(ids::kBtnPlay, playing ? kOff : kOn);
  c.Set({ids::kBtnChannelDown, ids::kBtnChannelUp}, kShownDisabled);
  c.Set({ids::kBtnRecord, ids::kBtnTimeShift}, kOff);
  // The unmute button keeps its state: the disc's own sound is not the main mute.
  c.Set({ids::kBtnPrevTitle, ids::kBtnNextTitle, ids::kBtnMute, ids::kBtnVolumeDown, ids::kBtnVolumeUp, ids::kBtnStop,
         ids::kBtnForward, ids::kBtnRewind, ids::kBtnSnapshot, ids::kBtnAudioTrack, ids::kBtnAspect},
        kOn);
}

void CMorlPage::DefaultButtons(ButtonContext& c) {
  // Also reached with no view at all, so it uses neither c.video nor c.control. Volume and mute
  // stay live, as they act on the main sound and not on a device.
  c.Set({ids::kBtnChannelDown, ids::kBtnChannelUp, ids::kBtnRecord, ids::kBtnPrevTitle, ids::kBtnNextTitle,
         ids::kBtnTimeShift, ids::kBtnForward, ids::kBtnRewind, ids::kBtnSnapshot, ids::kBtnAudioTrack,
         ids::kBtnMultiDevice, ids::kBtnAspect},
        kShownDisabled);
  c.Set({ids::kBtnPlay, ids::kBtnPause, ids::kBtnStop}, kOff);
  c.Set({ids::kBtnVolumeDown, ids::kBtnVolumeUp}, kOn);
  SetMutePair(c);
}
