// FolderPage.h: CFolderPage, the page that asks the user for a folder.
#pragma once

#include "ui/pages/framework/FsPath.h"
#include "ui/pages/media/CallerBinding.h"

// CFolderPage (page 59): sub-folders only. The caller activates it, binds its string with
// SetResultTarget and starts it in a folder with BrowseFolder; OK writes the shown folder into
// the string and returns to the caller, Cancel returns without writing. The drive view is no
// folder: OK is disabled there. UI thread only.
class CFolderPage : public CFsPath {
 public:
  static constexpr int kPageId = 59;
  static constexpr UINT kOkButton = 3560, kCancelButton = 3561;

  explicit CFolderPage(CPageLinker* linker);
  ~CFolderPage() override;

  BOOL Activated() override;
  BOOL OnBtnClicked(UINT id) override;
  // An empty folder lists the root.
  void BrowseFolder(const CString& path) override;
  void OpenFileEntry(CFsBase* entry) override;
  void OnEntryAdded(int row, CFsBase* entry) override;
  void OnEntryReplaced(int row, CFsBase* entry) override;
  void OnEntryRemoved(int row) override;
  BOOL LoadListImages(CDC* dc) override;
  void ShowDriveList() override;

  // The caller's string (borrowed) and its mode (kept, not used).
  void SetResultTarget(CString* target, int mode);

 private:
  bool InDriveView() { return m_strCurPath == DriveViewText(); }

  CString* m_pTarget = nullptr;
  int m_nMode = 0;
  zanti::pages::CallerBinding m_Binding;
};
