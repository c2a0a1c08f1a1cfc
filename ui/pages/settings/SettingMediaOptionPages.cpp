// SettingMediaOptionPages.cpp: the video and DVD options pages.
#include "ui/pages/settings/SettingMediaOptionPages.h"

#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "platform/base/List.h"
#include "platform/sys/ShellFolders.h"
#include "platform/win/WinUser.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/framework/FsBase.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/settings/SettingDressing.h"

using zanti::settings::DressSettingsPage;

namespace {
// Notification code in the high word of WM_COMMAND at which the folder field is checked.
constexpr UINT kEditDone = 0x200;
constexpr int kVideoSubtitle = 103, kDvdSubtitle = 233, kInvalidCaption = 310, kInvalidText = 1009;

bool IsArrow(UINT key) { return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN; }
}  // namespace

// --- CSettingVideoPage ---

CSettingVideoPage::CSettingVideoPage(int pageId, CPageLinker* linker)
    : CSettingsPage(pageId, linker, {kOk, kCancel, kDefaults}) {}

// Reads into a local first, so a failed read leaves m_strFolder as it was.
void CSettingVideoPage::LoadSettings() {
  CString stored;
  if (CMorlConfigure* config = GetConfigure(); config != nullptr && config->GetVideoPath(stored) == ERROR_SUCCESS)
    m_strFolder = stored;
}

// The base activation comes first because the field is filled here through GetCtrl. What it shows
// is m_strFolder, so LoadSettings has to run earlier.
BOOL CSettingVideoPage::Activated() {
  if (!CSettingsPage::Activated()) return FALSE;
  DressSettingsPage(*this, TRUE, kVideoSubtitle);
  ShowFolder();
  return TRUE;
}

void CSettingVideoPage::Deactivated() {
  DressSettingsPage(*this, FALSE, kVideoSubtitle);
  CSettingsPage::Deactivated();
}

void CSettingVideoPage::ShowFolder() {
  if (CWnd* field = GetCtrl(kPathField)) {
    field->SetWindowText(m_strFolder);
    field->Invalidate(FALSE);
  }
}

// Takes the field's text only when it passes the folder check; otherwise m_strFolder keeps its
// value and a box tells the user. SaveSettings and StoredDiffers look at m_strFolder alone, so
// text that fails here can't reach the configuration through them.
BOOL CSettingVideoPage::ValidatePath() {
  CString typed;
  if (CWnd* field = GetCtrl(kPathField)) field->GetWindowText(typed);
  const BOOL valid = IsValidFolder(typed, FALSE);
  if (valid) {
    m_strFolder = typed;
  } else if (const PageHost* host = Host()) {
    // Without a resource holder both strings stay empty, and the box is still shown.
    CString text, caption;
    if (CResHolder* res = GetResHolder()) {
      res->LoadStrById(kInvalidText, &text);
      res->LoadStrById(kInvalidCaption, &caption);
    }
    host->boxes.ShowMessageBox(text, caption, MB_OK, nullptr, FALSE);
  }
  // Runs for both outcomes: after a refusal it replaces the bad text with the folder still held.
  ShowFolder();
  return valid;
}

BOOL CSettingVideoPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // This notification is consumed for every control, not just the path field, so the base class
  // never sees it; only the path field starts a check.
  if (message == WM_COMMAND && HIWORD(wParam) == kEditDone) {
    if (LOWORD(wParam) == kPathField) ValidatePath();
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  return CSettingsPage::PreWindowProc(message, wParam, lParam, result);
}

// Tries the videos folder, then the personal folder, and changes nothing when neither is known.
// The result lives in the page and its field until SaveSettings stores it.
void CSettingVideoPage::SetDefaults() {
  CString folder = zanti::settings::UserShellFolder(CSIDL_MYVIDEO);
  if (folder.IsEmpty()) folder = zanti::settings::UserShellFolder(CSIDL_PERSONAL);
  if (folder.IsEmpty()) return;
  m_strFolder = folder;
  ShowFolder();
}

void CSettingVideoPage::SaveSettings() {
  if (CMorlConfigure* config = GetConfigure()) config->SetVideoPath(m_strFolder);
}

// The comparison is case-sensitive, so a path that differs only in case counts as changed.
bool CSettingVideoPage::StoredDiffers() {
  CString stored;
  CMorlConfigure* config = GetConfigure();
  // Without a stored folder Home never asks.
  return config != nullptr && config->GetVideoPath(stored) == ERROR_SUCCESS && stored != m_strFolder;
}

BOOL CSettingVideoPage::OnBtnClicked(UINT id) {
  if (id != kChoose) return CSettingsPage::OnBtnClicked(id);
  zanti::settings::ChooseFolderInto(*this, &m_strFolder);
  return TRUE;
}

