// VideoFsPathPage.h: CVideoFsPathPage, the video file browser (page 24): every place and
// folder, the video files with their first pictures, and one file played on the video page.
#pragma once

#include "ui/pages/media/ThumbFsPage.h"

// The shown folder stays across visits (the drive view the first time). Only files whose path
// holds ".mp4" are probed for a picture. Owned by the page linker; UI thread only.
class CVideoFsPathPage : public CThumbFsPage {
 public:
  static constexpr int kPageId = 24;
  static constexpr UINT kSortByDate = 3171, kSortByName = 3172, kDriveButton = 3562;

  explicit CVideoFsPathPage(CPageLinker* linker);
  ~CVideoFsPathPage() override;

  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  void OnTimer(UINT_PTR id) override;

  // An empty path shows the folder shown last (the drive view when there is none).
  void BrowseFolder(const CString& path) override;
  void OpenFileEntry(CFsBase* entry) override;
  BOOL LoadListImages(CDC* dc) override;
  void ShowDriveList() override;

  // The path holds ".mp4" (exact case).
  static bool IsProbed(const CString& path);
};
