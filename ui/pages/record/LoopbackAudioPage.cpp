// LoopbackAudioPage.cpp: the loopback audio page.
#include "ui/pages/record/LoopbackAudioPage.h"

#include <vector>

#include "app/config/MorlConfigure.h"
#include "app/skin/UiCtrlList.h"
#include "engine/control/MorlControl.h"
#include "platform/win/WinUser.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/Label.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/record/AudioInputRules.h"
#include "ui/pages/record/FamilyLook.h"
#include "ui/pages/record/TimerRules.h"

namespace rules = zanti::record;
namespace ids = zanti::ids;

namespace {

// Lets the user choose device, input and volume for loopback playback and recording. The two sides
// run through the same code: a bool picks the control ids and the Line, m_Playback or m_Record,
// that holds the side's values. Choosing a device refills its inputs, choosing an input reads that
// input's volume from the device, and the volume can also be typed or stepped. LoadSettings must
// fill the two lines before Activated shows them, and the configuration changes only in
// SaveSettings.
constexpr int kSubtitle = 115, kRangeText = 1008, kRangeCaption = 466;

struct LineIds {
  UINT device, input, volume;
};
constexpr LineIds kPlaybackIds{CSettingLoopbackAudioPage::kPlaybackDevice, CSettingLoopbackAudioPage::kPlaybackInput,
                               CSettingLoopbackAudioPage::kPlaybackVolume};
constexpr LineIds kRecordIds{CSettingLoopbackAudioPage::kRecordDevice, CSettingLoopbackAudioPage::kRecordInput,
                             CSettingLoopbackAudioPage::kRecordVolume};

const LineIds& IdsOf(bool playback) { return playback ? kPlaybackIds : kRecordIds; }

CString SelectedText(CBitmapComboBox* combo) {
  CString text;
  // A missing combo box is treated like one without a selection, and both give an empty text.
  const int at = combo != nullptr ? combo->GetCurSel() : -1;
  if (at >= 0) combo->GetLBText(at, text);
  return text;
}

// Selects the entry equal to text (case-sensitive); false when none is.
bool SelectExact(CBitmapComboBox* combo, const CString& text) {
  for (int i = 0; combo != nullptr && i < combo->GetCount(); ++i) {
    CString item;
    combo->GetLBText(i, item);
    if (item == text) {
      combo->SetCurSel(i);
      return true;
    }
  }
  return false;
}

}  // namespace

CSettingLoopbackAudioPage::CSettingLoopbackAudioPage(int pageId, CPageLinker* linker)
    : CSettingsPage(pageId, linker, Buttons{kOk, kCancel, 0}) {}

CSettingLoopbackAudioPage::Line CSettingLoopbackAudioPage::ReadStored(bool playback) const {
  Line line;
  CMorlConfigure* config = GetConfigure();
  // Without a configuration or a device key the caller gets a Line as it is first constructed.
  if (config == nullptr) return line;
  const zanti::config::DeviceKey key = config->OpenDeviceKey(m_DeviceName);
  if (key.get() == nullptr) return line;
  DWORD volume = 0;
  if (playback) {
    config->GetLoopbackPlaybackDevice(key.get(), line.device);
    config->GetLoopbackPlaybackInput(key.get(), line.input);
    // Sets the volume back to 0 on failure, whatever the failed call left in it.
    if (config->GetLoopbackPlaybackVolume(key.get(), &volume) != ERROR_SUCCESS) volume = 0;
  } else {
    config->GetLoopbackRecordDevice(key.get(), line.device);
    config->GetLoopbackRecordInput(key.get(), line.input);
    if (config->GetLoopbackRecordVolume(key.get(), &volume) != ERROR_SUCCESS) volume = 0;
  }
  // A damaged value never shows or stores outside the scale.
  line.volume = volume > 100 ? 100 : static_cast<int>(volume);
  return line;
}

void CSettingLoopbackAudioPage::LoadSettings() {
  const PageHost* host = Host();
  m_DeviceName = host != nullptr ? host->views.GetCurrentDeviceName() : CString();
  CMorlConfigure* config = GetConfigure();
  // Without a device key both lines keep the values they have.
  if (config == nullptr || config->OpenDeviceKey(m_DeviceName).get() == nullptr) return;
  m_Playback = ReadStored(true);
  m_Record = ReadStored(false);
}

