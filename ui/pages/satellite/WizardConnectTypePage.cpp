// WizardConnectTypePage.cpp: the wizard's connection-type step.
#include "ui/pages/satellite/WizardConnectTypePage.h"

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/core/DebugTrace.h"
#include "platform/registry/RegKey.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/satellite/DvbsAntenna.h"

using namespace zanti::satellite;

namespace {
constexpr int kLogo = 2015, kTitle = 120, kSubtitle = 120;
constexpr BYTE kNoSwitchChosen = 0x30;  // the character "0": the scans count it as no switch
constexpr int kChooseText = 664, kToneText = 381, kTwentyTwoText = 380, kDiseqcText = 379;
// Has the value of CBN_SELCHANGE, the notification a combo box sends when its selection changes.
constexpr UINT kSelectionChanged = 1;
constexpr UINT kUnusedCheck = 3565;

// One row of the switch list. A version marks a DiSEqC row and needs ports beside it; otherwise a
// second text other than 0 gives the "a + b" form, and the rest show the first text alone.
struct SwitchItem {
  int connectType;
  int firstText, secondText;  // 0: none
  const wchar_t* version;     // DiSEqC items only
  const wchar_t* ports;
};
// The row number is the combo item, so order matters: the prompt must stay at row 0, because
// UpdateButtons takes a selection below 1 as no kind chosen. Connect types do not follow the row
// numbers (row 1 is 4, row 2 is 3), so they must be looked up here and not calculated.
constexpr SwitchItem kSwitchItems[] = {
    {kConnectUnchosen, kChooseText, 0, nullptr, nullptr},
    {4, kToneText, 0, nullptr, nullptr},
    {3, kTwentyTwoText, 0, nullptr, nullptr},
    {5, kTwentyTwoText, kToneText, nullptr, nullptr},
    {6, kDiseqcText, 0, L"1.0/2.0", L"2ports"},
    {7, kDiseqcText, 0, L"1.0/2.0", L"4ports"},
    {8, kDiseqcText, 0, L"1.0/2.0", L"8ports"},
    {9, kDiseqcText, 0, L"1.0/2.0", L"16ports"},
    {10, kDiseqcText, 0, L"1.1/2.1", L"16ports"},
};
}  // namespace

CSettingWizardDvbsConnectTypePage::CSettingWizardDvbsConnectTypePage(int pageId, CPageLinker* linker)
    : CMorlPage(pageId, linker) {}

CBitmapComboBox* CSettingWizardDvbsConnectTypePage::List() const {
  return dynamic_cast<CBitmapComboBox*>(GetCtrl(kSwitchList));
}

// Translates the selected row through the table: row 5 gives 7. No list, no selection (-1) or a
// row past the table gives kConnectUnchosen.
int CSettingWizardDvbsConnectTypePage::ListConnectType() const {
  CBitmapComboBox* list = List();
  const int item = list != nullptr ? list->GetCurSel() : -1;
  return item >= 0 && item < static_cast<int>(std::size(kSwitchItems)) ? kSwitchItems[item].connectType : kConnectUnchosen;
}

