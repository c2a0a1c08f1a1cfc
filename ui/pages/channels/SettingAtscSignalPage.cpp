// SettingAtscSignalPage.cpp: the ATSC signal source page.
#include "ui/pages/channels/SettingAtscSignalPage.h"

#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "engine/core/CardInfo.h"
#include "platform/registry/RegKey.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/channels/AtscSignal.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"

using namespace zanti::channels;

namespace {
constexpr int kAirText = 176, kCableText = 177, kRadioStep = 106;
}  // namespace

CSettingAtscSignalPage::CSettingAtscSignalPage(int pageId, CPageLinker* linker)
    : CSettingDtvSignalPage(pageId, linker, {kOk, kCancel, kCustom, kSize, kSizePlus, kSizeMinus, kShared}) {}

// A value that cannot be read leaves its member as it was, and so does a missing configuration or
// device key.
void CSettingAtscSignalPage::LoadSettings() {
  CSettingDtvSignalPage::LoadSettings();
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return;
  auto key = config->OpenDeviceKey(m_strDevice);
  if (key == nullptr) return;
  DWORD value = 0;
  if (config->GetAtscSourceType(key, &value) == ERROR_SUCCESS) m_nSourceType = static_cast<int>(value);
  if (config->GetCountryCode(key, &value) == ERROR_SUCCESS) m_nCountry = static_cast<int>(value);
}

void CSettingAtscSignalPage::ShowSourceRow() {
  DWORD country = 0;
  // The country is read again each time the row is built, because it helps decide which sources
  // are offered.
  if (GetDeviceCountryCode(country)) m_nCountry = static_cast<int>(country);
  auto* list = dynamic_cast<CBitmapComboBox*>(GetCtrl(kSourceList));
  const PageHost* host = Host();
  if (list == nullptr || host == nullptr) return;
  CardInfo card;
  const int device = host->views.GetCurrentDeviceId();
  // A card whose information cannot be read is treated as having no QAM.
  const bool qam = host->views.GetCardInfo(device, &card, TRUE) && card.HasATSCQAM();
  CResHolder* res = GetResHolder();
  list->ResetContent();
  int selected = -1;
  for (const AtscSourceChoice& choice : AtscSourceChoices(zanti::pages::SkinText(res, kAirText),
                                                          zanti::pages::SkinText(res, kCableText), qam,
                                                          host->tuning.HasCableChannelPlans(device), m_nCountry)) {
    const int item = list->AddString(choice.text);
    if (item < 0) continue;
    // The type travels with the item as its data, since a row's position need not equal its type:
    // the choices vary with card and country. ChosenType reads it back from there.
    list->SetItemData(item, static_cast<DWORD_PTR>(choice.type));
    if (selected < 0 && choice.type == m_nSourceType) selected = item;
  }
  if (selected < 0) {
    // A stored type this device and country do not offer (4, or 5 outside country 82).
    m_nSourceType = 0;
    selected = 0;
  }
  list->SetCurSel(selected);
}

// Falls back in two steps: without a list, or with an empty one, the stored type is returned; with
// rows but no selection, the first row's type.
int CSettingAtscSignalPage::ChosenType() const {
  auto* list = dynamic_cast<CBitmapComboBox*>(GetCtrl(kSourceList));
  if (list == nullptr || list->GetCount() == 0) return m_nSourceType;
  const int item = list->GetCurSel() >= 0 ? list->GetCurSel() : 0;
  return static_cast<int>(list->GetItemData(item));
}

void CSettingAtscSignalPage::Deactivated() {
  m_nSourceType = ChosenType();  // kept, not saved: a page come back to shows the choice
  CSettingDtvSignalPage::Deactivated();
}

// A type missing from the registry counts as different, so the choice gets written even if it is
// 0. With 0 stored and 1 chosen the last test makes the result true.
bool CSettingAtscSignalPage::StoredDiffers(CRegKey* key) {
  DWORD type = 0;
  return CSettingDtvSignalPage::StoredDiffers(key) || GetConfigure()->GetAtscSourceType(key, &type) != ERROR_SUCCESS ||
         static_cast<int>(type) != ChosenType();
}

// Writes the members, not the combo box, so SaveSettings has to update m_nSourceType first. The
// base's SaveSettings is named explicitly, as a plain call would come back to this class's own
// override and recurse.
void CSettingAtscSignalPage::WriteValues(CRegKey* key, DWORD removeRadio) {
  CSettingDtvSignalPage::SaveSettings(key);
  CMorlConfigure* config = GetConfigure();
  config->SetAtscSourceType(key, static_cast<DWORD>(m_nSourceType));
  config->SetRemoveDigitalRadio(key, removeRadio);
}

// Takes over the choice, fits the wizard's radio steps to it, then writes the device's key and,
// for a paired device, the partner's.
void CSettingAtscSignalPage::SaveSettings(CRegKey* key) {
  m_nSourceType = ChosenType();
  // Holds only for country 1 with type 0. Country 1 with type 1 gives false, so radio removal is
  // stored as 0 and the wizard may get its radio steps back.
  const bool noRadio = m_nCountry == 1 && m_nSourceType == 0;
  if (CPageLinker* linker = GetLinker(); linker != nullptr && linker->IsInWizard()) {
    const int next = linker->GetWizardListIndex() + 1;
    // Whether the radio step is already in the wizard is passed along with the ids of the list
    // that follows, so saving again after going back can adjust the steps to a changed choice.
    switch (AtscRadioStepsChange(noRadio, linker->HasWizardPage(kRadioStep) != FALSE, linker->GetWizardListPageIds(next))) {
      case RadioStepsChange::kRemoveNext: linker->RemoveNextWizardList(); break;
      case RadioStepsChange::kInsert: linker->InsertWizardList(kDigitalRadioSteps); break;
      case RadioStepsChange::kNone: break;
    }
  }
  // Written before the host and control are checked, so this device's settings are stored even
  // when no partner can be looked up.
  WriteValues(key, noRadio ? 1 : 0);
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  CMorlConfigure* config = GetConfigure();
  if (host == nullptr || control == nullptr) return;
  const int device = host->views.GetCurrentDeviceId();
  if (!control->IsPairedWithNextDevice(device)) return;
  // The partner is always the next device index: device 2 writes to device 3. Both get the same
  // type and radio flag, and a partner without a key is skipped.
  if (auto partner = config->OpenDeviceKey(control->GetDeviceDisplayName(device + 1))) WriteValues(partner.get(), noRadio ? 1 : 0);
}

ArrowMove CSettingAtscSignalPage::ArrowMoveFor(UINT key, const ArrowFocus& at, const ArrowPage& page) {
  return AtscSignalArrowMove(key, at, page);
}
