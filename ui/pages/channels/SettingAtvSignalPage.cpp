// SettingAtvSignalPage.cpp: the analog signal source page over the device's registry key, the
// control layer's overscan and the page's skinned controls.
#include "ui/pages/channels/SettingAtvSignalPage.h"

#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "engine/core/SourceKind.h"
#include "engine/program/BaseProgramInfo.h"
#include "platform/registry/RegKey.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckBox.h"
#include "ui/pages/channels/AtvProgEdit.h"
#include "ui/pages/channels/AtvSignal.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"

using namespace zanti::channels;

namespace {
constexpr int kTitleText = 106, kTunerSubtitle = 115, kCaptureSubtitle = 641;
constexpr int kRangeText = 1008, kRangeCaption = 174, kChangedText = 1047, kChangedCaption = 528;
// The high words of WM_COMMAND from an edit field: 0x200 is EN_KILLFOCUS, and 0x400 is EN_UPDATE,
// sent when altered text is about to be drawn.
constexpr UINT kEditLostFocus = 0x200, kEditChanged = 0x400;

// value by reference: it is read after the getter ran, whatever order the arguments take.
void ReadInto(LONG read, const DWORD& value, int* member) {
  // A failed read leaves the member at its earlier value. This also keeps the shared variable's
  // content from a previous read out of the wrong member.
  if (read == ERROR_SUCCESS) *member = static_cast<int>(value);
}
}  // namespace

CSettingAtvSignalPage::CSettingAtvSignalPage(int pageId, CPageLinker* linker) : CMorlPage(pageId, linker) {}

// Remembers the device name along with its values. SaveSettings and ConfirmSaveSettings open the
// key by this name, so they address the device that was loaded even if another one has become
// current.
void CSettingAtvSignalPage::LoadSettings() {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host == nullptr || config == nullptr) return;
  m_strDevice = host->views.GetCurrentDeviceName();
  auto key = config->OpenDeviceKey(m_strDevice);
  if (key == nullptr) return;
  DWORD value = 0;
  ReadInto(config->GetAnalogSourceType(key, &value), value, &m_nSourceType);
  ReadInto(config->GetAnalogTvOverscan(key, &value), value, &m_nOverscan);
  ReadInto(config->GetGlobalAnalogOverscan(key, &value), value, &m_nGlobalOverscan);
  ReadInto(config->GetCountryCode(key, &value), value, &m_nCountry);
}

// A true answer also means that the host exists, which Deactivated relies on when it uses host
// without a check of its own.
bool CSettingAtvSignalPage::ShowsAnalogTv() {
  const PageHost* host = Host();
  return host != nullptr && host->views.GetCurrentSourceKind() == SOURCE_ANALOG_TV;
}

// The country is read again before the signal types are filled, because it decides which types are
// offered. Source type and overscan are taken from the members as they stand.
BOOL CSettingAtvSignalPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  const PageHost* host = Host();
  ShowBkgTitle(TRUE, kTitleText);
  ShowBkgSubtitle(TRUE, host != nullptr && host->views.IsOnlyCaptureDevice() ? kCaptureSubtitle : kTunerSubtitle);
  if (CMorlConfigure* config = GetConfigure(); config != nullptr && host != nullptr)
    if (auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName())) {
      DWORD value = 0;
      ReadInto(config->GetCountryCode(key, &value), value, &m_nCountry);
    }
  FillSignalTypes();
  ShowOverscan();
  // The box has to be set before ApplyGlobalCheck, which reads the member back from it. A stored
  // value other than 1 leaves the box unticked and so becomes 0.
  if (auto* global = dynamic_cast<CCheckBox*>(GetCtrl(kGlobalCheck))) global->SetCheck(m_nGlobalOverscan == 1 ? 1 : 0);
  ApplyGlobalCheck();
  if (IsWizardStep()) {
    CWnd* next = GetCtrl(zanti::ids::kWizardNext);
    // The focus goes to the wizard's next button if its window exists and is enabled, since a
    // disabled window should not be given the keyboard.
    if (next != nullptr && ::IsWindow(next->GetSafeHwnd()) && ::IsWindowEnabled(next->GetSafeHwnd())) next->SetFocus();
  }
  return TRUE;
}

