// SettingChangeDevicePage.cpp: the device choice page over the control object's card
// descriptions, the device keys and the frame's view rebuild.
#include "ui/pages/settings/SettingChangeDevicePage.h"

#include <algorithm>

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/config/RegistryPaths.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "engine/core/AppMessages.h"
#include "platform/registry/RegKey.h"
#include "platform/win/CommCtrl.h"
#include "platform/win/WinUser.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckList.h"
#include "ui/controls/Label.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

namespace ids = zanti::ids;
using namespace zanti::settings;

namespace {

// Lets the user choose a main device in a combo box and tick further ones in a check list, then
// stores the choice and rebuilds the frame's views. LoadDeviceChoice reads the stored choice into
// m_nMainDevice and m_UsedNames, and AddDevicesToList fills the controls from them. On the way
// back ReadControls must run before ApplyDeviceChoice, which works from those two members and not
// from the controls. Rows carry device indices as item data, so both controls are refilled when
// the devices change.
constexpr int kLogoImage = 2015, kTitleText = 106, kSubtitleText = 128;
// This page language turns the list right-to-left, with its own rectangle, check images and text
// alignment.
constexpr DWORD kArabic = 1025;
constexpr int kHeaderText = 485;
// Text ids of the capabilities in CapabilityText's order, with the fallbacks of the two that
// older skins lack.
constexpr int kCapabilityIds[kCapabilityCount] = {115, 119, 120, 121, 122, 512, 116, 117, 520, 571, 118, 535, 740};
// Indexed by the list's image state, 0 to 7. The ids do not ascend with the state, so the order
// matters; each right-to-left id is the one at the same index plus 166.
constexpr int kCheckImages[8] = {2312, 2314, 2315, 2313, 2316, 2318, 2319, 2317};
constexpr int kCheckImagesRtl[8] = {2478, 2480, 2481, 2479, 2482, 2484, 2485, 2483};
// COLORREF keeps blue in the high byte: 0xF36200 is red 0, green 0x62, blue 0xF3, a blue and not
// an orange.
constexpr COLORREF kLookText[4] = {0x282828, 0x282828, 0xF36200, 0x8A8A8A};

LPCWSTR CapabilityFallback(int id) {
  if (id == 512) return L"DMB-TH";
  if (id == 535) return L"Clear QAM";
  return nullptr;
}

}  // namespace

CSettingChangeDevicePage::CSettingChangeDevicePage(int pageId, CPageLinker* linker)
    : CSettingsPage(pageId, linker, {kOk, kCancel, 0}) {}

CSettingChangeDevicePage::~CSettingChangeDevicePage() = default;

// --- devices ---

CardInfo CSettingChangeDevicePage::Card(int device, BOOL merge) const {
  CardInfo card;
  if (CMorlControl* control = GetControl()) control->GetCardInfo(device, &card, merge);
  return card;
}

int CSettingChangeDevicePage::DeviceCount() const {
  CMorlControl* control = GetControl();
  return control != nullptr ? control->GetDeviceCount() : 0;
}

CString CSettingChangeDevicePage::DisplayName(int device) const {
  CMorlControl* control = GetControl();
  return control != nullptr ? control->GetDeviceDisplayName(device) : CString();
}

CBitmapComboBox* CSettingChangeDevicePage::Combo() const { return Ctrl<CBitmapComboBox>(kMainCombo); }

void CSettingChangeDevicePage::LoadDeviceChoice() {
  // Stays -1 when no present device has the stored name; the other methods take a negative index
  // as no main device.
  m_nMainDevice = -1;
  m_UsedNames.clear();
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return;
  CString active;
  config->GetActiveDevicePnpID(active);
  for (int d = 0; d < DeviceCount(); ++d) {
    const CardInfo card = Card(d, TRUE);
    const CString name = card.GetDisplayName();
    if (m_nMainDevice < 0 && name == active) m_nMainDevice = d;
    const zanti::config::DeviceKey key = config->OpenDeviceKey(name);
    if (!key) continue;
    DWORD pip = 0;
    // A flag that cannot be read counts as not used. The main device's name can get in here too,
    // since ApplyDeviceChoice sets its flag as well; AddDevicesToList gives that device no row.
    if (config->GetIsPipDevice(key.get(), &pip) == ERROR_SUCCESS && pip == 1 && !IsMergedAway(card)) {
      m_UsedNames.push_back(name);
    }
  }
}

