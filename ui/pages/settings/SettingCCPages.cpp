// SettingCCPages.cpp: the caption pages over the "Ui" and "DtvCC" values and the control
// object's caption operations.
#include "ui/pages/settings/SettingCCPages.h"

#include <algorithm>

#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "app/skin/UiCtrlList.h"
#include "engine/control/MorlControl.h"
#include "engine/core/SourceKind.h"
#include "platform/win/WinUser.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/Label.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

using namespace zanti::settings;

namespace {

// Lets the user choose the caption service on one page and the look of digital captions on
// another. Both pages keep the settings in member values: loading fills them from the
// configuration, activation turns them into list selections, and reading the controls takes the
// selections back. Saving writes the configuration first and passes the values to the current
// device only if that device supports captions and has them enabled. The list entries carry the
// stored value as item data, so rows and values need not agree.
constexpr int kLogoImage = 2015, kTitleText = 106, kSubtitleText = 445;
constexpr int kDefaultText = 178;

// The fallback is returned as it is when there is no resource holder, and is handed to the loader
// otherwise.
CString Text(CResHolder* res, int id, LPCWSTR fallback = L"") {
  CString text = fallback;
  if (res != nullptr) res->LoadStrById(id, &text, fallback);
  return text;
}

// The number follows the text without a space, so a text "X" with 3 gives "X3".
CString Numbered(CResHolder* res, int id, int n) {
  CString text;
  text.Format(L"%s%d", Text(res, id).GetString(), n);
  return text;
}

// Returns the item data of the selected row, not the row number. With no control or no selection
// the caller's value comes back, so passing the current setting keeps it unchanged.
int Selected(CBitmapComboBox* combo, int otherwise) {
  return combo != nullptr && combo->GetCurSel() >= 0 ? static_cast<int>(combo->GetItemData(combo->GetCurSel())) : otherwise;
}

// The current device decodes captions and has them switched on; false without a view.
bool CaptionsOn(const PageHost* host, CMorlControl* control) {
  if (host == nullptr || control == nullptr || host->views.GetCurrentVideoWindow() == nullptr) return false;
  const int device = host->views.GetCurrentDeviceId();
  LONG supported = 0, enabled = 0;
  // Both queries have to succeed and report a nonzero value; a failed call counts as captions off.
  return control->IsSupportClosedCaption(device, &supported) && supported != 0 &&
         control->IsClosedCaptionEnable(device, &enabled) && enabled != 0;
}

UiCtrlDesc* DescOf(CUiCtrlList* list, UINT id) {
  return list != nullptr ? list->GetAt(list->FindCtrlIndex(static_cast<int>(id))) : nullptr;
}

}  // namespace

// --- CSettingCCPage ---

CSettingCCPage::CSettingCCPage(int pageId, CPageLinker* linker) : CSettingsPage(pageId, linker, {kOk, kCancel, 0}) {}

// Each value is replaced only if its read succeeds; otherwise the member keeps what it held.
void CSettingCCPage::LoadSettings() {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return;
  DWORD value = 0;
  if (config->GetClosedCaptionMode(&value) == ERROR_SUCCESS) m_nClosedCaptionMode = value;
  if (config->GetServiceType(&value) == ERROR_SUCCESS) m_nServiceType = value;
  if (config->GetCCMode(&value) == ERROR_SUCCESS) m_nCCMode = value;
}

