// SettingPicPage.cpp: the picture options page.
#include "ui/pages/settings/SettingPicPage.h"

#include <cerrno>
#include <cwchar>
#include <cwctype>

#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/program/TransEffectList.h"
#include "platform/sys/ShellFolders.h"
#include "platform/win/WinUser.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckBox.h"
#include "ui/pages/framework/FsBase.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/settings/SettingDressing.h"

using zanti::settings::DressSettingsPage;

namespace {

// Runs the picture slide show's options page around one working copy, m_Values. LoadSettings fills
// that copy from the configuration, and Activated paints the controls from it without reading the
// configuration again, so edits outlast a trip to another page. Combos and check boxes flow back
// through ReadControls, while the time and folder fields flow back only through
// ValidateDisplayTime and ValidatePath. SaveSettings writes the copy out, and StoredDiffers
// compares it with a fresh read, so both need ReadControls to have run first.
constexpr UINT kEditDone = 0x200;
constexpr int kSubtitle = 105;
// The random text serves both combos: item 1 of the order combo and item 1 of the effect combo.
constexpr int kInOrderText = 190, kRandomText = 191, kNoEffectText = 192;
constexpr int kTimeCaption = 180, kTimeText = 1008, kFolderCaption = 310, kFolderText = 1009;
// The stored names of the two fixed effect items.
const wchar_t* const kNoEffect = L"None";
const wchar_t* const kRandomEffect = L"Random";
// Effect items 0 and 1 are the fixed None and Random, so plug-in names start at item 2.
// FillEffects, ReadControls and SetDefaults all rely on this order.
constexpr int kFirstPluginItem = 2;

// Whole decimal seconds, spaces around allowed; false for anything else.
bool ParseSeconds(const CString& text, long* value) {
  const wchar_t* p = text.GetString();
  while (std::iswspace(*p)) ++p;
  // Empty or all-blank text ends here.
  if (*p == 0) return false;
  wchar_t* end = nullptr;
  // wcstol sets errno on overflow but does not clear it on success, so an old error would
  // otherwise refuse a good number.
  errno = 0;
  *value = std::wcstol(p, &end, 10);
  // With no digits, as in "abc", end stays at p. The value has been written by now even when the
  // answer is false, so callers may use it only after true.
  if (end == p || errno != 0) return false;
  while (std::iswspace(*end)) ++end;
  // Something other than spaces after the number refuses it: "7x" stops at x, while " 45 " reaches
  // the end and gives 45. A sign is accepted here, so "-5" parses and is left to the caller's
  // range check.
  return *end == 0;
}

}  // namespace

CSettingPicPage::CSettingPicPage(int pageId, CPageLinker* linker)
    : CSettingsPage(pageId, linker, {kOk, kCancel, kDefaults}) {}

// Each getter writes to a local first, and the field changes only on ERROR_SUCCESS. The caller
// must therefore preset what a missing value should mean; without a configuration, all fields keep
// their presets.
void CSettingPicPage::ReadStored(Values* values) const {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return;
  DWORD value = 0;
  CString text;
  if (config->GetPicDisplayMode(&value) == ERROR_SUCCESS) values->displayMode = value;
  if (config->GetPicDisplayTime(&value) == ERROR_SUCCESS) values->displayTime = value;
  if (config->GetPicEffect(text) == ERROR_SUCCESS) values->effect = text;
  if (config->GetPicPath(text) == ERROR_SUCCESS) values->folder = text;
  if (config->GetPicSubFolder(&value) == ERROR_SUCCESS) values->subFolder = value != 0;
  if (config->GetPicHideVideo(&value) == ERROR_SUCCESS) values->hideVideo = value != 0;
}

void CSettingPicPage::LoadSettings() { ReadStored(&m_Values); }

