// SettingTvMenuPages.cpp: the analog and digital TV settings menus.
#include "ui/pages/settings/SettingTvMenuPages.h"

#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "engine/core/CardInfo.h"
#include "engine/core/DebugTrace.h"
#include "engine/core/Logger.h"
#include "platform/registry/RegKey.h"
#include "app/skin/UiCtrlList.h"
#include "platform/win/WinUser.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/settings/SettingDressing.h"
#include "ui/pages/settings/TvMenuRules.h"

namespace {
// Two menu pages whose entries only lead to other pages. Activating either one runs the base
// activation and then dresses the page; the analog menu also asks the control object what the
// current device can do and moves, hides or shows its entries to match. A click is turned into a
// page id and handed to the page linker. The analog menu uses a fixed table for this, while the
// digital menu reads the device key again at each click, so a changed source type takes effect
// without reopening the page.
constexpr UINT kMenuEntries[] = {3114, 3115, 3116, 3117, 3759, 3870, 3900, 4131};
}  // namespace

// --- CSettingAtvPage ---

CSettingAtvPage::CSettingAtvPage(int pageId, CPageLinker* linker) : CMenuBase(pageId, linker) {
  m_pLogger = ZANTITV::LOG::GetLogger(L"CSettingAtvPage");
}

BOOL CSettingAtvPage::Activated() {
  const BOOL activated = CMenuBase::Activated();
  const PageHost* host = Host();
  const bool onlyCapture = host != nullptr && host->views.IsOnlyCaptureDevice();
  zanti::settings::DressSettingsPage(*this, TRUE, onlyCapture ? 641 : 115);
  // Entries are arranged only after a successful base activation, though the dressing above runs
  // either way.
  if (activated) ArrangeEntries();
  return activated;
}

void CSettingAtvPage::ArrangeEntries() {
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (host == nullptr || control == nullptr) return;
  const int device = host->views.GetCurrentDeviceId();
  const bool latency = control->IsSupportLatencyTimer(device) != 0;
  CardInfo card;
  control->GetCardInfo(device, &card, TRUE);
  zanti::settings::MenuSlots slots;
  for (UINT id : kMenuEntries) {
    POINT place{};
    // An entry for which CtrlPlace finds no place stays out of the map, so the move loop below
    // does not touch it.
    if (zanti::settings::CtrlPlace(*this, id, &place)) slots.places[id] = place;
  }
  // ArrangeAtvMenu rewrites the places, so a copy is kept to tell which entries moved. The lookup
  // with at() relies on the rules changing places only for ids already in the map.
  const auto before = slots.places;
  zanti::settings::ArrangeAtvMenu(slots, card.HasAnalogTV() != 0, card.IsLoopbackExcluded() != 0, latency);
  for (UINT id : slots.hide) zanti::settings::HideCtrl(*this, id);
  for (const auto& [id, place] : slots.places) {
    const POINT old = before.at(id);
    if (old.x != place.x || old.y != place.y) zanti::settings::MoveCtrlToPlace(*this, id, place);
  }
  for (UINT id : slots.show) {
    ShowCtrl(id, SW_SHOW);
    // The descriptor's flag is set along with the window so that the two agree on visibility.
    if (UiCtrlDesc* desc = zanti::settings::CtrlDesc(*this, id)) desc->visible = 1;
  }
}

BOOL CSettingAtvPage::OnBtnClicked(UINT id) {
  int page = 0;
  switch (id) {
    case 3114: page = 40; break;
    case 3115: page = 41; break;
    case 3116: page = 42; break;
    case 3117: page = 45; break;
    case 3759: page = 87; break;
    case 3870: page = 114; break;
    case 3900: page = 120; break;
    case 4131: page = 177; break;
    default: return CMenuBase::OnBtnClicked(id);
  }
  GetLinker()->ActivatePage(page, 0);
  return TRUE;
}

// --- CSettingDtvPage ---

CSettingDtvPage::CSettingDtvPage(int pageId, CPageLinker* linker) : CMenuBase(pageId, linker) {
  m_pLogger = ZANTITV::LOG::GetLogger(L"CSettingDtvPage");
}

BOOL CSettingDtvPage::Activated() {
  const BOOL activated = CMenuBase::Activated();
  zanti::settings::DressSettingsPage(*this, TRUE, 309);
  return activated;
}

BOOL CSettingDtvPage::OnBtnClicked(UINT id) {
  if (id != 3117 && id != 3118 && id != 3119 && id != 3120) return CMenuBase::OnBtnClicked(id);
  // Both stay 0 when the host, the configuration, the key or the stored value is missing, and the
  // page is then chosen from those zeros.
  DWORD type = 0, connect = 0;
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host != nullptr && config != nullptr) {
    if (const zanti::config::DeviceKey key = config->OpenDeviceKey(host->views.GetCurrentDeviceName())) {
      config->GetDigitalSourceType(key, &type);
      config->GetConnectType(key, &connect);
    }
  }
  // A result of 0 means no page fits: the click is traced and still counts as handled. For entry
  // 3119, type 6 opens page 68 with connect type 1 but page 167 with connect type 2.
  if (const int page = zanti::settings::DtvMenuPage(id, type, connect)) {
    GetLinker()->ActivatePage(page, 0);
  } else if (id == 3118) {
    DebugTrace(L"DTV Configsource get unkown source id = %d\n", static_cast<int>(type));
  } else {
    DebugTrace(L"Dtv program page get unkown source type = %d\n", static_cast<int>(type));
  }
  return TRUE;
}
