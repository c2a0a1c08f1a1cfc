// SettingDressing.h: what the small settings pages and menus share: the settings dressing and
// the moving of a control into another's design place.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CMorlPage;
struct UiCtrlDesc;

namespace zanti::settings {

// The page background with logo 2015, the title band, title text 106, the subtitle, time and
// date, all on or off.
void DressSettingsPage(CMorlPage& page, BOOL on, int subtitle);
// The control description of id in the page's list; null when the layout has none.
UiCtrlDesc* CtrlDesc(const CMorlPage& page, UINT id);
// The design place of id's description; false without one.
bool CtrlPlace(const CMorlPage& page, UINT id, POINT* place);
// id's description takes the place and its window moves to the scaled rectangle of that place
// with its own design size. Nothing without a description.
void MoveCtrlToPlace(CMorlPage& page, UINT id, POINT place);
// Hides id's window and marks its description not visible.
void HideCtrl(CMorlPage& page, UINT id);
// Opens the folder chooser page in *target's folder; the chosen folder lands in *target (which
// must outlive the chooser) when the user comes back with OK.
void ChooseFolderInto(CMorlPage& page, CString* target);
// The user's shell folder (CSIDL_PERSONAL, CSIDL_MYVIDEO ...), made when missing; empty when
// there is none.
CString UserShellFolder(int csidl);

}  // namespace zanti::settings
