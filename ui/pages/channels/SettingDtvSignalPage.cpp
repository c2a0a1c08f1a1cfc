// SettingDtvSignalPage.cpp: the digital signal page over the device key and the picture.
#include "ui/pages/channels/SettingDtvSignalPage.h"

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "app/skin/UiCtrlList.h"
#include "engine/control/MorlControl.h"
#include "engine/core/SourceKind.h"
#include "engine/program/BaseProgramInfo.h"
#include "platform/registry/RegKey.h"
#include "ui/controls/CheckBox.h"
#include "ui/pages/channels/AtvProgEdit.h"
#include "ui/pages/channels/PageArrows.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"

using namespace zanti::channels;

namespace {
// Edits the overscan shared by the digital services of a device, with the device key as the stored
// state and the picture as a live preview. LoadSettings fills m_nOverscan and m_nShared, Activated
// shows them, and the handlers change the members and preview sizes on the picture. Only
// SaveSettings writes the key. Deactivated then sets the picture from what the key holds, so the
// same code keeps a saved size and undoes an abandoned one. Control ids are read through m_Ids,
// except in the source row code.
constexpr int kLogoImage = 2015, kTitleText = 106;
constexpr int kRangeText = 1008, kRangeCaption = 174, kChangedText = 1047, kChangedCaption = 528;
constexpr UINT kEditLostFocus = 0x200, kEditChanged = 0x400;

// The value comes by reference because the call that fills it is another argument of the same
// expression. It is read only in the body, after that call is done; a copy could be made too
// early. A failed read leaves the member as it was.
void ReadInto(LONG read, const DWORD& value, int* member) {
  if (read == ERROR_SUCCESS) *member = static_cast<int>(value);
}
}  // namespace

// Passes this page's own ids to the second constructor, which lets the same logic run over another
// set of controls.
CSettingDtvSignalPage::CSettingDtvSignalPage(int pageId, CPageLinker* linker)
    : CSettingDtvSignalPage(pageId, linker,
                            {kOkButton, kCancelButton, kCustomCheck, kSizeField, kSizeUp, kSizeDown, kSharedCheck}) {}

CSettingDtvSignalPage::CSettingDtvSignalPage(int pageId, CPageLinker* linker, const Controls& controls)
    : CMorlPage(pageId, linker), m_Ids(controls) {}

// Picks the size the picture should have once the page is left. Not shared, with a programme size
// of 3, gives 3 whatever is stored. Shared with 7 stored gives 7; shared with 0 stored and a
// default of 4 gives 4.
int CSettingDtvSignalPage::OverscanToRestore(bool shared, int storedSize, int programSize, int defaultSize) {
  if (!shared) return programSize;
  return storedSize == 0 ? defaultSize : storedSize;  // 0 stands for the default, not for none
}

void CSettingDtvSignalPage::LoadSettings() {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host == nullptr || config == nullptr) return;
  // Kept for SaveSettings and Deactivated, which open the key by this name.
  m_strDevice = host->views.GetCurrentDeviceName();
  auto key = config->OpenDeviceKey(m_strDevice);
  if (key == nullptr) return;
  DWORD value = 0;
  ReadInto(config->GetDigitalTvOverscan(key, &value), value, &m_nOverscan);
  ReadInto(config->GetGlobalDigitalOverscan(key, &value), value, &m_nShared);
}

// True also proves that there is a host; Deactivated relies on this when it uses the host pointer.
bool CSettingDtvSignalPage::ShowsDigital() {
  const PageHost* host = Host();
  return host != nullptr && IsDigitalSource(host->views.GetCurrentSourceKind());
}

int CSettingDtvSignalPage::DefaultOverscan() {
  // This start value is the answer when there is no configuration object.
  DWORD value = kOverscanDefault;
  if (CMorlConfigure* config = GetConfigure()) config->GetDefOverscan(&value);
  return static_cast<int>(value);
}

BOOL CSettingDtvSignalPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, kLogoImage, kTitleText, m_nSubtitleText);
  ShowSourceRow();
  if (auto* custom = dynamic_cast<CCheckBox*>(GetCtrl(m_Ids.custom))) custom->SetCheck(m_nOverscan != 0 ? 1 : 0);
  ShowSize();
  // Must be set before ApplySharedCheck, which reads the box back into m_nShared; otherwise the
  // loaded value would be replaced by the box's old state.
  if (auto* shared = dynamic_cast<CCheckBox*>(GetCtrl(m_Ids.shared))) shared->SetCheck(m_nShared != 0 ? 1 : 0);
  ApplySharedCheck();
  return TRUE;
}