void CSettingChangeDevicePage::LoadSettings() { LoadDeviceChoice(); }

void CSettingChangeDevicePage::AddDevicesToList() {
  // The index may be out of range after devices have gone, for example 2 with two devices left, so
  // the choice is read again first.
  if (m_nMainDevice < 0 || m_nMainDevice >= DeviceCount()) LoadDeviceChoice();
  std::vector<CardInfo> merged;
  // One entry per device in index order, because the indices from ListedDevices are used both on
  // this vector and as device numbers.
  for (int d = 0; d < DeviceCount(); ++d) merged.push_back(Card(d, TRUE));
  CBitmapComboBox* combo = Combo();
  for (int d : ListedDevices(merged)) {
    const CardInfo& card = merged[static_cast<size_t>(d)];
    const CString shown = DeviceShownText(card);
    if (combo != nullptr) {
      const int item = combo->AddString(shown);
      combo->SetItemData(item, static_cast<DWORD_PTR>(d));
      if (d == m_nMainDevice) combo->SetCurSel(item);
    }
    // The main device is in the combo only, so it cannot be ticked as a further one. Rows and
    // device numbers therefore differ: with main device 0, device 1 may sit in row 0, and the item
    // data is what links them.
    if (d == m_nMainDevice || !m_pList) continue;
    const int row = m_pList->InsertItem(m_pList->GetItemCount(), shown);
    m_pList->SetItem(row, static_cast<DWORD_PTR>(d));
    const bool used = std::find(m_UsedNames.begin(), m_UsedNames.end(), card.GetDisplayName()) != m_UsedNames.end();
    m_pList->SetCheck(row, used ? 1 : 0);
  }
  ShowDeviceCapabilities(m_nMainDevice);
}

void CSettingChangeDevicePage::ShowDeviceCapabilities(int device) {
  auto* label = Ctrl<CLabel>(kDescription);
  if (label == nullptr) return;
  label->SetWindowText(device < 0 ? CString() : CapabilityText(Card(device, TRUE), m_Texts));
  label->Invalidate(FALSE);
}

// Keeps the list equal to the listed devices without the main one. With devices 0, 1, 2 and main
// device 0 the list holds 1, 2; choosing 2 deletes its row and appends 0, leaving 1, 0.
void CSettingChangeDevicePage::OnMainDeviceChanged() {
  CBitmapComboBox* combo = Combo();
  if (combo == nullptr || combo->GetCurSel() < 0) return;
  const int main = static_cast<int>(combo->GetItemData(combo->GetCurSel()));
  // Without this return, choosing the same device again would append a row for it while it is
  // still the main one.
  if (main == m_nMainDevice) return;
  if (m_pList) {
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
      if (static_cast<int>(m_pList->GetItem(row)) != main) continue;
      m_pList->DeleteItem(row);
      // The loop must not go on with row after the deletion has shifted the rows, and a device has
      // one row at most.
      break;
    }
    if (m_nMainDevice >= 0) {
      const int row = m_pList->InsertItem(m_pList->GetItemCount(), DeviceShownText(Card(m_nMainDevice, TRUE)));
      m_pList->SetItem(row, static_cast<DWORD_PTR>(m_nMainDevice));
      // The former main device comes back unticked, so it is no longer used unless the user ticks
      // it.
      m_pList->SetCheck(row, 0);
    }
    m_pList->Invalidate(FALSE);
  }
  m_nMainDevice = main;
  ShowDeviceCapabilities(main);
}

// --- reading and storing ---

