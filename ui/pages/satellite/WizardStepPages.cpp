// WizardStepPages.cpp: the wizard's device, user-option and continue steps.
#include "ui/pages/satellite/WizardStepPages.h"

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/core/CardInfo.h"
#include "platform/registry/RegKey.h"
#include "ui/controls/CommonControl.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/satellite/DvbsAntenna.h"
#include "ui/pages/satellite/WizardKeys.h"
#include "ui/pages/satellite/WizardRules.h"

using namespace zanti::satellite;
namespace ids = zanti::ids;

namespace {
constexpr int kLogo = 2015, kWizardTitle = 106;
constexpr int kNoDeviceText = 484;
constexpr int kTitleStateDisabled = 1, kTitleStateEnabled = 3;
constexpr int kSelectSatellitePage = 97, kSatelliteInfoPage = 99, kImportOptionPage = 101, kLnbPage = 103, kScanPage = 68;
constexpr int kFirstOptionPage = 98, kLastOptionPage = 103;
constexpr int kNewOrImportMode = 1;
constexpr int kTooManyPositionsText = 686;
constexpr DWORD kMostPositions = 59;

// Controls that are not a CCommonControl, or are absent from the skin, are left as they are.
void WordWrap(CMorlPage& page, UINT id) {
  if (auto* ctrl = dynamic_cast<CCommonControl*>(page.GetCtrl(id))) ctrl->m_nTextFormat = DT_WORDBREAK | DT_LEFT;
}

// Lowers "TotalSwitchSaved" of the current device by one, never below floor.
void LowerSwitchCount(CMorlPage& page, DWORD floor) {
  CMorlConfigure* config = page.GetConfigure();
  const PageHost* host = page.Host();
  if (config == nullptr || host == nullptr) return;
  auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
  DWORD saved = 0;
  // The strict comparison comes before the subtraction because the count is unsigned: with floor
  // 0, a saved 1 becomes 0, while 0 stays put instead of wrapping round. A count that cannot be
  // read is not written either.
  if (key && config->GetTotalSwitchSaved(key, &saved) == ERROR_SUCCESS && saved > floor)
    config->SetTotalSwitchSaved(key, saved - 1);
}
}  // namespace

// --- device page ---

CSettingWizardDevicePage::CSettingWizardDevicePage(int pageId, CPageLinker* linker) : CMorlPage(pageId, linker) {}

// Goes from view index to device id to card; the name is empty when there is no host or the card
// cannot be read.
CString CSettingWizardDevicePage::NameOfView(int view) const {
  const PageHost* host = Host();
  CardInfo card;
  if (host == nullptr || !host->views.GetCardInfo(host->views.GetDeviceIdAt(view), &card, TRUE)) return CString();
  return WizardDeviceName(card);
}

BOOL CSettingWizardDevicePage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  const PageHost* host = Host();
  // The device is taken once per page object, so coming back to this page shows the same device
  // instead of taking another. Without a host the flag stays false and the next activation tries
  // again.
  if (!m_bTaken && host != nullptr) {
    m_nDevice = host->session.TakeNextSetupDevice();
    m_bTaken = true;
  }
  WordWrap(*this, kText);
  WordWrap(*this, kName);
  // A negative device means there is none to set up, which leaves Leave as the way out.
  if (m_nDevice < 0) {
    SetCtrlText(kText, kNoDeviceText);
    ShowCtrl(kName, SW_HIDE);
    ShowCtrl(ids::kWizardNext, SW_HIDE);
    ShowCtrl(ids::kWizardSlot, SW_HIDE);
    for (UINT id : kWaiting) ShowCtrl(id, SW_HIDE);
    if (CWnd* finish = GetCtrl(ids::kWizardLeave)) finish->SetFocus();
  } else {
    if (CWnd* name = GetCtrl(kName)) name->SetWindowText(NameOfView(m_nDevice));
    ShowCtrl(ids::kWizardLeave, SW_HIDE);
    const std::vector<int> waiting = host != nullptr ? host->session.GetPendingSetupViews() : std::vector<int>();
    size_t label = 0;
    // Stops when either the labels or the waiting devices run out; with one device waiting, label
    // 0 is filled and the next loop hides the rest.
    for (; label < std::size(kWaiting) && label < waiting.size(); ++label) {
      WordWrap(*this, kWaiting[label]);
      if (CWnd* wnd = GetCtrl(kWaiting[label])) wnd->SetWindowText(NameOfView(waiting[label]));
    }
    for (; label < std::size(kWaiting); ++label) ShowCtrl(kWaiting[label], SW_HIDE);
  }
  zanti::pages::ShowBackdrop(*this, kLogo, kWizardTitle, kWizardTitle);
  // The button belongs to the host's bar and not to this page, so Deactivated has to enable it
  // again for the pages that follow.
  if (host != nullptr) host->bars.SetToolButtonState(ids::kBtnBack, kTitleStateDisabled);
  return TRUE;
}

