// PicFsPathPage.cpp: the picture folder browser.
#include "ui/pages/media/PicFsPathPage.h"

#include "app/config/MorlConfigure.h"
#include "ui/pages/media/PictureRows.h"
#include "ui/pages/media/VideoRows.h"

using namespace zanti::pages;

namespace {

// Connects the shared thumbnail browser to pictures: the constructor supplies the picture
// thumbnail function, and activation sets the picture masks before the browser starts. The sort
// order is read from the configuration on entry and written back on leaving. Opening a file and
// the slide show button both lead to the viewer and differ only in the last flag.
constexpr int kLogo = 2014, kTitle = 105, kSubtitle = 148;
constexpr wchar_t kMementoPage[] = L"CPicFsPathPage";

}  // namespace

CPicFsPathPage::CPicFsPathPage(CPageLinker* linker)
    : CThumbFsPage(kPageId, linker, kLogo, kTitle, kSubtitle, &PictureThumbnailBits, nullptr) {}

CPicFsPathPage::~CPicFsPathPage() = default;

BOOL CPicFsPathPage::LoadListImages(CDC* dc) { return LoadVideoListImages(*this, dc, kPicturePlaceholder); }

void CPicFsPathPage::SetDriveFilter(const CString&, int filter) { m_bNoCdRom = filter != 0 ? TRUE : FALSE; }

BOOL CPicFsPathPage::Activated() {
  if (CMorlConfigure* config = GetConfigure()) {
    DWORD sort = 0;
    // Only 1 means sort by name; any other number sorts by date, and a failed read leaves the
    // order of the last visit.
    if (config->GetPicSortType(&sort) == ERROR_SUCCESS) m_bSortByName = sort == 1 ? 1 : 0;
  }
  m_strMasks = kPictureMasks;
  return ActivateBrowser(kMementoPage, kSortByDate, kSortByName);
}

void CPicFsPathPage::Deactivated() {
  StopThumbnails();
  if (CMorlConfigure* config = GetConfigure()) config->SetPicSortType(m_bSortByName ? 1 : 0);
  KeepFolder(kMementoPage);
  CFsPath::Deactivated();
}

void CPicFsPathPage::BrowseFolder(const CString& path) { ShowFolderOrPlaces(path); }

void CPicFsPathPage::ShowDriveList() { ShowPlaces(); }

void CPicFsPathPage::OpenFileEntry(CFsBase* entry) {
  if (entry != nullptr) OpenPictureViewer(*this, m_strCurPath, FALSE);
}

BOOL CPicFsPathPage::OnBtnClicked(UINT id) {
  if (id == kSlideShowButton) {
    OpenPictureViewer(*this, m_strCurPath, TRUE);
    return TRUE;
  }
  return CFsPath::OnBtnClicked(id);
}

BOOL CPicFsPathPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  // Keys that the focus step does not take go on to CFsPath.
  if (StepVideoPageFocus(*this, key, kDriveButton, kSlideShowButton)) return TRUE;
  return CFsPath::OnKeyDown(key, repeat, flags);
}