void CSettingChangeDevicePage::ReadControls() {
  CBitmapComboBox* combo = Combo();
  // Without a selection the main device stays as loaded.
  if (combo != nullptr && combo->GetCurSel() >= 0) m_nMainDevice = static_cast<int>(combo->GetItemData(combo->GetCurSel()));
  std::vector<CardInfo> unmerged;
  // UsedDeviceNames gets the unmerged descriptions, unlike the rest of the page, which asks for
  // merged ones.
  for (int d = 0; d < DeviceCount(); ++d) unmerged.push_back(Card(d, FALSE));
  std::vector<int> ticked;
  if (m_pList) {
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
      if (m_pList->GetCheck(row)) ticked.push_back(static_cast<int>(m_pList->GetItem(row)));
    }
  }
  m_UsedNames = UsedDeviceNames(m_nMainDevice, ticked, unmerged);
}

// Gives the main device first, then the ticked ones in row order. StoredDiffers compares this with
// the snapshot from Activated as a whole, so a different order counts as a change too.
std::vector<CString> CSettingChangeDevicePage::ShownNames() const {
  std::vector<CString> names;
  CBitmapComboBox* combo = Combo();
  if (combo != nullptr && combo->GetCurSel() >= 0) {
    names.push_back(DisplayName(static_cast<int>(combo->GetItemData(combo->GetCurSel()))));
  }
  if (m_pList) {
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
      if (m_pList->GetCheck(row)) names.push_back(DisplayName(static_cast<int>(m_pList->GetItem(row))));
    }
  }
  return names;
}

bool CSettingChangeDevicePage::StoredDiffers() { return ShownNames() != m_Snapshot; }

void CSettingChangeDevicePage::ApplyDeviceChoice() {
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (config == nullptr) return;
  std::vector<int> devices;
  if (m_nMainDevice >= 0 && m_nMainDevice < DeviceCount()) {
    const CString name = DisplayName(m_nMainDevice);
    config->SetActiveDevicePnpID(name);
    if (const zanti::config::DeviceKey key = config->OpenDeviceKey(name)) config->SetIsPipDevice(key.get(), 1);
    // The main device goes in first, so it leads the list given to ReinitializeDevices; the ticked
    // ones follow in index order.
    devices.push_back(m_nMainDevice);
  }
  for (int d = 0; d < DeviceCount(); ++d) {
    if (d == m_nMainDevice) continue;
    const CardInfo card = Card(d, TRUE);
    // Cards merged into another get neither a flag written nor a view.
    if (IsMergedAway(card)) continue;
    const zanti::config::DeviceKey key = config->OpenDeviceKey(card.GetDisplayName());
    if (!key) continue;
    const bool used = std::find(m_UsedNames.begin(), m_UsedNames.end(), card.GetDisplayName()) != m_UsedNames.end();
    // Writing 0 as well as 1 clears the flag of a device that was used before and is now unticked.
    config->SetIsPipDevice(key.get(), used ? 1 : 0);
    if (used) devices.push_back(d);
  }
  // With nothing chosen the frame keeps the views it has: an empty rebuild would leave none.
  if (host != nullptr && !devices.empty()) host->views.ReinitializeDevices(devices);
}

void CSettingChangeDevicePage::SaveSettings() { ApplyDeviceChoice(); }

BOOL CSettingChangeDevicePage::OnBtnClicked(UINT id) {
  if (id == kOk) {
    ReadControls();
    ApplyDeviceChoice();
    const PageHost* host = Host();
    CRegKey product;
    if (host != nullptr && product.Open(HKEY_CURRENT_USER, zanti::config::keys::kProduct) == ERROR_SUCCESS) {
      // Read after ApplyDeviceChoice, so this is the current device of the rebuilt views and not
      // the one before.
      product.SetStringValue(L"LastUsedDevice", host->views.GetCurrentDeviceName());
    }
    // In the wizard OK stores and the page stays. The page change comes last because nothing of
    // this page may be needed after it.
    if (!GetLinker()->IsInWizard()) GetLinker()->ActivatePreviousPage();
    return TRUE;
  }
  // The wizard's way on stores the same choice but leaves LastUsedDevice as it is.
  if (id == static_cast<UINT>(ids::kWizardNext)) {
    ReadControls();
    ApplyDeviceChoice();
    GetLinker()->ActivateNextWizardPage(nullptr);
    return TRUE;
  }
  return CSettingsPage::OnBtnClicked(id);
}

