// MorlPageCommands.cpp: the page base's answer to the menu, accelerator and remote commands
// 32771 to 32834: button replays, page openings, the TV and radio switches, the web guide, the
// sleep time and the play/pause toggle.
#include <cstdint>

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "engine/core/CardInfo.h"
#include "engine/core/SourceKind.h"
#include "engine/program/ScheduleMonitor.h"
#include "outside/services/irblaster/IrBlasterInterfaces.h"
#include "outside/services/irblaster/IrSettings.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Shell.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/OsdItems.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

namespace ids = zanti::ids;

namespace {

// A command that replays a function-bar button; when that is disabled, the fallback (0: none).
struct ButtonReplay {
  UINT command;
  UINT button;
  UINT fallback;
};

// OnCommand takes the first row with a matching command, so each command needs a single row.
// Several commands may share a button, as the page, character and key forms of channel up and down
// do. Only pause and the two remote speed keys have a fallback.
constexpr ButtonReplay kButtonReplays[] = {
    {ids::kCmdPlay, ids::kBtnPlay, 0},
    {ids::kCmdPause, ids::kBtnPause, ids::kBtnTimeShift},
    {ids::kCmdStop, ids::kBtnStop, 0},
    {ids::kCmdRecord, ids::kBtnRecord, 0},
    {ids::kCmdForward, ids::kBtnForward, 0},
    {ids::kCmdRewind, ids::kBtnRewind, 0},
    {ids::kCmdPrevTitle, ids::kBtnPrevTitle, 0},
    {ids::kCmdNextTitle, ids::kBtnNextTitle, 0},
    {ids::kCmdSnapshot, ids::kBtnSnapshot, 0},
    {ids::kCmdTimeShift, ids::kBtnTimeShift, 0},
    {ids::kCmdAspect, ids::kBtnAspect, 0},
    {ids::kCmdAudioTrack, ids::kBtnAudioTrack, 0},
    {ids::kCmdMultiDevice, ids::kBtnMultiDevice, 0},
    {ids::kCmdPageUp, ids::kBtnChannelUp, 0},
    {ids::kCmdPlusChar, ids::kBtnChannelUp, 0},
    {ids::kCmdPlusKey, ids::kBtnChannelUp, 0},
    {ids::kCmdPageDown, ids::kBtnChannelDown, 0},
    {ids::kCmdMinusChar, ids::kBtnChannelDown, 0},
    {ids::kCmdMinusKey, ids::kBtnChannelDown, 0},
    {ids::kCmdVolumeUp, ids::kBtnVolumeUp, 0},
    {ids::kCmdVolumeDown, ids::kBtnVolumeDown, 0},
    {ids::kCmdRemoteRewind, ids::kBtnRewind, ids::kBtnTimeShift},
    {ids::kCmdRemoteForward, ids::kBtnForward, ids::kBtnTimeShift},
};

// A command that opens a page unless it is the active one.
struct PageOpening {
  UINT command;
  int page;
  // True lets the page open while the linker is in the wizard. Of the rows below, only the
  // recordings page has this.
  bool inWizardToo;
};

constexpr PageOpening kPageOpenings[] = {
    {ids::kCmdTvMenu, 2, false},    {ids::kCmdMusic, 25, false},  {ids::kCmdRecordings, 5, true},
    {ids::kCmdPictures, 28, false}, {ids::kCmdVideos, 21, false},
};

constexpr int kEnglishUs = 1033;
constexpr int kButtonEnabled = 2;  // of the function bar's button state; 1 is shown
constexpr LPCWSTR kApplicationName = L"ZantiQuorvane";

// A missing resource holder, a failed load and an empty text all lead to the fallback, or to an
// empty string when none is given. The result can therefore go straight to a message box.
CString SkinText(CResHolder* res, int id, LPCWSTR fallback = nullptr) {
  CString text;
  if (res == nullptr || !res->LoadStrById(id, &text) || text.IsEmpty()) text = fallback != nullptr ? fallback : L"";
  return text;
}

}  // namespace

BOOL CMorlPage::ReplayButton(UINT id) {
  const PageHost* host = Host();
  // Tests the enabled bit alone: state 3 or 2 is replayed, state 1 is shown but refused. The click
  // then goes through the virtual OnBtnClicked, so a derived page handles it just like a real one.
  if (host == nullptr || (host->bars.GetToolButtonState(id) & kButtonEnabled) == 0) return FALSE;
  OnBtnClicked(id);
  return TRUE;
}