BOOL CSettingPicPage::Activated() {
  if (!CSettingsPage::Activated()) return FALSE;
  DressSettingsPage(*this, TRUE, kSubtitle);
  CResHolder* res = GetResHolder();
  if (auto* mode = Ctrl<CBitmapComboBox>(kModeCombo)) {
    mode->ResetContent();
    mode->AddString(zanti::pages::SkinText(res, kInOrderText));
    mode->AddString(zanti::pages::SkinText(res, kRandomText));
    // A nonzero stored mode shows as random, and ReadControls turns it back into exactly 1.
    mode->SetCurSel(m_Values.displayMode != 0 ? 1 : 0);
  }
  ShowTime();
  FillEffects();
  ShowFolder();
  if (auto* check = Ctrl<CCheckBox>(kSubFolderCheck)) check->SetCheck(m_Values.subFolder ? BST_CHECKED : BST_UNCHECKED);
  if (auto* check = Ctrl<CCheckBox>(kHideVideoCheck)) check->SetCheck(m_Values.hideVideo ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

// Rebuilds the combo on each activation and selects by name, because a position would shift when
// the set of plug-ins changes.
void CSettingPicPage::FillEffects() {
  auto* combo = Ctrl<CBitmapComboBox>(kEffectCombo);
  if (combo == nullptr) return;
  CResHolder* res = GetResHolder();
  combo->ResetContent();
  combo->AddString(zanti::pages::SkinText(res, kNoEffectText));
  combo->AddString(zanti::pages::SkinText(res, kRandomText));
  // Only the installed plug-ins of the program's own folder are listed (the list checks them).
  ZANTITV::PROGRAM::CTransEffectList effects;
  effects.LoadEffects(L"effects");
  for (int i = 0; i < effects.GetCount(); ++i) combo->AddString(effects.GetEffectName(i));
  effects.Clear();
  // Stays -1 when no name matches. The combo then shows no selection, ReadControls leaves
  // m_Values.effect alone, and the stored name survives an OK.
  int selected = -1;
  if (m_Values.effect == kNoEffect) {
    selected = 0;
  } else if (m_Values.effect == kRandomEffect) {
    selected = 1;
  } else {
    for (int i = kFirstPluginItem; i < combo->GetCount() && selected < 0; ++i) {
      CString name;
      combo->GetLBText(i, name);
      if (name == m_Values.effect) selected = i;  // case-sensitive, as the slide show compares
    }
  }
  combo->SetCurSel(selected);
}

void CSettingPicPage::Deactivated() {
  DressSettingsPage(*this, FALSE, kSubtitle);
  CSettingsPage::Deactivated();
}

// Copies only what needs no checking. The time and folder fields are left out because their text
// may not have passed validation yet.
void CSettingPicPage::ReadControls() {
  if (auto* mode = Ctrl<CBitmapComboBox>(kModeCombo)) m_Values.displayMode = mode->GetCurSel() != 0 ? 1 : 0;
  if (auto* combo = Ctrl<CBitmapComboBox>(kEffectCombo)) {
    const int item = combo->GetCurSel();
    if (item == 0) m_Values.effect = kNoEffect;
    else if (item == 1) m_Values.effect = kRandomEffect;
    else if (item >= kFirstPluginItem) combo->GetLBText(item, m_Values.effect);
  }
  if (auto* check = Ctrl<CCheckBox>(kSubFolderCheck)) m_Values.subFolder = check->GetCheck() == BST_CHECKED;
  if (auto* check = Ctrl<CCheckBox>(kHideVideoCheck)) m_Values.hideVideo = check->GetCheck() == BST_CHECKED;
}

void CSettingPicPage::SaveSettings() {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return;
  config->SetPicDisplayMode(m_Values.displayMode);
  config->SetPicDisplayTime(m_Values.displayTime);
  config->SetPicEffect(m_Values.effect);
  config->SetPicPath(m_Values.folder);
  config->SetPicSubFolder(m_Values.subFolder ? 1 : 0);
  config->SetPicHideVideo(m_Values.hideVideo ? 1 : 0);
}

// The in-class defaults cover mode, time and both flags, but a new effect string is empty, so None
// is set by hand. The page's own folder is preset so that a folder missing from the configuration
// does not count as a change.
CSettingPicPage::Values CSettingPicPage::Stored() const {
  Values stored;
  stored.effect = kNoEffect;
  stored.folder = m_Values.folder;
  ReadStored(&stored);
  return stored;
}

bool CSettingPicPage::StoredDiffers() { return !(Stored() == m_Values); }

// Changes the working values and the controls together, since ReadControls would otherwise bring
// the old selections back. The configuration is untouched until SaveSettings.
void CSettingPicPage::SetDefaults() {
  m_Values.displayMode = 0;
  m_Values.displayTime = kDefaultTime;
  m_Values.effect = kNoEffect;
  CString folder = zanti::settings::UserShellFolder(CSIDL_MYPICTURES);
  // Falls back from the pictures folder to the personal folder; if both are empty, the page keeps
  // the folder it has.
  if (folder.IsEmpty()) folder = zanti::settings::UserShellFolder(CSIDL_PERSONAL);
  if (!folder.IsEmpty()) m_Values.folder = folder;
  m_Values.subFolder = m_Values.hideVideo = false;
  if (auto* mode = Ctrl<CBitmapComboBox>(kModeCombo)) mode->SetCurSel(0);
  if (auto* combo = Ctrl<CBitmapComboBox>(kEffectCombo)) combo->SetCurSel(0);
  if (auto* check = Ctrl<CCheckBox>(kSubFolderCheck)) check->SetCheck(BST_UNCHECKED);
  if (auto* check = Ctrl<CCheckBox>(kHideVideoCheck)) check->SetCheck(BST_UNCHECKED);
  ShowTime();
  ShowFolder();
}

void CSettingPicPage::ShowTime() {
  if (CWnd* field = GetCtrl(kTimeField)) {
    CString text;
    // Milliseconds become whole seconds, so 9000 is shown as 9.
    text.Format(L"%d", static_cast<int>(m_Values.displayTime / 1000));
    field->SetWindowText(text);
    field->Invalidate(FALSE);
  }
}

void CSettingPicPage::ShowFolder() {
  if (CWnd* field = GetCtrl(kPathField)) {
    field->SetWindowText(m_Values.folder);
    field->Invalidate(FALSE);
  }
}

BOOL CSettingPicPage::ValidateDisplayTime() {
  CWnd* field = GetCtrl(kTimeField);
  if (field == nullptr) return FALSE;
  CString typed;
  field->GetWindowText(typed);
  long seconds = 0;
  // The bounds are unsigned constants; casting them to long keeps the comparison signed, so -5
  // fails the lower bound.
  if (ParseSeconds(typed, &seconds) && seconds >= static_cast<long>(kMinSeconds) && seconds <= static_cast<long>(kMaxSeconds)) {
    // The range check comes first, so the product is at most 120 * 1000 = 120000 and cannot
    // overflow.
    m_Values.displayTime = static_cast<DWORD>(seconds) * 1000;
    return TRUE;
  }
  // The old seconds go back before the box opens, so an edit-done notice arriving meanwhile reads
  // the restored text and not the refused one.
  ShowTime();
  if (const PageHost* host = Host()) {
    CResHolder* res = GetResHolder();
    CString text;
    // The skin text is used as a format string and must take two integers, minimum first, then
    // maximum.
    text.Format(zanti::pages::SkinText(res, kTimeText).GetString(), static_cast<int>(kMinSeconds), static_cast<int>(kMaxSeconds));
    host->boxes.ShowMessageBox(text, zanti::pages::SkinText(res, kTimeCaption), MB_OK, nullptr, FALSE);
  }
  field->SetFocus();
  return FALSE;
}

BOOL CSettingPicPage::ValidatePath() {
  CString typed;
  if (CWnd* field = GetCtrl(kPathField)) field->GetWindowText(typed);
  const BOOL valid = IsValidFolder(typed, FALSE);
  if (valid) {
    m_Values.folder = typed;
  } else if (const PageHost* host = Host()) {
    CResHolder* res = GetResHolder();
    host->boxes.ShowMessageBox(zanti::pages::SkinText(res, kFolderText), zanti::pages::SkinText(res, kFolderCaption),
                               MB_OK, nullptr, FALSE);
  }
  // Runs after success and refusal alike, so the field ends up showing m_Values.folder.
  ShowFolder();
  return valid;
}

BOOL CSettingPicPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Edit-done notices are consumed here for whichever control sent them, but only the two text
  // fields are checked. A refusal does not change the return value.
  if (message == WM_COMMAND && HIWORD(wParam) == kEditDone) {
    if (LOWORD(wParam) == kTimeField) ValidateDisplayTime();
    else if (LOWORD(wParam) == kPathField) ValidatePath();
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  return CSettingsPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CSettingPicPage::OnBtnClicked(UINT id) {
  if (id != kChoose) return CSettingsPage::OnBtnClicked(id);
  // Passes the address of the working folder, not a configuration value, so choosing a folder
  // still needs OK to be stored.
  zanti::settings::ChooseFolderInto(*this, &m_Values.folder);
  return TRUE;
}

BOOL CSettingPicPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN) return CSettingsPage::OnKeyDown(key, repeat, flags);
  KeyFocus at;
  if (!GetKeyFocus(&at)) return TRUE;
  // On the video the id becomes 0, so no control's branch can match by accident and onVideo alone
  // decides.
  const UINT id = at.onVideo ? 0 : at.id;
  const bool button = id == kDefaults || id == kOk || id == kCancel;
  CWnd* target = nullptr;
  // Up runs from Defaults to the video, if shown, and on to Cancel; the Down branch mirrors it.
  // The order combo and the hide-video check wrap into each other, and other controls use the base
  // class's movement.
  if (key == VK_UP) {
    if (id == kDefaults) target = at.videoShown ? at.video : GetCtrl(kCancel);
    else if (at.onVideo) target = GetCtrl(kCancel);
    else if (id == kModeCombo) target = GetCtrl(kHideVideoCheck);
    else if (id == kSubFolderCheck) target = GetCtrl(kPathField);
    else return CSettingsPage::OnKeyDown(key, repeat, flags);
  } else if (key == VK_DOWN) {
    if (id == kCancel) target = at.videoShown ? at.video : GetCtrl(kDefaults);
    else if (at.onVideo) target = GetCtrl(kDefaults);
    else if (id == kPathField) target = GetCtrl(kSubFolderCheck);
    else if (id == kHideVideoCheck) target = GetCtrl(kModeCombo);
    else return CSettingsPage::OnKeyDown(key, repeat, flags);
  } else if (button) {
    // Left and Right switch between the button group and the settings: a button leads to the order
    // combo, anything else to Defaults. Right in the folder field is the exception and goes to the
    // base class.
    target = GetCtrl(kModeCombo);
  } else if (key == VK_RIGHT && id == kPathField) {
    return CSettingsPage::OnKeyDown(key, repeat, flags);
  } else {
    target = GetCtrl(kDefaults);
  }
  if (target != nullptr) target->SetFocus();
  return TRUE;
}