// --- activation ---

void CSettingChangeDevicePage::InitLayout() {
  CSettingsPage::InitLayout();
  const bool rtl = zanti::pages::PageLanguage(*this) == kArabic;
  m_rcList.left = rtl ? 96 : 433;
  m_rcList.right = rtl ? 850 : 1184;
  // Indexed by the page aspect, 0 to 3. Each pair is 335 apart (780 - 445, 691 - 356), so the
  // aspect moves the list without changing its height.
  static constexpr int kTop[4] = {445, 426, 356, 379}, kBottom[4] = {780, 761, 691, 714};
  const int aspect = zanti::pages::PageAspectIndex(*this);
  m_rcList.top = kTop[aspect];
  m_rcList.bottom = kBottom[aspect];
}

void CSettingChangeDevicePage::CreateList() {
  const bool rtl = zanti::pages::PageLanguage(*this) == kArabic;
  auto list = std::make_unique<CCheckList>();
  if (rtl) {
    list->m_bRightToLeft = TRUE;
    list->m_nTextFormat = DT_VCENTER | DT_SINGLELINE | DT_RIGHT;
  }
  CDC* dc = GetFrameDC();
  for (int state = 0; state < 8; ++state) {
    // release() gives up the page's hold on the bitmap, so the list has it from here on.
    list->SetImage(state, LoadBitmapById(dc, rtl ? kCheckImagesRtl[state] : kCheckImages[state]).release());
  }
  ReleaseFrameDC(dc);
  // The page can be activated again, and a CFont must let go of its old font before it creates
  // another. The size below is in tenths of a point, so 200 is 20 points.
  m_ListFont.DeleteObject();
  m_ListFont.CreatePointFont(200, L"MS Shell Dlg");
  list->SetControlFont(&m_ListFont);
  // The control gets its size in layout units, while its window is created from the rectangle
  // ScaleRect has converted.
  list->SetControlSize(m_rcList.Width(), m_rcList.Height());
  std::copy(std::begin(kLookText), std::end(kLookText), list->m_crLookText);
  list->SetColumnCount(1);
  list->SetColumn(0, L"Device", 300);
  CRect window;
  ScaleRect(m_rcList, window);
  // m_pList is set only once the window exists. If creation fails it stays null, which the other
  // methods check, and the page works with the combo alone.
  if (list->Create(nullptr, L"List", WS_CHILD | WS_VISIBLE | WS_TABSTOP, window, GetFrameWnd(), kList)) {
    m_pList = std::move(list);
  }
}

BOOL CSettingChangeDevicePage::Activated() {
  if (!CSettingsPage::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, kLogoImage, kTitleText, kSubtitleText);
  CWnd* next = GetCtrl(static_cast<UINT>(ids::kWizardNext));
  if (IsWizardStep() && next != nullptr) {
    next->EnableWindow(TRUE);
    next->SetFocus();
  }
  const bool rtl = zanti::pages::PageLanguage(*this) == kArabic;
  if (auto* label = Ctrl<CLabel>(kDescription)) {
    static constexpr int kPoints[4] = {200, 180, 120, 120};
    label->m_nTextFormat = rtl ? DT_RIGHT : DT_LEFT;
    m_DescriptionFont.DeleteObject();
    // Tenths of a point again: 20, 18, 12 and 12 points by aspect.
    m_DescriptionFont.CreatePointFont(kPoints[zanti::pages::PageAspectIndex(*this)], L"MS Shell Dlg");
    label->SetControlFont(&m_DescriptionFont);
  }
  // The list has to exist, and the texts below have to be loaded, before AddDevicesToList: it
  // fills the rows and ends by showing the capabilities from m_Texts.
  CreateList();
  if (CResHolder* res = GetResHolder()) {
    m_Texts.header.Empty();
    res->LoadLabelStrById(kHeaderText, &m_Texts.header);
    for (int i = 0; i < kCapabilityCount; ++i) {
      m_Texts.names[i].Empty();
      res->LoadStrById(kCapabilityIds[i], &m_Texts.names[i], CapabilityFallback(kCapabilityIds[i]));
    }
  }
  AddDevicesToList();
  // Taken from the filled controls, so an untouched page compares equal in StoredDiffers.
  m_Snapshot = ShownNames();
  if (IsWizardStep() && next != nullptr && ::IsWindowEnabled(next->GetSafeHwnd())) next->SetFocus();
  return TRUE;
}

