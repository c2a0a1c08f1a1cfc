// ImportFilePage.h: CImportFilePage, the page that asks the user for a file of given kinds.
#pragma once

#include "ui/pages/framework/FsPath.h"
#include "ui/pages/media/CallerBinding.h"

// CImportFilePage (page 78): folders and the files matching its masks (".SDX" files, plus each
// kind added with AddFileMask until the page is left). The caller activates it, adds masks,
// binds its string with SetResultTarget and starts it with BrowseFolder; a click on a file
// writes its path into the string and asks AcceptFile whether to return; Cancel returns
// without writing. UI thread only.
class CImportFilePage : public CFsPath {
 public:
  static constexpr int kPageId = 78;
  static constexpr const wchar_t* kDefaultMask = L"#.SDX";
  static constexpr UINT kCancelButton = 3561, kPageUp = 3243, kPageDown = 3244;

  explicit CImportFilePage(CPageLinker* linker, int pageId = kPageId);
  ~CImportFilePage() override;

  BOOL Activated() override;
  void Deactivated() override;
  // Cancel returns to the caller with its string unchanged.
  BOOL OnBtnClicked(UINT id) override;
  // An empty or unusable folder shows the program folder.
  void BrowseFolder(const CString& path) override;
  void OpenFileEntry(CFsBase* entry) override;
  void OnEntryAdded(int row, CFsBase* entry) override;
  void OnEntryReplaced(int row, CFsBase* entry) override;
  void OnEntryRemoved(int row) override;
  BOOL LoadListImages(CDC* dc) override;
  // After the chosen path is in the target: TRUE returns to the caller, FALSE keeps the page.
  virtual BOOL AcceptFile();

  void SetResultTarget(CString* target, int mode);
  // pattern: "#" and an extension ("#.INI"); every added kind is listed with the earlier ones.
  void AddFileMask(const CString& pattern);
  const CString& GetFileMask() const { return m_strMasks; }

 protected:
  CString* m_pTarget = nullptr;
  int m_nMode = 0;

 private:
  zanti::pages::CallerBinding m_Binding;
};
