// RadioFormatPage.cpp: the radio recording format choice.
#include "ui/pages/record/RadioFormatPage.h"

#include "app/config/MorlConfigure.h"
#include "platform/win/WinUser.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/record/FamilyLook.h"
#include "ui/pages/record/FormatDetails.h"
#include "ui/pages/record/FormatRules.h"
#include "ui/pages/record/SettingsKeys.h"

namespace rules = zanti::record;

namespace {

constexpr int kWmPage = 107, kFmKind = 4;
// Tried in this order, and the first kind with a stored format wins: a device with values for 7
// and 10 is edited as kind 7.
constexpr int kDigitalKinds[] = {5, 6, 7, 8, 10};

}  // namespace

CSettingRadioCfgRecordPage::CSettingRadioCfgRecordPage(int pageId, CPageLinker* linker, BOOL digital)
    : CSettingsPage(pageId, linker, Buttons{kOk, kCancel, 0}), m_bDigital(digital) {}

// With -1 the next Activated selects the stored format; any other value is the position
// Deactivated kept, and that takes precedence.
void CSettingRadioCfgRecordPage::LoadSettings() { m_Remembered = -1; }

BOOL CSettingRadioCfgRecordPage::Activated() {
  if (!CSettingsPage::Activated()) return FALSE;
  rules::DressSettingsPage(*this, TRUE, m_bDigital ? 152 : 118);
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (config == nullptr || host == nullptr) return FALSE;
  // The device's name is kept so that saving and comparing later reopen the same device's key by
  // name.
  const zanti::config::DeviceKey key = OpenCurrentDeviceKey(&m_DeviceName);
  if (key.get() == nullptr) return FALSE;
  auto* formats = Ctrl<CBitmapComboBox>(kFormatCombo);
  CResHolder* res = GetResHolder();
  if (formats != nullptr) {
    // The page can be activated more than once, and without this the two entries would pile up.
    // Their order is fixed, as position 1 means WMA throughout the class.
    formats->ResetContent();
    formats->AddString(zanti::pages::SkinText(res, m_bDigital ? 570 : 232));
    formats->AddString(zanti::pages::SkinText(res, 498));
  }
  CString stored;
  bool found = false;
  if (m_bDigital) {
    for (int kind : kDigitalKinds)
      if (!found && config->GetSourceRecord(key, kind, stored, TRUE) == ERROR_SUCCESS) {
        m_SourceKind = kind;
        found = true;
      }
  } else {
    found = config->GetSourceRecord(key, kFmKind, stored, FALSE) == ERROR_SUCCESS;
    m_SourceKind = kFmKind;
  }
  // A device without a stored radio format is refused, so the page never opens with a format it
  // made up.
  if (!found) return FALSE;
  // Returning from the details page with WMA chosen but "WAV" stored selects 1, as the remembered
  // position wins. With nothing remembered, any stored name other than "WMA" selects 0.
  if (formats != nullptr) formats->SetCurSel(m_Remembered != -1 ? m_Remembered : stored == L"WMA" ? 1 : 0);
  EnableCtrl(kDetails, Position() == 1);
  return TRUE;
}

void CSettingRadioCfgRecordPage::Deactivated() {
  // Read before the base class deactivates the page, while the combo can still be asked.
  m_Remembered = Position();
  CSettingsPage::Deactivated();
  rules::DressSettingsPage(*this, FALSE, 118);
}

// Gives -1 both without a combo and without a selection, which is also the value for nothing
// remembered.
int CSettingRadioCfgRecordPage::Position() const {
  auto* formats = Ctrl<CBitmapComboBox>(kFormatCombo);
  return formats != nullptr ? formats->GetCurSel() : -1;
}

// Every position but 1 gives the page's first format, including -1.
CString CSettingRadioCfgRecordPage::SelectedName() const {
  if (Position() == 1) return L"WMA";
  return m_bDigital ? L"AUDIOONLY" : L"WAV";
}

// Nothing to copy: SelectedName reads the combo whenever a name is needed.
void CSettingRadioCfgRecordPage::ReadControls() {}

void CSettingRadioCfgRecordPage::SaveSettings() { StoreRecordFormat(); }

void CSettingRadioCfgRecordPage::StoreRecordFormat() {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return;
  if (const zanti::config::DeviceKey key = config->OpenDeviceKey(m_DeviceName); key.get() != nullptr)
    config->SetSourceRecord(key, m_SourceKind, SelectedName(), Radio());
}

// Without a configuration or device key it reports no difference, as there is nowhere to store a
// change.
bool CSettingRadioCfgRecordPage::StoredDiffers() {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return false;
  const zanti::config::DeviceKey key = config->OpenDeviceKey(m_DeviceName);
  if (key.get() == nullptr) return false;
  CString stored;
  config->GetSourceRecord(key, m_SourceKind, stored, Radio());
  return stored != SelectedName();
}

void CSettingRadioCfgRecordPage::OpenFormatDetails() {
  CPageLinker* linker = GetLinker();
  // Activating the other page deactivates this one, which is when the chosen position is
  // remembered for the way back.
  if (linker == nullptr || Position() != 1 || !linker->ActivatePage(kWmPage, 0)) return;
  if (auto* details = dynamic_cast<CFormatDetailsPage*>(linker->GetActivePage()))
    details->OpenFormat({rules::kBitWm, L"WMA", m_SourceKind, TRUE});
  if (CWnd* frame = GetFrameWnd()) frame->Invalidate();
}

BOOL CSettingRadioCfgRecordPage::OnBtnClicked(UINT id) {
  if (id == kDetails) {
    OpenFormatDetails();
    return TRUE;
  }
  return CSettingsPage::OnBtnClicked(id);
}

BOOL CSettingRadioCfgRecordPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && LOWORD(wParam) == kFormatCombo && HIWORD(wParam) == CBN_SELCHANGE) {
    EnableCtrl(kDetails, Position() == 1);
    if (result != nullptr) *result = 0;
    return FALSE;
  }
  return CSettingsPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CSettingRadioCfgRecordPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (!rules::IsArrowKey(key)) return CSettingsPage::OnKeyDown(key, repeat, flags);
  KeyFocus at;
  if (!GetKeyFocus(&at)) return TRUE;
  // The shared rule is asked first, but left and right replace its answer below; only up and down
  // use it.
  CWnd* target = rules::SharedKeyTarget(*this, at, key, kOk, kCancel);
  CWnd* details = GetCtrl(kDetails);
  const bool detailsOn = details != nullptr && details->IsWindowEnabled();
  if (key == VK_LEFT || key == VK_RIGHT) {
    // From the combo or Details, either key goes to OK; from anywhere else, the video included, it
    // goes to the combo.
    target = !at.onVideo && (at.id == kFormatCombo || at.id == kDetails) ? GetCtrl(kOk) : GetCtrl(kFormatCombo);
  } else if (target == nullptr) {
    if (at.id == kFormatCombo) {
      // With Details disabled the key is swallowed and the focus stays on the combo. Otherwise up
      // and down both swap between the two controls.
      if (!detailsOn) return TRUE;
      target = details;
    } else if (at.id == kDetails) {
      target = GetCtrl(kFormatCombo);
    } else if (key == VK_DOWN) {
      CWnd* frame = GetFrameWnd();
      target = frame != nullptr ? frame->GetNextDlgTabItem(at.focus, FALSE) : nullptr;
    } else {
      return CSettingsPage::OnKeyDown(key, repeat, flags);
    }
  }
  // Without a target the focus stays where it is, but the key still counts as handled.
  if (target != nullptr) target->SetFocus();
  return TRUE;
}
