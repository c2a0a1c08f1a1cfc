// DigitalFormatPage.cpp: the digital TV recording format choice.
#include "ui/pages/record/DigitalFormatPage.h"

#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "app/skin/UiCtrlList.h"
#include "engine/control/MorlControl.h"
#include "engine/core/CardInfo.h"
#include "engine/core/DebugTrace.h"
#include "platform/win/WinUser.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/Label.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/record/FamilyLook.h"
#include "ui/pages/record/FormatDetails.h"
#include "ui/pages/record/FormatRules.h"
#include "ui/pages/record/RecordableFormat.h"

namespace rules = zanti::record;

namespace {

// Fills a combo with the formats the current device can record and stores the chosen name for the
// device's digital source kind. Activated builds m_Entries and the combo rows in the same order,
// and SelectedName turns the selected row back into a name that saving, comparing and the details
// button all use. The selection lives in the combo while the page is shown and in m_Remembered
// while another page is open. LoadSettings clears that memory, so the next activation starts from
// the stored format.
constexpr int kWmPage = 107, kH264Page = 119;

}  // namespace

CSettingDtvCfgRecordPage::CSettingDtvCfgRecordPage(int pageId, CPageLinker* linker)
    : CSettingsPage(pageId, linker, Buttons{kOk, kCancel, kDefaults}) {}

void CSettingDtvCfgRecordPage::LoadSettings() { m_Remembered = -1; }

// The card data is looked at only if GetCardInfo succeeded; a device that cannot be read counts as
// not ATSC.
bool CSettingDtvCfgRecordPage::IsAtscDevice(int index) const {
  CMorlControl* control = GetControl();
  CardInfo info;
  return control != nullptr && control->GetCardInfo(index, &info, TRUE) && info.HasATSC();
}

BOOL CSettingDtvCfgRecordPage::Activated() {
  if (!CSettingsPage::Activated()) return FALSE;
  rules::DressSettingsPage(*this, TRUE, 309);
  CMorlConfigure* config = GetConfigure();
  CMorlControl* control = GetControl();
  const PageHost* host = Host();
  if (config == nullptr || control == nullptr || host == nullptr) return FALSE;
  // This also fills m_DeviceName, which saving and comparing use later to open the same device's
  // key.
  const zanti::config::DeviceKey key = OpenCurrentDeviceKey(&m_DeviceName);
  if (key.get() == nullptr) return FALSE;
  const int device = host->views.GetCurrentDeviceId();
  DWORD ntsc = 0, kind = 0;
  config->GetIsNTSC(key, &ntsc);
  const auto supported = [&](LPCWSTR name) { return rules::IsRecordableFormat(*config, *control, device, ntsc != 0, name, false); };
  rules::ProfileSupport support;
  support.h264 = supported(L"H.264_DTV");
  support.ipod = supported(L"iPod");
  support.iphone = supported(L"iPhone");
  support.ipad = supported(L"iPad");
  support.appletv = supported(L"AppleTV");
  m_Entries = rules::DigitalFormats(false, IsAtscDevice(device), support);
  // Source kind 5 is assumed when none can be read, the same value the member starts with.
  m_SourceKind = config->GetDigitalSourceType(key, &kind) == ERROR_SUCCESS ? static_cast<int>(kind) : 5;
  CString stored;
  if (config->GetSourceRecord(key, m_SourceKind, stored, FALSE) != ERROR_SUCCESS) {
    DebugTrace(L"[Debug][%s]%s\n", L"CSettingDtvCfgRecordPage::Activated", L"Can't find record format");
    stored = L"MPEG2";
  }
  auto* formats = Ctrl<CBitmapComboBox>(kFormatCombo);
  if (formats != nullptr) {
    // The rows are emptied first and then added in the order of m_Entries, because SelectedName
    // uses the row number as an index into it. Sorting or skipping rows would store the wrong
    // format.
    formats->ResetContent();
    CResHolder* res = GetResHolder();
    for (const rules::FormatItem& item : m_Entries)
      formats->AddString(item.literal != nullptr ? CString(item.literal) : zanti::pages::SkinText(res, item.textId));
    // A stored name the list lacks selects audio only, as any other name does.
    int chosen = 1;
    for (size_t i = 0; i < m_Entries.size(); ++i)
      if (m_Entries[i].name == stored) chosen = static_cast<int>(i);
    // A remembered row wins over the stored name, so an unsaved choice survives a visit to the
    // details page.
    formats->SetCurSel(m_Remembered != -1 ? m_Remembered : chosen);
  }
  if (auto* note = Ctrl<CLabel>(kNote)) {
    note->m_nTextFormat = (note->m_nTextFormat | DT_WORDBREAK) ^ DT_SINGLELINE;
    CString label;
    GetResHolder()->LoadLabelStrById(510, &label);
    note->SetWindowText(label + L"\n" + zanti::pages::SkinText(GetResHolder(), 509));
  }
  // Selecting a row from code sends no CBN_SELCHANGE, so the note and the details button have to
  // be updated by hand.
  UpdateControls();
  PutButtonsInDefaultsPlace();
  return TRUE;
}

