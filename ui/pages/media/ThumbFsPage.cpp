// ThumbFsPage.cpp: the thumbnail browsing base.
#include "ui/pages/media/ThumbFsPage.h"

#include "engine/core/AppMessages.h"
#include "platform/win/CommCtrl.h"
#include "ui/controls/IconList.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/media/VideoRows.h"

using namespace zanti::pages;

namespace {

// Runs the browsing shared by pages whose rows show pictures made on a background thread.
// Activation loads the mask and settles the folder before the base class activates. A folder
// listing stops the worker, fills and sorts the rows, then starts the worker over the rows that
// still need a picture. Finished pictures are announced by a posted message and go into the list
// on the UI thread, while folder watch events change single rows. The image slot counter runs on
// from batch to batch and starts over with each folder listing.
constexpr DWORD kRightToLeft = 1025;

struct LibraryRows {
  int top, bottom;
  // Icon size as a share of the full cell. The 16:9 list is 448 high (659 - 211) where the others
  // are 508, so its icons shrink by the same ratio.
  float iconScale;
};
// By aspect class 0 (5:4), 1 (4:3), 2 (16:9), 3 (16:10).
constexpr LibraryRows kLibraryRows[4] = {
    {300, 808, 1.0f}, {281, 789, 1.0f}, {211, 659, 448.0f / 508.0f}, {234, 742, 1.0f}};

}  // namespace

CThumbFsPage::CThumbFsPage(int pageId, CPageLinker* linker, int logoId, int titleId, int subtitleId,
                           CThumbnailWorker::Maker maker, Probe probe)
    : CFsPath(pageId, linker, logoId, titleId, subtitleId, FALSE), m_Maker(std::move(maker)), m_pProbe(probe) {}

CThumbFsPage::~CThumbFsPage() { m_Thumbs.Stop(); }

BOOL CThumbFsPage::CreateFileList() {
  m_pFileList = std::make_unique<CPicIconList>();
  return TRUE;
}

void CThumbFsPage::LoadThumbMask() {
  std::unique_ptr<CBitmap> mask = LoadAlphaBitmapById(nullptr, kVideoThumbMask);
  m_Mask = ReadThumbMask(mask.get());
}

void CThumbFsPage::ListWithThumbnails(const CString& path, bool parentRow) {
  // Stopping also empties the worker's queue, so no picture made for the old rows can arrive after
  // the slot counter has started over.
  m_Thumbs.Stop();
  m_nNextImageSlot = kFirstThumbSlot;
  // While this is set, OnEntryAdded only inserts rows; otherwise each file of the listing would
  // stop and restart the worker.
  m_bListing = true;
  ListFolder(path, false);
  m_bListing = false;
  CIconList* list = GetFileList();
  if (list == nullptr) return;
  if (parentRow) {
    const int parent = list->InsertItem(0, L"");
    if (parent >= 0) list->SetItemImage(parent, kVideoParentSlot, kVideoParentSlot + 1);
  }
  SortAndShowPaging();
  StartThumbnails();
}

void CThumbFsPage::ShowPlaces() {
  // Both sources of late changes end before the drive rows go in: the worker's pictures and the
  // watch on the folder being left.
  m_Thumbs.Stop();
  StopFolderWatch();
  FillDriveRows(DriveImages{kVideoRemovableSlot, kVideoFixedSlot, kVideoRemoteSlot, kVideoCdRomSlot}, true);
}

void CThumbFsPage::ShowFolderOrPlaces(const CString& path) {
  StopThumbnails();
  const CString drives = DriveViewText();
  const bool folderShown = !m_strCurPath.IsEmpty() && m_strCurPath != drives;
  // The drive view needs two things: no folder on show, and a request that is empty or names the
  // drive view. With a folder on show, an empty path lists that folder again.
  if (!folderShown && (path.IsEmpty() || path == drives)) {
    ShowDriveList();
    return;
  }
  ListWithThumbnails(path.IsEmpty() ? m_strCurPath : path, true);
}

void CThumbFsPage::RecallFolder(LPCWSTR pageName) {
  WCHAR name[CZantiMemento::kNameChars] = {};
  std::unique_ptr<CObject> kept;
  // The kept folder counts only when this page object has no path yet, and only if it still passes
  // IsValidFolder; otherwise m_strCurPath stays empty.
  if (m_strCurPath.IsEmpty() && GetLinker()->GetMemento(pageName, name, kept))
    if (auto* folder = dynamic_cast<CFsBase*>(kept.get()); folder != nullptr && IsValidFolder(folder->m_strPath, FALSE))
      m_strCurPath = folder->m_strPath;
}

void CThumbFsPage::KeepFolder(LPCWSTR pageName) {
  // m_strCurPath can also hold the drive view's label, which is not a folder to come back to.
  if (!m_strCurPath.IsEmpty() && m_strCurPath != DriveViewText())
    GetLinker()->SetMemento(pageName, L"Folder", std::make_unique<CFsBase>(L"", m_strCurPath, TRUE, 0));
}

void CThumbFsPage::CheckSortPair(UINT byDate, UINT byName) {
  if (CWnd* radio = GetCtrl(m_bSortByName ? byName : byDate)) radio->SendMessage(BM_SETCHECK, 1);
  if (CWnd* other = GetCtrl(m_bSortByName ? byDate : byName)) other->SendMessage(BM_SETCHECK, 0);
}

BOOL CThumbFsPage::ActivateBrowser(LPCWSTR pageName, UINT byDate, UINT byName) {
  LoadThumbMask();
  RecallFolder(pageName);
  if (!CFsPath::Activated()) return FALSE;
  CheckSortPair(byDate, byName);
  return TRUE;
}

