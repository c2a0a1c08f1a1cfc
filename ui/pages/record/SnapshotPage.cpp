// SnapshotPage.cpp: the snapshot settings page.
#include "ui/pages/record/SnapshotPage.h"

#include <cwchar>

#include "app/config/MorlConfigure.h"
#include "platform/win/WinUser.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/framework/FsBase.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/media/FolderPage.h"
#include "ui/pages/record/FamilyLook.h"
#include "ui/pages/record/TimerRules.h"
#include "ui/pages/record/UserFolders.h"

namespace rules = zanti::record;

namespace {

constexpr const wchar_t* kFormatNames[] = {L"BMP", L"TIF", L"JPG", L"GIF", L"PNG"};
constexpr int kRange = 1008, kCountCaption = 179, kIntervalCaption = 180, kBadFolder = 1009, kFolderCaption = 310;

// A whole decimal number of at most 9 digits; -1 for anything else (empty text included).
int WholeNumber(const CString& text) {
  if (text.IsEmpty() || text.GetLength() > 9) return -1;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] < L'0' || text[i] > L'9') return -1;
  return static_cast<int>(std::wcstol(text, nullptr, 10));
}

}  // namespace

CSettingSnapshotPage::CSettingSnapshotPage(int pageId, CPageLinker* linker)
    : CSettingsPage(pageId, linker, Buttons{kSave, kBack, kDefaults}) {}

void CSettingSnapshotPage::LoadSettings() {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return;
  DWORD format = 0, times = 0, intervals = 0;
  if (config->GetSnapshotFormat(&format) == ERROR_SUCCESS) m_SnapshotFormat = static_cast<int>(format);
  if (config->GetSnapshotTimes(&times) == ERROR_SUCCESS) m_SnapshotTimes = static_cast<int>(times);
  if (config->GetSnapshotIntervals(&intervals) == ERROR_SUCCESS) m_SnapshotIntervals = static_cast<int>(intervals);
  config->GetSnapshotPath(m_SnapshotPath);
}

BOOL CSettingSnapshotPage::Activated() {
  if (!CSettingsPage::Activated()) return FALSE;
  rules::DressSettingsPage(*this, TRUE, 127);
  if (auto* folder = Ctrl<CCommonControl>(kFolder)) folder->m_nTextFormat |= DT_PATH_ELLIPSIS;
  if (auto* formats = Ctrl<CBitmapComboBox>(kFormat)) {
    formats->ResetContent();
    for (const wchar_t* name : kFormatNames) formats->AddString(name);
  }
  ShowValues();
  return TRUE;
}

void CSettingSnapshotPage::Deactivated() {
  CSettingsPage::Deactivated();
  rules::DressSettingsPage(*this, FALSE, 127);
}

void CSettingSnapshotPage::ShowValues() {
  const auto number = [this](UINT id, int value) {
    CString text;
    text.Format(L"%d", value);
    if (CWnd* edit = GetCtrl(id)) edit->SetWindowText(text);
  };
  if (CWnd* folder = GetCtrl(kFolder)) folder->SetWindowText(m_SnapshotPath);
  number(kCount, m_SnapshotTimes);
  number(kInterval, m_SnapshotIntervals / 1000);
  // A stored format the list lacks shows the first, so saving never writes "no format".
  if (auto* formats = Ctrl<CBitmapComboBox>(kFormat))
    formats->SetCurSel(m_SnapshotFormat >= 0 && m_SnapshotFormat < kFormats ? m_SnapshotFormat : 0);
}

int CSettingSnapshotPage::ChosenFormat() const {
  auto* formats = Ctrl<CBitmapComboBox>(kFormat);
  const int at = formats != nullptr ? formats->GetCurSel() : -1;
  return at >= 0 && at < kFormats ? at : 0;
}

void CSettingSnapshotPage::ReadControls() {
  if (Ctrl<CBitmapComboBox>(kFormat) != nullptr) m_SnapshotFormat = ChosenFormat();
}

void CSettingSnapshotPage::SaveSettings() {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return;
  config->SetSnapshotFormat(static_cast<DWORD>(m_SnapshotFormat >= 0 && m_SnapshotFormat < kFormats ? m_SnapshotFormat : 0));
  config->SetSnapshotIntervals(static_cast<DWORD>(m_SnapshotIntervals));
  config->SetSnapshotTimes(static_cast<DWORD>(m_SnapshotTimes));
  config->SetSnapshotPath(m_SnapshotPath);
}

bool CSettingSnapshotPage::StoredDiffers() {
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return false;
  DWORD format = 0, times = 0, intervals = 0;
  CString path;
  config->GetSnapshotFormat(&format);
  config->GetSnapshotTimes(&times);
  config->GetSnapshotIntervals(&intervals);
  config->GetSnapshotPath(path);
  return static_cast<int>(format) != m_SnapshotFormat || static_cast<int>(times) != m_SnapshotTimes ||
         static_cast<int>(intervals) != m_SnapshotIntervals || path != m_SnapshotPath;
}

