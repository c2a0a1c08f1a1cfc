// FormatChoicePage.cpp: the recording format choice of the analog TV source.
#include "ui/pages/record/FormatChoicePage.h"

#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "platform/win/WinUser.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/record/FamilyLook.h"
#include "ui/pages/record/FormatDetails.h"
#include "ui/pages/record/SettingsKeys.h"

namespace rules = zanti::record;

// Offers the formats of the current device's card and stores the chosen name per device. Activated
// builds m_Entries from the card's mask and fills the combo box in the same order, so a combo
// index is also an index into m_Entries. GetSelectedFormat relies on that, and saving, comparing
// and opening details all go through it. m_FormatName carries the choice between loading, showing
// and returning from a details page. With an empty list the selected bit is 0, and saving and
// details then do nothing.
CSettingAtvCfgRecordPageI::CSettingAtvCfgRecordPageI(int pageId, CPageLinker* linker)
    : CSettingsPage(pageId, linker, Buttons{kOk, kCancel, 0}) {}

void CSettingAtvCfgRecordPageI::LoadSettings() {
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (config == nullptr || host == nullptr) return;
  const zanti::config::DeviceKey key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
  CString name;
  // Only a successful read replaces m_FormatName; otherwise the page keeps the name it already
  // has.
  if (key.get() != nullptr && config->GetSourceRecord(key, kSourceKind, name, FALSE) == ERROR_SUCCESS) m_FormatName = name;
}

BOOL CSettingAtvCfgRecordPageI::Activated() {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host == nullptr || config == nullptr) return FALSE;
  if (m_FormatName.IsEmpty()) {
    // Without a name of its own the page needs the device's; no device key, no page.
    const zanti::config::DeviceKey key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
    if (key.get() == nullptr) return FALSE;
    config->GetSourceRecord(key, kSourceKind, m_FormatName, FALSE);
  }
  // The page's own checks come before the base activation, so a refused opening returns with
  // nothing dressed or filled.
  if (!CSettingsPage::Activated()) return FALSE;
  rules::DressSettingsPage(*this, TRUE, rules::AnalogSettingsSubtitle(*this));
  LONG mask = 0;
  CMorlControl* control = GetControl();
  // A missing control or a failed query counts as mask 0, which gives an empty list rather than
  // formats the card may not record.
  if (control == nullptr || !control->GetCardSupportFormat(host->views.GetCurrentDeviceId(), &mask)) mask = 0;
  m_Entries = rules::AnalogChoiceEntries(mask);
  if (auto* formats = Ctrl<CBitmapComboBox>(kFormatCombo)) {
    // Activation can run again on the same combo box. Without the reset the old rows would stay in
    // front and the indexes would no longer match m_Entries.
    formats->ResetContent();
    CResHolder* res = GetResHolder();
    for (const rules::FormatEntry& entry : m_Entries) {
      // The row shows a literal or a skin text, while the name that is stored is item.name; a
      // changed label therefore does not affect stored settings.
      const int at = formats->AddString(entry.item.literal != nullptr ? CString(entry.item.literal)
                                                                      : zanti::pages::SkinText(res, entry.item.textId));
      // The bit alone does not identify a row: "WMA" and "WMV" both carry 256. Code that needs the
      // exact entry has to use its name.
      formats->SetItemData(at, static_cast<DWORD_PTR>(entry.bit));
    }
    // A name the card does not offer selects the first row: with "MPEG4" stored and "MPEG1"
    // leading the list, "MPEG1" is selected. An empty list gets -1.
    formats->SetCurSel(rules::ChoiceIndexOf(m_Entries, m_FormatName));
  }
  UpdateDetailsButton();
  return TRUE;
}

void CSettingAtvCfgRecordPageI::Deactivated() {
  CSettingsPage::Deactivated();
  rules::DressSettingsPage(*this, FALSE, 115);
}

int CSettingAtvCfgRecordPageI::GetSelectedFormat(CString& name) const {
  auto* formats = Ctrl<CBitmapComboBox>(kFormatCombo);
  const int at = formats != nullptr ? formats->GetCurSel() : -1;
  // Returns 0 and leaves name untouched when there is no combo box, no selection or no matching
  // entry; callers test the 0 before they use the name.
  if (at < 0 || at >= static_cast<int>(m_Entries.size())) return 0;
  name = m_Entries[static_cast<size_t>(at)].item.name;
  return m_Entries[static_cast<size_t>(at)].bit;
}

void CSettingAtvCfgRecordPageI::ReadControls() {
  CString name;
  // Without a selection the earlier name is kept, not cleared.
  if (GetSelectedFormat(name) != 0) m_FormatName = name;
}

void CSettingAtvCfgRecordPageI::SaveSettings() { StoreRecordFormat(); }

