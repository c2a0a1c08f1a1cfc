// DvdFsPathPage.cpp: the DVD folder browser.
#include "ui/pages/media/DvdFsPathPage.h"

#include "ui/controls/IconList.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/media/ChooserRows.h"
#include "ui/pages/media/DvdDisc.h"
#include "ui/pages/media/DvdMainPage.h"

using namespace zanti::pages;

namespace {
// Lets the user walk the folders through CFsPath and hands the shown one to the DVD page. After a
// folder is listed, HasIfoFile decides whether the play button is enabled; the drive view disables
// it. The OnEntry methods keep the rows of the file list in step with the entries.
constexpr int kLogo = 2437, kTitle = 233;
}  // namespace

// No masks: the listing holds the sub-folders only.
CDvdFsPathPage::CDvdFsPathPage(CPageLinker* linker) : CFsPath(kPageId, linker, kLogo, kTitle, kTitle, FALSE) {}

CDvdFsPathPage::~CDvdFsPathPage() = default;

BOOL CDvdFsPathPage::OnBtnClicked(UINT id) {
  if (id != kPlay) return CFsPath::OnBtnClicked(id);
  const CString folder = m_strCurPath;  // a copy: the browser leaves
  CPageLinker* linker = GetLinker();
  // The page must be active first: PlayFolder returns at once without the disc list that Activated
  // looks up.
  if (linker->ActivatePage(CDvdMainPage::kPageId, 0))
    if (auto* dvd = dynamic_cast<CDvdMainPage*>(linker->GetActivePage())) dvd->PlayFolder(folder);
  return TRUE;
}

void CDvdFsPathPage::BrowseFolder(const CString& path) {
  const CString drives = DriveViewText();
  // An empty path leads to the drive view unless a folder was shown before; then the call falls
  // through and lists that folder again.
  if ((m_strCurPath.IsEmpty() || m_strCurPath == drives) && (path.IsEmpty() || path == drives)) {
    ShowDriveList();
    return;
  }
  ListFolder(path.IsEmpty() ? m_strCurPath : path, true);
  m_bSortByName = 1;
  SortAndShowPaging();
  // Reads m_strCurPath after the listing, since path may be empty.
  EnableCtrl(kPlay, HasIfoFile(m_strCurPath) ? TRUE : FALSE);
}

void CDvdFsPathPage::ShowDriveList() {
  CFsPath::ShowDriveList();
  EnableCtrl(kPlay, FALSE);
}

void CDvdFsPathPage::OpenFileEntry(CFsBase*) {}

void CDvdFsPathPage::OnEntryAdded(int row, CFsBase* entry) {
  CIconList* list = GetFileList();
  const int at = list->InsertItem(row, entry->GetDisplayName());
  // Without a row there is nothing to attach the image, entry and time to.
  if (at < 0) return;
  list->SetItemImage(at, 2, 3);
  list->SetItem(at, reinterpret_cast<DWORD_PTR>(entry));
  SetRowTime(*this, at, entry->m_tCreate);
}

void CDvdFsPathPage::OnEntryReplaced(int row, CFsBase* entry) { ReplaceFolderRow(*this, row, entry); }

void CDvdFsPathPage::OnEntryRemoved(int row) { GetFileList()->DeleteItem(row); }

BOOL CDvdFsPathPage::LoadListImages(CDC* dc) { return LoadChooserImages(*this, dc, false); }