void CMorlPage::OpenPageUnlessActive(int pageId) {
  // Leaving the active page alone means that a repeated key press does not activate it a second
  // time.
  if (m_pLinker == nullptr || m_pLinker->GetActivePageId() == pageId) return;
  m_pLinker->ActivatePage(pageId, 0);
}

BOOL CMorlPage::OnCommand(UINT id) {
  // In 3D full screen only the volume keys act.
  if (m_b3DMode && id != ids::kCmdVolumeUp && id != ids::kCmdVolumeDown) return FALSE;
  // The two tables come before the host check because their helpers test the host and the linker
  // themselves. The cases further down use the host directly.
  for (const ButtonReplay& r : kButtonReplays) {
    if (r.command != id) continue;
    // With pause disabled and time-shift enabled, the pause command clicks time-shift. The command
    // counts as handled even when neither button is enabled, so it is not offered to anyone else.
    if (!ReplayButton(r.button) && r.fallback != 0) ReplayButton(r.fallback);
    return TRUE;
  }
  for (const PageOpening& o : kPageOpenings) {
    if (o.command != id) continue;
    // Inside the wizard the command is swallowed: it returns TRUE without opening the page.
    if (o.inWizardToo || m_pLinker == nullptr || !m_pLinker->IsInWizard()) OpenPageUnlessActive(o.page);
    return TRUE;
  }
  const PageHost* host = Host();
  if (host == nullptr) return FALSE;
  // The ten digit ids are consecutive, so the distance from the first is the digit: 32803 - 32801
  // = 2.
  if (id >= ids::kCmdDigit0 && id <= ids::kCmdDigit9) {
    OnDigitCommand(static_cast<int>(id - ids::kCmdDigit0));
    return TRUE;
  }
  switch (id) {
    case ids::kCmdHome:
      // While the CICA box exists, the Home command is posted to the frame for it, and page 1 is
      // not opened.
      if (host->boxes.GetCicaBox() != nullptr) {
        host->window.PostMessage(WM_CICA_COMMAND, ids::kCicaBoxWnd, 0);
      } else {
        OpenPageUnlessActive(1);
      }
      return TRUE;
    case ids::kCmdChannelInfo: {
      const int active = m_pLinker != nullptr ? m_pLinker->GetActivePageId() : 0;
      // On pages 28 and 29 and during playback the command is taken but shows nothing.
      if (active == 28 || active == 29 || host->views.GetCurrentDeviceState() == video_state::kPlayback) return TRUE;
      if (host->views.GetCurrentVideoWindow() != nullptr && IsExternalVideoSource(host->views.GetCurrentSourceKind())) {
        ShowSourceOsd();
      } else {
        ShowChannelOsd();
      }
      return TRUE;
    }
    case ids::kCmdGuide: OnGuideCommand(); return TRUE;
    case ids::kCmdTv: OnTvCommand(); return TRUE;
    case ids::kCmdRadio: OnRadioCommand(); return TRUE;
    case ids::kCmdRecallProgram: host->tuning.RecallProgram(); return TRUE;
    case ids::kCmdMute: {
      BOOL muted = FALSE;
      // The sound's state picks the button, and ReplayButton still refuses it when disabled. If
      // the state cannot be read, nothing is clicked, yet the command is handled.
      if (host->tuning.GetMute(&muted)) ReplayButton(muted ? ids::kBtnUnmute : ids::kBtnMute);
      return TRUE;
    }
    case ids::kCmdSubtitle: SelectSubtitle(-1); return TRUE;
    case ids::kCmdSleep: OnSleepCommand(); return TRUE;
    case ids::kCmdBack:
      if (m_pLinker != nullptr) m_pLinker->ActivatePreviousPage();
      return TRUE;
    case ids::kCmdStarChar:
    case ids::kCmdDotChar: OnSeparatorCommand(); return TRUE;
    case ids::kCmdNextSource: {
      CVideoWnd* view = host->views.GetCurrentVideoWindow();
      if (view == nullptr || host->views.IsZonviewMode()) return TRUE;
      // Switching is limited to a preview with a known source, so a recording or a time shift is
      // not disturbed.
      if (view->m_nSourceKind != 0 && view->m_nState == video_state::kPreview) {
        ClearOsd();
        SwitchToNextSource();
        ShowSourceOsd();
        // Comes after the switch because button states depend on the source kind and must be
        // worked out for the new one.
        UpdateButtonStates();
      }
      return TRUE;
    }
    case ids::kCmdMaxRestore:
      // The choice follows the window's present state, so the same command maximizes and then
      // restores.
      host->window.SendMessage(WM_COMMAND, host->bars.IsMaximized() ? ids::kBtnRestore : ids::kBtnMax, 0);
      return TRUE;
    case ids::kCmdMediaCentre: OnMediaCentreCommand(); return TRUE;
    case ids::kCmdPlayPause: OnPlayPauseCommand(); return TRUE;
    default:
      // FALSE leaves the id to the derived page, which may handle commands that the base does not
      // know.
      return FALSE;
  }
}