// A control that is absent counts as unchecked.
bool CSettingWizardDvbsConnectTypePage::IsChecked(UINT id) const {
  CWnd* wnd = GetCtrl(id);
  return wnd != nullptr && wnd->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Checks one radio and clears the other two by hand. An id that is none of the three clears them
// all, which is what Check(0) relies on.
void CSettingWizardDvbsConnectTypePage::Check(UINT id) {
  for (UINT radio : {kDirect, kMotor, kSwitch})
    if (CWnd* wnd = GetCtrl(radio)) wnd->SendMessage(BM_SETCHECK, radio == id ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CSettingWizardDvbsConnectTypePage::UpdateButtons() {
  const bool any = IsChecked(kDirect) || IsChecked(kMotor) || IsChecked(kSwitch);
  CBitmapComboBox* list = List();
  // A missing list counts as no kind. The list matters only while the switch is checked, so direct
  // and positioner allow Next whatever row it shows.
  const bool switchWithoutKind = IsChecked(kSwitch) && (list == nullptr || list->GetCurSel() < 1);
  m_bNextAllowed = any && !switchWithoutKind;
  EnableCtrl(zanti::ids::kWizardNext, m_bNextAllowed ? TRUE : FALSE);
  EnableCtrl(kSwitchList, IsChecked(kSwitch) ? TRUE : FALSE);
}

BOOL CSettingWizardDvbsConnectTypePage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, kLogo, kTitle, kSubtitle);
  ShowCtrl(kUnusedCheck, SW_HIDE);  // the layout the switch-type page shares
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  auto key = config != nullptr && host != nullptr ? config->OpenDeviceKey(host->views.GetCurrentDeviceName()) : nullptr;
  // The reset comes before the stored type is read back further down, so the page opens with no
  // radio checked and Next off, also when the user returns to it.
  if (key != nullptr) {
    config->SetTotalMotorSaved(key, 0);
    config->SetTotalSwitchSaved(key, 0);
    config->SetSwitchType(key, kNoSwitchChosen);
    config->SetConnectType(key, kConnectUnchosen);
  }
  CResHolder* res = GetResHolder();
  auto text = [res](int id) {
    CString t;
    // Text id 0 means no text and gives an empty string, as does a missing resource holder.
    if (res != nullptr && id != 0) res->LoadStrById(id, &t);
    return t;
  };
  if (CBitmapComboBox* list = List()) {
    list->ResetContent();
    for (const SwitchItem& item : kSwitchItems) {
      CString line;
      if (item.version != nullptr) {
        // Gives the DiSEqC text followed by, for connect type 7, "1.0/2.0 4ports". The temporary
        // strings live until Format returns, so their pointers stay valid for the call.
        line.Format(L"%s %s %s", text(item.firstText).GetString(), item.version, item.ports);
      } else if (item.secondText != 0) {
        line.Format(L"%s + %s", text(item.firstText).GetString(), text(item.secondText).GetString());
      } else {
        line = text(item.firstText);
      }
      const int index = list->AddString(line);
      list->SetItemData(index, static_cast<DWORD_PTR>(item.connectType));
    }
    list->SetCurSel(0);
  }
  DWORD stored = 0;
  // Set first, so that a missing key or a failed read leaves the type unchosen.
  m_nConnectType = kConnectUnchosen;
  if (key != nullptr && config->GetConnectType(key, &stored) == ERROR_SUCCESS) m_nConnectType = static_cast<int>(stored);
  Check(0);
  if (m_nConnectType == kConnectDirect) {
    Check(kDirect);
  } else if (m_nConnectType == kConnectMotor) {
    Check(kMotor);
  } else if (IsSwitchConnectType(m_nConnectType)) {
    Check(kSwitch);
    for (size_t i = 0; i < std::size(kSwitchItems); ++i)
      if (kSwitchItems[i].connectType == m_nConnectType && List() != nullptr) List()->SetCurSel(static_cast<int>(i));
  }
  UpdateButtons();
  return TRUE;
}

void CSettingWizardDvbsConnectTypePage::Deactivated() {
  zanti::pages::HideBackdrop(*this);
  CMorlPage::Deactivated();
}

// Stores m_nConnectType and builds m_Out from it. The record is built even when no device key
// opens. A switch starts at position 1 and carries its kind, so the last row gives {1, 10}.
void CSettingWizardDvbsConnectTypePage::OnSave() {
  DebugTrace(L"[Debug][%s] %s %d\n", L"CSettingWizardDvbsConnectTypePage::OnSave", L"Connect Type = ", m_nConnectType);
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (config != nullptr && host != nullptr) {
    if (auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName()))
      config->SetConnectType(key, static_cast<DWORD>(m_nConnectType));
  }
  if (m_nConnectType == kConnectMotor) {
    m_Out = {kChoosePosition, kConnectMotor};
  } else if (m_nConnectType == kConnectDirect) {
    m_Out = {0, kConnectDirect};
  } else {
    m_Out = {1, m_nConnectType};
  }
}

BOOL CSettingWizardDvbsConnectTypePage::OnBtnClicked(UINT id) {
  switch (id) {
    case kDirect:
    case kMotor:
    case kSwitch:
      Check(id);
      // The list keeps its row while another radio is checked, so going from the switch to direct
      // and back restores the kind it still shows.
      m_nConnectType = id == kDirect ? kConnectDirect : id == kMotor ? kConnectMotor : ListConnectType();
      UpdateButtons();
      return TRUE;
    case zanti::ids::kWizardNext: {
      // Must run before the record is made, because it fills m_Out. The record is a local passed
      // by address and lives through the call to the linker.
      OnSave();
      const CPageRecord sent(m_Out);
      if (m_pLinker != nullptr) m_pLinker->ActivateNextWizardPage(&sent);
      return TRUE;
    }
    case zanti::ids::kWizardBack:
      if (m_pLinker != nullptr) m_pLinker->ActivatePreviousWizardPage();
      return TRUE;
    case zanti::ids::kWizardSlot:
      if (m_pLinker != nullptr) m_pLinker->LeaveWizard();
      return TRUE;
    default:
      DebugTrace(L"[clicked] id=%d\n", static_cast<int>(id));
      return CMorlPage::OnBtnClicked(id);
  }
}

BOOL CSettingWizardDvbsConnectTypePage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The low word is the control and the high word the notification. The new kind replaces
  // m_nConnectType at once, and UpdateButtons turns Next on, or off again when the prompt row is
  // picked.
  if (message == WM_COMMAND && HIWORD(wParam) == kSelectionChanged && LOWORD(wParam) == kSwitchList) {
    m_nConnectType = ListConnectType();
    UpdateButtons();
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}
