// SettingDtvCamModulePage.cpp: the CAM module page over the device key and the control layer.
#include "ui/pages/settings/SettingDtvCamModulePage.h"

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "platform/registry/RegKey.h"
#include "platform/win/WinUser.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/settings/SettingDressing.h"

using namespace zanti::settings;

namespace {
constexpr int kComboModelA = 162, kComboModelB = 607;
// The notification code in the high word of WM_COMMAND's wParam, the same value as CBN_SELCHANGE.
constexpr UINT kSelectionChanged = 1;
constexpr int kSubtitle = 309;
}  // namespace

CSettingDtvCamModulePage::CSettingDtvCamModulePage(int pageId, CPageLinker* linker) : CMorlPage(pageId, linker) {}

// Replaces the combo's rows and keeps each standard as item data, where Chosen reads it back. A
// standard that is not among the entries selects the first row.
void CSettingDtvCamModulePage::Fill(UINT id, const std::vector<CamEntry>& entries, DWORD selected) {
  auto* combo = dynamic_cast<CBitmapComboBox*>(GetCtrl(id));
  if (combo == nullptr) return;
  combo->ResetContent();
  int select = 0;
  for (const CamEntry& entry : entries) {
    const int index = combo->AddString(entry.text);
    combo->SetItemData(index, entry.standard);
    if (entry.standard == selected) select = index;
  }
  combo->SetCurSel(select);
}

// A missing combo or one without a selection counts as kCamNone, so OnSave has a value in every
// case.
DWORD CSettingDtvCamModulePage::Chosen(UINT id) const {
  auto* combo = dynamic_cast<CBitmapComboBox*>(GetCtrl(id));
  if (combo == nullptr || combo->GetCurSel() < 0) return kCamNone;
  return static_cast<DWORD>(combo->GetItemData(combo->GetCurSel()));
}

BOOL CSettingDtvCamModulePage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  DressSettingsPage(*this, TRUE, kSubtitle);
  if (CWnd* label = GetCtrl(5150)) label->SetWindowText(L"Cam Module 1:");
  if (CWnd* label = GetCtrl(5151)) label->SetWindowText(L"Cam Module 2:");
  if (CWnd* note = GetCtrl(5152)) {
    // Created on the first activation only and kept as a member, because the control goes on using
    // the font. 240 is in tenths of a point, so 24 points.
    if (m_NoteFont.GetSafeHandle() == nullptr) m_NoteFont.CreatePointFont(240, L"MS Shell Dlg");
    note->SetFont(&m_NoteFont);
  }
  // The state for no modules: both combos disabled and both slots unused. It stands unless
  // LoadRecords finds something, so nothing is left over from an earlier activation.
  m_nModules = 0;
  m_Records[0] = CamRecord{0, 0, kCamNone};
  m_Records[1] = CamRecord{0, 1, kCamNone};
  Fill(kModule1, CamModule1Entries(0, false), kCamNone);
  Fill(kModule2, CamModule2Entries(0, false), kCamNone);
  EnableCtrl(kModule1, FALSE);
  EnableCtrl(kModule2, FALSE);
  if (IsWizardStep()) {
    ShowCtrl(kOk, SW_HIDE);
    ShowCtrl(kBack, SW_HIDE);
    ShowCtrl(zanti::ids::kWizardNext, SW_SHOW);
    ShowCtrl(zanti::ids::kWizardBack, SW_SHOW);
  }
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  const int device = host != nullptr ? host->views.GetCurrentDeviceId() : -1;
  m_bDualCam = control != nullptr && control->IsSupportDualCAM(&device) != 0;
  if (!m_bDualCam) {
    // Without dual CAM support the combos stay disabled as well, and the records are not loaded.
    EnableCtrl(kOk, FALSE);
  } else {
    LoadRecords();
    // A single module enables the first combo only. With a count of 0 neither branch runs and both
    // combos stay disabled.
    if (m_nModules == 1) {
      Fill(kModule1, CamModule1Entries(1, true), m_Records[0].standard);
      EnableCtrl(kModule1, TRUE);
    } else if (m_nModules == 2) {
      EnableCtrl(kModule1, TRUE);
      // With two modules the first one's standard decides whether the second can be chosen. If
      // not, both combos are filled with kCamNone selected and the second is disabled.
      const bool usable = CamModule2Usable(2, m_Records[0].standard);
      Fill(kModule1, CamModule1Entries(2, true), usable ? kCamDvbs : kCamNone);
      Fill(kModule2, CamModule2Entries(2, true), usable ? m_Records[1].standard : kCamNone);
      EnableCtrl(kModule2, usable ? TRUE : FALSE);
    }
  }
  if (host != nullptr) {
    // The call toggles, so it is made only while multi-view is on; otherwise it would switch it
    // on. This comes before the device is stopped, and after LoadRecords has used the current
    // device's name and id.
    if (host->views.IsMultiView() && !host->views.IsZonviewMode()) host->tuning.ToggleMultiView(nullptr, nullptr);
    host->tuning.StopDevice();
  }
  ShowVideoFrame(FALSE);
  return TRUE;
}