void CThumbFsPage::StartThumbnails() {
  CIconList* list = GetFileList();
  CWnd* frame = GetFrameWnd();
  // The worker posts to the frame window, so without one there is nowhere to announce a picture
  // and no thread is started.
  if (list == nullptr || frame == nullptr) return;
  std::vector<CString> paths = ThumbnailCandidates(*list, m_pProbe);
  if (paths.empty()) return;
  m_Thumbs.Start(std::move(paths), m_Maker, m_Mask, frame->GetSafeHwnd(), zanti::msg::kThumbnailsReady);
}

void CThumbFsPage::OnEntryAdded(int row, CFsBase* entry) {
  CIconList* list = GetFileList();
  // A negative result means the row was not inserted, so there is nothing to make a picture for.
  if (list == nullptr || InsertVideoRow(*list, row, entry) < 0) return;
  // A file the folder watch adds gets its thumbnail; a listing starts the worker once at its end.
  // A running worker is restarted over the rows still waiting (after at most one conversion),
  // keeping what it made so far.
  if (m_bListing || entry->m_bFolder) return;
  // Take has to come before StartThumbnails, because Start clears the queue and would drop the
  // pictures already made.
  if (m_Thumbs.IsRunning()) PutThumbnails(*list, m_Thumbs.Take(), &m_nNextImageSlot);
  StartThumbnails();
}

void CThumbFsPage::OnEntryReplaced(int row, CFsBase* entry) {
  if (CIconList* list = GetFileList()) ReplaceVideoRow(*list, row, entry);
}

void CThumbFsPage::OnEntryRemoved(int row) {
  if (CIconList* list = GetFileList()) list->DeleteItem(row);
}

BOOL CThumbFsPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == zanti::msg::kThumbnailsReady) {
    // One message takes the whole queue. Messages still waiting behind it may then find it empty
    // and change nothing.
    if (CIconList* list = GetFileList()) PutThumbnails(*list, m_Thumbs.Take(), &m_nNextImageSlot);
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  if (message == zanti::msg::kFolderChanged && wParam != 0 && !m_strLibraryRoot.IsEmpty() &&
      m_strCurPath == m_strLibraryRoot) {
    // The library's own folder got a new name: the root follows it.
    const BOOL handled = CFsPath::PreWindowProc(message, wParam, lParam, result);
    // Copied only after the base has handled the message, since that is when m_strCurPath can hold
    // the new name.
    m_strLibraryRoot = m_strCurPath;
    return handled;
  }
  return CFsPath::PreWindowProc(message, wParam, lParam, result);
}

void CThumbFsPage::InitLibraryLayout() {
  CFsPath::InitLayout();
  const LibraryRows& rows = kLibraryRows[PageAspectIndex(*this)];
  const bool rtl = PageLanguage(*this) == kRightToLeft;
  m_rcList.SetRect(rtl ? 31 : 458, rows.top, rtl ? 822 : 1239, rows.bottom);
  // At 16:9 this is 150 * 448 / 508 = 132.3, cut to 132; the other classes keep 150.
  const int icon = static_cast<int>(static_cast<float>(kThumbSide) * rows.iconScale);
  m_szIcon = CSize(icon, icon);
}

void CThumbFsPage::RecallLibraryFolder() {
  if (m_strCurPath.IsEmpty() || m_strCurPath.Find(m_strLibraryRoot) < 0) m_strCurPath = m_strLibraryRoot;
}

BOOL CThumbFsPage::ActivateLibrary(UINT positionLabel, UINT byDate, UINT byName) {
  LoadThumbMask();
  RecallLibraryFolder();
  if (!CFsPath::Activated()) return FALSE;
  m_pPageCounter = GetCtrl(positionLabel);
  UpdatePageCounter();
  CheckSortPair(byDate, byName);
  return TRUE;
}

void CThumbFsPage::ShowLibraryFolder(const CString& path) {
  const CString folder = path.IsEmpty() ? m_strCurPath : path;
  // The root itself gets no parent row, which keeps the user inside the library tree.
  ListWithThumbnails(folder, folder != m_strLibraryRoot);
}

BOOL CThumbFsPage::OpenLibraryParent(UINT message, LPARAM lParam, LRESULT* result) {
  CIconList* list = GetFileList();
  if (message != WM_NOTIFY || list == nullptr) return FALSE;
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  const int row = list->GetCurSel();
  // The parent row is known by its item value of 0. Clicks on other rows, or with no valid
  // selection, return FALSE and are left to the caller.
  if (header == nullptr || header->idFrom != kFolderList || header->code != static_cast<UINT>(NM_CLICK) || row < 0 ||
      row >= list->GetItemCount() || list->GetItem(row) != 0)
    return FALSE;
  const CString parent = ParentFsPath(m_strCurPath);
  // ShowLibraryFolder reads an empty path as the current folder, so a missing parent is replaced
  // by the root.
  BrowseFolder(parent.IsEmpty() ? m_strLibraryRoot : parent);
  if (result != nullptr) *result = 0;
  return TRUE;
}

BOOL CThumbFsPage::OpenBrowserPage(int pageId) {
  CPageLinker* linker = GetLinker();
  if (!linker->ActivatePage(pageId, 0)) return FALSE;
  if (auto* browser = dynamic_cast<CFsPath*>(linker->GetActivePage())) browser->BrowseFolder(L"");
  if (const PageHost* host = linker->GetHost()) host->window.Invalidate();
  return TRUE;
}
