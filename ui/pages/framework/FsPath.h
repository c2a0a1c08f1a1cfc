// FsPath.h: CFsPath, the base of the pages that browse drives, folders and files.
#pragma once

#include <atomic>
#include <memory>

#include "platform/sys/SyncObject.h"
#include "ui/pages/framework/FsBase.h"
#include "ui/pages/framework/MorlPage.h"

class CIconList;

// CFsPath: owns the folder list (window 10005) and its entries, the drive view, the parent row,
// sorting by name or date, the page counter and a folder-watch thread that reports changes of
// the shown folder with message 1025. The kind pages fill the rows through the added virtuals.
// Rows keep a borrowed CFsBase* from m_Entries as their data (0: the parent row or a drive).
// Owned by the page linker; everything but the watch thread runs on the UI thread; the watch
// thread only posts to the frame and writes m_strNewPath under m_PathLock.
class CFsPath : public CMorlPage {
 public:
  static constexpr UINT kFolderList = 10005;
  static constexpr UINT kPathLabel = 3537, kPageCounter = 3544;
  static constexpr int kDriveViewText = 411;

  CFsPath(int pageId, CPageLinker* linker, int logoId, int titleId, int subtitleId, BOOL noCdRom);
  // Stops the folder watch; contract: the page is deactivated first.
  ~CFsPath() override;

  void InitLayout() override;
  BOOL Activated() override;
  void Deactivated() override;
  void Draw(CDC* dc, const CRect& rect) override;
  void OnSize(UINT type, int cx, int cy) override;
  // Notifications of the folder list and message 1025; the rest goes to the base hook.
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;

  // --- what a kind page supplies ---
  virtual void BrowseFolder(const CString& path) = 0;
  // Default: a CFadeIconList; FALSE when none can be made.
  virtual BOOL CreateFileList();
  virtual void OpenFileEntry(CFsBase* entry) = 0;
  // Default nothing.
  virtual void OnFileListRClick();
  virtual void OnEntryAdded(int row, CFsBase* entry) = 0;
  virtual void OnEntryReplaced(int row, CFsBase* entry) = 0;
  virtual void OnEntryRemoved(int row) = 0;
  virtual BOOL LoadListImages(CDC* dc) = 0;
  // Default: one row per drive with its kind's image pair; the watch is left alone.
  virtual void ShowDriveList();

  // --- shared operations ---
  void StartFolderWatch();
  // Returns once the watch thread has ended.
  void StopFolderWatch();
  void UpdatePageCounter();
  BOOL SetListImage(CDC* dc, int slot, int imageId);
  BOOL SetListImagePlain(CDC* dc, int slot, int imageId);
  void OpenFocusedItem();
  void RefreshFolder();
  void OnFolderPathChanged();
  // The path label shows the text with its control characters replaced.
  void SetPathLabel(const CString& path);

  // Row comparators over the rows' entries (a row without entry first, folders before files).
  static int CompareFsByDate(DWORD_PTR a, DWORD_PTR b);
  static int CompareFsByName(DWORD_PTR a, DWORD_PTR b);

  CIconList* GetFileList() const { return m_pFileList.get(); }
  const CString& GetCurrentPath() const { return m_strCurPath; }
  void SetCurrentPath(const CString& path) { m_strCurPath = path; }
  bool IsWatching() const { return m_hWatchThread.load() != nullptr; }
  const CRect& GetListRect() const { return m_rcList; }
  CSize GetIconCell() const { return m_szIcon; }

 protected:
  // The usual body of BrowseFolder: stops the watch, lists path with the masks (folders too),
  // a parent row first (image pair 0 and 1, no entry) when asked, a row per entry through
  // OnEntryAdded, the path label and counter, then watches the new folder.
  void ListFolder(const CString& path, bool parentRow);
  // The drive-view caption (skin text 411).
  CString DriveViewText();
  // The first slot of each drive kind's image pair (-1: no image).
  struct DriveImages {
    int removable, fixed, remote, cdrom;
  };
  // The drive view: a row per place with its kind's images, the place in column 1; labelled
  // names removable and optical mounts "label (place)", the label being the mount's folder name.
  void FillDriveRows(const DriveImages& images, bool labelled);
  // After a listing: the rows in the page's sort order, the first selected, the paging buttons
  // shown only when the rows fill more than a page, the counter.
  void SortAndShowPaging();

  int m_bSortByName = 0;
  CString m_strMasks;
  CString m_strCurPath;
  CString m_strNewPath;  // guarded by m_PathLock
  CFont m_ListFont;
  int m_nLogoId;
  int m_nTitleId;
  int m_nSubtitleId;
  std::atomic<int> m_bWatchStop{1};
  std::unique_ptr<CIconList> m_pFileList;
  FsEntryList m_Entries;
  CWnd* m_pPathLabel = nullptr;    // a control of the page's table, valid while current
  CWnd* m_pPageCounter = nullptr;  // likewise
  std::atomic<HANDLE> m_hWatchThread{nullptr};
  CCriticalSection m_EntryLock;
  CCriticalSection m_PathLock;
  BOOL m_bNoCdRom;
  CRect m_rcList{431, 365, 1222, 873};
  CSize m_szIcon{150, 150};

 private:
  struct WatchStart;
  static DWORD WINAPI FolderWatchThreadProc(LPVOID param);
  void WatchLoop(const CString& folder, HWND frame);
  HANDLE m_hWatchHandle = nullptr;  // the thread's handle, closed by StopFolderWatch
  void SortRows(bool byName);
};
