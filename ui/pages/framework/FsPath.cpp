// FsPath.cpp: the file-browsing page base: the folder list, drive view, sorting and the
// folder watch.
#include "ui/pages/framework/FsPath.h"

#include <algorithm>
#include <vector>

#include "app/skin/ResHolder.h"
#include "platform/sys/ChangeNotification.h"
#include "platform/win/CommCtrl.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Sync.h"
#include "platform/sys/Thread.h"
#include "ui/controls/IconList.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageLinker.h"

namespace {

// Two button ids stand for each sort order and are handled alike in OnBtnClicked.
constexpr UINT kSortByDate[] = {3171, 3175};
constexpr UINT kSortByName[] = {3172, 3176};
constexpr UINT kScrollUp = 3243, kScrollDown = 3244, kDriveButton = 3562;
// Milliseconds. The watch thread waits at most 500 at a time before it reads the stop flag again,
// and StopFolderWatch looks every 200 whether the thread is done, so leaving a folder can take
// most of a second.
constexpr DWORD kWatchWait = 500, kStopPoll = 200;
constexpr DWORD kArabic = 1025;

// Top and bottom are in page layout units, which ScaleRect turns into window pixels; icon is the
// edge of a square cell. The index from PageAspectIndex is used unchecked, so it must stay within
// 0 to 3.
struct LayoutRow {
  int top, bottom, icon;
};
// By aspect class 0 (5:4), 1 (4:3), 2 (16:9), 3 (16:10).
constexpr LayoutRow kLayout[4] = {{365, 873, 150}, {346, 854, 150}, {248, 659, 121}, {289, 749, 147}};

// The watch loop needs an entry that outlives the list it came from, because its snapshot is
// replaced after every change in the parent folder.
std::unique_ptr<CFsBase> CopyEntry(const CFsBase& e) {
  return std::make_unique<CFsBase>(e.m_strName, e.m_strPath, e.m_bFolder, e.m_tCreate);
}

CFsBase* EntryOf(DWORD_PTR data) { return reinterpret_cast<CFsBase*>(data); }

// Rows without entry first, then folders before files; 0 when the kinds decide nothing.
int KindOrder(const CFsBase* a, const CFsBase* b) {
  // For example, a parent row against a file gives 1, a file against a folder gives -1, and two
  // files or two parent rows give 0.
  if (a == nullptr || b == nullptr) return a == nullptr && b != nullptr ? 1 : (a != nullptr && b == nullptr ? -1 : 0);
  if (a->m_bFolder != b->m_bFolder) return a->m_bFolder ? 1 : -1;
  return 0;
}

bool Contains(const CStringList& list, const CString& text) {
  for (POSITION p = list.GetHeadPosition(); p != nullptr;)
    if (list.GetNext(p) == text) return true;
  return false;
}

}  // namespace

// What the watch thread needs at its start. The folder is a copy because the UI thread may change
// m_strCurPath while the thread runs.
struct CFsPath::WatchStart {
  CFsPath* page;
  CString folder;
  HWND frame;
};

CFsPath::CFsPath(int pageId, CPageLinker* linker, int logoId, int titleId, int subtitleId, BOOL noCdRom)
    : CMorlPage(pageId, linker), m_nLogoId(logoId), m_nTitleId(titleId), m_nSubtitleId(subtitleId), m_bNoCdRom(noCdRom) {}

// The thread uses the page's flags, lock and path members, so it has to end before they are
// destroyed.
CFsPath::~CFsPath() { StopFolderWatch(); }

// --- layout and painting ---

void CFsPath::InitLayout() {
  const LayoutRow& row = kLayout[zanti::pages::PageAspectIndex(*this)];
  const bool rtl = zanti::pages::PageLanguage(*this) == kArabic;
  // Both variants are 791 units wide; the right-to-left one starts at 161 instead of 431.
  m_rcList.SetRect(rtl ? 161 : 431, row.top, rtl ? 952 : 1222, row.bottom);
  m_szIcon = CSize(row.icon, row.icon);
  CMorlPage::InitLayout();
}