BOOL CSettingLoopbackAudioPage::Activated() {
  if (!CSettingsPage::Activated()) return FALSE;
  rules::DressSettingsPage(*this, TRUE, kSubtitle);
  ShowCtrl(kMenuButton, SW_HIDE);
  if (CMorlControl* control = GetControl()) {
    for (bool playback : {true, false}) {
      const LineIds& at = IdsOf(playback);
      const Line& line = playback ? m_Playback : m_Record;
      if (auto* devices = Ctrl<CBitmapComboBox>(at.device)) {
        std::vector<CString> names;
        if (playback) control->GetWaveOutAudioDeviceNames(&names);
        else control->GetWaveInAudioDeviceNames(&names);
        // The page can be activated more than once, so the old names go first or they would be
        // listed twice.
        devices->ResetContent();
        for (const CString& name : names) devices->AddString(name);
        // FillInputs copies the combo selection into line.device. It runs only when the stored
        // device was found; otherwise an empty selection would wipe the stored name of a device
        // that is not present now.
        if (SelectExact(devices, line.device)) FillInputs(playback);
      }
      // Shows the volume held in the line; the device is asked for its own only once the user
      // selects an input.
      ShowVolume(playback);
    }
  }
  ClearScrollRows();
  // Scrolling is set up only if the skin has a scroll button. Each row ties a row id to the
  // controls that belong to it.
  if (CUiCtrlList* list = GetCtrlList(); list != nullptr && GetCtrl(kScrollUp) != nullptr) {
    AddScrollRow(3762, {kPlaybackDevice, kPlaybackInput});
    AddScrollRow(3774, {kPlaybackVolume, kPlaybackDown, kPlaybackUp});
    AddScrollRow(3766, {kRecordDevice, kRecordInput});
    AddScrollRow(3770, {kRecordVolume, kRecordDown, kRecordUp});
    // The scroll area ends where the scroll-up button begins.
    if (const int index = list->FindCtrlIndex(kScrollUp); index >= 0) SetScrollAreaBottom(list->GetAt(index)->y);
  }
  if (IsWizardStep())
    if (CWnd* next = GetCtrl(static_cast<UINT>(ids::kWizardNext)); next != nullptr && next->IsWindowEnabled()) next->SetFocus();
  return TRUE;
}

void CSettingLoopbackAudioPage::Deactivated() {
  CSettingsPage::Deactivated();
  rules::DressSettingsPage(*this, FALSE, kSubtitle);
}

void CSettingLoopbackAudioPage::FillInputs(bool playback) {
  const LineIds& at = IdsOf(playback);
  Line& line = playback ? m_Playback : m_Record;
  // The line takes the new device first, because the queries for inputs below go by line.device.
  line.device = SelectedText(Ctrl<CBitmapComboBox>(at.device));
  auto* inputs = Ctrl<CBitmapComboBox>(at.input);
  CMorlControl* control = GetControl();
  if (inputs == nullptr || control == nullptr) return;
  inputs->ResetContent();
  std::vector<CString> names;
  if (playback) {
    control->GetWaveOutAudioDeviceInputs(line.device, &names);
  } else {
    // The call also reports a selection, which is not used; the input is selected by the name held
    // in the line.
    int selection = 0;
    control->GetWaveInAudioDeviceInputs(line.device, &names, &selection);
  }
  for (const CString& name : names) inputs->AddString(name);
  // Selects the held input again if this device has one of the same name; otherwise the list stays
  // without a selection.
  SelectExact(inputs, line.input);
}

