// DvbsImportPage.h: the DVB-S import pages: a foreign channel file read through the satellite-data
// library into the TV list (75), the radio list (76) or the satellite folder (77).
#pragma once

#include <memory>

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/framework/MorlPage.h"
#include "app/config/CommandIds.h"
#include "ui/pages/satellite/DvbsAntenna.h"
#include "ui/pages/satellite/OrbitabLibrary.h"

class CBitmapComboBox;

namespace zanti::satellite {
// The message box of skin text textId formatted with argument, under caption text captionId.
void ShowImportMessage(CMorlPage& page, int textId, const CString& argument, int captionId, UINT type);
}  // namespace zanti::satellite

// CSettingDvbsImportPage: the base of the three; owned by the page linker, UI thread only. The
// library is loaded once per activation, at the first import, and freed on deactivation. Every
// import reads the whole file first and changes a list or a file only after the read succeeded;
// what went wrong is reported, and the page goes back only after an import that worked.
class CSettingDvbsImportPage : public CMorlPage {
 public:
  static constexpr UINT kImport = zanti::ids::kImportStartButton, kBack = zanti::ids::kImportBackButton,
                        kPath = zanti::ids::kImportPathEdit, kBrowse = zanti::ids::kImportBrowseButton,
                        kFirstMode = zanti::ids::kImportFirstMode, kLastMode = zanti::ids::kImportLastMode,
                        kInputs = zanti::ids::kImportInputList;
  static constexpr int kLibraryText = 1028, kNotFoundText = 1030, kNoInputText = 1029, kFailedText = 1075,
                       kCaptionText = 378, kNotFoundCaption = 382, kInvalidText = 1034, kSatelliteText = 377;
  enum class Kind { kTv = 0, kRadio = 1, kTransponders = 2 };

  CSettingDvbsImportPage(int pageId, CPageLinker* linker, Kind kind);
  ~CSettingDvbsImportPage() override;

  // The file's content into the page's target; false when nothing was changed.
  virtual bool Import(const std::vector<zanti::satellite::OrbitabSatellite>& satellites) = 0;
  // The whole import button: checks, library, file, read, Import, then back.
  void RunImport();
  void SetImportPath(const CString& path) { m_strPath = path; }
  int GetMode() const { return m_nMode; }

  BOOL Activated() override;
  void Deactivated() override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;

 protected:
  void FillInputs();
  void OnInputSelected();
  void Report(int textId, const CString& argument, int captionId, UINT type);
  CBitmapComboBox* InputList() const;

  Kind m_Kind;
  int m_nMode;
  int m_nConnectType = 0;
  CString m_strPath;
  CString m_strChooserResult;
  zanti::satellite::LnbInfo m_Lnb;
  std::unique_ptr<zanti::satellite::COrbitabLibrary> m_pLibrary;
};

// CSettingDvbsImportTvPage (75) and CSettingDvbsImportRadioPage (76): the file's programmes into
// the device's DVB-S list of that kind on the chosen input.
class CSettingDvbsImportTvPage : public CSettingDvbsImportPage {
 public:
  CSettingDvbsImportTvPage(int pageId, CPageLinker* linker, Kind kind = Kind::kTv)
      : CSettingDvbsImportPage(pageId, linker, kind) {}
  bool Import(const std::vector<zanti::satellite::OrbitabSatellite>& satellites) override;
};
class CSettingDvbsImportRadioPage : public CSettingDvbsImportTvPage {
 public:
  CSettingDvbsImportRadioPage(int pageId, CPageLinker* linker) : CSettingDvbsImportTvPage(pageId, linker, Kind::kRadio) {}
};

// CSettingDvbsImportFreqPage (77): the file's satellites and transponders into the satellite folder.
class CSettingDvbsImportFreqPage : public CSettingDvbsImportPage {
 public:
  CSettingDvbsImportFreqPage(int pageId, CPageLinker* linker) : CSettingDvbsImportPage(pageId, linker, Kind::kTransponders) {}
  bool Import(const std::vector<zanti::satellite::OrbitabSatellite>& satellites) override;
};