void CSettingDtvSignalPage::ShowSourceRow() {
  // No source-type choice here: its row goes and the rows below move up into its place.
  ShowCtrl(kSourceLabel, SW_HIDE);
  ShowCtrl(kSourceCombo, SW_HIDE);
  if (CUiCtrlList* list = GetCtrlList()) {
    const int label = list->FindCtrlIndex(kSourceLabel), shared = list->FindCtrlIndex(kSharedCheck);
    if (label >= 0 && shared >= 0) {
      // The distance between the two rows: a label at y 100 and a shared box at y 130 move the
      // five controls up by 30. A rise of 0 means the place is already taken, and nothing moves.
      const int rise = list->GetAt(shared)->y - list->GetAt(label)->y;
      if (rise > 0)
        for (UINT id : {kSharedCheck, kCustomCheck, kSizeField, kSizeUp, kSizeDown}) PlaceCtrlRelative(id, id, 0, -rise);
    }
  }
}

void CSettingDtvSignalPage::ShowSize() {
  CString text;
  // 0 means no size of its own is set, so the field gets the text from GetOverscanText instead of
  // a number.
  if (m_nOverscan == 0)
    GetOverscanText(text);
  else
    text.Format(L"%d", m_nOverscan);
  if (CWnd* field = GetCtrl(m_Ids.field)) field->SetWindowText(text);
}

// Takes the box as the truth and copies it to m_nShared, always as 0 or 1; a missing box counts as
// unchecked. The size controls can be used only while the overscan is shared.
void CSettingDtvSignalPage::ApplySharedCheck() {
  auto* shared = dynamic_cast<CCheckBox*>(GetCtrl(m_Ids.shared));
  m_nShared = shared != nullptr && shared->GetCheck() != 0 ? 1 : 0;
  const BOOL on = m_nShared != 0 ? TRUE : FALSE;
  for (UINT id : {m_Ids.custom, m_Ids.up, m_Ids.down, m_Ids.field}) EnableCtrl(id, on);
  if (CWnd* field = GetCtrl(m_Ids.field)) field->Invalidate(TRUE);
}

void CSettingDtvSignalPage::OnCustomClicked() {
  auto* custom = dynamic_cast<CCheckBox*>(GetCtrl(m_Ids.custom));
  const bool on = custom != nullptr && custom->GetCheck() != 0;
  // Unchecking stores 0, which OverscanToRestore later turns into the default size.
  m_nOverscan = on ? kOverscanDefault : 0;
  if (!on) ShowSize();
  for (UINT id : {m_Ids.up, m_Ids.down, m_Ids.field}) EnableCtrl(id, on ? TRUE : FALSE);
}

// Works from the field's text, not from m_nOverscan, and changes no member. Text that is out of
// range or half typed is ignored without a message, and nothing is sent unless a digital source is
// showing.
void CSettingDtvSignalPage::PreviewOverscan() {
  CWnd* field = GetCtrl(m_Ids.field);
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (field == nullptr || host == nullptr || control == nullptr || !ShowsDigital()) return;
  CString text;
  field->GetWindowText(text);
  int size = 0;
  if (ParseRangedNumber(text, kOverscanMin, kOverscanMax, 0, &size))
    control->SetOverScanSize(host->views.GetCurrentDeviceId(), size);
}

void CSettingDtvSignalPage::ValidateSize() {
  CWnd* field = GetCtrl(m_Ids.field);
  if (field == nullptr) return;
  CString text;
  field->GetWindowText(text);
  int size = 0;
  if (ParseRangedNumber(text, kOverscanMin, kOverscanMax, 0, &size)) {
    // Only a size that passed the range check gets here, so the member can be used to restore the
    // field after a bad entry.
    m_nOverscan = size;
    PreviewOverscan();
    return;
  }
  CString format, message, caption;
  if (CResHolder* res = GetResHolder()) {
    res->LoadStrById(kRangeText, &format);
    res->LoadStrById(kRangeCaption, &caption);
  }
  message.Format(format.GetString(), kOverscanMin, kOverscanMax);
  if (const PageHost* host = Host()) host->boxes.ShowMessageBox(message, caption, MB_OK, nullptr, FALSE);
  // m_nOverscan still holds the last accepted size; it replaces the refused text before the focus
  // returns to the field.
  ShowSize();
  field->SetFocus();
}

void CSettingDtvSignalPage::SaveSettings() {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return;
  if (auto key = config->OpenDeviceKey(m_strDevice)) SaveSettings(key.get());
}

// Needs an open key and an existing configuration object; the overload without arguments checks
// both before calling.
void CSettingDtvSignalPage::SaveSettings(CRegKey* key) {
  CMorlConfigure* config = GetConfigure();
  config->SetGlobalDigitalOverscan(key, static_cast<DWORD>(m_nShared));
  config->SetDigitalTvOverscan(key, static_cast<DWORD>(m_nOverscan));
}