void CSettingWizardDevicePage::Deactivated() {
  if (const PageHost* host = Host()) host->bars.SetToolButtonState(ids::kBtnBack, kTitleStateEnabled);
  zanti::pages::HideBackdrop(*this);
  CMorlPage::Deactivated();
}

BOOL CSettingWizardDevicePage::OnBtnClicked(UINT id) { return CMorlPage::OnBtnClicked(id); }

// --- user-option page ---

CSettingWizardDvbsUserOptionPage::CSettingWizardDvbsUserOptionPage(int pageId, CPageLinker* linker)
    : CMorlPage(pageId, linker) {}

void CSettingWizardDvbsUserOptionPage::SetActivateData(const CPageRecord& data) {
  // A record of another type is ignored, and m_In keeps what it held before.
  if (const auto* in = data.Get<DvbsWizardPort>()) m_In = *in;
}

BOOL CSettingWizardDvbsUserOptionPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, kLogo, kWizardTitle, 120);
  // This test picks the wording of the two choices, and OnBtnClicked repeats it to pick their
  // targets; the two must change together.
  const bool newOrImport = m_In.connectType == kNewOrImportMode;
  SetCtrlText(kFirst, newOrImport ? 487 : 489);
  SetCtrlText(kSecond, newOrImport ? 488 : 490);
  // Each activation starts again from the first choice, whatever was picked earlier.
  CheckRadio(*this, {kFirst, kSecond}, kFirst);
  m_nChoice = 0;
  return TRUE;
}

void CSettingWizardDvbsUserOptionPage::Deactivated() {
  zanti::pages::HideBackdrop(*this);
  CMorlPage::Deactivated();
}

BOOL CSettingWizardDvbsUserOptionPage::OnBtnClicked(UINT id) {
  if (id == kFirst || id == kSecond) {
    CheckRadio(*this, {kFirst, kSecond}, id);
    m_nChoice = id == kFirst ? 0 : 1;
    return TRUE;
  }
  if (id != static_cast<UINT>(ids::kWizardNext) || m_pLinker == nullptr) return CMorlPage::OnBtnClicked(id);
  const bool first = IsRadioChecked(*this, kFirst);
  int target = 0, value = 0;
  // In mode 1 the first choice leads to page 99 with value 1 and the second to 101 with -1. In
  // other modes the first leads to 103 with -1 and the second to 99 with the incoming connect
  // type.
  if (m_In.connectType == kNewOrImportMode) {
    target = first ? kSatelliteInfoPage : kImportOptionPage;
    value = first ? kNewOrImportMode : -1;
  } else {
    target = first ? kLnbPage : kSatelliteInfoPage;
    value = first ? -1 : m_In.connectType;
  }
  const int next = m_pLinker->GetNextWizardPageId();
  if (next != target) {
    // Replaces the page an earlier choice left behind. If 99 was inserted, the user came back and
    // now picks 101, then 99 is removed first, or it would still be waiting behind 101. A
    // following page outside 98 to 103, such as 68, is not an option page and stays in the list.
    if (next >= kFirstOptionPage && next <= kLastOptionPage) m_pLinker->RemoveNextWizardPage();
    m_pLinker->InsertWizardPage(target);
  }
  // The position passes through unchanged; only the value depends on the choice.
  m_Out = {m_In.position, value};
  const CPageRecord sent(m_Out);
  m_pLinker->ActivateNextWizardPage(&sent);
  return TRUE;
}

BOOL CSettingWizardDvbsUserOptionPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (WizardArrowKey(*this, key, {kFirst, kSecond, 3634})) return TRUE;
  return CMorlPage::OnKeyDown(key, repeat, flags);
}

