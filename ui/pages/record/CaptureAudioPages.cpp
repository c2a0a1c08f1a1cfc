// CaptureAudioPages.cpp: the capture-audio input pages.
#include "ui/pages/record/CaptureAudioPages.h"

#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "platform/win/WinUser.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/record/AudioInputRules.h"
#include "ui/pages/record/FamilyLook.h"

namespace rules = zanti::record;

namespace {

// Lets the user pick the wave-in device for one family of capture inputs, with a single page class
// steered by a constant table per twin. Activated fills the list and selects the stored device;
// from then on UpdateUseDefault copies the shown item into m_StoredDevice and m_bUseDefault.
// Saving and StoredDiffers work from these two fields, not from the list. OK and the plain save
// meet in SaveAudioInput, which writes the device key first and restarts the source afterwards, so
// that the source starts with the new values.
constexpr int kAskText = 1031, kRecordCaption = 150, kTimeShiftCaption = 110;

}  // namespace

// The values are positional and must follow the member order of CaptureAudioTwin. The two flag
// getters share one type, as do the two setters, so the compiler would accept them swapped. The
// last six ids before the pointers are the other twin's OK, Cancel, labels and lists; a control
// added to one twin belongs in the other's group too.
const CaptureAudioTwin CSettingHDAudioPage::kTwin{
    true, 573, kOk, kCancel, kCombo, 4130, {4117, 4129}, {4123, 4124, 4125, 4126, 4127, 4128},
    &CMorlConfigure::GetIsHDUseDefault, &CMorlConfigure::SetIsHDUseDefault,
    &CMorlConfigure::GetIsHDUseWaveIn, &CMorlConfigure::SetIsHDUseWaveIn,
    &CMorlConfigure::GetWaveInHDRecordDevice, &CMorlConfigure::SetWaveInHDRecordDevice,
    &CMorlConfigure::DeleteWaveInHDRecordDevice};

const CaptureAudioTwin CSettingSDAudioPage::kTwin{
    false, 641, kOk, kCancel, kCombo, 4128, {4125, 4127}, {4115, 4116, 4117, 4118, 4129, 4130},
    &CMorlConfigure::GetIsSDUseDefault, &CMorlConfigure::SetIsSDUseDefault,
    &CMorlConfigure::GetIsSDUseWaveIn, &CMorlConfigure::SetIsSDUseWaveIn,
    &CMorlConfigure::GetWaveInSDRecordDevice, &CMorlConfigure::SetWaveInSDRecordDevice,
    &CMorlConfigure::DeleteWaveInSDRecordDevice};

// m_Twin is a reference, so the table must outlive the page; both twins pass a static one.
CCaptureAudioPage::CCaptureAudioPage(int pageId, CPageLinker* linker, const CaptureAudioTwin& twin)
    : CSettingsPage(pageId, linker, Buttons{twin.ok, twin.cancel, 0}), m_Twin(twin) {}

// Reduces three stored values to one choice. A device name found with use default 0 outweighs the
// wave-in flag: 0, 0 and "USB Audio" give that device. With use default 1 the name is not read, so
// the result is "Default" even when the wave-in flag is 1.
CCaptureAudioPage::Choice CCaptureAudioPage::ReadStored(CRegKey* key) const {
  Choice stored;
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr || key == nullptr) return stored;
  DWORD useDefault = 1, useWaveIn = 0;
  // Set again after a failed read, so that nothing the call may have left in the variable counts.
  if ((config->*m_Twin.getUseDefault)(key, &useDefault) != ERROR_SUCCESS) useDefault = 1;
  if ((config->*m_Twin.getUseWaveIn)(key, &useWaveIn) == ERROR_SUCCESS) stored.useDefault = useWaveIn == 0;
  if (useDefault == 0) {
    CString device;
    if ((config->*m_Twin.getDevice)(key, device) == ERROR_SUCCESS && !device.IsEmpty()) {
      stored.device = device;
      stored.useDefault = device == rules::kDefaultAudioInput;
    }
  }
  // Brings both fields into agreement: a wave-in choice without a name, for example flags 0 and 1
  // with no device stored, becomes "Default".
  if (stored.useDefault || stored.device.IsEmpty()) {
    stored.useDefault = true;
    stored.device = rules::kDefaultAudioInput;
  }
  return stored;
}