BOOL CSettingCCPage::Activated() {
  if (!CSettingsPage::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, kLogoImage, kTitleText, kSubtitleText);
  // The caption file is not offered: its setting always reads as off.
  if (CWnd* field = GetCtrl(kFileField)) field->SetWindowText(L"");
  if (auto* check = Ctrl<CCheckBox>(kFileCheck)) check->SetCheck(0);
  EnableCtrl(kFileField, FALSE);
  EnableCtrl(kFileButton, FALSE);
  const PageHost* host = Host();
  CardInfo card;
  if (host != nullptr && GetControl() != nullptr) GetControl()->GetCardInfo(host->views.GetCurrentDeviceId(), &card, TRUE);
  if (!card.HasATSC()) {
    // Hiding is more than looks: ReadControls skips a hidden list and the arrow keys step around
    // hidden controls.
    for (UINT id : {kDigitalLabel, kDigitalCombo, kAdvanced}) ShowCtrl(id, SW_HIDE);
  }
  CResHolder* res = GetResHolder();
  if (auto* analog = Ctrl<CBitmapComboBox>(kAnalogCombo)) {
    analog->ResetContent();
    analog->SetItemData(analog->AddString(Text(res, 603, L"CC1")), 1);
    analog->SetItemData(analog->AddString(Text(res, 604, L"CC2")), 2);
    analog->SetCurSel(AnalogServiceRow(m_nClosedCaptionMode));
  }
  if (auto* digital = Ctrl<CBitmapComboBox>(kDigitalCombo)) {
    digital->ResetContent();
    digital->SetItemData(digital->AddString(Text(res, 603, L"CC1")), 1);
    digital->SetItemData(digital->AddString(Text(res, 604, L"CC2")), 2);
    // The first two rows and the numbered ones share item data: rows 0 and 2 both hold 1. The pair
    // of service type and mode tells them apart, which is why DigitalServiceRow needs both to find
    // the row.
    for (int n = 1; n <= 6; ++n) digital->SetItemData(digital->AddString(Numbered(res, 608, n)), static_cast<DWORD_PTR>(n));
    digital->SetCurSel(DigitalServiceRow(m_nServiceType, m_nCCMode, digital->GetCount()));
  }
  // Comes after the digital selection is set, because the button's state is derived from it.
  EnableAdvanced();
  return TRUE;
}

void CSettingCCPage::Deactivated() {
  zanti::pages::HideBackdrop(*this);
  CSettingsPage::Deactivated();
}

bool CSettingCCPage::Visible(UINT id) const {
  CWnd* wnd = GetCtrl(id);
  return wnd != nullptr && wnd->IsWindowVisible();
}

// The advanced button is enabled from row 2 on, the numbered services, and disabled for CC1, CC2,
// no selection or no list.
void CSettingCCPage::EnableAdvanced() {
  auto* digital = Ctrl<CBitmapComboBox>(kDigitalCombo);
  EnableCtrl(kAdvanced, digital != nullptr && digital->GetCurSel() >= 2);
}

// A hidden list leaves its values as they were, so saving on a card without ATSC writes the
// digital settings back unchanged.
void CSettingCCPage::ReadControls() {
  if (Visible(kAnalogCombo)) m_nClosedCaptionMode = static_cast<DWORD>(Selected(Ctrl<CBitmapComboBox>(kAnalogCombo), static_cast<int>(m_nClosedCaptionMode)));
  auto* digital = Ctrl<CBitmapComboBox>(kDigitalCombo);
  if (Visible(kDigitalCombo) && digital->GetCurSel() >= 0) {
    m_nServiceType = static_cast<DWORD>(digital->GetItemData(digital->GetCurSel()));
    // Rows 0 and 1 mean mode 1 and the rest mode 0. Row 4, for instance, gives service type 3 with
    // mode 0.
    m_nCCMode = digital->GetCurSel() < 2 ? 1 : 0;
  }
}

bool CSettingCCPage::StoredDiffers() {
  CMorlConfigure* config = GetConfigure();
  DWORD stored = 0;
  if (config == nullptr || config->GetClosedCaptionMode(&stored) != ERROR_SUCCESS) stored = 0;
  return stored != m_nClosedCaptionMode;
}

void CSettingCCPage::SaveSettings() {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return;
  config->SetClosedCaptionMode(m_nClosedCaptionMode);
  config->SetServiceType(m_nServiceType);
  config->SetCCMode(m_nCCMode);
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  // The settings are stored by now; this return only spares a device that is not showing captions.
  if (!CaptionsOn(host, control)) return;
  const int device = host->views.GetCurrentDeviceId();
  // The kind of the current source and the mode decide which service call is made. A result of
  // neither kind changes no service, yet the used mode is still sent.
  const CaptionServiceCall call =
      CaptionServiceFor(IsDigitalSource(host->views.GetCurrentSourceKind()) != 0, m_nCCMode, m_nServiceType, m_nClosedCaptionMode);
  if (call.kind == CaptionServiceCall::kDigital) control->SetDTVCCServiceType(device, call.value);
  if (call.kind == CaptionServiceCall::kAnalog) control->SetCCServiceType(device, call.value);
  control->SetCCUsedMode(device, call.usedMode);
}

BOOL CSettingCCPage::OnBtnClicked(UINT id) {
  if (id == kAdvanced) return GetLinker()->ActivatePage(CSettingCCAdvPage::kPageId, 0), TRUE;
  return CSettingsPage::OnBtnClicked(id);
}