void CSettingSnapshotPage::SetDefaults() {
  const CString folder = rules::DefaultUserFolder({"Pictures", "Documents"});
  if (!folder.IsEmpty()) m_SnapshotPath = folder;
  m_SnapshotIntervals = 1000;
  m_SnapshotTimes = 1;
  m_SnapshotFormat = kDefaultFormat;
  ShowValues();
}

void CSettingSnapshotPage::OnNumberEdited(UINT id) {
  const bool count = id == kCount;
  const int high = count ? 100 : 60;
  CString text;
  if (CWnd* edit = GetCtrl(id)) edit->GetWindowText(text);
  const int value = WholeNumber(text);
  if (value >= 1 && value <= high) {
    if (count) m_SnapshotTimes = value;
    else m_SnapshotIntervals = value * 1000;
    return;
  }
  if (const PageHost* host = Host()) {
    CResHolder* res = GetResHolder();
    host->boxes.ShowMessageBox(rules::FormatSkinInts(zanti::pages::SkinText(res, kRange), {1, high}),
                               zanti::pages::SkinText(res, count ? kCountCaption : kIntervalCaption), MB_OK, nullptr,
                               FALSE);
  }
  CString shown;
  shown.Format(L"%d", count ? m_SnapshotTimes : m_SnapshotIntervals / 1000);
  if (CWnd* edit = GetCtrl(id)) {
    edit->SetWindowText(shown);
    edit->SetFocus();
  }
}

void CSettingSnapshotPage::OnFolderEdited() {
  CString text;
  if (CWnd* folder = GetCtrl(kFolder)) folder->GetWindowText(text);
  if (text != m_SnapshotPath) {
    if (IsValidFolder(text, TRUE)) {
      m_SnapshotPath = text;
    } else if (const PageHost* host = Host()) {
      CResHolder* res = GetResHolder();
      host->boxes.ShowMessageBox(zanti::pages::SkinText(res, kBadFolder), zanti::pages::SkinText(res, kFolderCaption),
                                 MB_OK, nullptr, FALSE);
    }
  }
  if (CWnd* folder = GetCtrl(kFolder)) folder->SetWindowText(m_SnapshotPath);
}

BOOL CSettingSnapshotPage::OnBtnClicked(UINT id) {
  if (id == kBrowse) {
    CPageLinker* linker = GetLinker();
    if (linker == nullptr || !linker->ActivatePage(CFolderPage::kPageId, 0)) return TRUE;
    if (auto* chooser = dynamic_cast<CFolderPage*>(linker->GetActivePage())) {
      chooser->SetResultTarget(&m_SnapshotPath, 0);
      chooser->BrowseFolder(m_SnapshotPath);
    }
    if (CWnd* frame = GetFrameWnd()) frame->Invalidate();
    return TRUE;
  }
  return CSettingsPage::OnBtnClicked(id);
}

BOOL CSettingSnapshotPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS) {
    const UINT id = LOWORD(wParam);
    if (id == kCount || id == kInterval) OnNumberEdited(id);
    if (id == kFolder) OnFolderEdited();
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  return CSettingsPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CSettingSnapshotPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key != VK_UP && key != VK_DOWN && key != VK_LEFT && key != VK_RIGHT) return CSettingsPage::OnKeyDown(key, repeat, flags);
  KeyFocus at;
  if (!GetKeyFocus(&at)) return TRUE;
  const bool buttons = !at.onVideo && (at.id == kDefaults || at.id == kSave || at.id == kBack);
  CWnd* target = nullptr;
  switch (key) {
    case VK_LEFT:
      target = at.onVideo ? GetCtrl(kFolder) : buttons ? GetCtrl(kBrowse) : at.id == kBrowse ? GetCtrl(kFolder) : GetCtrl(kDefaults);
      break;
    case VK_RIGHT:
      target = at.onVideo ? GetCtrl(kCount) : buttons ? GetCtrl(kFolder) : at.id == kFolder ? GetCtrl(kBrowse) : GetCtrl(kDefaults);
      break;
    case VK_UP:
      if (at.onVideo) target = GetCtrl(kBack);
      else if (at.id == kDefaults) target = at.videoShown ? at.video : GetCtrl(kBack);
      else if (at.id == kCount) target = GetCtrl(kFolder);
      else if (at.id == kFolder || at.id == kBrowse) target = GetCtrl(kFormat);
      else return CSettingsPage::OnKeyDown(key, repeat, flags);
      break;
    default:
      if (at.onVideo) target = GetCtrl(kDefaults);
      else if (at.id == kBack) target = at.videoShown ? at.video : GetCtrl(kDefaults);
      else if (at.id == kFolder || at.id == kBrowse) target = GetCtrl(kCount);
      else if (at.id == kFormat) target = GetCtrl(kFolder);
      else return CSettingsPage::OnKeyDown(key, repeat, flags);
      break;
  }
  if (target != nullptr) target->SetFocus();
  return TRUE;
}
