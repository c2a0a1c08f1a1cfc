// WizardLnbPage.cpp: the wizard's LNB step and its routing.
#include "ui/pages/satellite/WizardLnbPage.h"

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "platform/registry/RegKey.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/satellite/LnbTables.h"
#include "ui/pages/satellite/WizardKeys.h"
#include "ui/pages/satellite/WizardRules.h"

using namespace zanti::satellite;
namespace ids = zanti::ids;

namespace {
// The steps Next can put after this one: the scan, the positioner, or the question whether to set
// up another port.
constexpr int kScanPage = 68, kPositionerPage = 164, kContinuePage = 165;
}  // namespace

CSettingWizardDvbsLNBPage::CSettingWizardDvbsLNBPage(int pageId, CPageLinker* linker) : CSettingDvbsLNBPage(pageId, linker) {}

// A record of another type leaves m_In as it was, so the step keeps its last port.
void CSettingWizardDvbsLNBPage::SetActivateData(const CPageRecord& data) {
  if (const auto* in = data.Get<DvbsWizardPort>()) m_In = *in;
}

// Opens the device key before anything is drawn, so a lack of configuration, host or key returns
// FALSE with no backdrop shown. The connect type is read first because both the subtitle and the
// choice of LNB record depend on it.
BOOL CSettingWizardDvbsLNBPage::Activated() {
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the wizard step has the settings page's controls only
  if (!CMorlPage::Activated()) return FALSE;
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  auto key = config != nullptr && host != nullptr ? config->OpenDeviceKey(host->views.GetCurrentDeviceName()) : nullptr;
  if (!key) return FALSE;
  DWORD stored = 0;
  m_nStoredConnectType = config->GetConnectType(key, &stored) == ERROR_SUCCESS ? static_cast<int>(stored) : 0;
  m_nSubtitle = WizardLnbSubtitle(m_nStoredConnectType, m_In.position);
  zanti::pages::ShowBackdrop(*this, 2015, 106, m_nSubtitle);
  SetText(kSeparator, L" ~ ");
  // A stored record gives every value but its stored and dual-oscillator flags.
  LnbInfo::Bytes bytes{};
  // The last argument is 1 for a positioner, whose records are kept apart from those of switch
  // ports and single dishes. A failed read starts from a default record.
  if (config->GetLnbInfo(key, m_In.position, bytes.data(), m_nStoredConnectType == kConnectMotor ? 1 : 0) == ERROR_SUCCESS) {
    const LnbInfo read = LnbInfo::FromBytes(bytes.data());
    const LnbInfo keep = m_Record;
    m_Record = read;
    m_Record.stored = keep.stored;
    m_Record.dualLo = keep.dualLo;
  } else {
    m_Record = LnbInfo();
  }
  Show(m_Record);
  return TRUE;
}

void CSettingWizardDvbsLNBPage::Deactivated() {
  zanti::pages::HideBackdrop(*this);
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the wizard step has the settings page's controls only
  CMorlPage::Deactivated();
}

// Back returns the received record and saves nothing. Next collects the controls, writes the
// record, picks the following step by connect type and hands m_Out on.
BOOL CSettingWizardDvbsLNBPage::OnBtnClicked(UINT id) {
  if (id == static_cast<UINT>(ids::kWizardBack)) {
    const CPageRecord sent(m_In);
    if (m_pLinker != nullptr) m_pLinker->ActivatePreviousWizardPageWithData(&sent);
    return TRUE;
  }
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the wizard step has the settings page's controls only
  if (id != static_cast<UINT>(ids::kWizardNext)) return CMorlPage::OnBtnClicked(id);
  m_Record.stored = 1;
  Collect(&m_Record);
  const int type = m_nStoredConnectType;
  const int position = m_In.position;
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  auto key = config != nullptr && host != nullptr ? config->OpenDeviceKey(host->views.GetCurrentDeviceName()) : nullptr;
  if (key && IsUsableConnectType(type)) WriteLnbInfo(*config, key, position, type == kConnectMotor, m_Record);
  // An unusable connect type has no route: nothing is written and the wizard stays on this step.
  if (m_pLinker == nullptr || !IsUsableConnectType(type)) return TRUE;
  if (type == kConnectDirect) {
    m_Out = {position, kConnectDirect};
    InsertUnlessNext(*m_pLinker, kScanPage);
  } else if (type == kConnectMotor) {
    m_Out = {position, kConnectMotor};
    InsertUnlessNext(*m_pLinker, kPositionerPage);
  } else {
    m_Out = {position, type};
    DWORD saved = 0;
    if (key) config->GetTotalSwitchSaved(key, &saved);
    // Compares before the count is raised. For a four-port switch with 3 ports saved, 4 == 3 + 1
    // goes to the scan; with 1 saved, 4 != 2 goes to the continue page. The count then becomes 4
    // or 2.
    const bool lastPort = static_cast<DWORD>(SwitchInputCount(type)) == saved + 1;
    InsertUnlessNext(*m_pLinker, lastPort ? kScanPage : kContinuePage);
    if (key) config->SetTotalSwitchSaved(key, saved + 1);
  }
  // Releases the registry key before the linker activates the next page, which may open the same
  // key itself.
  key.reset();
  const CPageRecord sent(m_Out);
  m_pLinker->ActivateNextWizardPage(&sent);
  return TRUE;
}

BOOL CSettingWizardDvbsLNBPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  // Up from kBand goes to kPolarisation and Down goes back; Left or Right from the picture goes to
  // control 3634.
  if (WizardArrowKey(*this, key, {kBand, kPolarisation, 3634})) return TRUE;
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the wizard step has the settings page's controls only
  return CMorlPage::OnKeyDown(key, repeat, flags);
}