// The base paints first because the list then copies its background out of dc. A repaint that ends
// left of or above the list cannot have changed that background and is skipped.
void CFsPath::Draw(CDC* dc, const CRect& rect) {
  CMorlPage::Draw(dc, rect);
  if (!m_pFileList || m_pFileList->GetSafeHwnd() == nullptr) return;
  if (rect.right > m_rcList.left && rect.bottom > m_rcList.top) {
    const CPoint at(m_rcList.left, m_rcList.top);
    m_pFileList->CaptureBackground(dc, &at);
    m_pFileList->Invalidate(FALSE);
  }
}

void CFsPath::OnSize(UINT type, int cx, int cy) {
  CMorlPage::OnSize(type, cx, cy);
  if (!m_pFileList || m_pFileList->GetSafeHwnd() == nullptr) return;
  CRect window;
  ScaleRect(m_rcList, window);
  m_pFileList->MoveWindow(&window, TRUE);
}

// --- activation ---

BOOL CFsPath::CreateFileList() {
  m_pFileList = std::make_unique<CFadeIconList>();
  return TRUE;
}

// The order matters: the list object must exist before LoadListImages fills its slots, and its
// window before BrowseFolder adds rows. If the window cannot be made, the list is dropped, so the
// other methods see a null m_pFileList and return early.
BOOL CFsPath::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  m_pPathLabel = GetCtrl(kPathLabel);
  // DT_PATH_ELLIPSIS shortens a long path in its middle, so the last folder name stays readable.
  if (auto* label = dynamic_cast<CCommonControl*>(m_pPathLabel)) label->m_nTextFormat |= DT_PATH_ELLIPSIS;
  m_pPageCounter = GetCtrl(kPageCounter);
  // The page can be activated repeatedly, and a CFont must be empty before a new font is created
  // in it. The size is in tenths of a point: 200 means 20 points.
  m_ListFont.DeleteObject();
  m_ListFont.CreatePointFont(200, L"MS Shell Dlg");
  if (!CreateFileList() || !m_pFileList) return FALSE;
  CDC* dc = GetFrameDC();
  LoadListImages(dc);
  ReleaseFrameDC(dc);
  CIconList& list = *m_pFileList;
  list.SetItemSpacing(48);
  list.SetControlFont(&m_ListFont);
  list.SetControlSize(m_rcList.Width(), m_rcList.Height());
  list.SetIconSize(m_szIcon.cx, m_szIcon.cy);
  list.SetColumnCount(2);
  list.SetColumn(0, L"Name", 300);
  list.SetColumn(1, L"Date", 300);
  CRect window;
  ScaleRect(m_rcList, window);
  if (!list.Create(nullptr, L"Folder List", WS_CHILD | WS_VISIBLE | WS_TABSTOP, window, GetFrameWnd(), kFolderList)) {
    m_pFileList.reset();
    return FALSE;
  }
  BrowseFolder(m_strCurPath);
  zanti::pages::ShowBackdrop(*this, m_nLogoId, m_nTitleId, m_nSubtitleId);
  return TRUE;
}

// Undoes Activated. The watch ends first, the rows go before the entries they point to, and the
// font is deleted only after the list window using it. The two control pointers are cleared since
// they hold only while the page is current.
void CFsPath::Deactivated() {
  StopFolderWatch();
  if (m_pFileList) {
    if (m_pFileList->GetSafeHwnd() != nullptr) m_pFileList->DestroyWindow();
    m_pFileList.reset();
  }
  ClearFsList(m_Entries);
  m_ListFont.DeleteObject();
  m_pPathLabel = nullptr;
  m_pPageCounter = nullptr;
  zanti::pages::HideBackdrop(*this);
  CMorlPage::Deactivated();
}

// --- buttons and messages ---