// Settles the source type first and fills the box second, so the member is corrected to an offered
// type even if the combo box is missing. Selecting by row assumes that the box keeps the order of
// the items.
void CSettingAtvSignalPage::FillSignalTypes() {
  auto* combo = dynamic_cast<CBitmapComboBox*>(GetCtrl(kSignalCombo));
  const PageHost* host = Host();
  const bool plans = host != nullptr && host->tuning.HasCableChannelPlans(host->views.GetCurrentDeviceId());
  const auto items = AtvSignalItems(m_nCountry, plans);
  int row = AtvSignalRow(items, m_nSourceType);
  if (row < 0) {
    m_nSourceType = 0;  // a type this country does not offer (or the automatic 4) falls back to air
    row = 0;
  }
  if (combo == nullptr) return;
  combo->ResetContent();
  CResHolder* res = GetResHolder();
  for (const AtvSignalItem& item : items) {
    CString name, text;
    if (res != nullptr) res->LoadStrById(item.textId, &name);
    text.Format(item.format, name.GetString());
    // The type is stored with the row because the offered types vary with country and cable plans,
    // so a row number alone does not identify one.
    combo->SetItemData(combo->AddString(text), static_cast<DWORD_PTR>(item.value));
  }
  combo->SetCurSel(row);
}

// Returns the type without storing it; callers that want to keep it assign it to m_nSourceType. A
// missing or empty box gives the held type, and a box without a selection gives that of row 0.
int CSettingAtvSignalPage::SelectedSourceType() {
  auto* combo = dynamic_cast<CBitmapComboBox*>(GetCtrl(kSignalCombo));
  if (combo == nullptr || combo->GetCount() == 0) return m_nSourceType;
  const int row = combo->GetCurSel();
  return static_cast<int>(combo->GetItemData(row < 0 ? 0 : row));
}

// The size alone carries the on and off state: 0 shows the text from GetOverscanText and clears
// the tick, any other size shows its digits and sets it.
void CSettingAtvSignalPage::ShowOverscan() {
  CString text;
  if (m_nOverscan == 0) GetOverscanText(text);
  else text.Format(L"%d", m_nOverscan);
  if (CWnd* field = GetCtrl(kOverscanField)) field->SetWindowText(text);
  if (auto* check = dynamic_cast<CCheckBox*>(GetCtrl(kOverscanCheck))) check->SetCheck(m_nOverscan != 0 ? 1 : 0);
}

// Leaves the overscan check box itself alone, so that the user can still tick it while the size
// controls are off.
void CSettingAtvSignalPage::EnableOverscanCtrls(bool on) {
  for (UINT id : {kOverscanField, kOverscanUp, kOverscanDown}) EnableCtrl(id, on ? TRUE : FALSE);
}

// Takes the global setting from the check box, a missing box counting as off, and enables the
// overscan controls to match. All four are switched first; the size 0 case then takes three of
// them back.
void CSettingAtvSignalPage::ApplyGlobalCheck() {
  auto* global = dynamic_cast<CCheckBox*>(GetCtrl(kGlobalCheck));
  m_nGlobalOverscan = global != nullptr && global->GetCheck() != 0 ? 1 : 0;
  const BOOL on = m_nGlobalOverscan != 0 ? TRUE : FALSE;
  for (UINT id : {kOverscanCheck, kOverscanField, kOverscanUp, kOverscanDown}) EnableCtrl(id, on);
  // A size of 0 keeps its field and arrows off under the global tick.
  if (on && m_nOverscan == 0) EnableOverscanCtrls(false);
}

