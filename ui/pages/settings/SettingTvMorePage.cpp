// SettingTvMorePage.cpp: the TV options page over the device keys, the native country data and
// the control object.
#include "ui/pages/settings/SettingTvMorePage.h"

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/UiCtrlList.h"
#include "engine/control/MorlControl.h"
#include "engine/core/SourceKind.h"
#include "engine/program/ProgramCollector.h"
#include "platform/registry/RegKey.h"
#include "platform/win/WinUser.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/Label.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/settings/SettingMenuRules.h"
#include "ui/pages/settings/TvOptions.h"

namespace ids = zanti::ids;
using namespace zanti::settings;

namespace {

// Edits one device's country and input standards by way of members that stand between the device
// key and the combo boxes. LoadSettings fills the members from the key, Activated fills the lists
// from the members and lays out the rows, and ReadControls takes the selections back. SaveSettings
// writes the members, not the combos, so ReadControls has to run first. A standard of 0 marks an
// input without a stored value, and loading, layout, reading and saving all leave such an input
// out. Saving also reaches the running device, stopping and restarting a preview where needed.
constexpr int kLogoImage = 2015, kTitleText = 106, kTunerSubtitle = 101, kCaptureSubtitle = 641;
constexpr UINT kCountryLabel = 3227;
constexpr UINT kHiddenCtrls[] = {3889, 3890, 3891};
constexpr int kRowGap = 20;
constexpr UINT kEditLostFocus = 0x200;

using Getter = LONG (CMorlConfigure::*)(CRegKey*, DWORD*);
using Setter = LONG (CMorlConfigure::*)(CRegKey*, DWORD);
// Indexed by input, so the order here must match kSetFormat and the label, combo and kind arrays
// of the class.
constexpr Getter kGetFormat[CSettingTvMorePage::kInputs] = {&CMorlConfigure::GetSVideoFormat, &CMorlConfigure::GetCompositeFormat,
                                                            &CMorlConfigure::GetComponentFormat, &CMorlConfigure::GetHdmiFormat};
constexpr Setter kSetFormat[CSettingTvMorePage::kInputs] = {&CMorlConfigure::SetSVideoFormat, &CMorlConfigure::SetCompositeFormat,
                                                            &CMorlConfigure::SetComponentFormat, &CMorlConfigure::SetHdmiFormat};

// Falls back to the given value when the combo is missing or has no selection, so reading the
// controls cannot wipe out a loaded value.
int SelectedValue(CBitmapComboBox* combo, int otherwise) {
  return combo != nullptr && combo->GetCurSel() >= 0 ? static_cast<int>(combo->GetItemData(combo->GetCurSel())) : otherwise;
}

UiCtrlDesc* DescOf(CUiCtrlList* list, UINT id) {
  return list != nullptr ? list->GetAt(list->FindCtrlIndex(static_cast<int>(id))) : nullptr;
}

}  // namespace

CSettingTvMorePage::CSettingTvMorePage(int pageId, CPageLinker* linker) : CSettingsPage(pageId, linker, {kOk, kCancel, 0}) {}

// --- values ---

bool CSettingTvMorePage::ReadStored(Stored* stored) {
  // Returns false only when the configuration or the key is unavailable. A missing single value is
  // no failure: the country keeps its default of 1 and the standard its 0.
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return false;
  const zanti::config::DeviceKey key = config->OpenDeviceKey(m_strDevice);
  if (!key) return false;
  DWORD value = 0;
  if (config->GetCountryCode(key, &value) == ERROR_SUCCESS) stored->country = static_cast<int>(value);
  for (int i = 0; i < kInputs; ++i) {
    value = 0;
    if ((config->*kGetFormat[i])(key, &value) == ERROR_SUCCESS) stored->formats[i] = value;
  }
  return true;
}

void CSettingTvMorePage::LoadSettings() {
  const PageHost* host = Host();
  if (host == nullptr) return;
  // Set before reading, because ReadStored opens the key under this name.
  m_strDevice = host->views.GetCurrentDeviceName();
  Stored stored;
  if (!ReadStored(&stored)) return;
  m_nCountry = stored.country;
  for (int i = 0; i < kInputs; ++i) m_Formats[i] = stored.formats[i];
}

