// WizardSwitchTypePage.cpp: the wizard's switch-type step.
#include "ui/pages/satellite/WizardSwitchTypePage.h"

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "platform/registry/RegKey.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/satellite/WizardKeys.h"

using namespace zanti::satellite;
namespace ids = zanti::ids;

namespace {
// Loads the current device's stored switch type into a checkbox and a five-row list, and stores
// the user's choice when Next is pressed. Activated opens the key of the host's current device,
// fills the list and sets both controls; OnBtnClicked reads them back, writes the value under that
// device's key and passes it to the next wizard page. The stored number is the list row plus 1, so
// the order of the rows is part of the stored format: reordering them would change the meaning of
// values already saved.
constexpr int kNoneText = 192, kTwentyTwoText = 380, kToneText = 381, kDiseqcText = 379;
}  // namespace

CSettingWizardDvbsSwitchTypePage::CSettingWizardDvbsSwitchTypePage(int pageId, CPageLinker* linker)
    : CMorlPage(pageId, linker) {}

// Null when the control is missing or of another class, so callers test the result before use.
CBitmapComboBox* CSettingWizardDvbsSwitchTypePage::List() const { return dynamic_cast<CBitmapComboBox*>(GetCtrl(kList)); }

bool CSettingWizardDvbsSwitchTypePage::IsUsedChecked() const {
  CWnd* box = GetCtrl(kUsed);
  return box != nullptr && box->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED;
}

BOOL CSettingWizardDvbsSwitchTypePage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, 2015, 106, 120);
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  auto key = config != nullptr && host != nullptr ? config->OpenDeviceKey(host->views.GetCurrentDeviceName()) : nullptr;
  if (!key) return FALSE;
  CBitmapComboBox* list = List();
  if (list != nullptr) {
    CResHolder* res = GetResHolder();
    auto text = [res](int id) {
      CString t;
      if (res != nullptr) res->LoadStrById(id, &t);
      return t;
    };
    // Activated can run again for the same page, so the old rows go first; leftovers would break
    // the match between row and stored value.
    list->ResetContent();
    list->AddString(text(kNoneText));
    list->AddString(text(kTwentyTwoText));
    list->AddString(text(kToneText));
    list->AddString(text(kTwentyTwoText) + L" + " + text(kToneText));
    list->AddString(text(kDiseqcText));
  }
  // A failed read counts as no switch: the type becomes 0, the box is unticked and row 0 is
  // selected in a disabled list.
  BYTE stored = 0;
  const bool has = config->GetSwitchType(key, &stored) == ERROR_SUCCESS;
  m_nSwitchType = has ? stored : 0;
  const bool used = has && m_nSwitchType > 0;
  if (CWnd* box = GetCtrl(kUsed)) box->SendMessage(BM_SETCHECK, used ? BST_CHECKED : BST_UNCHECKED, 0);
  // A stored 3 selects row 2; a value past the last row, such as 9, makes no selection here.
  if (list != nullptr) {
    if (!used) list->SetCurSel(0);
    else if (m_nSwitchType - 1 < list->GetCount()) list->SetCurSel(m_nSwitchType - 1);
  }
  EnableCtrl(kList, used ? TRUE : FALSE);
  return TRUE;
}

void CSettingWizardDvbsSwitchTypePage::Deactivated() {
  zanti::pages::HideBackdrop(*this);
  CMorlPage::Deactivated();
}

BOOL CSettingWizardDvbsSwitchTypePage::OnBtnClicked(UINT id) {
  if (id == kUsed) {  // the box has toggled itself
    EnableCtrl(kList, IsUsedChecked() ? TRUE : FALSE);
    return TRUE;
  }
  if (id != static_cast<UINT>(ids::kWizardNext)) return CMorlPage::OnBtnClicked(id);
  CBitmapComboBox* list = List();
  // Row 4 gives 5. An unticked box or a missing list gives 1, and a list without a selection
  // returns -1, which becomes 0 and is raised to 1 below.
  m_nSwitchType = IsUsedChecked() && list != nullptr ? list->GetCurSel() + 1 : 1;
  if (m_nSwitchType < 1) m_nSwitchType = 1;
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  // Without a configuration, host or device key nothing is stored, yet the wizard still moves on
  // with the choice in m_Out.
  if (config != nullptr && host != nullptr) {
    if (auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName()))
      config->SetSwitchType(key, static_cast<BYTE>(m_nSwitchType));
  }
  m_Out = {0, m_nSwitchType - 1};
  const CPageRecord sent(m_Out);
  if (m_pLinker != nullptr) m_pLinker->ActivateNextWizardPage(&sent);
  return TRUE;
}

BOOL CSettingWizardDvbsSwitchTypePage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (WizardArrowKey(*this, key, {kUsed, kList, kUsed})) return TRUE;
  return CMorlPage::OnKeyDown(key, repeat, flags);
}
