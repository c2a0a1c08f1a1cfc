// WizardImportPages.h: the wizard's import of a satellite channel file: the option page (101)
// that chooses how imported transponders meet an existing satellite file, and the file page
// (102) that lists the ".SDX" files, imports the one clicked into the satellite folder, sets it
// as the satellite of the port being set up and goes on to the LNB step.
#pragma once

#include <memory>
#include <vector>

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/framework/MorlPage.h"
#include "app/config/CommandIds.h"
#include "ui/pages/media/ImportFilePage.h"
#include "ui/pages/satellite/DvbsWizard.h"
#include "ui/pages/satellite/OrbitabLibrary.h"

// Owned by the page linker; UI thread only. Keeps its choice while its step exists.
class CSettingWizardDvbsImportOptionPage : public CMorlPage {
 public:
  static constexpr int kPageId = 101;
  static constexpr UINT kReplace = zanti::ids::kImportFirstMode, kImportedWin = zanti::ids::kImportFirstMode + 1,
                        kKeepExisting = zanti::ids::kImportLastMode;

  CSettingWizardDvbsImportOptionPage(int pageId, CPageLinker* linker);
  void SetActivateData(const CPageRecord& data) override;
  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  int GetMerge() const { return m_nMerge; }

 private:
  zanti::satellite::DvbsWizardPort m_In;
  zanti::satellite::DvbsWizardImport m_Out;
  int m_nMerge = 3;
};

// Owned by the page linker; UI thread only. The library is loaded at the first import and freed
// on deactivation; an import reads the whole file before a satellite file changes, and what
// fails is reported with the page left as it was.
class CSettingWizardDvbsImportFilePage : public CImportFilePage {
 public:
  static constexpr int kPageId = 102;
  static constexpr int kLibraryText = 1028, kNotFoundText = 1030, kFailedText = 1075, kInvalidText = 1034,
                       kCaptionText = 120, kNotFoundCaption = 382, kSatelliteText = 377;

  CSettingWizardDvbsImportFilePage(int pageId, CPageLinker* linker);
  ~CSettingWizardDvbsImportFilePage() override;
  // From the import option page the import record; back from a later step that step's port
  // record, which carries no merge choice.
  void SetActivateData(const CPageRecord& data) override;
  BOOL Activated() override;
  void Deactivated() override;
  // A file row runs the import; after one that worked the wizard goes on to the LNB step.
  void OpenFileEntry(CFsBase* entry) override;
  // The import of path; true when it worked (the satellites written and assigned).
  bool RunImport(const CString& path);
  const zanti::satellite::DvbsWizardImport& GetReceived() const { return m_In; }

 private:
  void Report(int textId, const CString& argument, int captionId, UINT type);

  zanti::satellite::DvbsWizardImport m_In;
  zanti::satellite::DvbsWizardPort m_Out;
  std::unique_ptr<zanti::satellite::COrbitabLibrary> m_pLibrary;
};
