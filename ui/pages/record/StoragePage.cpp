// StoragePage.cpp: the storage settings page.
#include "ui/pages/record/StoragePage.h"

#include "app/config/MorlConfigure.h"
#include "platform/win/WinUser.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckBox.h"
#include "ui/pages/framework/FsBase.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/media/FolderPage.h"
#include "ui/pages/record/TimerRules.h"
#include "ui/pages/record/UserFolders.h"

namespace rules = zanti::record;

namespace {

constexpr int kTimeCaption = 193, kSplitCaption = 194, kRange = 1008, kBadFolder = 1009, kFolderCaption = 310;
constexpr int kDefaultMinutes = 30, kSmallSplit = 650, kLargeSplit = 4096;

}  // namespace

CSettingStoragePage::CSettingStoragePage(int pageId, CPageLinker* linker)
    : CSettingsPage(pageId, linker, Buttons{kOk, kCancel, kDefaults}) {}

void CSettingStoragePage::TakeMaxFileSize() {
  DWORD max = 0;
  if (!m_SavePath.IsEmpty() && GetFileSystemMaxFileSize(m_SavePath, &max)) m_MaxFileSize = static_cast<int>(max);
  if (m_MaxFileSize < m_SplitSize) m_SplitSize = m_MaxFileSize;
}

void CSettingStoragePage::LoadSettings() {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return;
  DWORD minutes = 0, split = 0;
  config->GetSavedPath(m_SavePath);
  if (config->GetRecordTime(&minutes) == ERROR_SUCCESS) m_RecordTime = static_cast<int>(minutes);
  if (config->GetSplitFileSize(&split) == ERROR_SUCCESS) m_SplitSize = static_cast<int>(split);
  TakeMaxFileSize();
}

BOOL CSettingStoragePage::Activated() {
  if (!CSettingsPage::Activated()) return FALSE;
  EnableBackground(TRUE);
  LoadBackground(2015);
  ShowTitleBar(TRUE);
  ShowBkgTitle(TRUE, 106);
  ShowBkgSubtitle(TRUE, 126);
  ShowTime(TRUE);
  ShowDate(TRUE);
  if (auto* folder = Ctrl<CCommonControl>(kFolder)) folder->m_nTextFormat |= DT_PATH_ELLIPSIS;
  if (auto* sizes = Ctrl<CBitmapComboBox>(kSplitCombo)) {
    sizes->ResetContent();
    for (int text : {208, 209, 210}) sizes->AddString(zanti::pages::SkinText(GetResHolder(), text));
  }
  ShowValues();
  return TRUE;
}

void CSettingStoragePage::Deactivated() {
  CSettingsPage::Deactivated();
  EnableBackground(FALSE);
  ShowTitleBar(FALSE);
  ShowBkgTitle(FALSE, 106);
  ShowBkgSubtitle(FALSE, 126);
  ShowTime(FALSE);
  ShowDate(FALSE);
}

void CSettingStoragePage::ShowValues() {
  if (CWnd* folder = GetCtrl(kFolder)) folder->SetWindowText(m_SavePath);
  if (auto* check = Ctrl<CCheckBox>(kTimeCheck)) check->SetCheck(m_RecordTime != 0 ? 1 : 0);
  SetNumber(kTimeEdit, m_RecordTime != 0 ? m_RecordTime : kDefaultMinutes);
  EnableCtrl(kTimeEdit, m_RecordTime != 0);
  if (auto* check = Ctrl<CCheckBox>(kSplitCheck)) check->SetCheck(m_SplitSize != 0 ? 1 : 0);
  const int item = m_SplitSize == 0 || m_SplitSize == kSmallSplit ? 0 : m_SplitSize == kLargeSplit ? 1 : 2;
  if (auto* sizes = Ctrl<CBitmapComboBox>(kSplitCombo)) sizes->SetCurSel(item);
  EnableCtrl(kSplitCombo, m_SplitSize != 0);
  SetNumber(kSplitEdit, m_SplitSize != 0 ? m_SplitSize : kSmallSplit);
  EnableCtrl(kSplitEdit, m_SplitSize != 0 && item == 2);
}

void CSettingStoragePage::ReadControls() {
  // Only what the fields' own checks accept is taken; a refused text leaves its value.
  if (auto* check = Ctrl<CCheckBox>(kTimeCheck)) {
    if (!check->GetCheck()) {
      m_RecordTime = 0;
    } else if (const std::optional<int> t = rules::AcceptRecordTime(Text(kTimeEdit))) {
      m_RecordTime = *t;
    }
  }
  if (auto* check = Ctrl<CCheckBox>(kSplitCheck); check != nullptr && !check->GetCheck()) m_SplitSize = 0;
}

void CSettingStoragePage::SaveSettings() {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return;
  config->SetSavedPath(m_SavePath);
  config->SetRecordTime(static_cast<DWORD>(m_RecordTime));
  config->SetSplitFileSize(static_cast<DWORD>(m_SplitSize));
}

bool CSettingStoragePage::StoredDiffers() {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return false;
  CString path;
  DWORD minutes = 0, split = 0;
  config->GetSavedPath(path);
  config->GetRecordTime(&minutes);
  config->GetSplitFileSize(&split);
  return path != m_SavePath || static_cast<int>(minutes) != m_RecordTime || static_cast<int>(split) != m_SplitSize;
}