// --- continue page ---

CSettingWizardContinueNextPage::CSettingWizardContinueNextPage(int pageId, CPageLinker* linker, int sourceKind)
    : CMorlPage(pageId, linker), m_nSourceKind(sourceKind) {}

void CSettingWizardContinueNextPage::SetActivateData(const CPageRecord& data) {
  if (const auto* in = data.Get<DvbsWizardPort>()) m_In = *in;
}

BOOL CSettingWizardContinueNextPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, kLogo, kWizardTitle, kWizardTitle);
  if (auto* question = dynamic_cast<CCommonControl*>(GetCtrl(kQuestion))) {
    // One font for the page's life, released with the page.
    if (m_Font.GetSafeHandle() == nullptr) m_Font.CreatePointFont(200, L"MS Shell Dlg");
    question->SetControlFont(&m_Font);
    question->m_nTextFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_LEFT;
  }
  CheckRadio(*this, {kAnother, kScan}, kAnother);
  // Only the motor type has its saved positions counted here; other types keep the question from
  // the skin.
  if (m_In.connectType == kConnectMotor) {
    CMorlConfigure* config = GetConfigure();
    const PageHost* host = Host();
    auto key = config != nullptr && host != nullptr ? config->OpenDeviceKey(host->views.GetCurrentDeviceName()) : nullptr;
    DWORD saved = 0;
    // The text changes from 60 saved positions on, while 59 still shows the usual question. Both
    // choices stay available either way.
    if (key && config->GetTotalMotorSaved(key, &saved) == ERROR_SUCCESS && saved > kMostPositions)
      SetCtrlText(kQuestion, kTooManyPositionsText);
  }
  return TRUE;
}

void CSettingWizardContinueNextPage::Deactivated() {
  zanti::pages::HideBackdrop(*this);
  CMorlPage::Deactivated();
}

// Common end of the Next button and the two direct buttons. The incoming connect type decides what
// is sent on, and fromScanButton matters only when no other satellite is wanted and the type is
// not a switch.
void CSettingWizardContinueNextPage::GoOn(bool another, bool fromScanButton) {
  if (m_pLinker == nullptr) return;
  const bool isSwitch = IsSwitchConnectType(m_In.connectType);
  if (another) {
    // A switch starts again at position 1 with its own connect type; everything else is sent on as
    // a motor with position 255.
    m_Out = isSwitch ? DvbsWizardPort{1, m_In.connectType} : DvbsWizardPort{255, kConnectMotor};
    InsertUnlessNext(*m_pLinker, kSelectSatellitePage);
    const CPageRecord sent(m_Out);
    m_pLinker->ActivateNextWizardPage(&sent);
    return;
  }
  // The scan step gets the incoming record unchanged, so it sees the same position and connect
  // type as this page.
  if (isSwitch) {
    m_Out = m_In;
    InsertUnlessNext(*m_pLinker, kScanPage);
    const CPageRecord sent(m_Out);
    m_pLinker->ActivateNextWizardPage(&sent);
  } else if (fromScanButton) {
    m_pLinker->ActivateNextWizardPage(nullptr);
  } else {
    m_pLinker->ActivateNextWizardList(nullptr);
  }
}

BOOL CSettingWizardContinueNextPage::OnBtnClicked(UINT id) {
  switch (id) {
    case kAnother:
    case kScan:
      CheckRadio(*this, {kAnother, kScan}, id);
      return TRUE;
    case kAnotherNow:
      GoOn(true, false);
      return TRUE;
    case kScanNow:
      GoOn(false, true);
      return TRUE;
    case ids::kWizardNext:
      // Scanning needs its radio checked and the other one clear; with neither checked, Next goes
      // on to another satellite.
      GoOn(IsRadioChecked(*this, kAnother) || !IsRadioChecked(*this, kScan), false);
      return TRUE;
    case ids::kWizardBack:
      // The count is lowered before the linker moves, so the previous page already finds the
      // reduced value when it is activated. The motor count is not touched on the way back.
      if (IsSwitchConnectType(m_In.connectType)) LowerSwitchCount(*this, 0);
      if (m_pLinker != nullptr) m_pLinker->ActivatePreviousWizardPage();
      return TRUE;
    default:
      return CMorlPage::OnBtnClicked(id);
  }
}
