// SettingDtvSystemsPage.cpp: the digital TV system choice page.
#include "ui/pages/channels/SettingDtvSystemsPage.h"

#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "engine/core/CardInfo.h"
#include "engine/core/SourceKind.h"
#include "platform/registry/RegKey.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"

namespace zanti::channels {

std::vector<DtvSystemEntry> DtvSystemsOf(const CardInfo& info) {
  struct Row {
    BOOL (CardInfo::*has)() const;
    int kind, text;
  };
  static const Row kRows[] = {{&CardInfo::HasDVBT, SOURCE_DVBT, 119},
                              {&CardInfo::HasDVBC, SOURCE_DVBC, 121},
                              {&CardInfo::HasDVBS, SOURCE_DVBS, 120},
                              {&CardInfo::HasDMBTH, SOURCE_DMBTH, 512},
                              {&CardInfo::HasATSC, SOURCE_ATSC, 122}};
  std::vector<DtvSystemEntry> systems;
  for (const Row& row : kRows)
    if ((info.*row.has)())
      systems.push_back({row.kind, CSettingDtvSystemsPage::kFirstSystemButton + static_cast<UINT>(systems.size()), row.text});
  return systems;
}

}  // namespace zanti::channels

namespace {
constexpr int kLogoImage = 2015, kTitleText = 106, kTvSubtitle = 309, kRadioSubtitle = 152;
constexpr int kStopQuestionText = 1082, kStopQuestionCaption = 533;
constexpr int kTvSettingsPage = 46, kRadioSettingsPage = 110, kCamPage = 168;
}  // namespace

CSettingDtvSystemsPage::CSettingDtvSystemsPage(int pageId, CPageLinker* linker, bool radio)
    : CMenuBase(pageId, linker), m_bRadio(radio) {}

BOOL CSettingDtvSystemsPage::Activated() {
  if (!CMenuBase::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, kLogoImage, kTitleText, m_bRadio ? kRadioSubtitle : kTvSubtitle);
  for (UINT i = 0; i < kSystemButtons; ++i) {
    ShowCtrl(kFirstSystemButton + i, SW_HIDE);
    EnableCtrl(kFirstSystemButton + i, FALSE);
  }
  // The card of the device that is current now: the user may have switched devices since.
  m_Systems.clear();
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  CardInfo info;
  if (host != nullptr && control != nullptr && control->GetCardInfo(host->views.GetCurrentDeviceId(), &info, TRUE) == 1)
    m_Systems = zanti::channels::DtvSystemsOf(info);
  CResHolder* res = GetResHolder();
  for (const auto& system : m_Systems) {
    CString text;
    if (res != nullptr) res->LoadStrById(system.textId, &text);
    if (CWnd* button = GetCtrl(system.buttonId)) button->SetWindowText(text);
    ShowCtrl(system.buttonId, SW_SHOW);
    EnableCtrl(system.buttonId, TRUE);
  }
  const bool cam = !m_bRadio && HasCamModule();
  if (cam && m_Systems.size() < kSystemButtons)  // in the first free row, below the systems
    PlaceCtrlRelative(kCamButton, kFirstSystemButton + static_cast<UINT>(m_Systems.size()), 0, 0);
  ShowCtrl(kCamButton, cam ? SW_SHOW : SW_HIDE);
  EnableCtrl(kCamButton, cam ? TRUE : FALSE);
  if (!m_Systems.empty())
    if (CWnd* first = GetCtrl(m_Systems.front().buttonId)) first->SetFocus();
  return TRUE;
}

bool CSettingDtvSystemsPage::HasCamModule() {
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (host == nullptr || control == nullptr) return false;
  const int device = host->views.GetCurrentDeviceId();
  LONG first = 0, second = 0;
  return control->GetCamSlotsExistence(&device, &first, &second) != 0 && first != 0;
}

void CSettingDtvSystemsPage::SaveSourceType(int kind) {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host == nullptr || config == nullptr) return;
  // The device current at the click, not the one the page was first shown for.
  if (auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName()))
    config->SetDigitalSourceType(key, static_cast<DWORD>(kind));
}

void CSettingDtvSystemsPage::OpenCamPage() {
  const PageHost* host = Host();
  if (host == nullptr || m_pLinker == nullptr) return;
  const int state = host->views.GetCurrentDeviceState();
  if (state == 2 || state == 5 || state == 3) {
    CString text, caption;
    if (CResHolder* res = GetResHolder()) {
      res->LoadStrById(kStopQuestionText, &text);
      res->LoadStrById(kStopQuestionCaption, &caption);
    }
    if (host->boxes.ShowMessageBox(text, caption, MB_OKCANCEL, nullptr, FALSE) != IDOK) return;
    if (host->views.IsMultiView() && !host->views.IsZonviewMode()) host->tuning.ToggleMultiView(nullptr, nullptr);
    host->tuning.StopDevice();
    ShowVideoFrame(FALSE);
    UpdateButtonStates();
  }
  m_pLinker->ActivatePage(kCamPage, 0);
}

BOOL CSettingDtvSystemsPage::OnBtnClicked(UINT id) {
  if (id == kCamButton) {
    OpenCamPage();
    return TRUE;
  }
  for (const auto& system : m_Systems) {
    if (system.buttonId != id) continue;
    SaveSourceType(system.sourceKind);
    if (m_pLinker != nullptr) m_pLinker->ActivatePage(m_bRadio ? kRadioSettingsPage : kTvSettingsPage, 0);
    return TRUE;
  }
  return CMenuBase::OnBtnClicked(id);
}
