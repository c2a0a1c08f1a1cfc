// SettingLatencyPages.cpp: the latency and time-shift quality pages.
#include "ui/pages/settings/SettingLatencyPages.h"

#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "engine/core/CpuTopology.h"
#include "platform/registry/RegKey.h"
#include "platform/win/WinUser.h"
#include "ui/controls/EditControl.h"
#include "ui/controls/Label.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/settings/LatencyRules.h"
#include "ui/pages/settings/SettingDressing.h"

using zanti::settings::DressSettingsPage;

namespace {
constexpr UINT kEditDone = 0x200;  // the field lost the focus or saw Enter
constexpr int kLatencyText = 505, kLatencyName = 504, kRangeText = 1034;

int ProposedQuality() {
  int logical = 1, processors = 1;
  const int status = ProbeCpuTopology(&logical, &processors);
  return zanti::settings::DefaultTimeshiftQuality(status, processors);
}
}  // namespace

// --- CSettingAtvLatencyTimePage ---

CSettingAtvLatencyTimePage::CSettingAtvLatencyTimePage(int pageId, CPageLinker* linker)
    : CSettingsPage(pageId, linker, {}) {}

BOOL CSettingAtvLatencyTimePage::Activated() {
  if (!CSettingsPage::Activated()) return FALSE;
  DressSettingsPage(*this, TRUE, 115);
  if (auto* note = Ctrl<CLabel>(kNote)) {
    note->m_nTextFormat = (note->m_nTextFormat | DT_WORDBREAK) ^ DT_SINGLELINE;
    SetCtrlText(kNote, kLatencyText);
  }
  LONG latency = 0;
  const PageHost* host = Host();
  if (CMorlControl* control = GetControl(); control != nullptr && host != nullptr)
    control->GetLatencyTimer(host->views.GetCurrentDeviceId(), &latency);
  m_nEntryLatency = m_nCurrentLatency = static_cast<int>(latency);
  ShowLatency(m_nCurrentLatency);
  return TRUE;
}

void CSettingAtvLatencyTimePage::Deactivated() {
  CSettingsPage::Deactivated();
  DressSettingsPage(*this, FALSE, 115);
}

void CSettingAtvLatencyTimePage::ShowLatency(int value) {
  if (CWnd* field = GetCtrl(kField)) {
    CString text;
    text.Format(L"%d", value);
    field->SetWindowText(text);
  }
}

void CSettingAtvLatencyTimePage::ApplyLatency(int value) {
  const PageHost* host = Host();
  if (!zanti::settings::LatencyAccepted(value)) {
    if (host != nullptr) {
      CString format, name, text;
      if (CResHolder* res = GetResHolder()) {
        res->LoadStrById(kRangeText, &format);
        res->LoadStrById(kLatencyName, &name);
      }
      text.Format(format.GetString(), name.GetString());
      host->boxes.ShowMessageBox(text, name, MB_OK, nullptr, FALSE);
    }
    ShowLatency(m_nCurrentLatency);
    return;
  }
  if (CMorlControl* control = GetControl(); control != nullptr && host != nullptr)
    control->SetLatencyTimer(host->views.GetCurrentDeviceId(), value);
  m_nCurrentLatency = value;
  ShowLatency(value);
}

BOOL CSettingAtvLatencyTimePage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == kEditDone && LOWORD(wParam) == kField) {
    CString text;
    if (CWnd* field = GetCtrl(kField)) field->GetWindowText(text);
    ApplyLatency(zanti::settings::ParseDecimalLikeC(text));
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  return CSettingsPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CSettingAtvLatencyTimePage::OnBtnClicked(UINT id) {
  switch (id) {
    case kRestore: ApplyLatency(m_nEntryLatency); return TRUE;
    case kOk: GetLinker()->ActivatePreviousPage(); return TRUE;
    case kCancel:
      ApplyLatency(m_nEntryLatency);
      GetLinker()->ActivatePreviousPage();
      return TRUE;
    case kMinus: ApplyLatency(m_nCurrentLatency - 1); return TRUE;
    case kPlus: ApplyLatency(m_nCurrentLatency + 1); return TRUE;
    default: return CSettingsPage::OnBtnClicked(id);
  }
}

BOOL CSettingAtvLatencyTimePage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN) return CSettingsPage::OnKeyDown(key, repeat, flags);
  KeyFocus at;
  if (!GetKeyFocus(&at)) return TRUE;
  static constexpr UINT kRow[] = {kField, kMinus, kPlus, kRestore};
  auto rowIndex = [&]() -> int {
    for (int i = 0; i < 4; ++i)
      if (!at.onVideo && at.id == kRow[i]) return i;
    return -1;
  };
  CWnd* target = nullptr;
  const int row = rowIndex();
  if (key == VK_RIGHT) {
    target = GetCtrl(at.onVideo || row < 0 ? kField : kRow[(row + 1) % 4]);
  } else if (key == VK_LEFT) {
    target = GetCtrl(at.onVideo || row < 0 ? kPlus : kRow[(row + 3) % 4]);
  } else if (row >= 0 && row < 3) {
    return TRUE;  // up and down stay in the field's row
  } else if (key == VK_UP && at.onVideo) {
    target = GetCtrl(kCancel);
  } else if (key == VK_DOWN && at.onVideo) {
    target = GetCtrl(kRestore);
  } else if (key == VK_UP && at.id == kRestore) {
    target = at.videoShown ? at.video : GetCtrl(kCancel);
  } else if (key == VK_DOWN && at.id == kCancel) {
    target = at.videoShown ? at.video : GetCtrl(kRestore);
  } else {
    return CSettingsPage::OnKeyDown(key, repeat, flags);
  }
  if (target != nullptr) target->SetFocus();
  return TRUE;
}

