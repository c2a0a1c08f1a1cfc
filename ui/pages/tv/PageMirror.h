// PageMirror.h: right-to-left pages of the TV family: the default skin has one layout for both
// reading directions, so a page shown in Arabic (1025) places its skin controls mirrored, as
// it places what it draws itself.
#pragma once

class CMorlPage;

namespace zanti::pages::tv {

// Right to left: every skin control's design rectangle mirrored across the page's width and the
// controls placed again; true when it did. Call after the base's activation made the controls.
bool MirrorSkinControls(CMorlPage& page);

}  // namespace zanti::pages::tv
