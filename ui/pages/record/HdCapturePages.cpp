// HdCapturePages.cpp: the HD capture settings pages.
#include "ui/pages/record/HdCapturePages.h"

#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "engine/core/CpuTopology.h"
#include "platform/win/WinUser.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckBox.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/record/FamilyLook.h"
#include "ui/pages/record/FormatDetails.h"
#include "ui/pages/record/FormatRules.h"
#include "ui/pages/record/RecordableFormat.h"

namespace rules = zanti::record;

namespace {

// Runs three HD capture settings pages: a menu that opens the others, the choice of a recording
// format, and the choice of a time-shift quality. The format page builds its list from what the
// current device can record, and the combo box itself holds the choice until it is saved under the
// HD input. The quality page holds its choice in m_Quality, loaded from the configuration or,
// failing that, taken from a processor probe. In both, StoredDiffers compares the current choice
// with the configuration, and SaveSettings writes it.
constexpr int kSubtitle = 573;

}  // namespace

namespace zanti::record {

int HdQualityFromProbe(int status, int processors) {
  // A failed probe overrides the processor count: status 0 with 8 processors still gives 0.
  if (status == 0) return 0;
  return processors > 3 ? 2 : 1;
}

}  // namespace zanti::record

// --- the menu ---

BOOL CSettingHDPage::Activated() {
  if (!CMenuBase::Activated()) return FALSE;
  ShowCtrl(kColour, SW_HIDE);
  rules::DressSettingsPage(*this, TRUE, kSubtitle);
  return TRUE;
}

void CSettingHDPage::Deactivated() {
  CMenuBase::Deactivated();
  rules::DressSettingsPage(*this, FALSE, kSubtitle);
}

BOOL CSettingHDPage::OnBtnClicked(UINT id) {
  // Page 0 marks a button that is not one of this menu's entries; such clicks go to the base
  // class.
  const int page = id == kFormat ? 125 : id == kTimeshift ? 126 : id == kColour ? 127 : id == kAudio ? 176 : 0;
  if (page == 0) return CMenuBase::OnBtnClicked(id);
  // Without a linker nothing opens, yet the click still counts as handled.
  if (CPageLinker* linker = GetLinker()) linker->ActivatePage(page, 0);
  return TRUE;
}

// --- the recording format ---

CSettingHDCfgRecordPage::CSettingHDCfgRecordPage(int pageId, CPageLinker* linker)
    : CSettingsPage(pageId, linker, Buttons{kOk, kCancel, 0}) {}

// Dropping the kept index makes the next Activated select by the stored name again.
void CSettingHDCfgRecordPage::LoadSettings() { m_Kept = -1; }

BOOL CSettingHDCfgRecordPage::Activated() {
  if (!CSettingsPage::Activated()) return FALSE;
  rules::DressSettingsPage(*this, TRUE, kSubtitle);
  CMorlConfigure* config = GetConfigure();
  CMorlControl* control = GetControl();
  const PageHost* host = Host();
  if (config == nullptr || control == nullptr || host == nullptr) return FALSE;
  // m_DeviceName is kept because SaveFormat and StoredDiffers open the key again by that name.
  const zanti::config::DeviceKey key = OpenCurrentDeviceKey(&m_DeviceName);
  if (key.get() == nullptr) return FALSE;
  DWORD ntsc = 0;
  config->GetIsNTSC(key, &ntsc);
  const int device = host->views.GetCurrentDeviceId();
  const auto supported = [&](LPCWSTR name) { return rules::IsRecordableFormat(*config, *control, device, ntsc != 0, name, true); };
  // The combo box is filled in the order of m_Entries, and SelectedName uses the combo index to
  // look up the name here. Both must stay in step, or the wrong format is stored. These four are
  // listed for every device; the later ones need the device's support.
  m_Entries = {{184, nullptr, L"MPEG2"}, {251, nullptr, L"AVI"}, {498, nullptr, L"WMA"}, {497, nullptr, L"WMV"}};
  if (supported(L"H.264_HD")) m_Entries.push_back({446, nullptr, L"H.264_HD"});
  if (supported(L"iPod")) m_Entries.push_back({447, nullptr, L"iPod"});
  // These presets have no skin text; the literal is both the shown text and the stored name.
  for (const wchar_t* preset : {L"iPhone", L"iPad", L"AppleTV"})
    if (supported(preset)) m_Entries.push_back({0, preset, preset});
  // A missing value selects the first entry, whatever the skin calls it.
  CString stored;
  config->GetSourceRecord(key, kHdInput, stored, FALSE);
  if (auto* formats = Ctrl<CBitmapComboBox>(kFormatCombo)) {
    formats->ResetContent();
    CResHolder* res = GetResHolder();
    for (const rules::FormatItem& item : m_Entries)
      formats->AddString(item.literal != nullptr ? CString(item.literal) : zanti::pages::SkinText(res, item.textId));
    const int byName = FindFormatName(stored);
    // The index kept by Deactivated goes before the stored name, so an unsaved choice survives a
    // visit to the details page. With m_Kept 3 and "AVI" stored, entry 3 is selected; with m_Kept
    // -1 it is entry 1.
    formats->SetCurSel(m_Kept != -1 ? m_Kept : byName >= 0 ? byName : 0);
  }
  // Sets the first state of the details button; later PreWindowProc does so on each selection
  // change.
  UpdateDetails();
  return TRUE;
}

