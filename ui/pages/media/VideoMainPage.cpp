// VideoMainPage.cpp: the video library.
#include "ui/pages/media/VideoMainPage.h"

#include "app/config/MorlConfigure.h"
#include "engine/core/AppMessages.h"
#include "platform/win/CommCtrl.h"
#include "ui/controls/IconList.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/media/VideoFsPathPage.h"
#include "ui/pages/media/VideoRows.h"

using namespace zanti::pages;

namespace {

constexpr int kLogo = 2012, kTitle = 103;
constexpr DWORD kRightToLeft = 1025;

struct LibraryRows {
  int top, bottom;
  float iconScale;
};
// By aspect class 0 (5:4), 1 (4:3), 2 (16:9), 3 (16:10).
constexpr LibraryRows kRows[4] = {{300, 808, 1.0f}, {281, 789, 1.0f}, {211, 659, 448.0f / 508.0f}, {234, 742, 1.0f}};

bool ProbedInLibrary(const CString& path) { return !CVideoFsPathPage::IsProbed(path); }

}  // namespace

CVideoMainPage::CVideoMainPage(CPageLinker* linker) : CFsPath(kPageId, linker, kLogo, kTitle, kTitle, FALSE) {}

CVideoMainPage::~CVideoMainPage() { m_Thumbs.Stop(); }

void CVideoMainPage::InitLayout() {
  CFsPath::InitLayout();
  const LibraryRows& rows = kRows[PageAspectIndex(*this)];
  const bool rtl = PageLanguage(*this) == kRightToLeft;
  m_rcList.SetRect(rtl ? 31 : 458, rows.top, rtl ? 822 : 1239, rows.bottom);
  const int icon = static_cast<int>(static_cast<float>(kThumbSide) * rows.iconScale);
  m_szIcon = CSize(icon, icon);
}

BOOL CVideoMainPage::CreateFileList() {
  m_pFileList = std::make_unique<CPicIconList>();
  return TRUE;
}

BOOL CVideoMainPage::LoadListImages(CDC* dc) { return LoadVideoListImages(*this, dc); }

BOOL CVideoMainPage::Activated() {
  if (CMorlConfigure* config = GetConfigure()) {
    config->GetVideoPath(m_strVideoPath);
    CString masks;
    if (config->GetVideoPlaybackSupport(masks) == ERROR_SUCCESS) m_strMasks = masks;
    DWORD sort = 0;
    if (config->GetVideoSortType(&sort) == ERROR_SUCCESS) m_bSortByName = sort == 1 ? 1 : 0;
  }
  {
    std::unique_ptr<CBitmap> mask = LoadAlphaBitmapById(nullptr, kVideoThumbMask);
    m_Mask = ReadThumbMask(mask.get());
  }
  // The folder shown last, while it lies below the video folder.
  if (m_strCurPath.IsEmpty() || m_strCurPath.Find(m_strVideoPath) < 0) m_strCurPath = m_strVideoPath;
  if (!CFsPath::Activated()) return FALSE;
  m_pPageCounter = GetCtrl(kPositionLabel);
  UpdatePageCounter();
  if (CWnd* radio = GetCtrl(m_bSortByName ? kSortByName : kSortByDate)) radio->SendMessage(BM_SETCHECK, 1);
  if (CWnd* other = GetCtrl(m_bSortByName ? kSortByDate : kSortByName)) other->SendMessage(BM_SETCHECK, 0);
  // No wait for the devices' start-up here: the page must not hang the UI on it, and a file
  // started before the devices are ready is refused by the frame like any other.
  return TRUE;
}

void CVideoMainPage::Deactivated() {
  m_Thumbs.Stop();
  if (CMorlConfigure* config = GetConfigure()) config->SetVideoSortType(m_bSortByName ? 1 : 0);
  CFsPath::Deactivated();
}

void CVideoMainPage::BrowseFolder(const CString& path) {
  m_Thumbs.Stop();
  m_nNextImageSlot = kFirstThumbSlot;
  m_bListing = true;
  ListFolder(path.IsEmpty() ? m_strCurPath : path, false);
  m_bListing = false;
  CIconList* list = GetFileList();
  if (list == nullptr) return;
  if (m_strCurPath != m_strVideoPath) {
    const int parent = list->InsertItem(0, L"");
    if (parent >= 0) list->SetItemImage(parent, kVideoParentSlot, kVideoParentSlot + 1);
  }
  SortAndShowPaging();
  StartThumbnails();
}

void CVideoMainPage::ShowDriveList() { BrowseFolder(m_strVideoPath); }

void CVideoMainPage::OpenParent() {
  const CString parent = ParentFsPath(m_strCurPath);
  BrowseFolder(parent.IsEmpty() ? m_strVideoPath : parent);
}

void CVideoMainPage::StartThumbnails() {
  CIconList* list = GetFileList();
  CWnd* frame = GetFrameWnd();
  if (list == nullptr || frame == nullptr) return;
  std::vector<CString> paths = ThumbnailCandidates(*list, &ProbedInLibrary);
  if (paths.empty()) return;
  m_Thumbs.Start(std::move(paths), &GrabVideoThumbnail, m_Mask, frame->GetSafeHwnd(), zanti::msg::kThumbnailsReady);
}

void CVideoMainPage::OpenFileEntry(CFsBase* entry) {
  if (entry != nullptr) PlayVideoFile(*this, entry->m_strPath);
}

void CVideoMainPage::OnEntryAdded(int row, CFsBase* entry) {
  CIconList* list = GetFileList();
  if (list == nullptr || InsertVideoRow(*list, row, entry) < 0) return;
  if (!m_bListing && !entry->m_bFolder && !m_Thumbs.IsRunning()) StartThumbnails();
}

void CVideoMainPage::OnEntryReplaced(int row, CFsBase* entry) {
  if (CIconList* list = GetFileList()) ReplaceVideoRow(*list, row, entry);
}

void CVideoMainPage::OnEntryRemoved(int row) {
  if (CIconList* list = GetFileList()) list->DeleteItem(row);
}

BOOL CVideoMainPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == zanti::msg::kThumbnailsReady) {
    if (CIconList* list = GetFileList()) PutThumbnails(*list, m_Thumbs.Take(), &m_nNextImageSlot);
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  if (message == WM_NOTIFY && GetFileList() != nullptr) {
    // The parent row leads up, never to a drive view.
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    CIconList* list = GetFileList();
    const int row = list->GetCurSel();
    if (header != nullptr && header->idFrom == kFolderList && header->code == static_cast<UINT>(NM_CLICK) &&
        row >= 0 && row < list->GetItemCount() && list->GetItem(row) == 0) {
      OpenParent();
      if (result != nullptr) *result = 0;
      return TRUE;
    }
  }
  return CFsPath::PreWindowProc(message, wParam, lParam, result);
}

BOOL CVideoMainPage::OnBtnClicked(UINT id) {
  if (id == kBrowserButton) {
    CPageLinker* linker = GetLinker();
    if (linker->ActivatePage(CVideoFsPathPage::kPageId, 0)) {
      if (auto* browser = dynamic_cast<CVideoFsPathPage*>(linker->GetActivePage())) browser->BrowseFolder(L"");
      if (const PageHost* host = Host()) host->window.Invalidate();
    }
    return TRUE;
  }
  return CFsPath::OnBtnClicked(id);
}

BOOL CVideoMainPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (StepVideoPageFocus(*this, key, kBrowserButton, kSortByDate)) return TRUE;
  return CFsPath::OnKeyDown(key, repeat, flags);
}