// Compares the store with the members, not with the combos, so a new selection counts only after
// ReadControls. A key that cannot be read counts as no difference, and a key without values
// matches the initial members.
bool CSettingTvMorePage::StoredDiffers() {
  Stored stored;
  if (!ReadStored(&stored)) return false;
  if (stored.country != m_nCountry) return true;
  for (int i = 0; i < kInputs; ++i) {
    if (stored.formats[i] != m_Formats[i]) return true;
  }
  return false;
}

bool CSettingTvMorePage::HasList(int input) const { return Ctrl<CBitmapComboBox>(kInputCombos[input]) != nullptr; }

void CSettingTvMorePage::ReadControls() {
  m_nCountry = SelectedValue(Ctrl<CBitmapComboBox>(kCountryCombo), m_nCountry);
  for (int i = 0; i < kInputs; ++i) {
    // The list of such an input was not filled; skipping it keeps the 0 that marks it as absent.
    if (m_Formats[i] == 0) continue;
    m_Formats[i] = static_cast<DWORD>(SelectedValue(Ctrl<CBitmapComboBox>(kInputCombos[i]), static_cast<int>(m_Formats[i])));
  }
}

// --- activation ---

BOOL CSettingTvMorePage::Activated() {
  if (!CSettingsPage::Activated()) return FALSE;
  const PageHost* host = Host();
  zanti::pages::ShowBackdrop(*this, kLogoImage, kTitleText,
                             host != nullptr && host->views.IsOnlyCaptureDevice() ? kCaptureSubtitle : kTunerSubtitle);
  // m_strDevice names the device the members belong to, so they are reloaded only when the view
  // has changed to another one. This has to precede the fills and PlaceRows, which work from the
  // members.
  if (host != nullptr && host->views.GetCurrentDeviceName() != m_strDevice) LoadSettings();
  FillCountries();
  CardInfo card;
  if (host != nullptr && GetControl() != nullptr) GetControl()->GetCardInfo(host->views.GetCurrentDeviceId(), &card, TRUE);
  FillFormats(card);
  PlaceRows();
  for (UINT id : kHiddenCtrls) ShowCtrl(id, SW_HIDE);
  if (IsWizardStep()) {
    CWnd* next = GetCtrl(static_cast<UINT>(ids::kWizardNext));
    if (next != nullptr && ::IsWindowEnabled(next->GetSafeHwnd())) next->SetFocus();
  }
  return TRUE;
}

void CSettingTvMorePage::Deactivated() {
  zanti::pages::HideBackdrop(*this);
  CSettingsPage::Deactivated();
}

void CSettingTvMorePage::FillCountries() {
  auto* combo = Ctrl<CBitmapComboBox>(kCountryCombo);
  const PageHost* host = Host();
  ZANTITV::PROGRAM::ProgramCollector* collector = host != nullptr ? host->tuning.GetProgramCollector() : nullptr;
  if (combo == nullptr || collector == nullptr) return;
  combo->ResetContent();
  for (const auto& [name, id] : collector->GetCountryList()) {
    const int item = combo->AddString(name);
    // The country id travels as item data because the item's position says nothing about it. If no
    // entry matches m_nCountry, nothing is selected and SelectedValue later keeps the stored id.
    combo->SetItemData(item, static_cast<DWORD_PTR>(id));
    if (id == m_nCountry) combo->SetCurSel(item);
  }
}

void CSettingTvMorePage::FillFormats(const CardInfo& card) {
  // The decoder's formats form a bit mask. A mask of 273 is 0x1 + 0x10 + 0x100 and gives three
  // items, each carrying its own flag as item data.
  const std::vector<FormatItem> items = FormatItems(card.GetDecoderAvailableTVFormats());
  for (int i = 0; i < kInputs; ++i) {
    auto* combo = Ctrl<CBitmapComboBox>(kInputCombos[i]);
    if (m_Formats[i] == 0 || combo == nullptr) continue;
    combo->ResetContent();
    for (const FormatItem& format : items) {
      const int item = combo->AddString(format.name);
      combo->SetItemData(item, format.flag);
      if (format.flag == m_Formats[i]) combo->SetCurSel(item);
    }
  }
}

