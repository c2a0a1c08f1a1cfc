// SettingImportExportPages.cpp: the settings file's menu, export and import pages.
#include "ui/pages/settings/SettingImportExportPages.h"

#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "engine/core/CardInfo.h"
#include "engine/core/Logger.h"
#include "engine/program/ProgramCollector.h"
#include "platform/sys/Clock.h"
#include "platform/sys/ShellFolders.h"
#include "platform/sys/Time.h"
#include "platform/win/WinUser.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/settings/SettingDressing.h"
#include "ui/pages/settings/SettingsTransfer.h"

using zanti::settings::DressSettingsPage;

namespace {

constexpr int kImportTitle = 749, kExportTitle = 750, kImportNote = 751, kExportNote = 752;
constexpr int kImportDone = 1074, kImportFailed = 1075, kExportDone = 1076, kExportFailed = 1077;

CString SkinText(const CMorlPage& page, int id, LPCWSTR fallback = nullptr) {
  CString text;
  if (CResHolder* res = page.GetResHolder()) res->LoadStrById(id, &text, fallback);
  if (text.IsEmpty() && fallback != nullptr) text = fallback;
  return text;
}

CString TwoLines(const CString& head, const CString& body) {
  CString text;
  text.Format(L"%s:\n%s", head.GetString(), body.GetString());
  return text;
}

CString DocumentsFolder() { return zanti::settings::UserShellFolder(CSIDL_PERSONAL); }

// The device-initialisation thread, waited for within the bound; false when it still runs.
bool WaitForDevices(const PageHost& host) {
  const ULONGLONG start = GetTickCount64();
  while (!host.session.IsDeviceInitDone()) {
    if (GetTickCount64() - start >= zanti::settings::kDeviceInitWaitMs) return false;
    Sleep(50);
  }
  return true;
}

void SayDevicesNotReady(const CMorlPage& page, int caption) {
  if (const PageHost* host = page.Host())
    host->boxes.ShowMessageBox(L"The devices are still being set up. Please try again in a moment.",
                               SkinText(page, caption), MB_OK | MB_ICONINFORMATION, nullptr, FALSE);
}

// The current device's id (its key's name); empty without a current device.
CString CurrentDeviceId(const CMorlPage& page) {
  const PageHost* host = page.Host();
  CMorlControl* control = page.GetControl();
  if (host == nullptr || control == nullptr) return CString();
  const int device = host->views.GetCurrentDeviceId();
  CardInfo card;
  if (device < 0 || control->GetCardInfo(device, &card, TRUE) != 1) return CString();
  return card.GetDisplayName();
}

std::filesystem::path PathOf(const CString& text) { return std::filesystem::path(std::wstring(text.GetString())); }

}  // namespace

// --- CSettingImportExportPage ---

CSettingImportExportPage::CSettingImportExportPage(int pageId, CPageLinker* linker) : CMenuBase(pageId, linker) {
  m_pLogger = ZANTITV::LOG::GetLogger(L"CSettingImportExportPage");
}

BOOL CSettingImportExportPage::Activated() {
  if (!CMenuBase::Activated()) return FALSE;
  DressSettingsPage(*this, TRUE, 0);
  ShowBkgSubtitle(FALSE, 0);
  if (CWnd* label = GetCtrl(4226)) label->SetWindowText(TwoLines(SkinText(*this, kImportTitle), SkinText(*this, kImportNote)));
  if (CWnd* label = GetCtrl(4227)) label->SetWindowText(TwoLines(SkinText(*this, kExportTitle), SkinText(*this, kExportNote)));
  RefreshButtonStates();
  return TRUE;
}

void CSettingImportExportPage::Deactivated() {
  DressSettingsPage(*this, FALSE, 0);
  CMenuBase::Deactivated();
}

BOOL CSettingImportExportPage::OnBtnClicked(UINT id) {
  if (id == 4221) return GetLinker()->ActivatePage(CSettingImportPage::kPageId, 0), TRUE;
  if (id == 4222) return GetLinker()->ActivatePage(CSettingExportPage::kPageId, 0), TRUE;
  return CMenuBase::OnBtnClicked(id);
}

// --- CSettingExportPage ---

CSettingExportPage::CSettingExportPage(int pageId, CPageLinker* linker) : CMorlPage(pageId, linker) {}

