// SettingDressing.cpp: the settings dressing and control places.
#include "ui/pages/settings/SettingDressing.h"

#include "app/skin/UiCtrlList.h"
#include "platform/sys/ShellFolders.h"
#include "platform/win/WinUser.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/media/FolderPage.h"

namespace zanti::settings {

namespace {
constexpr int kLogoImage = 2015;
constexpr int kSettingsTitle = 106;
}  // namespace

void DressSettingsPage(CMorlPage& page, BOOL on, int subtitle) {
  page.EnableBackground(on);
  // Only switching on loads the logo; switching off just disables the background.
  if (on) page.LoadBackground(kLogoImage);
  page.ShowTitleBar(on);
  page.ShowBkgTitle(on, kSettingsTitle);
  page.ShowBkgSubtitle(on, subtitle);
  page.ShowTime(on);
  page.ShowDate(on);
}

// The result points into the page's own list, so MoveCtrlToPlace and HideCtrl change the layout
// through it.
UiCtrlDesc* CtrlDesc(const CMorlPage& page, UINT id) {
  CUiCtrlList* list = page.GetCtrlList();
  return list != nullptr ? list->GetAt(list->FindCtrlIndex(static_cast<int>(id))) : nullptr;
}

// Without a description *place keeps its old value. To swap two controls, read both places before
// the first MoveCtrlToPlace, which overwrites one.
bool CtrlPlace(const CMorlPage& page, UINT id, POINT* place) {
  const UiCtrlDesc* desc = CtrlDesc(page, id);
  if (desc == nullptr) return false;
  *place = POINT{desc->x, desc->y};
  return true;
}

void MoveCtrlToPlace(CMorlPage& page, UINT id, POINT place) {
  UiCtrlDesc* desc = CtrlDesc(page, id);
  if (desc == nullptr) return;
  // The description changes first because the window rectangle is scaled from it; design units
  // stay in the list and only the window gets scaled ones.
  desc->x = place.x;
  desc->y = place.y;
  int x = 0, y = 0, w = 0, h = 0;
  page.ScaleCoords(desc->x, desc->y, desc->width, desc->height, x, y, w, h);
  if (CWnd* wnd = page.GetCtrl(id)) wnd->MoveWindow(x, y, w, h, TRUE);
}

void HideCtrl(CMorlPage& page, UINT id) {
  page.ShowCtrl(id, SW_HIDE);
  if (UiCtrlDesc* desc = CtrlDesc(page, id)) desc->visible = 0;
}

void ChooseFolderInto(CMorlPage& page, CString* target) {
  CPageLinker* linker = page.GetLinker();
  if (linker == nullptr || !linker->ActivatePage(CFolderPage::kPageId, 0)) return;
  if (auto* chooser = dynamic_cast<CFolderPage*>(linker->GetActivePage())) {
    // The target is set before browsing starts in its present folder. If another page is active,
    // *target is left alone.
    chooser->SetResultTarget(target, 0);
    chooser->BrowseFolder(*target);
  }
  if (const PageHost* host = page.Host()) host->window.Invalidate();
}

CString UserShellFolder(int csidl) {
  WCHAR path[MAX_PATH] = {};
  // SHGFP_TYPE_CURRENT asks for the folder's present location, so a folder the user has moved is
  // followed, not its default path.
  return SUCCEEDED(SHGetFolderPathW(nullptr, csidl | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path)) ? CString(path)
                                                                                                              : CString();
}

}  // namespace zanti::settings