// The change of the digital list is consumed here, with result 0, after the advanced button has
// been brought in line with the new row.
BOOL CSettingCCPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && LOWORD(wParam) == kDigitalCombo && HIWORD(wParam) == CBN_SELCHANGE) {
    EnableAdvanced();
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  return CSettingsPage::PreWindowProc(message, wParam, lParam, result);
}

// Moves the focus with the arrow keys. OK, Cancel and, when shown, the video form one ring, while
// the lists and the advanced button form another path. Left and right jump between the two. When
// the focus cannot be determined the key is swallowed.
BOOL CSettingCCPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key != VK_UP && key != VK_DOWN && key != VK_LEFT && key != VK_RIGHT) return CSettingsPage::OnKeyDown(key, repeat, flags);
  KeyFocus at;
  if (!GetKeyFocus(&at)) return TRUE;
  const UINT id = at.id;
  const bool up = key == VK_UP;
  CWnd* target = nullptr;
  if (key == VK_LEFT || key == VK_RIGHT) {
    target = GetCtrl(id == kOk || id == kCancel ? kAnalogCombo : kOk);
  } else if (at.onVideo) {
    target = GetCtrl(up ? kCancel : kOk);
  } else if (id == kOk) {
    // The video lies above OK and below Cancel. Down from OK goes to Cancel, and so does up when
    // no video is shown.
    target = up && at.videoShown ? at.video : GetCtrl(kCancel);
  } else if (id == kCancel) {
    target = !up && at.videoShown ? at.video : GetCtrl(kOk);
  } else if (id == kAnalogCombo) {
    // Down from the analog list goes to the digital one, or straight to OK when the card has
    // hidden it.
    target = GetCtrl(up ? kOk : Visible(kDigitalCombo) ? kDigitalCombo : kOk);
  } else if (id == kDigitalCombo) {
    target = GetCtrl(up ? kAnalogCombo : Visible(kAdvanced) ? kAdvanced : kAnalogCombo);
  } else if (id == kAdvanced) {
    target = GetCtrl(up && Visible(kDigitalCombo) ? kDigitalCombo : kAnalogCombo);
  } else {
    return CSettingsPage::OnKeyDown(key, repeat, flags);
  }
  if (target != nullptr) target->SetFocus();
  return TRUE;
}

// --- CSettingCCAdvPage ---

namespace {
using LookGetter = LONG (CMorlConfigure::*)(DWORD*);
using LookSetter = LONG (CMorlConfigure::*)(DWORD);
// The index is shared by this table, kSetLook, kLists, m_Values and m_Entries: 0 is the font size,
// 2 the foreground colour, 7 the edge type. Reordering one of them alone would store a value under
// the wrong setting.
constexpr LookGetter kGetLook[kCaptionLookValues] = {
    &CMorlConfigure::GetFontSize,         &CMorlConfigure::GetFontStyle,        &CMorlConfigure::GetForegroundColor,
    &CMorlConfigure::GetBackgroundColor,  &CMorlConfigure::GetForegroundOpacity, &CMorlConfigure::GetBackgroundOpacity,
    &CMorlConfigure::GetEdgeColor,        &CMorlConfigure::GetEdgeType};
constexpr LookSetter kSetLook[kCaptionLookValues] = {
    &CMorlConfigure::SetFontSize,         &CMorlConfigure::SetFontStyle,        &CMorlConfigure::SetForegroundColor,
    &CMorlConfigure::SetBackgroundColor,  &CMorlConfigure::SetForegroundOpacity, &CMorlConfigure::SetBackgroundOpacity,
    &CMorlConfigure::SetEdgeColor,        &CMorlConfigure::SetEdgeType};
// The position fixes the stored number, which is the index plus one: ColorBar_Red at index 2 is
// saved as 3. A new order would change the meaning of settings already saved.
constexpr const wchar_t* kColours[] = {L"ColorBar_Black", L"ColorBar_White", L"ColorBar_Red",     L"ColorBar_Green",
                                       L"ColorBar_Blue",  L"ColorBar_Yellow", L"ColorBar_Magenta", L"ColorBar_Cyan"};
}  // namespace

CSettingCCAdvPage::CSettingCCAdvPage(int pageId, CPageLinker* linker) : CSettingsPage(pageId, linker, {kOk, kCancel, 0}) {}