// Closes the gap left by the hidden defaults button: OK moves into its place and Cancel into the
// place OK had. With defaults at x 100, OK at 200 and Cancel at 300, OK ends at 100 and Cancel at
// 200. A layout without a defaults or an OK entry moves nothing.
void CSettingDtvCfgRecordPage::PutButtonsInDefaultsPlace() {
  CUiCtrlList* list = GetCtrlList();
  if (list == nullptr || list->FindCtrlIndex(kDefaults) < 0) return;
  if (CWnd* defaults = GetCtrl(kDefaults)) defaults->ShowWindow(SW_HIDE);
  UiCtrlDesc* spare = list->GetAt(list->FindCtrlIndex(kDefaults));
  const int okIndex = list->FindCtrlIndex(kOk), cancelIndex = list->FindCtrlIndex(kCancel);
  if (okIndex < 0) return;
  UiCtrlDesc* ok = list->GetAt(okIndex);
  // OK's place is copied before the first move, which overwrites the coordinates in its
  // descriptor.
  const CPoint okPlace(ok->x, ok->y);
  const auto move = [this](UINT id, UiCtrlDesc* desc, CPoint to) {
    // The descriptor holds unscaled coordinates; it is changed first, and the window then gets the
    // scaled result.
    desc->x = to.x;
    desc->y = to.y;
    int x = 0, y = 0, w = 0, h = 0;
    ScaleCoords(desc->x, desc->y, desc->width, desc->height, x, y, w, h);
    if (CWnd* wnd = GetCtrl(id)) wnd->MoveWindow(x, y, w, h, TRUE);
  };
  move(kOk, ok, CPoint(spare->x, spare->y));
  if (cancelIndex >= 0) move(kCancel, list->GetAt(cancelIndex), okPlace);
}

void CSettingDtvCfgRecordPage::Deactivated() {
  // The row is read before the base class takes the page down. Without a combo the earlier memory
  // stays.
  if (auto* formats = Ctrl<CBitmapComboBox>(kFormatCombo)) m_Remembered = formats->GetCurSel();
  CSettingsPage::Deactivated();
  rules::DressSettingsPage(*this, FALSE, 309);
}

CString CSettingDtvCfgRecordPage::SelectedName() const {
  auto* formats = Ctrl<CBitmapComboBox>(kFormatCombo);
  const int at = formats != nullptr ? formats->GetCurSel() : -1;
  if (at < 0) return L"MPEG2";
  // The empty name is a signal: StoreRecordFormat then writes nothing and StoredDiffers reports no
  // change.
  return at < static_cast<int>(m_Entries.size()) ? m_Entries[static_cast<size_t>(at)].name : CString();
}

// The note belongs to the first row only. The names that enable the details button are the same
// three OpenFormatDetails accepts, so a new format with details has to be added in both.
void CSettingDtvCfgRecordPage::UpdateControls() {
  auto* formats = Ctrl<CBitmapComboBox>(kFormatCombo);
  const int at = formats != nullptr ? formats->GetCurSel() : -1;
  if (CWnd* note = GetCtrl(kNote)) note->ShowWindow(at == 0 ? SW_SHOW : SW_HIDE);
  const CString name = SelectedName();
  EnableCtrl(kDetails, name == L"WMV" || name == L"WMA" || name == L"H.264_DTV");
}