void CSettingTvMorePage::PlaceFormatRow(UINT label, UINT list, bool shown) {
  UiCtrlDesc* labelDesc = DescOf(GetCtrlList(), label);
  UiCtrlDesc* listDesc = DescOf(GetCtrlList(), list);
  if (labelDesc == nullptr || listDesc == nullptr) return;
  // Two zeros mean that this is the first row of the layout. Its own place becomes the starting
  // point even if the row is then hidden, which is how a lone composite row ends up where S-Video
  // stands.
  if (m_nLabelTop == 0 && m_nListTop == 0) {
    m_nLabelTop = labelDesc->y;
    m_nListTop = listDesc->y;
  }
  // Returning before the advance below lets the next shown row take this place.
  if (!shown) {
    for (UiCtrlDesc* desc : {labelDesc, listDesc}) desc->visible = 0;
    ShowCtrl(label, SW_HIDE);
    ShowCtrl(list, SW_HIDE);
    return;
  }
  labelDesc->y = m_nLabelTop;
  listDesc->y = m_nListTop;
  for (UiCtrlDesc* desc : {labelDesc, listDesc}) {
    int x = 0, y = 0, w = 0, h = 0;
    // Descriptors hold skin coordinates; the window needs the scaled ones.
    ScaleCoords(desc->x, desc->y, desc->width, desc->height, x, y, w, h);
    if (CWnd* wnd = GetCtrl(static_cast<UINT>(desc->id))) wnd->MoveWindow(x, y, w, h, TRUE);
  }
  // Both tops move by the same amount, so each row keeps the first row's distance between label
  // and list. With a label 24 high and a list 30 high, the next row starts 24 + 30 + 20 = 74
  // lower.
  const int advance = labelDesc->height + listDesc->height + kRowGap;
  m_nLabelTop += advance;
  m_nListTop += advance;
}

void CSettingTvMorePage::PlaceRows() {
  // Restarts the running position; without it a second activation would stack the rows below those
  // of the first.
  m_nLabelTop = m_nListTop = 0;
  for (int i = 0; i < kInputs; ++i) {
    if (HasList(i)) PlaceFormatRow(kInputLabels[i], kInputCombos[i], m_Formats[i] != 0);
  }
  ClearScrollRows();
  UiCtrlDesc* up = DescOf(GetCtrlList(), kScrollUp);
  // After the loop m_nLabelTop is where one more label would go. Once that reaches the scroll-up
  // button the rows become scroll rows, with the country first; otherwise the scroll controls are
  // hidden below.
  if (up != nullptr && GetCtrl(kScrollUp) != nullptr && m_nLabelTop >= up->y) {
    AddScrollRow(kCountryLabel, {kCountryCombo});
    for (int i = 0; i < kInputs; ++i) {
      if (m_Formats[i] != 0 && HasList(i)) AddScrollRow(kInputLabels[i], {kInputCombos[i]});
    }
    SetScrollAreaBottom(up->y);
    return;
  }
  for (UINT id : {kScrollUp, kScrollDown, kRowText}) {
    ShowCtrl(id, SW_HIDE);
    if (UiCtrlDesc* desc = DescOf(GetCtrlList(), id)) desc->visible = 0;
  }
}

void CSettingTvMorePage::RefillFormats() {
  // The country is taken over at once, while the new standards are only selected in the lists and
  // reach m_Formats through ReadControls.
  m_nCountry = SelectedValue(Ctrl<CBitmapComboBox>(kCountryCombo), m_nCountry);
  const PageHost* host = Host();
  ZANTITV::PROGRAM::ProgramCollector* collector = host != nullptr ? host->tuning.GetProgramCollector() : nullptr;
  if (collector == nullptr) return;
  const DWORD standard = CountryStandard(collector->GetCountryTvOuts(m_nCountry));
  for (int i = 0; i < kInputs; ++i) {
    auto* combo = Ctrl<CBitmapComboBox>(kInputCombos[i]);
    if (m_Formats[i] == 0 || combo == nullptr) continue;
    for (int item = 0; item < combo->GetCount(); ++item) {
      // A list without the country's standard runs through the loop unchanged and keeps its
      // selection.
      if (combo->GetItemData(item) != standard) continue;
      combo->SetCurSel(item);
      combo->Invalidate(FALSE);
      break;
    }
  }
}