// A failed read or a missing configuration yields 0, the value of the standard entry that heads
// each list.
void CSettingCCAdvPage::ReadStored(DWORD (&values)[kCaptionLookValues]) {
  CMorlConfigure* config = GetConfigure();
  for (int i = 0; i < kCaptionLookValues; ++i) {
    DWORD value = 0;
    values[i] = config != nullptr && (config->*kGetLook[i])(&value) == ERROR_SUCCESS ? value : 0;
  }
}

// Builds the eight lists from five sets of entries. Value 0 is the standard text everywhere and
// the others count from 1.
void CSettingCCAdvPage::BuildEntries() {
  CResHolder* res = GetResHolder();
  const CString standard = Text(res, kDefaultText);
  std::vector<Entry> colours{{standard, 0}}, opacities{{standard, 0}};
  for (DWORD i = 0; i < 8; ++i) colours.push_back({kColours[i], i + 1});
  // The order of this array, not the text id, gives the value: 2 stands for text 624 and 3 for
  // text 622.
  const int opacityTexts[] = {621, 624, 622, 623};
  for (DWORD i = 0; i < 4; ++i) opacities.push_back({Text(res, opacityTexts[i]), i + 1});
  std::vector<Entry> sizes{{standard, 0}}, styles{{standard, 0}}, edges{{standard, 0}};
  for (DWORD i = 0; i < 3; ++i) sizes.push_back({Text(res, 617 + static_cast<int>(i)), i + 1});
  for (int n = 1; n <= 8; ++n) styles.push_back({Numbered(res, 620, n), static_cast<DWORD>(n)});
  const int edgeTexts[] = {192, 625, 626, 627, 628, 629};
  for (DWORD i = 0; i < 6; ++i) edges.push_back({Text(res, edgeTexts[i]), i + 1});
  // The slots follow the order of kGetLook, so the three colour settings share one set of entries
  // and the two opacities another.
  m_Entries[0] = sizes;
  m_Entries[1] = styles;
  m_Entries[2] = m_Entries[3] = m_Entries[6] = colours;
  m_Entries[4] = m_Entries[5] = opacities;
  m_Entries[7] = edges;
}

void CSettingCCAdvPage::LoadSettings() {
  ReadStored(m_Values);
  BuildEntries();
}

BOOL CSettingCCAdvPage::Activated() {
  const PageHost* host = Host();
  if (host != nullptr) host->session.ShowLoading(true);
  const BOOL base = CSettingsPage::Activated();
  if (base) {
    zanti::pages::ShowBackdrop(*this, kLogoImage, kTitleText, kSubtitleText);
    // Covers an activation in which the entries have not been built yet; without them every list
    // would be empty.
    if (m_Entries[0].empty()) BuildEntries();
    for (int i = 0; i < kCaptionLookValues; ++i) {
      auto* combo = Ctrl<CBitmapComboBox>(kLists[i]);
      if (combo == nullptr) continue;
      combo->ResetContent();
      // A stored value without an entry, such as 12 for a colour, leaves the list unselected.
      // ReadControls then keeps that value instead of replacing it.
      combo->SetCurSel(-1);
      for (const Entry& entry : m_Entries[i]) {
        const int item = combo->AddString(entry.text);
        combo->SetItemData(item, entry.value);
        if (entry.value == m_Values[i]) combo->SetCurSel(item);
      }
    }
    // Old rows are removed first, so that activating the page again does not add them twice.
    ClearScrollRows();
    if (UiCtrlDesc* up = DescOf(GetCtrlList(), kScrollUp); up != nullptr && GetCtrl(kScrollUp) != nullptr) {
      AddScrollRow(3932, {3933, 3934, 3935, 3936, 3937});
      AddScrollRow(3938, {3939, 3940, 3941, 3942, 3943});
      AddScrollRow(3944, {3945, 3946, 3947});
      // The scrolling area ends where the scroll-up button begins, so its height follows the skin.
      SetScrollAreaBottom(up->y);
    }
  }
  // Reached on failure too, so the loading display never outlasts the activation.
  if (host != nullptr) host->session.ShowLoading(false);
  return base;
}

void CSettingCCAdvPage::Deactivated() {
  zanti::pages::HideBackdrop(*this);
  CSettingsPage::Deactivated();
}

void CSettingCCAdvPage::ReadControls() {
  for (int i = 0; i < kCaptionLookValues; ++i) {
    m_Values[i] = static_cast<DWORD>(Selected(Ctrl<CBitmapComboBox>(kLists[i]), static_cast<int>(m_Values[i])));
  }
}