// Sends the typed size to the device without storing it in m_nOverscan. Half-typed or out-of-range
// text is passed over silently, as a message at each keystroke would disturb typing; CommitField
// reports it later. Nothing is sent unless analog TV is the current source.
void CSettingAtvSignalPage::PreviewField() {
  CWnd* field = GetCtrl(kOverscanField);
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (field == nullptr || host == nullptr || control == nullptr || !ShowsAnalogTv()) return;
  CString text;
  field->GetWindowText(text);
  int size = 0;
  if (ParseRangedNumber(text, kOverscanMin, kOverscanMax, 0, &size))
    control->SetOverScanSize(host->views.GetCurrentDeviceId(), size);
}

// Stores a valid size, or explains the range and restores the last accepted one. m_nOverscan
// changes only on success, so it is still there to be put back.
void CSettingAtvSignalPage::CommitField() {
  CWnd* field = GetCtrl(kOverscanField);
  if (field == nullptr) return;
  CString text;
  field->GetWindowText(text);
  int size = 0;
  if (ParseRangedNumber(text, kOverscanMin, kOverscanMax, 0, &size)) {
    m_nOverscan = size;
    return;
  }
  CString format, message, caption;
  if (CResHolder* res = GetResHolder()) {
    res->LoadStrById(kRangeText, &format);
    res->LoadStrById(kRangeCaption, &caption);
  }
  // The loaded text serves as the format, so it must take two integers, the minimum first and the
  // maximum second.
  message.Format(format.GetString(), kOverscanMin, kOverscanMax);
  if (const PageHost* host = Host()) host->boxes.ShowMessageBox(message, caption, MB_OK, nullptr, FALSE);
  CString previous;
  previous.Format(L"%d", m_nOverscan);
  field->SetWindowText(previous);
  // Comes after the message box, since showing the box moves the focus away from the field.
  field->SetFocus();
}

// Writes the members, not the controls, so callers must first copy the combo box choice into
// m_nSourceType. The values are stored before the programme list is switched, because the list to
// show depends on the new type.
void CSettingAtvSignalPage::SaveSettings() {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host == nullptr || config == nullptr) return;
  auto write = [&](const CString& device) {
    auto key = config->OpenDeviceKey(device);
    if (key == nullptr) return false;
    config->SetAnalogSourceType(key, static_cast<DWORD>(m_nSourceType));
    config->SetGlobalAnalogOverscan(key, static_cast<DWORD>(m_nGlobalOverscan));
    config->SetAnalogTvOverscan(key, static_cast<DWORD>(m_nOverscan));
    return true;
  };
  // If the page's own device key cannot be opened, the paired device is not written either and the
  // list stays. With a pair at device 2, the second write goes to device 3 under that device's
  // name.
  if (!write(m_strDevice)) return;
  const int device = host->views.GetCurrentDeviceId();
  CMorlControl* control = GetControl();
  // The two halves of a combined card share one signal.
  if (control != nullptr && control->IsPairedWithNextDevice(device)) write(control->GetDeviceDisplayName(device + 1));
  // The view takes the list of the new type (none when it has not been scanned yet).
  if (ShowsAnalogTv() && host->views.GetCurrentVideoWindow() != nullptr)
    host->tuning.SwitchProgramList(m_strDevice, SOURCE_ANALOG_TV, FALSE);
}

// Puts the device back to the overscan that the stored settings call for, undoing a preview that
// was not saved. After a save, the same steps apply the new values.
void CSettingAtvSignalPage::Deactivated() {
  m_nSourceType = SelectedSourceType();
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  CMorlControl* control = GetControl();
  if (ShowsAnalogTv() && config != nullptr && control != nullptr) {
    if (auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName())) {
      DWORD global = 0;
      if (config->GetGlobalAnalogOverscan(key, &global) == ERROR_SUCCESS) {
        const int device = host->views.GetCurrentDeviceId();
        DWORD size = 0;
        // With the global setting at 1 the stored size applies to all channels; otherwise the
        // current programme's own size is used. Without a programme the size stays 0.
        if (global == 1) {
          config->GetAnalogTvOverscan(key, &size);
        } else if (const ZANTITV::PROGRAM::BaseProgramInfo* program = control->GetProgramInfo(device)) {
          size = static_cast<DWORD>(program->GetOverScanSize());
        }
        control->SetOverScanSize(device, static_cast<LONG>(size));
      }
    }
  }
  ShowBkgTitle(FALSE, kTitleText);
  ShowBkgSubtitle(FALSE, kTunerSubtitle);
  CMorlPage::Deactivated();
}