// Opening also settles m_DeviceName. Later saves and comparisons open the key by that name, so
// they stay with the device the page was opened on even if the current device changes.
BOOL CCaptureAudioPage::Activated() {
  CMorlConfigure* config = GetConfigure();
  CMorlControl* control = GetControl();
  const PageHost* host = Host();
  if (config == nullptr || control == nullptr || host == nullptr) return FALSE;
  // Refused before anything is made or started: without the device's key there is nothing to set.
  const zanti::config::DeviceKey key = OpenCurrentDeviceKey(&m_DeviceName);
  if (key.get() == nullptr) return FALSE;
  if (!CSettingsPage::Activated()) return FALSE;
  rules::DressSettingsPage(*this, TRUE, m_Twin.subtitle);
  ShowCtrl(m_Twin.secondCombo, SW_HIDE);
  EnableCtrl(m_Twin.secondCombo, FALSE);
  // The first label captions the list (the layout's text); the second has no role.
  ShowCtrl(m_Twin.labels[1], SW_HIDE);
  for (UINT id : m_Twin.foreign) ShowCtrl(id, SW_HIDE);
  ShowCtrl(kMenuButton, SW_HIDE);
  auto* combo = Ctrl<CBitmapComboBox>(m_Twin.combo);
  if (combo == nullptr) return FALSE;
  std::vector<CString> names;
  control->GetWaveInAudioDeviceNames(&names);
  combo->ResetContent();
  for (const CString& choice : rules::CaptureAudioChoices(names)) combo->AddString(choice);
  // The shown item is what OK stores: a stored device no longer present shows and keeps "Default".
  const Choice stored = ReadStored(key.get());
  // Item 0 is "Default", so the search starts at 1. With Default, USB Audio, Line In and a stored
  // "Line In" it stops at 2; without a match it stays at 0.
  int at = 0;
  for (int i = 1; !stored.useDefault && i < combo->GetCount(); ++i) {
    CString text;
    combo->GetLBText(i, text);
    if (text == stored.device) {
      at = i;
      break;
    }
  }
  combo->SetCurSel(at);
  // Called directly because Windows sends no CBN_SELCHANGE for a selection set by code; the fields
  // would otherwise keep their earlier values.
  UpdateUseDefault();
  return TRUE;
}

void CCaptureAudioPage::Deactivated() {
  CSettingsPage::Deactivated();
  rules::DressSettingsPage(*this, FALSE, m_Twin.subtitle);
}

void CCaptureAudioPage::UpdateUseDefault() {
  auto* combo = Ctrl<CBitmapComboBox>(m_Twin.combo);
  // A missing list counts as no selection, -1, which ends as "Default". It also means that an
  // index above 0 proves the list exists when its text is read.
  const int at = combo != nullptr ? combo->GetCurSel() : -1;
  CString text = rules::kDefaultAudioInput;
  if (at > 0) combo->GetLBText(at, text);
  m_StoredDevice = text;
  m_bUseDefault = at <= 0 || text == rules::kDefaultAudioInput ? 1 : 0;
}

// The save without the recording question: during an affected recording it stores and leaves the
// source running, while OK passes true once the user has agreed.
void CCaptureAudioPage::SaveSettings() { SaveAudioInput(!RecordsAffectedSource()); }