void CSettingLoopbackAudioPage::ReadVolume(bool playback) {
  const LineIds& at = IdsOf(playback);
  Line& line = playback ? m_Playback : m_Record;
  line.input = SelectedText(Ctrl<CBitmapComboBox>(at.input));
  CMorlControl* control = GetControl();
  // Starts from the held volume, so a query that is skipped or fails leaves it as it was.
  int volume = line.volume;
  if (control != nullptr && !line.input.IsEmpty()) {
    const int read = playback ? control->GetWaveOutAudioDeviceVolume(line.device, line.input, &volume)
                              : control->GetWaveInAudioDeviceVolume(line.device, line.input, &volume);
    // Only a result of 1 with a volume on the 0 to 100 scale is taken over. A reading of 120, for
    // example, is dropped and the held volume stays.
    if (read == 1 && volume >= 0 && volume <= 100) line.volume = volume;
  }
  // Runs in every case, so the field shows the held volume even when the device gave none.
  ShowVolume(playback);
}

void CSettingLoopbackAudioPage::ShowVolume(bool playback) {
  CString text;
  text.Format(L"%d", playback ? m_Playback.volume : m_Record.volume);
  if (CWnd* field = GetCtrl(IdsOf(playback).volume)) field->SetWindowText(text);
}

void CSettingLoopbackAudioPage::CheckVolume(bool playback) {
  CWnd* field = GetCtrl(IdsOf(playback).volume);
  if (field == nullptr) return;
  CString text;
  field->GetWindowText(text);
  // A text that parses becomes the held volume at once, and the field is left as typed.
  if (const std::optional<int> volume = rules::ParseVolume(text)) {
    (playback ? m_Playback : m_Record).volume = *volume;
    return;
  }
  // The last good volume goes back into the field before the message appears, so the rejected text
  // is gone when the field is next checked.
  ShowVolume(playback);
  if (const PageHost* host = Host()) {
    CResHolder* res = GetResHolder();
    host->boxes.ShowMessageBox(rules::FormatSkinInts(zanti::pages::SkinText(res, kRangeText), {0, 100}),
                               zanti::pages::SkinText(res, kRangeCaption), MB_OK, nullptr, FALSE);
  }
  // Looks the field up again after the box and returns the focus, so the user can retype the
  // number.
  if (CWnd* again = GetCtrl(IdsOf(playback).volume)) again->SetFocus();
}

void CSettingLoopbackAudioPage::SaveSettings() {
  const PageHost* host = Host();
  // Saves under the device that is current now; only without a host does the name from
  // LoadSettings serve.
  if (host != nullptr) m_DeviceName = host->views.GetCurrentDeviceName();
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return;
  const zanti::config::DeviceKey key = config->OpenDeviceKey(m_DeviceName);
  if (key.get() == nullptr) return;
  config->SetLoopbackPlaybackDevice(key.get(), m_Playback.device);
  config->SetLoopbackPlaybackInput(key.get(), m_Playback.input);
  config->SetLoopbackPlaybackVolume(key.get(), static_cast<DWORD>(m_Playback.volume));
  config->SetLoopbackRecordDevice(key.get(), m_Record.device);
  config->SetLoopbackRecordInput(key.get(), m_Record.input);
  config->SetLoopbackRecordVolume(key.get(), static_cast<DWORD>(m_Record.volume));
}

bool CSettingLoopbackAudioPage::StoredDiffers() {
  CMorlConfigure* config = GetConfigure();
  // Without a key ReadStored would return an empty Line, which could look like a change that
  // nobody made.
  if (config == nullptr || config->OpenDeviceKey(m_DeviceName).get() == nullptr) return false;
  // ReadStored limits the volume here just as it did on loading, so a stored 250 is 100 on both
  // sides and does not count as a change.
  return !(ReadStored(true) == m_Playback) || !(ReadStored(false) == m_Record);
}

BOOL CSettingLoopbackAudioPage::OnBtnClicked(UINT id) {
  switch (id) {
    case kPlaybackDown:
    case kPlaybackUp:
      // The button id gives the direction. The step starts from the held volume, not from the text
      // in the field.
      m_Playback.volume = rules::StepVolume(m_Playback.volume, id == kPlaybackUp);
      ShowVolume(true);
      return TRUE;
    case kRecordDown:
    case kRecordUp:
      m_Record.volume = rules::StepVolume(m_Record.volume, id == kRecordUp);
      ShowVolume(false);
      return TRUE;
    case kScrollUp: ScrollUp(FALSE); return TRUE;
    case kScrollDown: ScrollDown(FALSE); return TRUE;
    default: break;
  }
  // Next stores without asking and then moves on. The save comes first, while this page is still
  // the active one.
  if (id == static_cast<UINT>(ids::kWizardNext)) {
    SaveSettings();
    if (CPageLinker* linker = GetLinker()) linker->ActivateNextWizardPage(nullptr);
    return TRUE;
  }
  return CSettingsPage::OnBtnClicked(id);
}

