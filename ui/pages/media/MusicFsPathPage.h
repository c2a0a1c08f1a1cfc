// MusicFsPathPage.h: CMusicFsPathPage, the music folder browser (page 27): mark music files and
// whole folders and append them to "Playback.dat" with the add button.
#pragma once

#include <vector>

#include "ui/pages/framework/FsPath.h"
#include "ui/pages/media/CallerBinding.h"

// Marks are full paths in marking order; a folder's marks hold for the folder and what lies
// below it (path components, never a mere prefix of a name). Leaving other than by the add
// button drops the marks. Owned by the page linker; UI thread only.
class CMusicFsPathPage : public CFsPath {
 public:
  static constexpr int kPageId = 27;
  static constexpr UINT kAddButton = 3560, kDriveButton = 3562, kSortByDate = 3171, kSortByName = 3172;

  explicit CMusicFsPathPage(CPageLinker* linker);
  ~CMusicFsPathPage() override;

  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
  void OnTimer(UINT_PTR id) override;

  void BrowseFolder(const CString& path) override;
  void OpenFileEntry(CFsBase* entry) override;
  void OnFileListRClick() override;
  void OnEntryAdded(int row, CFsBase* entry) override;
  void OnEntryReplaced(int row, CFsBase* entry) override;
  void OnEntryRemoved(int row) override;
  BOOL LoadListImages(CDC* dc) override;

  // The caller's string (borrowed) receives the shown folder on add; the mode is kept only.
  void SetResultTarget(CString* target, int mode);
  void ToggleMark();
  // Appends the music files of folder (by masks) in listing order, then each sub-folder's,
  // depth first; links are not followed.
  static void AddFolderToPlayList(std::vector<CString>& paths, const CString& folder, const CString& masks);

  const std::vector<CString>& MarkedFiles() const { return m_MarkedFiles; }
  const std::vector<CString>& MarkedFolders() const { return m_MarkedFolders; }

 private:
  bool IsFileMarked(const CString& path) const;
  bool IsFolderMarked(const CString& path) const;
  bool HasMarkedInside(const CString& folder) const;
  void UnmarkInside(const CString& folder);
  void ExpandFolderMark();
  void SetRowLook(int row, const CFsBase& entry, bool marksFollow);

  std::vector<CString> m_MarkedFiles;
  std::vector<CString> m_MarkedFolders;
  bool m_bWholeFolder = false;
  CString* m_pTarget = nullptr;
  int m_nMode = 0;
  zanti::pages::CallerBinding m_Binding;
};