void CSettingChangeDevicePage::Deactivated() {
  zanti::pages::HideBackdrop(*this);
  // The base reads the controls, the list included, before they go.
  CSettingsPage::Deactivated();
  if (m_pList) {
    // The window goes before its object, and both go before the fonts below, which the list and
    // the label were given.
    if (m_pList->GetSafeHwnd() != nullptr) m_pList->DestroyWindow();
    m_pList.reset();
  }
  m_Snapshot.clear();
  m_ListFont.DeleteObject();
  m_DescriptionFont.DeleteObject();
}

// --- drawing and messages ---

void CSettingChangeDevicePage::Draw(CDC* dc, const CRect& rect) {
  // The base paints first, because CaptureBackground then takes what lies under the list from this
  // same DC; the list is redrawn over it. A paint that misses the list's rectangle needs neither.
  CSettingsPage::Draw(dc, rect);
  CRect meet;
  if (!m_pList || m_pList->GetSafeHwnd() == nullptr || !meet.IntersectRect(&rect, &m_rcList)) return;
  const CPoint at(m_rcList.left, m_rcList.top);
  m_pList->CaptureBackground(dc, &at);
  m_pList->Invalidate(FALSE);
}

void CSettingChangeDevicePage::OnSize(UINT type, int cx, int cy) {
  CSettingsPage::OnSize(type, cx, cy);
  if (!m_pList || m_pList->GetSafeHwnd() == nullptr) return;
  CRect window;
  ScaleRect(m_rcList, window);
  m_pList->MoveWindow(&window, TRUE);
}

BOOL CSettingChangeDevicePage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Captures result alone and not this, so it can still be called after the page has been deleted.
  const auto consumed = [result] {
    if (result != nullptr) *result = 0;
    return TRUE;
  };
  if (message == zanti::msg::kFirstRunWizard && lParam != 0) {
    GetLinker()->ActivatePreviousPage();
    return consumed();
  }
  if (message == WM_COMMAND && LOWORD(wParam) == kMainCombo && HIWORD(wParam) == CBN_SELCHANGE) {
    OnMainDeviceChanged();
    return consumed();
  }
  if (message == zanti::msg::kDeviceChanged) {
    // With the last view gone the base sends the user home, which deletes this page: nothing of
    // it may be touched after that.
    const PageHost* host = Host();
    // Worked out into a local before the base call, since the page can no longer be asked
    // afterwards.
    const bool lastGone = wParam == 0 && (host == nullptr || host->views.GetVideoWindowCount() == 0);
    CSettingsPage::PreWindowProc(message, wParam, lParam, result);
    if (lastGone) return consumed();
    // Old indices may now mean other devices, so the stored choice is read again and both controls
    // are emptied and refilled. Ticks not yet stored are lost.
    LoadDeviceChoice();
    if (CBitmapComboBox* combo = Combo()) combo->ResetContent();
    if (m_pList) m_pList->DeleteAllItems();
    AddDevicesToList();
    UpdateButtonStates();
    return consumed();
  }
  if (message == WM_NOTIFY && m_pList && lParam != 0) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Notifications of other controls belong to the base.
    if (header->hwndFrom != m_pList->GetSafeHwnd()) return CSettingsPage::PreWindowProc(message, wParam, lParam, result);
    const int code = static_cast<int>(header->code);
    if (code == static_cast<int>(LVN_ITEMCHANGED) || code == static_cast<int>(NM_SETFOCUS)) {
      const int row = m_pList->GetCurSel();
      // The description follows the list's current row; with no valid row, -1 empties it.
      ShowDeviceCapabilities(row >= 0 && row < m_pList->GetItemCount() ? static_cast<int>(m_pList->GetItem(row)) : -1);
      return consumed();
    }
    if (code == static_cast<int>(NM_KILLFOCUS)) {
      CBitmapComboBox* combo = Combo();
      // When the focus leaves the list, the description goes back to the device chosen in the
      // combo.
      ShowDeviceCapabilities(combo != nullptr && combo->GetCurSel() >= 0 ? static_cast<int>(combo->GetItemData(combo->GetCurSel())) : -1);
      return consumed();
    }
  }
  return CSettingsPage::PreWindowProc(message, wParam, lParam, result);
}

