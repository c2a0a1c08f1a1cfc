// SettingRadioPages.cpp: the radio settings pages over the current device's card and key.
#include "ui/pages/settings/SettingRadioPages.h"

#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "engine/core/CardInfo.h"
#include "engine/core/DebugTrace.h"
#include "engine/core/Logger.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramInfos.h"
#include "platform/registry/RegKey.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/settings/RadioRules.h"
#include "ui/pages/settings/SettingDressing.h"

using zanti::settings::DressSettingsPage;
using zanti::settings::RadioEntryHidden;

namespace {

constexpr int kRadioSubtitle = 102;

// Without a host the result is a default CardInfo. A caller that must tell this from a real card
// passes `known`, as DigitalScanPage does; the two Activated methods go by the card alone.
CardInfo CurrentCard(const CMorlPage& page, bool* known = nullptr) {
  CardInfo card;
  const PageHost* host = page.Host();
  const bool ok = host != nullptr && host->views.GetCardInfo(host->views.GetCurrentDeviceId(), &card, TRUE);
  if (known != nullptr) *known = ok;
  return card;
}

// Hides the FM or digital entry; a hidden FM entry's place goes to the digital one.
void ApplyHidden(CMorlPage& page, RadioEntryHidden hidden, UINT fm, UINT digital) {
  // Hiding the digital entry moves nothing. Any value other than kFm ends at the next line, so the
  // move below happens just for a hidden FM entry.
  if (hidden == RadioEntryHidden::kDigital) zanti::settings::HideCtrl(page, digital);
  if (hidden != RadioEntryHidden::kFm) return;
  POINT place{};
  // The place is read while the FM entry is still in its normal state, before it is hidden. If it
  // can't be read, FM is still hidden but the digital entry stays where it was.
  const bool placed = zanti::settings::CtrlPlace(page, fm, &place);
  zanti::settings::HideCtrl(page, fm);
  if (placed) zanti::settings::MoveCtrlToPlace(page, digital, place);
}

}  // namespace

// --- CSettingRadioMainPage ---

CSettingRadioMainPage::CSettingRadioMainPage(int pageId, CPageLinker* linker) : CMorlPage(pageId, linker) {}

BOOL CSettingRadioMainPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  const CardInfo card = CurrentCard(*this);
  // Stays 0 when host, configuration or device key is missing, so in those cases the setting hides
  // nothing and the card alone decides.
  DWORD remove = 0;
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host != nullptr && config != nullptr) {
    if (const zanti::config::DeviceKey key = config->OpenDeviceKey(host->views.GetCurrentDeviceName()))
      config->GetRemoveDigitalRadio(key, &remove);
  }
  ApplyHidden(*this, zanti::settings::RadioMainHidden(card, remove != 0), kFmEntry, kDigitalEntry);
  DressSettingsPage(*this, TRUE, kRadioSubtitle);
  return TRUE;
}

// Must pass the same subtitle id as Activated, since the FALSE call undoes what the TRUE call set
// up.
void CSettingRadioMainPage::Deactivated() {
  CMorlPage::Deactivated();
  DressSettingsPage(*this, FALSE, kRadioSubtitle);
}

BOOL CSettingRadioMainPage::OnBtnClicked(UINT id) {
  switch (id) {
    // The comma form drops the result of ActivatePage: a click on a known entry counts as handled
    // even if the page did not open.
    case kFmEntry: return GetLinker()->ActivatePage(109, 0), TRUE;
    case kDigitalEntry: return GetLinker()->ActivatePage(159, 0), TRUE;
    default: return CMorlPage::OnBtnClicked(id);
  }
}

// --- CSettingRadioPage ---

CSettingRadioPage::CSettingRadioPage(int pageId, CPageLinker* linker) : CMenuBase(pageId, linker) {
  m_pLogger = ZANTITV::LOG::GetLogger(L"CSettingRadioPage");
}

BOOL CSettingRadioPage::Activated() {
  const BOOL activated = CMenuBase::Activated();
  if (!activated) return activated;
  // Goes by the card's capabilities alone, unlike the radio main page, which also takes the stored
  // "remove digital radio" setting into account.
  ApplyHidden(*this, zanti::settings::RadioMenuHidden(CurrentCard(*this)), kFmEntry, kDigitalEntry);
  DressSettingsPage(*this, TRUE, kRadioSubtitle);
  return activated;
}

// Works out the target from the card and, on a device with several digital systems, from the
// stored source type. It gives 0 when there is no host or the card is unknown. An FM-only card
// also gives 0, and a card with just ATSC gives page 63.
int CSettingRadioPage::DigitalScanPage() {
  bool known = false;
  const CardInfo card = CurrentCard(*this, &known);
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (!known || host == nullptr) return 0;
  const bool multi = control != nullptr && control->IsMultiDtvSystem(host->views.GetCurrentDeviceId()) != 0;
  // Left empty unless the device has several digital systems and its key opens, so the rule can
  // tell "no stored type applies" from a stored type of 0.
  std::optional<DWORD> type;
  if (multi) {
    if (CMorlConfigure* config = GetConfigure()) {
      if (const zanti::config::DeviceKey key = config->OpenDeviceKey(host->views.GetCurrentDeviceName())) {
        DWORD value = 0;
        config->GetDigitalSourceType(key, &value);
        type = value;
      }
    }
  }
  return zanti::settings::DigitalRadioScanPage(card, multi, type);
}

BOOL CSettingRadioPage::OnBtnClicked(UINT id) {
  switch (id) {
    case kFmEntry: return GetLinker()->ActivatePage(52, 0), TRUE;
    case kDigitalEntry:
      // A result of 0 means there is no page to go to. The click is still reported as handled, so
      // the base class does not get it.
      if (const int page = DigitalScanPage()) GetLinker()->ActivatePage(page, 0);
      return TRUE;
    default: return CMenuBase::OnBtnClicked(id);
  }
}

