// VideoFsPathPage.h: CVideoFsPathPage, the video file browser (page 24): every place and
// folder, the video files with their first pictures, and one file played on the video page.
#pragma once

#include "ui/pages/framework/FsPath.h"
#include "ui/pages/media/ThumbnailWorker.h"

// The shown folder stays across visits (the drive view the first time). Only files whose path
// holds ".mp4" are probed for a picture; the worker's pictures reach the list on the UI thread
// and find their rows by path, so a sort while they are made loses none.
// Owned by the page linker; UI thread only.
class CVideoFsPathPage : public CFsPath {
 public:
  static constexpr int kPageId = 24;
  static constexpr UINT kSortByDate = 3171, kSortByName = 3172, kDriveButton = 3562;

  explicit CVideoFsPathPage(CPageLinker* linker);
  ~CVideoFsPathPage() override;

  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  void OnTimer(UINT_PTR id) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // An empty path shows the folder shown last (the drive view when there is none).
  void BrowseFolder(const CString& path) override;
  BOOL CreateFileList() override;
  void OpenFileEntry(CFsBase* entry) override;
  void OnEntryAdded(int row, CFsBase* entry) override;
  void OnEntryReplaced(int row, CFsBase* entry) override;
  void OnEntryRemoved(int row) override;
  BOOL LoadListImages(CDC* dc) override;
  void ShowDriveList() override;

  // The path holds ".mp4" (exact case).
  static bool IsProbed(const CString& path);
  bool IsMakingThumbnails() const { return m_Thumbs.IsRunning(); }

 private:
  void StartThumbnails();

  zanti::pages::CThumbnailWorker m_Thumbs;
  zanti::pages::ThumbMask m_Mask;
  int m_nNextImageSlot = 18;
  bool m_bListing = false;
};