// --- keys ---

BOOL CSettingChangeDevicePage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key != VK_UP && key != VK_DOWN && key != VK_LEFT && key != VK_RIGHT) return CSettingsPage::OnKeyDown(key, repeat, flags);
  KeyFocus at;
  // Without a known focus the arrow key is swallowed and nothing moves.
  if (!GetKeyFocus(&at)) return TRUE;
  const bool onList = m_pList && at.focus->GetSafeHwnd() == m_pList->GetSafeHwnd();
  // The video gets -1, which matches no control id below; the list is recognised by its window
  // handle.
  const int id = at.onVideo ? -1 : onList ? static_cast<int>(kList) : at.focus->GetDlgCtrlID();
  const bool wizard = GetLinker()->IsInWizard();
  const int next = ids::kWizardNext, slot = ids::kWizardSlot;
  auto ctrl = [this](int ctrlId) { return GetCtrl(static_cast<UINT>(ctrlId)); };
  // The list's row: the first visible one, or five below it for Up; the last at most.
  auto toList = [this](int offset) {
    if (!m_pList || m_pList->GetItemCount() == 0) return;
    // With top row 2, offset 5 and six rows this is min(7, 5) = 5, the last row.
    m_pList->SetCurSel(std::min(m_pList->GetTopIndex() + offset, m_pList->GetItemCount() - 1));
    m_pList->SetFocus();
    m_pList->Invalidate(FALSE);
  };
  CWnd* target = nullptr;
  if (key == VK_LEFT || key == VK_RIGHT) {
    const bool fromButtons = at.onVideo || id == static_cast<int>(kOk) || id == static_cast<int>(kCancel) || id == next || id == slot;
    // Left and Right do the same thing: from the buttons or the video to the combo, from anywhere
    // else to Next or OK.
    target = fromButtons ? ctrl(kMainCombo) : ctrl(wizard ? next : kOk);
  } else if (key == VK_UP) {
    // Up goes from OK to the video and on to Cancel, or straight to Cancel when no video is shown;
    // in the wizard Next and the slot button take those places. Down runs the same ring backwards.
    if (at.onVideo) target = ctrl(wizard ? slot : kCancel);
    else if (id == static_cast<int>(kOk)) target = at.videoShown ? at.video : ctrl(kCancel);
    else if (id == static_cast<int>(kMainCombo)) return toList(5), TRUE;
    else if (id == next) target = at.videoShown ? at.video : ctrl(slot);
    else return CSettingsPage::OnKeyDown(key, repeat, flags);
  } else {
    if (at.onVideo) target = ctrl(wizard ? next : kOk);
    else if (id == static_cast<int>(kCancel)) target = at.videoShown ? at.video : ctrl(kOk);
    else if (id == static_cast<int>(kMainCombo)) return toList(0), TRUE;
    else if (id == static_cast<int>(kList)) target = ctrl(kMainCombo);
    else if (id == slot) target = at.videoShown ? at.video : ctrl(next);
    else return CSettingsPage::OnKeyDown(key, repeat, flags);
  }
  // A control the page lacks leaves the focus where it is.
  if (target != nullptr) target->SetFocus();
  return TRUE;
}
