// MusicFsPathPage.cpp: the music folder browser.
#include "ui/pages/media/MusicFsPathPage.h"

#include <algorithm>

#include "app/config/MorlConfigure.h"
#include "engine/program/PlayListInfo.h"
#include "platform/sys/CTime.h"
#include "ui/controls/IconList.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/media/MusicList.h"
#include "ui/pages/media/VideoRows.h"

using namespace zanti::pages;

namespace {

// Lets the user mark files and folders while browsing and, on the add button, appends what is
// marked to the user's play list. Marks are kept as paths in two lists, apart from the rows, so
// they survive moving to another folder, and BrowseFolder paints them again on the new rows. A
// mark on the folder being shown is held as one path plus a flag, and is split into marks on its
// entries once a single row has to change. The entry callbacks keep marks and rows in step when an
// entry is renamed or removed.
constexpr int kLogo = 2013, kTitle = 104, kSubtitle = 169;
// Each look takes two slots, the named one and the next, as SetRowLook passes both to the list.
// Slots 4 to 13 between kFolder and kFile hold the ten images from 2331 on, so a new look must not
// be placed there.
enum MusicSlot : int { kUp = 0, kFolder = 2, kFile = 14, kMarkedFile = 16, kMarkedFolder = 18, kFolderWithMarks = 20 };

void Erase(std::vector<CString>& list, const CString& path) { list.erase(std::remove(list.begin(), list.end(), path), list.end()); }

// path with its folder part old replaced by now (path at or below old).
CString Moved(const CString& path, const CString& old, const CString& now) {
  // With old D:\A and now D:\B, the path D:\A\x.mp3 keeps its tail \x.mp3 and becomes D:\B\x.mp3.
  return path == old ? now : now + path.Mid(old.GetLength());
}

}  // namespace

CMusicFsPathPage::CMusicFsPathPage(CPageLinker* linker) : CFsPath(kPageId, linker, kLogo, kTitle, kSubtitle, FALSE) {}

CMusicFsPathPage::~CMusicFsPathPage() = default;

void CMusicFsPathPage::SetResultTarget(CString* target, int mode) {
  m_pTarget = target;
  m_nMode = mode;
  // Remembers which activation the target belongs to. Activated drops the pointer when the binding
  // no longer holds, so the add button does not write through a pointer left from an earlier use.
  m_Binding.Bind(*this);
}

BOOL CMusicFsPathPage::LoadListImages(CDC* dc) {
  BOOL all = TRUE;
  const int pairs[][2] = {{kUp, 2154}, {kFolder, 2156}, {kFile, 2160}, {kMarkedFile, 2199}, {kMarkedFolder, 2201},
                          {kFolderWithMarks, 2203}};
  for (const auto& [slot, id] : pairs) {
    // The load stands before "&& all" so that it runs even after an earlier failure: one missing
    // image does not keep the others from loading.
    all = SetListImage(dc, slot, id) && all;
    all = SetListImage(dc, slot + 1, id + 1) && all;
  }
  for (int i = 0; i < 10; ++i) all = SetListImage(dc, 4 + i, 2331 + i) && all;
  return all;
}

BOOL CMusicFsPathPage::Activated() {
  if (!m_Binding.Holds(*this)) m_pTarget = nullptr;
  // Sort order and masks are read before the base class activates. A value that cannot be read
  // leaves the member as it was.
  if (CMorlConfigure* config = GetConfigure()) {
    DWORD sort = 0;
    if (config->GetMusicSortType(&sort) == ERROR_SUCCESS) m_bSortByName = sort == 1 ? 1 : 0;
    CString masks;
    if (config->GetAudioPlaybackSupport(masks) == ERROR_SUCCESS) m_strMasks = masks.MakeUpper();
  }
  if (!CFsPath::Activated()) return FALSE;
  if (CWnd* radio = GetCtrl(m_bSortByName ? kSortByName : kSortByDate)) radio->SendMessage(BM_SETCHECK, 1);
  if (CWnd* other = GetCtrl(m_bSortByName ? kSortByDate : kSortByName)) other->SendMessage(BM_SETCHECK, 0);
  return TRUE;
}

void CMusicFsPathPage::Deactivated() {
  if (CMorlConfigure* config = GetConfigure()) config->SetMusicSortType(m_bSortByName ? 1 : 0);
  CFsPath::Deactivated();
}

// Empty on purpose of the override: timer ticks for this page end here and do not reach CFsPath.
void CMusicFsPathPage::OnTimer(UINT_PTR) {}

// --- marks ---

bool CMusicFsPathPage::IsFileMarked(const CString& path) const {
  return std::find(m_MarkedFiles.begin(), m_MarkedFiles.end(), path) != m_MarkedFiles.end();
}

bool CMusicFsPathPage::IsFolderMarked(const CString& path) const {
  return std::find(m_MarkedFolders.begin(), m_MarkedFolders.end(), path) != m_MarkedFolders.end();
}

