// ImportFilePage.cpp: the file chooser.
#include "ui/pages/media/ImportFilePage.h"

#include "app/config/MorlConfigure.h"
#include "ui/controls/IconList.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/media/ChooserRows.h"

using namespace zanti::pages;

CImportFilePage::CImportFilePage(CPageLinker* linker, int pageId)
    : CFsPath(pageId, linker, kChooserLogo, kChooserTitle, kChooserSubtitle, TRUE) {
  m_strMasks = kDefaultMask;
}

CImportFilePage::~CImportFilePage() = default;

BOOL CImportFilePage::Activated() {
  if (!m_Binding.Holds(*this)) m_pTarget = nullptr;
  if (!CFsPath::Activated()) return FALSE;
  ShowBackdrop(*this, kChooserLogo, kChooserTitle, kChooserTitle);
  return TRUE;
}

void CImportFilePage::Deactivated() {
  m_strMasks = kDefaultMask;
  CFsPath::Deactivated();
}

BOOL CImportFilePage::OnBtnClicked(UINT id) {
  if (id != kCancelButton) return CFsPath::OnBtnClicked(id);
  GetLinker()->ActivatePreviousPage();
  return TRUE;
}

void CImportFilePage::SetResultTarget(CString* target, int mode) {
  m_pTarget = target;
  m_nMode = mode;
  m_Binding.Bind(*this);
}

// The listing's masks are "#"-separated: the pattern joins them, so the earlier kinds still match.
void CImportFilePage::AddFileMask(const CString& pattern) { m_strMasks += pattern; }

void CImportFilePage::BrowseFolder(const CString& path) {
  CString folder = path;
  if (folder.IsEmpty() || !IsValidFolder(folder, TRUE)) {
    CMorlConfigure* config = GetConfigure();
    folder = config != nullptr ? config->GetProgramFolder() : CString(L"/");
  }
  ListFolder(folder, true);
  // The paging buttons only where the rows fill more than one page.
  CIconList* list = GetFileList();
  const bool pages = list != nullptr && list->GetItemCount() > list->GetPageSize();
  ShowCtrl(kPageUp, pages ? SW_SHOW : SW_HIDE);
  ShowCtrl(kPageDown, pages ? SW_SHOW : SW_HIDE);
}

void CImportFilePage::OpenFileEntry(CFsBase* entry) {
  if (m_pTarget != nullptr) *m_pTarget = entry->m_strPath;
  if (AcceptFile()) GetLinker()->ActivatePreviousPage();
}

BOOL CImportFilePage::AcceptFile() { return TRUE; }

void CImportFilePage::OnEntryAdded(int row, CFsBase* entry) {
  CIconList* list = GetFileList();
  const int at = list->InsertItem(row, entry->GetDisplayName());
  if (at < 0) return;
  if (entry->m_bFolder) {
    list->SetItemText(at, 1, entry->GetDisplayName());
    list->SetItemImage(at, 2, 3);
  } else {
    SetRowTime(*this, at, entry->m_tCreate);
    list->SetItemImage(at, 14, 15);
  }
  list->SetItem(at, reinterpret_cast<DWORD_PTR>(entry));
}

void CImportFilePage::OnEntryReplaced(int row, CFsBase* entry) {
  CIconList* list = GetFileList();
  list->SetItemText(row, 0, entry->GetDisplayName());
  if (entry->m_bFolder) list->SetItemText(row, 1, entry->GetDisplayName());
  list->SetItem(row, reinterpret_cast<DWORD_PTR>(entry));
}

void CImportFilePage::OnEntryRemoved(int row) { GetFileList()->DeleteItem(row); }

BOOL CImportFilePage::LoadListImages(CDC* dc) { return LoadChooserImages(*this, dc, true); }
