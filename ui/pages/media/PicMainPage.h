// PicMainPage.h: CPicMainPage, the photo list (page 28): the picture folder tree below the
// configured "PicPath" as thumbnails, a picture opened in the viewer with or without the slide
// show, and the way to the picture folder browser.
#pragma once

#include "ui/pages/media/ThumbFsPage.h"

// The shown folder stays with the page object while it is below the picture folder. Owned by
// the page linker; UI thread only.
class CPicMainPage : public CThumbFsPage {
 public:
  static constexpr int kPageId = 28;
  static constexpr UINT kSlideShowButton = 3174, kSortByDate = 3175, kSortByName = 3176, kBrowserButton = 3177,
                        kPositionLabel = 3543;

  explicit CPicMainPage(CPageLinker* linker);
  ~CPicMainPage() override;

  void InitLayout() override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;

  // An empty path shows the current folder again.
  void BrowseFolder(const CString& path) override;
  void OpenFileEntry(CFsBase* entry) override;
  BOOL LoadListImages(CDC* dc) override;
  // The photo list has no drive view: its top is the picture folder.
  void ShowDriveList() override;

  const CString& GetPicPath() const { return m_strLibraryRoot; }
};