// Digital sources open page 10. Analog TV, kind 1, opens the program guide only when the device's
// country is 1. Everything else does nothing.
void CMorlPage::OnGuideCommand() {
  const PageHost* host = Host();
  if (host->views.GetCurrentVideoWindow() == nullptr) return;
  const int kind = host->views.GetCurrentSourceKind();
  if (IsDigitalSource(kind)) {
    OpenPageUnlessActive(10);
    return;
  }
  DWORD country = 0;
  if (kind == 1 && GetDeviceCountryCode(country) && country == 1) host->config.OpenProgramGuide();
}

void CMorlPage::OnTvCommand() {
  if (m_bWizardStep) return;
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host->views.GetCurrentVideoWindow() == nullptr || config == nullptr) return;
  const int kind = host->views.GetCurrentSourceKind();
  // With no source chosen yet, the device's stored input is used. Both values stay 0 when its key
  // cannot be opened.
  if (kind == 0) {
    DWORD source = 0;
    DWORD index = 0;
    if (auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName())) {
      config->GetInputSource(key, &source);
      config->GetInputSourceIdx(key, &index);
    }
    host->tuning.ChangeSource(nullptr, static_cast<int>(source), static_cast<int>(index), 0, 1);
  } else if (host->views.IsRadioMode()) {
    // FM radio has no TV side of its own, so it goes to kind 1. A digital radio source keeps its
    // kind and only leaves radio mode.
    host->tuning.ChangeSource(nullptr, IsFmRadioSource(kind) ? 1 : kind, 1, 0, 1);
    UpdateVideoArea();
  }
  // The state is read here, after any change of source, so the page matches what the device does
  // now.
  OpenPageUnlessActive(host->views.GetCurrentDeviceState() == video_state::kTimeShift ? kTimeShiftPage : kLivePage);
}

BOOL CMorlPage::IsRadioAvailable() {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return FALSE;
  CString device;
  // The key is null both when no active device is stored and when its key cannot be opened. The
  // interface language then decides, and only US English turns radio off.
  auto key = config->GetActiveDevicePnpID(device) == ERROR_SUCCESS ? config->OpenDeviceKey(device) : nullptr;
  if (key == nullptr) {
    DWORD language = 0;
    config->GetCurrentLanguage(&language);
    return language != kEnglishUs;
  }
  DWORD fm = 0;
  DWORD removed = 0;
  config->GetIsFmRadio(key, &fm);
  config->GetRemoveDigitalRadio(key, &removed);
  // FM alone is enough. Without it, radio is refused only if digital radio is marked as removed:
  // fm 0 with removed 1 gives FALSE, fm 0 with removed 0 gives TRUE.
  return fm != 0 || removed != 1;
}

