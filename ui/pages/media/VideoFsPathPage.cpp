// VideoFsPathPage.cpp: the video file browser.
#include "ui/pages/media/VideoFsPathPage.h"

#include "app/config/MorlConfigure.h"
#include "ui/controls/IconList.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/media/VideoRows.h"

using namespace zanti::pages;

namespace {

// Browses drives and folders for video files on top of the shared thumbnail page. Activation reads
// the sort order and file masks before the base shows a folder; deactivation writes the sort order
// back and keeps the folder for the next visit. Opening a file joins its name to the current
// folder and plays it.
constexpr int kLogo = 2012, kTitle = 103, kSubtitle = 145;
constexpr wchar_t kMementoPage[] = L"CVideoFsPathPage";

}  // namespace

CVideoFsPathPage::CVideoFsPathPage(CPageLinker* linker)
    : CThumbFsPage(kPageId, linker, kLogo, kTitle, kSubtitle, &GrabVideoThumbnail, &CVideoFsPathPage::IsProbed) {}

CVideoFsPathPage::~CVideoFsPathPage() = default;

bool CVideoFsPathPage::IsProbed(const CString& path) { return path.Find(L".mp4") >= 0; }

BOOL CVideoFsPathPage::LoadListImages(CDC* dc) { return LoadVideoListImages(*this, dc); }

BOOL CVideoFsPathPage::Activated() {
  if (CMorlConfigure* config = GetConfigure()) {
    DWORD sort = 0;
    // A stored value other than 1 means sorting by date; if the read fails, the current order
    // stays.
    if (config->GetVideoSortType(&sort) == ERROR_SUCCESS) m_bSortByName = sort == 1 ? 1 : 0;
    CString masks;
    // The masks are read before the list so the folder shown again is listed with them.
    if (config->GetVideoPlaybackSupport(masks) == ERROR_SUCCESS) m_strMasks = masks.MakeUpper();
  }
  return ActivateBrowser(kMementoPage, kSortByDate, kSortByName);
}

void CVideoFsPathPage::Deactivated() {
  // Joins the worker first, so no picture is still being made while the page is torn down.
  StopThumbnails();
  if (CMorlConfigure* config = GetConfigure()) config->SetVideoSortType(m_bSortByName ? 1 : 0);
  KeepFolder(kMementoPage);
  CFsPath::Deactivated();
}

void CVideoFsPathPage::BrowseFolder(const CString& path) { ShowFolderOrPlaces(path); }

void CVideoFsPathPage::ShowDriveList() { ShowPlaces(); }

void CVideoFsPathPage::OpenFileEntry(CFsBase* entry) {
  if (entry == nullptr) return;
  PlayVideoFile(*this, JoinFsPath(m_strCurPath, entry->m_strName));
}

// Timer ticks end here and do not reach the base class.
void CVideoFsPathPage::OnTimer(UINT_PTR) {}

BOOL CVideoFsPathPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (StepVideoPageFocus(*this, key, kDriveButton, kSortByDate)) return TRUE;
  return CFsPath::OnKeyDown(key, repeat, flags);
}
