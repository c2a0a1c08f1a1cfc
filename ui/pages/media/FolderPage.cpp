// FolderPage.cpp: the folder chooser.
#include "ui/pages/media/FolderPage.h"

#include "ui/controls/IconList.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/media/ChooserRows.h"

using namespace zanti::pages;

// No masks: the listing holds the sub-folders only.
CFolderPage::CFolderPage(CPageLinker* linker)
    : CFsPath(kPageId, linker, kChooserLogo, kChooserTitle, kChooserSubtitle, TRUE) {}

CFolderPage::~CFolderPage() = default;

BOOL CFolderPage::Activated() {
  if (!m_Binding.Holds(*this)) m_pTarget = nullptr;
  if (!CFsPath::Activated()) return FALSE;
  ShowBackdrop(*this, kChooserLogo, kChooserTitle, kChooserTitle);
  return TRUE;
}

void CFolderPage::SetResultTarget(CString* target, int mode) {
  m_pTarget = target;
  m_nMode = mode;
  m_Binding.Bind(*this);
}

BOOL CFolderPage::OnBtnClicked(UINT id) {
  switch (id) {
    case kOkButton:
      // The drive view's caption is no folder a caller could keep.
      if (InDriveView()) return TRUE;
      if (m_pTarget != nullptr) *m_pTarget = m_strCurPath;
      GetLinker()->ActivatePreviousPage();
      return TRUE;
    case kCancelButton: GetLinker()->ActivatePreviousPage(); return TRUE;
    default: return CFsPath::OnBtnClicked(id);
  }
}

void CFolderPage::BrowseFolder(const CString& path) {
  ListFolder(path.IsEmpty() ? CString(L"/") : path, true);
  EnableCtrl(kOkButton, TRUE);
}

void CFolderPage::ShowDriveList() {
  CFsPath::ShowDriveList();
  EnableCtrl(kOkButton, FALSE);
}

void CFolderPage::OpenFileEntry(CFsBase*) {}

void CFolderPage::OnEntryAdded(int row, CFsBase* entry) {
  CIconList* list = GetFileList();
  const int at = list->InsertItem(row, entry->GetDisplayName());
  if (at < 0) return;
  list->SetItemText(at, 1, entry->GetDisplayName());
  list->SetItemImage(at, 2, 3);
  list->SetItem(at, reinterpret_cast<DWORD_PTR>(entry));
}

void CFolderPage::OnEntryReplaced(int row, CFsBase* entry) { ReplaceFolderRow(*this, row, entry); }

void CFolderPage::OnEntryRemoved(int row) { GetFileList()->DeleteItem(row); }

BOOL CFolderPage::LoadListImages(CDC* dc) { return LoadChooserImages(*this, dc, false); }