// The folder itself counts as inside, so this is also true for a folder that carries its own mark.
bool CMusicFsPathPage::HasMarkedInside(const CString& folder) const {
  auto inside = [&](const CString& p) { return IsAtOrBelow(p, folder); };
  return std::any_of(m_MarkedFolders.begin(), m_MarkedFolders.end(), inside) ||
         std::any_of(m_MarkedFiles.begin(), m_MarkedFiles.end(), inside);
}

void CMusicFsPathPage::UnmarkInside(const CString& folder) {
  auto inside = [&](const CString& p) { return IsAtOrBelow(p, folder); };
  m_MarkedFolders.erase(std::remove_if(m_MarkedFolders.begin(), m_MarkedFolders.end(), inside), m_MarkedFolders.end());
  m_MarkedFiles.erase(std::remove_if(m_MarkedFiles.begin(), m_MarkedFiles.end(), inside), m_MarkedFiles.end());
}

// Replaces the mark on the current folder by one on each listed entry, so that a single one can
// then be taken away. With a.mp3, b.mp3 and Sub listed, all three become marked, and toggling
// a.mp3 leaves b.mp3 and Sub. Needs m_Entries to hold the listing of m_strCurPath.
void CMusicFsPathPage::ExpandFolderMark() {
  Erase(m_MarkedFolders, m_strCurPath);
  for (const auto& entry : m_Entries) {
    std::vector<CString>& marks = entry->m_bFolder ? m_MarkedFolders : m_MarkedFiles;
    // An entry that already has a mark is not added again, as a doubled path would put the file
    // into the play list twice.
    if (std::find(marks.begin(), marks.end(), entry->m_strPath) == marks.end()) marks.push_back(entry->m_strPath);
  }
  m_bWholeFolder = false;
}

void CMusicFsPathPage::SetRowLook(int row, const CFsBase& entry, bool marksFollow) {
  CIconList* list = GetFileList();
  int slot = entry.m_bFolder ? kFolder : kFile;
  if (marksFollow) {
    if (entry.m_bFolder) {
      // The full mark is tested first, because HasMarkedInside is true for a marked folder as well
      // and would show it as partly marked.
      if (m_bWholeFolder || IsFolderMarked(entry.m_strPath)) slot = kMarkedFolder;
      else if (HasMarkedInside(entry.m_strPath)) slot = kFolderWithMarks;
    } else if (m_bWholeFolder || IsFileMarked(entry.m_strPath)) {
      slot = kMarkedFile;
    }
  }
  list->SetItemImage(row, slot, slot + 1);
}

void CMusicFsPathPage::ToggleMark() {
  CIconList* list = GetFileList();
  if (list == nullptr) return;
  const int row = list->GetCurSel();
  if (row < 1 || row >= list->GetItemCount()) return;
  auto* entry = reinterpret_cast<CFsBase*>(list->GetItem(row));
  if (entry == nullptr) return;
  // Must come before the marks are tested: under a whole-folder mark the rows have no paths of
  // their own in the lists, so the row would be marked instead of unmarked.
  if (m_bWholeFolder) ExpandFolderMark();
  const CString path = entry->m_strPath;
  if (entry->m_bFolder) {
    // A partly marked folder is cleared by the first toggle, and only the next one marks it whole.
    if (IsFolderMarked(path) || HasMarkedInside(path)) UnmarkInside(path);
    else m_MarkedFolders.push_back(path);
  } else if (IsFileMarked(path)) {
    Erase(m_MarkedFiles, path);
  } else {
    m_MarkedFiles.push_back(path);
  }
  // One row is enough even after an expansion, since the other rows stay marked and look the same.
  SetRowLook(row, *entry, true);
  if (list->GetSafeHwnd() != nullptr) list->Invalidate(FALSE);
}

// --- listing ---

void CMusicFsPathPage::BrowseFolder(const CString& path) {
  StopFolderWatch();
  const CString drives = DriveViewText();
  const bool folderShown = !m_strCurPath.IsEmpty() && m_strCurPath != drives;
  if (!(folderShown || (!path.IsEmpty() && path != drives))) {
    ShowDriveList();
    return;
  }
  // An empty path lists the current folder again.
  const CString folder = path.IsEmpty() ? m_strCurPath : path;
  // Set before the rows are painted, because SetRowLook reads the flag.
  m_bWholeFolder = IsFolderMarked(folder);
  ListFolder(folder, true);
  CIconList* list = GetFileList();
  if (list == nullptr) return;
  // OnEntryAdded gives rows their plain picture, so the marks are applied in this second pass.
  // Rows without an entry are skipped.
  for (int row = 0; row < list->GetItemCount(); ++row)
    if (const auto* entry = reinterpret_cast<const CFsBase*>(list->GetItem(row))) SetRowLook(row, *entry, true);
  SortAndShowPaging();
}

void CMusicFsPathPage::OpenFileEntry(CFsBase*) { ToggleMark(); }

void CMusicFsPathPage::OnFileListRClick() { ToggleMark(); }