// --- saving ---

void CSettingTvMorePage::SaveSettings() {
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (config == nullptr || host == nullptr || control == nullptr) return;
  const zanti::config::DeviceKey key = config->OpenDeviceKey(m_strDevice);
  if (!key) return;
  zanti::config::DeviceKey partner;
  for (int d = 0; d < control->GetDeviceCount(); ++d) {
    if (control->GetDeviceDisplayName(d) != m_strDevice) continue;
    // The partner is the device at the next index. Without a pairing its key stays empty, and the
    // loops over keys skip the null entry.
    if (control->IsPairedWithNextDevice(d) || control->IsPairedWithNextDeviceEx(d)) {
      partner = config->OpenDeviceKey(control->GetDeviceDisplayName(d + 1));
    }
    break;
  }
  CRegKey* keys[2] = {key.get(), partner.get()};
  const auto write = [&](Setter set, DWORD value) {
    for (CRegKey* k : keys)
      if (k != nullptr) (config->*set)(k, value);
  };
  // Multi view is left before anything is written or the device is touched.
  if (host->views.IsMultiView()) host->tuning.ToggleMultiView(nullptr, nullptr);
  write(&CMorlConfigure::SetCountryCode, static_cast<DWORD>(m_nCountry));

  ZANTITV::PROGRAM::ProgramCollector* collector = host->tuning.GetProgramCollector();
  const std::vector<CString> tvOuts = collector != nullptr ? collector->GetCountryTvOuts(m_nCountry) : std::vector<CString>();
  CardInfo card;
  control->GetCardInfo(host->views.GetCurrentDeviceId(), &card, TRUE);
  DWORD atsc = 0;
  config->GetAtscSourceType(key, &atsc);
  // The stored value says remove, the rule says keep, hence the inversion: 0 keeps digital radio,
  // 1 removes it.
  write(&CMorlConfigure::SetRemoveDigitalRadio, KeepsDigitalRadio(card, m_nCountry, atsc) ? 0 : 1);
  const bool is525 = IsLine525Standard(CountryStandard(tvOuts));
  write(&CMorlConfigure::SetIsNTSC, is525 ? 1 : 0);

  const bool cable = collector != nullptr && collector->GetCountryCableChannelPlans(m_nCountry) != 0;
  const int videoStandard = collector != nullptr ? collector->GetCountryVideoStandard(m_nCountry) : 0;
  for (CRegKey* k : keys) {
    if (k == nullptr) continue;
    // Each half is fitted from its own stored type. A type that is not stored is not created, and
    // one that already fits is not rewritten. For example, type 5 becomes 0 when the country
    // changes to 1.
    DWORD type = 0;
    if (config->GetAtscSourceType(k, &type) == ERROR_SUCCESS) {
      const DWORD fitted = FittedAtscSourceType(type, cable, m_nCountry);
      if (fitted != type) config->SetAtscSourceType(k, fitted);
    }
    if (config->GetAnalogSourceType(k, &type) == ERROR_SUCCESS) {
      const DWORD fitted = FittedAnalogSourceType(type, cable, videoStandard);
      if (fitted != type) config->SetAnalogSourceType(k, fitted);
    }
  }
  // Taken before ApplyCountryToDevice, which may stop and restart the device, so that
  // ApplyInputsToDevice can put the view back on this kind.
  const int kind = host->views.GetCurrentSourceKind();
  ApplyCountryToDevice(is525);
  for (int i = 0; i < kInputs; ++i) {
    // HDMI, the last input, is saved only if the page has its list. The other inputs are saved
    // without one too, with the value that was loaded.
    if (m_Formats[i] == 0 || (i == kInputs - 1 && !HasList(i))) continue;
    write(kSetFormat[i], m_Formats[i]);
  }
  ApplyInputsToDevice(kind);
}