// Up and Down form a ring through Cancel, the video window when it is shown, and Defaults; Left
// and Right move between the buttons or video, the field and the chooser. Returning TRUE consumes
// the key, while combinations not listed, such as Up on OK, go to the base class.
BOOL CSettingVideoPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (!IsArrow(key)) return CSettingsPage::OnKeyDown(key, repeat, flags);
  KeyFocus at;
  if (!GetKeyFocus(&at)) return TRUE;
  // The id is looked at only when the focus is not on the video, so the video window can't be
  // mistaken for one of the page's controls.
  const bool button = !at.onVideo && (at.id == kDefaults || at.id == kOk || at.id == kCancel);
  const bool field = !at.onVideo && at.id == kPathField, chooser = !at.onVideo && at.id == kChoose;
  CWnd* target = nullptr;
  // From the button column Left reaches the chooser and Right the field; going on in the same
  // direction from there, Left from the field or Right from the chooser, leads to Defaults.
  if (key == VK_LEFT && (button || at.onVideo)) target = GetCtrl(kChoose);
  else if (key == VK_LEFT && field) target = GetCtrl(kDefaults);
  else if (key == VK_RIGHT && (button || at.onVideo)) target = GetCtrl(kPathField);
  else if (key == VK_RIGHT && chooser) target = GetCtrl(kDefaults);
  else if ((key == VK_UP || key == VK_DOWN) && (field || chooser)) return TRUE;
  else if (key == VK_UP && !at.onVideo && at.id == kDefaults) target = at.videoShown ? at.video : GetCtrl(kCancel);
  else if (key == VK_UP && at.onVideo) target = GetCtrl(kCancel);
  else if (key == VK_DOWN && !at.onVideo && at.id == kCancel) target = at.videoShown ? at.video : GetCtrl(kDefaults);
  else if (key == VK_DOWN && at.onVideo) target = GetCtrl(kDefaults);
  else return CSettingsPage::OnKeyDown(key, repeat, flags);
  // When the wanted control doesn't exist the focus stays put, but the key still counts as
  // handled.
  if (target != nullptr) target->SetFocus();
  return TRUE;
}

// --- CSettingDvdPage ---

CSettingDvdPage::CSettingDvdPage(int pageId, CPageLinker* linker) : CMorlPage(pageId, linker) {}

void CSettingDvdPage::LoadSettings() {
  CString stored;
  if (CMorlConfigure* config = GetConfigure(); config != nullptr && config->GetDvdPath(stored) == ERROR_SUCCESS)
    m_strDrive = stored;
}

// LoadSettings has to run first for the stored drive to be selected, because the list is matched
// against m_strDrive.
BOOL CSettingDvdPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  DressSettingsPage(*this, TRUE, kDvdSubtitle);
  auto* combo = dynamic_cast<CBitmapComboBox*>(GetCtrl(kDrives));
  CStringList drives;
  GetCdRomDrives(drives);
  if (combo != nullptr) {
    // Cleared first, so that activating again doesn't list the drives twice.
    combo->ResetContent();
    for (POSITION p = drives.GetHeadPosition(); p != nullptr;) combo->AddString(drives.GetNext(p));
    // The search starts at the top. A stored drive that is no longer present gives -1, and
    // selecting -1 leaves the combo without a selection, so OK then stores nothing.
    combo->SetCurSel(combo->FindStringExact(-1, m_strDrive));
  }
  if (drives.IsEmpty()) {
    EnableCtrl(kDefaults, FALSE);
    EnableCtrl(kOk, FALSE);
    EnableCtrl(kDrives, FALSE);
  }
  return TRUE;
}

void CSettingDvdPage::Deactivated() {
  DressSettingsPage(*this, FALSE, kDvdSubtitle);
  CMorlPage::Deactivated();
}

BOOL CSettingDvdPage::OnBtnClicked(UINT id) {
  auto* combo = dynamic_cast<CBitmapComboBox*>(GetCtrl(kDrives));
  switch (id) {
    case kDefaults:
      // Changes the selection and m_strDrive only; the configuration keeps the old drive until OK.
      if (combo != nullptr && combo->GetCount() > 0) {
        combo->SetCurSel(0);
        combo->GetLBText(0, m_strDrive);
      }
      return TRUE;
    case kOk:
      // Reads the combo rather than m_strDrive, because a drive the user picks in the list is not
      // copied to the member. With no selection nothing is stored, but the page is still left.
      if (combo != nullptr && combo->GetCurSel() >= 0) {
        CString drive;
        combo->GetLBText(combo->GetCurSel(), drive);
        if (CMorlConfigure* config = GetConfigure()) config->SetDvdPath(drive);
      }
      GetLinker()->ActivatePreviousPage();
      return TRUE;
    case kCancel: GetLinker()->ActivatePreviousPage(); return TRUE;
    default: return CMorlPage::OnBtnClicked(id);
  }
}

BOOL CSettingDvdPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (!IsArrow(key)) return CMorlPage::OnKeyDown(key, repeat, flags);
  CWnd* focus = CWnd::GetFocus();
  if (focus == nullptr) return TRUE;
  const PageHost* host = Host();
  CWnd* video = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  CRect area;
  if (video != nullptr && video->GetSafeHwnd() != nullptr) video->GetWindowRect(&area);
  // A video window with an empty rectangle can't usefully take the focus, so Up and Down skip it
  // and go straight between Defaults and Cancel.
  const bool videoCounts = video != nullptr && video->GetSafeHwnd() != nullptr && !area.IsRectEmpty();
  const bool onVideo = video != nullptr && focus->GetSafeHwnd() == video->GetSafeHwnd();
  // The video gets id 0, so its own control id can't match one of the page's buttons in the tests
  // below.
  const UINT id = onVideo ? 0 : static_cast<UINT>(focus->GetDlgCtrlID());
  CWnd* target = nullptr;
  // Left does something only in the drive list, where it leads to Defaults; Right leads to the
  // list from everywhere else.
  if (key == VK_LEFT) {
    if (id != kDrives) return TRUE;
    target = GetCtrl(kDefaults);
  } else if (key == VK_RIGHT) {
    if (id == kDrives) return TRUE;
    target = GetCtrl(kDrives);
  } else if (key == VK_UP && id == kDefaults) {
    target = videoCounts ? video : GetCtrl(kCancel);
  } else if (key == VK_UP && onVideo) {
    target = GetCtrl(kCancel);
  } else if (key == VK_DOWN && id == kCancel) {
    target = videoCounts ? video : GetCtrl(kDefaults);
  } else if (key == VK_DOWN && onVideo) {
    target = GetCtrl(kDefaults);
  } else {
    return CMorlPage::OnKeyDown(key, repeat, flags);
  }
  if (target != nullptr) target->SetFocus();
  return TRUE;
}