void CSettingLoopbackAudioPage::ShowPosition(HWND wnd) {
  CString text;
  // The label keeps its text when the window has no scroll position text to show.
  if (auto* label = Ctrl<CLabel>(kPosition); label != nullptr && GetScrollPosText(wnd, text)) {
    label->SetWindowText(text);
    label->Invalidate(FALSE);
  }
}

BOOL CSettingLoopbackAudioPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == CBN_SELCHANGE) {
      switch (id) {
        // Returning TRUE ends the handling here, so the base class does not see these selection
        // changes.
        case kPlaybackDevice: FillPlaybackInputs(); return TRUE;
        case kRecordDevice: FillRecordInputs(); return TRUE;
        case kPlaybackInput: ReadPlaybackVolume(); return TRUE;
        case kRecordInput: ReadRecordVolume(); return TRUE;
        default: break;
      }
    } else if (code == EN_KILLFOCUS && (id == kPlaybackVolume || id == kRecordVolume)) {
      // A typed volume is checked when the field loses the focus, not on each key.
      CheckVolume(id == kPlaybackVolume);
      return TRUE;
    }
  } else if (message == WM_SETCURSOR) {
    // wParam is the window under the cursor, so the position label follows the mouse. The message
    // then goes on to the base class.
    ShowPosition(reinterpret_cast<HWND>(wParam));
  }
  return CSettingsPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CSettingLoopbackAudioPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key != VK_UP && key != VK_DOWN && key != VK_LEFT && key != VK_RIGHT) return CSettingsPage::OnKeyDown(key, repeat, flags);
  KeyFocus at;
  // If the focus can't be determined, the arrow key is used up without effect.
  if (!GetKeyFocus(&at)) return TRUE;
  const bool wizard = IsWizardStep();
  // In the wizard, other buttons take the places of OK and Cancel, and the moves below work the
  // same for both sets.
  const UINT ok = wizard ? static_cast<UINT>(ids::kWizardBack) : kOk;
  const UINT cancel = wizard ? static_cast<UINT>(ids::kWizardSlot) : kCancel;
  CWnd* target = nullptr;
  if (key == VK_LEFT || key == VK_RIGHT) {
    // Left and right do the same: from the buttons or the video they go to the settings, and from
    // the settings to the OK position.
    const bool fromButtons = at.onVideo || at.id == ok || at.id == cancel || at.id == static_cast<UINT>(ids::kWizardNext);
    CWnd* frame = GetFrameWnd();
    // The entry point to the settings is the tab stop that follows the Cancel position; without
    // that button there is none.
    CWnd* after = frame != nullptr && GetCtrl(cancel) != nullptr ? frame->GetNextDlgTabItem(GetCtrl(cancel), FALSE) : nullptr;
    target = fromButtons ? after : GetCtrl(ok);
  } else if (key == VK_UP && (at.onVideo || at.id == ok)) {
    // Up from OK goes to the video if it is shown, else to Cancel, and up from the video goes to
    // Cancel. The branch for down runs the same ring the other way.
    target = at.onVideo ? GetCtrl(cancel) : at.videoShown ? at.video : GetCtrl(cancel);
  } else if (key == VK_DOWN && (at.onVideo || at.id == cancel)) {
    target = at.onVideo ? GetCtrl(ok) : at.videoShown ? at.video : GetCtrl(ok);
  } else {
    const BOOL handled = CSettingsPage::OnKeyDown(key, repeat, flags);
    // The base class has moved the focus by now, so the label shows the position of the newly
    // focused control.
    if (CWnd* focus = CWnd::GetFocus()) ShowPosition(focus->GetSafeHwnd());
    return handled;
  }
  // The key counts as handled even if there is no target to move to.
  if (target != nullptr) target->SetFocus();
  return TRUE;
}
