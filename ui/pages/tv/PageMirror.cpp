// PageMirror.cpp: skin controls mirrored for right-to-left pages.
#include "ui/pages/tv/PageMirror.h"

#include "app/skin/UiCtrlList.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageBackdrop.h"

namespace zanti::pages::tv {

namespace {
// Flips the positions of a page's skin controls for Arabic and leaves other languages untouched.
constexpr DWORD kArabic = 1025;
}  // namespace

bool MirrorSkinControls(CMorlPage& page) {
  CUiCtrlList* list = page.GetCtrlList();
  if (list == nullptr || zanti::pages::PageLanguage(page) != kArabic) return false;
  // The new positions overwrite the old ones in the list, so a second pass over the same
  // descriptors would put them back.
  for (int i = 0; i < list->GetCount(); ++i)
    if (UiCtrlDesc* desc = list->GetAt(i)) desc->x = kPageDesignWidth - desc->x - desc->width;
  page.LayoutCtrls();
  return true;
}

}  // namespace zanti::pages::tv