void CMorlPage::OnRadioCommand() {
  if (!IsRadioAvailable()) return;
  const PageHost* host = Host();
  CResHolder* res = GetResHolder();
  CardInfo card;
  host->views.GetCardInfo(host->views.GetCurrentDeviceId(), &card, TRUE);
  // The settings may allow radio on a card that has neither an FM nor a digital tuner, so the
  // hardware is asked as well. The user is told before any page opens.
  if (!card.HasFMRadio() && !card.HasDVBT() && !card.HasATSC() && !card.HasDVBS() && !card.HasDMBTH()) {
    host->boxes.ShowMessageBox(SkinText(res, 1011), SkinText(res, 313), MB_OK, nullptr, FALSE);
    return;
  }
  const int state = host->views.GetCurrentDeviceState();
  if ((state == video_state::kRecord || state == video_state::kTimeShift) &&
      host->views.GetCurrentVideoWindow() != nullptr) {
    const int kind = host->views.GetCurrentSourceKind();
    // The question is asked when a recording or time shift of TV or an external input would be
    // affected. Digital radio that is already playing goes on without it.
    if (kind == 1 || IsExternalVideoSource(kind) || (IsDigitalSource(kind) && !host->views.IsRadioMode())) {
      const CString caption = SkinText(res, 150) + L"/" + SkinText(res, 110);
      if (host->boxes.ShowMessageBox(SkinText(res, 1031), caption, MB_OKCANCEL, nullptr, FALSE) == IDCANCEL) return;
    }
  }
  if (m_pLinker == nullptr || !m_pLinker->IsInWizard()) OpenPageUnlessActive(13);
}

void CMorlPage::OnSleepCommand() {
  const PageHost* host = Host();
  // The first press only shows the time that is left. A further press while the display is up
  // moves on to the next setting.
  if (IsSleepOsdShown()) {
    ShowNumberOsd(host->session.CycleSleepTime());
    return;
  }
  int minutes = 0;
  int mode = 0;
  int seconds = 0;
  if (ZANTITV::PROGRAM::ScheduleMonitor* schedule = host->config.GetScheduleMonitor();
      schedule != nullptr && schedule->GetSleepTime(mode, seconds) && seconds > 0) {
    // Rounds up, so a running timer never shows 0: 1 second gives 1 minute, 60 give 1 and 61 give
    // 2. The 64-bit sum keeps the added 59 from overflowing an int.
    minutes = static_cast<int>((static_cast<int64_t>(seconds) + 59) / 60);
  }
  ShowNumberOsd(minutes);
}

void CMorlPage::OnMediaCentreCommand() {
  const PageHost* host = Host();
  const CString text = SkinText(GetResHolder(), 1059, L"Do you want to close application and run MCE ?*");
  if (host->boxes.ShowMessageBox(text, L"ZantiQuorvane", MB_OKCANCEL, nullptr, FALSE) != IDOK) return;
  // ShellExecuteW reports success as a value above 32, although its return type is a handle.
  const HINSTANCE started = ShellExecuteW(nullptr, L"open", L"C:\\Windows\\ehome\\ehshell.exe", nullptr,
                                          L"C:\\Windows\\ehome", SW_SHOWNORMAL);
  // Closing is only right when the other program took over.
  if (reinterpret_cast<intptr_t>(started) > 32) host->window.PostMessage(WM_CLOSE, 0, 0);
}

void CMorlPage::OnPlayPauseCommand() {
  const PageHost* host = Host();
  // Time-shift is looked at first, so when both buttons are enabled the key starts a time shift
  // instead of a plain pause.
  if ((host->bars.GetToolButtonState(ids::kBtnTimeShift) & kButtonEnabled) != 0) {
    const bool multiView = host->views.IsMultiView() != FALSE;
    if (multiView && IsSharedTunerModel()) LeaveMultiViewAtOnce();
    CRect rect = m_rcVideo;
    // In a multi-view the time shift has to use the current view's own rectangle instead of the
    // page's whole video area.
    if (multiView) GetVideoRect(host->views.GetCurrentIndex(), rect);
    if (host->tuning.StartTimeShift(&rect) != 0) {
      // Must come before the pause command, which is replayed only if the pause button is enabled,
      // and that depends on the new state. The command goes to the page that is active by now,
      // which may no longer be this one.
      UpdateButtonStates();
      if (CMorlPage* active = m_pLinker != nullptr ? m_pLinker->GetActivePage() : nullptr)
        active->OnCommand(ids::kCmdPause);
    } else {
      // A failed start returns the view to preview in the same rectangle, and no pause is sent.
      host->tuning.StartPreview(&rect);
    }
  } else if ((host->bars.GetToolButtonState(ids::kBtnPause) & kButtonEnabled) != 0) {
    if (CMorlPage* active = m_pLinker != nullptr ? m_pLinker->GetActivePage() : nullptr)
      active->OnCommand(ids::kCmdPause);
  }
}

