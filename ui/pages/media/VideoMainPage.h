// VideoMainPage.h: CVideoMainPage, the video library (page 21): the video folder tree below the
// configured "VideoPath" as thumbnails, one file played on the video page, and the way to the
// video file browser.
#pragma once

#include "ui/pages/media/ThumbFsPage.h"

// The shown folder stays with the page object while it is below the video folder. Files whose
// path holds ".mp4" keep the file image (the library probes only the other kinds). Owned by the
// page linker; UI thread only.
class CVideoMainPage : public CThumbFsPage {
 public:
  static constexpr int kPageId = 21;
  static constexpr UINT kSortByDate = 3171, kSortByName = 3172, kBrowserButton = 3173, kPositionLabel = 3541;

  explicit CVideoMainPage(CPageLinker* linker);
  ~CVideoMainPage() override;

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
  // The library has no drive view: its top is the video folder.
  void ShowDriveList() override;

  const CString& GetVideoPath() const { return m_strLibraryRoot; }
};
