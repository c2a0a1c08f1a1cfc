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

// Shows the configured video folder as a thumbnail library and plays the chosen file. Activated
// copies the folder, file masks and sort order from the configuration into the base class's
// members before ActivateLibrary uses them, and Deactivated writes the sort order back. Messages,
// buttons and keys are tried here first, and what is not used goes on to the base classes.
constexpr int kLogo = 2012, kTitle = 103;

// The exact opposite of the browser page's rule: a path is probed here when IsProbed refuses it
// there.
bool ProbedInLibrary(const CString& path) { return !CVideoFsPathPage::IsProbed(path); }

}  // namespace

CVideoMainPage::CVideoMainPage(CPageLinker* linker)
    : CThumbFsPage(kPageId, linker, kLogo, kTitle, kTitle, &GrabVideoThumbnail, &ProbedInLibrary) {}

CVideoMainPage::~CVideoMainPage() = default;

void CVideoMainPage::InitLayout() { InitLibraryLayout(); }

BOOL CVideoMainPage::LoadListImages(CDC* dc) { return LoadVideoListImages(*this, dc); }

BOOL CVideoMainPage::Activated() {
  if (CMorlConfigure* config = GetConfigure()) {
    config->GetVideoPath(m_strLibraryRoot);
    CString masks;
    // Read into a local first, so a failed read leaves the masks already set in place.
    if (config->GetVideoPlaybackSupport(masks) == ERROR_SUCCESS) m_strMasks = masks;
    DWORD sort = 0;
    // Only the value 1 means by name; 0 or any other number sorts by date.
    if (config->GetVideoSortType(&sort) == ERROR_SUCCESS) m_bSortByName = sort == 1 ? 1 : 0;
  }
  if (!ActivateLibrary(kPositionLabel, kSortByDate, kSortByName)) return FALSE;
  // No wait for the devices' start-up here: the page must not hang the UI on it, and a file
  // started before the devices are ready is refused by the frame like any other.
  return TRUE;
}

void CVideoMainPage::Deactivated() {
  StopThumbnails();
  // Stored as 1 or 0, the same values Activated reads back on the next visit.
  if (CMorlConfigure* config = GetConfigure()) config->SetVideoSortType(m_bSortByName ? 1 : 0);
  CFsPath::Deactivated();
}

void CVideoMainPage::BrowseFolder(const CString& path) { ShowLibraryFolder(path); }

void CVideoMainPage::ShowDriveList() { BrowseFolder(m_strLibraryRoot); }

void CVideoMainPage::OpenFileEntry(CFsBase* entry) {
  if (entry != nullptr) PlayVideoFile(*this, entry->m_strPath);
}

BOOL CVideoMainPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // A message the library uses itself ends here and does not reach the base class.
  if (OpenLibraryParent(message, lParam, result)) return TRUE;
  return CThumbFsPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CVideoMainPage::OnBtnClicked(UINT id) {
  if (id == kBrowserButton) {
    OpenBrowserPage(CVideoFsPathPage::kPageId);
    return TRUE;
  }
  return CFsPath::OnBtnClicked(id);
}

BOOL CVideoMainPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (StepVideoPageFocus(*this, key, kBrowserButton, kSortByDate)) return TRUE;
  return CFsPath::OnKeyDown(key, repeat, flags);
}