// --- digits and the set-top box ---

bool CMorlPage::IsSleepOsdShown() const {
  // Only the first item on display is looked at, and its type is what identifies it. The sleep
  // display must therefore stay at the front of the list to be recognised.
  return !m_OsdInfos.empty() && dynamic_cast<CTextNumOsd*>(m_OsdInfos.front().get()) != nullptr;
}

bool CMorlPage::IsStbSource() const {
  const PageHost* host = Host();
  // An input source of 0 means that no box is set. The separate test is needed because a view
  // without a source also has kind 0 and would otherwise match.
  return host != nullptr && host->views.GetCurrentVideoWindow() != nullptr && m_nIrInputSource != 0 &&
         host->views.GetCurrentSourceKind() == m_nIrInputSource;
}

CString CMorlPage::StbDeviceName() const {
  // The blaster's settings and sends drop the instance tail themselves; trimming here as well
  // would name another device.
  const PageHost* host = Host();
  return host != nullptr ? host->config.GetMorlControl()->GetDeviceDisplayName(host->views.GetCurrentDeviceId())
                         : CString();
}

// Waits for the interval stored for this device, so that the box can take in the previous key.
// Call it right before each send. With no stored interval it returns at once. The wait blocks the
// calling thread.
void CMorlPage::PauseBeforeStbKey(const CString& device) {
  const std::wstring subkey = zoutside::irblaster::DeviceSubkeyName(static_cast<LPCWSTR>(device));
  if (subkey.empty()) return;
  const std::wstring path =
      std::wstring(zoutside::irblaster::kDeviceKey) + L"\\" + subkey + L"\\" + zoutside::irblaster::kApplication;
  CRegKey key;
  DWORD ms = 0;
  if (key.Open(HKEY_CURRENT_USER, path.c_str(), KEY_READ) != ERROR_SUCCESS ||
      key.QueryDWORDValue(L"IntervalSpeed", ms) != ERROR_SUCCESS)
    return;
  // A stored value past the bound would freeze the interface for that long.
  Sleep(zoutside::irblaster::ClampIrIntervalMs(ms));
}

void CMorlPage::OnDigitCommand(int digit) {
  const PageHost* host = Host();
  // A digit has three possible targets, tried in this order: the set-top box, the sleep minutes on
  // display, and the channel number. It goes to the first that applies and to no other.
  if (IsStbSource()) {
    const CString device = StbDeviceName();
    PauseBeforeStbKey(device);
    CString key;
    key.Format(L"%d", digit);
    host->config.IrSendKey(kApplicationName, device, key, L"");
    return;
  }
  const wchar_t character = static_cast<wchar_t>(L'0' + digit);
  if (IsSleepOsdShown()) {
    ShowNumberOsd(host->session.AppendSleepDigit(character));
    return;
  }
  const int state = host->views.GetCurrentDeviceState();
  // While recording, time-shifting or playing back, the digit is dropped, so it cannot change the
  // channel under a running job.
  if (host->views.GetCurrentVideoWindow() != nullptr &&
      (state == video_state::kPreview || state == video_state::kPip || state == video_state::kZonviewSub)) {
    host->tuning.AddChannelDigit(character);
    ShowChannelOsd();
  }
}

void CMorlPage::OnSeparatorCommand() {
  const PageHost* host = Host();
  if (IsStbSource()) {
    const CString device = StbDeviceName();
    // Checked before the pause, so a box without this display mode costs no waiting time and gets
    // no key.
    if (host->config.GetIrDisplayMode(kApplicationName, device) == 0) return;
    PauseBeforeStbKey(device);
    host->config.IrSendKey(kApplicationName, device, L"", L"");
    return;
  }
  const int state = host->views.GetCurrentDeviceState();
  // Only kind 8, ATSC, has two-part channel numbers such as 7.1, so the separator is dropped on
  // other kinds.
  if (host->views.GetCurrentVideoWindow() != nullptr && host->views.GetCurrentSourceKind() == 8 &&
      (state == video_state::kPreview || state == video_state::kPip || state == video_state::kZonviewSub)) {
    host->tuning.AddChannelDigit(L'.');
    ShowChannelOsd();
  }
}