// Uses the host and control without checking them; SaveSettings has done so before calling. The
// device receives the country in any state, but the 525-line flag, program list and preview are
// dealt with only when a running tuner preview was stopped here.
void CSettingTvMorePage::ApplyCountryToDevice(bool is525) {
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  ZANTITV::PROGRAM::ProgramCollector* collector = host->tuning.GetProgramCollector();
  int device = host->views.GetCurrentDeviceId();
  const int kind = host->views.GetCurrentSourceKind();
  const bool restart = host->views.GetCurrentDeviceState() == video_state::kPreview && !IsExternalVideoSource(kind);
  if (restart) host->tuning.StopDevice();
  const std::vector<CString> tvOuts = collector != nullptr ? collector->GetCountryTvOuts(m_nCountry) : std::vector<CString>();
  const int audio = collector != nullptr ? collector->GetCountryAudioStandard(m_nCountry) : 0;
  control->SetCountry(device, m_nCountry, audio, static_cast<int>(CountryStandardForDevice(tvOuts)));
  // HasNativeCountryName takes a pointer, so it gets a copy and the device id used below cannot
  // change.
  int copy = device;
  control->EnableAC3Support(device, host->views.HasNativeCountryName(&copy));
  if (!restart) return;
  // Must come before StartPreview so that the restarted preview runs with the new line count.
  control->SetIs525Lines(device, is525 ? 1 : 0);
  host->tuning.SwitchProgramList(m_strDevice, kind, FALSE);
  host->tuning.StartPreview(&m_rcVideo);
}

void CSettingTvMorePage::ApplyInputsToDevice(int kind) {
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  const int device = host->views.GetCurrentDeviceId();
  for (int i = 0; i < kInputs; ++i) {
    if (m_Formats[i] == 0 || (i == kInputs - 1 && !HasList(i))) continue;
    // Only the input now being previewed needs a restart. The values in kInputKinds differ, so a
    // source kind matches one input at most.
    if (host->views.GetCurrentDeviceState() != video_state::kPreview || host->views.GetCurrentSourceKind() != kInputKinds[i]) continue;
    host->tuning.StopDevice();
    // The line count follows this input's own standard here, not the country's, since the user may
    // have chosen a different one.
    control->SetIs525Lines(device, IsLine525Standard(m_Formats[i]) ? 1 : 0);
    control->SetDecoderTVFormat(device, static_cast<int>(m_Formats[i]));
    // The preview comes back on the source kind the view had when saving began.
    if (CVideoWnd* view = host->views.GetCurrentVideoWindow()) view->m_nSourceKind = kind;
    host->tuning.StartPreview(&m_rcVideo);
  }
}

// --- buttons, messages, keys ---

BOOL CSettingTvMorePage::OnBtnClicked(UINT id) {
  switch (id) {
    case kOk: {
      // SaveSettings writes the members, so the selections have to be read into them first.
      ReadControls();
      SaveSettings();
      CMorlConfigure* config = GetConfigure();
      const PageHost* host = Host();
      if (config != nullptr && host != nullptr) {
        if (const zanti::config::DeviceKey key = config->OpenDeviceKey(host->views.GetCurrentDeviceName())) {
          DWORD country = 0;
          // Reads back what is now stored; m_nCountryCode keeps its value if that fails.
          if (config->GetCountryCode(key, &country) == ERROR_SUCCESS) m_nCountryCode = country;
        }
      }
      GetLinker()->ActivatePreviousPage();
      return TRUE;
    }
    case kCountryCombo: RefillFormats(); return TRUE;
    case kScrollUp: ScrollUp(TRUE); return TRUE;
    case kScrollDown: ScrollDown(TRUE); return TRUE;
    default: break;
  }
  if (id == static_cast<UINT>(ids::kWizardNext)) {
    ReadControls();
    SaveSettings();
    GetLinker()->ActivateNextWizardPage(nullptr);
    return TRUE;
  }
  return CSettingsPage::OnBtnClicked(id);
}

void CSettingTvMorePage::OnCtrlChanged(UINT& id) {
  if (id == kCountryCombo) RefillFormats();
  CSettingsPage::OnCtrlChanged(id);
}

