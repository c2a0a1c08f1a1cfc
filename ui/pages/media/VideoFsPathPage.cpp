// VideoFsPathPage.cpp: the video file browser.
#include "ui/pages/media/VideoFsPathPage.h"

#include "app/config/MorlConfigure.h"
#include "engine/core/AppMessages.h"
#include "ui/controls/IconList.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/media/VideoRows.h"

using namespace zanti::pages;

namespace {

constexpr int kLogo = 2012, kTitle = 103, kSubtitle = 145;
constexpr wchar_t kMementoPage[] = L"CVideoFsPathPage";

}  // namespace

CVideoFsPathPage::CVideoFsPathPage(CPageLinker* linker) : CFsPath(kPageId, linker, kLogo, kTitle, kSubtitle, FALSE) {}

CVideoFsPathPage::~CVideoFsPathPage() { m_Thumbs.Stop(); }

bool CVideoFsPathPage::IsProbed(const CString& path) { return path.Find(L".mp4") >= 0; }

BOOL CVideoFsPathPage::CreateFileList() {
  m_pFileList = std::make_unique<CPicIconList>();
  return TRUE;
}

BOOL CVideoFsPathPage::LoadListImages(CDC* dc) { return LoadVideoListImages(*this, dc); }

BOOL CVideoFsPathPage::Activated() {
  if (CMorlConfigure* config = GetConfigure()) {
    DWORD sort = 0;
    if (config->GetVideoSortType(&sort) == ERROR_SUCCESS) m_bSortByName = sort == 1 ? 1 : 0;
    CString masks;
    // The masks are read before the list so the folder shown again is listed with them.
    if (config->GetVideoPlaybackSupport(masks) == ERROR_SUCCESS) m_strMasks = masks.MakeUpper();
  }
  {
    std::unique_ptr<CBitmap> mask = LoadAlphaBitmapById(nullptr, kVideoThumbMask);
    m_Mask = ReadThumbMask(mask.get());
  }
  // The folder shown last comes back with a new page object too.
  WCHAR name[CZantiMemento::kNameChars] = {};
  std::unique_ptr<CObject> kept;
  if (m_strCurPath.IsEmpty() && GetLinker()->GetMemento(kMementoPage, name, kept))
    if (auto* folder = dynamic_cast<CFsBase*>(kept.get()); folder != nullptr && IsValidFolder(folder->m_strPath, FALSE))
      m_strCurPath = folder->m_strPath;
  if (!CFsPath::Activated()) return FALSE;
  if (CWnd* radio = GetCtrl(m_bSortByName ? kSortByName : kSortByDate)) radio->SendMessage(BM_SETCHECK, 1);
  if (CWnd* other = GetCtrl(m_bSortByName ? kSortByDate : kSortByName)) other->SendMessage(BM_SETCHECK, 0);
  return TRUE;
}

void CVideoFsPathPage::Deactivated() {
  m_Thumbs.Stop();
  if (CMorlConfigure* config = GetConfigure()) config->SetVideoSortType(m_bSortByName ? 1 : 0);
  if (!m_strCurPath.IsEmpty() && m_strCurPath != DriveViewText())
    GetLinker()->SetMemento(kMementoPage, L"Folder", std::make_unique<CFsBase>(L"", m_strCurPath, TRUE, 0));
  CFsPath::Deactivated();
}

void CVideoFsPathPage::BrowseFolder(const CString& path) {
  m_Thumbs.Stop();
  m_nNextImageSlot = kFirstThumbSlot;
  const CString drives = DriveViewText();
  const bool folderShown = !m_strCurPath.IsEmpty() && m_strCurPath != drives;
  if (!(folderShown || (!path.IsEmpty() && path != drives))) {
    ShowDriveList();
    return;
  }
  m_bListing = true;
  ListFolder(path.IsEmpty() ? m_strCurPath : path, false);
  m_bListing = false;
  CIconList* list = GetFileList();
  if (list == nullptr) return;
  // The parent row comes first, at a place's root too (it leads to the drive view there).
  const int parent = list->InsertItem(0, L"");
  if (parent >= 0) list->SetItemImage(parent, kVideoParentSlot, kVideoParentSlot + 1);
  SortAndShowPaging();
  StartThumbnails();
}

void CVideoFsPathPage::ShowDriveList() {
  m_Thumbs.Stop();
  StopFolderWatch();
  FillDriveRows(DriveImages{kVideoRemovableSlot, kVideoFixedSlot, kVideoRemoteSlot, kVideoCdRomSlot}, true);
}

void CVideoFsPathPage::StartThumbnails() {
  CIconList* list = GetFileList();
  CWnd* frame = GetFrameWnd();
  if (list == nullptr || frame == nullptr) return;
  std::vector<CString> paths = ThumbnailCandidates(*list, &CVideoFsPathPage::IsProbed);
  if (paths.empty()) return;
  m_Thumbs.Start(std::move(paths), &GrabVideoThumbnail, m_Mask, frame->GetSafeHwnd(), zanti::msg::kThumbnailsReady);
}

void CVideoFsPathPage::OpenFileEntry(CFsBase* entry) {
  if (entry == nullptr) return;
  PlayVideoFile(*this, JoinFsPath(m_strCurPath, entry->m_strName));
}

void CVideoFsPathPage::OnEntryAdded(int row, CFsBase* entry) {
  CIconList* list = GetFileList();
  if (list == nullptr || InsertVideoRow(*list, row, entry) < 0) return;
  // A file the folder watch adds gets its picture; a listing starts the worker once at its end.
  if (!m_bListing && !entry->m_bFolder && !m_Thumbs.IsRunning()) StartThumbnails();
}

void CVideoFsPathPage::OnEntryReplaced(int row, CFsBase* entry) {
  if (CIconList* list = GetFileList()) ReplaceVideoRow(*list, row, entry);
}

void CVideoFsPathPage::OnEntryRemoved(int row) {
  if (CIconList* list = GetFileList()) list->DeleteItem(row);
}

BOOL CVideoFsPathPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == zanti::msg::kThumbnailsReady) {
    if (CIconList* list = GetFileList()) PutThumbnails(*list, m_Thumbs.Take(), &m_nNextImageSlot);
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  return CFsPath::PreWindowProc(message, wParam, lParam, result);
}

void CVideoFsPathPage::OnTimer(UINT_PTR) {}

BOOL CVideoFsPathPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (StepVideoPageFocus(*this, key, kDriveButton, kSortByDate)) return TRUE;
  return CFsPath::OnKeyDown(key, repeat, flags);
}