// Combines two sources: the device key gives the stored standards, the control layer tells which
// modules are there now. If the key does not open, the defaults set by Activated remain.
void CSettingDtvCamModulePage::LoadRecords() {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  CMorlControl* control = GetControl();
  if (host == nullptr || config == nullptr || control == nullptr) return;
  if (const zanti::config::DeviceKey key = config->OpenDeviceKey(host->views.GetCurrentDeviceName())) {
    for (int n = 0; n < 2; ++n) {
      DWORD raw[3] = {};
      // A record that cannot be read is an unused slot of its number.
      m_Records[n] = config->GetCAM(key, n, raw) == ERROR_SUCCESS ? CamRecord{raw[0], raw[1], raw[2]}
                                                                  : CamRecord{0, static_cast<DWORD>(n), kCamNone};
    }
  }
  const int device = host->views.GetCurrentDeviceId();
  // Starting at 0 makes a call that writes nothing count as no module present.
  LONG present[2] = {0, 0};
  control->GetCamSlotsExistence(&device, &present[0], &present[1]);
  // Presence overrides only the stored in-use flag. A record read as 1, 0, s with an empty slot
  // becomes 0, 0, s, so its standard is kept.
  m_Records[0].inUse = present[0] != 0 ? 1 : 0;
  m_Records[1].inUse = present[1] != 0 ? 1 : 0;
  m_nModules = CamModuleCount(present[0], present[1]);
  if (m_nModules == 2) ApplyModule1Choice(m_Records, 2, m_Records[0].standard);
}

// Only with two modules does the first choice limit the second. The records change at once, but
// nothing is stored before OnSave.
void CSettingDtvCamModulePage::OnModule1Changed() {
  if (m_nModules != 2) return;
  const DWORD chosen = Chosen(kModule1);
  ApplyModule1Choice(m_Records, 2, chosen);
  const bool usable = CamModule2Usable(2, chosen);
  if (!usable) {
    if (auto* combo = dynamic_cast<CBitmapComboBox*>(GetCtrl(kModule2))) combo->SetCurSel(0);
  }
  EnableCtrl(kModule2, usable ? TRUE : FALSE);
}

BOOL CSettingDtvCamModulePage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Takes this notice from every control, so a change in the second combo ends here too and is
  // read only on saving. Button clicks carry code 0 and go on to the base class.
  if (message == WM_COMMAND && HIWORD(wParam) == kSelectionChanged) {
    if (LOWORD(wParam) == kModule1) OnModule1Changed();
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

void CSettingDtvCamModulePage::OnSave() {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host == nullptr || config == nullptr) return;
  // Has to come first: the key, the control layer and the dual mode below all take their values
  // from m_Records.
  CamRecordsToSave(m_Records, m_nModules, Chosen(kModule1), Chosen(kModule2));
  if (const zanti::config::DeviceKey key = config->OpenDeviceKey(host->views.GetCurrentDeviceName())) {
    for (const CamRecord& record : m_Records) {
      // The same order in which LoadRecords reads them: in use, slot, standard. Both records are
      // written, also an unused one.
      const DWORD raw[3] = {record.inUse, record.slot, record.standard};
      config->SetCAM(key, static_cast<int>(record.slot), raw);
    }
  }
  // Only these two models get the standards and the dual mode at once; for others the stored
  // records are all that changes. StopCica below runs for every model.
  if (host->views.IsCurrentDeviceModel(kComboModelA) || host->views.IsCurrentDeviceModel(kComboModelB)) {
    if (CMorlControl* control = GetControl()) {
      control->SetCamStandard(host->views.GetCurrentDeviceId(), static_cast<LONG>(m_Records[0].standard),
                              static_cast<LONG>(m_Records[1].standard), 1, 0);
    }
    host->access.SetDualCamMode(CamDualMode(m_Records[0].standard) ? TRUE : FALSE);
  }
  host->access.StopCica();
}

BOOL CSettingDtvCamModulePage::OnBtnClicked(UINT id) {
  switch (id) {
    case kBack: GetLinker()->ActivatePreviousPage(); return TRUE;
    case kOk:
      // Saving comes before leaving, because Deactivated resets the records. The wizard's next
      // button keeps the same order, while Back leaves without saving.
      OnSave();
      GetLinker()->ActivatePreviousPage();
      return TRUE;
    case zanti::ids::kWizardNext: OnSave(); return CMorlPage::OnBtnClicked(id);
    default: return CMorlPage::OnBtnClicked(id);
  }
}

void CSettingDtvCamModulePage::Deactivated() {
  DressSettingsPage(*this, FALSE, kSubtitle);
  // Clears the choice made on the page, so anything worth keeping must have passed through OnSave
  // by now.
  m_Records[0] = CamRecord{0, 0, kCamNone};
  m_Records[1] = CamRecord{0, 1, kCamNone};
  CMorlPage::Deactivated();
}