// Compares all eight values with a fresh read. A setting that cannot be read counts as 0, so it
// differs only if the page holds something else.
bool CSettingCCAdvPage::StoredDiffers() {
  DWORD stored[kCaptionLookValues];
  ReadStored(stored);
  return !std::equal(std::begin(stored), std::end(stored), std::begin(m_Values));
}

void CSettingCCAdvPage::SaveSettings() {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return;
  for (int i = 0; i < kCaptionLookValues; ++i) {
    const LookSetter set = kSetLook[i];
    (config->*set)(m_Values[i]);
  }
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (!CaptionsOn(host, control)) return;
  const int device = host->views.GetCurrentDeviceId();
  for (int i = 0; i < kCaptionLookValues; ++i) {
    // The device has its own attribute identifiers, so the shared index is translated through
    // kCaptionAttributeOrder.
    control->SetDTVCCAttribute(device, kCaptionAttributeOrder[i], static_cast<LONG>(m_Values[i]));
  }
}

BOOL CSettingCCAdvPage::OnBtnClicked(UINT id) {
  if (id == kScrollUp) return ScrollUp(TRUE), TRUE;
  if (id == kScrollDown) return ScrollDown(TRUE), TRUE;
  return CSettingsPage::OnBtnClicked(id);
}

BOOL CSettingCCAdvPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_SETCURSOR) {
    CString text;
    // With WM_SETCURSOR, wParam is the window under the mouse, which is used to look up the text
    // of its row. The label keeps its last text when there is none.
    if (auto* label = Ctrl<CLabel>(kRowText); label != nullptr && GetScrollPosText(reinterpret_cast<HWND>(wParam), text)) {
      label->SetWindowText(text);
      label->Invalidate(FALSE);
    }
  } else if (message == WM_MOUSEWHEEL) {
    // The wheel distance is signed but HIWORD is not, so it is cast: 0xFF88 becomes -120 and
    // scrolls down. The message still goes on to the base class.
    if (static_cast<short>(HIWORD(wParam)) < 0) ScrollDown(TRUE);
    else ScrollUp(TRUE);
  }
  return CSettingsPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CSettingCCAdvPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key != VK_UP && key != VK_DOWN && key != VK_LEFT && key != VK_RIGHT) return CSettingsPage::OnKeyDown(key, repeat, flags);
  KeyFocus at;
  if (!GetKeyFocus(&at)) return TRUE;
  const UINT id = at.id;
  CWnd* target = nullptr;
  if (key == VK_LEFT || key == VK_RIGHT) {
    if (at.onVideo || id == kOk || id == kCancel) {
      // These are the first lists of the three rows. A row may be scrolled out of sight, so the
      // first visible one takes the focus.
      for (UINT list : {3933u, 3939u, 3945u}) {
        CWnd* wnd = GetCtrl(list);
        if (wnd != nullptr && wnd->IsWindowVisible()) {
          target = wnd;
          break;
        }
      }
    } else {
      target = GetCtrl(kOk);
    }
  } else if (key == VK_UP) {
    // Up from the first list of the second or third row scrolls back and then focuses the last
    // list of the row before, 3939 leading to 3937. Scrolling comes first so that the target row
    // is in view. The very first list swallows the key, and moves within a row are left to the
    // base class.
    if (at.onVideo) target = GetCtrl(kCancel);
    else if (id == kOk) target = at.videoShown ? at.video : GetCtrl(kCancel);
    else if (id == 3939 || id == 3945) ScrollUp(FALSE), target = GetCtrl(id == 3939 ? 3937 : 3943);
    else if (id == 3933) return TRUE;
    else return CSettingsPage::OnKeyDown(key, repeat, flags);
  } else {
    // Mirrors the upward case: 3937 leads to 3939 and 3943 to 3945 after a scroll down, and the
    // last list, 3947, is the end.
    if (at.onVideo) target = GetCtrl(kOk);
    else if (id == kCancel) target = at.videoShown ? at.video : GetCtrl(kOk);
    else if (id == 3937 || id == 3943) ScrollDown(FALSE), target = GetCtrl(id == 3937 ? 3939 : 3945);
    else if (id == 3947) return TRUE;
    else return CSettingsPage::OnKeyDown(key, repeat, flags);
  }
  if (target != nullptr) target->SetFocus();
  return TRUE;
}