BOOL CSettingTvMorePage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_SETCURSOR) {
    // For WM_SETCURSOR, wParam is the window under the cursor; the label changes only when
    // GetScrollPosText has a text for it. The message still goes on to the base page.
    CString text;
    if (auto* label = Ctrl<CLabel>(kRowText); label != nullptr && GetScrollPosText(reinterpret_cast<HWND>(wParam), text)) {
      label->SetWindowText(text);
      label->Invalidate(FALSE);
    }
  } else if (message == WM_MOUSEWHEEL) {
    // The wheel delta is signed, so the cast matters: one notch towards the user arrives as
    // 0xFF88, which is -120 as a short but 65416 unsigned.
    if (static_cast<short>(HIWORD(wParam)) < 0) ScrollDown(TRUE);
    else ScrollUp(TRUE);
  } else if (message == WM_COMMAND && HIWORD(wParam) == kEditLostFocus) {
    // The notification code is in the high word of wParam; this one ends here with result 0 and
    // does not reach the base page.
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  return CSettingsPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CSettingTvMorePage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key != VK_UP && key != VK_DOWN && key != VK_LEFT && key != VK_RIGHT) return CSettingsPage::OnKeyDown(key, repeat, flags);
  KeyFocus at;
  // Without a known focus the arrow key is swallowed and nothing moves.
  if (!GetKeyFocus(&at)) return TRUE;
  const int id = at.onVideo ? -1 : at.focus->GetDlgCtrlID();
  const bool wizard = GetLinker()->IsInWizard();
  const bool first = GetLinker()->IsFirstWizardPage();
  const int back = ids::kWizardBack, next = ids::kWizardNext, slot = ids::kWizardSlot;
  // The wizard button that stands in for OK: Next on the first page, Back on later ones.
  const int wizardStep = first ? next : back;
  auto ctrl = [this](int ctrlId) { return GetCtrl(static_cast<UINT>(ctrlId)); };
  const bool inRows = id == 3228 || id == 3230 || id == 3232 || id == 3883 || id == 3897 || (id >= 3889 && id <= 3891);
  CWnd* target = nullptr;
  if (key == VK_LEFT || key == VK_RIGHT) {
    // Left and right both switch sides: from the video or a button to the country list, and from
    // elsewhere to OK or the wizard button.
    const bool fromButtons = at.onVideo || id == static_cast<int>(kOk) || id == static_cast<int>(kCancel) || id == back ||
                             id == next || id == slot;
    target = fromButtons ? ctrl(kCountryCombo) : ctrl(wizard ? wizardStep : kOk);
  } else if (inRows) {
    // The previous or next control of the rows in tab order.
    CWnd* frame = GetFrameWnd();
    CWnd* step = at.focus;
    // The walk ends when it wraps around to the starting control, and the guard limits it to 64
    // steps should it not come back there.
    for (int guard = 0; frame != nullptr && guard < 64; ++guard) {
      step = frame->GetNextDlgTabItem(step, key == VK_UP);
      if (step == nullptr || step == at.focus) break;
      const int stepId = step->GetDlgCtrlID();
      // The range is wider than inRows and also takes in the scroll buttons 3892 and 3893.
      if (stepId >= 3228 && stepId <= 3897) {
        target = step;
        break;
      }
    }
  } else if (key == VK_UP) {
    // Up runs backwards through the buttons and the video. From OK it goes to the video if that is
    // shown, otherwise to Cancel; the branch for down mirrors this.
    if (at.onVideo) target = ctrl(wizard ? slot : kCancel);
    else if (id == static_cast<int>(kOk)) target = at.videoShown ? at.video : ctrl(kCancel);
    else if (id == back) target = at.videoShown ? at.video : ctrl(slot);
    else if (id == next) target = first ? (at.videoShown ? at.video : ctrl(slot)) : ctrl(back);
    else return CSettingsPage::OnKeyDown(key, repeat, flags);
  } else {
    if (at.onVideo) target = ctrl(wizard ? wizardStep : kOk);
    else if (id == static_cast<int>(kCancel)) target = at.videoShown ? at.video : ctrl(kOk);
    else if (id == slot) target = at.videoShown ? at.video : ctrl(wizardStep);
    else return CSettingsPage::OnKeyDown(key, repeat, flags);
  }
  // With no target, as when the walk finds no row control, focus stays put and the key still
  // counts as handled.
  if (target != nullptr) target->SetFocus();
  return TRUE;
}