// --- CSettingCfgFMPage ---

CSettingCfgFMPage::CSettingCfgFMPage(int pageId, CPageLinker* linker) : CMorlPage(pageId, linker) {}

BOOL CSettingCfgFMPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  // The subtitle id 118 appears again in Deactivated; change both together.
  DressSettingsPage(*this, TRUE, 118);
  return TRUE;
}

void CSettingCfgFMPage::Deactivated() {
  CMorlPage::Deactivated();
  DressSettingsPage(*this, FALSE, 118);
}

BOOL CSettingCfgFMPage::OnBtnClicked(UINT id) {
  switch (id) {
    case 3853: return GetLinker()->ActivatePage(52, 0), TRUE;
    case 3854: return GetLinker()->ActivatePage(112, 0), TRUE;
    default: return CMorlPage::OnBtnClicked(id);
  }
}

// --- CSettingCfgDigitalRadioPage ---

CSettingCfgDigitalRadioPage::CSettingCfgDigitalRadioPage(int pageId, CPageLinker* linker) : CMorlPage(pageId, linker) {}

BOOL CSettingCfgDigitalRadioPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  DressSettingsPage(*this, TRUE, 152);
  return TRUE;
}

void CSettingCfgDigitalRadioPage::Deactivated() {
  CMorlPage::Deactivated();
  DressSettingsPage(*this, FALSE, 152);
}

BOOL CSettingCfgDigitalRadioPage::OnBtnClicked(UINT id) {
  // The recording settings need no device data, so this button is dealt with before the host and
  // configuration checks and works without them.
  if (id == 3856) return GetLinker()->ActivatePage(113, 0), TRUE;
  if (id != 3855) return CMorlPage::OnBtnClicked(id);
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  // Without a host or configuration no target can be chosen; the click is swallowed and the page
  // stays open.
  if (host == nullptr || config == nullptr) return TRUE;
  // Both values keep 0 if the device key does not open, and the page lookup below still runs with
  // them.
  DWORD type = 0, connect = 0;
  if (const zanti::config::DeviceKey key = config->OpenDeviceKey(host->views.GetCurrentDeviceName())) {
    config->GetDigitalSourceType(key, &type);
    config->GetConnectType(key, &connect);
  }
  // Source type and connection type together pick the scan page. A result of 0 leaves the user on
  // this page, with just a trace line naming the type.
  if (const int page = zanti::settings::DigitalRadioSourcePage(type, connect)) {
    GetLinker()->ActivatePage(page, 0);
  } else {
    DebugTrace(L"Dtv program page get unkown source type = %d\n", static_cast<int>(type));
  }
  return TRUE;
}

// --- CSettingFmAuModePage ---

CSettingFmAuModePage::CSettingFmAuModePage(int pageId, CPageLinker* linker) : CMorlPage(pageId, linker) {}

BOOL CSettingFmAuModePage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  DressSettingsPage(*this, TRUE, 106);
  if (m_pList != nullptr) {
    // Checks the button chosen last on this page object, which is stereo at first because
    // m_bLastChoice starts as FALSE. LoadProgramAudioMode, called after activation, replaces this
    // with the station's own mode. The radio buttons belong to the frame window, not to the page.
    if (CWnd* frame = GetFrameWnd()) frame->CheckRadioButton(kMono, kStereo, m_bLastChoice ? kMono : kStereo);
  }
  return TRUE;
}

void CSettingFmAuModePage::Deactivated() {
  DressSettingsPage(*this, FALSE, 106);
  CMorlPage::Deactivated();
}

BOOL CSettingFmAuModePage::LoadProgramAudioMode() {
  // The index comes from the caller through SetProgram and starts at -1, so both ends are checked
  // before GetAt.
  if (m_pList == nullptr || m_nIndex < 0 || m_nIndex >= m_pList->GetCount()) return FALSE;
  const int button = zanti::settings::FmButtonOfAudioMode(m_pList->GetAt(m_nIndex)->GetAudioMode());
  CWnd* frame = GetFrameWnd();
  // A mode with no button of its own gives 0: the check mark stays as it was and the method still
  // returns TRUE, because a station was found. Mode 1, for example, checks kMono.
  if (button != 0 && frame != nullptr) frame->CheckRadioButton(kMono, kStereo, button);
  return TRUE;
}

BOOL CSettingFmAuModePage::OnBtnClicked(UINT id) {
  switch (id) {
    case kOk: {
      CWnd* frame = GetFrameWnd();
      // Reads the button checked on the frame, not m_bLastChoice, so what the user sees is what
      // gets stored. With kStereo checked the station gets mode 2.
      const int mode = zanti::settings::FmAudioModeOfButton(frame != nullptr ? frame->GetCheckedRadioButton(kMono, kStereo) : 0);
      // With no mode, no list or an index out of range nothing is stored, but OK goes back to the
      // previous page all the same.
      if (mode != 0 && m_pList != nullptr && m_nIndex >= 0 && m_nIndex < m_pList->GetCount())
        m_pList->GetAt(m_nIndex)->SetAudioMode(mode);
      GetLinker()->ActivatePreviousPage();
      return TRUE;
    }
    case kCancel: return GetLinker()->ActivatePreviousPage(), TRUE;
    // A click just remembers the choice for the next activation; the station is unchanged until
    // OK, so Cancel has nothing to undo there.
    case kMono: m_bLastChoice = TRUE; return TRUE;
    case kStereo: m_bLastChoice = FALSE; return TRUE;
    default: return CMorlPage::OnBtnClicked(id);
  }
}