void CSettingDtvCfgRecordPage::SelectDefaultFormat() {
  if (auto* formats = Ctrl<CBitmapComboBox>(kFormatCombo)) formats->SetCurSel(0);
  UpdateControls();
}

// There is nothing to copy: SelectedName asks the combo directly whenever the choice is needed.
void CSettingDtvCfgRecordPage::ReadControls() {}

void CSettingDtvCfgRecordPage::SaveSettings() { StoreRecordFormat(); }

// Writes the choice to the current device first, then repeats it on other devices if the current
// one is ATSC. With A and B as ATSC devices and C as DVB-T, saving on A writes A and B, and saving
// on C writes C alone.
void CSettingDtvCfgRecordPage::StoreRecordFormat() {
  CMorlConfigure* config = GetConfigure();
  const CString name = SelectedName();
  if (config == nullptr || name.IsEmpty()) return;
  {
    const zanti::config::DeviceKey key = config->OpenDeviceKey(m_DeviceName);
    if (key.get() == nullptr) return;
    config->SetSourceRecord(key, m_SourceKind, name, FALSE);
  }
  CMorlControl* control = GetControl();
  const PageHost* host = Host();
  if (control == nullptr || host == nullptr || !IsAtscDevice(host->views.GetCurrentDeviceId())) return;
  for (int i = 0; i < control->GetDeviceCount(); ++i) {
    const CString other = control->GetDeviceDisplayName(i);
    // The current device was written above, and devices of another standard keep their own format.
    if (other == m_DeviceName || !IsAtscDevice(i)) continue;
    // A device without a key is passed over, and the loop goes on with the next.
    if (const zanti::config::DeviceKey key = config->OpenDeviceKey(other); key.get() != nullptr)
      config->SetSourceRecord(key, m_SourceKind, name, FALSE);
  }
}

bool CSettingDtvCfgRecordPage::StoredDiffers() {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return false;
  const zanti::config::DeviceKey key = config->OpenDeviceKey(m_DeviceName);
  if (key.get() == nullptr) return false;
  // Only 6, 7, 8 and 10 are compared under their own number; any other kind, such as 0, is looked
  // up as 5.
  const int kind = m_SourceKind == 6 || m_SourceKind == 7 || m_SourceKind == 8 || m_SourceKind == 10 ? m_SourceKind : 5;
  CString stored;
  config->GetSourceRecord(key, kind, stored, FALSE);
  const CString name = SelectedName();
  return !name.IsEmpty() && stored != name;
}

void CSettingDtvCfgRecordPage::OpenFormatDetails() {
  // The name is taken while this page is still active, because the page change below also runs
  // Deactivated.
  const CString name = SelectedName();
  CPageLinker* linker = GetLinker();
  if (linker == nullptr) return;
  const bool wm = name == L"WMV" || name == L"WMA";
  if (!wm && name != L"H.264_DTV") return;
  // The target page has to be active before GetActivePage can return it, and the cast then makes
  // sure it really is a details page before the format is passed on.
  if (!linker->ActivatePage(wm ? kWmPage : kH264Page, 0)) return;
  if (auto* details = dynamic_cast<CFormatDetailsPage*>(linker->GetActivePage()))
    details->OpenFormat({wm ? rules::kBitWm : rules::kBitH264, name, m_SourceKind, FALSE});
  if (CWnd* frame = GetFrameWnd()) frame->Invalidate();
}

BOOL CSettingDtvCfgRecordPage::OnBtnClicked(UINT id) {
  switch (id) {
    case kDefaults: SelectDefaultFormat(); return TRUE;
    case kDetails: OpenFormatDetails(); return TRUE;
    default: return CSettingsPage::OnBtnClicked(id);
  }
}

BOOL CSettingDtvCfgRecordPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The combo already reports the new row when CBN_SELCHANGE arrives, so UpdateControls can read
  // it straight away.
  if (message == WM_COMMAND && LOWORD(wParam) == kFormatCombo && HIWORD(wParam) == CBN_SELCHANGE) {
    UpdateControls();
    if (result != nullptr) *result = 0;
    return FALSE;
  }
  return CSettingsPage::PreWindowProc(message, wParam, lParam, result);
}