void CSettingHDCfgRecordPage::Deactivated() {
  // Remembers the position, not the name, so it fits only while the list is built with the same
  // entries.
  if (auto* formats = Ctrl<CBitmapComboBox>(kFormatCombo)) m_Kept = formats->GetCurSel();
  CSettingsPage::Deactivated();
  rules::DressSettingsPage(*this, FALSE, kSubtitle);
}

int CSettingHDCfgRecordPage::FindFormatName(const CString& name) const {
  for (size_t i = 0; i < m_Entries.size(); ++i)
    if (m_Entries[i].name == name) return static_cast<int>(i);
  return -1;
}

CString CSettingHDCfgRecordPage::SelectedName() const {
  auto* formats = Ctrl<CBitmapComboBox>(kFormatCombo);
  const int at = formats != nullptr ? formats->GetCurSel() : -1;
  // With no combo box, no selection or an index past the list, the answer is MPEG2, so SaveFormat
  // has a name to write in each case.
  return at >= 0 && at < static_cast<int>(m_Entries.size()) ? m_Entries[static_cast<size_t>(at)].name : CString(L"MPEG2");
}

void CSettingHDCfgRecordPage::UpdateDetails() {
  const CString name = SelectedName();
  // These are the names OpenFormatDetails has a page for; a format added there must be added here
  // too.
  EnableCtrl(kDetails, name == L"MPEG2" || name == L"AVI" || name == L"WMA" || name == L"WMV" || name == L"H.264_HD");
}

// Nothing to copy: SelectedName reads the combo box whenever the choice is needed.
void CSettingHDCfgRecordPage::ReadControls() {}

void CSettingHDCfgRecordPage::SaveSettings() { SaveFormat(); }

void CSettingHDCfgRecordPage::SaveFormat() {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return;
  if (const zanti::config::DeviceKey key = config->OpenDeviceKey(m_DeviceName); key.get() != nullptr)
    config->SetSourceRecord(key, kHdInput, SelectedName(), FALSE);
}

bool CSettingHDCfgRecordPage::StoredDiffers() {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return false;
  const zanti::config::DeviceKey key = config->OpenDeviceKey(m_DeviceName);
  if (key.get() == nullptr) return false;
  CString stored;
  config->GetSourceRecord(key, kHdInput, stored, FALSE);
  // If no value was read, stored is empty and differs from any selection, so even an untouched
  // default counts as a change.
  return stored != SelectedName();
}

void CSettingHDCfgRecordPage::OpenFormatDetails() {
  const CString name = SelectedName();
  CPageLinker* linker = GetLinker();
  if (linker == nullptr) return;
  int page = 0, code = 0;
  // The details page gets the selected name, except that WMA and WMV share page 107 and get a
  // suffix: "WMV" becomes "WMV_HD".
  CString format = name;
  if (name == L"MPEG2") page = 128, code = rules::kBitMpeg2;
  else if (name == L"AVI") page = 157, code = rules::kBitAvi;
  else if (name == L"H.264_HD") page = 129, code = rules::kBitH264;
  else if (name == L"WMA" || name == L"WMV") page = 107, code = rules::kBitWm, format = name + L"_HD";
  // The details page must be active before the next step, which asks the linker for the active
  // page to hand it the format.
  if (page == 0 || !linker->ActivatePage(page, 0)) return;
  if (auto* details = dynamic_cast<CFormatDetailsPage*>(linker->GetActivePage()))
    details->OpenFormat({code, format, kHdInput, FALSE});
  if (CWnd* frame = GetFrameWnd()) frame->Invalidate();
}

BOOL CSettingHDCfgRecordPage::OnBtnClicked(UINT id) {
  if (id == kDetails) {
    OpenFormatDetails();
    return TRUE;
  }
  return CSettingsPage::OnBtnClicked(id);
}

BOOL CSettingHDCfgRecordPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The message is not used up here; the base class still gets it.
  if (message == WM_COMMAND && LOWORD(wParam) == kFormatCombo && HIWORD(wParam) == CBN_SELCHANGE) UpdateDetails();
  return CSettingsPage::PreWindowProc(message, wParam, lParam, result);
}

// --- the time-shift quality ---

CSettingHdCfgTimeshiftPage::CSettingHdCfgTimeshiftPage(int pageId, CPageLinker* linker)
    : CSettingsPage(pageId, linker, Buttons{kOk, kCancel, 0}) {}

int CSettingHdCfgTimeshiftPage::ProbeQuality() const {
  int perPackage = 1, count = 1;
  // Only the status and the total count decide the quality; perPackage is there because the call
  // fills it.
  const int status = ProbeCpuTopology(&perPackage, &count);
  return rules::HdQualityFromProbe(status, count);
}

void CSettingHdCfgTimeshiftPage::LoadSettings() {
  CMorlConfigure* config = GetConfigure();
  DWORD quality = 0;
  // A stored value counts only if it was read and lies in 0 to 2. A stored 7, for example, is
  // ignored and the probe decides.
  m_Quality = config != nullptr && config->GetHdmiTimeshiftQuality(&quality) == ERROR_SUCCESS && quality <= 2
                  ? static_cast<int>(quality)
                  : ProbeQuality();
}

BOOL CSettingHdCfgTimeshiftPage::Activated() {
  if (!CSettingsPage::Activated()) return FALSE;
  rules::DressSettingsPage(*this, TRUE, kSubtitle);
  ShowQuality();
  return TRUE;
}

void CSettingHdCfgTimeshiftPage::Deactivated() {
  CSettingsPage::Deactivated();
  rules::DressSettingsPage(*this, FALSE, kSubtitle);
}

void CSettingHdCfgTimeshiftPage::ShowQuality() {
  // The position in this array is the quality value, so the order must stay low, middle, high.
  const UINT radios[] = {kLow, kMiddle, kHigh};
  for (int q = 0; q < 3; ++q)
    if (auto* radio = Ctrl<CCheckBox>(radios[q])) radio->SetCheck(q == m_Quality ? 1 : 0);
  CMorlConfigure* config = GetConfigure();
  CMorlControl* control = GetControl();
  const PageHost* host = Host();
  if (config == nullptr || control == nullptr || host == nullptr) return;
  const zanti::config::DeviceKey key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
  if (key.get() == nullptr) return;
  DWORD ntsc = 0;
  config->GetIsNTSC(key, &ntsc);
  LONG formats = 0, out[11] = {};
  if (!control->GetTimeShiftSupportFormatEx(host->views.GetCurrentDeviceId(), 12, static_cast<LONG>(ntsc), &formats, &out[0],
                                            &out[1], &out[2], &out[3], &out[4], &out[5], &out[6], &out[7], &out[8], &out[9],
                                            &out[10]))
    formats = 0;
  // Low needs both bits 0x2 and 0x4, while the other two need one bit each. A mask of 0x46 enables
  // low and middle; a mask of 0x42 enables only middle.
  EnableCtrl(kLow, (formats & 0x6) == 0x6);
  EnableCtrl(kMiddle, (formats & 0x40) != 0);
  EnableCtrl(kHigh, (formats & 0x200) != 0);
}

void CSettingHdCfgTimeshiftPage::SaveSettings() {
  if (CMorlConfigure* config = GetConfigure()) config->SetHdmiTimeshiftQuality(static_cast<DWORD>(m_Quality));
}

bool CSettingHdCfgTimeshiftPage::StoredDiffers() {
  CMorlConfigure* config = GetConfigure();
  DWORD stored = 0;
  // A value that can't be read counts as different, so a quality that came from the probe can
  // still be saved.
  return config != nullptr && (config->GetHdmiTimeshiftQuality(&stored) != ERROR_SUCCESS || static_cast<int>(stored) != m_Quality);
}

BOOL CSettingHdCfgTimeshiftPage::OnBtnClicked(UINT id) {
  switch (id) {
    case kLow: m_Quality = 0; return TRUE;
    case kMiddle: m_Quality = 1; return TRUE;
    case kHigh: m_Quality = 2; return TRUE;
    case kAuto:
      m_Quality = ProbeQuality();
      // The click was on another button, so the radio buttons have to be set to the probed quality
      // here.
      ShowQuality();
      return TRUE;
    default: return CSettingsPage::OnBtnClicked(id);
  }
}