void CSettingStoragePage::SetDefaults() {
  const CString folder = zanti::record::DefaultUserFolder({"Videos", "Documents"});
  if (!folder.IsEmpty()) m_SavePath = folder;
  m_RecordTime = 0;
  m_SplitSize = 0;
  TakeMaxFileSize();
  ShowValues();
}

void CSettingStoragePage::Refuse(int low, int high, int caption) {
  const PageHost* host = Host();
  if (host == nullptr) return;
  CResHolder* res = GetResHolder();
  host->boxes.ShowMessageBox(rules::FormatSkinInts(zanti::pages::SkinText(res, kRange), {low, high}),
                             zanti::pages::SkinText(res, caption), MB_OK, nullptr, FALSE);
}

void CSettingStoragePage::OnTimeEdited() {
  if (const std::optional<int> t = rules::AcceptRecordTime(Text(kTimeEdit))) {
    m_RecordTime = *t;
    return;
  }
  Refuse(1, static_cast<int>(rules::kMaxDurationMinutes), kTimeCaption);
  SetNumber(kTimeEdit, m_RecordTime != 0 ? m_RecordTime : kDefaultMinutes);
  if (CWnd* edit = GetCtrl(kTimeEdit)) edit->SetFocus();
}

void CSettingStoragePage::OnSplitEdited() {
  if (const std::optional<int> size = rules::AcceptSplitSize(Text(kSplitEdit), static_cast<DWORD>(m_MaxFileSize), kMinSplitMb)) {
    m_SplitSize = *size;
    return;
  }
  Refuse(kMinSplitMb, m_MaxFileSize, kSplitCaption);  // the typed text stays for correcting
}

void CSettingStoragePage::OnFolderEdited() {
  CString text = Text(kFolder);
  if (text != m_SavePath) {
    if (IsValidFolder(text, TRUE)) {
      m_SavePath = text;
    } else if (const PageHost* host = Host()) {
      CResHolder* res = GetResHolder();
      host->boxes.ShowMessageBox(zanti::pages::SkinText(res, kBadFolder), zanti::pages::SkinText(res, kFolderCaption), MB_OK,
                                 nullptr, FALSE);
    }
  }
  if (CWnd* folder = GetCtrl(kFolder)) folder->SetWindowText(m_SavePath);
  const int before = m_SplitSize;
  TakeMaxFileSize();
  if (m_SplitSize != before) SetNumber(kSplitEdit, m_SplitSize);
}

void CSettingStoragePage::OnSplitChoice() {
  auto* sizes = Ctrl<CBitmapComboBox>(kSplitCombo);
  const int item = sizes != nullptr ? sizes->GetCurSel() : 0;
  if (item == 0) m_SplitSize = kSmallSplit;
  if (item == 1) m_SplitSize = kLargeSplit;
  EnableCtrl(kSplitEdit, item == 2);
  SetNumber(kSplitEdit, m_SplitSize);
}

BOOL CSettingStoragePage::OnBtnClicked(UINT id) {
  switch (id) {
    case kTimeCheck: {
      auto* check = Ctrl<CCheckBox>(kTimeCheck);
      const bool on = check != nullptr && check->GetCheck() != 0;
      m_RecordTime = on ? kDefaultMinutes : 0;
      if (!on) SetNumber(kTimeEdit, kDefaultMinutes);
      EnableCtrl(kTimeEdit, on);
      return TRUE;
    }
    case kSplitCheck: {
      auto* check = Ctrl<CCheckBox>(kSplitCheck);
      const bool on = check != nullptr && check->GetCheck() != 0;
      m_SplitSize = on ? kSmallSplit : 0;
      EnableCtrl(kSplitCombo, on);
      if (!on) {
        if (auto* sizes = Ctrl<CBitmapComboBox>(kSplitCombo)) sizes->SetCurSel(0);
        SetNumber(kSplitEdit, kSmallSplit);
        EnableCtrl(kSplitEdit, FALSE);
      }
      return TRUE;
    }
    case kBrowse: {
      CPageLinker* linker = GetLinker();
      if (linker == nullptr || !linker->ActivatePage(CFolderPage::kPageId, 0)) return TRUE;
      if (auto* chooser = dynamic_cast<CFolderPage*>(linker->GetActivePage())) {
        chooser->SetResultTarget(&m_SavePath, 1);
        chooser->BrowseFolder(m_SavePath);
      }
      return TRUE;
    }
    default: return CSettingsPage::OnBtnClicked(id);
  }
}

BOOL CSettingStoragePage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == EN_KILLFOCUS) {
      if (id == kTimeEdit) OnTimeEdited();
      if (id == kSplitEdit) OnSplitEdited();
      if (id == kFolder) OnFolderEdited();
      if (result != nullptr) *result = 0;
      return TRUE;
    }
    if (code == CBN_SELCHANGE && id == kSplitCombo) {
      OnSplitChoice();
      if (result != nullptr) *result = 0;
      return TRUE;
    }
  }
  return CSettingsPage::PreWindowProc(message, wParam, lParam, result);
}

void CSettingStoragePage::SetNumber(UINT id, int value) {
  CString text;
  text.Format(L"%d", value);
  if (CWnd* ctrl = GetCtrl(id)) ctrl->SetWindowText(text);
}

CString CSettingStoragePage::Text(UINT id) {
  CString text;
  if (CWnd* ctrl = GetCtrl(id)) ctrl->GetWindowText(text);
  return text;
}
