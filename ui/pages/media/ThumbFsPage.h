// ThumbFsPage.h: CThumbFsPage, the base of the browsing pages that show their files as
// thumbnails (video library and file browser, photo list, picture folder browser).
#pragma once

#include "ui/pages/framework/FsPath.h"
#include "ui/pages/media/ThumbnailWorker.h"

// Rows use the video lists' image table (VideoRows.h): the kind page loads its own file image
// into the file pair. A worker makes the thumbnails of the rows still showing the file image
// that the probe accepts, from copied paths; they reach the rows on the UI thread and find them
// by path, so a sort or a folder change while they are made loses none and makes none twice.
// Owned by the page linker; UI thread only.
class CThumbFsPage : public CFsPath {
 public:
  using Probe = bool (*)(const CString& path);

  CThumbFsPage(int pageId, CPageLinker* linker, int logoId, int titleId, int subtitleId,
               zanti::pages::CThumbnailWorker::Maker maker, Probe probe);
  ~CThumbFsPage() override;

  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL CreateFileList() override;
  void OnEntryAdded(int row, CFsBase* entry) override;
  void OnEntryReplaced(int row, CFsBase* entry) override;
  void OnEntryRemoved(int row) override;

  bool IsMakingThumbnails() const { return m_Thumbs.IsRunning(); }

 protected:
  // The thumbnail mask from the skin (a mask of the wrong size or depth is not used).
  void LoadThumbMask();
  // Joins the worker.
  void StopThumbnails() { m_Thumbs.Stop(); }
  // Lists path: the parent row first when asked, the rows sorted, the worker started.
  void ListWithThumbnails(const CString& path, bool parentRow);
  // The drive view, labelled, with the worker and the watch stopped.
  void ShowPlaces();
  // path, or the folder shown last for an empty path, with the parent row first (at a place's
  // root it leads to the drive view); the drive view when there is no folder to show.
  void ShowFolderOrPlaces(const CString& path);
  // The folder shown last, kept with the linker under the page's name, comes back with a new
  // page object too; kept only when it is a folder.
  void RecallFolder(LPCWSTR pageName);
  void KeepFolder(LPCWSTR pageName);
  // Checks the radio of the page's sort order and clears the other.
  void CheckSortPair(UINT byDate, UINT byName);
  // A browsing page's activation once it has read its masks and sort order: the thumbnail mask,
  // the folder kept under pageName, the base's activation and the sort radios. FALSE when the
  // base refuses.
  BOOL ActivateBrowser(LPCWSTR pageName, UINT byDate, UINT byName);

  // --- a library: the folder tree below m_strLibraryRoot, whose top has no parent row and no
  // drive view above it ---
  // The library's list place and cell size by aspect class and language.
  void InitLibraryLayout();
  // The folder shown last while it lies below the root, else the root.
  void RecallLibraryFolder();
  // A library page's activation once it has read its root, masks and sort order: the thumbnail
  // mask, the folder shown last below the root, the base's activation, the position label and
  // the sort radios. FALSE when the base refuses.
  BOOL ActivateLibrary(UINT positionLabel, UINT byDate, UINT byName);
  // path (the current folder when empty), the parent row first below the root.
  void ShowLibraryFolder(const CString& path);
  // A click on the parent row goes up to the parent, or to the root; FALSE for any other message.
  BOOL OpenLibraryParent(UINT message, LPARAM lParam, LRESULT* result);
  // Activates the browsing page and shows the folder it showed last; FALSE when it does not open.
  BOOL OpenBrowserPage(int pageId);

  CString m_strLibraryRoot;

 private:
  void StartThumbnails();

  zanti::pages::CThumbnailWorker m_Thumbs;
  zanti::pages::CThumbnailWorker::Maker m_Maker;
  Probe m_pProbe;
  zanti::pages::ThumbMask m_Mask;
  int m_nNextImageSlot = 18;
  bool m_bListing = false;
};