void CSettingDtvSignalPage::Deactivated() {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  CMorlControl* control = GetControl();
  if (ShowsDigital() && config != nullptr && control != nullptr) {
    if (auto key = config->OpenDeviceKey(m_strDevice)) {
      DWORD shared = 0, stored = 0;
      // If the shared flag cannot be read, the picture is left as it is.
      if (config->GetGlobalDigitalOverscan(key, &shared) == ERROR_SUCCESS) {
        const int device = host->views.GetCurrentDeviceId();
        config->GetDigitalTvOverscan(key, &stored);
        const ZANTITV::PROGRAM::BaseProgramInfo* program = control->GetProgramInfo(device);
        // Without a current programme its own size counts as 0.
        const int own = program != nullptr ? program->GetOverScanSize() : 0;
        control->SetOverScanSize(device, OverscanToRestore(shared == 1, static_cast<int>(stored), own, DefaultOverscan()));
      }
    }
  }
  zanti::pages::HideBackdrop(*this);
  CMorlPage::Deactivated();
}

// Compares the key with the members, so a change that was made and then undone does not count as a
// difference.
bool CSettingDtvSignalPage::StoredDiffers(CRegKey* key) {
  CMorlConfigure* config = GetConfigure();
  DWORD overscan = 0, shared = 0;
  config->GetDigitalTvOverscan(key, &overscan);
  config->GetGlobalDigitalOverscan(key, &shared);
  return static_cast<int>(overscan) != m_nOverscan || static_cast<int>(shared) != m_nShared;
}

void CSettingDtvSignalPage::ConfirmSaveSettings() {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host == nullptr || config == nullptr) return;
  {
    // The inner block releases the key before the message box opens, so it is not held while the
    // user decides.
    auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
    if (key == nullptr) return;
    if (!StoredDiffers(key.get())) return;
  }
  CString text, caption;
  if (CResHolder* res = GetResHolder()) {
    res->LoadStrById(kChangedText, &text);
    res->LoadStrById(kChangedCaption, &caption);
  }
  // Cancel leaves the key untouched; any other answer saves.
  if (host->boxes.ShowMessageBox(text, caption, MB_OKCANCEL, nullptr, FALSE) == IDCANCEL) return;
  SaveSettings();
}

BOOL CSettingDtvSignalPage::OnBtnClicked(UINT id) {
  if (id == m_Ids.ok || id == static_cast<UINT>(zanti::ids::kWizardNext)) {
    // Saved before moving on, because Deactivated reads the key again to set the picture; saving
    // later would bring the old size back.
    SaveSettings();
    if (m_pLinker != nullptr) {
      if (id == m_Ids.ok) m_pLinker->ActivatePreviousPage();
      else m_pLinker->ActivateNextWizardPage(nullptr);
    }
    return TRUE;
  }
  if (id == m_Ids.cancel) {
    // Nothing is saved, so Deactivated returns the picture to the stored state.
    if (m_pLinker != nullptr) m_pLinker->ActivatePreviousPage();
    return TRUE;
  }
  if (id == m_Ids.shared) {
    ApplySharedCheck();
    return TRUE;
  }
  if (id == m_Ids.custom) {
    OnCustomClicked();
    return TRUE;
  }
  if (id == m_Ids.up || id == m_Ids.down) {
    // At or below the minimum there is nothing to step down to, so the button is used up without
    // effect.
    if (id == m_Ids.down && m_nOverscan <= kOverscanMin) return TRUE;
    const int stepped = StepOverscan(m_nOverscan, id == m_Ids.up);
    if (stepped == m_nOverscan) return TRUE;
    m_nOverscan = stepped;
    // The field must be updated first, since PreviewOverscan takes the size from its text; the
    // other way round the picture would lag one step behind.
    ShowSize();
    PreviewOverscan();
    return TRUE;
  }
  return CMorlPage::OnBtnClicked(id);
}

BOOL CSettingDtvSignalPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    const UINT code = HIWORD(wParam);
    // Both notifications stop here whichever control sent them, but only the size field is acted
    // on: a change previews, and losing the focus validates and may show the range message.
    if (code == kEditLostFocus || code == kEditChanged) {
      if (LOWORD(wParam) == m_Ids.field) {
        if (code == kEditLostFocus) ValidateSize();
        else PreviewOverscan();
      }
      if (result != nullptr) *result = 0;
      return TRUE;
    }
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

ArrowMove CSettingDtvSignalPage::ArrowMoveFor(UINT key, const ArrowFocus& at, const ArrowPage& page) {
  return DtvSignalArrowMove(key, at, page);
}

BOOL CSettingDtvSignalPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT) {
    CWnd* video = nullptr;
    const ArrowFocus at = ArrowFocusOf(*this, &video);
    // If no move can be followed, the arrow key falls through to the base class like any other
    // key.
    if (FollowArrowMove(*this, ArrowMoveFor(key, at, ArrowPageOf(*this, m_Ids.field)), video)) return TRUE;
  }
  return CMorlPage::OnKeyDown(key, repeat, flags);
}