// Writes the current device first and stops if it has no key, so related devices are not changed
// on their own. The inner block ends that key's lifetime before other keys are opened.
void CSettingAtvCfgRecordPageI::StoreRecordFormat() {
  CString name;
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (GetSelectedFormat(name) == 0 || config == nullptr || host == nullptr) return;
  const CString current = host->views.GetCurrentDeviceName();
  {
    const zanti::config::DeviceKey key = config->OpenDeviceKey(current);
    if (key.get() == nullptr) return;
    config->SetSourceRecord(key, kSourceKind, name, FALSE);
  }
  // The other devices of the same card record the same; a name without a shared part has none.
  CMorlControl* control = GetControl();
  const int count = control != nullptr ? control->GetDeviceCount() : 0;
  for (int i = 0; i < count; ++i) {
    const CString other = control->GetDeviceDisplayName(i);
    // The current device is not related to itself and so is not written twice. From "Dual #1#0"
    // the shared part is "Dual #1": "Dual #1#1" gets the name, "Solo #2#0" does not.
    if (!rules::IsRelatedDevice(current, other)) continue;
    if (const zanti::config::DeviceKey key = config->OpenDeviceKey(other); key.get() != nullptr)
      config->SetSourceRecord(key, kSourceKind, name, FALSE);
  }
}

// Answers false in the cases where StoreRecordFormat would write nothing: no selection, no
// configuration or host, no device key. Only the current device is compared, not the related ones.
bool CSettingAtvCfgRecordPageI::StoredDiffers() {
  CString name;
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (GetSelectedFormat(name) == 0 || config == nullptr || host == nullptr) return false;
  const zanti::config::DeviceKey key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
  if (key.get() == nullptr) return false;
  CString stored;
  config->GetSourceRecord(key, kSourceKind, stored, FALSE);
  return stored != name;
}

void CSettingAtvCfgRecordPageI::UpdateDetailsButton() {
  CString name;
  // Both tests count: "VCD" has a format bit and even a details page number, but HasFormatDetails
  // refuses it and the button stays off.
  EnableCtrl(kDetails, GetSelectedFormat(name) != 0 && rules::HasFormatDetails(name));
}

void CSettingAtvCfgRecordPageI::OpenFormatDetails() {
  CString name;
  const int bit = GetSelectedFormat(name);
  const int page = rules::DetailsPageOf(bit, name);
  CPageLinker* linker = GetLinker();
  if (page == 0 || linker == nullptr) return;
  // Kept before leaving: on the way back Activated selects by m_FormatName, so a choice not yet
  // saved is still there.
  m_FormatName = name;
  if (!linker->ActivatePage(page, 0)) return;
  // The format is handed over only after activation succeeded, and to the page that is active by
  // then. The cast finds the interface that details pages share, so this page needs none of their
  // classes.
  if (auto* details = dynamic_cast<CFormatDetailsPage*>(linker->GetActivePage()))
    details->OpenFormat({bit, name, kSourceKind, FALSE});
  if (CWnd* frame = GetFrameWnd()) frame->Invalidate();
}

BOOL CSettingAtvCfgRecordPageI::OnBtnClicked(UINT id) {
  switch (id) {
    case kFormatCombo: return TRUE;
    case kDetails: OpenFormatDetails(); return TRUE;
    default: return CSettingsPage::OnBtnClicked(id);
  }
}

BOOL CSettingAtvCfgRecordPageI::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && LOWORD(wParam) == kFormatCombo && HIWORD(wParam) == CBN_SELCHANGE) {
    UpdateDetailsButton();
    if (result != nullptr) *result = 0;
    // The selection change ends here with result 0 and does not reach the base class.
    return FALSE;
  }
  return CSettingsPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CSettingAtvCfgRecordPageI::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (!rules::IsArrowKey(key)) return CSettingsPage::OnKeyDown(key, repeat, flags);
  KeyFocus at;
  // Without a known focus the arrow key is used up and nothing moves.
  if (!GetKeyFocus(&at)) return TRUE;
  CWnd* target = rules::SharedKeyTarget(*this, at, key, kOk, kCancel);
  if (key == VK_LEFT || key == VK_RIGHT) {
    // Left and Right replace the shared target: from OK or Cancel they go to the combo box, from
    // anywhere else, the video included, to OK.
    target = !at.onVideo && (at.id == kOk || at.id == kCancel) ? GetCtrl(kFormatCombo) : GetCtrl(kOk);
  } else if (target == nullptr) {
    // Up from the combo box and Down from Details are handled here only when the shared rule names
    // no target; other keys then go to the base class.
    if (key == VK_UP && at.id == kFormatCombo) target = GetCtrl(kDetails);
    else if (key == VK_DOWN && at.id == kDetails) target = GetCtrl(kFormatCombo);
    else return CSettingsPage::OnKeyDown(key, repeat, flags);
  }
  if (target != nullptr) target->SetFocus();
  return TRUE;
}
