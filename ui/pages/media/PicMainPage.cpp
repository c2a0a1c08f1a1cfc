// PicMainPage.cpp: the photo list.
#include "ui/pages/media/PicMainPage.h"

#include "app/config/MorlConfigure.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/media/PicFsPathPage.h"
#include "ui/pages/media/PictureRows.h"
#include "ui/pages/media/VideoRows.h"

using namespace zanti::pages;

namespace {

// Shows the configured picture folder as a thumbnail list and leads from it to the picture viewer
// and the folder browser. Activation reads the library root and sort order into members that the
// shared library code then works from, and deactivation writes the sort order back. Messages, keys
// and buttons are tried here first and go to the base classes only when not taken.
constexpr int kLogo = 2014, kTitle = 105;

}  // namespace

CPicMainPage::CPicMainPage(CPageLinker* linker)
    : CThumbFsPage(kPageId, linker, kLogo, kTitle, kTitle, &PictureThumbnailBits, nullptr) {}

CPicMainPage::~CPicMainPage() = default;

void CPicMainPage::InitLayout() { InitLibraryLayout(); }

BOOL CPicMainPage::LoadListImages(CDC* dc) { return LoadVideoListImages(*this, dc, kPicturePlaceholder); }

BOOL CPicMainPage::Activated() {
  if (CMorlConfigure* config = GetConfigure()) {
    // The root has to be in place before ActivateLibrary runs below.
    config->GetPicPath(m_strLibraryRoot);
    DWORD sort = 0;
    // A stored 1 sorts by name and any other value does not; when the read fails, the page keeps
    // the order it had.
    if (config->GetPicSortType(&sort) == ERROR_SUCCESS) m_bSortByName = sort == 1 ? 1 : 0;
  }
  m_strMasks = kPictureMasks;
  return ActivateLibrary(kPositionLabel, kSortByDate, kSortByName);
}

void CPicMainPage::Deactivated() {
  StopThumbnails();
  if (CMorlConfigure* config = GetConfigure()) config->SetPicSortType(m_bSortByName ? 1 : 0);
  CFsPath::Deactivated();
}

void CPicMainPage::BrowseFolder(const CString& path) { ShowLibraryFolder(path); }

void CPicMainPage::ShowDriveList() { BrowseFolder(m_strLibraryRoot); }

void CPicMainPage::OpenFileEntry(CFsBase* entry) {
  // The entry is only tested for null; the viewer is given the folder, not the entry.
  if (entry != nullptr) OpenPictureViewer(*this, m_strCurPath, FALSE);
}

BOOL CPicMainPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (OpenLibraryParent(message, lParam, result)) return TRUE;
  return CThumbFsPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CPicMainPage::OnBtnClicked(UINT id) {
  if (id == kSlideShowButton) {
    OpenPictureViewer(*this, m_strCurPath, TRUE);
    return TRUE;
  }
  if (id == kBrowserButton) {
    CPageLinker* linker = GetLinker();
    // The active page is looked up only after the switch, and the cast skips the filter if another
    // page is active. The click counts as handled even when the browser did not open.
    if (OpenBrowserPage(CPicFsPathPage::kPageId))
      if (auto* browser = dynamic_cast<CPicFsPathPage*>(linker->GetActivePage())) browser->SetDriveFilter(L"", 0);
    return TRUE;
  }
  return CFsPath::OnBtnClicked(id);
}

BOOL CPicMainPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (StepVideoPageFocus(*this, key, kBrowserButton, kSlideShowButton)) return TRUE;
  return CFsPath::OnKeyDown(key, repeat, flags);
}