void CCaptureAudioPage::SaveAudioInput(bool restart) {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return;
  {
    // The inner block closes the key before the restart below. If the key can't be opened, nothing
    // has changed and the restart is skipped too.
    const zanti::config::DeviceKey key = config->OpenDeviceKey(m_DeviceName);
    if (key.get() == nullptr) return;
    (config->*m_Twin.setUseDefault)(key.get(), m_bUseDefault ? 1 : 0);
    // The flags are written as opposites, 1 and 0 for "Default", 0 and 1 for a device. Deleting
    // the name keeps an old device from lingering beside the default.
    if (m_bUseDefault) {
      (config->*m_Twin.setUseWaveIn)(key.get(), 0);
      (config->*m_Twin.deleteDevice)(key.get());
    } else {
      (config->*m_Twin.setUseWaveIn)(key.get(), 1);
      (config->*m_Twin.setDevice)(key.get(), m_StoredDevice);
    }
  }
  if (restart) RestartAffectedSource();
}

bool CCaptureAudioPage::StoredDiffers() {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return false;
  const zanti::config::DeviceKey key = config->OpenDeviceKey(m_DeviceName);
  if (key.get() == nullptr) return false;
  const Choice stored = ReadStored(key.get());
  // Names matter only when both sides use a device. A stored device that is no longer listed
  // differs at once, since the page already shows "Default".
  return stored.useDefault != (m_bUseDefault != 0) || (!stored.useDefault && stored.device != m_StoredDevice);
}

bool CCaptureAudioPage::RecordsAffectedSource() const {
  const PageHost* host = Host();
  if (host == nullptr || !rules::IsCaptureAudioSource(m_Twin.hd, host->views.GetCurrentSourceKind())) return false;
  const int state = host->views.GetCurrentDeviceState();
  return state == video_state::kRecord || state == video_state::kTimeShift;
}

// The source takes its capture parameters, the audio input among them, when it is selected:
// stopping alone would leave the old input in place for the next start.
void CCaptureAudioPage::RestartAffectedSource() {
  const PageHost* host = Host();
  if (host == nullptr) return;
  // Kind and input index are taken before the stop, while the view still describes the running
  // source.
  const int kind = host->views.GetCurrentSourceKind();
  if (!rules::IsCaptureAudioSource(m_Twin.hd, kind)) return;
  if (host->views.IsMultiView() && !host->views.IsZonviewMode()) host->tuning.ToggleMultiView(nullptr, nullptr);
  // A blank view has no running source to restart; the stored input counts from the next start.
  if (host->views.GetCurrentDeviceState() == video_state::kBlank) return;
  const CVideoWnd* view = host->views.GetCurrentVideoWindow();
  const int input = view != nullptr ? view->m_nInputIndex : 1;
  StopCurrentDevice();
  host->tuning.ChangeSource(nullptr, kind, input, FALSE, FALSE);
}

BOOL CCaptureAudioPage::OnBtnClicked(UINT id) {
  if (id == m_Twin.ok) {
    if (RecordsAffectedSource()) {
      const PageHost* host = Host();
      CResHolder* res = GetResHolder();
      const CString caption =
          zanti::pages::SkinText(res, kRecordCaption) + L"/" + zanti::pages::SkinText(res, kTimeShiftCaption);
      // Without a host the question can't be put, which counts as a refusal: nothing is stored and
      // the page stays open.
      if (host == nullptr ||
          host->boxes.ShowMessageBox(zanti::pages::SkinText(res, kAskText), caption, MB_OKCANCEL, nullptr, FALSE) != IDOK)
        return TRUE;
    }
    SaveAudioInput(true);
    if (CPageLinker* linker = GetLinker()) linker->ActivatePreviousPage();
    return TRUE;
  }
  return CSettingsPage::OnBtnClicked(id);
}

BOOL CCaptureAudioPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The fields are updated before the base class sees the message, so its handling already finds
  // the new choice.
  if (message == WM_COMMAND && LOWORD(wParam) == m_Twin.combo && HIWORD(wParam) == CBN_SELCHANGE) UpdateUseDefault();
  return CSettingsPage::PreWindowProc(message, wParam, lParam, result);
}