void CMusicFsPathPage::OnEntryAdded(int row, CFsBase* entry) {
  CIconList* list = GetFileList();
  if (list == nullptr) return;
  const int at = list->InsertItem(row, entry->GetDisplayName());
  if (at < 0) return;
  list->SetItemText(at, 1, entry->m_bFolder ? entry->GetDisplayName() : CTime(entry->m_tCreate).Format(L"%x %H:%M"));
  // The row holds a bare pointer to the entry, which must stay alive until the row is given
  // another one or deleted.
  list->SetItem(at, reinterpret_cast<DWORD_PTR>(entry));
  SetRowLook(at, *entry, false);
}

void CMusicFsPathPage::OnEntryReplaced(int row, CFsBase* entry) {
  CIconList* list = GetFileList();
  if (list == nullptr) return;
  // The row still holds the entry it showed: its marks move to the new name.
  if (const auto* old = reinterpret_cast<const CFsBase*>(list->GetItem(row))) {
    // Both paths are copied before the row is switched to the new entry. Renaming a folder also
    // moves the marks on everything below it, in both lists.
    const CString from = old->m_strPath, to = entry->m_strPath;
    if (entry->m_bFolder) {
      for (CString& p : m_MarkedFolders)
        if (IsAtOrBelow(p, from)) p = Moved(p, from, to);
      for (CString& p : m_MarkedFiles)
        if (IsAtOrBelow(p, from)) p = Moved(p, from, to);
    } else {
      std::replace(m_MarkedFiles.begin(), m_MarkedFiles.end(), from, to);
    }
  }
  list->SetItemText(row, 0, entry->GetDisplayName());
  // A folder repeats its name in column 1, so that text changes too. For a file the column holds
  // the creation time and is left alone.
  if (entry->m_bFolder) list->SetItemText(row, 1, entry->GetDisplayName());
  list->SetItem(row, reinterpret_cast<DWORD_PTR>(entry));
}

void CMusicFsPathPage::OnEntryRemoved(int row) {
  CIconList* list = GetFileList();
  if (list == nullptr) return;
  // Marks go before the row does, since the path comes from the row's entry. Otherwise a removed
  // file would still be added to the play list.
  if (const auto* old = reinterpret_cast<const CFsBase*>(list->GetItem(row))) {
    if (old->m_bFolder) UnmarkInside(old->m_strPath);
    else Erase(m_MarkedFiles, old->m_strPath);
  }
  list->DeleteItem(row);
}

// Adds the files directly in a folder first, then descends into each subfolder, so a folder's own
// files stand ahead of those from deeper levels.
void CMusicFsPathPage::AddFolderToPlayList(std::vector<CString>& paths, const CString& folder, const CString& masks) {
  FsEntryList entries;
  FindFilesByExtension(folder, masks, entries, FALSE, TRUE);
  for (const auto& entry : entries)
    if (!entry->m_bFolder) paths.push_back(entry->m_strPath);
  for (const auto& entry : entries)
    if (entry->m_bFolder) AddFolderToPlayList(paths, entry->m_strPath, masks);
}

// --- buttons and keys ---

BOOL CMusicFsPathPage::OnBtnClicked(UINT id) {
  if (id != kAddButton) return CFsPath::OnBtnClicked(id);
  if (m_pTarget != nullptr && m_strCurPath != DriveViewText()) *m_pTarget = m_strCurPath;
  CString user;
  if (CMorlConfigure* config = GetConfigure()) config->GetUserPath(user);
  if (CPlayListInfo* list = user.IsEmpty() ? nullptr : LoadPlayList(user)) {
    const PageHost* host = Host();
    // Decided before paths are appended, because it compares the player's list with this one, and
    // the two would no longer match afterwards.
    const bool playing = host != nullptr && host->views.GetCurrentVideoWindow() != nullptr &&
                         PlaysThisList(host->tuning.GetPlaybackList(), list->m_Paths, host->views.GetCurrentDeviceState());
    // Also takes the folder's own path out of the folder marks, so its files are not added once by
    // entry and again by folder.
    if (m_bWholeFolder) ExpandFolderMark();
    for (const CString& file : m_MarkedFiles) list->m_Paths.push_back(file);
    for (const CString& folder : m_MarkedFolders) AddFolderToPlayList(list->m_Paths, folder, m_strMasks);
    if (playing) host->tuning.SetPlaybackList(&list->m_Paths);
    CPlayListInfo::Save(list);
  }
  // The marks are dropped even when no play list could be loaded, and the page closes either way.
  m_MarkedFiles.clear();
  m_MarkedFolders.clear();
  GetLinker()->ActivatePreviousPage();
  return TRUE;
}

void CMusicFsPathPage::OnKeyUp(UINT key, UINT repeat, UINT flags) {
  // Space is used up here and does not reach the base class.
  if (key == VK_SPACE) {
    ToggleMark();
    return;
  }
  CFsPath::OnKeyUp(key, repeat, flags);
}

BOOL CMusicFsPathPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  // Focus stepping between the controls gets the key first, and the base class sees only what it
  // leaves.
  if (StepVideoPageFocus(*this, key, kDriveButton, kAddButton)) return TRUE;
  return CFsPath::OnKeyDown(key, repeat, flags);
}