// --- CSettingCfgTimeshiftPage ---

CSettingCfgTimeshiftPage::CSettingCfgTimeshiftPage(int pageId, CPageLinker* linker)
    : CSettingsPage(pageId, linker, {kOk, kCancel, kDefaults}) {}

void CSettingCfgTimeshiftPage::LoadSettings() {
  CMorlConfigure* config = GetConfigure();
  DWORD stored = 0;
  if (config != nullptr && config->GetTimeshiftQuality(&stored) == ERROR_SUCCESS) {
    m_nQuality = stored != 0 ? 1 : 0;
  } else {
    m_nQuality = ProposedQuality();
  }
}

BOOL CSettingCfgTimeshiftPage::Activated() {
  if (!CSettingsPage::Activated()) return FALSE;
  const PageHost* host = Host();
  DressSettingsPage(*this, TRUE, host != nullptr && host->views.IsOnlyCaptureDevice() ? 641 : 115);
  InitQualityButtons();
  return TRUE;
}

void CSettingCfgTimeshiftPage::Deactivated() {
  DressSettingsPage(*this, FALSE, 115);
  CSettingsPage::Deactivated();
}

void CSettingCfgTimeshiftPage::Check(UINT id) {
  if (CWnd* frame = GetFrameWnd()) frame->CheckRadioButton(kNormal, kHigh, static_cast<int>(id));
}

void CSettingCfgTimeshiftPage::InitQualityButtons() {
  Check(m_nQuality == 0 ? kNormal : kHigh);
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  CMorlControl* control = GetControl();
  if (host == nullptr || config == nullptr || control == nullptr) return;
  DWORD ntsc = 0;
  {
    const zanti::config::DeviceKey key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
    if (!key) return;
    config->GetIsNTSC(key, &ntsc);
  }
  LONG sizes = 0, rest[11] = {};
  control->GetMPEG2SupportFormat(host->views.GetCurrentDeviceId(), ntsc != 0 ? 1 : 2, &sizes, &rest[0], &rest[1],
                                 &rest[2], &rest[3], &rest[4], &rest[5], &rest[6], &rest[7], &rest[8], &rest[9],
                                 &rest[10]);
  if (!zanti::settings::OnlyHighQuality(sizes)) return;
  // The only quality offered is also the one OK stores.
  m_nQuality = 1;
  Check(kHigh);
  EnableCtrl(kNormal, FALSE);
}

BOOL CSettingCfgTimeshiftPage::OnBtnClicked(UINT id) {
  switch (id) {
    case kNormal: m_nQuality = 0; return TRUE;
    case kHigh: m_nQuality = 1; return TRUE;
    default: return CSettingsPage::OnBtnClicked(id);
  }
}

void CSettingCfgTimeshiftPage::SetDefaults() {
  CWnd* normal = GetCtrl(kNormal);
  const bool normalOffered = normal == nullptr || normal->IsWindowEnabled();
  m_nQuality = normalOffered ? ProposedQuality() : 1;
  Check(m_nQuality == 0 ? kNormal : kHigh);
}

void CSettingCfgTimeshiftPage::SaveSettings() {
  if (CMorlConfigure* config = GetConfigure()) config->SetTimeshiftQuality(static_cast<DWORD>(m_nQuality));
}

bool CSettingCfgTimeshiftPage::StoredDiffers() {
  CMorlConfigure* config = GetConfigure();
  DWORD stored = 0;
  if (config == nullptr) return false;
  if (config->GetTimeshiftQuality(&stored) != ERROR_SUCCESS) stored = 0;
  return static_cast<int>(stored) != m_nQuality;
}