BOOL CSettingExportPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  DressSettingsPage(*this, TRUE, kExportTitle);
  if (m_strFolder.IsEmpty()) m_strFolder = DocumentsFolder();
  SYSTEMTIME now{};
  GetLocalTime(&now);
  m_strFileName.Format(L"%02d%02d%02d%02d%02d%02d", now.wYear % 100, now.wMonth, now.wDay, now.wHour, now.wMinute,
                       now.wSecond);
  m_strFullPath = CString((PathOf(m_strFolder) / PathOf(m_strFileName + zanti::settings::kSettingsFileExtension)).wstring().c_str());
  if (CWnd* field = GetCtrl(kPathField)) field->SetWindowText(m_strFullPath);
  RefreshButtonStates();
  return TRUE;
}

void CSettingExportPage::Deactivated() {
  DressSettingsPage(*this, FALSE, kExportTitle);
  CMorlPage::Deactivated();
}

BOOL CSettingExportPage::ExportSettings() {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host == nullptr || config == nullptr) return FALSE;
  if (!WaitForDevices(*host)) {
    SayDevicesNotReady(*this, kExportTitle);
    return FALSE;
  }
  if (CWnd* field = GetCtrl(kPathField)) field->GetWindowText(m_strFullPath);
  std::vector<ZANTITV::PROGRAM::ProgramInfos*> lists;
  if (ZANTITV::PROGRAM::ProgramCollector* collector = host->tuning.GetProgramCollector())
    lists = collector->GetAllProgramInfos();
  const std::filesystem::path target = PathOf(m_strFullPath);
  const bool written = !m_strFullPath.IsEmpty() &&
                       zanti::settings::WriteSettingsFile(target, lists, CurrentDeviceId(*this), target.parent_path());
  const CString head = written ? SkinText(*this, kExportDone, L"Export process completed successfully")
                               : SkinText(*this, kExportFailed, L"Export process failed");
  host->boxes.ShowMessageBox(TwoLines(head, m_strFullPath), SkinText(*this, kExportTitle),
                             written ? MB_OK : MB_OK | MB_ICONERROR, nullptr, FALSE);
  return written ? TRUE : FALSE;
}

BOOL CSettingExportPage::OnBtnClicked(UINT id) {
  switch (id) {
    case kChooseFolder: zanti::settings::ChooseFolderInto(*this, &m_strFolder); return TRUE;
    case kExport:
      if (ExportSettings()) GetLinker()->ActivatePreviousPage();
      return TRUE;
    case kBack: GetLinker()->ActivatePreviousPage(); return TRUE;
    default: return CMorlPage::OnBtnClicked(id);
  }
}

// --- CSettingImportPage ---

CSettingImportPage::CSettingImportPage(int pageId, CPageLinker* linker) : CImportFilePage(linker, pageId) {
  SetResultTarget(&m_strChosen, 0);
  AddFileMask(zanti::settings::kSettingsFileMask);
  SetCurrentPath(DocumentsFolder());
}

BOOL CSettingImportPage::Activated() {
  if (!CImportFilePage::Activated()) return FALSE;
  DressSettingsPage(*this, TRUE, kImportTitle);
  RefreshButtonStates();
  return TRUE;
}

void CSettingImportPage::Deactivated() {
  DressSettingsPage(*this, FALSE, kImportTitle);
  CImportFilePage::Deactivated();
}

BOOL CSettingImportPage::ImportSettings(const CString& path) {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  ZANTITV::PROGRAM::ProgramCollector* collector = host != nullptr ? host->tuning.GetProgramCollector() : nullptr;
  if (host == nullptr || config == nullptr || collector == nullptr) return FALSE;
  if (!WaitForDevices(*host)) {
    SayDevicesNotReady(*this, kImportTitle);
    return FALSE;
  }
  CString userFolder;
  config->GetUserPath(userFolder);
  zanti::settings::SettingsImporter importer(*collector, userFolder, config->GetUserName(), CurrentDeviceId(*this), [&] {
    CString text;
    text.Format(L"Can not import because configuration file version mismatch: %s", path.GetString());
    host->boxes.ShowMessageBox(text, L"ZantiQuorvane", MB_OK | MB_ICONERROR, nullptr, FALSE);
  });
  const bool imported = zanti::settings::ReadSettingsFile(PathOf(path), PathOf(userFolder), importer);
  CString body = path;
  if (!importer.GetRefusal().IsEmpty()) body += L"\n" + importer.GetRefusal();
  const CString head = imported ? SkinText(*this, kImportDone, L"Import process completed successfully")
                                : SkinText(*this, kImportFailed, L"Import process failed");
  host->boxes.ShowMessageBox(TwoLines(head, body), SkinText(*this, kImportTitle),
                             imported ? MB_OK : MB_OK | MB_ICONERROR, nullptr, FALSE);
  return imported ? TRUE : FALSE;
}

BOOL CSettingImportPage::AcceptFile() { return ImportSettings(m_strChosen); }
