// SettingImportExportPages.h: the import/export menu (178), the settings export page (180) and
// the settings import page (179, a file chooser of ".zncfg" files). Owned by the page linker;
// UI thread only.
#pragma once

#include "ui/pages/framework/MenuBase.h"
#include "ui/pages/media/ImportFilePage.h"

class CSettingImportExportPage : public CMenuBase {
 public:
  static constexpr int kPageId = 178;
  CSettingImportExportPage(int pageId, CPageLinker* linker);
  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
};

// The path field (3275) proposes "<folder>/<local time %y%m%d%H%M%S>.zncfg" in the user's
// documents folder or the one chosen (3276); export 4223, back 4224.
class CSettingExportPage : public CMorlPage {
 public:
  static constexpr int kPageId = 180;
  static constexpr UINT kPathField = 3275, kChooseFolder = 3276, kExport = 4223, kBack = 4224;
  CSettingExportPage(int pageId, CPageLinker* linker);
  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnKeyDown(UINT, UINT, UINT) override { return TRUE; }

  // Writes the file of the field's path and says how it went; TRUE when it was written.
  BOOL ExportSettings();
  const CString& GetFullPath() const { return m_strFullPath; }
  void SetTargetFolder(const CString& folder) { m_strFolder = folder; }

 private:
  CString m_strFolder;
  CString m_strFileName;
  CString m_strFullPath;
};

// A click on a settings file imports it: its lists into the user data folder, its device record
// into the current device's key when it is that device's.
class CSettingImportPage : public CImportFilePage {
 public:
  static constexpr int kPageId = 179;
  CSettingImportPage(int pageId, CPageLinker* linker);
  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnKeyDown(UINT, UINT, UINT) override { return TRUE; }
  BOOL AcceptFile() override;

  // Imports the file and says how it went; TRUE on success.
  BOOL ImportSettings(const CString& path);
  CString& ChosenPath() { return m_strChosen; }

 private:
  CString m_strChosen;
};

namespace zanti::settings {
// The device-initialisation thread is waited for at most this long; a page that gives up says so.
inline constexpr DWORD kDeviceInitWaitMs = 15000;
}  // namespace zanti::settings