void CFsPath::SortRows(bool byName) {
  if (!m_pFileList) return;
  m_pFileList->SetColumnOrder(0, byName ? 0 : 1);
  // The comparators run in opposite senses: by name the answer is 1 when a is lower, by date when
  // a is later. Each is paired with its own direction here, so a change to one comparison needs a
  // matching change of its direction. Only rows move; m_Entries keeps its order.
  m_pFileList->SortItems(byName ? CompareFsByName : CompareFsByDate, byName ? 1 : -1);
  if (m_pFileList->GetSafeHwnd() != nullptr) m_pFileList->Invalidate(FALSE);
  m_bSortByName = byName ? 1 : 0;
  UpdatePageCounter();
}

BOOL CFsPath::OnBtnClicked(UINT id) {
  if (std::find(std::begin(kSortByDate), std::end(kSortByDate), id) != std::end(kSortByDate)) {
    SortRows(false);
    return TRUE;
  }
  if (std::find(std::begin(kSortByName), std::end(kSortByName), id) != std::end(kSortByName)) {
    SortRows(true);
    return TRUE;
  }
  if (id == kScrollUp || id == kScrollDown) {
    if (m_pFileList) m_pFileList->Scroll(id == kScrollUp ? -1 : 1);
    return TRUE;
  }
  // Unlike the sort and scroll buttons, this one is still passed to the base after the drive view
  // is shown.
  if (id == kDriveButton) ShowDriveList();
  return CMorlPage::OnBtnClicked(id);
}

