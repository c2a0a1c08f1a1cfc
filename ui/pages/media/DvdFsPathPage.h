// DvdFsPathPage.h: CDvdFsPathPage, the DVD folder browser (page 81): folders only; its play
// button takes the shown folder to the DVD page when the folder holds a DVD's "ifo" file.
#pragma once

#include "ui/pages/framework/FsPath.h"

// The shown folder stays across visits (the drive view the first time). The play button
// follows the folder's state at its last listing. Owned by the page linker; UI thread only.
class CDvdFsPathPage : public CFsPath {
 public:
  static constexpr int kPageId = 81;
  static constexpr UINT kPlay = 3686;

  explicit CDvdFsPathPage(CPageLinker* linker);
  ~CDvdFsPathPage() override;

  BOOL OnBtnClicked(UINT id) override;
  // An empty path shows the folder shown last (the drive view when there is none).
  void BrowseFolder(const CString& path) override;
  void OpenFileEntry(CFsBase* entry) override;
  void OnEntryAdded(int row, CFsBase* entry) override;
  void OnEntryReplaced(int row, CFsBase* entry) override;
  void OnEntryRemoved(int row) override;
  BOOL LoadListImages(CDC* dc) override;
  void ShowDriveList() override;
};
