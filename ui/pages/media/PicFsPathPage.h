// PicFsPathPage.h: CPicFsPathPage, the picture folder browser (page 31): every place and
// folder, the pictures as thumbnails, and a picture opened in the viewer, with or without the
// slide show.
#pragma once

#include "ui/pages/media/ThumbFsPage.h"

// The shown folder stays across visits (the drive view the first time). Owned by the page
// linker; UI thread only.
class CPicFsPathPage : public CThumbFsPage {
 public:
  static constexpr int kPageId = 31;
  static constexpr UINT kSlideShowButton = 3174, kSortByDate = 3175, kSortByName = 3176, kDriveButton = 3562;

  explicit CPicFsPathPage(CPageLinker* linker);
  ~CPicFsPathPage() override;

  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;

  // An empty path shows the folder shown last (the drive view when there is none).
  void BrowseFolder(const CString& path) override;
  void OpenFileEntry(CFsBase* entry) override;
  BOOL LoadListImages(CDC* dc) override;
  void ShowDriveList() override;

  // Non-zero leaves unknown and optical drives out of the drive view; the folder is not used.
  void SetDriveFilter(const CString& folder, int filter);
};
