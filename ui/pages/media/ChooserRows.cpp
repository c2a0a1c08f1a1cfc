// ChooserRows.cpp: the choosers' list images and row captions.
#include "ui/pages/media/ChooserRows.h"

#include "platform/sys/CTime.h"
#include "ui/controls/IconList.h"
#include "ui/pages/framework/FsBase.h"
#include "ui/pages/framework/FsPath.h"

namespace zanti::pages {

// Fills the choosers' lists: the images by slot, and the captions and entry of a single row. The
// row helpers do nothing while the page has no list.
BOOL LoadChooserImages(CFsPath& page, CDC* dc, bool files) {
  BOOL all = TRUE;
  const int pairs[][2] = {{0, 2154}, {1, 2155}, {2, 2156}, {3, 2157}};
  // The call stands before "&& all", so a failed image does not stop the later ones from loading.
  for (const auto& [slot, id] : pairs) all = page.SetListImage(dc, slot, id) && all;
  // Slots 4 to 13 take ids 2331 to 2340.
  for (int i = 0; i < 10; ++i) all = page.SetListImage(dc, 4 + i, 2331 + i) && all;
  if (files) {
    all = page.SetListImage(dc, 14, 2435) && all;
    all = page.SetListImage(dc, 15, 2436) && all;
  }
  return all;
}

void SetRowTime(CFsPath& page, int row, __time64_t created) {
  if (page.GetFileList() == nullptr) return;
  page.GetFileList()->SetItemText(row, 1, CTime(created).Format(L"%x %H:%M"));
}

void ReplaceFolderRow(CFsPath& page, int row, CFsBase* entry) {
  CIconList* list = page.GetFileList();
  if (list == nullptr) return;
  list->SetItemText(row, 0, entry->GetDisplayName());
  list->SetItemText(row, 1, entry->GetDisplayName());
  // The row keeps a plain pointer, so the entry has to outlive the row or be replaced in it.
  list->SetItem(row, reinterpret_cast<DWORD_PTR>(entry));
}

}  // namespace zanti::pages