// Asks whether to save if the type, the size or the global tick differs from the registry. With
// type 0 stored and type 1 selected, the question appears; with all three equal the method returns
// silently. Any answer but OK writes nothing.
void CSettingAtvSignalPage::ConfirmSaveSettings() {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host == nullptr || config == nullptr) return;
  {
    // The inner block closes this key before the message box waits for the user and before
    // SaveSettings opens the key again.
    auto key = config->OpenDeviceKey(m_strDevice);
    if (key == nullptr) return;
    DWORD type = 0, overscan = 0, global = 0;
    config->GetAnalogSourceType(key, &type);
    config->GetAnalogTvOverscan(key, &overscan);
    config->GetGlobalAnalogOverscan(key, &global);
    if (static_cast<int>(type) == SelectedSourceType() && static_cast<int>(overscan) == m_nOverscan &&
        static_cast<int>(global) == m_nGlobalOverscan)
      return;
  }
  CString text, caption;
  if (CResHolder* res = GetResHolder()) {
    res->LoadStrById(kChangedText, &text);
    res->LoadStrById(kChangedCaption, &caption);
  }
  if (host->boxes.ShowMessageBox(text, caption, MB_OKCANCEL, nullptr, FALSE) != IDOK) return;
  m_nSourceType = SelectedSourceType();
  SaveSettings();
}

BOOL CSettingAtvSignalPage::OnBtnClicked(UINT id) {
  switch (id) {
    case kOkButton:
    case zanti::ids::kWizardNext:
      // SaveSettings reads the member, so the choice has to be copied from the combo box first.
      m_nSourceType = SelectedSourceType();
      SaveSettings();
      if (m_pLinker != nullptr) {
        // Both buttons save in the same way and differ in where they lead: OK goes back to the
        // page before, the wizard's button goes forward.
        if (id == kOkButton) m_pLinker->ActivatePreviousPage();
        else m_pLinker->ActivateNextWizardPage(nullptr);
      }
      return TRUE;
    case kCancelButton:
      if (m_pLinker != nullptr) m_pLinker->ActivatePreviousPage();
      return TRUE;
    case kGlobalCheck: ApplyGlobalCheck(); return TRUE;
    case kOverscanCheck: {
      auto* check = dynamic_cast<CCheckBox*>(GetCtrl(kOverscanCheck));
      const bool on = check != nullptr && check->GetCheck() != 0;
      // The size doubles as the tick's memory, so ticking starts from the default size and does
      // not bring back an earlier one.
      m_nOverscan = on ? kOverscanDefault : 0;
      if (!on) ShowOverscan();
      EnableOverscanCtrls(on);
      return TRUE;
    }
    case kOverscanUp:
    case kOverscanDown: {
      const int stepped = StepOverscan(m_nOverscan, id == kOverscanUp);
      // Nothing is redrawn or sent when the step leaves the size as it was. The test for 0 keeps
      // an arrow from switching overscan on, which is the check box's task.
      if (stepped == m_nOverscan || m_nOverscan == 0) return TRUE;
      m_nOverscan = stepped;
      // The field must be rewritten before the preview, because PreviewField reads the size from
      // the field's text and not from m_nOverscan.
      ShowOverscan();
      PreviewField();
      return TRUE;
    }
    default: return CMorlPage::OnBtnClicked(id);
  }
}

// Changed text in the overscan field gives a preview, and losing the focus commits it. These two
// notifications end here whichever control sent them; other messages go on to the base class.
BOOL CSettingAtvSignalPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    const UINT code = HIWORD(wParam);
    if (code == kEditLostFocus || code == kEditChanged) {
      if (LOWORD(wParam) == kOverscanField) {
        if (code == kEditLostFocus) CommitField();
        else PreviewField();
      }
      return TRUE;
    }
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}