BOOL CFsPath::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Other controls' notifications are answered with FALSE here and do not go on to the base
    // hook.
    if (header == nullptr || header->idFrom != kFolderList) return FALSE;
    if (header->code == static_cast<UINT>(NM_CLICK)) {
      OpenFocusedItem();
    } else if (header->code == static_cast<UINT>(NM_RCLICK)) {
      OnFileListRClick();
    } else {
      // The selection change only refreshes the counter; returning FALSE leaves the notification
      // open for further handling.
      if (header->code == static_cast<UINT>(LVN_ITEMCHANGED)) UpdatePageCounter();
      return FALSE;
    }
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  // wParam tells the two reports of the watch thread apart: 1 means the shown folder has a new
  // path, waiting in m_strNewPath, and 0 means its content changed.
  if (message == zanti::msg::kFolderChanged) {
    if (wParam != 0)
      OnFolderPathChanged();
    else
      RefreshFolder();
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

void CFsPath::OnFileListRClick() {}

// --- rows ---

int CFsPath::CompareFsByDate(DWORD_PTR a, DWORD_PTR b) {
  const CFsBase* x = EntryOf(a);
  const CFsBase* y = EntryOf(b);
  // A result of 0 with x null means both rows lack an entry, so they count as equal and nothing is
  // dereferenced. Past this line both pointers are valid.
  if (const int kind = KindOrder(x, y); kind != 0 || x == nullptr) return kind > 0;
  return x->m_tCreate > y->m_tCreate;
}

int CFsPath::CompareFsByName(DWORD_PTR a, DWORD_PTR b) {
  const CFsBase* x = EntryOf(a);
  const CFsBase* y = EntryOf(b);
  if (const int kind = KindOrder(x, y); kind != 0 || x == nullptr) return kind > 0;
  return std::wcscmp(x->m_strName.GetString(), y->m_strName.GetString()) < 0;
}

void CFsPath::UpdatePageCounter() {
  if (m_pPageCounter == nullptr || m_pPageCounter->GetSafeHwnd() == nullptr) return;
  const int rows = m_pFileList ? m_pFileList->GetItemCount() : 0;
  const int sel = m_pFileList ? m_pFileList->GetCurSel() : -1;
  CString text;
  // The selection counts from 0 and is -1 for none: row 2 of 12 shows "3 / 12", and no selection
  // shows "0 / 12". A parent row counts like any other.
  text.Format(L"%d / %d", sel + 1, rows);
  m_pPageCounter->SetWindowText(text);
  m_pPageCounter->Invalidate(FALSE);
}

void CFsPath::SetPathLabel(const CString& path) {
  if (m_pPathLabel == nullptr || m_pPathLabel->GetSafeHwnd() == nullptr) return;
  m_pPathLabel->SetWindowText(SafeDisplayText(path));
  m_pPathLabel->Invalidate(FALSE);
}

BOOL CFsPath::SetListImage(CDC* dc, int slot, int imageId) {
  std::unique_ptr<CBitmap> image = LoadAlphaBitmapById(dc, imageId);
  if (!image || !m_pFileList) return FALSE;
  // The list takes over the new bitmap through release(), and the pointer SetImage returns is
  // deleted, so loading a slot twice keeps one bitmap. On the early return above, the unique_ptr
  // frees the image.
  delete m_pFileList->SetImage(slot, image.release());
  return TRUE;
}

BOOL CFsPath::SetListImagePlain(CDC* dc, int slot, int imageId) {
  std::unique_ptr<CBitmap> image = LoadBitmapById(dc, imageId);
  if (!image || !m_pFileList) return FALSE;
  delete m_pFileList->SetImage(slot, image.release());
  return TRUE;
}

// The caption is also a state: while m_strCurPath equals it, the page is in the drive view. The
// fallback keeps it from being empty.
CString CFsPath::DriveViewText() {
  CString text;
  if (CResHolder* res = GetResHolder()) res->LoadStrById(kDriveViewText, &text, L"Drives");
  if (text.IsEmpty()) text = L"Drives";
  return text;
}

// Each number is the first slot of a pair: a removable drive gets images 10 and 11, a fixed one 6
// and 7, a network one 12 and 13, a disc 8 and 9.
void CFsPath::ShowDriveList() { FillDriveRows(DriveImages{10, 6, 12, 8}, false); }

void CFsPath::FillDriveRows(const DriveImages& images, bool labelled) {
  if (!m_pFileList) return;
  // The rows go first because they hold bare pointers into m_Entries.
  m_pFileList->DeleteAllItems();
  ClearFsList(m_Entries);
  CStringList drives;
  ListDrives(drives, m_bNoCdRom);
  int row = 0;
  // Rows follow the order of ListDrives and get no entry. OpenFocusedItem relies on both: a null
  // entry rules out a file or folder, and the row number serves as an index into the drive list.
  for (POSITION p = drives.GetHeadPosition(); p != nullptr; ++row) {
    const CString drive = drives.GetNext(p);
    const UINT kind = GetFsDriveType(drive);
    const CString place = SafeDisplayText(drive);
    CString shown = place;
    // A removable or optical mount is named after its volume label.
    if (labelled && (kind == FS_DRIVE_REMOVABLE || kind == FS_DRIVE_CDROM)) {
      // For "/media/u/STICK" the text after the last "/" is "STICK", and the row reads "STICK
      // (/media/u/STICK)".
      const CString label = drive.Mid(drive.ReverseFind(L'/') + 1);
      if (!label.IsEmpty()) shown.Format(L"%s (%s)", SafeDisplayText(label).GetString(), place.GetString());
    }
    const int at = m_pFileList->InsertItem(row, shown);
    if (at < 0) break;
    m_pFileList->SetItemText(at, 1, place);
    int first = -1;
    switch (kind) {
      case FS_DRIVE_REMOVABLE: first = images.removable; break;
      case FS_DRIVE_FIXED: first = images.fixed; break;
      case FS_DRIVE_REMOTE: first = images.remote; break;
      case FS_DRIVE_CDROM: first = images.cdrom; break;
      default: break;
    }
    if (first >= 0) m_pFileList->SetItemImage(at, first, first + 1);
  }
  m_pFileList->SetCurSel(0);
  m_strCurPath = DriveViewText();
  SetPathLabel(m_strCurPath);
  if (m_pFileList->GetSafeHwnd() != nullptr) m_pFileList->Invalidate(FALSE);
}

void CFsPath::SortAndShowPaging() {
  if (!m_pFileList) return;
  SortRows(m_bSortByName != 0);
  // Selected after sorting, so the first row is the first in the new order; -1 clears the
  // selection of an empty list. The counter is updated again below because SortRows wrote it with
  // the old selection.
  m_pFileList->SetCurSel(m_pFileList->GetItemCount() > 0 ? 0 : -1);
  const bool paging = m_pFileList->GetItemCount() > m_pFileList->GetPageSize();
  ShowCtrl(kScrollUp, paging ? SW_SHOW : SW_HIDE);
  ShowCtrl(kScrollDown, paging ? SW_SHOW : SW_HIDE);
  UpdatePageCounter();
}

void CFsPath::OpenFocusedItem() {
  if (!m_pFileList) return;
  const int row = m_pFileList->GetCurSel();
  if (row < 0 || row >= m_pFileList->GetItemCount()) return;
  if (CFsBase* entry = EntryOf(m_pFileList->GetItem(row))) {
    if (!entry->m_bFolder) {
      OpenFileEntry(entry);
      return;
    }
    const CString path = entry->m_strPath;  // BrowseFolder frees the entries
    BrowseFolder(path);
    return;
  }
  CStringList drives;
  ListDrives(drives, m_bNoCdRom);
  // A row without entry is a drive in the drive view and the parent row elsewhere; the current
  // path decides which.
  if (m_strCurPath == DriveViewText()) {
    POSITION p = drives.FindIndex(row);
    if (p == nullptr) return;
    m_strCurPath = drives.GetAt(p);
    BrowseFolder(m_strCurPath);
    return;
  }
  // Above a drive's root comes the drive view.
  const CString parent = ParentFsPath(m_strCurPath);
  // For example, "/media/u/STICK" is itself in the drive list, so going up shows the drives and
  // not "/media/u". From "/home/u/Music", if not listed as a drive, it goes to "/home/u".
  if (parent.IsEmpty() || Contains(drives, m_strCurPath)) {
    ShowDriveList();
    return;
  }
  BrowseFolder(parent);
}

void CFsPath::RefreshFolder() {
  if (!m_pFileList) return;
  // A folder gone under its name (a rename whose notice is still to come, or a removal) keeps
  // its rows rather than losing them all.
  if (CString folder = m_strCurPath; !IsValidFolder(folder, FALSE)) return;
  CSingleLock lock(&m_EntryLock, TRUE);
  FsEntryList fresh;
  FindFilesByExtension(m_strCurPath, m_strMasks, fresh, FALSE, TRUE);
  std::vector<bool> matched(fresh.size(), false);
  std::vector<int> removed;
  for (int row = 0; row < m_pFileList->GetItemCount(); ++row) {
    const CFsBase* old = EntryOf(m_pFileList->GetItem(row));
    if (old == nullptr) continue;
    size_t j = 0;
    while (j < fresh.size() && (matched[j] || !fresh[j]->IsSame(*old))) ++j;
    if (j < fresh.size()) {
      matched[j] = true;
      // The row is pointed at the fresh entry while the old one is still alive; the old entries
      // are freed only when m_Entries is replaced at the end.
      m_pFileList->SetItem(row, reinterpret_cast<DWORD_PTR>(fresh[j].get()));
    } else {
      removed.push_back(row);
    }
  }
  std::vector<CFsBase*> added;
  for (size_t j = 0; j < fresh.size(); ++j)
    if (!matched[j]) added.push_back(fresh[j].get());
  // Every change is applied, so no row keeps an entry that is freed below.
  size_t next = 0;
  // Pairs removals with additions, so a renamed file usually keeps its row. With rows 2 and 5
  // removed and one entry added, row 5 is replaced and row 2 is left for removal.
  while (!removed.empty() && next < added.size()) {
    OnEntryReplaced(removed.back(), added[next++]);
    removed.pop_back();
  }
  // From the highest row down, because removing a row shifts those below it and would make the
  // remaining numbers wrong.
  for (auto row = removed.rbegin(); row != removed.rend(); ++row) OnEntryRemoved(*row);
  for (; next < added.size(); ++next) OnEntryAdded(m_pFileList->GetItemCount(), added[next]);
  // Moving the vector leaves the entries at their addresses, so the pointers just given to the
  // rows stay valid.
  m_Entries = std::move(fresh);
  UpdatePageCounter();
}

void CFsPath::OnFolderPathChanged() {
  {
    CSingleLock lock(&m_PathLock, TRUE);
    if (m_strNewPath.IsEmpty()) return;
    m_strCurPath = m_strNewPath;
  }
  // Renames the entries in place without reading the folder: after "/m/Old" became "/m/New", a.mp3
  // gets "/m/New/a.mp3". The next RefreshFolder then matches by path and keeps the rows.
  for (auto& entry : m_Entries) entry->m_strPath = JoinFsPath(m_strCurPath, entry->m_strName);
  SetPathLabel(m_strCurPath);
}

// The old watch ends before the path changes, and the new one starts last because it copies
// m_strCurPath. path must not refer to a string inside m_Entries, which is freed on the way.
void CFsPath::ListFolder(const CString& path, bool parentRow) {
  StopFolderWatch();
  m_strCurPath = path;
  if (m_pFileList) m_pFileList->DeleteAllItems();
  ClearFsList(m_Entries);
  {
    CSingleLock lock(&m_EntryLock, TRUE);
    FindFilesByExtension(path, m_strMasks, m_Entries, FALSE, TRUE);
  }
  if (m_pFileList) {
    if (parentRow) {
      // The parent row carries no entry, which is how OpenFocusedItem and the comparators
      // recognize it.
      const int row = m_pFileList->InsertItem(0, L"");
      if (row >= 0) m_pFileList->SetItemImage(row, 0, 1);
    }
    for (const auto& entry : m_Entries) OnEntryAdded(m_pFileList->GetItemCount(), entry.get());
    m_pFileList->SetCurSel(m_pFileList->GetItemCount() > 0 ? 0 : -1);
  }
  SetPathLabel(path);
  UpdatePageCounter();
  StartFolderWatch();
}

// --- folder watch ---

void CFsPath::StartFolderWatch() {
  StopFolderWatch();
  CWnd* frame = GetFrameWnd();
  // Cleared after StopFolderWatch, which sets it, and before the thread exists; otherwise the new
  // loop would end at once.
  m_bWatchStop = 0;
  auto* start = new WatchStart{this, m_strCurPath, frame != nullptr ? frame->GetSafeHwnd() : nullptr};
  // Created suspended so that m_hWatchThread is set before the thread can clear it. If the thread
  // ran first and ended quickly, the later store would leave a value that StopFolderWatch waits on
  // forever.
  HANDLE thread = CreateThread(nullptr, 0, FolderWatchThreadProc, start, CREATE_SUSPENDED, nullptr);
  if (thread == nullptr) {
    // No thread took over the start data, so it is freed here. The folder stays listed, only
    // without automatic updates.
    delete start;
    m_bWatchStop = 1;
    return;
  }
  m_hWatchHandle = thread;
  m_hWatchThread = thread;
  ResumeThread(thread);
}

// Safe to repeat: with no thread running both waits are skipped. It must not be called on the
// watch thread, which would wait for itself.
void CFsPath::StopFolderWatch() {
  m_bWatchStop = 1;
  while (m_hWatchThread.load() != nullptr) Sleep(kStopPoll);
  if (m_hWatchHandle != nullptr) {
    WaitForSingleObject(m_hWatchHandle, INFINITE);
    CloseHandle(m_hWatchHandle);
    m_hWatchHandle = nullptr;
  }
}

DWORD WINAPI CFsPath::FolderWatchThreadProc(LPVOID param) {
  std::unique_ptr<WatchStart> start(static_cast<WatchStart*>(param));
  start->page->WatchLoop(start->folder, start->frame);
  // The thread's last access to the page. The start data destroyed on return holds only its own
  // folder copy.
  start->page->m_hWatchThread = nullptr;
  return 0;
}

void CFsPath::WatchLoop(const CString& folder, HWND frame) {
  const CString parent = ParentFsPath(folder);
  HANDLE parentNote = INVALID_HANDLE_VALUE;
  FsEntryList snapshot;
  std::unique_ptr<CFsBase> shown;  // the shown folder as its parent lists it
  if (!parent.IsEmpty()) {
    // Armed before the snapshot is read, so a rename in between still raises a signal. The root
    // has no parent, and then only the folder itself is watched.
    parentNote = FindFirstChangeNotificationW(parent, FALSE, FILE_NOTIFY_CHANGE_DIR_NAME);
    GetSubFolders(parent, snapshot);
    for (const auto& e : snapshot)
      if (e->m_strPath == folder) shown = CopyEntry(*e);
  }
  HANDLE folderNote = FindFirstChangeNotificationW(folder, FALSE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME);
  // Changes between the page's listing and the arming above are re-read once.
  if (folderNote != INVALID_HANDLE_VALUE) PostMessage(frame, zanti::msg::kFolderChanged, 0, 0);
  while (folderNote != INVALID_HANDLE_VALUE && !m_bWatchStop) {
    if (parentNote == INVALID_HANDLE_VALUE) {
      // A timeout just leads back to the loop condition, where the stop flag is read.
      if (WaitForSingleObject(folderNote, kWatchWait) != WAIT_OBJECT_0) continue;
      if (!FindNextChangeNotification(folderNote)) break;
      // Posted and not sent: the UI thread may be waiting in StopFolderWatch, and a sent message
      // would leave both threads waiting for each other.
      PostMessage(frame, zanti::msg::kFolderChanged, 0, 0);
      continue;
    }
    const HANDLE notes[2] = {parentNote, folderNote};
    // When both are signaled the lower index is returned, so a change in the parent is handled
    // before one in the folder.
    const DWORD woken = WaitForMultipleObjects(2, notes, FALSE, kWatchWait);
    if (woken == WAIT_OBJECT_0) {
      if (!FindNextChangeNotification(parentNote)) break;
      FsEntryList fresh;
      GetSubFolders(parent, fresh);
      // A new sibling is no move: only when the shown folder is gone under its old name.
      const bool stillThere = shown && std::any_of(fresh.begin(), fresh.end(), [&](const auto& e) { return e->IsSame(*shown); });
      if (!stillThere) {
        for (const auto& e : fresh) {
          // An entry unknown to the snapshot is taken as the new name. If {Old, X} becomes {New,
          // X}, X is skipped and New is reported; if the folder was deleted and nothing is new, no
          // message goes out.
          if (std::any_of(snapshot.begin(), snapshot.end(), [&](const auto& o) { return o->IsSame(*e); })) continue;
          {
            CSingleLock lock(&m_PathLock, TRUE);
            m_strNewPath = e->m_strPath;
          }
          // Later comparisons must use the new name, or the next change in the parent would look
          // like another move.
          if (shown) shown = CopyEntry(*e);
          PostMessage(frame, zanti::msg::kFolderChanged, 1, 0);
          break;
        }
      }
      snapshot = std::move(fresh);
    } else if (woken == WAIT_OBJECT_0 + 1) {
      // Re-armed before the post, so a change made while the page reads the folder raises a new
      // signal. The post goes out even if re-arming failed, so this change still reaches the page
      // before the loop ends.
      const BOOL rearmed = FindNextChangeNotification(folderNote);
      PostMessage(frame, zanti::msg::kFolderChanged, 0, 0);
      if (!rearmed) break;
    }
  }
  if (folderNote != INVALID_HANDLE_VALUE) FindCloseChangeNotification(folderNote);
  if (parentNote != INVALID_HANDLE_VALUE) FindCloseChangeNotification(parentNote);
}
